// The lines of the open dialogue, the dialogue records a CT_DIALOGUE control plays, and how a
// press moves the dialogue on.
#include <algorithm>

#include "base/frame_input.h"
#include "interface/interface_internal.h"
#include "platform/remake.h"

DialogueLineList g_DialogueLines;

const int g_DialogueDescs[DIALOGUE_COUNT][DIALOGUE_DESC_SIZE] = {
    {0, 294, 1, 295, 0, 296, 1, 297, DIALOGUE_END},
    {1, 298, 0, 299, 1, 300, 0, 301, DIALOGUE_END},
    {1, 302, 2, 303, 0, 304, 2, 305, 1, 306, DIALOGUE_END},
    {0, 307, 3, 308, 1, 309, 3, 310, 0, 311, DIALOGUE_END},
    {1, 312, 4, 313, 0, 314, 4, 315, 0, 316, DIALOGUE_END},
    {0, 317, 5, 318, 0, 319, 5, 320, 1, 321, DIALOGUE_END},
    {0, 322, 1, 323, 6, 324, 0, 325, DIALOGUE_END},
};

namespace {

// The record's pair at nIndex, or false at its end. A dialogue index outside the records is a
// dialogue without lines, and a record without its terminator ends at its last whole pair.
bool PairAt(int nDialogue, int nIndex, int& nSpeaker, int& nTextId) {
  if (nDialogue < 0 || nDialogue >= DIALOGUE_COUNT) return false;
  if (nIndex < 0 || nIndex + 1 >= DIALOGUE_DESC_SIZE) return false;
  const int* pRecord = g_DialogueDescs[nDialogue];
  if (pRecord[nIndex] == DIALOGUE_END) return false;
  nSpeaker = pRecord[nIndex];
  nTextId = pRecord[nIndex + 1];
  return true;
}

void AppendLine(int nSpeaker, int nTextId) {
  if (g_DialogueLines.nCount >= MAX_DIALOGUE_LINES) return;
  g_DialogueLines.lines[g_DialogueLines.nCount++] = {nSpeaker, nTextId, 0.0f};
}

}  // namespace

void StartDialogue(CInterfaceControl& c) {
  g_DialogueLines.nCount = 0;
  int nSpeaker = 0, nTextId = -1;
  if (PairAt(c.m_nTextId, 0, nSpeaker, nTextId)) AppendLine(nSpeaker, nTextId);
  c.m_nValue = 2;
  c.m_fRatio = 0.0f;
}

bool StepDialogue(CInterfaceWindow& w, CInterfaceControl& c, float dt) {
  if (w.m_fDrawAlpha != 1.0f) return false;
  bool bAllShown = true;
  for (int i = 0; i < g_DialogueLines.nCount; ++i) {
    float& fAlpha = g_DialogueLines.lines[i].fAlpha;
    if (fAlpha < 1.0f) fAlpha = std::min(1.0f, fAlpha + 2.0f * dt);
    bAllShown = bAllShown && fAlpha >= 1.0f;
  }
  if (g_nLeftButton != BTN_PRESSED) return false;
  int nSpeaker = 0, nTextId = -1;
  if (!PairAt(c.m_nTextId, c.m_nValue, nSpeaker, nTextId)) {
    if (bAllShown) w.m_bClosing = true;  // its own fade-out applies
    return true;
  }
  AppendLine(nSpeaker, nTextId);
  c.m_nValue += 2;
  return false;
}

void ResetDialogueLines() { Remake(g_DialogueLines); }
