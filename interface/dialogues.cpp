// Opening a dialogue: the full-screen conversation window 26 with its one CT_DIALOGUE control,
// which plays record id - 71 of g_DialogueDescs line by line (the input pass walks it, the
// drawing stacks the lines).
#include "interface/interface_manager.h"
#include "interface/records.h"

CInterfaceWindow* CInterfaceManager::ShowDialogue(int nId) {
  // The picture board asks for 73 plus a group read from its data: an id without a record opens
  // nothing.
  if (nId < PROG_DIALOGUE_FIRST || nId > PROG_DIALOGUE_LAST || g_Progress[nId] != 0) return nullptr;
  g_Progress[nId] = 1;
  const int desc[] = {
      WND_DIALOGUE, 0, 0, CT_DIALOGUE, 0, 0, 0, 800, 600, nId - PROG_DIALOGUE_FIRST};
  return CreateWindow(desc, int(std::size(desc)), true, true, true, true, false, 5.0f, false, false,
                      0.0f, -300.0f);
}
