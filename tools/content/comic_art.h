// The comic slides' pictures, each painting a 680 x 400 background or a cut-out in its own
// coordinates (comic_art.cpp: the intro; comic_art_ending.cpp: the ending; both share the town
// on its hill from comic_art_town.cpp).
#pragma once

#include <cairo.h>

namespace comic {

// The town on its hill, centred on cx with its foot at base, in one of its ages.
enum class TownAge { Lanterns, Buried, Waking, Shining };
void TownOnHill(cairo_t* cr, double cx, double base, double s, TownAge age);
void NightSky(cairo_t* cr, double w, double h, bool stars);

// intro, set 3
void TownOfLanterns(cairo_t* cr);
void TownBuried(cairo_t* cr);
void StormOverTown(cairo_t* cr);
void StormCloud(cairo_t* cr);
void YearsUnderGrass(cairo_t* cr);
// set 5
void Attic(cairo_t* cr);
void MiraFindsTheMap(cairo_t* cr);
void OldMap(cairo_t* cr);
void TobinsGarden(cairo_t* cr);
void PackedBag(cairo_t* cr);
void Journey(cairo_t* cr);
void LeftTree(cairo_t* cr);
void RightTree(cairo_t* cr);
// set 7
void Valley(cairo_t* cr);
void OnTheRidge(cairo_t* cr);
void FirstDig(cairo_t* cr);
void GoldenCoin(cairo_t* cr);
void MiraSmiles(cairo_t* cr);
// set 9
void TileByTile(cairo_t* cr);
void Diggers(cairo_t* cr);
void DawnOverTheDig(cairo_t* cr);
void Sunrise(cairo_t* cr);
// ending, set 11
void LastBrick(cairo_t* cr);
void TownShines(cairo_t* cr);
void RoadHome(cairo_t* cr);
void FamilyComingHome(cairo_t* cr);
// set 13
void Feast(cairo_t* cr);
void GuestsOfHonour(cairo_t* cr);
void StarryValley(cairo_t* cr);
void Stargazers(cairo_t* cr);
void FallingStars(cairo_t* cr);

}  // namespace comic
