// Entries 3, 5, 7, 9, 11, 13: the comic slide sets, the story of Orvandel told in pictures. The
// intro: the town of lanterns and bells, the storm that buried it, the years under the grass,
// Mira's map, the journey with Tobin, the first coin and the dig; the ending: the last brick, the
// lit town, the families coming home, the feast and the falling stars.
//
// Animation 0 is the cover (opaque solid frames, drawn at (50, 100) scaled 10 or 20); the others
// hold backgrounds (opaque, centred, 680 x 400 so they fill the film window in every pose) and
// overlays (centred cut-outs). Every picture goes through the same warm old-film grade.
#include <cmath>
#include <functional>

#include "banks.h"
#include "comic_art.h"
#include "scenery.h"

namespace {

constexpr int kBgW = 680, kBgH = 400;

using Paint = std::function<void(cairo_t*)>;

DrawFn Graded(uint32_t seed, Paint paint) {
  return [seed, paint](cairo_t* cr, int w, int h) { OldFilm(cr, w, h, seed, paint); };
}

int Background(BankBuilder& b, uint32_t seed, Paint paint) {
  return b.Centred(kBgW, kBgH, Graded(seed, paint));
}
int Overlay(BankBuilder& b, int w, int h, uint32_t seed, Paint paint) {
  return b.Centred(w, h, Graded(seed, paint));
}

void Covers(BankBuilder& b) {
  b.Anim({b.Corner(80, 56,
                   [](cairo_t* cr, int, int) {
                     SetColour(cr, 0xFF1A130C);
                     cairo_paint(cr);
                   }),
          b.Corner(80, 56, [](cairo_t* cr, int, int) {
            SetColour(cr, 0xFF4A3620);
            cairo_paint(cr);
          })});
}

}  // namespace

void BuildComicBank(BankBuilder& b, int entry) {
  Covers(b);
  switch (entry) {
    case 3:
      b.Anim({Background(b, 31, comic::TownOfLanterns)});
      b.Anim({Background(b, 32, comic::TownBuried)});
      b.Anim(
          {Background(b, 33, comic::StormOverTown), Overlay(b, 560, 260, 34, comic::StormCloud)});
      b.Anim({Background(b, 35, comic::YearsUnderGrass)});
      break;
    case 5:
      b.Anim({Background(b, 51, comic::Attic)});
      b.Anim({Background(b, 52, comic::MiraFindsTheMap), Background(b, 53, comic::OldMap)});
      b.Anim({Background(b, 54, comic::TobinsGarden), Overlay(b, 220, 220, 55, comic::PackedBag)});
      b.Anim({Background(b, 56, comic::Journey), Overlay(b, 280, 440, 57, comic::LeftTree),
              Overlay(b, 280, 440, 58, comic::RightTree)});
      break;
    case 7:
      b.Anim({Background(b, 71, comic::Valley), Overlay(b, 420, 300, 72, comic::OnTheRidge)});
      b.Anim({Background(b, 73, comic::FirstDig), Overlay(b, 150, 150, 74, comic::GoldenCoin)});
      b.Anim({Background(b, 75, comic::MiraSmiles)});
      break;
    case 9:
      b.Anim({Background(b, 91, comic::TileByTile), Overlay(b, 340, 260, 92, comic::Diggers)});
      b.Anim({Background(b, 93, comic::DawnOverTheDig), Overlay(b, 400, 400, 94, comic::Sunrise)});
      break;
    case 11:
      b.Anim({Background(b, 111, comic::LastBrick)});
      b.Anim({Background(b, 112, comic::TownShines)});
      b.Anim({Background(b, 113, comic::RoadHome),
              Overlay(b, 380, 220, 114, comic::FamilyComingHome)});
      break;
    default:  // 13
      b.Anim({Background(b, 131, comic::Feast), Overlay(b, 300, 230, 132, comic::GuestsOfHonour)});
      b.Anim({Background(b, 133, comic::StarryValley), Overlay(b, 620, 340, 134, comic::Stargazers),
              Overlay(b, 300, 160, 135, comic::FallingStars)});
      break;
  }
}
