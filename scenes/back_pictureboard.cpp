// The picture board: a find-and-fix puzzle on a painted picture. Everything on it comes from set
// 20 + group of "media.sfp": with s the stage, animation s is the picture, s + 8 the items (one
// step each, its value the item's attribute word) and s + 4 the slot icons.
//
// Collect-all boards (even stages) are won when every piece has flown into the one slot; column
// boards (odd stages) when each of the four columns has had its tool used on one of its targets.
// Boards are checked at set-up so that none is won at once or can never be won: items outside
// the four columns' masks are inert, a collect-all board counts the pieces it can be won with,
// and a column that could never be completed or used counts as used from the start.
#include <algorithm>
#include <cmath>

#include "board/level.h"
#include "interface/economy.h"
#include "interface/high_scores.h"
#include "interface/records.h"
#include "interface/tutorials.h"
#include "media/media_entries.h"
#include "media/hit_tests.h"
#include "media/pack_file.h"
#include "media/particles.h"
#include "platform/crt.h"
#include "scenes/back.h"
#include "scenes/back_pictureboard.h"
#include "base/frame_input.h"
#include "base/log.h"
#include "base/screen_calls.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kGold = 0xFFFFD86Bu;
constexpr float kTwoPi = 6.2831f;

bool Within(float x, float y, float cx, float cy, float r) {
  const float dx = x - cx, dy = y - cy;
  return dx * dx + dy * dy < r * r;
}

// The flight of a piece with opacity a from its centre to its slot: one loop of a swirl.
Vec2 FlightPosition(float a, const Vec2& centre, int column) {
  const float w = 40.0f * std::sin(kTwoPi * a);
  return {a * centre.x + (1 - a) * PictureSlotX(column) + w,
          a * centre.y + (1 - a) * PICTURE_SLOT_Y + w};
}

void Particle(int animation, int step, Vec2 pos, Vec2 vel, float lifetime, float scale, float rate,
              float rotation, float spin, float fadeOut, float fadeIn, uint32_t colour) {
  g_ParticleManager.AddParticle(animation, 0, step, &pos, nullptr, &vel, lifetime, scale, rate,
                                rotation, spin, fadeOut, fadeIn, colour, 4);
}

}  // namespace

int CBack::EnterPictureBoard(int nBank, int nStage) {
  const int nGroup = MediaIndex(MEDIA_GROUP_BANKS, nBank);
  if (nGroup < 0 || nStage < 0 || nStage > 3) {
    LogError("CBack::picture board %d stage %d does not exist\n", nBank, nStage);
    return E_FAIL;
  }
  m_nBoardBank = nBank;
  m_nStage = nStage;
  m_nMode = nStage % 2 == 0 ? PBM_COLLECT_ALL : PBM_COLUMNS;
  // The picture starts zoomed in and eases out over 0.8 s.
  m_fZoom = 1.2f;
  m_fZoomTarget = 1.0f;
  m_fOffsetX = -80.0f;
  m_fOffsetY = -60.0f;
  // A bank that does not load whole (missing, cut or inconsistent) leaves nothing to play. It
  // loads before the captions, so a failed board leaves none behind: they would never run out
  // and would keep the pause menu, the way out, shut.
  const int hr = m_Bank.Load(nBank);
  if (hr != 0) return hr;
  // The board's own group names the captions: the town started it from the same rule.
  PictureSetString(77, crt::Format(u"%s %d", PictureText(106), nGroup + 1).c_str());
  PictureSetString(78,
                   crt::Format(u"%s  %d - %d", PictureText(235), nGroup + 1, nStage + 1).c_str());
  g_Level.AddTextLine(SpinText, 400, 200, 77, 0, 1.0f, 1.5f, kWhite);
  g_Level.AddTextLine(SpinText, 400, 240, 107 + nGroup, 1, 1.0f, 1.5f, kWhite);
  g_Level.AddTextLine(SpinText, 400, 400, 78, 1, 1.0f, 1.5f, kWhite);
  for (int c = 0; c < 4; ++c) {
    m_nColumnMask[c] = COLUMN_COMPLETE;
    m_fColumnGlow[c] = 0.0f;
  }
  m_fHintGauge = m_fHintTimer = 0.0f;
  m_nHintItem = m_nHintSlot = -1;
  m_fIntroTimer = 1.0f;
  m_nBackdropAnim = nStage;
  m_nItemAnim = nStage + 8;
  m_nSlotAnim = nStage + 4;
  m_bPauseOpened = 0;
  m_nItems = std::clamp(m_Bank.GetAnimationLength(m_nItemAnim), 0, PICTURE_MAX_ITEMS);
  for (int i = 0; i < m_nItems; ++i) {
    const CSpriteBank::Step* pStep = m_Bank.GetStep(m_nItemAnim, i);
    m_nItemAttr[i] = pStep ? uint32_t(pStep->m_nValue) : 0u;
  }
  SetUpPictureItems();
  for (float& g : m_fGroupTimer) g = 0.0f;
  m_nCarried = -1;
  m_nFinish = 0;
  m_nCollected = 0;
  PictureSoundUnlessPlaying(2);
  return 0;
}

