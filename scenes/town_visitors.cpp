// The town's visitors: the walk-zone graph of seven open areas and twelve one-way paths, each
// visitor's repeatable looks, the stand-and-walk cycle and the drawing of one visitor.
#include <cmath>

#include "base/device_state.h"
#include "media/hit_tests.h"
#include "media/particles.h"
#include "media/sprite_draw.h"
#include "platform/crt.h"
#include "platform/remake.h"
#include "scenes/town.h"
#include "scenes/town_calls.h"

// Entries 0 to 6 are the areas and 7 to 18 the paths, and visitors and paths refer to zones by
// these indices. FillWalkZones must run before a visitor is added or updated, since both read
// their points and neighbours here.
CWalkZone g_WalkZones[WALK_ZONE_COUNT];

void ResetWalkZones() { Remake(g_WalkZones); }

namespace {

// An area uses the four numbers as a rectangle, and `a` lists the `links` paths that leave it. A
// path uses them as its start and end points, so x1 may be less than x0, and `a` holds the area it
// leaves and then the one it enters.
struct ZoneRow {
  float x0, y0, x1, y1;
  uint8_t type;
  uint8_t a[3];
  uint8_t links;
};
// Every path starts inside the area it leaves and ends inside the area it enters.
constexpr ZoneRow kZones[19] = {
    {397, 312, 531, 406, WZ_AREA, {7, 9, 11}, 3},   {558, 457, 616, 497, WZ_AREA, {8, 13}, 2},
    {195, 404, 272, 465, WZ_AREA, {10, 15, 17}, 3}, {684, 257, 720, 287, WZ_AREA, {12}, 1},
    {651, 508, 722, 533, WZ_AREA, {14}, 1},         {92, 504, 157, 531, WZ_AREA, {16}, 1},
    {122, 366, 161, 401, WZ_AREA, {18}, 1},         {475, 402, 576, 461, WZ_PATH, {0, 1}, 0},
    {564, 469, 457, 401, WZ_PATH, {1, 0}, 0},       {402, 348, 268, 427, WZ_PATH, {0, 2}, 0},
    {269, 412, 400, 338, WZ_PATH, {2, 0}, 0},       {529, 375, 686, 284, WZ_PATH, {0, 3}, 0},
    {686, 272, 528, 361, WZ_PATH, {3, 0}, 0},       {613, 484, 668, 513, WZ_PATH, {1, 4}, 0},
    {655, 521, 597, 493, WZ_PATH, {4, 1}, 0},       {223, 461, 146, 508, WZ_PATH, {2, 5}, 0},
    {131, 507, 214, 462, WZ_PATH, {5, 2}, 0},       {204, 408, 156, 376, WZ_PATH, {2, 6}, 0},
    {158, 389, 201, 416, WZ_PATH, {6, 2}, 0},
};

// Both ends can come up: a draw of 0 gives lo and 32767 gives hi. For 397 to 531, a draw of 16384
// gives about 464.
float RandomIn(float lo, float hi) { return lo + float(crt::Random()) / (32767.0f / (hi - lo)); }

void RandomPoint(const CWalkZone& z, float* x, float* y) {
  *x = RandomIn(z.x0, z.x1);
  *y = RandomIn(z.y0, z.y1);
}

// The second gender's animations repeat the first's layout 27 numbers further on, and walking up
// adds 12 within either set. A walking body with gender 1, going up, with look 2 at 1 is 27 + 9 +
// 12 + 1 = 49.
int Offset(const CVisitor& v) { return 27 * v.m_nGender; }
int BodyStanding(const CVisitor& v) { return Offset(v) + 7 + 12 * v.m_bWalkingUp + v.m_Looks[2]; }
int BodyWalking(const CVisitor& v) { return Offset(v) + 9 + 12 * v.m_bWalkingUp + v.m_Looks[2]; }
// Each head look has three standing variants, so nVariant must stay within 0 to 2; a 3 would land
// on the next look's head or on a walking one.
int HeadStanding(const CVisitor& v, int nVariant) {
  return Offset(v) + 11 + 12 * v.m_bWalkingUp + 3 * v.m_Looks[1] + nVariant;
}
int HeadWalking(const CVisitor& v) { return Offset(v) + 17 + 12 * v.m_bWalkingUp + v.m_Looks[1]; }

void Stand(CVisitor& v, int nVariant) {
  v.m_Body.SetAnim(BodyStanding(v));
  v.m_Head.SetAnim(HeadStanding(v, nVariant));
}

// The caller sets both end points first. The speed is 50 pixels a second: path 7, from (475, 402)
// to (576, 461), is about 117 pixels long and takes about 2.3 seconds.
void StartWalking(CVisitor& v) {
  const float dx = v.m_fToX - v.m_fFromX, dy = v.m_fToY - v.m_fFromY;
  v.m_fTimer = std::sqrt(dx * dx + dy * dy) / 50;
  v.m_bMirrored = v.m_fFromX <= v.m_fToX ? 1 : 0;
  v.m_bWalkingUp = v.m_fFromY > v.m_fToY ? 1 : 0;
  // The mirroring is reversed for the upward animations. Both direction fields must be settled
  // before the animations are chosen, because the numbers depend on m_bWalkingUp.
  if (v.m_bWalkingUp) v.m_bMirrored = 1 - v.m_bMirrored;
  v.m_Body.SetAnim(BodyWalking(v));
  v.m_Head.SetAnim(HeadWalking(v));
}

// The end of a walking leg: on to the path's end, into the area it leads to, or standing.
void EndLeg(CVisitor& v) {
  switch (v.m_nState) {
    // m_nZone already names the path here, since UpdateIdle set it when the visitor set out. The
    // position snaps to the path's start, so the next leg runs exactly along the path.
    case VS_TO_PATH:
      v.m_fX = v.m_fFromX = v.m_fToX;
      v.m_fY = v.m_fFromY = v.m_fToY;
      v.m_fToX = g_WalkZones[v.m_nZone].x1;
      v.m_fToY = g_WalkZones[v.m_nZone].y1;
      v.m_nState = VS_ON_PATH;
      StartWalking(v);
      break;
    case VS_ON_PATH:
      // The path's second neighbour is the area it enters. m_nZone must change before the random
      // point is drawn, or the point would come from the path's own numbers.
      v.m_nZone = g_WalkZones[v.m_nZone].a[1];
      v.m_fFromX = v.m_fX;
      v.m_fFromY = v.m_fY;
      RandomPoint(g_WalkZones[v.m_nZone], &v.m_fToX, &v.m_fToY);
      v.m_nState = VS_INTO_AREA;
      StartWalking(v);
      break;
    default:
      v.m_fX = v.m_fToX;
      v.m_fY = v.m_fToY;
      v.m_nState = VS_IDLE;
      // The rest lasts 0 to 5 seconds. m_bWalkingUp is left alone, so the visitor stands facing
      // the way it came.
      v.m_fTimer = float(crt::Random()) / 6553.4f;
      Stand(v, 0);
      break;
  }
}

// While the visitor rests, each finished head animation is followed by one of the three variants
// at random. When the rest is over, one of the area's paths is picked and the visitor walks to its
// start.
void UpdateIdle(CVisitor& v, float dt, bool bHeadFinished) {
  if (bHeadFinished) v.m_Head.SetAnim(HeadStanding(v, crt::Random() % 3));
  v.m_fTimer -= dt;
  if (v.m_fTimer > 0) return;
  const CWalkZone& area = g_WalkZones[v.m_nZone];
  v.m_fFromX = v.m_fX;
  v.m_fFromY = v.m_fY;
  // `area` still refers to the zone being left after m_nZone changes. From area 0 the choice is
  // path 7, 9 or 11; links must not be 0, so a visitor may only idle in an area.
  v.m_nZone = area.a[crt::Random() % area.links];
  v.m_fToX = g_WalkZones[v.m_nZone].x0;
  v.m_fToY = g_WalkZones[v.m_nZone].y0;
  v.m_nState = VS_TO_PATH;
  StartWalking(v);
}

// A leg of no length takes no time: it ends at once, so the position never divides 0 by 0.
void UpdateWalking(CVisitor& v, float dt) {
  v.m_fTimer -= dt;
  const float dx = v.m_fToX - v.m_fFromX, dy = v.m_fToY - v.m_fFromY;
  // This must use the same speed as StartWalking, which set the timer to this length. On a leg of
  // 100 pixels the total is 2 seconds, so with 0.5 left the visitor is 0.75 of the way along.
  const float total = std::sqrt(dx * dx + dy * dy) / 50;
  if (total > 0) {
    const float f = 1 - v.m_fTimer / total;
    v.m_fX = v.m_fFromX + dx * f;
    v.m_fY = v.m_fFromY + dy * f;
  } else {
    v.m_fTimer = 0;
    v.m_fX = v.m_fToX;
    v.m_fY = v.m_fToY;
  }
  if (v.m_fTimer <= 0) EndLeg(v);
}

}  // namespace

