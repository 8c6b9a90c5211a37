// Typing into edit fields: letters and digits of the game's alphabet, at most ten; Backspace
// takes the last one back and Enter clicks the window's OK (control 22). Keys reach only the
// edits of the fully open focus window while no screen transition runs, so a key repeat cannot
// click again on the window that opens after the first click.
#include <locale>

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

}  // namespace

void CInterfaceManager::OnChar(char16_t ch) {
  CInterfaceWindow* pFocus = GetFocusWindow();
  if (!TakesKeys(pFocus) || !g_pStrings) return;
  if (ch < 0x30 || !IsAlphanumeric(ch)) return;  // spaces and punctuation never
  const uint16_t glyph = g_pStrings->CharToGlyph(ch);
  if (glyph == GLYPH_NONE) return;
  for (CInterfaceControl* pControl : pFocus->m_Controls)
    if (pControl->m_nType == CT_EDIT) TypeInto(*pControl, ch, glyph);
}

void CInterfaceManager::OnKeyDown(app::Key key) {
  CInterfaceWindow* pFocus = GetFocusWindow();
  if (!TakesKeys(pFocus)) return;
  bool bHasEdit = false;
  for (CInterfaceControl* pControl : pFocus->m_Controls) {
    if (pControl->m_nType != CT_EDIT) continue;
    bHasEdit = true;
    if (key == app::Key::Backspace) TakeBack(*pControl);
  }
  if (key == app::Key::Enter && bHasEdit) {
    QueueGuiEvent(UIE_CLICK, ID_ENTER_CLICK, pFocus->m_nId, 0);
    DispatchGuiEvents();
  }
}
