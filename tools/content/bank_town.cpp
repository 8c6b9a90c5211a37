// Entries 31 (town bars and buttons) and 34 (the town map: buildings, scenery, visitors).
#include <cmath>
#include <string>

#include "art_shared.h"
#include "banks.h"

namespace {

using namespace palette;

// Where each building stands on the map (x, y, w, h), clear of the seven visitor areas and
// the paths between them. Building 7 turns its sails about (452, 471); building 11's tram
// leaves from (448, 81).
const int kSites[20][4] = {
    {30, 60, 90, 70},   {130, 60, 90, 70},  {240, 120, 90, 70}, {560, 60, 90, 70},  {660, 60, 90, 70},
    {20, 200, 90, 70},  {120, 200, 90, 70}, {420, 430, 64, 80}, {560, 160, 90, 70}, {680, 150, 100, 90},
    {250, 220, 90, 70}, {380, 50, 120, 70}, {40, 290, 70, 60},  {410, 200, 90, 70}, {660, 330, 110, 70},
    {300, 470, 90, 70}, {20, 420, 80, 70},  {560, 380, 80, 60}, {730, 420, 60, 80}, {250, 40, 110, 70},
};

uint32_t BuildingColour(int k) {
  const uint32_t kColours[6] = {kBrick, kSky, kGold, kLilac, kTeal, kRose};
  return kColours[k % 6];
}

DrawFn Building(int k, bool plot) {
  return [=](cairo_t* cr, int w, int h) {
    if (plot) {
      RoundRect(cr, 2, h * 0.5, w - 4, h * 0.5 - 2, 6);
      SetColour(cr, 0xC0B8A070);
      cairo_fill(cr);
      Label(cr, "plot " + std::to_string(k), w / 2.0, h * 0.75, 10, 0xFF3A2E22);
      return;
    }
    cairo_rectangle(cr, 4, h * 0.35, w - 8, h * 0.65 - 2);
    SetColour(cr, kCream);
    cairo_fill(cr);
    cairo_move_to(cr, 0, h * 0.4);
    cairo_line_to(cr, w / 2.0, 2);
    cairo_line_to(cr, w, h * 0.4);
    cairo_close_path(cr);
    SetColour(cr, BuildingColour(k));
    cairo_fill(cr);
    Label(cr, "B" + std::to_string(k), w / 2.0, h * 0.7, 14, 0xFF3A2E22);
  };
}

void TownMap(cairo_t* cr, int w, int h) {
  SetColour(cr, 0xFF8CC46E);
  cairo_paint(cr);
  // the visitor areas as pale squares and the paths between them
  const int areas[7][4] = {{397, 312, 531, 406}, {558, 457, 616, 497}, {195, 404, 272, 465}, {684, 257, 720, 287},
                           {651, 508, 722, 533}, {92, 504, 157, 531},  {122, 366, 161, 401}};
  for (auto& a : areas) {
    RoundRect(cr, a[0] - 6, a[1] - 6, a[2] - a[0] + 12, a[3] - a[1] + 12, 10);
    SetColour(cr, 0xFFE3D3A6);
    cairo_fill(cr);
  }
  cairo_set_line_width(cr, 14);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetColour(cr, 0xFFE3D3A6);
  const int paths[6][4] = {{475, 402, 576, 461}, {402, 348, 268, 427}, {529, 375, 686, 284},
                           {613, 484, 668, 513}, {223, 461, 146, 508}, {204, 408, 156, 376}};
  for (auto& p : paths) {
    cairo_move_to(cr, p[0], p[1]);
    cairo_line_to(cr, p[2], p[3]);
  }
  cairo_stroke(cr);
  // the always-present houses with chimneys and fires
  const int houses[5][2] = {{255, 90}, {320, 140}, {40, 370}, {170, 300}, {330, 195}};
  for (auto& hh : houses) {
    cairo_rectangle(cr, hh[0], hh[1], 40, 30);
    SetColour(cr, 0xFFD8C29A);
    cairo_fill(cr);
  }
  Label(cr, "town map (placeholder)", w / 2.0, h - 100.0, 14, 0xFF3A2E22);
}

// Visitors: small figures around their feet. Each layer is drawn at its own point relative to
// the feet (body 0, head -14, detail -24, hat -30), so each is centred on that point.
DrawFn Body(bool back, int variant, int phase) {
  return [=](cairo_t* cr, int w, int h) {
    uint32_t c = variant ? kTeal : kRose;
    RoundRect(cr, 3, 0, w - 6, h - 6, 4);
    SetColour(cr, back ? Shade(c, 0.8) : c);
    cairo_fill(cr);
    cairo_set_line_width(cr, 2);
    SetColour(cr, 0xFF3A2E22);
    cairo_move_to(cr, w / 2.0 - 2, h - 6.0);
    cairo_line_to(cr, w / 2.0 - 2 - phase, h);
    cairo_move_to(cr, w / 2.0 + 2, h - 6.0);
    cairo_line_to(cr, w / 2.0 + 2 + phase, h);
    cairo_stroke(cr);
  };
}
DrawFn Head(bool back, int look) {
  return [=](cairo_t* cr, int w, int h) {
    FillCircle(cr, w / 2.0, h / 2.0, 4.5, back ? 0xFF6E4A2A : 0xFFE8B98A);
    if (!back) FillCircle(cr, w / 2.0 - 1.5 + look * 3, h / 2.0, 0.8, 0xFF222222);
  };
}
DrawFn Hat(int k) {
  return [k](cairo_t* cr, int w, int h) {
    RoundRect(cr, 1, h / 2.0 - 2, w - 2, 4, 2);
    SetColour(cr, BuildingColour(k + 1));
    cairo_fill(cr);
  };
}

int Frame1(BankBuilder& b, int w, int h, DrawFn fn, int duration) {
  return b.Single(w, h, -w / 2, -h / 2, std::move(fn), 0, duration);
}

// Visitor animations o + 4 ... o + 30 of one gender (o = 0 or 27).
void Visitors(BankBuilder& b, bool secondGender) {
  std::vector<int> hats;
  for (int i = 0; i < 8; ++i) hats.push_back(Frame1(b, 12, 6, Hat(i / 2 + (secondGender ? 4 : 0)), 10));
  b.Anim(hats);  // o + 4
  std::vector<int> details;
  for (int i = 0; i < 16; ++i)
    details.push_back(i % 4 == 0 || i % 4 == 3 ? Frame1(b, 10, 6, Boxed(BuildingColour(i / 4), ""), 10)
                                               : Frame1(b, 2, 2, [](cairo_t*, int, int) {}, 10));
  b.Anim(details);  // o + 5
  if (!secondGender) b.Anim({Frame1(b, 14, 6, [](cairo_t* cr, int w, int h) {
    cairo_save(cr);
    cairo_translate(cr, w / 2.0, h / 2.0);
    cairo_scale(cr, w / 2.0, h / 2.0);
    SoftDisc(cr, 0, 0, 1, 0x60000000);
    cairo_restore(cr);
  }, 10)});  // 6: the shadow
  else b.Filler();  // 33
  for (bool back : {false, true}) {
    int v0 = secondGender ? 1 : 0;
    b.Anim({Frame1(b, 12, 22, Body(back, v0, 0), 10)});      // standing, variant 0
    b.Anim({Frame1(b, 12, 22, Body(back, 1 - v0, 0), 10)});  // standing, variant 1
    for (int v = 0; v < 2; ++v) {                            // walking
      std::vector<int> s;
      for (int i = 0; i < 4; ++i) s.push_back(Frame1(b, 12, 22, Body(back, v ^ v0, (i % 2) * 3 - (i == 2 ? 6 : 0)), 12));
      b.Anim(s, true);
    }
    if (!back) {
      for (int look = 0; look < 2; ++look)  // head standing: 1.5-2.5 s, then the town picks a new pose
        for (int pose = 0; pose < 3; ++pose)
          b.Anim({Frame1(b, 10, 10, Head(false, look), 100), Frame1(b, 10, 10, Head(false, 1 - look), 50 + 50 * pose)});
      for (int look = 0; look < 2; ++look) {
        std::vector<int> s;
        for (int i = 0; i < 4; ++i) s.push_back(Frame1(b, 10, 10, Head(false, look), 12));
        b.Anim(s, true);
      }
    } else {
      for (int k = 0; k < 6; ++k) b.Anim({Frame1(b, 10, 10, Head(true, 0), 100 + 25 * k)});
      for (int look = 0; look < 2; ++look) {
        std::vector<int> s;
        for (int i = 0; i < 4; ++i) s.push_back(Frame1(b, 10, 10, Head(true, look), 12));
        b.Anim(s, true);
      }
    }
  }
}

// Map animation 1: one step per picture. Steps 3 and 28 are the built pictures of buildings 11
// and 7, because the town draws the tram and the sails right after them.
void MapPictures(BankBuilder& b) {
  struct Pic {
    uint32_t value;
    int site;
  };
  std::vector<Pic> order;
  for (int k = 0; k < 20; ++k) {
    order.push_back({static_cast<uint32_t>(k), k});
    order.push_back({static_cast<uint32_t>(k) | 0x40, k});
  }
  auto move = [&order](uint32_t value, size_t to) {
    for (size_t i = 0; i < order.size(); ++i)
      if (order[i].value == value) std::swap(order[i], order[to]);
  };
  move(11, 3);
  move(7, 28);
  std::vector<int> steps;
  for (const Pic& p : order) {
    const int* s = kSites[p.site];
    bool plot = (p.value & 0x40) != 0;
    int r = b.Picture(s[2], s[3], Building(p.site, plot));
    // the hit box's bottom edge is the depth key (the building's ground line)
    steps.push_back(b.Step(b.Frame({b.Part(r, s[0], s[1])}), 10, p.value));
  }
  // scenery that visitors pass behind: a hedge
  steps.push_back(b.Single(120, 30, 600, 560, [](cairo_t* cr, int w, int h) {
    RoundRect(cr, 0, 0, w, h, 12);
    SetColour(cr, 0xFF4C8A35);
    cairo_fill(cr);
  }, 0, 10, 0x80));
  b.Anim(steps);
}

}  // namespace

