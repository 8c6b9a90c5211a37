// CInterfaceManager: every window and control of the game's menus, the tooltip and the custom
// cursor's bank. Windows are built from WindowDesc integer tables (window id, x, y, then one
// record per control: type, id, x, y, w, h, text id and the type's extras); a window is looked
// up by id, bottom-most first, a control by id, top window first.
//
// It owns two sprite banks of "media.sfp": the interface bank (every sprite of the windows, the
// software cursor and the carried item) and the in-game interface bank (drawn from by the board's
// HUD and power tools). The loading screen loads both; the destroy hook releases both.
//
// Files: interface_manager.cpp (the manager, banks and device hooks), interface_window.cpp (window
// life cycle, closing, focus, look-ups), interface_parse.cpp (tables and control creation),
// interface_input.cpp (the input pass and its events), interface_tooltip.cpp, interface_edit.cpp
// (typing and keys), dialogue_lines.cpp (the open dialogue's lines and how a press moves them
// on), interface_render.cpp (all drawing: windows, controls, tooltip, panels and the dialogue).
#pragma once
#include <cstdint>
#include <vector>

#include "interface/window_catalogue.h"
#include "media/sprite_anim.h"
#include "media/sprite_bank.h"
#include "platform/app.h"
#include "platform/gfx.h"
#include "platform/math.h"

// The eighteen kinds of control; a table record's extras follow the text id.
enum ControlType {
  CT_BUTTON = 0,         // extras: tooltip
  CT_TITLED_PANEL = 1,   // none
  CT_VSCROLL = 2,        // linked id
  CT_TEXT = 3,           // font, text flags, scale percent
  CT_HSLIDER = 4,        // none
  CT_TEXTBOX = 5,        // font
  CT_TEXTBOX_2 = 6,      // font; the same as CT_TEXTBOX in every respect
  CT_EDIT = 7,           // none
  CT_CHECKBOX = 8,       // tooltip
  CT_PANEL = 9,          // none; the text id is the frame style
  CT_LIST = 10,          // none
  CT_IMAGE_BUTTON = 11,  // animation, tooltip
  CT_ARROW = 12,         // frame style
  CT_DIALOGUE = 13,      // none; the text id is the dialogue index
  CT_HIGHSCORES = 14,    // none; the text id is the row to highlight
  CT_BACKDROP = 15,      // none
  CT_DIM = 16,           // none
  CT_MESSAGE = 17,       // font
  CT_COUNT = 18,
};

// The first argument of OnGUIEvent. Code 5 is never raised.
enum UIEvent {
  UIE_CLICK = 0,
  UIE_TIMER = 1,
  UIE_SCROLL = 2,
  UIE_SLIDER = 3,
  UIE_CHECK = 4,
  UIE_MOUSE_LEAVE = 6,
  UIE_LIST_SELECT = 7,
};

// The hot field: the low nibble is the hover, the second the press (the whole control, or the
// first arrow, the thumb, the last arrow). Only one nibble is set at a time.
inline constexpr uint16_t HOT_HOVER = 0x000F;
inline constexpr uint16_t HOT_PRESS = 0x00F0;
inline constexpr uint16_t HOT_FIRST_ARROW = 0x0010;
inline constexpr uint16_t HOT_THUMB = 0x0020;
inline constexpr uint16_t HOT_LAST_ARROW = 0x0030;
inline constexpr uint16_t HOT_HOVER_MASK = 0x000F;
inline constexpr uint16_t HOT_PRESS_MASK = 0x00F0;

// Interface-bank (entry 42) animations.
enum InterfaceAnim {
  IFA_BUTTON = 0,
  IFA_SLIDER = 1,
  IFA_CHECKBOX = 2,
  IFA_PANEL = 3,  // the default panel style
  IFA_EDIT = 4,
  IFA_ARROW = 5,
  IFA_CURSOR = 6,
  IFA_LIST_SELECTION = 7,
  IFA_BOX_PANEL = 8,  // text boxes, lists, titled panels
  IFA_BACKDROP = 9,
  IFA_CARRIED = 10,
  IFA_OK_BUTTON = 12,
  IFA_SCROLLBAR = 13,
  IFA_CALLOUT = 14,
  IFA_PORTRAITS = 16,  // step = speaker 0 to 6; step 1 is also the message icon
  IFA_MESSAGE_PANEL = 17,
};

