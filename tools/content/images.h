// Whole-image entries of media.sfp: the card-flip frame texture (0), the comics' film mask (1),
// the logo (38) and the loading picture (45).
#pragma once

#include <cstdint>
#include <vector>

std::vector<uint8_t> FrameTexturePng();  // 256 x 256: frame material above, card back below
std::vector<uint8_t> ComicMaskPng();     // 512 x 512
std::vector<uint8_t> LogoPng();          // 512 x 512, sepia
std::vector<uint8_t> LoadingPng();       // 800 x 1024: picture, then the "filled in" bar
