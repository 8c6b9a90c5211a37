// The processor's bilinear scale of the frame (gfx_scale.h). Each target row mixes two source
// rows already scaled across, which a band of rows keeps until it has passed them. Across, a
// target pixel weighs the two neighbouring source pixels, all four channels at once: as 16-bit
// lanes of one vector (SSE2, which every x86-64 processor has), or elsewhere as 16-bit lanes of a
// 64-bit word. A lane holds at most 255 * 256 + 128, so no sum overflows it. Down, two rows are
// mixed byte by byte in loops the compiler vectorises.
#include "platform/gfx_scale.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace gfx::scale {

namespace {

constexpr uint32_t kBlack = 0xFF000000u;

// For each target column (or row): the source texel at or before its centre and the weight of
// the next one, in 256ths, as a bilinear sampler clamped to the edge takes them. The next one is
// always first + 1 where the source has two texels: at the last texel the weight is all its own.
struct Tap {
  int first = 0, second = 0;
  int weight = 0;
};

std::vector<Tap> Taps(int sourceSize, int targetSize) {
  std::vector<Tap> taps(size_t(std::max(targetSize, 0)));
  const int64_t last = int64_t(sourceSize - 1) * 256;
  for (int i = 0; i < targetSize; ++i) {
    // The centre of target texel i on the source, in 256ths of a texel, less half a texel.
    int64_t at = (int64_t(2 * i + 1) * sourceSize * 256) / (2 * int64_t(targetSize)) - 128;
    at = std::clamp<int64_t>(at, 0, last);
    Tap& t = taps[size_t(i)];
    t.first = int(at >> 8);
    t.weight = int(at & 255);
    if (t.first == sourceSize - 1 && sourceSize > 1) t.first -= 1, t.weight = 256;
    t.second = std::min(t.first + 1, sourceSize - 1);
  }
  return taps;
}

struct Source {
  const uint32_t* pixels;
  int width, height;
};

// The columns' taps and, for the vector path, each column's weights as its lanes take them: the
// first pixel's four channels, then the second's.
struct Plan {
  Placement placement;
  int sourceWidth = 0, sourceHeight = 0;
  std::vector<Tap> columns, rows;
  std::vector<std::array<int16_t, 8>> columnWeights;
};

#if defined(__SSE2__)
// Two target pixels a step: each loads its two source pixels in one 8-byte read, which a source
// one pixel wide would overrun.
void MixAcross(const uint32_t* in, const Plan& plan, uint32_t* out) {
  const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
  const size_t n = plan.columns.size();
  const auto* weights = plan.columnWeights.data();
  size_t c = 0;
  for (; c + 2 <= n && plan.sourceWidth > 1; c += 2) {
    __m128i a = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(in + plan.columns[c].first));
    __m128i b = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(in + plan.columns[c + 1].first));
    __m128i wa = _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights[c].data()));
    __m128i wb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights[c + 1].data()));
    a = _mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), wa);
    b = _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), wb);
    __m128i sum = _mm_add_epi16(_mm_unpacklo_epi64(a, b), _mm_unpackhi_epi64(a, b));
    sum = _mm_srli_epi16(_mm_add_epi16(sum, half), 8);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + c), _mm_packus_epi16(sum, sum));
  }
  for (; c < n; ++c) {
    const Tap& t = plan.columns[c];
    uint32_t p = 0;
    for (int k = 0; k < 32; k += 8) {
      uint32_t x = (in[t.first] >> k) & 255, y = (in[t.second] >> k) & 255;
      p |= ((x * uint32_t(256 - t.weight) + y * uint32_t(t.weight) + 128) >> 8) << k;
    }
    out[c] = p;
  }
}

// Four pixels a step, each byte weighed against the one below it: x * 256 + (y - x) * weight is
// taken modulo 2^16, where the true sum always lies.
__m128i MixLanes(__m128i x, __m128i y, __m128i weight, __m128i half) {
  __m128i sum = _mm_add_epi16(_mm_slli_epi16(x, 8), _mm_mullo_epi16(_mm_sub_epi16(y, x), weight));
  return _mm_srli_epi16(_mm_add_epi16(sum, half), 8);
}

void MixDown(const uint32_t* a, const uint32_t* b, int weight, int pixels, uint32_t* out) {
  const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
  const __m128i w = _mm_set1_epi16(int16_t(weight));
  int i = 0;
  for (; i + 4 <= pixels; i += 4) {
    __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
    __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
    __m128i lo = MixLanes(_mm_unpacklo_epi8(x, zero), _mm_unpacklo_epi8(y, zero), w, half);
    __m128i hi = MixLanes(_mm_unpackhi_epi8(x, zero), _mm_unpackhi_epi8(y, zero), w, half);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
  }
  for (; i < pixels; ++i) {
    uint32_t p = 0;
    for (int k = 0; k < 32; k += 8) {
      uint32_t x = (a[i] >> k) & 255, y = (b[i] >> k) & 255;
      p |= ((x * uint32_t(256 - weight) + y * uint32_t(weight) + 128) >> 8) << k;
    }
    out[i] = p;
  }
}
#else
// Bytes 0 1 2 3 of a pixel into lanes 0 2 1 3 of a word, and back.
uint64_t Spread(uint32_t p) { return (p | (uint64_t(p) << 24)) & 0x00FF00FF00FF00FFull; }
uint32_t Gather(uint64_t v) { return uint32_t(v | (v >> 24)); }

