// The processor's scale of the frame into the window: against a bilinear sampler worked out in
// floating point, on pictures whose every pixel differs, so a shifted, mirrored or swapped pixel
// shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/gfx_scale.h"

namespace {

using gfx::scale::Placement;

std::vector<uint32_t> Noise(int w, int h) {
  std::vector<uint32_t> px(size_t(w) * h);
  for (size_t i = 0; i < px.size(); ++i) px[i] = uint32_t((i + 1) * 2654435761u);
  return px;
}

// Channel k of a sampler's bilinear read at target pixel (x, y) of the picture: texel centres at
// whole coordinates plus a half, clamped to the edge.
double Sample(const std::vector<uint32_t>& src, int sw, int sh, const Placement& p, int x, int y,
              int k) {
  auto axis = [](int i, int source, int target, int* a, int* b) {
    double u = std::clamp((i + 0.5) * source / target - 0.5, 0.0, double(source - 1));
    *a = int(std::floor(u));
    *b = std::min(*a + 1, source - 1);
    return u - *a;
  };
  int x0, x1, y0, y1;
  double fx = axis(x, sw, p.pictureWidth, &x0, &x1), fy = axis(y, sh, p.pictureHeight, &y0, &y1);
  auto c = [&](int sx, int sy) { return double((src[size_t(sy) * sw + sx] >> (8 * k)) & 255); };
  double top = c(x0, y0) * (1 - fx) + c(x1, y0) * fx;
  double bottom = c(x0, y1) * (1 - fx) + c(x1, y1) * fx;
  return top * (1 - fy) + bottom * fy;
}

// The largest difference in any channel between the window and the sampler over the picture.
// The bars must be opaque black exactly: a bar pixel that is not counts as a difference of 1000.
double WorstDifference(const std::vector<uint32_t>& src, int sw, int sh, const Placement& p,
                       const uint32_t* window) {
  double worst = 0;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      uint32_t got = window[size_t(y) * p.width + x];
      int px = x - p.left, py = y - p.top;
      if (px < 0 || py < 0 || px >= p.pictureWidth || py >= p.pictureHeight) {
        if (got != 0xFF000000u) worst = 1000;
        continue;
      }
      for (int k = 0; k < 4; ++k) {
        double off = double((got >> (8 * k)) & 255) - Sample(src, sw, sh, p, px, py, k);
        worst = std::max(worst, std::abs(off));
      }
    }
  return worst;
}

// Where the sampler's weights are whole 256ths (1.6 and 2 times: 16ths and quarters) the only
// error is the rounding after each direction, a level at most; elsewhere the 8-bit weights add
// up to a level more. A pixel shifted, mirrored or from another channel is tens of levels off.
TEST(ProcessorScale, MatchesABilinearSamplerAtEveryScaleWithBlackBars) {
  struct Case {
    const char* what;
    int sw, sh;
    Placement p;
    double within;
  } cases[] = {
      {"1.6 as into 1280x1024, bars above, below", 80, 60, {128, 102, 0, 3, 128, 96}, 1.0},
      {"twice the size, no bars", 13, 7, {26, 14, 0, 0, 26, 14}, 1.0},
      {"a source one texel wide and one high", 1, 1, {6, 5, 1, 1, 4, 3}, 0.0},
      {"a source one texel wide", 1, 9, {5, 20, 2, 0, 3, 20}, 1.0},
      {"1.8 as into 1920x1080, bars at the sides", 80, 60, {192, 108, 24, 0, 144, 108}, 2.0},
      {"smaller than the source", 40, 30, {35, 30, 0, 2, 35, 26}, 2.0},
      {"an odd offset and a picture wider than tall", 17, 5, {40, 21, 3, 7, 31, 9}, 2.0},
  };
  for (const Case& c : cases) {
    std::vector<uint32_t> src = Noise(c.sw, c.sh);
    gfx::scale::Scaler scaler;
    const uint32_t* window = scaler.Scale(src.data(), c.sw, c.sh, c.p);
    EXPECT_LE(WorstDifference(src, c.sw, c.sh, c.p, window), c.within) << c.what;
  }
}

TEST(ProcessorScale, AtTheSourceSizeEveryPixelIsCopiedExactly) {
  std::vector<uint32_t> src = Noise(23, 11);
  gfx::scale::Scaler scaler;
  const Placement p{27, 11, 4, 0, 23, 11};
  const uint32_t* window = scaler.Scale(src.data(), 23, 11, p);
  for (int y = 0; y < 11; ++y)
    for (int x = 0; x < 23; ++x)
      ASSERT_EQ(window[size_t(y) * 27 + 4 + x], src[size_t(y) * 23 + x]) << x << "," << y;
}

// A window that changes size or shape (full screen on another display, a mode switch) must not
// keep the last picture's pixels where its bars now lie, nor its taps.
TEST(ProcessorScale, ANewPlacementRepaintsTheBars) {
  std::vector<uint32_t> src = Noise(20, 15);
  gfx::scale::Scaler scaler;
  const Placement placements[] = {
      {40, 30, 0, 0, 40, 30},  // covers the whole window
      {40, 30, 5, 0, 30, 30},  // the same window, bars at the sides now
      {40, 30, 0, 4, 40, 22},  // bars above and below, the picture no wider
      {44, 30, 2, 0, 40, 30},  // a wider window
      {44, 30, 2, 0, 40, 30},  // and the same again
      {44, 30, 4, 0, 40, 30},  // the same sizes, the picture moved along
  };
  for (const Placement& p : placements) {
    const uint32_t* window = scaler.Scale(src.data(), 20, 15, p);
    EXPECT_LE(WorstDifference(src, 20, 15, p, window), 2.0)
        << p.width << "x" << p.height << " at " << p.left << "," << p.top;
  }
}

TEST(ProcessorScale, APictureThatDoesNotFitLeavesTheWindowBlack) {
  std::vector<uint32_t> src = Noise(8, 6);
  gfx::scale::Scaler scaler;
  const Placement bad[] = {{16, 12, 1, 0, 16, 12},
                           {16, 12, 0, -1, 16, 12},
                           {16, 12, 0, 0, 0, 12},
                           {16, 12, 0, 0, 16, 13}};
  for (const Placement& p : bad) {
    const uint32_t* window = scaler.Scale(src.data(), 8, 6, p);
    for (int i = 0; i < 16 * 12; ++i) ASSERT_EQ(window[i], 0xFF000000u) << p.left << "," << p.top;
  }
}

}  // namespace
