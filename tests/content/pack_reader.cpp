/*
 * Reads packs, sprite banks, PNG images and string tables from bytes held in memory. The binary
 * formats go through Cursor, which remembers a read past the end, so parsers can run on and judge
 * the result once at the finish. ReadPack splits a file into entries, whose bytes then go to
 * ParseBank, DecodePng or ParseStrings. Damage is reported in the returned value: an error text, a
 * flag or an empty pixel list. Indexes inside a bank are not checked while parsing; FrameOf and
 * Bounds throw on a bad one.
 */
#include "pack_reader.h"

#include <png.h>

#include <algorithm>
#include <fstream>
#include <iterator>

std::filesystem::path BinDir() { return ORVANDEL_BIN_DIR; }

// A file that cannot be opened gives an empty vector, which ReadPack then reports as an error.
std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

namespace {

// Holds a reference, so the bytes must outlive it. After a failed read the position jumps to the
// end, and `bad` stays set.
struct Cursor {
  const std::vector<uint8_t>& b;
  size_t p = 0;
  bool bad = false;
  uint32_t Get(int n) {
    if (p + static_cast<size_t>(n) > b.size()) {
      bad = true;
      p = b.size();
      return 0;
    }
    uint32_t v = 0;
    // The lowest byte comes first: 2C 01 reads as 0x012C, or 300.
    for (int i = 0; i < n; ++i)
      v |= static_cast<uint32_t>(b[p + static_cast<size_t>(i)]) << (8 * i);
    p += static_cast<size_t>(n);
    return v;
  }
};

}  // namespace

Pack ReadPack(const std::filesystem::path& file) {
  Pack pack;
  std::vector<uint8_t> b = ReadFileBytes(file);
  Cursor c{b};
  if (c.Get(1) != 1) pack.error = "version is not 1";
  uint32_t n = c.Get(4);
  std::vector<std::pair<std::string, uint64_t>> dir;
  for (uint32_t i = 0; i < n && !c.bad; ++i) {
    uint32_t len = c.Get(1);
    std::string name;
    for (uint32_t k = 0; k < len; ++k) name += static_cast<char>(c.Get(1));
    dir.push_back({name, c.Get(4)});
  }
  // Entry data follows the directory in the same order, so the directory's length plus all sizes
  // must equal the file's length. The sum is 64-bit so that large sizes cannot wrap, and it is
  // checked before any slicing.
  uint64_t total = c.p;
  for (auto& d : dir) total += d.second;
  if (c.bad || total != b.size()) {
    pack.error = "directory sums to " + std::to_string(total) + " bytes, file has " +
                 std::to_string(b.size());
    return pack;
  }
  for (auto& d : dir) {
    PackEntry e;
    e.name = d.first;
    e.bytes.assign(b.begin() + static_cast<long>(c.p),
                   b.begin() + static_cast<long>(c.p + d.second));
    c.p += d.second;
    pack.entries.push_back(std::move(e));
  }
  return pack;
}

namespace {

struct BankCursor {
  Cursor c;
  Bank& bank;
  // Reads one field at the width its class has in the two masks: A alone is 2 bytes, B alone 1,
  // both 4. With neither, nothing is consumed and the field is only counted as invalid.
  int32_t Field(uint16_t cls, bool isSigned) {
    bool a = (bank.maskA & cls) != 0, b = (bank.maskB & cls) != 0;
    if (!a && !b) {
      ++bank.invalidWidths;
      return 666;
    }
    int width = a && b ? 4 : (a ? 2 : 1);
    uint32_t v = c.Get(width);
    if (!isSigned || width == 4) return static_cast<int32_t>(v);
    uint32_t sign = 1u << (8 * width - 1);
    // Fills the bits above the sign bit: the single byte 0xF0 becomes 0xFFFFFFF0, or -16.
    return static_cast<int32_t>(v & sign ? v | ~((sign << 1) - 1) : v);
  }
};

}  // namespace