void BuildTownUiBank(BankBuilder& b) {
  b.Anim({b.Single(800, 50, 0, 0, [](cairo_t* cr, int w, int h) {
    cairo_rectangle(cr, 0, 0, w, h);
    SetColour(cr, 0xE8514230);
    cairo_fill(cr);
    for (int x : {40, 145, 250, 470}) {
      RoundRect(cr, x, 4, x == 470 ? 300 : 90, 42, 8);
      SetColour(cr, 0x40FFFFFF);
      cairo_fill(cr);
    }
  })});  // 0
  b.Anim({b.Single(800, 85, 0, -85, [](cairo_t* cr, int w, int h) {
            cairo_rectangle(cr, 0, 0, w, h);
            SetColour(cr, 0xE8514230);
            cairo_fill(cr);
            for (int k = 0; k < 5; ++k) {
              RoundRect(cr, 140 + 127 * k, 10, 118, 70, 10);
              SetColour(cr, 0x40FFFFFF);
              cairo_fill(cr);
            }
          }),
          b.Single(80, 80, 714, -86, Boxed(kMoss, "Play")),
          b.Single(800, 85, 0, -85, [](cairo_t* cr, int w, int) {
            cairo_rectangle(cr, 0, 0, w, 4);
            SetColour(cr, 0xFFD9B877);
            cairo_fill(cr);
          })});  // 1
  b.Anim({b.Single(40, 40, 5, -56, Boxed(kSand, "menu")), b.Single(40, 40, 5, -56, Boxed(0x80FFFFFF, "")),
          b.Single(40, 40, 5, -56, Boxed(Shade(kSand, 0.8), "menu"))});  // 2
  b.Anim({b.Corner(35, 55, Boxed(kGold, "buy")), b.Corner(35, 55, Boxed(Shade(kGold, 0.8), "buy")),
          b.Corner(35, 55, Boxed(0xFFB0B0B0, "$")), b.Corner(35, 55, Boxed(kMoss, "ok"))});  // 3
  {
    std::vector<int> s;
    for (int k = 0; k < 20; ++k) s.push_back(b.Corner(64, 56, Building(k, false)));
    b.Anim(s);  // 4
  }
  b.Anim({b.Corner(20, 20, [](cairo_t* cr, int, int) { DrawResourceIcon(cr, 0, 20); }),
          b.Corner(20, 20, [](cairo_t* cr, int, int) { DrawResourceIcon(cr, 1, 20); }),
          b.Corner(20, 20, [](cairo_t* cr, int, int) { DrawResourceIcon(cr, 2, 20); })});  // 5
  {
    std::vector<int> s;
    for (int k = 0; k < 20; ++k) s.push_back(b.Corner(20, 20, Boxed(BuildingColour(k), std::to_string(k))));
    b.Anim(s);  // 6
  }
}

