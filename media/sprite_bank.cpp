// Sections: the five sections of the file, the index check, then Load/Unload, look-ups and the
// device hooks.
#include "media/sprite_bank.h"

#include "base/log.h"
#include "media/media_entries.h"
#include "media/pack_file.h"
#include "media/spr_reader.h"

namespace {

constexpr char16_t kMediaArchive[] = u"media.sfp";

// Each name is a length byte followed by that many characters. The Short() tests end both loops
// once the entry runs out; a name cut off that way is still added, but ReadBank then rejects the
// whole bank.
void ReadNames(CSprReader& r, CSpriteBank& bank) {
  for (int i = 0; i < bank.m_nTextureNameCount && !r.Short(); ++i) {
    const int nLength = r.Byte();
    std::string name;
    for (int c = 0; c < nLength && !r.Short(); ++c) name.push_back(static_cast<char>(r.Byte()));
    bank.m_TextureNames.push_back(std::move(name));
  }
}

// Position and size share one width class: with only the mask A bit set each takes 2 bytes, so a
// rect with a texture byte is 9 bytes long. Without SPR_RECT_TEXTURE the texture number stays 0.
// m_rcSource is filled in later by ReadBank, after the range check.
void ReadRects(CSprReader& r, CSpriteBank& bank) {
  const int nCount = r.Word();
  for (int i = 0; i < nCount && !r.Short(); ++i) {
    CSpriteBank::Rect rect{};
    if (bank.m_wFlags & SPR_RECT_TEXTURE) rect.m_nTexture = static_cast<uint8_t>(r.Byte());
    rect.m_nX = r.Var(0x0001, kSprSigned);
    rect.m_nY = r.Var(0x0001, kSprSigned);
    rect.m_nW = r.Var(0x0001, kSprUnsigned);
    rect.m_nH = r.Var(0x0001, kSprUnsigned);
    bank.m_Rects.push_back(rect);
  }
}

void ReadParts(CSprReader& r, CSpriteBank& bank) {
  const int nCount = r.Word();
  for (int i = 0; i < nCount && !r.Short(); ++i) {
    CSpriteBank::Part part{};
    part.m_nRect = r.Var(0x0002, kSprUnsigned);
    part.m_nOffsetX = r.Var(0x0004, kSprSigned);
    part.m_nOffsetY = r.Var(0x0004, kSprSigned);
    if (bank.m_wFlags & SPR_PART_EXTRA)
      part.m_nExtra = static_cast<uint8_t>(r.Var(0x0008, kSprUnsigned));
    bank.m_Parts.push_back(part);
  }
}

// The optional blocks have no markers of their own, only the bank's flags, so each flagged block
// must be read in full and in this order or every later field would be taken from the wrong bytes.
// Part and point counts are single bytes, at most 255 each.
void ReadFrame(CSprReader& r, uint16_t wFlags, CSpriteBank::Frame& frame) {
  const int nParts = r.Byte();
  for (int k = 0; k < nParts && !r.Short(); ++k)
    frame.m_Parts.push_back(r.Var(0x0010, kSprUnsigned));
  if (wFlags & SPR_FRAME_HITBOX) {
    frame.m_nHitX = r.Var(0x0020, kSprSigned);
    frame.m_nHitY = r.Var(0x0020, kSprSigned);
    frame.m_nHitW = r.Var(0x0020, kSprUnsigned);
    frame.m_nHitH = r.Var(0x0020, kSprUnsigned);
  }
  if (wFlags & SPR_FRAME_POINTS) {
    const int nPoints = r.Byte();
    for (int m = 0; m < nPoints && !r.Short(); ++m) {
      CSpriteBank::Point point{};
      point.m_nX = r.Var(0x0040, kSprSigned);
      point.m_nY = r.Var(0x0040, kSprSigned);
      if (wFlags & SPR_POINT_Z) point.m_nZ = r.Var(0x0080, kSprUnsigned);
      frame.m_Points.push_back(point);
    }
  }
}

void ReadFrames(CSprReader& r, CSpriteBank& bank) {
  const int nCount = r.Word();
  for (int i = 0; i < nCount && !r.Short(); ++i) {
    CSpriteBank::Frame frame{};
    ReadFrame(r, bank.m_wFlags, frame);
    bank.m_Frames.push_back(std::move(frame));
  }
}

void ReadSteps(CSprReader& r, CSpriteBank& bank) {
  const int nCount = r.Word();
  for (int i = 0; i < nCount && !r.Short(); ++i) {
    CSpriteBank::Step step{};
    // Used when the bank stores no durations; CSpriteAnim::Update takes it as 0.01 second.
    step.m_nDuration = 1;
    step.m_nFrame = r.Var(0x0100, kSprUnsigned);
    if (bank.m_wFlags & SPR_STEP_DURATION) step.m_nDuration = r.Var(0x0200, kSprUnsigned);
    if (bank.m_wFlags & SPR_STEP_MOVE) {
      step.m_nMoveX = r.Var(0x0400, kSprSigned);
      step.m_nMoveY = r.Var(0x0400, kSprSigned);
    }
    if (bank.m_wFlags & SPR_STEP_VALUE) step.m_nValue = r.Var(0x0800, kSprUnsigned);
    bank.m_Steps.push_back(step);
  }
}

// An animation holds indices into the bank's step list, not steps, so several animations can share
// a step. The flags come before the step count and have a width class of their own.
void ReadAnimations(CSprReader& r, CSpriteBank& bank) {
  const int nCount = r.Word();
  for (int i = 0; i < nCount && !r.Short(); ++i) {
    CSpriteBank::Animation anim{};
    anim.m_nFlags = r.Var(0x2000, kSprUnsigned);
    const int nSteps = r.Byte();
    for (int k = 0; k < nSteps && !r.Short(); ++k)
      anim.m_Steps.push_back(r.Var(0x1000, kSprUnsigned));
    bank.m_Animations.push_back(std::move(anim));
  }
}

// Nothing is in range of an empty list, so the look-ups built on this give null once ClearRecords
// has run.
bool InRange(int nIndex, size_t nCount) {
  return nIndex >= 0 && static_cast<size_t>(nIndex) < nCount;
}

// The first record that points outside its target list, described for the log; null when
// every index is in range. Texture ids are not checked here: an id the manager does not hold
// gives no texture, and the batch draws nothing for that.
const char* FindBadIndex(const CSpriteBank& bank) {
  // GetStep and GetFrame index m_Steps and m_Frames without a test of their own, and the drawing
  // code dereferences GetPart and GetRect directly. All of them depend on these four loops.
  for (const CSpriteBank::Part& part : bank.m_Parts)
    if (!InRange(part.m_nRect, bank.m_Rects.size())) return "a part names a missing rect";
  for (const CSpriteBank::Frame& frame : bank.m_Frames)
    for (int nPart : frame.m_Parts)
      if (!InRange(nPart, bank.m_Parts.size())) return "a frame names a missing part";
  for (const CSpriteBank::Step& step : bank.m_Steps)
    if (!InRange(step.m_nFrame, bank.m_Frames.size())) return "a step names a missing frame";
  for (const CSpriteBank::Animation& anim : bank.m_Animations)
    for (int nStep : anim.m_Steps)
      if (!InRange(nStep, bank.m_Steps.size())) return "an animation names a missing step";
  return nullptr;
}

// Keeps later sums within an int: with each value at most 1048576, x + w reaches 2097152 at the
// most. SprPlausible lets negative numbers through, which suits positions and offsets, so width
// and height get a separate test. A size of 0 is accepted.
const char* FindBadGeometry(const CSpriteBank& bank) {
  for (const CSpriteBank::Rect& rect : bank.m_Rects)
    if (!SprPlausible(rect.m_nX) || !SprPlausible(rect.m_nY) || !SprPlausible(rect.m_nW) ||
        !SprPlausible(rect.m_nH) || rect.m_nW < 0 || rect.m_nH < 0)
      return "a rect lies outside any texture";
  for (const CSpriteBank::Part& part : bank.m_Parts)
    if (!SprPlausible(part.m_nOffsetX) || !SprPlausible(part.m_nOffsetY))
      return "a part lies outside any picture";
  return nullptr;
}

// Reads everything after the version byte; the description of what was wrong, or null.
const char* ReadBank(CSprReader& r, CSpriteBank& bank) {
  bank.m_wFlags = static_cast<uint16_t>(r.Word());
  bank.m_wMaskA = static_cast<uint16_t>(r.Word());
  bank.m_wMaskB = static_cast<uint16_t>(r.Word());
  bank.m_nTextureNameCount = static_cast<int16_t>(r.Byte());
  // The reader needs the masks before the first Var call, since they decide how many bytes a field
  // takes. The header itself uses only fixed-width reads.
  r.m_wMaskA = bank.m_wMaskA;
  r.m_wMaskB = bank.m_wMaskB;

  // A count with no names section leaves the bank without names (no texture is added).
  if (bank.m_wFlags & SPR_NAMES) ReadNames(r, bank);
  if (bank.m_wFlags & SPR_RECTS) ReadRects(r, bank);
  if (bank.m_wFlags & SPR_PARTS) ReadParts(r, bank);
  if (bank.m_wFlags & SPR_FRAMES) ReadFrames(r, bank);
  if (bank.m_wFlags & SPR_STEPS) ReadSteps(r, bank);
  if (bank.m_wFlags & SPR_ANIMATIONS) ReadAnimations(r, bank);
  // Tested before Short(), because running out of width-less fields also makes the reader short
  // and would otherwise be reported as a truncated entry.
  if (r.TooManyEmptyFields()) return "too many fields have no width";
  if (r.Short()) return "the entry ends inside a record";
  if (const char* szFault = FindBadGeometry(bank)) return szFault;
  // Only now can x + w be formed without overflow.
  for (CSpriteBank::Rect& rect : bank.m_Rects)
    rect.m_rcSource = {rect.m_nX, rect.m_nY, rect.m_nX + rect.m_nW, rect.m_nY + rect.m_nH};
  return FindBadIndex(bank);
}

}  // namespace

