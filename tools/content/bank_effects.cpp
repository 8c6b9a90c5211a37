// Entry 44: particles and the ribbon-trail strip. Every frame is centred (particles spin and
// scale about their position) and white or grey, since the presets tint them; only the item
// copies (17), the resource icons (26) and the dark text backdrop (23) carry colour.
#include <algorithm>
#include <cmath>

#include "art_shared.h"
#include "banks.h"

namespace {

// Texture 0's top quarter: 16 columns, each a cross-section across u (a bright core falling
// off smoothly to clear sides), constant down v. Column 0 is the zap trail, column 1 the
// strike trail.
void TrailStrip(cairo_t* cr, int w, int h) {
  // On the 512 x 512 page a column is 32 wide and the strip 128 high, which must match the
  // reserved rows given to FixPage.
  const int cols = 16, cw = w / cols, rows = h / 4;
  for (int c = 0; c < cols; ++c) {
    // The width is the distance from the column's centre to full transparency, as a share of the
    // column. It stays below 0.5, so both edges are clear and neighbouring trails do not mix: at u
    // = 0, column 1 has d = 0.5 / 0.45 = 1.11 and alpha 0.
    const double x0 = c * cw, width = c == 0 ? 0.32 : (c == 1 ? 0.45 : 0.25 + 0.04 * (c % 5));
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, x0 + cw, 0);
    for (int i = 0; i <= 16; ++i) {
      double u = i / 16.0, d = std::fabs(u - 0.5) / (0.5 * width * 2);
      double a = d >= 1 ? 0 : std::exp(-4 * d * d) * (1 - d);
      // With stops 1/16 apart, column 0 has only its centre stop at full alpha (the next has d =
      // 0.195 and alpha about 0.69), while column 1 has three (d = 0.139 beside the centre).
      if (d < 0.18) a = 1;  // the white-hot core
      cairo_pattern_add_color_stop_rgba(p, u, 1, 1, 1, std::min(1.0, a));
    }
    cairo_rectangle(cr, x0, 0, cw, rows);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to the source, so this releases the one from creation.
    cairo_pattern_destroy(p);
  }
}