void BuildTownMapBank(BankBuilder& b) {
  b.Anim({b.Single(800, 600, 0, 0, TownMap)});  // 0
  MapPictures(b);                                // 1
  b.Anim({b.Single(70, 34, -2, -9, [](cairo_t* cr, int w, int h) {
            RoundRect(cr, 0, 8, w, h - 8, 6);
            SetColour(cr, kSky);
            cairo_fill(cr);
            cairo_rectangle(cr, 56, 0, 8, 10);  // chimney top at the instance + (58, -9)
            SetColour(cr, 0xFF3A2E22);
            cairo_fill(cr);
          }),
          b.Single(160, 40, 560, 555, [](cairo_t* cr, int, int) {
            for (int i = 0; i < 4; ++i) FillCircle(cr, 20 + i * 40, 22, 18, 0xFF4C8A35);
          })});  // 2
  b.Anim({b.Centred(60, 60, [](cairo_t* cr, int w, int h) {
    for (int i = 0; i < 4; ++i) {
      cairo_save(cr);
      cairo_translate(cr, w / 2.0, h / 2.0);
      cairo_rotate(cr, i * M_PI / 2);
      cairo_rectangle(cr, -4, -28, 8, 26);
      SetColour(cr, kCream);
      cairo_fill(cr);
      cairo_restore(cr);
    }
  })});                                          // 3
  Visitors(b, false);                            // 4-30
  Visitors(b, true);                             // 31-57
}
