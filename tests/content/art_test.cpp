// The board's art read back from the built pack: items of different kinds must be told apart by
// their outline alone (players who cannot tell the colours apart still see the shapes), and the
// four ground materials must differ where the cell's centre shows them.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "media/media_entries.h"
#include "pack_reader.h"

namespace {

const Pack& Media() {
  static Pack p = ReadPack(BinDir() / "Resources" / "media.sfp");
  return p;
}

int FindByPrefix(const std::string& wanted) {
  const auto& e = Media().entries;
  for (size_t i = 0; i < e.size(); ++i)
    if (wanted.compare(0, e[i].name.size(), e[i].name) == 0) return static_cast<int>(i);
  return -1;
}

const Bank& Board() {
  static Bank b = ParseBank(Media().entries.at(size_t(MediaEntry(MEDIA_BOARD))).bytes);
  return b;
}

const Image& Page(int tex) {
  static std::map<int, Image> pages;
  auto it = pages.find(tex);
  if (it == pages.end()) {
    int entry = FindByPrefix(Board().names.at(static_cast<size_t>(tex)));
    it = pages.emplace(tex, DecodePng(Media().entries.at(static_cast<size_t>(entry)).bytes)).first;
  }
  return it->second;
}

// The first part's picture of (anim, step), as straight RGBA rows.
struct Picture {
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * w + x) * 4]; }
};

Picture PictureOf(int anim, int step) {
  const Bank& b = Board();
  const Part& p = b.parts.at(static_cast<size_t>(b.FrameOf(anim, step).parts.at(0)));
  const PackRect& r = b.rects.at(static_cast<size_t>(p.rect));
  const Image& page = Page(r.tex);
  Picture pic{r.w, r.h, {}};
  for (int y = 0; y < r.h; ++y)
    for (int x = 0; x < r.w; ++x)
      for (int c = 0; c < 4; ++c)
        pic.rgba.push_back(page.rgba[(static_cast<size_t>(r.y + y) * page.w + r.x + x) * 4 + c]);
  return pic;
}

// The opaque part of an item's picture (shadows and soft edges below half alpha left out).
std::vector<bool> Silhouette(int anim) {
  Picture p = PictureOf(anim, 0);
  std::vector<bool> mask;
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x) mask.push_back(p.At(x, y)[3] >= 160);
  return mask;
}

}  // namespace

TEST(BoardArt, ItemKindsDifferInSilhouette) {
  std::vector<std::vector<bool>> masks;
  for (int t = 0; t < 14; ++t) masks.push_back(Silhouette(11 + t));
  for (int a = 0; a < 14; ++a) {
    int area = 0;
    for (bool m : masks[static_cast<size_t>(a)]) area += m;
    EXPECT_GT(area, 300) << "item " << a << " is hardly there";
    for (int b = a + 1; b < 14; ++b) {
      ASSERT_EQ(masks[static_cast<size_t>(a)].size(), masks[static_cast<size_t>(b)].size());
      int both = 0, either = 0;
      for (size_t i = 0; i < masks[static_cast<size_t>(a)].size(); ++i) {
        bool x = masks[static_cast<size_t>(a)][i], y = masks[static_cast<size_t>(b)][i];
        both += x && y;
        either += x || y;
      }
      // at least a fifth of the shapes' joint area belongs to only one of them
      EXPECT_GE(either - both, either / 5) << "items " << a << " and " << b << " share an outline";
    }
  }
}

TEST(BoardArt, EachGroundLayerCountShowsItsOwnMaterialAtTheCentre) {
  // anim 0 step 0 is turf without a path, anims 1-3 step 0 raised ground with no edge
  double colour[4][3];
  for (int layers = 1; layers <= 4; ++layers) {
    Picture p = PictureOf(layers - 1, 0);
    ASSERT_EQ(p.w, 40);
    ASSERT_EQ(p.h, 40);
    double sum[3] = {0, 0, 0};
    for (int y = 14; y < 26; ++y)
      for (int x = 14; x < 26; ++x) {
        EXPECT_EQ(p.At(x, y)[3], 255) << "ground of " << layers << " layers is not opaque";
        for (int c = 0; c < 3; ++c) sum[c] += p.At(x, y)[c];
      }
    for (int c = 0; c < 3; ++c) colour[layers - 1][c] = sum[c] / 144;
  }
  for (int a = 0; a < 4; ++a)
    for (int b = a + 1; b < 4; ++b) {
      double d = std::sqrt(std::pow(colour[a][0] - colour[b][0], 2) +
                           std::pow(colour[a][1] - colour[b][1], 2) +
                           std::pow(colour[a][2] - colour[b][2], 2));
      EXPECT_GT(d, 45) << "ground of " << a + 1 << " and " << b + 1 << " layers look alike";
    }
}
