// What the manager's own files share: measuring from the interface bank and the fonts, the
// table parser, the event queue and the steps of the update.
#pragma once
#include <cstdint>

#include "interface/interface_manager.h"

// The hit box of one step of an interface-bank animation (all 0 when the bank lacks it).
SpriteHitBox InterfaceHitBox(int nAnimation, int nStep);
// A string's glyphs and their count (null and 0 for no text or no string table).
const uint16_t* TextGlyphs(int nTextId);
int TextLength(int nTextId);
// The text wrapped at nWidth in font nFont with that font's line height; 0 for no text.
int WrappedTextHeight(int nFont, int nTextId, int nWidth);
int FontLineHeight(int nFont);

// A list shows as many whole rows as fit its height, from a first row that follows its scroll
// offset (interface_list.cpp); drawing and presses both go by them.
int ListVisibleRows(const CInterfaceControl& list);
int ListFirstRow(const CInterfaceControl& list);
// Scrolls the list, and its bar with it, just far enough for the row to show whole.
void ScrollListToRow(CInterfaceControl& list, int nRow);
// Scrolls the list, and its bar with it, one row up (nDir -1) or down (1): the first row shown
// moves by one, or the list goes to the end it is short of. False when it is at that end already.
bool ScrollListByRow(CInterfaceControl& list, int nDir);

// Reads the control records of a table from integer 3 on into the window.
void ParseControls(CInterfaceWindow& window, const int* pDesc, int nCount);
// Empties the dialogue lines and shows the first line of the control's dialogue.
void StartDialogue(CInterfaceControl& control);
// The dialogue's part of the input pass: lines fade in, a press shows the next line or closes the
// window. True when the pass ends.
bool StepDialogue(CInterfaceWindow& window, CInterfaceControl& control, float dt);

// Events wait in a queue while the windows and controls are walked, and reach OnGUIEvent once
// the walk is over, so a handler that closes or removes windows frees nothing under the walk.
// bHideTooltip: the tooltip vanishes once the handler has run (a click).
void QueueGuiEvent(int nEvent, int nControlId, int nWindowId, int nValue,
                   bool bHideTooltip = false);
void DispatchGuiEvents();

// The input pass of the focus window; true when it ended early (the tooltip step is skipped).
bool RunInputPass(CInterfaceWindow& focus, float dt);
// The window takes the mouse: the focus window, fully open, and no screen transition.
bool TakesInput(const CInterfaceWindow* pWindow);
void PlayInterfaceSound(int nId, bool bUnlessPlaying);