// A four-pointed star: a soft halo, long thin rays and a bright heart.
DrawFn Star(double inner) {
  // The factories here only return a closure. It runs later, in Render, when their arguments are
  // gone, so captures must be by value.
  return [inner](cairo_t* cr, int w, int h) {
    const double c = w / 2.0;
    GlowDisc(cr, c, h / 2.0, c, 0x90FFFFFF);
    StarPath(cr, c, h / 2.0, c, w * inner, 4);
    SetColour(cr, 0xE0FFFFFF);
    cairo_fill(cr);
    // A smaller star at pi/4, half the 90-degree spacing of four points, puts short rays between
    // the long ones.
    StarPath(cr, c, h / 2.0, c * 0.55, w * inner * 0.6, 4, M_PI / 4);
    SetColour(cr, 0x90FFFFFF);
    cairo_fill(cr);
    GlowDisc(cr, c, h / 2.0, c * 0.3, 0xFFFFFFFF, 0.3);
  };
}
DrawFn Soft(uint32_t c, double core = 0.0) {
  return [c, core](cairo_t* cr, int w, int h) {
    GlowDisc(cr, w / 2.0, h / 2.0, std::min(w, h) / 2.0, c, core);
  };
}
DrawFn Ring(uint32_t c, double width) {
  return [c, width](cairo_t* cr, int w, int h) {
    // The two lengths add up to half the picture whatever the width: Ring(c, 3) at 64 passes 26
    // and 6, which make 32.
    GlowRing(cr, w / 2.0, h / 2.0, w / 2.0 - width * 2, width * 2, c);
  };
}
DrawFn Streak() {
  return [](cairo_t* cr, int w, int h) {
    cairo_save(cr);
    cairo_translate(cr, w / 2.0, h / 2.0);
    // The scale turns a unit disc into an ellipse filling the picture, so a 24 x 8 streak has
    // half-axes 12 and 4.
    cairo_scale(cr, w / 2.0, h / 2.0);
    GlowDisc(cr, 0, 0, 1, 0xFFFFFFFF, 0.15);
    cairo_restore(cr);
  };
}
// A puffy cloud: overlapping soft lobes, brighter on top.
DrawFn Cloud(uint32_t c, int seed) {
  return [c, seed](cairo_t* cr, int w, int h) {
    const double s = w / 2.0;
    for (int i = 0; i < 5; ++i) {
      // Five lobes sit 72 degrees apart; the seed turns them and shifts which get the larger
      // radii, without any randomness. The farthest reach is 0.38 + 0.58 = 0.96 of the half width,
      // so no lobe is cut off at the sides.
      double a = seed * 1.3 + i * 2 * M_PI / 5, r = s * (0.42 + 0.08 * ((i + seed) % 3));
      GlowDisc(cr, s + s * 0.38 * std::cos(a), h / 2.0 + s * 0.32 * std::sin(a), r,
               WithAlpha(Shade(c, i < 2 ? 1.1 : 0.92), (c >> 24) * 3 / 5), 0.25);
    }
    GlowDisc(cr, s, h / 2.0 - s * 0.08, s * 0.55, c, 0.2);
  };
}
// An irregular fragment with a lit face and a dark edge, in a grey the presets tint.
DrawFn Chip(uint32_t c, int sides, double turn) {
  return [=](cairo_t* cr, int w, int h) {
    Volume(cr,
           [=](cairo_t* cc) {
             for (int i = 0; i < sides; ++i) {
               // The radius swings between 0.4 and 1.0 of (w / 2 - 2): 3.2 to 8 for a 20-texel
               // chip. The 2 texels left over give the edge room inside the clip.
               double a = turn + i * 2 * M_PI / sides,
                      r = (w / 2.0 - 2) * (0.7 + 0.3 * std::sin(i * 2.3 + turn));
               if (i == 0)
                 cairo_move_to(cc, w / 2.0 + r * std::cos(a), h / 2.0 + r * std::sin(a));
               else
                 cairo_line_to(cc, w / 2.0 + r * std::cos(a), h / 2.0 + r * std::sin(a));
             }
             cairo_close_path(cc);
           },
           c, {1, 0, 0.4, 0.5, 0});
  };
}
// A splinter of wood: a long sliver with its grain.
DrawFn Splinter(uint32_t c, double turn) {
  return [=](cairo_t* cr, int w, int h) {
    // There is no save here, so the transform stays changed on return; the restore in Render
    // undoes it.
    cairo_translate(cr, w / 2.0, h / 2.0);
    cairo_rotate(cr, turn);
    Volume(cr,
           [w](cairo_t* cc) {
             PolyPath(cc, {-w * 0.42, -1.5, w * 0.1, -3.5, w * 0.44, 0, w * 0.05, 3, -w * 0.4, 2});
           },
           c, {1, 0, 0.4, 0.4, 0});
    StrokeLine(cr, -w * 0.3, 0, w * 0.3, -0.5, 0.7, Shade(c, 0.6));
  };
}
DrawFn Link(double turn) {
  return [turn](cairo_t* cr, int w, int h) {
    cairo_save(cr);
    cairo_translate(cr, w / 2.0, h / 2.0);
    cairo_rotate(cr, turn);
    // cairo_arc joins on to an existing current point with a line, so the path has to start empty.
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, w * 0.3, 0.4, 2 * M_PI - 0.9);  // a broken link, open on one side
    // One path is stroked three times, widest and darkest first, which leaves a dark rim, a grey
    // body and a white glint. The preserve calls keep the path for the next stroke; the last one
    // consumes it.
    cairo_set_line_width(cr, 3.6);
    SetColour(cr, 0xFF505050);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 2.2);
    SetColour(cr, 0xFFD8D8D8);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 0.8);
    SetColour(cr, 0xFFFFFFFF);
    cairo_stroke(cr);
    cairo_restore(cr);
  };
}

// Each entry becomes a square, centred picture with its own frame and step, in list order, so list
// position is the step's position in the animation. A size of 40 gives the offset -20. Pictures
// that are not square have to be assembled by hand.
int Steps(BankBuilder& b, std::vector<std::pair<int, DrawFn>> pics, bool loop = false,
          int duration = 10) {
  std::vector<int> s;
  for (auto& [size, fn] : pics) {
    int r = b.Picture(size, size, fn);
    s.push_back(b.Step(b.Frame({b.Part(r, -size / 2, -size / 2)}), duration));
  }
  return b.Anim(s, loop);
}