// Each item from its attribute word: shown or hidden, untouched or inert, its piece missing from
// its column, its centre; then the columns are checked.
void CBack::SetUpPictureItems() {
  for (uint32_t& mask : m_nColumnMask) mask = COLUMN_COMPLETE;
  for (int i = 0; i < m_nItems; ++i) {
    const uint32_t attr = m_nItemAttr[i];
    m_nItemState[i] = PictureFitsColumns(attr) ? PIS_IDLE : PIS_DONE;
    m_fItemAlpha[i] = PictureShown(attr) ? 1.0f : 0.0f;
    if ((attr & 1u) == 0 && PictureFitsColumns(attr))
      m_nColumnMask[PictureColumn(attr)] ^= 1u << PictureBit(attr);
    CSpriteAnim item;
    item.Init(m_nItemAnim, 0, 0);
    item.m_nStep = i;
    const SpriteHitBox box = item.GetHitBox(m_Bank);
    m_vItemCentre[i] = {float(box.x + box.w / 2), float(box.y + box.h / 2)};
  }
  ValidatePictureColumns();
}

// A collect-all board is won with the pieces it shows; a column needs pieces with distinct bits
// that can all be found, and a target the player can reach. A column that fails counts as used.
void CBack::ValidatePictureColumns() {
  m_nPieceCount = 0;
  if (m_nMode == PBM_COLLECT_ALL) {
    for (int i = 0; i < m_nItems; ++i)
      if (m_nItemState[i] == PIS_IDLE && PictureKind(m_nItemAttr[i]) == 0 && m_fItemAlpha[i] > 0)
        ++m_nPieceCount;
    if (m_nPieceCount == 0) m_nColumnMask[0] |= COLUMN_USED;  // nothing to find: done
    return;
  }
  bool triggered[16] = {};
  for (int i = 0; i < m_nItems; ++i)
    if (m_nItemState[i] == PIS_IDLE && PictureKind(m_nItemAttr[i]) != 0 && m_fItemAlpha[i] > 0)
      triggered[PictureTriggerGroup(m_nItemAttr[i])] = true;
  triggered[0] = false;
  for (int c = 0; c < 4; ++c) {
    uint32_t seen = 0;
    bool bUsable = true, bPieces = false, bTarget = false;
    for (int i = 0; i < m_nItems; ++i) {
      const uint32_t a = m_nItemAttr[i];
      if (m_nItemState[i] != PIS_IDLE || PictureColumn(a) != c) continue;
      const int k = PictureKind(a);
      if (k != 0 && m_fItemAlpha[i] > 0) bTarget = true;
      if ((a & 1u) != 0) continue;  // kinds 1 and 3 leave the mask alone
      const uint32_t bit = 1u << PictureBit(a);
      if (seen & bit) bUsable = false;  // two items of one bit undo each other
      seen |= bit;
      // A piece must be there to click; a kind-2 item must be able to vanish with its group.
      if (k == 0) bPieces = true;
      if (k == 0 && !(m_fItemAlpha[i] > 0)) bUsable = false;
      if (k == 2 && !(m_fItemAlpha[i] > 0 && triggered[PictureMemberGroup(a)])) bUsable = false;
    }
    if (!bUsable || !bPieces || !bTarget) m_nColumnMask[c] = COLUMN_COMPLETE | COLUMN_USED;
  }
}