void MixAcross(const uint32_t* in, const Plan& plan, uint32_t* out) {
  for (size_t c = 0; c < plan.columns.size(); ++c) {
    const Tap& t = plan.columns[c];
    uint64_t mix = Spread(in[t.first]) * uint64_t(256 - t.weight) +
                   Spread(in[t.second]) * uint64_t(t.weight) + 0x0080008000800080ull;
    out[c] = Gather((mix >> 8) & 0x00FF00FF00FF00FFull);
  }
}

void MixDown(const uint32_t* a, const uint32_t* b, int weight, int pixels, uint32_t* out) {
  for (int i = 0; i < pixels; ++i) {
    uint64_t mix = Spread(a[i]) * uint64_t(256 - weight) + Spread(b[i]) * uint64_t(weight) +
                   0x0080008000800080ull;
    out[i] = Gather((mix >> 8) & 0x00FF00FF00FF00FFull);
  }
}
#endif

// The two rows scaled across that the current target row mixes, and the source
// rows they came from.
struct Workspace {
  std::vector<uint32_t> across[2];
  int from[2] = {-1, -1};
};

void ScaleAcross(const Source& s, const Plan& plan, int row, std::vector<uint32_t>& out) {
  out.resize(plan.columns.size());
  MixAcross(s.pixels + size_t(row) * size_t(s.width), plan, out.data());
}

// Makes across[0] row a and across[1] row b (a <= b, both rising from call to call).
void Prepare(const Source& s, const Plan& plan, int a, int b, Workspace& w) {
  if (w.from[0] != a && w.from[1] == a) {
    std::swap(w.across[0], w.across[1]);
    std::swap(w.from[0], w.from[1]);
  }
  for (int k = 0; k < 2; ++k) {
    int row = k == 0 ? a : b;
    if (w.from[k] == row) continue;
    ScaleAcross(s, plan, row, w.across[k]);
    w.from[k] = row;
  }
}

void ScaleRows(const Source& s, const Plan& plan, Workspace& w, uint32_t* window) {
  const Placement& p = plan.placement;
  w.from[0] = w.from[1] = -1;
  for (int r = 0; r < p.pictureHeight; ++r) {
    const Tap& t = plan.rows[size_t(r)];
    Prepare(s, plan, t.first, t.second, w);
    uint32_t* out = window + size_t(p.top + r) * size_t(p.width) + size_t(p.left);
    MixDown(w.across[0].data(), w.across[1].data(), t.weight, p.pictureWidth, out);
  }
}

Plan MakePlan(const Placement& p, int sourceWidth, int sourceHeight) {
  Plan plan{p,
            sourceWidth,
            sourceHeight,
            Taps(sourceWidth, p.pictureWidth),
            Taps(sourceHeight, p.pictureHeight),
            {}};
  for (const Tap& t : plan.columns) {
    auto keep = int16_t(256 - t.weight), take = int16_t(t.weight);
    plan.columnWeights.push_back({keep, keep, keep, keep, take, take, take, take});
  }
  return plan;
}

void PaintBars(const Placement& p, uint32_t* window) {
  for (int y = 0; y < p.height; ++y) {
    uint32_t* row = window + size_t(y) * size_t(p.width);
    if (y < p.top || y >= p.top + p.pictureHeight) {
      std::fill(row, row + p.width, kBlack);
      continue;
    }
    std::fill(row, row + p.left, kBlack);
    std::fill(row + p.left + p.pictureWidth, row + p.width, kBlack);
  }
}

bool SamePlacement(const Placement& a, const Placement& b) {
  return a.width == b.width && a.height == b.height && a.left == b.left && a.top == b.top &&
         a.pictureWidth == b.pictureWidth && a.pictureHeight == b.pictureHeight;
}

}  // namespace

struct Scaler::State {
  Plan plan;
  Workspace rows;
  std::vector<uint32_t> window;
};

Scaler::Scaler() : state_(std::make_unique<State>()) {}
Scaler::~Scaler() = default;

const uint32_t* Scaler::Scale(const uint32_t* source, int sourceWidth, int sourceHeight,
                              const Placement& placement) {
  State& st = *state_;
  const Placement& p = placement;
  st.window.resize(size_t(std::max(p.width, 0)) * size_t(std::max(p.height, 0)));
  bool fits = p.left >= 0 && p.top >= 0 && p.pictureWidth > 0 && p.pictureHeight > 0 &&
              p.left + p.pictureWidth <= p.width && p.top + p.pictureHeight <= p.height;
  if (!fits || sourceWidth <= 0 || sourceHeight <= 0) {
    std::fill(st.window.begin(), st.window.end(), kBlack);
    st.plan = Plan{};
    return st.window.data();
  }
  const Plan& was = st.plan;
  if (!SamePlacement(was.placement, p) || was.sourceWidth != sourceWidth ||
      int(was.rows.size()) != p.pictureHeight || was.sourceHeight != sourceHeight) {
    st.plan = MakePlan(p, sourceWidth, sourceHeight);
    PaintBars(p, st.window.data());
  }
  ScaleRows(Source{source, sourceWidth, sourceHeight}, st.plan, st.rows, st.window.data());
  return st.window.data();
}

}  // namespace gfx::scale
