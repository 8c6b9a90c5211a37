/*
 * Turns an SprBank into the bytes of a sprite bank, checking values as it writes them.
 * SpriteBankBytes puts out a header, then calls the section writers in file order: names and
 * rects, parts and frames, steps and animations. The bank's flags decide which sections and
 * optional fields are present, and its masks decide how wide a field is. The section writers share
 * one FieldWriter, whose first fault sticks: writing carries on, and the bytes are dropped at the
 * end.
 */
#include "sprite_bank_writer.h"

#include <cstdio>

#include "byte_writer.h"

namespace {

// Keeps a reference to the bank, which must outlive it. Calls after a fault still append bytes, so
// Ok has to be checked before the output is used.
class FieldWriter {
 public:
  FieldWriter(const SprBank& b, const std::string& what) : m_Bank(b), m_What(what) {}

  // One field of class bit c, in the width the masks give it.
  void Field(uint16_t c, int64_t v, bool isSigned, const char* name) {
    // c is a bit of the masks, numbered apart from the bank's flags: 0x0800 here is the step
    // value, while in the flags it is kMoves.
    const bool a = (m_Bank.maskA & c) != 0, b = (m_Bank.maskB & c) != 0;
    if (!a && !b) {
      if (!m_Bank.allowMissingWidths) Fail("field class %#x (%s) has no width", c, name);
      return;
    }
    // Both masks together give 4 bytes, maskA alone 2, maskB alone 1. With the scene masks 0x3FFF
    // and 0x0800, class 0x0800 is in both and takes 4.
    int width = a && b ? 4 : (a ? 2 : 1);
    if (width < 4) {
      // For one byte the limits are -128 to 127 signed and 0 to 255 unsigned.
      int64_t lo = isSigned ? -(int64_t{1} << (8 * width - 1)) : 0;
      int64_t hi = isSigned ? (int64_t{1} << (8 * width - 1)) - 1 : (int64_t{1} << (8 * width)) - 1;
      if (v < lo || v > hi)
        Fail("%s = %lld does not fit %d byte(s)", name, static_cast<long long>(v), width);
    } else if (v < INT32_MIN || v > UINT32_MAX) {
      Fail("%s = %lld does not fit 4 bytes", name, static_cast<long long>(v));
    }
    uint32_t u = static_cast<uint32_t>(v);
    if (width == 1)
      m_Out.U8(u);
    else if (width == 2)
      m_Out.U16(u);
    else
      m_Out.U32(u);
  }
  // The index is checked against the list in memory, then Field checks its width: 300 may be a
  // valid index and still fail in a 1-byte class.
  void Index(uint16_t c, int v, size_t count, const char* name) {
    if (v < 0 || static_cast<size_t>(v) >= count) Fail("%s %d out of range (%zu)", name, v, count);
    Field(c, v, false, name);
  }
  void Count16(size_t n, const char* name) {
    if (n > 0xFFFF) Fail("%zu %s: over 65535", n, name);
    m_Out.U16(static_cast<uint32_t>(n));
  }
  void Count8(size_t n, const char* name) {
    if (n > 0xFF) Fail("%zu %s: over 255", n, name);
    m_Out.U8(static_cast<uint32_t>(n));
  }
  // The arguments go straight to fprintf, so they must be plain values that match fmt, not
  // std::string objects.
  template <typename... A>
  void Fail(const char* fmt, A... args) {
    if (!m_Ok) return;  // the first fault is the one worth reading
    std::fprintf(stderr, "sprite bank %s: ", m_What.c_str());
    std::fprintf(stderr, fmt, args...);
    std::fprintf(stderr, "\n");
    m_Ok = false;
  }
  bool Has(uint16_t f) const { return (m_Bank.flags & f) != 0; }
  ByteWriter& Out() { return m_Out; }
  bool Ok() const { return m_Ok; }

