// Typing into edit fields: letters and digits of the game's alphabet, at most ten; Backspace
// takes the last one back and Enter clicks the window's OK (control 22). Typing and keys reach
// every edit of every window, whatever has the focus and however far it has faded, so letters
// typed while the name box fades in are kept. Only Enter's click waits for the end of a screen
// transition, like every other event: the click that creates a player starts one, so a key repeat
// cannot click twice.
//
// A message box (a name refused, a notice about the player's files) takes the keys while it is
// up: Enter and Escape close it as its OK does once it can be clicked, and nothing reaches the
// fields behind it, so a name is never changed unseen.
#include <locale>
#include <vector>

#include "base/screen_calls.h"
#include "interface/interface_internal.h"
#include "media/string_table.h"

namespace {

// The user's default locale, once; the classic one where the environment names none we have.
const std::locale& UserLocale() {
  static const std::locale locale = [] {
    try {
      return std::locale("");
    } catch (const std::runtime_error&) {
      return std::locale::classic();
    }
  }();
  return locale;
}

bool IsAlphanumeric(char16_t ch) { return std::isalnum(wchar_t(ch), UserLocale()); }

void TypeInto(CInterfaceControl& c, char16_t ch, uint16_t glyph) {
  if (c.m_nLength >= EDIT_MAX_LENGTH || !c.m_pChars || !c.m_pGlyphs) return;
  c.m_pChars[c.m_nLength] = ch;
  c.m_pGlyphs[c.m_nLength] = glyph;
  c.m_nLength += 1;
  PlayInterfaceSound(14, false);
}

void TakeBack(CInterfaceControl& c) {
  if (c.m_nLength <= 0 || !c.m_pChars || !c.m_pGlyphs) return;
  c.m_nLength -= 1;
  c.m_pChars[c.m_nLength] = 0;
  c.m_pGlyphs[c.m_nLength] = GLYPH_NONE;
}

template <typename Visit>
void ForEachEdit(const std::vector<CInterfaceWindow*>& windows, Visit visit) {
  for (CInterfaceWindow* pWindow : windows)
    for (CInterfaceControl* pControl : pWindow->m_Controls)
      if (pControl->m_nType == CT_EDIT) visit(*pWindow, *pControl);
}

// The message box on top that is not already closing, or null.
CInterfaceWindow* MessageBoxUp(const std::vector<CInterfaceWindow*>& windows) {
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    CInterfaceWindow* pWindow = *it;
    const bool bMessage = pWindow->m_nId == WND_MESSAGE || pWindow->m_nId == WND_FILE_NOTICE;
    if (bMessage && !pWindow->m_bClosing) return pWindow;
  }
  return nullptr;
}

}  // namespace

void CInterfaceManager::OnChar(char16_t ch) {
  if (!g_pStrings || MessageBoxUp(m_Windows)) return;
  if (ch < 0x30 || !IsAlphanumeric(ch)) return;  // spaces and punctuation never
  const uint16_t glyph = g_pStrings->CharToGlyph(ch);
  if (glyph == GLYPH_NONE) return;
  ForEachEdit(m_Windows, [&](CInterfaceWindow&, CInterfaceControl& c) { TypeInto(c, ch, glyph); });
}

bool CInterfaceManager::OnKeyDown(app::Key key) {
  if (CInterfaceWindow* pMessage = MessageBoxUp(m_Windows)) {
    const bool bCloses = key == app::Key::Enter || key == app::Key::Escape;
    if (bCloses && TakesInput(pMessage)) {
      QueueGuiEvent(UIE_CLICK, ID_CLOSE_MESSAGE, pMessage->m_nId, 0, true);
      DispatchGuiEvents();
    }
    return true;
  }
  if (key == app::Key::Backspace)
    ForEachEdit(m_Windows, [](CInterfaceWindow&, CInterfaceControl& c) { TakeBack(c); });
  if (key != app::Key::Enter) return false;
  // One click per edit, each from the edit's window. The ids are taken first: a click may close
  // or open windows.
  std::vector<int> clickFrom;
  ForEachEdit(m_Windows,
              [&](CInterfaceWindow& w, CInterfaceControl&) { clickFrom.push_back(w.m_nId); });
  for (int nWindowId : clickFrom) {
    if (g_Transition.bRunning) break;
    QueueGuiEvent(UIE_CLICK, ID_ENTER_CLICK, nWindowId, 0);
    DispatchGuiEvents();
  }
  return false;
}