void CBack::UpdatePictureBoard(float dt, float t) {
  (void)t;
  const int nGroup = MediaIndex(MEDIA_GROUP_BANKS, m_nBoardBank);
  if (m_fIntroTimer > 0) {
    m_fIntroTimer -= dt;
    if (m_fIntroTimer <= 0) {
      m_fIntroTimer = 0;
      if (m_nStage == 0) {  // the group's first board opens with its host's dialogue
        PictureShowDialogue(73 + nGroup);
        if (nGroup == 0) PictureQueueTutorial(2.0f, 62);
      }
    }
  }
  if (m_fHintTimer > 0) {
    m_fHintTimer -= dt;
    if (m_fHintTimer <= 0) {
      m_fHintTimer = 0;
      m_nHintItem = m_nHintSlot = -1;
    }
  }
  if (m_fHintGauge < PICTURE_HINT_FULL)
    m_fHintGauge = std::min(m_fHintGauge + dt, PICTURE_HINT_FULL);
  const float mx = float(g_nMouseX), my = float(g_nMouseY);
  if (Within(mx, my, PICTURE_MENU_X, PICTURE_MENU_Y, PICTURE_MENU_R))
    PictureShowTooltip(22);
  else if (Within(mx, my, PictureHintX(m_nMode), PICTURE_HINT_Y, PICTURE_HINT_R))
    PictureShowTooltip(21);
  else
    PictureShowTooltip(-1);
  for (int c = 0; c < 4; ++c) {
    if (m_nColumnMask[c] != COLUMN_COMPLETE) continue;
    float& glow = m_fColumnGlow[c];
    if (c == m_nCarried) {
      glow = std::max(glow - 2 * dt, 0.0f);
    } else {
      glow = std::min(glow + 2 * dt, 1.0f);
      if (glow >= 1 && g_Progress[TUTORIAL_COLUMN_READY] == 0 && nGroup == 0 && m_nStage == 1)
        PictureQueueTutorial(1.0f, TUTORIAL_COLUMN_READY);
    }
  }
  for (int g = 0; g < 16; ++g)
    if (m_fGroupTimer[g] > 0 && m_fGroupTimer[g] < 1)
      m_fGroupTimer[g] = std::min(m_fGroupTimer[g] + dt, 1.0f);
  for (int i = 0; i < m_nItems; ++i) UpdatePictureItem(i, dt);
  if (g_bTick1s && m_nMode == PBM_COLUMNS)  // a ring pulses from every tool ready to pick up
    for (int c = 0; c < 4; ++c)
      if (m_nColumnMask[c] == COLUMN_COMPLETE && c != m_nCarried)
        Particle(21, 0, {PictureSlotX(c), std::trunc(PICTURE_SLOT_Y - 130 * m_fIntroTimer)}, {0, 0},
                 0.5f, 1, 3, 0, 0, 0.4f, 0.2f, kWhite);
  if (g_bTick1s && m_nFinish == 0) {
    bool bWon = (m_nColumnMask[0] & COLUMN_USED) != 0;
    if (m_nMode == PBM_COLUMNS)
      for (int c = 1; c < 4; ++c) bWon = bWon && (m_nColumnMask[c] & COLUMN_USED) != 0;
    if (bWon) {
      m_nFinish = 1;
      g_Level.AddTextLine(SpinText, 400, 300, 10, 0, 1.0f, 2.0f, kWhite);
      PictureSoundUnlessPlaying(12);
      PictureFadeOutIfPlaying(9);
      PictureFadeOutIfPlaying(10);
      PictureSoundUnlessPlaying(1);
    }
  } else if (g_bTick1s && m_nFinish == 1 && !g_Level.FindObject(SpinText)) {
    LeavePictureBoard();
  }
  if (g_nLeftButton == BTN_PRESSED) OnClick(g_nMouseX, g_nMouseY);
  if (g_nRightButton == BTN_RELEASED) m_nCarried = -1;  // the piece goes back into its slot
  g_Level.UpdateObjects(dt);
}