void FillWalkZones() {
  // Every entry is cleared first, so entries beyond the table stay unused and unfilled neighbours
  // read 255.
  for (CWalkZone& z : g_WalkZones)
    z = CWalkZone{0, 0, 0, 0, WZ_UNUSED, {255, 255, 255, 255, 255}, 0};
  for (int i = 0; i < 19; ++i) {
    const ZoneRow& r = kZones[i];
    CWalkZone& z = g_WalkZones[i];
    z.x0 = r.x0, z.y0 = r.y0, z.x1 = r.x1, z.y1 = r.y1;
    z.type = r.type;
    z.links = r.links;
    // A path's row has links 0 but still two neighbours to copy, its start and end areas.
    const int n = r.type == WZ_AREA ? r.links : 2;
    for (int k = 0; k < n; ++k) z.a[k] = r.a[k];
  }
}

// Returns the new visitor's index in m_Visitors. A bought visitor appears in area 0 with a burst
// and smoke; any other starts without effects in a random area.
int CTown::AddVisitor(bool bBought) {
  int second = 0, first = 0;
  for (const CVisitor* v : m_Visitors) (v->m_nGender ? second : first) += 1;
  CVisitor* v = new CVisitor;
  // The second gender is chosen when it lags behind. From an empty town the order begins 0, 1, 0,
  // 1, 0, 0, 1: with two of the first and one of the second, 2 / 3 is below 0.7 and gives 1.
  v->m_nGender = float(1 + second) / float(1 + first) <= 0.7f ? 1 : 0;
  // The n-th visitor always looks the same, on every visit.
  const int s = int(m_Visitors.size()) + 13;
  // 255 means no extra layer, which DrawVisitor tests for. The seeds depend only on the visitor's
  // number, so changing a multiplier changes how visitors look.
  v->m_Looks[3] = 255;
  if (SeededRandom(1000, 5 * s) < 400) v->m_Looks[3] = uint8_t(SeededRandom(4, 13 * s));
  v->m_Looks[0] = uint8_t(SeededRandom(4, 16 * s));
  v->m_Looks[1] = uint8_t(SeededRandom(2, 113 * s));
  v->m_Looks[2] = uint8_t(SeededRandom(2, 47 * s));
  v->m_Body.Set(BodyStanding(*v), 0, 0);
  v->m_Head.Set(HeadStanding(*v, 0), 0, -14);
  v->m_nState = VS_IDLE;
  v->m_bWalkingUp = 0;
  v->m_bMirrored = 0;
  v->m_fTimer = float(crt::Random()) / 16383.5f;
  if (bBought) {
    v->m_nZone = 0;
    RandomPoint(g_WalkZones[0], &v->m_fX, &v->m_fY);
    g_ParticleManager.Burst(v->m_fX, v->m_fY, 0xFFFFFFFF, 4);
    g_ParticleManager.Smoke(v->m_fX, v->m_fY, 15, 10, 0xFFFFFFFF, 4);
  } else {
    int areas = 0;
    for (int z = 0; z <= 4; ++z) areas += g_WalkZones[z].type == WZ_AREA ? 1 : 0;
    // k counts down over the areas among zones 0 to 4, so each is as likely as the others; areas 5
    // and 6 are reached only on foot.
    int k = crt::Random() % areas + 1;
    for (int z = 0; z <= 4; ++z)
      if (g_WalkZones[z].type == WZ_AREA && --k == 0) {
        v->m_nZone = uint8_t(z);
        RandomPoint(g_WalkZones[z], &v->m_fX, &v->m_fY);
      }
  }
  m_Visitors.push_back(v);
  TownSetString(81, crt::Format(u"%d", int(m_Visitors.size())).c_str());
  return int(m_Visitors.size()) - 1;
}

