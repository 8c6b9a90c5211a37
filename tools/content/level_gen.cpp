// The level generator's steps: the curve, the void mask, the path, raised ground, specials and
// the void cells' looks. Decisions use integers only, so every library gives the same levels.
//
// Index: random source · curve · void mask · path · raised ground · specials · void looks ·
// attempts
#include <algorithm>
#include <array>

#include "level_gen.h"

namespace {

// ---- random source: SplitMix64 seeding xoshiro256** ---------------------------------------------

uint64_t SplitMix(uint64_t& s) {
  uint64_t z = (s += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

class LevelRandom {
 public:
  LevelRandom(uint64_t a, uint64_t b, uint64_t c) {
    uint64_t s = a * 0x100000001B3ull ^ (b << 20) ^ (c << 44) ^ c;
    for (uint64_t& w : m_State) w = SplitMix(s);
  }
  uint64_t Next() {
    uint64_t result = Rotl(m_State[1] * 5, 7) * 9;
    uint64_t t = m_State[1] << 17;
    m_State[2] ^= m_State[0];
    m_State[3] ^= m_State[1];
    m_State[1] ^= m_State[2];
    m_State[0] ^= m_State[3];
    m_State[2] ^= t;
    m_State[3] = Rotl(m_State[3], 45);
    return result;
  }
  int Below(int n) {
    return n <= 1 ? 0 : static_cast<int>((Next() >> 33) % static_cast<uint64_t>(n));
  }
  int Range(int lo, int hi) { return lo + Below(hi - lo + 1); }
  bool Percent(int p) { return Below(100) < p; }

 private:
  static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  std::array<uint64_t, 4> m_State{};
};

const GenPos kSteps[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};  // up, right, down, left

int Lerp(int a, int b, int i, int lo, int hi) {
  return hi == lo ? a : a + (b - a) * (i - lo) / (hi - lo);
}

bool NearStartOrExit(const GeneratedLevel& l, int x, int y) {
  bool exitBlock = std::abs(x - l.exit.x) <= 1 && std::abs(y - l.exit.y) <= 1;
  return exitBlock || (x == l.start.x && y == l.start.y);
}

// ---- void mask ----------------------------------------------------------------------------------

bool OnLiveTriple(const GeneratedLevel& l, int x, int y) {
  for (int s = -2; s <= 0; ++s) {
    if (l.Live(x + s, y) && l.Live(x + s + 1, y) && l.Live(x + s + 2, y)) return true;
    if (l.Live(x, y + s) && l.Live(x, y + s + 1) && l.Live(x, y + s + 2)) return true;
  }
  return false;
}

int CountLive(const GeneratedLevel& l) {
  return static_cast<int>(
      std::count_if(l.cells.begin(), l.cells.end(), [](const GenCell& c) { return c.layers > 0; }));
}

bool LiveAreaConnected(const GeneratedLevel& l) {
  std::vector<uint8_t> seen(l.cells.size(), 0);
  std::vector<GenPos> todo;
  for (int i = 0; i < static_cast<int>(l.cells.size()) && todo.empty(); ++i)
    if (l.cells[static_cast<size_t>(i)].layers) todo.push_back({i % l.width, i / l.width});
  if (todo.empty()) return false;
  seen[static_cast<size_t>(todo[0].y * l.width + todo[0].x)] = 1;
  int reached = 1;
  while (!todo.empty()) {
    GenPos p = todo.back();
    todo.pop_back();
    for (const GenPos& d : kSteps) {
      int nx = p.x + d.x, ny = p.y + d.y;
      if (!l.Live(nx, ny) || seen[static_cast<size_t>(ny * l.width + nx)]) continue;
      seen[static_cast<size_t>(ny * l.width + nx)] = 1;
      ++reached;
      todo.push_back({nx, ny});
    }
  }
  return reached == CountLive(l);
}

bool EveryLiveCellOnTriple(const GeneratedLevel& l) {
  for (int y = 0; y < l.height; ++y)
    for (int x = 0; x < l.width; ++x)
      if (l.Live(x, y) && !OnLiveTriple(l, x, y)) return false;
  return true;
}

// Blob, notch and lake stamps; a stamp that would split the ground or leave a cell off every
// line of three is taken back.
void StampVoids(GeneratedLevel& l, LevelRandom& rng, int voidPercent) {
  int target = static_cast<int>(l.cells.size()) * voidPercent / 100;
  int voids = 0;
  for (int stamp = 0; stamp < 40 && voids < target; ++stamp) {
    int rw = rng.Range(1, 4), rh = rng.Range(1, 3);
    int cx = rng.Below(l.width), cy = rng.Below(l.height);
    if (rng.Percent(50)) cx = rng.Percent(50) ? 0 : l.width - 1;  // a notch at the side
    std::vector<GenCell> saved = l.cells;
    int made = 0;
    for (int y = cy - rh; y <= cy + rh; ++y)
      for (int x = cx - rw; x <= cx + rw; ++x) {
        int dx = x - cx, dy = y - cy;
        if (!l.Live(x, y) || dx * dx * rh * rh + dy * dy * rw * rw > rw * rw * rh * rh) continue;
        l.At(x, y).layers = 0;
        ++made;
      }
    if (made == 0 || voids + made > target + 6 || !LiveAreaConnected(l) ||
        !EveryLiveCellOnTriple(l)) {
      l.cells = saved;
      continue;
    }
    voids += made;
  }
}

// ---- path ---------------------------------------------------------------------------------------

bool PathCandidate(const GeneratedLevel& l, int x, int y, GenPos from) {
  if (x < 1 || y < 1 || x > l.width - 2 || y > l.height - 2) return false;
  if (!l.Live(x, y) || l.At(x, y).path) return false;
  for (const GenPos& d : kSteps) {
    int nx = x + d.x, ny = y + d.y;
    if (GenPos{nx, ny} == from) continue;
    if (l.Inside(nx, ny) && l.At(nx, ny).path) return false;
  }
  return true;
}

struct PathFrame {
  GenPos p;
  int order[4];
  int next;
};

// Whether the cell lies under the HUD seen from any of the kPlayAhead path cells before it: the
// board would rest there while the cell is still ahead to dig.
bool HiddenFromBehind(const std::vector<PathFrame>& stack, GenPos cell) {
  const size_t from = stack.size() > kPlayAhead ? stack.size() - kPlayAhead : 0;
  for (size_t k = from; k < stack.size(); ++k)
    if (UnderHudFrom(stack[k].p, cell)) return true;
  return false;
}

// A randomised depth-first walk with backtracking and a preferred heading that changes every few
// cells; ends at the wanted length.
bool GrowPath(GeneratedLevel& l, LevelRandom& rng, int length) {
  // The start lies in the middle rows: at a top or bottom corner the HUD would cover much of the
  // ground the first runs are made on.
  int sy = rng.Range(l.height / 4, l.height - 1 - l.height / 4);
  GenPos start{1, sy};
  if (!l.Live(start.x, start.y)) return false;
  using Frame = PathFrame;
  std::vector<Frame> stack;
  int heading = 1, untilTurn = rng.Range(3, 8);
  auto push = [&](GenPos p) {
    Frame f{p, {0, 1, 2, 3}, 0};
    for (int i = 3; i > 0; --i) std::swap(f.order[i], f.order[rng.Below(i + 1)]);
    for (int i = 0; i < 4; ++i)
      if (f.order[i] == heading) std::swap(f.order[0], f.order[i]);
    l.At(p.x, p.y).path = 1;
    stack.push_back(f);
  };
  push(start);
  for (int steps = 0; steps < 20000 && static_cast<int>(stack.size()) < length; ++steps) {
    if (stack.empty()) return false;
    Frame& top = stack.back();
    if (top.next == 4) {
      l.At(top.p.x, top.p.y).path = 0;
      stack.pop_back();
      continue;
    }
    const GenPos& d = kSteps[top.order[top.next++]];
    GenPos n{top.p.x + d.x, top.p.y + d.y};
    if (!PathCandidate(l, n.x, n.y, top.p) || HiddenFromBehind(stack, n)) continue;
    if (--untilTurn <= 0) {
      heading = rng.Percent(50) ? 1 : rng.Below(4);
      untilTurn = rng.Range(3, 8);
    }
    push(n);
  }
  if (static_cast<int>(stack.size()) < length) return false;
  for (const Frame& f : stack) l.path.push_back(f.p);
  l.start = l.path.front();
  l.exit = l.path.back();
  return true;
}

// ---- raised ground ------------------------------------------------------------------------------

void RaisePlateau(GeneratedLevel& l, LevelRandom& rng, GenPos centre, int maxLayers,
                  int maxRadius) {
  int top = rng.Range(2, maxLayers), radius = rng.Range(0, maxRadius);
  for (int y = centre.y - radius; y <= centre.y + radius; ++y)
    for (int x = centre.x - radius; x <= centre.x + radius; ++x) {
      int d = std::abs(x - centre.x) + std::abs(y - centre.y);
      if (d > radius || !l.Live(x, y)) continue;
      int layers = std::max(2, top - d);
      if (layers > l.At(x, y).layers) l.At(x, y).layers = static_cast<uint8_t>(layers);
    }
}

void CountRaised(const GeneratedLevel& l, int& onPath, int& offPath) {
  onPath = offPath = 0;
  for (const GenCell& c : l.cells)
    if (c.layers > 1) ++(c.path ? onPath : offPath);
}

void RaiseGround(GeneratedLevel& l, LevelRandom& rng, const LevelParams& p) {
  int pathTarget = static_cast<int>(l.path.size()) * p.raisedPathPercent / 100;
  int offTarget = CountLive(l) * p.offPathRaisedPercent / 100;
  if (l.index == 0) {
    // The first level teaches digging: every other path cell raised by one layer, up to the exit.
    for (int i = 2; i + 5 < static_cast<int>(l.path.size()); i += 2)
      l.At(l.path[static_cast<size_t>(i)].x, l.path[static_cast<size_t>(i)].y).layers = 2;
    pathTarget = 0;
  }
  for (int tries = 0; tries < 400; ++tries) {
    int onPath, offPath;
    CountRaised(l, onPath, offPath);
    if (onPath >= pathTarget && offPath >= offTarget) break;
    GenPos centre;
    // Raised path cells come one by one: each is a stop the player digs with runs of his own,
    // where a wide plateau across the path falls to one cascade.
    int maxRadius = 2;
    if (onPath < pathTarget && rng.Percent(50)) {
      centre = l.path[static_cast<size_t>(rng.Range(2, static_cast<int>(l.path.size()) - 3))];
      maxRadius = 0;
    } else if (offPath < offTarget) {
      centre = {rng.Below(l.width), rng.Below(l.height)};
      if (!l.Live(centre.x, centre.y) || l.At(centre.x, centre.y).path) continue;
    } else {
      continue;
    }
    RaisePlateau(l, rng, centre, p.maxLayers, maxRadius);
  }
  // The game lowers the start and the exit's block; writing them lowered keeps the time honest.
  for (int y = 0; y < l.height; ++y)
    for (int x = 0; x < l.width; ++x)
      if (l.Live(x, y) && NearStartOrExit(l, x, y)) l.At(x, y).layers = 1;
}

// ---- specials -----------------------------------------------------------------------------------

bool HoldsUp(uint8_t special) {
  return special == SpecialHeavyBlocker || special == SpecialHeavyBlock ||
         special == SpecialChain1 || special == SpecialChain2;
}

struct Placement {
  GeneratedLevel& level;
  std::vector<uint8_t> reserved;  // cells a placed special relies on staying plain
  bool Free(int x, int y) const {
    return level.Live(x, y) && level.At(x, y).special == SpecialNone &&
           !reserved[static_cast<size_t>(y * level.width + x)];
  }
  // Free and holding a matchable item, not a support: a run may pass through it.
  bool Runnable(int x, int y) const { return Free(x, y) && !HoldsSupport(level, x, y); }
  void Reserve(int x, int y) { reserved[static_cast<size_t>(y * level.width + x)] = 1; }
  // A heavy or chained item at (x, y) would turn no cell below it that a run relies on into a
  // support.
  bool BelowUnreserved(int x, int y) const {
    for (int row = y + 1; level.Live(x, row); ++row)
      if (reserved[static_cast<size_t>(row * level.width + x)]) return false;
    return true;
  }
};

// The cells below (x, y) down to the next void hold invisible supports under a heavy or chained
// item: none of them may be needed by the walker.
bool ColumnBelowClear(const GeneratedLevel& l, int x, int y, bool alsoNoRaised) {
  for (int row = y; row < l.height && l.Live(x, row); ++row) {
    if (l.At(x, row).path) return false;
    if (alsoNoRaised && l.At(x, row).layers > 1) return false;
  }
  return true;
}

// Two plain neighbours in line, reserved so that a run can always pass through (x, y).
bool ReserveLine(Placement& pl, int x, int y) {
  const GenPos pairs[4][2] = {
      {{-1, 0}, {1, 0}}, {{-2, 0}, {-1, 0}}, {{1, 0}, {2, 0}}, {{0, -2}, {0, -1}}};
  for (const auto& pair : pairs) {
    GenPos a{x + pair[0].x, y + pair[0].y}, b{x + pair[1].x, y + pair[1].y};
    if (!pl.Runnable(a.x, a.y) || !pl.Runnable(b.x, b.y)) continue;
    pl.Reserve(a.x, a.y);
    pl.Reserve(b.x, b.y);
    return true;
  }
  return false;
}

bool PlaceSpecial(Placement& pl, GenSpecial kind, int x, int y, LevelRandom& rng) {
  GeneratedLevel& l = pl.level;
  if (!pl.Free(x, y) || NearStartOrExit(l, x, y)) return false;
  if (HoldsUp(kind) && !pl.BelowUnreserved(x, y)) return false;
  if (BrokenByThePlayer(kind) && UnderHudFrom(l.start, {x, y})) return false;
  GenCell& c = l.At(x, y);
  bool onPath = c.path != 0;
  switch (kind) {
    case SpecialBlocker:
      if (onPath && c.layers > 1) return false;
      break;
    case SpecialLocked:
    case SpecialChain1:
    case SpecialChain2:
      if (onPath || (kind != SpecialLocked && !ColumnBelowClear(l, x, y, false))) return false;
      if (!ReserveLine(pl, x, y)) return false;
      break;
    case SpecialHeavyBlocker: {
      if (onPath || !ColumnBelowClear(l, x, y, false)) return false;
      // Not the cell below: it holds a support while the blocker stands.
      bool reserved = false;
      for (const GenPos& d : kSteps)
        if (!reserved && d.y != 1 && pl.Runnable(x + d.x, y + d.y) &&
            !l.At(x + d.x, y + d.y).path && OnLiveTriple(l, x + d.x, y + d.y)) {
          pl.Reserve(x + d.x, y + d.y);
          reserved = true;
        }
      if (!reserved) return false;
      break;
    }
    case SpecialHeavyBlock:
      if (onPath || !ColumnBelowClear(l, x, y, true)) return false;
      break;
    case SpecialArmoured:
      if (onPath || !ColumnBelowClear(l, x, y, false)) return false;
      break;
    case SpecialBlaster:
      if (!onPath) return false;
      c.layers = 1;
      c.blasterDirections = static_cast<uint8_t>(rng.Range(1, 15));
      c.blasterRange = static_cast<uint8_t>(rng.Range(2, 10));
      break;
    default: return false;
  }
  c.special = kind;
  if (kind == SpecialHeavyBlock) c.layers = 1;
  return true;
}

bool NearStart(const GeneratedLevel& l, int x, int y) {
  return std::max(std::abs(x - l.start.x), std::abs(y - l.start.y)) <= 6;
}

// The path blaster in line with (x, y) whose line breaks it: k is the way the shot flies.
bool AimExisting(GeneratedLevel& l, int x, int y) {
  for (int k = 0; k < 4; ++k)
    for (int d = 1; d <= 9; ++d) {
      int bx = x - kSteps[k].x * d, by = y - kSteps[k].y * d;
      if (!l.Inside(bx, by)) break;
      GenCell& b = l.At(bx, by);
      if (b.special != SpecialBlaster || !b.path) continue;
      b.blasterDirections = static_cast<uint8_t>(b.blasterDirections | (1 << k));
      b.blasterRange = static_cast<uint8_t>(std::max<int>(b.blasterRange, d + 1));
      return true;
    }
  return false;
}

// Only a projectile breaks a heavy block, so every heavy block gets a path blaster aimed at it:
// one already in line turns that way and reaches far enough, or a new one goes on the nearest
// path cell in line. A block no blaster can be aimed at is left out of the level.
void AimBlasters(Placement& pl, LevelRandom& rng) {
  GeneratedLevel& l = pl.level;
  int blasters = 0;
  for (const GenCell& c : l.cells) blasters += c.special == SpecialBlaster;
  for (int y = 0; y < l.height; ++y)
    for (int x = 0; x < l.width; ++x) {
      if (l.At(x, y).special != SpecialHeavyBlock || AimExisting(l, x, y)) continue;
      bool aimed = false;
      for (int d = 1; d <= 9 && !aimed && blasters < 6; ++d)
        for (int k = 0; k < 4 && !aimed; ++k) {
          int bx = x - kSteps[k].x * d, by = y - kSteps[k].y * d;
          if (!l.Inside(bx, by) || !l.At(bx, by).path ||
              !PlaceSpecial(pl, SpecialBlaster, bx, by, rng))
            continue;
          ++blasters;
          aimed = AimExisting(l, x, y);
        }
      if (!aimed) l.At(x, y).special = SpecialNone;
    }
}

bool PlaceSpecials(GeneratedLevel& l, LevelRandom& rng, const LevelParams& p) {
  const GenSpecial kinds[] = {SpecialBlocker, SpecialLocked,  SpecialChain1,   SpecialHeavyBlocker,
                              SpecialChain2,  SpecialBlaster, SpecialArmoured, SpecialHeavyBlock};
  std::vector<GenSpecial> open;
  for (GenSpecial k : kinds)
    if (IntroductionLevel(k) <= l.index) open.push_back(k);
  if (open.empty()) return true;
  Placement pl{l, std::vector<uint8_t>(l.cells.size(), 0)};
  // A kind's first level shows it near the start, where its tutorial opens at once.
  for (GenSpecial k : open) {
    if (IntroductionLevel(k) != l.index) continue;
    bool placed = false;
    for (int tries = 0; tries < 300 && !placed; ++tries) {
      int x = l.start.x + rng.Range(-6, 6), y = l.start.y + rng.Range(-6, 6);
      placed = l.Inside(x, y) && NearStart(l, x, y) && PlaceSpecial(pl, k, x, y, rng);
    }
    if (!placed) return false;
  }
  int count = CountLive(l) * p.specialPercent / 100, blasters = 0;
  for (int tries = 0; tries < count * 30 && count > 0; ++tries) {
    GenSpecial k = open[static_cast<size_t>(rng.Below(static_cast<int>(open.size())))];
    if (k == SpecialBlaster && blasters >= 6) continue;
    GenPos at = k == SpecialBlaster
                    ? l.path[static_cast<size_t>(rng.Range(1, static_cast<int>(l.path.size()) - 2))]
                    : GenPos{rng.Below(l.width), rng.Below(l.height)};
    if (!PlaceSpecial(pl, k, at.x, at.y, rng)) continue;
    blasters += k == SpecialBlaster;
    --count;
  }
  AimBlasters(pl, rng);
  return true;
}

// ---- void looks ---------------------------------------------------------------------------------

void DressVoids(GeneratedLevel& l, LevelRandom& rng) {
  int firstTile = 1 + 5 * (l.index % 3);  // water, chasm or meadow
  for (int y = 0; y < l.height; ++y)
    for (int x = 0; x < l.width; ++x) {
      GenCell& c = l.At(x, y);
      if (c.layers) continue;
      c.voidTile = static_cast<uint8_t>(firstTile + rng.Below(5));
      c.voidEdges = 0;
      for (int k = 0; k < 4; ++k)
        if (l.Live(x + kSteps[k].x, y + kSteps[k].y)) c.voidEdges |= static_cast<uint8_t>(1 << k);
      if (!rng.Percent(30)) continue;
      int n = rng.Range(1, 2);
      for (int i = 0; i < n; ++i) c.deco[i] = static_cast<uint8_t>(rng.Below(16));
    }
}

}  // namespace

bool HoldsSupport(const GeneratedLevel& l, int x, int y) {
  for (int row = y - 1; l.Live(x, row); --row)
    if (HoldsUp(l.At(x, row).special)) return true;
  return false;
}

// ---- curve --------------------------------------------------------------------------------------

LevelParams ParamsForLevel(int i) {
  struct Band {
    int lo, hi, w0, w1, h0, h1, k0, k1, rp0, rp1, maxL, off0, off1, v0, v1;
  };
  // The swaps a level takes are what it pays in resources, and the town's prices ask for many of
  // them from the first levels on: long paths, most of their cells raised, from the start
  // (orvandel-playthrough --pacing shows the pace this gives).
  static const Band bands[] = {
      {0, 4, 20, 22, 13, 14, 32, 36, 85, 90, 3, 25, 30, 0, 5},
      {5, 14, 22, 26, 14, 16, 36, 56, 80, 85, 3, 30, 35, 5, 10},
      {15, 29, 26, 30, 16, 18, 56, 80, 85, 88, 4, 30, 35, 8, 12},
      {30, 59, 30, 34, 18, 21, 80, 100, 88, 90, 4, 30, 35, 10, 15},
      {60, 99, 34, 38, 21, 23, 100, 108, 88, 90, 4, 30, 35, 12, 20},
  };
  const Band* b = &bands[0];
  for (const Band& band : bands)
    if (i >= band.lo && i <= band.hi) b = &band;
  LevelParams p{};
  p.width = Lerp(b->w0, b->w1, i, b->lo, b->hi);
  p.height = Lerp(b->h0, b->h1, i, b->lo, b->hi);
  p.pathLength = Lerp(b->k0, b->k1, i, b->lo, b->hi);
  p.raisedPathPercent = Lerp(b->rp0, b->rp1, i, b->lo, b->hi);
  p.maxLayers = i == 0 ? 2 : b->maxL;  // the first level shows one layer to dig
  p.offPathRaisedPercent = Lerp(b->off0, b->off1, i, b->lo, b->hi);
  p.voidPercent = Lerp(b->v0, b->v1, i, b->lo, b->hi);
  p.specialPercent = i < 5 ? 0 : i < 60 ? Lerp(2, 5, i, 5, 59) : Lerp(5, 12, i, 60, 99);
  if (i % 10 == 9 && i != 99) {  // a breather before each new ten
    p.width = std::max(14, p.width * 3 / 4);
    p.height = std::max(10, p.height * 3 / 4);
    p.pathLength = std::max(10, p.pathLength * 2 / 3);
  }
  return p;
}

int IntroductionLevel(GenSpecial kind) {
  switch (kind) {
    case SpecialBlocker: return 5;
    case SpecialLocked: return 8;
    case SpecialChain1: return 12;
    case SpecialHeavyBlocker: return 15;
    case SpecialChain2: return 18;
    case SpecialBlaster: return 20;
    case SpecialArmoured: return 25;
    case SpecialHeavyBlock: return 30;
    default: return 1000;
  }
}

// ---- attempts -----------------------------------------------------------------------------------

bool GenerateLevelAttempt(int index, int attempt, GeneratedLevel& out) {
  LevelRandom rng(0x4F52564E, static_cast<uint64_t>(index), static_cast<uint64_t>(attempt));
  LevelParams p = ParamsForLevel(index);
  out = GeneratedLevel{};
  out.index = index;
  out.width = p.width;
  out.height = p.height;
  out.cells.assign(static_cast<size_t>(p.width * p.height), GenCell{});
  StampVoids(out, rng, p.voidPercent);
  if (!GrowPath(out, rng, p.pathLength)) return false;
  RaiseGround(out, rng, p);
  if (!PlaceSpecials(out, rng, p)) return false;
  DressVoids(out, rng);
  std::string reason;
  return ValidateLevel(out, reason);
}

GeneratedLevel GenerateLevel(int index) {
  GeneratedLevel level;
  for (int attempt = 0; attempt < 1000; ++attempt)
    if (GenerateLevelAttempt(index, attempt, level)) {
      level.attempts = attempt + 1;
      return level;
    }
  level.attempts = 0;
  return level;
}
