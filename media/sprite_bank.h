// A sprite bank: one ".spr" entry of "media.sfp" describing, in the vocabulary rect, part, frame,
// step and animation, how pictures are cut from a few textures and sequenced in time.
//
//   rect       a piece of one of the bank's textures (texture id, source rectangle)
//   part       a rect placed at an offset inside a frame
//   frame      one picture: its parts drawn in order, a hit box, a point list nobody reads
//   step       one moment of an animation: a frame, a duration in 1/100 s, a move, a free value
//   animation  a list of step indices and a loop flag
//
// Records refer to each other by position. Load checks every such index against the list it
// points into (and the file's bytes against the entry's size); a bank that fails is logged,
// left empty and not loaded, so its owners draw nothing from it. The look-ups below return null
// for any out-of-range index, so drawing never trusts the caller's animation or step either.
//
// Owners embed banks by value and follow the device protocol: OnCreateDevice from their
// device-created and device-reset hooks, OnLostDevice from the lost hook, OnDestroyDevice from
// the destroyed hook; a bank is loaded after the device exists, since textures are created only
// while a device is known.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "media/texture_manager.h"
#include "platform/math.h"

// Section flags of the file; the same bits choose field widths through the two masks.
inline constexpr uint16_t SPR_NAMES = 0x0001;
inline constexpr uint16_t SPR_RECTS = 0x0002;
inline constexpr uint16_t SPR_RECT_TEXTURE = 0x0004;
inline constexpr uint16_t SPR_PARTS = 0x0008;
inline constexpr uint16_t SPR_PART_EXTRA = 0x0010;
inline constexpr uint16_t SPR_FRAMES = 0x0020;
inline constexpr uint16_t SPR_FRAME_HITBOX = 0x0040;
inline constexpr uint16_t SPR_FRAME_POINTS = 0x0080;
inline constexpr uint16_t SPR_POINT_Z = 0x0100;
inline constexpr uint16_t SPR_STEPS = 0x0200;
inline constexpr uint16_t SPR_STEP_DURATION = 0x0400;
inline constexpr uint16_t SPR_STEP_MOVE = 0x0800;
inline constexpr uint16_t SPR_STEP_VALUE = 0x1000;
inline constexpr uint16_t SPR_ANIMATIONS = 0x2000;

// Bit 0 of an animation's flags: it starts again after its last step.
inline constexpr int ANIM_LOOP = 0x0001;

class CSpriteBank {
 public:
  struct Rect {
    uint8_t m_nTexture;  // id in the bank's texture manager
    ::Rect m_rcSource;   // {x, y, x + w, y + h}
    int m_nX, m_nY, m_nW, m_nH;
  };
  struct Part {
    int m_nRect;
    int m_nOffsetX, m_nOffsetY;  // from the instance's position to the part's top-left
    uint8_t m_nExtra;            // carried by some files, read by nobody
  };
  struct Point {
    int m_nX, m_nY, m_nZ;
  };
  struct Frame {
    int m_nHitX, m_nHitY, m_nHitW, m_nHitH;
    std::vector<Point> m_Points;
    std::vector<int> m_Parts;  // part indices, drawn in order (later parts on top)
  };
  struct Step {
    int m_nMoveX, m_nMoveY;
    int m_nValue;     // a free word the owner interprets
    int m_nDuration;  // hundredths of a second
    int m_nFrame;
  };
  struct Animation {
    std::vector<int> m_Steps;  // step indices; one record may appear several times
    int m_nFlags;
  };

  CSpriteBank();
  ~CSpriteBank();
  CSpriteBank(const CSpriteBank&) = delete;
  CSpriteBank& operator=(const CSpriteBank&) = delete;

  // 0 when loaded; -1 when the archive or entry cannot be opened; 1 when its version byte is not
  // '0', or it is truncated or refers to a record that does not exist. Every failure is logged,
  // or, given pWhy, said there in place of the log (for a caller that names the fault itself);
  // a picture name that no entry of the archive has is logged.
  int Load(int nEntry, std::string* pWhy = nullptr);
  // Frees every name and record and releases the textures; 0. Nothing to do when not loaded.
  int Unload();

  // Step count of an animation; -1 for an index outside the bank.
  int GetAnimationLength(int nAnimation) const;

  // Safe look-ups: null for any index outside its list (and everything when not loaded).
  const Animation* GetAnimation(int nAnimation) const;
  const Step* GetStep(int nAnimation, int nStep) const;
  const Frame* GetFrame(int nAnimation, int nStep) const;
  const Part* GetPart(int nPart) const;
  const Rect* GetRect(int nRect) const;
  // The texture a rect is cut from (0 when it has none).
  gfx::TextureId GetRectTexture(const Rect& rect) const;

  int OnCreateDevice(gfx::Device* pDevice);
  int OnLostDevice();
  int OnDestroyDevice();

  uint8_t m_bLoaded;
  int m_nEntry;  // entry of the last Load; survives Unload
  uint16_t m_wFlags;
  uint16_t m_wMaskA;
  uint16_t m_wMaskB;
  int16_t m_nTextureNameCount;  // the file's count byte, even when no names section follows
  std::vector<std::string> m_TextureNames;
  std::vector<Rect> m_Rects;
  std::vector<Part> m_Parts;
  std::vector<Frame> m_Frames;
  std::vector<Step> m_Steps;
  std::vector<Animation> m_Animations;
  CTextureManager m_Textures;  // ids 0, 1, ... in texture-name order

 private:
  void ClearRecords();
  void ResolveTextures();
};