void CTown::UpdateVisitors(float dt) {
  for (CVisitor* v : m_Visitors) {
    v->m_Body.Update(m_MapBank, dt, false);
    // Read before the head's update, so that one finished animation is reported once and not on
    // each later frame.
    const bool wasFinished = v->m_Head.m_bFinished != 0;
    const bool headFinished = v->m_Head.Update(m_MapBank, dt, false) == 2 && !wasFinished;
    if (v->m_nState == VS_IDLE)
      UpdateIdle(*v, dt, headFinished);
    else
      UpdateWalking(*v, dt);
  }
}

// An index out of range draws nothing. The shadow goes first at town coordinates; the other parts
// are placed around (0, 0) under one transform, so mirroring flips them together about the
// visitor's position.
void CTown::DrawVisitor(int nIndex) {
  if (nIndex < 0 || nIndex >= int(m_Visitors.size())) return;
  const CVisitor& v = *m_Visitors[nIndex];
  CSpriteAnim shadow;
  shadow.Init(6, int(v.m_fX), int(v.m_fY));
  shadow.Draw(m_MapBank);
  const Mat4 place = Affine2D(v.m_bMirrored ? -1.0f : 1.0f, 1, 0, v.m_fX, v.m_fY);
  SetSpriteTransform(place);
  // Copies are moved to their local places, leaving the visitor's own animations unchanged.
  CSpriteAnim body = v.m_Body, head = v.m_Head;
  body.m_fX = 0, body.m_fY = 0;
  head.m_fX = 0, head.m_fY = -14;
  body.Draw(m_MapBank);
  head.Draw(m_MapBank);
  const int o = Offset(v), up = v.m_bWalkingUp;
  CSpriteAnim layer;
  layer.Init(o + 5, 0, -24);
  // Each look takes four steps, and the upward view is the fourth: look 2 going up is step 11. The
  // optional layer below has only two steps to a look.
  layer.m_nStep = 3 * up + 4 * v.m_Looks[0];
  layer.Draw(m_MapBank);
  if (v.m_Looks[3] != 255) {
    layer.Init(o + 4, 0, -30);
    layer.m_nStep = up + 2 * v.m_Looks[3];
    layer.Draw(m_MapBank);
  }
  // Without this, sprites drawn later would be moved and mirrored with the visitor.
  SetSpriteTransform(g_mIdentity);
}