inline constexpr int EDIT_MAX_LENGTH = 10;   // characters an edit takes
inline constexpr int EDIT_BUFFER_SIZE = 11;  // with the terminator
inline constexpr uint16_t GLYPH_NONE = 0xFFFF;
inline constexpr uint16_t GLYPH_CARET = 75;
inline constexpr int ID_ENTER_CLICK = 22;  // the control id Enter in an edit clicks
inline constexpr int ID_AUTO_OK = 40;      // the automatic OK button of a text box
inline constexpr int SPEAKER_COUNT = 7;
inline constexpr int TOOLTIP_ROWS = 23;

// A row of g_TooltipDescs: text id; x (-1: centred on the 800-pixel screen); y; width; height
// (-1: fitted to the text).
struct TooltipDesc {
  int nTextId, x, y, w, h;
};
extern const TooltipDesc g_TooltipDescs[TOOLTIP_ROWS];

// The lines of the open dialogue (one list: the game opens one dialogue at a time) and the
// dialogue records: (speaker, text id) pairs, then -2 and zeros. Both live in
// interface/dialogue_lines.cpp; the speaker colours with the drawing.
inline constexpr int DIALOGUE_COUNT = 7;  // ids 71 to 77, index id - 71
inline constexpr int DIALOGUE_DESC_SIZE = 20;
inline constexpr int DIALOGUE_END = -2;
inline constexpr int MAX_DIALOGUE_LINES = 20;
struct DialogueLine {
  int nSpeaker;
  int nTextId;
  float fAlpha;
};
struct DialogueLineList {
  DialogueLine lines[MAX_DIALOGUE_LINES];
  int nCount = 0;
};
extern DialogueLineList g_DialogueLines;
void ResetDialogueLines();  // no line, as at start-up
extern const int g_DialogueDescs[DIALOGUE_COUNT][DIALOGUE_DESC_SIZE];
// The text colour of each speaker (RGB; the alpha byte is ignored).
extern const uint32_t g_DialogueSpeakerColours[SPEAKER_COUNT];

class CInterfaceWindow;

class CInterfaceControl {
 public:
  CInterfaceControl() = default;
  ~CInterfaceControl();
  CInterfaceControl(const CInterfaceControl&) = delete;
  CInterfaceControl& operator=(const CInterfaceControl&) = delete;

  // Moves a scrollbar's or slider's value by a signed number of pixels, within 0 to maximum;
  // true when it changed.
  bool Scroll(int nStep);
  void Render(CInterfaceWindow& window, float fTime);

  int m_nId = 0;                     // several controls may share an id (0 for decorations)
  int m_nType = 0;                   // ControlType
  int m_nX = 0, m_nY = 0;            // absolute screen pixels
  int m_nW = 0, m_nH = 0;            // for CT_ARROW the end point
  int m_nTextId = -1;                // -1 none; CT_PANEL frame style, CT_DIALOGUE dialogue index,
                                     // CT_HIGHSCORES row to highlight
  int m_nPartAW = 0, m_nPartAH = 0;  // left cap, up or left arrow
  int m_nPartBW = 0, m_nPartBH = 0;  // right cap, down or right arrow
  uint16_t m_wHot = 0;               // HOT_*
  int m_nValue = 0;                  // thumb travel, scroll offset, or the next dialogue pair
  int m_nMax = 0;
  float m_fRatio = 0.0f;          // value / maximum; CT_HIGHSCORES the reveal counter
  int m_nLinkedId = -1;           // CT_VSCROLL: the control it scrolls
  char16_t* m_pChars = nullptr;   // CT_EDIT: 11 units, owned
  uint16_t* m_pGlyphs = nullptr;  // CT_EDIT: 11 glyph codes, owned
  int m_nLength = 0;              // glyphs of the text id; an edit's current length
  bool m_bChecked = false;
  int m_nThumbW = 0, m_nThumbH = 0;
  int m_nAnimation = 0;      // interface-bank animation of the frame
  bool m_bDisabled = false;  // drawn dimmed, takes no input
  int m_nTextFlags = 0;      // CT_TEXT font flags; CT_ARROW frame style
  int m_nScale = 100;        // CT_TEXT size in percent
  int m_nTooltip = -1;       // row of g_TooltipDescs while hovered
  int m_nFont = 0;           // g_Fonts index 0 to 2
  ::Rect m_rcText = {0, 0, 0, 0};
  int m_nSelection = 0;                   // CT_LIST
  int m_nRows = 0;                        // CT_LIST selectable rows, set by the opener
  float m_fGlow = 0.0f;                   // hover glow 0 to 1
  CInterfaceWindow* m_pWindow = nullptr;  // the window that holds it
};