void CBack::UpdatePictureItem(int i, float dt) {
  const int state = m_nItemState[i];
  if (state != PIS_APPEAR && state != PIS_VANISH) return;
  const uint32_t attr = m_nItemAttr[i];
  float& alpha = m_fItemAlpha[i];
  if (PictureKind(attr) == 0 && state == PIS_APPEAR) {
    alpha += dt;
    if (alpha >= 1) {
      alpha = 1;
      m_nItemState[i] = PIS_DONE;
    }
    return;
  }
  if (PictureKind(attr) ==
      0) {  // a piece on its way to its slot leaves a trail of sparks and stars
    alpha -= dt;
    if (g_bTick25ms) {
      const Vec2 p = FlightPosition(alpha, m_vItemCentre[i], PictureColumn(attr));
      float rot = PictureRandom(0, kTwoPi), spin = PictureRandom(-3, 3);
      Particle(2, 1, p, {0, 0}, 1.4f, PictureRandom(0.6f, 1.2f), 0, rot, spin, 0.4f, 0.1f, kGold);
      const Vec2 vel{PictureRandom(-20, 20), PictureRandom(-20, 20)};
      rot = PictureRandom(0, kTwoPi), spin = PictureRandom(-3, 3);
      Particle(1, 0, p, vel, 1.0f, PictureRandom(1.0f, 1.6f), -0.4f, rot, spin, 0.4f, 0.1f, kGold);
    }
    if (alpha <= 0) ArrivePicturePiece(i);
    return;
  }
  alpha += state == PIS_APPEAR ? dt : -dt;
  if (g_bTick25ms) {
    CSpriteAnim item;
    item.Init(m_nItemAnim, 0, 0);
    item.m_nStep = i;
    const SpriteHitBox box = item.GetHitBox(m_Bank);
    if (box.w > 0 && box.h > 0)
      for (int k = 0; k < 2; ++k) {
        const Vec2 p{box.x + PictureRandom(0, float(box.w)),
                     box.y + PictureRandom(0, float(box.h))};
        const Vec2 vel{PictureRandom(-20, 20), PictureRandom(-20, 20)};
        const float life = PictureRandom(1, 2), scale = PictureRandom(0.4f, 1.2f);
        const float rot = PictureRandom(0, kTwoPi), spin = PictureRandom(-3, 3);
        Particle(1, 0, p, vel, life, scale, 0, rot, spin, 0.4f, 0.2f, kWhite);
      }
  }
  if (state == PIS_APPEAR && alpha >= 1) {
    alpha = 1;
    m_nItemState[i] = PIS_DONE;
  } else if (state == PIS_VANISH && alpha <= 0) {
    alpha = 0;
    if (PictureFitsColumns(attr)) m_nColumnMask[PictureColumn(attr)] |= 1u << PictureBit(attr);
    m_nItemState[i] = PIS_DONE;
  }
}

void CBack::ArrivePicturePiece(int i) {
  const uint32_t attr = m_nItemAttr[i];
  const int c = PictureColumn(attr);
  g_ParticleManager.Flash(PictureSlotX(c), PICTURE_SLOT_Y, 1.5f, kGold, 4);
  m_fItemAlpha[i] = 0;
  m_nItemState[i] = PIS_DONE;
  bool bDone = false;
  if (m_nMode == PBM_COLUMNS) {
    m_nColumnMask[c] |= 1u << PictureBit(attr);
    bDone = m_nColumnMask[c] == COLUMN_COMPLETE;
  } else {
    bDone = ++m_nCollected == m_nPieceCount;
    if (bDone) m_nColumnMask[0] |= COLUMN_USED;
  }
  PictureSound(bDone ? 33 : 34);
  // A visible burst at the slot marks the completed tool or the full collection.
  if (bDone) g_ParticleManager.Burst(PictureSlotX(c), PICTURE_SLOT_Y, 4, 4);
}

bool CBack::OnPictureBoardClick(int x, int y) {
  const float fx = float(x), fy = float(y);
  if (m_fHintTimer > 0) m_fHintTimer = 0.1f;  // a click cuts the hint short
  if (m_nMode == PBM_COLUMNS)
    for (int c = 0; c < 4; ++c)
      if (m_nColumnMask[c] == COLUMN_COMPLETE &&
          Within(fx, fy, PictureSlotX(c), PICTURE_SLOT_Y, 35)) {
        if (m_nCarried == c) {
          m_nCarried = -1;
        } else {
          m_nCarried = c;
          PictureSound(14);
        }
        return true;
      }
  // The menu button opens the pause window, and the click ends there: it never reaches an item.
  if (Within(fx, fy, PICTURE_MENU_X, PICTURE_MENU_Y, PICTURE_MENU_R)) {
    PictureSound(14);
    m_bPauseOpened = 1;
    PictureOpenPause();
    PictureHideTooltip();
    return true;
  }
  if (m_fHintGauge >= PICTURE_HINT_FULL &&
      Within(fx, fy, PictureHintX(m_nMode), PICTURE_HINT_Y, PICTURE_HINT_R)) {
    PictureSound(14);
    PictureHideTooltip();
    m_nHintItem = m_nHintSlot = -1;
    if (FindPictureHint()) {
      m_fHintTimer = 3.0f;
      m_fHintGauge = 0;
    } else {
      m_fHintTimer = 0;
      m_fHintGauge = PICTURE_HINT_FULL;
    }
  }
  int hit = -1;
  for (int i = m_nItems - 1; i >= 0 && hit < 0; --i) {
    if (m_nItemState[i] != PIS_IDLE || m_fItemAlpha[i] == 0) continue;
    CSpriteAnim item;
    item.Init(m_nItemAnim, 0, 0);
    item.m_nStep = i;
    const SpriteHitBox box = item.GetHitBox(m_Bank);
    if (IsPointInRect(x, y, box.x, box.y, box.w, box.h)) hit = i;
  }
  if (hit < 0) return false;
  const uint32_t attr = m_nItemAttr[hit];
  if (PictureKind(attr) == 0 && m_nCarried < 0) {
    PictureSound(17);
    m_nItemState[hit] = PIS_VANISH;
    g_ParticleManager.RingOfSparks(m_vItemCentre[hit].x, m_vItemCentre[hit].y, kGold, 20, 8, 4);
  } else if (PictureKind(attr) != 0 && m_nCarried >= 0) {
    if (PictureColumn(attr) == m_nCarried)
      UsePictureTarget(hit);
    else
      PictureSound(20);  // this tool does not fit here
  }
  return true;
}