Bank ParseBank(const std::vector<uint8_t>& bytes) {
  Bank bank;
  BankCursor r{Cursor{bytes}, bank};
  // This must be a reference: fixed-size reads and Field() have to advance the same position.
  Cursor& c = r.c;
  if (c.Get(1) != '0') {
    bank.truncated = true;
    return bank;
  }
  bank.flags = static_cast<uint16_t>(c.Get(2));
  bank.maskA = static_cast<uint16_t>(c.Get(2));
  bank.maskB = static_cast<uint16_t>(c.Get(2));
  uint32_t names = c.Get(1);
  auto has = [&](uint16_t f) { return (bank.flags & f) != 0; };
  if (has(0x0001))
    for (uint32_t i = 0; i < names; ++i) {
      uint32_t len = c.Get(1);
      std::string s;
      for (uint32_t k = 0; k < len; ++k) s += static_cast<char>(c.Get(1));
      bank.names.push_back(s);
    }
  if (has(0x0002))
    for (uint32_t i = 0, n = c.Get(2); i < n && !c.bad; ++i) {
      PackRect rc{};
      rc.tex = has(0x0004) ? static_cast<int>(c.Get(1)) : 0;
      rc.x = r.Field(0x0001, true), rc.y = r.Field(0x0001, true);
      rc.w = r.Field(0x0001, false), rc.h = r.Field(0x0001, false);
      bank.rects.push_back(rc);
    }
  if (has(0x0008))
    for (uint32_t i = 0, n = c.Get(2); i < n && !c.bad; ++i) {
      Part p{};
      p.rect = r.Field(0x0002, false);
      p.ox = r.Field(0x0004, true), p.oy = r.Field(0x0004, true);
      // The value is dropped, but it must still be read or all later fields would shift. The same
      // goes for the other unused Field() calls below.
      if (has(0x0010)) r.Field(0x0008, false);
      bank.parts.push_back(p);
    }
  if (has(0x0020))
    for (uint32_t i = 0, n = c.Get(2); i < n && !c.bad; ++i) {
      Frame f{};
      for (uint32_t k = 0, m = c.Get(1); k < m; ++k) f.parts.push_back(r.Field(0x0010, false));
      if (has(0x0040)) {
        f.hx = r.Field(0x0020, true), f.hy = r.Field(0x0020, true);
        f.hw = r.Field(0x0020, false), f.hh = r.Field(0x0020, false);
      }
      if (has(0x0080))
        for (uint32_t k = 0, m = c.Get(1); k < m; ++k) {
          r.Field(0x0040, true);
          r.Field(0x0040, true);
          if (has(0x0100)) r.Field(0x0080, false);
        }
      bank.frames.push_back(f);
    }
  if (has(0x0200))
    for (uint32_t i = 0, n = c.Get(2); i < n && !c.bad; ++i) {
      Step s{};
      s.frame = r.Field(0x0100, false);
      s.duration = has(0x0400) ? r.Field(0x0200, false) : 1;
      if (has(0x0800)) r.Field(0x0400, true), r.Field(0x0400, true);
      s.value = has(0x1000) ? static_cast<uint32_t>(r.Field(0x0800, false)) : 0;
      bank.steps.push_back(s);
    }
  if (has(0x2000))
    for (uint32_t i = 0, n = c.Get(2); i < n && !c.bad; ++i) {
      Anim a{};
      a.flags = static_cast<uint32_t>(r.Field(0x2000, false));
      for (uint32_t k = 0, m = c.Get(1); k < m; ++k) a.steps.push_back(r.Field(0x1000, false));
      bank.anims.push_back(a);
    }
  bank.truncated = c.bad;
  bank.trailing = c.p != bytes.size();
  return bank;
}

const Frame& Bank::FrameOf(int anim, int step) const {
  return frames.at(static_cast<size_t>(
      steps
          .at(static_cast<size_t>(
              anims.at(static_cast<size_t>(anim)).steps.at(static_cast<size_t>(step))))
          .frame));
}

// Takes the union of the parts: x -10 width 20 and x 5 width 10 give x -10, width 25. A frame
// without parts gives a negative size.
void Bank::Bounds(const Frame& f, int* x, int* y, int* w, int* h) const {
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -(1 << 30), y1 = -(1 << 30);
  for (int pi : f.parts) {
    const Part& p = parts.at(static_cast<size_t>(pi));
    const PackRect& r = rects.at(static_cast<size_t>(p.rect));
    x0 = std::min(x0, p.ox), y0 = std::min(y0, p.oy);
    x1 = std::max(x1, p.ox + r.w), y1 = std::max(y1, p.oy + r.h);
  }
  *x = x0, *y = y0, *w = x1 - x0, *h = y1 - y0;
}

Image DecodePng(const std::vector<uint8_t>& bytes) {
  Image img;
  png_image pi{};
  pi.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&pi, bytes.data(), bytes.size())) return img;
  pi.format = PNG_FORMAT_RGBA;
  img.w = static_cast<int>(pi.width);
  img.h = static_cast<int>(pi.height);
  img.rgba.resize(PNG_IMAGE_SIZE(pi));
  // When the pixels fail to decode, width and height stay set, so callers must test `rgba`.
  if (!png_image_finish_read(&pi, nullptr, img.rgba.data(), 0, nullptr)) img.rgba.clear();
  png_image_free(&pi);
  return img;
}

StringFile ParseStrings(const std::vector<uint8_t>& bytes) {
  StringFile f;
  Cursor c{bytes};
  uint32_t n = c.Get(2);
  for (uint32_t i = 0; i < n; ++i) f.alphabet += static_cast<char16_t>(c.Get(2));
  uint32_t m = c.Get(2);
  for (uint32_t i = 0; i < m && !c.bad; ++i) {
    std::vector<uint16_t> s;
    for (uint32_t k = 0, len = c.Get(2); k < len && !c.bad; ++k)
      s.push_back(static_cast<uint16_t>(c.Get(2)));
    f.strings.push_back(s);
  }
  // Bytes left over count as failure, just like running out.
  f.ok = !c.bad && c.p == bytes.size();
  return f;
}