class CInterfaceWindow {
 public:
  CInterfaceWindow() = default;
  ~CInterfaceWindow();  // frees the controls
  CInterfaceWindow(const CInterfaceWindow&) = delete;
  CInterfaceWindow& operator=(const CInterfaceWindow&) = delete;

  // Both move the corner and every control's x and y; the base position, a control's end
  // point (w, h of an arrow) and text rectangle stay.
  void MoveTo(int x, int y);
  void MoveBy(int dx, int dy);
  // Opaque white while not fading, else white with the draw alpha.
  uint32_t GetColour() const;
  void Render(float fTime);
  // True when the window takes input: not closing and fully faded in.
  bool IsFullyOpen() const { return !m_bClosing && m_fFading == 0.0f; }

  CSpriteAnim m_Anim;  // scratch instance for the window's sprites, in the window colour
  int m_nId = 0;
  bool m_bModal = false;
  bool m_bFocusable = false;
  bool m_bTimed = false;
  float m_fSeconds = 0.0f;
  bool m_bFadeIn = false;
  bool m_bFadeOut = false;
  float m_fAlpha = 1.0f;
  int m_nX = 0, m_nY = 0;
  bool m_bSliding = false;
  bool m_bSlideIn = false;
  bool m_bSlideOut = false;
  float m_fSlideDx = 0.0f, m_fSlideDy = 0.0f;
  float m_fBaseX = 0.0f, m_fBaseY = 0.0f;
  float m_fSlideProgress = 1.0f;               // 1 is the base position
  std::vector<CInterfaceControl*> m_Controls;  // owned, in table order
  float m_fFading = 0.0f;                      // 1.0 while a fade runs
  bool m_bClosing = false;
  float m_fDrawAlpha = 1.0f;
};

// The one handler of every interface event: event is a UIEvent, the control id -1 for a timer,
// value the selected row of a list. Defined with the window catalogue's menu actions
// (interface/gui_event.cpp).
int OnGUIEvent(int nEvent, int nControlId, int nWindowId, int nValue);
// The quit buttons' way out, also the window's close: saves the progress and the high scores,
// then ends the main loop.
void QuitGame();
// Where the manager sends its events: OnGUIEvent unless a test listens instead.
using GuiEventHandler = int (*)(int nEvent, int nControlId, int nWindowId, int nValue);
extern GuiEventHandler g_pGuiEventHandler;

// The input pass's state.
extern bool g_bDragging;                   // a thumb is being dragged
extern CInterfaceControl* g_pDragControl;  // the dragged control, null none
extern float g_fScrollRepeat;              // seconds towards the next step of a held arrow
extern int g_nLastMouseX, g_nLastMouseY;   // the mouse at the previous input pass
extern float g_fCaretBlink;                // edit caret phase, 0 to 0.5
// The pass's state as at start-up, events to OnGUIEvent; queued events are dropped unsent.
void ResetInterfaceInput();

class CInterfaceManager {
 public:
  CInterfaceManager() = default;
  ~CInterfaceManager();
  CInterfaceManager(const CInterfaceManager&) = delete;
  CInterfaceManager& operator=(const CInterfaceManager&) = delete;