// Dug-layer debris: four clumps for each of the 2-, 3- and 4-layer ground colours.
DrawFn Clump(int layers, int j) {
  return [=](cairo_t* cr, int w, int h) {
    // The chip's closure is built and run on the spot. The four values of j give 5, 6, 7 and 5
    // sides; the turn keeps the first and last apart.
    Chip(GroundColour(layers), 5 + j % 3, j * 0.9)(cr, w, h);
    FillCircle(cr, w * 0.4, h * 0.45, 1, Shade(GroundColour(layers), 1.4));
  };
}

}  // namespace

// An animation's index is simply its place in the call order, as the trailing numbers show.
// Inserting or removing a call shifts all later indices, which is why unused ones are held by
// Filler.
void BuildEffectsBank(BankBuilder& b) {
  // The page holds 128 strip rows plus the packer's gap, so sprites start at y = 130. A picture
  // that no longer fits makes Render fail, as a fixed group has no second sheet.
  b.FixPage(0, 512, 512, 128, TrailStrip);
  b.Filler();                    // 0
  Steps(b, {{16, Star(0.12)}});  // 1
  {
    int spark = b.Picture(16, 16, Soft(0xFFFFFFFF, 0.25));
    // At 24 x 8 this is not square, so the animation is built without Steps; half the size, (-12,
    // -4), keeps it centred.
    int streak = b.Picture(24, 8, Streak());
    b.Anim({b.Step(b.Frame({b.Part(spark, -8, -8)})),
            b.Step(b.Frame({b.Part(streak, -12, -4)}))});  // 2
  }
  b.Filler();                                                                                   // 3
  Steps(b, {{64, Star(0.18)}});                                                                 // 4
  Steps(b, {{20, Chip(0xFFB0B0B0, 5, 0.3)}, {20, Chip(0xFF909090, 6, 1.1)}, {16, Star(0.2)}});  // 5
  {
    int d0 = b.Picture(32, 32, Cloud(0xC0E0E0E0, 0)), d1 = b.Picture(32, 32, Cloud(0xC0C8C8C8, 1));
    int st = b.Picture(32, 12, Streak());
    b.Anim({b.Step(b.Frame({b.Part(d0, -16, -16)})), b.Step(b.Frame({b.Part(d1, -16, -16)})),
            b.Step(b.Frame({b.Part(st, -16, -6)}))});  // 6
  }
  // Equal pictures are not shared: each of the two steps has its own copy on the page.
  Steps(b, {{64, Soft(0xFFFFFFFF, 0.4)}, {64, Soft(0xFFFFFFFF, 0.4)}});                  // 7
  Steps(b, {{16, Link(0)}, {16, Link(0.8)}, {16, Link(1.6)}, {16, Link(2.4)}});          // 8
  Steps(b, {{48, Cloud(0xB0FFFFFF, 2)}});                                                // 9
  Steps(b, {{64, Soft(0xFFFFFFFF)}});                                                    // 10
  Steps(b, {{64, Ring(0xFFFFFFFF, 3)}});                                                 // 11
  Steps(b, {{40, Star(0.3)}});                                                           // 12
  b.Filler();                                                                            // 13
  Steps(b, {{12, Star(0.15)}, {32, Cloud(0xC0E8E8E8, 3)}, {32, Cloud(0xC0D0D0D0, 4)}});  // 14
  b.Filler();                                                                            // 15
  Steps(b, {{16, Chip(0xFFE0E0E0, 4, 0)},
            {16, Chip(0xFFD0D0D0, 3, 1)},
            {16, Chip(0xFFC0C0C0, 5, 2)},
            {16, Chip(0xFFE8E8E8, 4, 3)}});  // 16
  {
    std::vector<std::pair<int, DrawFn>> items;
    // Step t shows item t, so the order must stay. The closure copies t because the loop is over
    // before it runs.
    for (int t = 0; t < 14; ++t)
      items.push_back({40, [t](cairo_t* cr, int, int) { DrawItem(cr, t, false, 40); }});
    Steps(b, items);  // 17
  }
  Steps(b, {{20, Splinter(0xFFD8D8D8, 0.2)},
            {20, Splinter(0xFFC8C8C8, 1.3)},
            {20, Splinter(0xFFB8B8B8, 2.1)}});  // 18
  Steps(b, {{24, Chip(0xFF9A9A9A, 4, 0)},
            {24, Chip(0xFF8A8A8A, 5, 1)},
            {24, Chip(0xFFA8A8A8, 6, 2)},
            {24, Chip(0xFF7A7A7A, 4, 3)}});  // 19
  b.Filler();                                // 20
  // A thin shock ring with a clear inside: a flash grows it over what it celebrates (a results
  // row, the total), which must stay readable through it.
  Steps(b, {{48, Ring(0xFFFFFFFF, 1.5)}});  // 21
  b.Filler();                               // 22
  {
    int blob = b.Picture(64, 24, [](cairo_t* cr, int w, int h) {
      cairo_save(cr);
      cairo_translate(cr, w / 2.0, h / 2.0);
      cairo_scale(cr, w / 2.0, h / 2.0);
      // Black at alpha 0xC0, about 75 percent, squeezed to an ellipse by the scale above.
      GlowDisc(cr, 0, 0, 1, 0xC0000000, 0.3);
      cairo_restore(cr);
    });
    b.Anim({b.Step(b.Frame({b.Part(blob, -32, -12)}))});  // 23
  }
  b.Filler();  // 24
  Steps(
      b,
      {{24, Cloud(0xC0C8C8C8, 5)}, {24, Cloud(0xC0B8B8B8, 6)}, {32, Cloud(0xD0404040, 7)}});  // 25
  // The step's position equals the icon number passed to DrawResourceIcon.
  Steps(b, {{20, [](cairo_t* cr, int, int) { DrawResourceIcon(cr, 0, 20); }},
            {20, [](cairo_t* cr, int, int) { DrawResourceIcon(cr, 1, 20); }},
            {20, [](cairo_t* cr, int, int) { DrawResourceIcon(cr, 2, 20); }}});  // 26
  Steps(b, {{32, Cloud(0xE0FFFFFF, 8)}, {32, Cloud(0xD0FFFFFF, 9)}});            // 27
  Steps(b, {{20, Chip(0xFFB8C0C8, 4, 0.5)},
            {20, Chip(0xFFA0A8B0, 4, 1.5)},
            {20, Chip(0xFFC8D0D8, 5, 2.5)},
            {20, Chip(0xFF9098A0, 3, 0.1)}});  // 28
  {
    std::vector<std::pair<int, DrawFn>> clumps;
    // Clump j for a given layer count is step (layers - 2) * 4 + j; 3 layers with j = 2 is step 6.
    for (int layers = 2; layers <= 4; ++layers)
      for (int j = 0; j < 4; ++j) clumps.push_back({18, Clump(layers, j)});
    Steps(b, clumps);  // 29
  }
  {
    std::vector<std::pair<int, DrawFn>> puffs;
    for (int i = 0; i < 12; ++i) {
      // Twelve steps of 30 degrees make one full sine cycle, so the loop closes without a jump.
      // Brightness k peaks at 1 in step 3 (alpha 240) and falls to 0 in step 9 (alpha 140).
      double k = 0.5 + 0.5 * std::sin(i * M_PI / 6);
      puffs.push_back({32, [k, i](cairo_t* cr, int w, int h) {
                         GlowDisc(cr, w / 2.0, h / 2.0, w / 2.0,
                                  WithAlpha(0xFFFFFFFF, static_cast<uint8_t>(140 + 100 * k)),
                                  0.1 + 0.2 * k);
                         // This holds for steps 1 to 5, where k is 0.75 or more; steps 0 and 6
                         // have k = 0.5 and stay plain.
                         if (k > 0.6) {  // the twinkle: a small cross flare at its brightest
                           StarPath(cr, w / 2.0, h / 2.0, w * 0.3 * k, 1, 4, i * 0.2);
                           SetColour(cr, WithAlpha(0xFFFFFFFF, static_cast<uint8_t>(200 * k)));
                           cairo_fill(cr);
                         }
                       }});
    }
    Steps(b, puffs, true, 8);  // 30
  }
  Steps(b, {{48, [](cairo_t* cr, int w, int h) {
               // Red goes down first so that white lies on top. At size 48 the radii passed on are
               // 24 - 8 = 16 for red and 24 - 3 = 21 for white, so the white ring sits further
               // out.
               Ring(0xFFFF4040, 4)(cr, w, h);
               Ring(0xFFFFFFFF, 1.5)(cr, w, h);
             }}});  // 31
}
