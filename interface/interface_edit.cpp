// Typing into edit fields: letters and digits of the game's alphabet, at most ten; Backspace and
// Enter.
#include "interface/interface_manager.h"

// TODO: edits take Backspace and Enter.
void CInterfaceManager::OnKeyDown(app::Key key) {}
// TODO: edits take letters and digits.
void CInterfaceManager::OnChar(char16_t ch) {}
