// The tutorial tables, the two openers and the queue. A tutorial is window id = its id at (0, 0)
// with a CT_MESSAGE of width 400 fitted to its text (186 + id - 50) in font 2 and, except for
// tutorial 62, a CT_ARROW of frame style 0 from its start towards its end point.
#include "interface/tutorials.h"

#include <array>

#include "interface/interface_manager.h"
#include "interface/records.h"
#include "media/sound.h"

int g_nQueuedTutorial = -1;
float g_fQueuedTutorialDelay = 0.0f;
bool g_bQueuedTutorialForce = false, g_bQueuedTutorialModal = false;

namespace {

constexpr int kFirst = 50, kLastFlag = 70;

struct TutorialRow {
  int nId;
  int nMessageId, nMessageX, nMessageY;
  bool bArrow;
  int nArrowId, nArrowX, nArrowY, nEndX, nEndY;
};

// Arrows of 53 to 58 and 67 start at (0, 10) and are aimed by the board at the item; 52's and
// 59's are aimed when they open.
constexpr TutorialRow kRows[TUTORIAL_COUNT] = {
    {50, 0, 180, 400, true, 0, 461, 298, 471, 298},
    {51, 0, 180, 320, true, 0, 700, 105, 680, 125},
    {52, 0, 180, 320, true, 14, 0, 163, 0, 183},
    {53, 15, 200, 120, true, 14, 0, 10, 0, 0},
    {54, 15, 200, 120, true, 14, 0, 10, 0, 0},
    {55, 15, 200, 120, true, 14, 0, 10, 0, 0},
    {56, 15, 200, 120, true, 14, 0, 10, 0, 0},
    {57, 15, 200, 120, true, 14, 0, 10, 0, 0},
    {58, 15, 200, 120, true, 14, 0, 10, 0, 0},
    {59, 0, 200, 250, true, 14, 150, 90, 150, 100},
    {60, 0, 200, 250, true, 0, 727, 516, 707, 496},
    {61, 0, 200, 250, true, 0, 727, 516, 707, 496},
    {62, 0, 200, 200, false, 0, 0, 0, 0, 0},
    {63, 0, 180, 300, true, 0, 160, 540, 160, 520},
    {64, 0, 180, 220, true, 0, 510, 50, 510, 70},
    {65, 0, 180, 320, true, 0, 285, 540, 285, 520},
    {66, 0, 180, 320, true, 0, 411, 540, 411, 520},
    {67, 15, 200, 150, true, 14, 0, 10, 0, 0},
    {68, 15, 200, 150, true, 14, 160, 540, 160, 520},
};

constexpr std::array<int, TUTORIAL_DESC_SIZE> BuildDesc(const TutorialRow& r) {
  std::array<int, TUTORIAL_DESC_SIZE> d{};
  int n = 0;
  for (int v : {r.nId, 0, 0}) d[n++] = v;
  for (int v :
       {int(CT_MESSAGE), r.nMessageId, r.nMessageX, r.nMessageY, 400, -1, 186 + r.nId - kFirst, 2})
    d[n++] = v;
  if (r.bArrow)
    for (int v : {int(CT_ARROW), r.nArrowId, r.nArrowX, r.nArrowY, r.nEndX, r.nEndY, -1, 0})
      d[n++] = v;
  d[n] = -1;
  return d;
}

constexpr auto kDescs = [] {
  std::array<std::array<int, TUTORIAL_DESC_SIZE>, TUTORIAL_COUNT> all{};
  for (int i = 0; i < TUTORIAL_COUNT; ++i) all[i] = BuildDesc(kRows[i]);
  return all;
}();

bool Seen(int nId) { return g_Progress[nId] != 0; }

}  // namespace

const std::array<std::array<int, TUTORIAL_DESC_SIZE>, TUTORIAL_COUNT> g_TutorialDescs = kDescs;

int FirstChargedTool(const float charge[4], const float thresholds[4]) {
  for (int i = 0; i < 4; ++i)
    if (charge[i] >= thresholds[i]) return i;
  return 0;
}

int FirstCompleteColumn(const uint32_t masks[4]) {
  for (int i = 0; i < 4; ++i)
    if (masks[i] == 31) return i;
  return 0;
}

void ClearQueuedTutorial() {
  g_nQueuedTutorial = -1;
  g_fQueuedTutorialDelay = 0.0f;
}

void ResetTutorialQueue() {
  ClearQueuedTutorial();
  g_bQueuedTutorialForce = g_bQueuedTutorialModal = false;
}

CInterfaceWindow* ShowTutorial(int nId, bool bForce, bool bModal) {
  if (nId < kFirst || nId > kLastFlag || (Seen(nId) && !bForce)) return nullptr;
  // 69 and 70 keep a seen flag but have no window: asking for them opens nothing and marks
  // nothing seen.
  if (nId - kFirst >= TUTORIAL_COUNT) return nullptr;
  g_InterfaceManager.HideTooltip();
  g_Progress[nId] = 1;
  CInterfaceWindow* pWindow = g_InterfaceManager.CreateWindow(
      g_TutorialDescs[nId - kFirst].data(), TUTORIAL_DESC_SIZE, bModal, true, true, true, false,
      5.0f, false, false, 0.0f, -300.0f);
  if (g_pSoundManager) g_pSoundManager->Play(TUTORIAL_SOUND, 0);
  TutorialOpened(pWindow, nId);
  return pWindow;
}

void QueueTutorial(float fDelay, int nId, bool bForce, bool bModal) {
  if (nId < kFirst || nId > kLastFlag || g_fQueuedTutorialDelay > 0.0f || (Seen(nId) && !bForce))
    return;
  g_nQueuedTutorial = nId;
  g_fQueuedTutorialDelay = fDelay;
  g_bQueuedTutorialForce = bForce;
  g_bQueuedTutorialModal = bModal;
}
