// The frame of a level: objects, shake, HUD counters, the intro's camera flight, play with its
// time, hints and path preview, the walker, the running tool and the item pass.
// The player's input is board_input.cpp's, the level end and its results level_end.cpp's and
// results.cpp's; the frame calls them.
#include <algorithm>
#include <cmath>

#include "board/board_effects.h"
#include "board/hud_layout.h"
#include "board/level.h"
#include "interface/records.h"
#include "interface/saturating.h"
#include "media/sound.h"
#include "platform/crt.h"

namespace {

bool Timed() { return IsTimedPlay(g_Progress); }

}  // namespace

void CLevel::Update(float dt, float time) {
  UpdateObjects(dt);
  m_RisingPopups.Age(dt);
  UpdateShake();
  BoardUpdateTrails(dt);
  m_fGlintCountdown -= dt;
  if (m_fGlintCountdown <= 0) {
    StartGlintWave();
    m_fGlintCountdown = 20;
  }
  UpdateHud(dt);
  bool onBoard = TrackMouseCell();
  if (m_nState == Intro) {
    UpdateIntro(dt);
  } else if (m_nState == Play) {
    int state = m_nState;
    UpdatePlay(dt);
    if (m_nState != state) return;  // completed or timed out: the frame ends here
  } else {
    UpdateLevelEnd(dt);
  }
  UpdateTool(dt);
  if (m_nBusy < 1) HandleInput(onBoard);
  m_fHighlightMax = 0.5f;
  m_bAllIdle = 1;
  if (m_nState == Intro || m_nState == Play) SettleBoard(UpdateCells(dt));
}

void CLevel::UpdateShake() {
  if (m_fShake <= 0) return;
  if (FxTick25ms()) {
    m_fShake *= 0.9f;
    float dx = RandomU(-1, 1);
    float dy = RandomU(-1, 1);
    float len = std::sqrt(dx * dx + dy * dy);
    if (len > 0) dx /= len, dy /= len;
    m_fShakeX = m_fShake * dx, m_fShakeY = m_fShake * dy;
    BoardSetBackdropPan(-m_fShakeX, -m_fShakeY);
  }
  if (m_fShake <= 0.1f) {
    m_fShake = m_fShakeX = m_fShakeY = 0;
    BoardSetBackdropPan(0, 0);
  }
}

void CLevel::UpdateHud(float dt) {
  if (m_fStreakFlash > 0) m_fStreakFlash = std::fmax(m_fStreakFlash - 2 * dt, 0.0f);
  if (m_fDigFlash > 0) m_fDigFlash = std::fmax(m_fDigFlash - 2 * dt, 0.0f);
  if (m_nStreak < 6) {
    if (m_fStreakGlow > 0) m_fStreakGlow = std::fmax(m_fStreakGlow - dt, 0.0f);
  } else {
    m_fStreakGlow = std::fmin(m_fStreakGlow + 4 * dt, 2.0f);
  }
  UpdateBubbles(dt);
  if (FxTick50ms() && m_fShownScore < m_fScore) {
    m_fShownScore = std::fmin(m_fShownScore + (m_fScore - m_fShownScore + 10) * dt * 10, m_fScore);
    BoardSetString(
        50, crt::Format(u"%d", AddSaturating(g_Progress[PROG_TOTAL_SCORE], m_fShownScore)).c_str());
  }
  // A level without raised cells counts as fully dug rather than 0 / 0.
  float f = m_nLayersTotal > 0 ? static_cast<float>(m_nLayersTotal - std::max(m_nLayersLeft, 0)) /
                                     static_cast<float>(m_nLayersTotal)
                               : 1.0f;
  if (m_fShownDug < f) {
    m_fShownDug = std::fmin(m_fShownDug + 0.2f * dt, f);
    BoardSetString(97, crt::Format(u"%d", static_cast<int>(std::floor(100 * f))).c_str());
  }
  for (float& c : m_fChargeFlash)
    if (c > 0) c = std::fmax(c - 2 * dt, 0.0f);
}