// The carried tool mends the target: it goes (or comes), and so does its group of repairs.
void CBack::UsePictureTarget(int i) {
  PictureSound(1);
  const Vec2 at = m_vItemCentre[i];
  Particle(11, 0, at, {0, 0}, 0.7f, 3.0f, 8.0f, 0, 0.6f, 0.3f, 0.05f, 0xFFAAAAFFu);
  Particle(11, 0, at, {0, 0}, 0.7f, 3.5f, -3.0f, 0, -0.8f, 0.3f, 0.05f, 0xFFAAAAFFu);
  auto toggle = [this](int k) { m_nItemState[k] = m_fItemAlpha[k] > 0 ? PIS_VANISH : PIS_APPEAR; };
  toggle(i);
  m_nColumnMask[m_nCarried] |= COLUMN_USED;
  m_nCarried = -1;
  const int g = PictureTriggerGroup(m_nItemAttr[i]);
  if (g == 0) return;
  for (int k = 0; k < m_nItems; ++k)  // finished members run again; inert items stay as they are
    if (PictureMemberGroup(m_nItemAttr[k]) == g && PictureFitsColumns(m_nItemAttr[k])) toggle(k);
  m_fGroupTimer[g] = 0.01f;
}

// The hint shows a piece not hidden behind a target, or else a ready tool whose targets are in
// view. Covered: a later (higher, drawn above) visible target in play holds the centre.
bool CBack::FindPictureHint() {
  auto covered = [this](int j) {
    for (int k = j + 1; k < m_nItems; ++k) {
      if (!(m_fItemAlpha[k] > 0) || m_nItemState[k] != PIS_IDLE || PictureKind(m_nItemAttr[k]) == 0)
        continue;
      CSpriteAnim item;
      item.Init(m_nItemAnim, 0, 0);
      item.m_nStep = k;
      const SpriteHitBox box = item.GetHitBox(m_Bank);
      if (IsPointInRect(int(m_vItemCentre[j].x), int(m_vItemCentre[j].y), box.x, box.y, box.w,
                        box.h))
        return true;
    }
    return false;
  };
  for (int i = m_nItems - 1; i >= 0; --i)
    if (PictureKind(m_nItemAttr[i]) == 0 && m_nItemState[i] == PIS_IDLE && !covered(i)) {
      m_nHintItem = i;
      return true;
    }
  if (m_nMode != PBM_COLUMNS) return false;
  for (int c = 0; c < 4; ++c) {
    if (m_nColumnMask[c] != COLUMN_COMPLETE) continue;
    int first = -1;
    bool bHidden = false;
    for (int k = 0; k < m_nItems; ++k) {
      if (PictureKind(m_nItemAttr[k]) == 0 || PictureColumn(m_nItemAttr[k]) != c) continue;
      if (first < 0) first = k;
      bHidden = bHidden || covered(k);
    }
    if (bHidden) continue;
    m_nHintSlot = c;
    m_nHintItem = first;
    return true;
  }
  return false;
}

// Progress moves on by one board (BookWonBoard). After the last board the game is over.
void CBack::LeavePictureBoard() {
  m_nFinish = 2;  // left: a later tick must not count the board twice
  WriteLedger(BookWonBoard(ReadLedger(g_Progress)), g_Progress);
  if (g_Progress[PROG_BOARDS_DONE] < MAX_BOARDS_DONE ||
      g_Progress[PROG_LEVELS_WON] < MAX_LEVELS_WON) {
    ChangeScreen(SCREEN_TOWN, 0, 0, TRANSITION_FLIP);
  } else {
    ChangeScreen(SCREEN_COMICS, 1, 0, TRANSITION_FLIP);
    AddHighScore(g_Progress[PROG_TOTAL_SCORE]);
    ResetProgress(false);
  }
  SaveProgress();
}