  // The per-frame step: the windows' timers, fades, slides and removals, the caret, then the
  // input pass of the focus window and the tooltip. t is not used.
  void Update(float dt, float t);
  // Every window bottom up with its controls, then the tooltip.
  void Render(float t);
  // Builds the window from the table (nCount integers at most, or up to a record of type -1),
  // puts it on top and recomputes the focus. A table that does not parse is cut at the
  // offending record (logged). Null only for a table shorter than its three header integers.
  CInterfaceWindow* CreateWindow(const int* pDesc, int nCount, bool bModal, bool bFocusable,
                                 bool bFadeIn, bool bFadeOut, bool bTimed, float fSeconds,
                                 bool bSlideIn, bool bSlideOut, float fDx, float fDy);
  CInterfaceWindow* GetWindow(int nId);      // the bottom-most window with that id, or null
  CInterfaceControl* GetControl(int nId);    // top window first, controls in order, or null
  CInterfaceWindow* GetFocusWindow();        // the topmost focusable window, or null
  void CloseTopWindow();                     // the topmost window not already closing
  void CloseAllWindows(bool bInstant);       // instant: no fade or slide out
  void CloseWindow(int nId, bool bFadeOut);  // the topmost with that id, never sliding out
  // Backspace and Enter of every window's edits, or Enter and Escape of a message box; true
  // when a message box took the key.
  bool OnKeyDown(app::Key key);
  void OnChar(char16_t ch);  // letters and digits into every window's edits, none behind a message
  void ShowTooltip(int nRow);  // -1: let the tooltip fade out
  // A control's tooltip, shown while it is hovered: moved off the title band of the control's
  // window (above the window where the screen has room, else below the band).
  void ShowTooltipFor(const CInterfaceControl& control);
  void HideTooltip();  // at once
  // Opens dialogue nId (71 to 77) unless it was seen, marking it seen first; the window, or null
  // when it was seen or the id has no dialogue (interface/dialogues.cpp).
  CInterfaceWindow* ShowDialogue(int nId);

  // The panels, also drawn by the scenes, the board's HUD and the town. A panel's rectangle is
  // its inner area; with a text id of 0 or more the height comes from the text.
  void DrawPanel(int nStyle, int x, int y, int w, int h, int nTextId, float fAlpha);
  // The same style's frame inside the rectangle instead, the title on its top edge.
  void DrawTitledPanel(int nStyle, int x, int y, int w, int h, int nTextId, float fAlpha);
  // A bubble whose tail points down at (ax, ay), kept on the screen.
  void DrawCallout(int nStyle, int ax, int ay, int w, int nTextId, int nFont, float fAlpha);
  // The dialogue screen of a CT_DIALOGUE control: dimming, the lines, the bands, the prompt.
  void DrawDialogue(const CInterfaceWindow& window, const CInterfaceControl& control);
  void RenderTooltip();
  void StepTooltip(float dt);  // the delay, fade, wobble and scroll of the tooltip

  // The bank's load result; a negative one (missing archive or entry) is logged and the game goes
  // on with an empty bank, which measures 0 and draws nothing.
  int LoadSprites(int nEntry);
  int LoadIngameSprites(int nEntry);
  // Each returns the first negative result of the two banks' hooks, the interface bank first.
  int OnResetDevice();  // stores the device and hands it to both banks
  int OnLostDevice();
  int OnDestroyDevice();  // releases both banks' textures and records

  std::vector<CInterfaceWindow*> m_Windows;  // owned, bottom first
  gfx::Device* m_pDevice = nullptr;
  CInterfaceWindow* m_pFocus = nullptr;

  // The tooltip.
  float m_fTooltipAlpha = 0.0f;
  int m_nTooltipRequested = -1;
  int m_nTooltipShown = -1;       // what the drawing shows
  float m_fTooltipScroll = 0.0f;  // pixels
  float m_fTooltipScrollRange = 0.0f;
  float m_fTooltipScrollPause = 0.0f;  // seconds
  float m_fTooltipWobble = 0.0f;       // amplitude in pixels
  float m_fTooltipWobblePhase = 0.0f;
  float m_fTooltipDelay = 1.0f;  // seconds before a first request shows
  int m_nTooltipTextId = -1;
  bool m_bTooltipScrolling = false;
  ::Rect m_rcTooltip = {0, 0, 0, 0};

  bool m_bModal = false;        // any open window is modal; recomputed at the start of every update
  CSpriteBank m_Sprites;        // "media.sfp" entry 42
  CSpriteBank m_IngameSprites;  // "media.sfp" entry 37
};

extern CInterfaceManager g_InterfaceManager;
void ResetInterfaceManager();  // no window, no bank: the manager as the program made it

// Tutorials (interface/tutorials.cpp; tables and queue in interface/tutorials.h). ShowTutorial
// opens tutorial nId (50 to 68) now unless it was seen and bForce is false, marking it seen
// first; the window, or null when none opened. QueueTutorial asks for it to open after fDelay
// seconds once no modal window is open; a queued one is replaced only after its delay ran out.
CInterfaceWindow* ShowTutorial(int nId, bool bForce, bool bModal);
void QueueTutorial(float fDelay, int nId, bool bForce, bool bModal);
