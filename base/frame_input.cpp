#include "base/frame_input.h"

#include <algorithm>
#include <iterator>

int g_nLeftButton = BTN_UP, g_nRightButton = BTN_UP;
bool g_bLeftDown = false, g_bRightDown = false;
int g_nMouseX = 0, g_nMouseY = 0;
bool g_bKeyPressed = false;

bool g_bTick25ms = false, g_bTick50ms = false, g_bTick100ms = false, g_bTick250ms = false,
     g_bTick500ms = false, g_bTick1s = false;
float g_fTickAcc25ms = 0, g_fTickAcc50ms = 0, g_fTickAcc100ms = 0, g_fTickAcc250ms = 0,
      g_fTickAcc500ms = 0, g_fTickAcc1s = 0;

namespace {

struct Tick {
  float fPeriod;
  bool* pFlag;
  float* pAcc;
};

// The order is part of the game: 0.1, 0.025, 1, 0.5, 0.05, 0.25 s.
const Tick kTicks[] = {
    {0.1f, &g_bTick100ms, &g_fTickAcc100ms}, {0.025f, &g_bTick25ms, &g_fTickAcc25ms},
    {1.0f, &g_bTick1s, &g_fTickAcc1s},       {0.5f, &g_bTick500ms, &g_fTickAcc500ms},
    {0.05f, &g_bTick50ms, &g_fTickAcc50ms},  {0.25f, &g_bTick250ms, &g_fTickAcc250ms},
};

// The button's ups and downs reported since the frame last looked, oldest first. A frame takes
// one of them, so a tap that goes down and up between two frames is still pressed in one frame and
// released in the next; a frame with none left takes the button as it is now.
struct PendingEdges {
  bool aDown[8] = {};
  int nCount = 0;

  void Push(bool bDown) {
    if (nCount < int(std::size(aDown))) aDown[nCount++] = bDown;
  }
  bool Take(bool bNow) {
    if (nCount == 0) return bNow;
    const bool bDown = aDown[0];
    std::copy(aDown + 1, aDown + nCount, aDown);
    --nCount;
    return bDown;
  }
};

PendingEdges g_LeftEdges, g_RightEdges;

// Every press is seen: it is pressed for one frame and always ends in a released frame, also
// when it lasted a single frame or began in the frame right after a release.
int NextButtonState(int nState, bool bDown) {
  switch (nState) {
    case BTN_UP: return bDown ? BTN_PRESSED : BTN_UP;
    case BTN_PRESSED: return bDown ? BTN_HELD : BTN_RELEASED;
    case BTN_HELD: return bDown ? BTN_HELD : BTN_RELEASED;
    default: return bDown ? BTN_PRESSED : BTN_UP;
  }
}

}  // namespace

float ClampFrameTime(float fElapsed) {
  // Written so that NaN fails the test too: a NaN let through would poison every accumulator.
  if (!(fElapsed >= 0.0f && fElapsed <= 0.04f)) return 0.04f;
  return fElapsed;
}

void AdvanceTickFlags(float dt) {
  for (const Tick& tick : kTicks) {
    *tick.pAcc += dt;
    if (*tick.pAcc > tick.fPeriod) {
      *tick.pFlag = true;
      *tick.pAcc -= tick.fPeriod;
      while (*tick.pAcc > tick.fPeriod) *tick.pAcc -= tick.fPeriod;
    }
  }
}

void ClearTickFlags() {
  for (const Tick& tick : kTicks) *tick.pFlag = false;
}

void ReportMouseButtons(bool bLeft, bool bRight) {
  if (bLeft != g_bLeftDown) g_LeftEdges.Push(bLeft);
  if (bRight != g_bRightDown) g_RightEdges.Push(bRight);
  g_bLeftDown = bLeft;
  g_bRightDown = bRight;
}

void ResetMouseButtons() {
  g_nLeftButton = g_nRightButton = BTN_UP;
  g_LeftEdges = g_RightEdges = PendingEdges{};
}

void ResetFrameMoveState() {
  ResetMouseButtons();
  g_bLeftDown = g_bRightDown = false;
  g_nMouseX = g_nMouseY = 0;
  g_bKeyPressed = false;
  for (const Tick& tick : kTicks) *tick.pAcc = 0.0f;
  ClearTickFlags();
}

void UpdateMouseButtons() {
  g_nLeftButton = NextButtonState(g_nLeftButton, g_LeftEdges.Take(g_bLeftDown));
  g_nRightButton = NextButtonState(g_nRightButton, g_RightEdges.Take(g_bRightDown));
}
