// CInterfaceManager: every window and control of the game's menus, the tooltip and the custom
// cursor's bank. Windows are built from WindowDesc integer tables; a window is looked up by id,
// bottom-most first.
//
// It owns two sprite banks of "media.sfp": the interface bank (every sprite of the windows, the
// software cursor and the carried item) and the in-game interface bank (drawn from by the board's
// HUD and power tools). The loading screen loads both; the destroy hook releases both.
#pragma once
#include <vector>

#include "media/sprite_bank.h"
#include "platform/app.h"
#include "platform/gfx.h"

// TODO: move to the window catalogue with the rest of the window ids and their tables.
enum WindowId {
  WND_ENTER_NAME = 2,
  WND_PAUSE = 6,
  WND_BOTTOM_BAR = 10,
};

// TODO: the catalogue's real tables (controls included); these carry only id and position.
inline constexpr int g_WndPauseDesc[] = {WND_PAUSE, 220, 80, -1};
inline constexpr int g_WndEnterNameDesc[] = {WND_ENTER_NAME, 220, 80, -1};
inline constexpr int g_WndBottomBarDesc[] = {WND_BOTTOM_BAR, 0, 0, -1};

// TODO: controls, fades, slides, drawing and input are missing; a window is only its id and
// whether it is modal.
class CInterfaceWindow {
 public:
  int m_nId = 0;
  bool m_bModal = false;
};

// TODO: controls, input, tooltips, drawing; so far the manager keeps its two banks, the window
// list, the modal flag and the requested tooltip so the shell's rules can run.
class CInterfaceManager {
 public:
  CInterfaceManager() = default;
  ~CInterfaceManager();
  CInterfaceManager(const CInterfaceManager&) = delete;
  CInterfaceManager& operator=(const CInterfaceManager&) = delete;
  void Update(float dt, float t);  // recomputes the modal flag, removes closed windows
  void Render(float t);
  CInterfaceWindow* CreateWindow(const int* pDesc, int nCount, bool bModal, bool bFocusable,
                                 bool bFadeIn, bool bFadeOut, bool bTimed, float fSeconds,
                                 bool bSlideIn, bool bSlideOut, float fDx, float fDy);
  CInterfaceWindow* GetWindow(int nId);  // the bottom-most window with that id, or null
  void CloseAllWindows(bool bInstant);
  void CloseTopWindow();
  void OnKeyDown(app::Key key);
  void OnChar(char16_t ch);
  void ShowTooltip(int nRow);  // -1: let the tooltip fade out
  void HideTooltip();          // at once
  // The bank's load result; a negative one (missing archive or entry) is logged and the game goes
  // on with an empty bank, which measures 0 and draws nothing.
  int LoadSprites(int nEntry);
  int LoadIngameSprites(int nEntry);
  // Each returns the first negative result of the two banks' hooks, the interface bank first.
  int OnResetDevice();  // stores the device and hands it to both banks
  int OnLostDevice();
  int OnDestroyDevice();  // releases both banks' textures and records

  gfx::Device* m_pDevice = nullptr;

  bool m_bModal = false;
  int m_nTooltipRequested = -1;
  float m_fTooltipAlpha = 0.0f;
  std::vector<CInterfaceWindow*> m_Windows;  // bottom first
  CSpriteBank m_Sprites;        // "media.sfp" entry 42
  CSpriteBank m_IngameSprites;  // "media.sfp" entry 37
};

extern CInterfaceManager g_InterfaceManager;
