// Publishers/: the splash list, the two splash pictures and the more-games targets.
#include <cmath>

#include "archive_writer.h"
#include "canvas.h"
#include "stages.h"

namespace {

// 1: our studio mark, a lantern over the studio's name.
void StudioSplash(cairo_t* cr) {
  SetColour(cr, 0xFF1C2233);
  cairo_paint(cr);
  SoftDisc(cr, 400, 250, 220, 0x55F2C94C);
  // Painted back to front: the body goes over the glow, then the smaller pane over the body,
  // leaving a rim 12 pixels wide at the sides and 16 at top and bottom.
  RoundRect(cr, 360, 170, 80, 130, 18);
  SetColour(cr, 0xFF3A2E22);
  cairo_fill(cr);
  RoundRect(cr, 372, 186, 56, 98, 12);
  SetColour(cr, 0xFFFFD97A);
  cairo_fill(cr);
  SoftDisc(cr, 400, 235, 40, 0xFFFFFFFF);
  // Cairo's y axis points down, so pi to 2 pi is the upper half of the circle, which makes the
  // lantern's handle.
  cairo_arc(cr, 400, 160, 24, M_PI, 2 * M_PI);
  cairo_set_line_width(cr, 6);
  SetColour(cr, 0xFF3A2E22);
  cairo_stroke(cr);
  Label(cr, "LANTERN YARD", 400, 390, 44, 0xFFF4E9D0);
  Label(cr, "games made by hand and by code", 400, 440, 20, 0xFFB9A98A);
}

// 2: the "made with" card naming the libraries the game stands on.
void MadeWithSplash(cairo_t* cr) {
  SetColour(cr, 0xFFF4E9D0);
  cairo_paint(cr);
  Label(cr, "made with", 400, 150, 30, 0xFF6E5A40);
  const char* libs[] = {"SDL2",  "OpenGL / Mesa", "OpenAL Soft", "Ogg Vorbis",
                        "cairo", "FreeType",      "libpng",      "DejaVu fonts"};
  for (int i = 0; i < 8; ++i) {
    // Two columns, filled row by row, with integer division giving the row: i = 5 lands at x 580,
    // y 380.
    double x = 220 + (i % 2) * 360, y = 240 + (i / 2) * 70;
    RoundRect(cr, x - 150, y - 24, 300, 48, 12);
    SetColour(cr, 0xFFE3C58F);
    cairo_fill(cr);
    Label(cr, libs[i], x, y, 24, 0xFF3A2E22);
  }
}

std::vector<uint8_t> Splash(void (*paint)(cairo_t*)) {
  // The painters use fixed coordinates laid out for this size.
  Canvas c(800, 600);
  paint(c.Cr());
  return c.Png();
}

std::vector<uint8_t> Text(const std::string& s) { return {s.begin(), s.end()}; }

}  // namespace

bool BuildPublishers(const std::filesystem::path& out) {
  std::filesystem::path dir = out / "Publishers";
  bool ok = WriteFileBytes(dir / "splash-1.png", Splash(StudioSplash));
  // The write stands to the left of ok so that it still runs after an earlier failure.
  ok = WriteFileBytes(dir / "splash-2.png", Splash(MadeWithSplash)) && ok;
  // These names must match the two files written above.
  ok = WriteFileBytes(dir / "publishers.dat", Text("splash-1.png\nsplash-2.png\n")) && ok;
  ok = WriteFileBytes(dir / "advertising.dat",
                      Text("# left banner\nhttps://example.org/more-games/1\n"
                           "# right banner\nhttps://example.org/more-games/2\n")) &&
       ok;
  return ok;
}
