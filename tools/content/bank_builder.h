// Assembles one scene sprite bank: pictures drawn by code are packed onto texture pages
// (power-of-two PNG entries of media.sfp), and the bank's rects, parts, frames, steps and
// animations point at them. A bank's animations are added in index order.
//
// Anchors: a part's offset is where the picture's top-left sits relative to the instance's
// position, so a centred frame uses (-w/2, -h/2), a corner frame (0, 0) and an absolute frame
// the screen position itself.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "archive_writer.h"
#include "canvas.h"
#include "sprite_bank_writer.h"

using DrawFn = std::function<void(cairo_t* cr, int w, int h)>;

struct HitBox {
  int x = 0, y = 0, w = 0, h = 0;
};

class BankBuilder {
 public:
  BankBuilder(int entry, std::string tag) : m_Entry(entry), m_Tag(std::move(tag)) {}

  // A picture on page group `page`; returns its rect index. Pages of a group are 1024 x 1024
  // at most and shrink to the smallest power of two that holds them, unless FixPage sets them.
  int Picture(int w, int h, DrawFn draw, int page = 0);
  // Cuts the rect out of a part of its picture (the rest of the picture stays on the page).
  void CutRect(int rect, int x, int y, int w, int h);
  int Part(int rect, int ox, int oy);
  // A frame of parts; its hit box is the parts' bounds unless one is given.
  int Frame(const std::vector<int>& parts);
  int Frame(const std::vector<int>& parts, HitBox hit);
  int Step(int frame, int duration = 10, uint32_t value = 0);
  // Appends an animation; returns its index.
  int Anim(const std::vector<int>& steps, bool loop = false);

  // One picture, one part, one frame, one step: returns the step.
  int Single(int w, int h, int ox, int oy, DrawFn draw, int page = 0, int duration = 10,
             uint32_t value = 0);
  int Centred(int w, int h, DrawFn draw, int page = 0) {
    return Single(w, h, -w / 2, -h / 2, draw, page);
  }
  int Corner(int w, int h, DrawFn draw, int page = 0) { return Single(w, h, 0, 0, draw, page); }
  // A one-step animation of a tiny transparent frame, for indices the game never draws.
  int Filler();

  // Page group `page` is exactly w x h; `reservedTop` rows stay free of sprites and `under`
  // paints them (the effects bank's trail strip).
  void FixPage(int page, int w, int h, int reservedTop = 0, DrawFn under = {});

  int AnimCount() const { return static_cast<int>(m_Bank.anims.size()); }
  int Entry() const { return m_Entry; }
  const SprBank& Bank() const { return m_Bank; }

  // Packs the pictures and paints the pages as PNG files; false when a picture fits no page.
  // Banks render independently, so the builder runs them side by side.
  bool Render();
  int PageCount() const { return static_cast<int>(m_Pages.size()); }
  // Names the pages as entries firstTexture, firstTexture + 1, ...; appends them to *textures
  // and returns the bank's .spr bytes (empty on failure).
  std::vector<uint8_t> Finish(int firstTexture, std::vector<ArchiveEntry>* textures);

 private:
  struct Pic {
    int w, h, page;
    DrawFn draw;
    int cx = 0, cy = 0, cw = -1, ch = -1;  // cut rect inside the picture; cw < 0 = whole
    int sheet = -1, px = 0, py = 0;        // where packing put it
  };
  struct Group {
    int w = 0, h = 0, reservedTop = 0;
    DrawFn under;
  };
  bool Pack(std::vector<std::pair<int, int>>* sheetSizes, std::vector<int>* sheetGroup);

  int m_Entry;
  std::string m_Tag;
  SprBank m_Bank;
  std::vector<Pic> m_Pics;
  std::vector<std::pair<int, Group>> m_Groups;  // fixed groups by page id
  std::vector<std::vector<uint8_t>> m_Pages;    // rendered PNG files
};

// Colours shared by the placeholder art (soft, readable, distinct).
namespace palette {
constexpr uint32_t kCream = 0xFFF4E9D0, kSand = 0xFFE3C58F, kMoss = 0xFF8DB86B, kSky = 0xFF8EC5E8,
                   kRose = 0xFFE89A9A, kLilac = 0xFFB9A0DA, kGold = 0xFFF2C94C, kTeal = 0xFF5FBFB0,
                   kBrick = 0xFFC8664E, kWood = 0xFF9B6B43, kSlate = 0xFF6E7F91,
                   kNight = 0xFF2E3A4F, kWhite = 0xFFFFFFFF, kGlass = 0x66DDEEFF;
}  // namespace palette