CSpriteBank::CSpriteBank()
    : m_bLoaded(0), m_nEntry(0), m_wFlags(0), m_wMaskA(0), m_wMaskB(0), m_nTextureNameCount(0) {}

CSpriteBank::~CSpriteBank() { Unload(); }

// Returns 0 when loaded, -1 when the entry cannot be opened and 1 when its content is refused.
// After a failure the bank is empty, even if it held another entry before.
int CSpriteBank::Load(int nEntry, std::string* pWhy) {
  // The section readers append to the lists, so old records have to go first.
  if (m_bLoaded) Unload();
  m_nEntry = nEntry;
  // Said once: to the caller that names the fault itself, or in the log.
  const auto refuse = [&](const char* szWhy, int nResult) {
    if (pWhy)
      *pWhy = szWhy;
    else
      LogError("CSpriteBank::Load -> media.sfp %s rejected: %s\n", MediaEntryLabel(nEntry).c_str(),
               szWhy);
    return nResult;
  };

  const int nSize = g_PackFile.OpenEntry(kMediaArchive, nEntry);
  if (nSize <= 0) {
    g_PackFile.Close();
    // A missing archive or entry is -1, as every loader reports it, so owners that log
    // negative results (the interface manager's banks) see it.
    return refuse("it cannot be opened", -1);
  }
  CSprReader reader(g_PackFile.m_pFile, nSize);
  // The version is the character '0', not the number 0, so a failed read, which yields 0, is
  // refused here too.
  if (reader.Byte() != '0') {
    g_PackFile.Close();
    return refuse("it is not a sprite bank", 1);
  }
  const char* szFault = ReadBank(reader, *this);
  g_PackFile.Close();
  if (szFault) {
    // Unload would return early because m_bLoaded is still 0, so the partly read records are
    // cleared directly.
    ClearRecords();
    return refuse(szFault, 1);
  }
  // Names are resolved only now: FindEntry reuses the one archive handle.
  ResolveTextures();
  m_bLoaded = 1;
  return 0;
}

