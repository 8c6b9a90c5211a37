// The interface manager over the null device with the built interface bank, the three fonts and
// the string table, the mouse driven by hand, and every event the manager raises written down.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/folders.h"
#include "base/log.h"
#include "interface/interface_internal.h"
#include "interface/interface_manager.h"
#include "media/bitmap_font.h"
#include "media/media_entries.h"
#include "media/string_table.h"
#include "platform/crt.h"
#include "platform/gfx.h"
#include "shell/frame_move.h"
#include "shell/transition.h"

struct GuiEvent {
  int nEvent, nControlId, nWindowId, nValue;
  bool operator==(const GuiEvent&) const = default;
};

inline std::vector<GuiEvent> g_TestEvents;
// Run inside the handler, after the event is written down.
inline void (*g_pTestEventAction)(const GuiEvent&) = nullptr;

inline int RecordGuiEvent(int nEvent, int nControlId, int nWindowId, int nValue) {
  g_TestEvents.push_back({nEvent, nControlId, nWindowId, nValue});
  if (g_pTestEventAction) g_pTestEventAction(g_TestEvents.back());
  return 0;
}

class InterfaceTest : public ::testing::Test {
 public:
  void SetUp() override {
    g_szAppPath = crt::FromUtf8(std::string(ORVANDEL_BIN_DIR) + "/");
    ASSERT_TRUE(LoadStringTable());
    ASSERT_EQ(gfx::CreateDevice(gfx::Backend::Null), 0);
    ASSERT_EQ(g_InterfaceManager.OnResetDevice(), 0);
    ASSERT_EQ(g_InterfaceManager.LoadSprites(MediaEntry(MEDIA_INTERFACE)), 0);
    const int entries[3][2] = {{MediaEntry(MEDIA_FONT0_GLYPHS), MediaEntry(MEDIA_FONT0_PICTURE)},
                               {MediaEntry(MEDIA_FONT1_GLYPHS), MediaEntry(MEDIA_FONT1_PICTURE)},
                               {MediaEntry(MEDIA_FONT2_GLYPHS), MediaEntry(MEDIA_FONT2_PICTURE)}};
    for (int i = 0; i < 3; ++i) {
      g_Fonts[i].SetDevice(gfx::GetDevice());
      ASSERT_EQ(g_Fonts[i].Load(entries[i][0], entries[i][1]), 0);
    }
    g_pGuiEventHandler = &RecordGuiEvent;
    g_TestEvents.clear();
    g_pTestEventAction = nullptr;
    SetLogSink(&m_Log);
    Mouse(-100, -100, BTN_UP);
  }
  void TearDown() override {
    SetLogSink(nullptr);
    g_InterfaceManager.CloseAllWindows(true);
    g_InterfaceManager.Update(0, 0);
    for (CBitmapFont& font : g_Fonts) font.Release();
    g_InterfaceManager.OnDestroyDevice();
    gfx::DestroyDevice();
  }

  static void Mouse(int x, int y, int button) {
    g_nMouseX = x;
    g_nMouseY = y;
    g_nLeftButton = button;
  }
  // A whole click as the windows see it: pressed, held, released, up, one frame each.
  static void Frames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) g_InterfaceManager.Update(dt, 0);
  }
  // A window opened at once: no fade, no slide.
  static CInterfaceWindow* Open(const std::vector<int>& desc, bool bFadeIn = false) {
    return g_InterfaceManager.CreateWindow(desc.data(), int(desc.size()), true, true, bFadeIn, true,
                                           false, 0, false, false, 0, 0);
  }
  static CInterfaceControl* Control(CInterfaceWindow* pWindow, size_t i) {
    return pWindow && i < pWindow->m_Controls.size() ? pWindow->m_Controls[i] : nullptr;
  }
  // The middle of a control's rectangle.
  static void MouseOn(const CInterfaceControl& c, int button) {
    Mouse(c.m_nX + c.m_nW / 2, c.m_nY + c.m_nH / 2, button);
  }
  static void SetText(int nId, const std::u16string& text) {
    ASSERT_TRUE(g_pStrings->SetString(nId, text.c_str()));
  }
  static std::u16string Words(int n) {
    std::u16string s;
    for (int i = 0; i < n; ++i) s += u"word ";
    return s;
  }

  std::vector<std::string> m_Log;
};
