// The dialogue portraits: Mira and Tobin, who came to dig the town out, and the five hosts of
// the regions (Hesk the miller, Rowan of the brook, Captain Lark, Brother Fennel, Ysolde the
// star-watcher). Friendly cartoon busts in a gilt medallion, 64 x 80, drawn on one head and
// shoulder plan so they read as one family at dialogue size.
#include <cmath>

#include "interface_art.h"

namespace {

constexpr double kCx = 32, kHeadY = 37;

struct Person {
  uint32_t backdrop, skin, coat;
};

void Medallion(cairo_t* cr, int w, int h, uint32_t backdrop) {
  RoundRect(cr, 0.5, 1, w - 1, h - 1, 11);
  FillPath(cr, 0x40000000);
  RoundRect(cr, 3.5, 3, w - 7, h - 7, 8);
  cairo_pattern_t* p = cairo_pattern_create_radial(w / 2.0, h * 0.4, 4, w / 2.0, h * 0.4, h * 0.62);
  AddStop(p, 0, Shade(backdrop, 1.18));
  AddStop(p, 1, Shade(backdrop, 0.78));
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  cairo_clip(cr);  // the bust is cut by the medallion's inner edge
}

void Shoulders(cairo_t* cr, uint32_t coat) {
  cairo_new_path(cr);
  cairo_move_to(cr, 6, 82);
  cairo_curve_to(cr, 6, 64, 14, 58, kCx, 57);
  cairo_curve_to(cr, 50, 58, 58, 64, 58, 82);
  cairo_close_path(cr);
  FillGradient(cr, 57, 80, Shade(coat, 1.2), Shade(coat, 0.8));
}

void Neck(cairo_t* cr, uint32_t skin) {
  RoundRect(cr, kCx - 5, kHeadY + 8, 10, 14, 4);
  FillPath(cr, Shade(skin, 0.82));
}

void Head(cairo_t* cr, uint32_t skin) {
  EllipsePath(cr, kCx - 14, kHeadY + 1, 3, 4);  // ears
  FillPath(cr, Shade(skin, 0.9));
  EllipsePath(cr, kCx + 14, kHeadY + 1, 3, 4);
  FillPath(cr, Shade(skin, 0.9));
  EllipsePath(cr, kCx, kHeadY, 14, 15);
  cairo_pattern_t* p = cairo_pattern_create_radial(kCx - 4, kHeadY - 5, 2, kCx, kHeadY, 16);
  AddStop(p, 0, Shade(skin, 1.1));
  AddStop(p, 1, Shade(skin, 0.88));
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// Eyes, brows, nose, cheeks and a smile; `wide` opens the smile into a laugh.
void Face(cairo_t* cr, uint32_t skin, bool wide = false) {
  for (int side = -1; side <= 1; side += 2) {
    double ex = kCx + side * 5.5;
    EllipsePath(cr, ex, kHeadY + 1, 1.9, 2.4);
    FillPath(cr, ui::kInk);
    FillCircle(cr, ex + 0.6, kHeadY + 0.2, 0.7, 0xFFFFFFFF);
    cairo_new_path(cr);
    cairo_move_to(cr, ex - 2.5, kHeadY - 3.5);
    cairo_curve_to(cr, ex - 1, kHeadY - 4.8, ex + 1, kHeadY - 4.8, ex + 2.5, kHeadY - 3.8);
    StrokePath(cr, 1.1, Shade(skin, 0.45));
    SoftDisc(cr, kCx + side * 8.5, kHeadY + 6, 3.6, 0x70E8706A);
  }
  cairo_new_path(cr);
  cairo_arc(cr, kCx, kHeadY + 4, 1.6, 0.1 * M_PI, 0.9 * M_PI);
  StrokePath(cr, 1.1, Shade(skin, 0.62));
  cairo_new_path(cr);
  if (wide) {
    cairo_arc(cr, kCx, kHeadY + 7.5, 4, 0, M_PI);
    cairo_close_path(cr);
    FillPath(cr, 0xFF7A2A22);
  } else {
    cairo_arc(cr, kCx, kHeadY + 5.5, 4.5, 0.22 * M_PI, 0.78 * M_PI);
    StrokePath(cr, 1.3, 0xFF6A2A1E);
  }
}

void Mira(cairo_t* cr, const Person& p) {
  const uint32_t hair = 0xFFB0522A;
  EllipsePath(cr, kCx, kHeadY - 2, 17, 17);  // hair behind, and the braid over her shoulder
  FillPath(cr, Shade(hair, 0.85));
  Shoulders(cr, p.coat);
  cairo_new_path(cr);  // yellow scarf
  cairo_move_to(cr, 20, 58);
  cairo_curve_to(cr, 26, 64, 38, 64, 44, 58);
  cairo_line_to(cr, 42, 66);
  cairo_curve_to(cr, 36, 69, 28, 69, 22, 66);
  cairo_close_path(cr);
  FillPath(cr, 0xFFF2C24C);
  for (int i = 0; i < 4; ++i) {
    EllipsePath(cr, 46 + i * 0.8, 48 + i * 6, 4.2, 3.8);
    FillPath(cr, i % 2 ? hair : Shade(hair, 1.15));
  }
  Neck(cr, p.skin);
  Head(cr, p.skin);
  Face(cr, p.skin);
  cairo_new_path(cr);  // fringe sweeping to one side
  cairo_move_to(cr, 17, kHeadY + 2);
  cairo_curve_to(cr, 15, 20, 44, 14, 48, kHeadY);
  cairo_curve_to(cr, 42, 28, 32, 26, 22, 32);
  cairo_curve_to(cr, 20, 34, 19, 36, 17, kHeadY + 2);
  FillGradient(cr, 18, 38, Shade(hair, 1.25), hair);
  FillCircle(cr, 43, 27, 2.6, ui::kGilt);  // hair clip
}

void Tobin(cairo_t* cr, const Person& p) {
  cairo_new_path(cr);  // shovel handle over his shoulder
  cairo_move_to(cr, 50, 82);
  cairo_line_to(cr, 57, 30);
  StrokePath(cr, 3.4, ui::kWoodLight);
  RoundRect(cr, 52, 24, 10, 7, 3);
  StrokePath(cr, 2.2, ui::kWoodLight);
  Shoulders(cr, 0xFFF0E2C4);
  cairo_new_path(cr);  // overalls with their straps
  cairo_move_to(cr, 16, 82);
  cairo_line_to(cr, 18, 66);
  cairo_line_to(cr, 46, 66);
  cairo_line_to(cr, 48, 82);
  cairo_close_path(cr);
  FillPath(cr, p.coat);
  for (int side = -1; side <= 1; side += 2) {
    cairo_new_path(cr);
    cairo_move_to(cr, kCx + side * 10, 66);
    cairo_line_to(cr, kCx + side * 13, 58);
    StrokePath(cr, 3, Shade(p.coat, 0.85));
    FillCircle(cr, kCx + side * 10, 67, 1.6, ui::kGilt);
  }
  Neck(cr, p.skin);
  Head(cr, p.skin);
  Face(cr, p.skin, true);
  for (int i = 0; i < 3; ++i) {  // freckles
    FillCircle(cr, 23 + i * 1.8, kHeadY + 4 + (i % 2), 0.55, 0xFFB0703E);
    FillCircle(cr, 38 + i * 1.8, kHeadY + 4 + (i % 2), 0.55, 0xFFB0703E);
  }
  for (int i = 0; i < 5; ++i) {  // sandy tufts under the cap
    EllipsePath(cr, 20 + i * 5.5, 28 + (i % 2), 3.2, 3);
    FillPath(cr, 0xFFD9A548);
  }
  EllipsePath(cr, kCx, 23, 15, 8);  // flat cap
  FillGradient(cr, 15, 31, 0xFF9A6A42, 0xFF6A4628);
  EllipsePath(cr, kCx + 6, 29, 14, 3.2);
  FillPath(cr, 0xFF5A3A20);
  FillCircle(cr, kCx, 15.5, 1.5, 0xFF5A3A20);
}

void Hesk(cairo_t* cr, const Person& p) {
  Shoulders(cr, 0xFFF4EEE0);  // floury shirt under a waistcoat
  for (int side = -1; side <= 1; side += 2) {
    cairo_new_path(cr);
    cairo_move_to(cr, kCx + side * 27, 82);
    cairo_curve_to(cr, kCx + side * 24, 66, kCx + side * 14, 60, kCx + side * 6, 59);
    cairo_line_to(cr, kCx + side * 3, 82);
    cairo_close_path(cr);
    FillPath(cr, p.coat);
  }
  Neck(cr, p.skin);
  Head(cr, p.skin);
  Face(cr, p.skin, true);
  for (int side = -1; side <= 1; side += 2) {  // a bushy moustache
    EllipsePath(cr, kCx + side * 4, kHeadY + 4.2, 5, 2.4);
    FillPath(cr, 0xFF7A4A26);
  }
  EllipsePath(cr, kCx, 25, 23, 5.5);  // straw hat
  FillGradient(cr, 19, 31, 0xFFF0D27A, 0xFFC49A40);
  RoundRect(cr, 19, 11, 26, 15, 7);
  FillGradient(cr, 11, 26, 0xFFF4DA8A, 0xFFD2A84E);
  cairo_rectangle(cr, 19.5, 20, 25, 4);
  FillPath(cr, ui::kBrick);
}

void Rowan(cairo_t* cr, const Person& p) {
  const uint32_t hair = 0xFFD4CDD2;
  EllipsePath(cr, kCx, kHeadY - 3, 16.5, 15.5);
  FillPath(cr, Shade(hair, 0.9));
  Shoulders(cr, p.coat);
  cairo_new_path(cr);  // shawl crossing at the front
  cairo_move_to(cr, 10, 70);
  cairo_curve_to(cr, 20, 60, 30, 66, 40, 80);
  cairo_line_to(cr, 24, 82);
  cairo_close_path(cr);
  FillPath(cr, Shade(p.coat, 1.25));
  for (int i = 0; i < 7; ++i)
    FillCircle(cr, 24 + i * 2.7, 58.5 + std::sin(i * 0.5) * 1.2, 1.2, 0xFFFFF6EA);
  Neck(cr, p.skin);
  Head(cr, p.skin);
  Face(cr, p.skin);
  FillCircle(cr, kCx, 18, 7, hair);  // bun
  FillCircle(cr, kCx - 2, 16, 2.5, 0xFFF2EEF0);
  cairo_new_path(cr);  // hair parted over the brow
  cairo_move_to(cr, 18, kHeadY);
  cairo_curve_to(cr, 16, 22, 48, 22, 46, kHeadY);
  cairo_curve_to(cr, 42, 27, 36, 26, kCx, 28);
  cairo_curve_to(cr, 28, 26, 22, 27, 18, kHeadY);
  FillGradient(cr, 20, 36, 0xFFF0ECEE, hair);
  for (int side = -1; side <= 1; side += 2) {  // round spectacles
    cairo_new_path(cr);
    cairo_arc(cr, kCx + side * 5.5, kHeadY + 1, 4.3, 0, 2 * M_PI);
    StrokePath(cr, 1.1, ui::kGiltDark);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, kCx - 1.2, kHeadY + 0.5);
  cairo_line_to(cr, kCx + 1.2, kHeadY + 0.5);
  StrokePath(cr, 1.1, ui::kGiltDark);
}

void Lark(cairo_t* cr, const Person& p) {
  Shoulders(cr, p.coat);
  cairo_new_path(cr);  // white collar and brass buttons
  cairo_move_to(cr, 22, 58);
  cairo_line_to(cr, kCx, 70);
  cairo_line_to(cr, 42, 58);
  StrokePath(cr, 3, 0xFFF4F0E6);
  for (int i = 0; i < 2; ++i) {
    FillCircle(cr, kCx - 6, 70 + i * 6, 1.6, ui::kGilt);
    FillCircle(cr, kCx + 6, 70 + i * 6, 1.6, ui::kGilt);
  }
  Neck(cr, p.skin);
  Head(cr, p.skin);
  Face(cr, p.skin);
  cairo_new_path(cr);  // a full white beard round the smile
  cairo_move_to(cr, 18, kHeadY + 1);
  cairo_curve_to(cr, 18, kHeadY + 22, 46, kHeadY + 22, 46, kHeadY + 1);
  cairo_curve_to(cr, 44, kHeadY + 8, 40, kHeadY + 4, kCx, kHeadY + 6);
  cairo_curve_to(cr, 24, kHeadY + 4, 20, kHeadY + 8, 18, kHeadY + 1);
  FillGradient(cr, kHeadY, kHeadY + 18, 0xFFFFFFFF, 0xFFD8D4CC);
  cairo_new_path(cr);
  cairo_arc(cr, kCx, kHeadY + 7.5, 3, 0.15 * M_PI, 0.85 * M_PI);
  StrokePath(cr, 1.2, 0xFF6A2A1E);
  RoundRect(cr, 17, 13, 30, 14, 6);  // captain's cap with its badge
  FillGradient(cr, 13, 27, 0xFF3A4C74, 0xFF1E2A46);
  cairo_rectangle(cr, 17, 22, 30, 3);
  FillPath(cr, 0xFFF4F0E6);
  EllipsePath(cr, kCx, 27, 17, 3.4);
  FillPath(cr, ui::kInk);
  FillCircle(cr, kCx, 18.5, 3, ui::kGilt);
  FillCircle(cr, kCx, 18.5, 1.4, ui::kGiltLight);
}

void Fennel(cairo_t* cr, const Person& p) {
  EllipsePath(cr, kCx, 62, 24, 10);  // hood lying on his shoulders
  FillPath(cr, Shade(p.coat, 0.75));
  Shoulders(cr, p.coat);
  cairo_new_path(cr);  // rope cord
  cairo_move_to(cr, 24, 62);
  cairo_curve_to(cr, 28, 72, 36, 72, 40, 62);
  StrokePath(cr, 1.8, 0xFFE8D2A0);
  Neck(cr, p.skin);
  Head(cr, p.skin);
  Face(cr, p.skin, true);
  cairo_new_path(cr);  // the ring of hair of a tonsure
  cairo_arc(cr, kCx, kHeadY, 14.2, 1.02 * M_PI, 1.98 * M_PI);
  cairo_arc_negative(cr, kCx, kHeadY + 1.5, 12.5, 1.9 * M_PI, 1.1 * M_PI);
  cairo_close_path(cr);
  FillPath(cr, 0xFF8A5A32);
  SoftDisc(cr, kCx - 3, kHeadY - 10, 4, 0x80FFFFFF);  // shine on the crown
}

void Ysolde(cairo_t* cr, const Person& p) {
  ArtRandom r{0x5E1DEu};
  for (int i = 0; i < 9; ++i) {  // a starry night behind her
    double x = 6 + r.Next() * 52, y = 6 + r.Next() * 44;
    FillCircle(cr, x, y, 0.5 + r.Next() * 0.8, 0xD0FFF4C8);
  }
  const uint32_t hair = 0xFF2E1E3E;
  RoundRect(cr, 15, 24, 34, 40, 12);
  FillPath(cr, hair);
  Shoulders(cr, p.coat);
  for (int i = 0; i < 4; ++i) {
    StarPath(cr, 14 + i * 12.5, 71 + (i % 2) * 4, 2.4, 1, 5);
    FillPath(cr, ui::kGilt);
  }
  Neck(cr, p.skin);
  Head(cr, p.skin);
  Face(cr, p.skin);
  cairo_new_path(cr);  // hair falling straight past the cheeks
  cairo_move_to(cr, 17, 48);
  cairo_curve_to(cr, 14, 22, 50, 22, 47, 48);
  cairo_curve_to(cr, 44, 34, 40, 28, kCx, 27);
  cairo_curve_to(cr, 24, 28, 20, 34, 17, 48);
  FillPath(cr, hair);
  cairo_new_path(cr);  // silver circlet with a star
  cairo_arc(cr, kCx, kHeadY + 6, 16, 1.2 * M_PI, 1.8 * M_PI);
  StrokePath(cr, 1.4, 0xFFE0E4F0);
  StarPath(cr, kCx, 22.5, 4.4, 1.9, 5);
  FillPath(cr, ui::kGiltLight);
}

}  // namespace

void DrawPortrait(cairo_t* cr, int speaker, int w, int h) {
  static const Person kPeople[7] = {
      {0xFFE9B8C8, 0xFFF2C8A2, 0xFF3E7A56},  // Mira: green travelling jacket
      {0xFFB4D4EC, 0xFFEAB488, 0xFF4A72AE},  // Tobin: blue overalls
      {0xFFEEDC9A, 0xFFE2A87E, 0xFF7A5430},  // Hesk: brown waistcoat
      {0xFFDCC8E6, 0xFFF0CDB2, 0xFF8E4E7E},  // Rowan: plum shawl
      {0xFFA8CCE0, 0xFFD9A07A, 0xFF24345A},  // Lark: navy coat
      {0xFFC8DEA8, 0xFFF0C09A, 0xFF7A5634},  // Fennel: brown habit
      {0xFF2E3462, 0xFFC08A62, 0xFF4E3C8E},  // Ysolde: indigo robe
  };
  if (speaker < 0 || speaker > 6) return;
  const Person& p = kPeople[speaker];
  cairo_save(cr);
  Medallion(cr, w, h, p.backdrop);
  using Draw = void (*)(cairo_t*, const Person&);
  static const Draw kDraw[7] = {Mira, Tobin, Hesk, Rowan, Lark, Fennel, Ysolde};
  kDraw[speaker](cr, p);
  cairo_restore(cr);
  cairo_save(cr);  // the gilt ring over the cut edge of the bust
  RoundRect(cr, 0.5, 0, w - 1, h - 1, 11);
  RoundRect(cr, 3.5, 3, w - 7, h - 7, 8);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_clip(cr);
  MouldedFrame(cr, 0.5, 0, w - 1, h - 1, 11, 4, ui::kGilt, ui::kInk);
  cairo_restore(cr);
}