 private:
  const SprBank& m_Bank;
  std::string m_What;
  ByteWriter m_Out;
  bool m_Ok = true;
};

void WriteNamesAndRects(FieldWriter& w, const SprBank& b) {
  if (w.Has(spr::kNames)) {
    for (const std::string& n : b.textures) {
      w.Count8(n.size(), "name bytes");
      w.Out().Text(n);
    }
  }
  if (!w.Has(spr::kRects)) return;
  w.Count16(b.rects.size(), "rects");
  for (const SprRect& r : b.rects) {
    if (w.Has(spr::kRectTexture)) {
      if (r.texture >= b.textures.size()) w.Fail("rect texture id %d without a name", r.texture);
      w.Out().U8(r.texture);
    } else if (r.texture != 0) {
      // Without kRectTexture the id has no place in the output, so a nonzero one is refused rather
      // than silently lost.
      w.Fail("rect texture id %d but the bank stores none", r.texture);
    }
    w.Field(0x0001, r.x, true, "rect x");
    w.Field(0x0001, r.y, true, "rect y");
    w.Field(0x0001, r.w, false, "rect w");
    w.Field(0x0001, r.h, false, "rect h");
  }
}

void WritePartsAndFrames(FieldWriter& w, const SprBank& b) {
  if (w.Has(spr::kParts)) {
    w.Count16(b.parts.size(), "parts");
    for (const SprPart& p : b.parts) {
      w.Index(0x0002, p.rect, b.rects.size(), "part rect");
      w.Field(0x0004, p.ox, true, "part ox");
      w.Field(0x0004, p.oy, true, "part oy");
      if (w.Has(spr::kPartExtra)) w.Field(0x0008, p.extra, false, "part extra");
    }
  }
  if (!w.Has(spr::kFrames)) return;
  w.Count16(b.frames.size(), "frames");
  for (const SprFrame& f : b.frames) {
    w.Count8(f.parts.size(), "parts in a frame");
    for (int p : f.parts) w.Index(0x0010, p, b.parts.size(), "frame part");
    if (w.Has(spr::kHitBoxes)) {
      w.Field(0x0020, f.hx, true, "hit x");
      w.Field(0x0020, f.hy, true, "hit y");
      w.Field(0x0020, f.hw, false, "hit w");
      w.Field(0x0020, f.hh, false, "hit h");
    }
    if (w.Has(spr::kPoints)) {
      w.Count8(f.points.size(), "points");
      for (const SprPoint& pt : f.points) {
        w.Field(0x0040, pt.x, true, "point x");
        w.Field(0x0040, pt.y, true, "point y");
        if (w.Has(spr::kPointZ)) w.Field(0x0080, pt.z, false, "point z");
      }
    }
  }
}

void WriteStepsAndAnims(FieldWriter& w, const SprBank& b) {
  if (w.Has(spr::kSteps)) {
    w.Count16(b.steps.size(), "steps");
    for (const SprStep& s : b.steps) {
      w.Index(0x0100, s.frame, b.frames.size(), "step frame");
      if (w.Has(spr::kDurations)) {
        // A duration of 0 would pass the width check in Field, so it needs its own test. It is
        // tested only where durations are stored.
        if (s.duration < 1) w.Fail("step duration %d below 1", s.duration);
        w.Field(0x0200, s.duration, false, "step duration");
      }
      if (w.Has(spr::kMoves)) {
        w.Field(0x0400, s.dx, true, "step dx");
        w.Field(0x0400, s.dy, true, "step dy");
      }
      if (w.Has(spr::kValues)) w.Field(0x0800, s.value, false, "step value");
    }
  }
  if (!w.Has(spr::kAnims)) return;
  w.Count16(b.anims.size(), "animations");
  for (const SprAnim& a : b.anims) {
    w.Field(0x2000, a.flags, false, "animation flags");
    w.Count8(a.steps.size(), "steps in an animation");
    for (int s : a.steps) w.Index(0x1000, s, b.steps.size(), "animation step");
  }
}

}  // namespace

// The flags and masks come before the sections because they determine how the sections are laid
// out. The texture count is part of the header and is written even when kNames is clear; the names
// themselves are not.
std::vector<uint8_t> SpriteBankBytes(const SprBank& b, const std::string& what) {
  FieldWriter w(b, what);
  w.Out().U8('0');
  w.Out().U16(b.flags);
  w.Out().U16(b.maskA);
  w.Out().U16(b.maskB);
  w.Count8(b.textures.size(), "texture names");
  WriteNamesAndRects(w, b);
  WritePartsAndFrames(w, b);
  WriteStepsAndAnims(w, b);
  if (!w.Ok()) return {};
  return w.Out().Take();
}