// Bubbles rise in the time gauge up to its fill line, which sinks as the time runs out.
void CLevel::UpdateBubbles(float dt) {
  if (!Timed()) return;
  if (FxTick250ms() && crt::Random() % 1000 < 300) {
    for (GaugeBubble& b : m_Bubbles)
      if (b.vy >= 0) {
        b.x = kHudBubbleX + RandomU(0, kHudBubbleSpan);
        b.y = kHudTimeFoot;
        b.vy = RandomU(-30, -20);
        break;
      }
  }
  float left = m_fTimeLimit > 0 ? std::fmax(0.0f, 1 - m_fTimeUsed / m_fTimeLimit) : 0.0f;
  float line = kHudTimeFoot - static_cast<float>(BoardGaugeHeight()) * left;
  for (GaugeBubble& b : m_Bubbles) {
    if (b.vy >= 0) continue;
    b.vy -= 30 * dt;
    b.y += b.vy * dt;
    if (b.y < line) b.y = kHudTimeFoot, b.vy = 0;
  }
}

void CLevel::UpdateIntro(float dt) {
  m_nBusy = 1;
  // A level that failed to load has no grid: its intro must never hand over to play, whatever
  // camera and walker positions the previous level left behind.
  if (!m_ppCells) return;
  if (m_nSubState == IntroSlide) {
    m_fExitFactor -= dt;
    if (m_fExitFactor <= 0) {
      m_nSubState = IntroFlight;
      m_fExitFactor = 0;
      m_fStateTimer = m_fIntroStep;
    }
  } else {
    if (!BoardLeftButtonUp()) m_fIntroStep = 0.01f;
    m_fStateTimer -= dt;
    if (m_fStateTimer <= 0) {
      m_fStateTimer = m_fIntroStep;
      BoardGrid g = Grid();
      CCell* here = g.Cell(m_nCameraX, m_nCameraY);
      static const Offset kBack[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
      for (const Offset& d : kBack) {
        CCell* n = g.Cell(m_nCameraX + d.dx, m_nCameraY + d.dy);
        if (here && n && n->m_nPathIndex >= 0 && n->m_nPathIndex < here->m_nPathIndex) {
          m_nCameraX += d.dx, m_nCameraY += d.dy;
          break;
        }
      }
      float dx = m_fCameraX - m_fWalkerX, dy = m_fCameraY - m_fWalkerY;
      if (std::sqrt(dx * dx + dy * dy) < 2) {
        m_fStateTimer = 1;
        m_nState = Play;
        m_fPathPreview = 0.01f;
        m_nBusy = 1;
        StartGlintWave();
        AddTextLine(SpinText, 400, 300, 19, 0, 1, 1, 0xFFFFFFFF);
        BoardSoundUnlessPlaying(2);
      }
    }
    // The camera follows its cell on a damped spring.
    float tx = 40.0f * m_nCameraX, ty = 40.0f * m_nCameraY;
    float ax = 5 * (tx - m_fCameraX) - 4 * m_fCameraVX,
          ay = 5 * (ty - m_fCameraY) - 4 * m_fCameraVY;
    m_fCameraVX += ax * dt, m_fCameraVY += ay * dt;
    m_fCameraX += m_fCameraVX * dt, m_fCameraY += m_fCameraVY * dt;
  }
  SetWindowAround(static_cast<int>(m_fCameraX / 40), static_cast<int>(m_fCameraY / 40));
}

void CLevel::UpdatePlay(float dt) {
  if (Timed()) {
    float before = m_fTimeLimit - m_fTimeUsed;
    m_fTimeUsed += dt;
    float left = m_fTimeLimit - m_fTimeUsed;
    if (before > 60 && left <= 60) {
      AddTextLine(SpinText, 400, 200, 70, 0, 1, 1.5f, 0xFFFFFFFF);
      BoardSoundLoop(35);
    }
    if (FxTick1s() && left <= 60) {
      BoardParticle pulse;
      pulse.animation = 31;
      pulse.x = kHudTimePulse.x, pulse.y = kHudTimePulse.y;
      pulse.lifetime = 1.4f, pulse.scaleRate = 0.6f, pulse.fadeOut = 0.2f, pulse.fadeIn = 0.1f;
      pulse.colour = 0xAAFFFFFF, pulse.layer = 64;
      FxParticle(pulse);
    }
    if (m_fTimeUsed >= m_fTimeLimit) {
      m_fTimeUsed = m_fTimeLimit;
      if (m_bSettled && m_bAllIdle) {
        EnterTimeOut();
        return;
      }
    }
  }
  m_fExitFactor = 0;
  // Input is released once, in the frame the timer crosses zero; testing it every frame would
  // clear the busy count of whatever runs later.
  if (m_fStateTimer > 0) {
    m_fStateTimer -= dt;
    if (m_fStateTimer <= 0) {
      m_fStateTimer = 0;
      m_nBusy = 0;
      if (!BoardModalOpen()) BoardQueueTutorial(1, 50);
    }
  }
  BoardGrid g = Grid();
  m_fPathPreview -= dt;
  if (m_fPathPreview <= 0) {
    CCell* walker = g.Cell(m_nWalkerX, m_nWalkerY);
    CCell* exit = g.Cell(m_nExitX, m_nExitY);
    m_fPathPreview =
        walker && exit && walker->m_nPathIndex >= exit->m_nPathIndex - 10 ? 3.5f : 7.0f;
    int x = m_nWalkerX, y = m_nWalkerY;
    float t = 1.0f;
    static const Offset kAhead[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    while (x > m_nWindowX0 && Window().StrictlyInside(x, y)) {
      CCell* here = g.Cell(x, y);
      bool moved = false;
      for (const Offset& d : kAhead) {
        CCell* n = g.Cell(x + d.dx, y + d.dy);
        if (!here || !n || n->m_nPathIndex <= here->m_nPathIndex) continue;
        x += d.dx, y += d.dy;
        n->m_fPreviewTimer = t;
        t += 0.1f;
        moved = true;
        break;
      }
      if (!moved) break;
    }
  }
  if (m_fHintCountdown > 0 && !m_nHintShown && !m_bSelecting && m_nSelected < 1) {
    m_fHintCountdown -= dt;
    if (m_fHintCountdown < 0 && m_bSettled) {
      if (FindHint()) {
        m_nHintShown = 1;
        m_fHintCountdown = 5;
      } else {
        FreeScatter(DropText, 1);
        m_fHintCountdown = 5;
      }
    }
  }
  HandleRightClick();
  float mx = BoardMouseX() - 420, my = BoardMouseY() - 280;
  if (std::sqrt(mx * mx + my * my) < 60) {
    if (m_fWalkerAlpha > 0.4f) m_fWalkerAlpha = std::fmax(m_fWalkerAlpha - 2 * dt, 0.4f);
  } else if (m_fWalkerAlpha < 1) {
    m_fWalkerAlpha = std::fmin(m_fWalkerAlpha + 2 * dt, 1.0f);
  }
  if (FxTick1s() && !BoardSoundPlaying(SND_MUSIC_LEVEL_A) &&
      !BoardSoundPlaying(SND_MUSIC_LEVEL_B)) {
    m_nMusicCounter += 1;
    BoardSound(m_nMusicCounter % 2 == 0 ? SND_MUSIC_LEVEL_A : SND_MUSIC_LEVEL_B);
  }
  int state = m_nState;
  UpdateWalker(dt);
  if (m_nState != state) return;
  SetWindowAround(m_nWalkerX, m_nWalkerY);
}

// Completion is re-tested only when an idle pose ends, so a walker bank that failed to load must
// not leave the walker posing for ever: a pose the bank does not have ends after 1.5 s.
int CLevel::UpdateWalkerAnim(float dt) {
  int result = m_WalkerAnim.Update(m_WalkerBank, dt, false);
  if (m_WalkerBank.GetAnimation(m_WalkerAnim.m_nAnimation)) return result;
  int a = m_WalkerAnim.m_nAnimation;
  bool idlePose = (a >= 0 && a <= 2) || (a >= 4 && a <= 6);
  m_WalkerAnim.m_fElapsed += dt;
  if (idlePose && m_WalkerAnim.m_fElapsed >= 1.5f) m_WalkerAnim.m_bFinished = 1;
  return m_WalkerAnim.m_bFinished ? 2 : 0;
}

void CLevel::UpdateWalker(float dt) {
  int animResult = UpdateWalkerAnim(dt);
  if (m_nWalkerMove != 0) {
    StepWalker(dt);
    return;
  }
  ChooseWalkerStep();
  // Only a walker that stays standing takes an idle pose and tests for the end: a pose that ended
  // in the frame a step began would replace the walk and complete the level before the walker
  // reached the exit.
  if (m_nWalkerMove == 0 && (animResult == 2 || m_bWalkerArrived)) {
    int r = crt::Random();
    int pose = r % 1000 >= 200 ? 0 : r % 3;
    m_WalkerAnim.Set(pose + 4 * m_nWalkerFacing, 0, 0);
    m_bWalkerArrived = 0;
    BoardGrid g = Grid();
    int open = 0;
    for (const Offset& d : g_Directions) {
      CCell* n = g.Cell(m_nWalkerX + d.dx, m_nWalkerY + d.dy);
      if (n && (n->m_nPathFlags & PATH_CELL) && !(n->m_nPathFlags & PATH_VISITED)) ++open;
    }
    if (open == 0) {
      m_nBusy = 1;
      if (m_bSettled && m_bAllIdle) {
        EnterComplete();
        return;
      }
    }
  }
  m_fIdleTime += dt;
}

bool CLevel::StepWalker(float dt) {
  m_fIdleTime = 0;
  m_fPathPreview = 7;
  float tx = 40.0f * m_nWalkerX, ty = 40.0f * m_nWalkerY;
  float* pos = (m_nWalkerMove == 1 || m_nWalkerMove == 3) ? &m_fWalkerY : &m_fWalkerX;
  float target = pos == &m_fWalkerY ? ty : tx;
  float step = 80 * dt;
  if (std::fabs(target - *pos) > step) {
    *pos += target > *pos ? step : -step;
    return false;
  }
  *pos = target;
  bool vertical = m_nWalkerMove == 1 || m_nWalkerMove == 3;
  m_nWalkerMove = 0;
  m_bWalkerArrived = 1;
  BoardGrid g = Grid();
  if (vertical) {
    CCell* left = g.Cell(m_nWalkerX - 1, m_nWalkerY);
    m_nWalkerFacing = left && left->m_nPathFlags ? 0 : 1;
  }
  CItem* item = g.Item(m_nWalkerX, m_nWalkerY);
  if (item && item->m_nType == ItemBlaster && item->m_nState == Idle) item->m_nState = Hit;
  return true;
}

void CLevel::ChooseWalkerStep() {
  static const Offset kOrder[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};  // up, right, down, left
  static const int kWalkAnim[4] = {8, 7, 9, 3};
  BoardGrid g = Grid();
  for (int k = 0; k < 4; ++k) {
    CCell* n = g.Cell(m_nWalkerX + kOrder[k].dx, m_nWalkerY + kOrder[k].dy);
    if (!n || n->m_nLayers != 1 || !(n->m_nPathFlags & PATH_CELL) ||
        (n->m_nPathFlags & PATH_VISITED))
      continue;
    m_nWalkerX += kOrder[k].dx, m_nWalkerY += kOrder[k].dy;
    n->m_nPathFlags |= PATH_VISITED;
    m_bWalkerArrived = 0;
    m_nWalkerMove = k + 1;
    if (k == 1) m_nWalkerFacing = 1;
    if (k == 3) m_nWalkerFacing = 0;
    if (m_WalkerAnim.m_nAnimation != kWalkAnim[k]) m_WalkerAnim.Set(kWalkAnim[k], 0, 0);
    // The board moves along with him: a hint shown in the old view may end up under the HUD,
    // so it is looked for again in the new one.
    if (m_nHintShown) HideHint();
    return;
  }
}
