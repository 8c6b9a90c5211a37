// orvandel-contact-sheet OUT.png COLUMNS THUMB-WIDTH FILE.png=CAPTION ...
// Scales every capture to THUMB-WIDTH pixels wide, lays them out in COLUMNS columns in the
// order given, writes each caption under its picture and saves the sheet as OUT.png. A capture
// that is missing or does not decode gets an empty grey frame with its caption, so a sheet
// always shows what was asked for.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "canvas.h"
#include "platform/image.h"

namespace {

// Splits each argument into a file and a caption, sizes one canvas for the whole grid, then fills
// it cell by cell. Each picture is decoded to RGBA, converted to a cairo surface and scaled into
// its cell. A picture that fails is counted and reported but leaves the exit code at 0; bad usage
// gives 2 and an output that cannot be written gives 1.
struct Shot {
  std::string file, caption;
};

bool Load(const std::string& file, image::Pixels* out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  return image::Decode(bytes, out);
}

// The capture as a cairo surface (premultiplied, as cairo wants it).
cairo_surface_t* Surface(const image::Pixels& p) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.width, p.height);
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  // Cairo chooses the row length in bytes, so rows are stepped by stride and not by width * 4.
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < p.height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < p.width; ++x) {
      const uint8_t* c = &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
      uint32_t a = c[3];
      // Adding 127 rounds the division to the nearest value: 200 at alpha 128 gives 25727 / 255 =
      // 100.
      auto pm = [a](uint32_t v) { return (v * a + 127) / 255; };
      row[x] = (a << 24) | (pm(c[0]) << 16) | (pm(c[1]) << 8) | pm(c[2]);
    }
  }
  // Cairo must be told that the pixels were changed behind its back, or it may draw stale
  // contents.
  cairo_surface_mark_dirty(s);
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(
        stderr, "usage: orvandel-contact-sheet OUT.png COLUMNS THUMB-WIDTH FILE.png=CAPTION ...\n");
    return 2;
  }
  const std::string out = argv[1];
  // atoi gives 0 for text that is no number, which the lower limits turn into 1 column and 32
  // pixels.
  const int columns = std::max(1, std::atoi(argv[2])), thumbW = std::max(32, std::atoi(argv[3]));
  std::vector<Shot> shots;
  for (int i = 4; i < argc; ++i) {
    std::string a = argv[i];
    size_t eq = a.find('=');
    // Only the first '=' splits, so a caption may hold more of them. Without one, the whole
    // argument serves as both file and caption.
    shots.push_back({a.substr(0, eq), eq == std::string::npos ? a : a.substr(eq + 1)});
  }
  const int thumbH = thumbW * 3 / 4, pad = 12, captionH = 22;
  // Rounds up so a part-filled row still counts: 7 shots in 3 columns need 3 rows.
  const int rows = (static_cast<int>(shots.size()) + columns - 1) / columns;
  const int cellW = thumbW + pad, cellH = thumbH + captionH + pad;
  Canvas sheet(columns * cellW + pad, rows * cellH + pad + 30);
  cairo_t* cr = sheet.Cr();
  SetColour(cr, 0xFF23262E);
  cairo_paint(cr);
  Label(cr, "Orvandel gallery", sheet.W() / 2.0, 20, 16, 0xFFE8E2D0);
  int missing = 0;
  for (size_t i = 0; i < shots.size(); ++i) {
    const double x = pad + static_cast<double>(i % columns) * cellW,
                 y = 30 + pad + static_cast<double>(i / columns) * cellH;
    image::Pixels p;
    // Drawn before loading and one pixel larger on each side: it is the border of a good picture
    // and the empty frame of a missing one.
    cairo_rectangle(cr, x - 1, y - 1, thumbW + 2, thumbH + 2);
    SetColour(cr, 0xFF50545E);
    cairo_fill(cr);
    if (Load(shots[i].file, &p) && p.width > 0) {
      cairo_surface_t* s = Surface(p);
      cairo_save(cr);
      cairo_rectangle(cr, x, y, thumbW, thumbH);
      cairo_clip(cr);
      cairo_translate(cr, x, y);
      // The two axes scale separately, so a capture that is not 4:3 is stretched to fill its cell.
      cairo_scale(cr, static_cast<double>(thumbW) / p.width,
                  static_cast<double>(thumbH) / p.height);
      cairo_set_source_surface(cr, s, 0, 0);
      cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
      cairo_paint(cr);
      // Undoes the clip, offset and scale, which would otherwise carry over to the caption and the
      // next cells.
      cairo_restore(cr);
      cairo_surface_destroy(s);
    } else {
      ++missing;
      std::fprintf(stderr, "contact sheet: %s is missing or unreadable\n", shots[i].file.c_str());
    }
    Label(cr, shots[i].caption, x + thumbW / 2.0, y + thumbH + captionH / 2.0 + 1, 12, 0xFFE8E2D0);
  }
  std::vector<uint8_t> png = sheet.Png();
  std::ofstream f(out, std::ios::binary);
  f.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  if (!f) {
    std::fprintf(stderr, "contact sheet: cannot write %s\n", out.c_str());
    return 1;
  }
  std::printf("contact sheet: %zu shots (%d missing) in %s\n", shots.size(), missing, out.c_str());
  return 0;
}
