// The HUD drawn on the null device, its draws recorded: the built string table, the in-game
// interface bank and the two fonts the HUD writes in, a sprite batch begun and a level in play.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/folders.h"
#include "board/level.h"
#include "interface/interface_manager.h"
#include "media/bitmap_font.h"
#include "media/media_entries.h"
#include "media/string_table.h"
#include "platform/crt.h"
#include "platform/record.h"
#include "platform/sprite.h"
#include "shell/device_hooks.h"

class HudOnNullDevice : public ::testing::Test {
 protected:
  void SetUp() override {
    g_szAppPath = crt::FromUtf8(std::string(ORVANDEL_BIN_DIR) + "/");
    ASSERT_TRUE(LoadStringTable());
    ASSERT_EQ(gfx::CreateDevice(gfx::Backend::Null), 0);
    ASSERT_EQ(g_InterfaceManager.OnResetDevice(), 0);
    ASSERT_EQ(g_InterfaceManager.LoadIngameSprites(MediaEntry(MEDIA_HUD)), 0);
    for (int f : {1, 2}) g_Fonts[f].SetDevice(gfx::GetDevice());
    ASSERT_EQ(g_Fonts[1].Load(MediaEntry(MEDIA_FONT1_GLYPHS), MediaEntry(MEDIA_FONT1_PICTURE)), 0);
    ASSERT_EQ(g_Fonts[2].Load(MediaEntry(MEDIA_FONT2_GLYPHS), MediaEntry(MEDIA_FONT2_PICTURE)), 0);
    ASSERT_EQ(gfx::CreateSpriteBatch(&g_pSprite), 0);
    ASSERT_EQ(gfx::Begin(g_pSprite, gfx::kSpriteAlphaBlend | gfx::kSpriteObjectSpace), 0);
    g_Level.m_nState = Play;
  }
  void TearDown() override {
    record::Stop();
    gfx::End(g_pSprite);
    gfx::ReleaseSpriteBatch(g_pSprite);
    g_pSprite = nullptr;
    for (int f : {1, 2}) g_Fonts[f].Release();
    g_InterfaceManager.OnDestroyDevice();
    gfx::DestroyDevice();
  }
  // One HUD frame, recorded; the frame leaves the batch and blending as it found them.
  static std::vector<record::Call> Draws() {
    record::Start();
    g_Level.RenderHud(0);
    gfx::Flush(g_pSprite);
    record::Stop();
    EXPECT_TRUE(record::MissingFlushes().empty());
    EXPECT_TRUE(record::FrameEndProblems(g_pSprite).empty());
    return record::Of(record::Op::SpriteDraw);
  }
};
