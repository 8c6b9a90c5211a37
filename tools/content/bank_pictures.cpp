// Entries 20-24: the picture-board groups. Stage s of group G is board 4G + s; even stages
// are collect-all boards, odd stages column boards. The stage pictures double as the level
// backdrop. Item steps carry the item's attribute word:
//   bits 0-1 kind (0 piece, 1 target, 3 group member), 2-5 column, 6-9 bit, 10-11 visible,
//   12-15 member group, 16-19 trigger group.
// Column boards list targets, then members, then pieces, so pieces draw on top and a hidden
// repair is never "covered" by its own broken thing (the hint would never show a ready tool). Every
// board is laid out so it can be won: collect-all boards hold pieces only; each column has its five
// fragments (bits 0-4 once each) and one target whose group of repairs no other target uses;
// pieces never touch each other, a target, the panel or the screen's edge.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "art_shared.h"
#include "board/hud_layout.h"
#include "bank_pictures.h"
#include "banks.h"

namespace {

using namespace pictures;

struct Box {
  int x, y, w, h;
  bool Touches(const Box& o, int gap) const {
    return x < o.x + o.w + gap && o.x < x + w + gap && y < o.y + o.h + gap && o.y < y + h + gap;
  }
};

uint32_t Attr(int kind, int column, int bit, int visible, int member, int trigger) {
  return static_cast<uint32_t>(kind | column << 2 | bit << 6 | visible << 10 | member << 12 |
                               trigger << 16);
}

int Item(BankBuilder& b, Box at, DrawFn fn, uint32_t value) {
  int r = b.Picture(at.w, at.h, std::move(fn));
  return b.Step(b.Frame({b.Part(r, at.x, at.y)}), 10, value);
}

// ------------------------------------------------------------------ layouts

// Where the broken things stand, by stage (1 or 3) and column, on ground that every group's
// picture has there; a few groups move one to suit their scene.
Box TargetBox(int group, int stage, int column) {
  if (group == 1 && stage == 1 && column == 1) return {430, 300, 100, 60};  // paddles by the race
  if (group == 1 && stage == 1 && column == 2) return {680, 296, 72, 72};   // the wheel's gear
  if (group == 1 && stage == 1 && column == 3) return {600, 500, 130, 70};  // flowers on the bank
  if (group == 1 && stage == 3 && column == 1) return {330, 500, 130, 60};  // a boat on the brook
  if (group == 1 && stage == 3 && column == 3) return {690, 350, 80, 100};  // a tree on the bank
  if (group == 2 && stage == 3 && column == 1) return {430, 372, 130, 60};  // a boat in the harbour
  if (group == 2 && stage == 3 && column == 3) return {360, 480, 80, 100};  // a tree on the quay
  static const Box kStage1[4] = {
      {50, 420, 120, 80}, {220, 505, 130, 70}, {610, 380, 70, 110}, {440, 505, 130, 70}};
  static const Box kStage3[4] = {
      {70, 470, 130, 90}, {300, 400, 130, 60}, {650, 430, 70, 110}, {520, 330, 80, 100}};
  return (stage == 1 ? kStage1 : kStage3)[column];
}

Repair TargetKind(int group, int stage, int column) {
  if (group == 1 && stage == 1 && column == 1) return kPaddles;  // the wheel appears (group 2)
  if (group == 1 && stage == 1 && column == 2) return kGear;     // the wheel turns (group 3)
  if (stage == 1) {
    const Repair k[4] = {kFence, kLog, kLantern, kFlowers};
    return k[column];
  }
  const Repair k[4] = {kCart, (group == 1 || group == 2) ? kBoat : kLog, kPump, kSapling};
  return k[column];
}

bool UnderWheel(int group, const Box& b) {
  return group == 1 && b.Touches({530, 150, 124, 124}, 4);
}

// Places n boxes of the given sizes (at full scale) on the ground of the group's picture, each
// scaled by how far off its place is; clear of each other, of the blocked boxes, of the wheel and
// of the board's panel (a column board's or a collect-all one's), where a piece could be neither
// seen nor clicked; deterministic for a seed.
std::vector<Box> Scatter(uint32_t seed, int group, bool columns,
                         const std::vector<std::pair<int, int>>& sizes,
                         const std::vector<Box>& blocked, std::vector<double>* scales) {
  Rng r(seed);
  std::vector<Box> placed;
  for (auto [w0, h0] : sizes) {
    for (int tries = 0; tries < 4000; ++tries) {
      const double cx = r.Range(24, 776), top = GroundTop(group, cx);
      const double foot = r.Range(top + 8, 584), s = DepthScale(group, cx, foot);
      const int w = static_cast<int>(std::lround(w0 * s)),
                h = static_cast<int>(std::lround(h0 * s));
      Box c{static_cast<int>(cx) - w / 2, static_cast<int>(foot) - h, w, h};
      bool ok =
          c.x >= 14 && c.x + w <= 786 && !UnderWheel(group, c) &&
          !PicturePanelCovers(columns, float(c.x), float(c.y), float(c.x + w), float(c.y + h));
      for (const Box& o : placed) ok = ok && !c.Touches(o, 8);
      for (const Box& o : blocked) ok = ok && !c.Touches(o, 6);
      if (ok) {
        placed.push_back(c);
        if (scales) scales->push_back(s);
        break;
      }
    }
  }
  return placed;
}

// A piece drawn into its place: shaded and half hidden as the scene is around it.
DrawFn InScene(const StageSample& scene, const Box& at, uint32_t seed, DrawFn piece) {
  const Surroundings s = scene.Around(at.x, at.y, at.w, at.h, seed);
  return [s, piece](cairo_t* cr, int w, int h) { SitInScene(cr, w, h, s, piece); };
}

// ------------------------------------------------------------------ items

const int kKinds[5][3] = {{0, 1, 2}, {3, 4, 2}, {5, 6, 7}, {8, 9, 0}, {10, 11, 5}};

void CollectAllItems(BankBuilder& b, int group, int stage) {
  const int n = stage == 0 ? 14 : 18;
  std::vector<std::pair<int, int>> sizes(static_cast<size_t>(n), {36, 36});
  std::vector<Box> at =
      Scatter(1000u + static_cast<uint32_t>(group * 4 + stage), group, false, sizes, {}, nullptr);
  const StageSample scene(group, stage);
  std::vector<int> steps;
  Rng turn(50u + static_cast<uint32_t>(group * 4 + stage));
  for (size_t i = 0; i < at.size(); ++i) {
    int kind = kKinds[group][i % 3];
    double t = turn.Range(-0.5, 0.5);
    DrawFn piece = [kind, t](cairo_t* cr, int w, int) { DrawCollectible(cr, kind, w, t); };
    steps.push_back(Item(b, at[i], InScene(scene, at[i], 70u + static_cast<uint32_t>(i), piece),
                         Attr(0, 0, 0, 1, 0, 0)));
  }
  b.Anim(steps);
}

constexpr int kPad = 5;

// A fragment lying in the scene, drawn at `scale`: the wedge of the column's medallion, with a
// small glint at its tip so a sharp eye can find it.
DrawFn Fragment(int column, int j, double scale) {
  return [column, j, scale](cairo_t* cr, int w, int h) {
    double fx, fy, fw, fh;
    FragmentBounds(j, &fx, &fy, &fw, &fh);
    cairo_push_group(cr);
    cairo_scale(cr, scale, scale);
    cairo_save(cr);
    cairo_translate(cr, kPad - fx, kPad - fy);
    FragmentPath(cr, j);
    cairo_clip(cr);
    DrawTool(cr, column);
    cairo_restore(cr);
    cairo_save(cr);  // the broken edges, inside the medallion only
    cairo_translate(cr, kPad - fx, kPad - fy);
    cairo_new_path(cr);
    cairo_arc(cr, 30, 30, 26, 0, 2 * M_PI);
    cairo_clip(cr);
    FragmentPath(cr, j);
    cairo_set_line_width(cr, 1.4);
    SetColour(cr, 0xB0FFFFFF);
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_pattern_t* piece = cairo_pop_group(cr);
    cairo_save(cr);  // its shadow on the ground, a little below and right of it
    cairo_translate(cr, 1.5, 2);
    SetColour(cr, 0x48000000);
    cairo_mask(cr, piece);
    cairo_restore(cr);
    cairo_set_source(cr, piece);
    cairo_paint(cr);
    cairo_pattern_destroy(piece);
    SoftDisc(cr, w * 0.72, h * 0.3, 4.5, 0xC0FFFFF0, 0.2);
    StarPath(cr, w * 0.72, h * 0.3, 3.6, 0.8, 4, 0.4);
    SetColour(cr, 0xF0FFFFFF);
    cairo_fill(cr);
  };
}

void ColumnItems(BankBuilder& b, int group, int stage) {
  std::vector<int> s;
  std::vector<Box> targets;
  for (int c = 0; c < 4; ++c) targets.push_back(TargetBox(group, stage, c));
  for (int c = 0; c < 4; ++c) {  // the broken things
    Repair k = TargetKind(group, stage, c);
    s.push_back(Item(
        b, targets[static_cast<size_t>(c)],
        [k](cairo_t* cr, int w, int h) { DrawBroken(cr, k, w, h); }, Attr(1, c, 0, 1, 0, c + 1)));
  }
  for (int c = 0; c < 4;
       ++c) {  // the repairs, hidden until their target is used: the mended thing and its accent
    Box t = targets[static_cast<size_t>(c)];
    Repair k = TargetKind(group, stage, c);
    s.push_back(Item(
        b, t, [k](cairo_t* cr, int w, int h) { DrawRepaired(cr, k, w, h); },
        Attr(3, c, 0, 0, c + 1, 0)));
    Box a{std::min(t.x + t.w - 16, 790 - 40), std::max(t.y - 24, 130), 40, 36};
    s.push_back(Item(
        b, a, [c](cairo_t* cr, int w, int h) { DrawAccent(cr, c, w, h); },
        Attr(3, c, 0, 0, c + 1, 0)));
  }
  std::vector<std::pair<int, int>> sizes;
  for (int c = 0; c < 4; ++c)
    for (int j = 0; j < 5; ++j) {
      double fx, fy, fw, fh;
      FragmentBounds(j, &fx, &fy, &fw, &fh);
      sizes.push_back({static_cast<int>(fw) + 2 * kPad, static_cast<int>(fh) + 2 * kPad});
    }
  std::vector<double> scale;
  std::vector<Box> at = Scatter(2000u + static_cast<uint32_t>(group * 4 + stage), group, true,
                                sizes, targets, &scale);
  const StageSample scene(group, stage);
  for (int c = 0; c < 4; ++c)  // five fragments of each column's medallion
    for (int j = 0; j < 5; ++j) {
      const size_t k = static_cast<size_t>(c * 5 + j);
      s.push_back(Item(
          b, at[k], InScene(scene, at[k], 90u + static_cast<uint32_t>(k), Fragment(c, j, scale[k])),
          Attr(0, c, j, 1, 0, 0)));
    }
  b.Anim(s);
}

// Column c's slot icon: its medallion as five parts, part j = fragment j, each drawn whole-size
// and clipped to its wedge so that a lone missing fragment sits where it belongs.
int ToolSlot(BankBuilder& b, int column) {
  std::vector<int> parts;
  for (int j = 0; j < 5; ++j) {
    int r = b.Picture(60, 60, [column, j](cairo_t* cr, int, int) {
      FragmentPath(cr, j);
      cairo_clip(cr);
      DrawTool(cr, column);
    });
    parts.push_back(b.Part(r, -30, -30));
  }
  return b.Step(b.Frame(parts));
}

void Decorations(BankBuilder& b, int group) {
  auto overlay = [&](int which, Box at) {
    return b.Anim({b.Single(at.w, at.h, at.x, at.y, [group, which](cairo_t* cr, int w, int h) {
      DrawOverlay(cr, group, which, w, h);
    })});
  };
  switch (group) {
    case 1:  // the wheel (12) turning about its hub; ducks (13, e = 1); bunting and flower boxes
             // (14, e >= 3)
      b.Anim({b.Centred(128, 128, [](cairo_t* cr, int w, int) { DrawWheel(cr, true, w); }),
              b.Centred(128, 128, [](cairo_t* cr, int w, int) { DrawWheel(cr, false, w); })});
      overlay(0, {420, 322, 160, 60});
      overlay(1, {600, 120, 190, 100});
      break;
    case 2: overlay(0, {0, 380, 610, 80}); break;  // lanterns on the quay
    case 3:                                        // scaffold, then doves and banners
      overlay(0, {510, 110, 80, 120});
      overlay(1, {440, 30, 300, 380});
      break;
    case 4: overlay(0, {0, 20, 800, 400}); break;  // the heights' lights
    default: break;
  }
}

}  // namespace

void BuildPictureBank(BankBuilder& b, int group) {
  for (int s = 0; s < 4; ++s)  // 0-3
    b.Anim({b.Single(800, 600, 0, 0,
                     [group, s](cairo_t* cr, int, int) { PaintStage(cr, group, s); })});
  int basket =
      b.Centred(60, 60, [group](cairo_t* cr, int w, int) { DrawCollection(cr, group, w); });
  std::vector<int> tools;
  for (int c = 0; c < 4; ++c) tools.push_back(ToolSlot(b, c));
  for (int s = 0; s < 4; ++s) b.Anim(s % 2 == 0 ? std::vector<int>{basket} : tools);  // 4-7
  for (int s = 0; s < 4; ++s) {                                                       // 8-11
    if (s % 2 == 0)
      CollectAllItems(b, group, s);
    else
      ColumnItems(b, group, s);
  }
  Decorations(b, group);  // 12+
}