// A picture that is not found is logged but does not fail the load.
void CSpriteBank::ResolveTextures() {
  for (const std::string& name : m_TextureNames) {
    const int nIndex = g_PackFile.FindEntry(kMediaArchive, name);
    if (nIndex < 0)
      LogError("CSpriteBank::Load -> media.sfp %s: no picture \"%s\" in the archive\n",
               MediaEntryLabel(m_nEntry).c_str(), name.c_str());
    int nId = -1;
    // Called for every name, found or not, so the calls match the names one for one; rects refer
    // to their textures by number.
    m_Textures.AddTexture(kMediaArchive, nIndex, FORMAT_A8R8G8B8, nId);
  }
}

int CSpriteBank::Unload() {
  if (!m_bLoaded) return 0;
  ClearRecords();
  m_Textures.ReleaseAll();
  m_bLoaded = 0;
  return 0;
}

// Leaves m_bLoaded, m_nEntry and the textures alone; Unload handles the flag and the textures
// itself.
void CSpriteBank::ClearRecords() {
  m_wFlags = m_wMaskA = m_wMaskB = 0;
  m_nTextureNameCount = 0;
  m_TextureNames.clear();
  m_Rects.clear();
  m_Parts.clear();
  m_Frames.clear();
  m_Steps.clear();
  m_Animations.clear();
}

// Tells a missing animation (-1) from one that has no steps (0).
int CSpriteBank::GetAnimationLength(int nAnimation) const {
  const Animation* pAnim = GetAnimation(nAnimation);
  return pAnim ? static_cast<int>(pAnim->m_Steps.size()) : -1;
}

const CSpriteBank::Animation* CSpriteBank::GetAnimation(int nAnimation) const {
  return InRange(nAnimation, m_Animations.size()) ? &m_Animations[nAnimation] : nullptr;
}

// nStep is a position within the animation, not an index into m_Steps: for an animation listing
// steps 4, 5 and 9, nStep 2 gives m_Steps[9].
const CSpriteBank::Step* CSpriteBank::GetStep(int nAnimation, int nStep) const {
  const Animation* pAnim = GetAnimation(nAnimation);
  if (!pAnim || !InRange(nStep, pAnim->m_Steps.size())) return nullptr;
  // Load checked every step index of every animation.
  return &m_Steps[pAnim->m_Steps[nStep]];
}

const CSpriteBank::Frame* CSpriteBank::GetFrame(int nAnimation, int nStep) const {
  const Step* pStep = GetStep(nAnimation, nStep);
  return pStep ? &m_Frames[pStep->m_nFrame] : nullptr;
}

const CSpriteBank::Part* CSpriteBank::GetPart(int nPart) const {
  return InRange(nPart, m_Parts.size()) ? &m_Parts[nPart] : nullptr;
}

const CSpriteBank::Rect* CSpriteBank::GetRect(int nRect) const {
  return InRange(nRect, m_Rects.size()) ? &m_Rects[nRect] : nullptr;
}

gfx::TextureId CSpriteBank::GetRectTexture(const Rect& rect) const {
  return m_Textures.GetTexture(rect.m_nTexture);
}

int CSpriteBank::OnCreateDevice(gfx::Device* pDevice) {
  m_Textures.SetDevice(pDevice);
  return 0;
}

// Records and textures stay in place while the device is lost; OnDestroyDevice is what gives them
// up.
int CSpriteBank::OnLostDevice() { return 0; }

int CSpriteBank::OnDestroyDevice() {
  m_Textures.OnDestroyDevice();
  // This drops the records as well as the textures, so the bank must be loaded again before it can
  // draw.
  Unload();
  return 0;
}
