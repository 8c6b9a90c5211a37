#include <gtest/gtest.h>

#include "media/sprite_anim.h"
#include "media/sprite_bank.h"
#include "media/spr_reader.h"
#include "platform/crt.h"
#include "base/folders.h"
#include "tests/media/media_fixture.h"

namespace {

// Class 0x0001 (rect fields) 1 byte, 0x0002 (part's rect) 2 bytes, 0x0004 (part offsets) 4 bytes,
// 0x0010 (frame's parts) 1 byte, 0x0020 (hit box) 2 bytes, 0x0100 (step's frame) 1 byte,
// 0x0800 (step value) 4 bytes, 0x1000 (animation's steps) 1 byte, 0x2000 (animation flags) 2 bytes.
constexpr uint16_t kMaskA = 0x0002 | 0x0004 | 0x0020 | 0x0800 | 0x2000;
constexpr uint16_t kMaskB = 0x0001 | 0x0004 | 0x0010 | 0x0100 | 0x0800 | 0x1000;

// Two names, two rects without texture ids, one part, one frame with a hit box, steps with
// values but no durations, two animations (one looping).
std::vector<uint8_t> MixedWidthBank() {
  const uint16_t flags = SPR_NAMES | SPR_RECTS | SPR_PARTS | SPR_FRAMES | SPR_FRAME_HITBOX |
                         SPR_STEPS | SPR_STEP_VALUE | SPR_ANIMATIONS;
  Bytes b;
  b.u8('0').u16(flags).u16(kMaskA).u16(kMaskB).u8(2);
  b.str("070-page.png").str("999-missing");
  b.u16(2)
      .var(1, 0xFF)
      .var(1, 0x05)
      .var(1, 0xFF)
      .var(1, 0x80)
      .var(1, 0x10)
      .var(1, 0x20)
      .var(1, 0x08)
      .var(1, 0x04);
  b.u16(1).var(2, 1).var(4, -300).var(4, 70000);
  b.u16(1).u8(1).var(1, 0).var(2, -2).var(2, 3).var(2, 40).var(2, 41);
  b.u16(2).var(1, 0).var(4, 0xA0030001).var(1, 0).var(4, 7);
  b.u16(2).var(2, 1).u8(2).var(1, 0).var(1, 1).var(2, 0).u8(1).var(1, 1);
  return b.v;
}

void InstallBank(const std::vector<uint8_t>& bank) {
  InstallMediaArchive({{"000-bank.spr", bank}, {"070-page.png", {0x89, 'P', 'N', 'G'}}});
}

}  // namespace

TEST(SpriteBank, ReadsEveryFieldWidthWithSignsAndDefaults) {
  InstallBank(MixedWidthBank());
  CSpriteBank bank;
  ASSERT_EQ(bank.Load(0), 0);
  EXPECT_EQ(bank.m_bLoaded, 1);
  ASSERT_EQ(bank.m_TextureNames.size(), 2u);
  EXPECT_EQ(bank.m_TextureNames[1], "999-missing");

  ASSERT_EQ(bank.m_Rects.size(), 2u);
  const CSpriteBank::Rect& r = bank.m_Rects[0];
  EXPECT_EQ(r.m_nTexture, 0);  // no texture-id byte in this file
  EXPECT_EQ(r.m_nX, -1);       // 1-byte signed
  EXPECT_EQ(r.m_nW, 255);      // 1-byte unsigned
  EXPECT_EQ(r.m_nH, 128);
  EXPECT_EQ(r.m_rcSource.left, -1);
  EXPECT_EQ(r.m_rcSource.top, 5);
  EXPECT_EQ(r.m_rcSource.right, 254);
  EXPECT_EQ(r.m_rcSource.bottom, 133);

  ASSERT_EQ(bank.m_Parts.size(), 1u);
  EXPECT_EQ(bank.m_Parts[0].m_nRect, 1);
  EXPECT_EQ(bank.m_Parts[0].m_nOffsetX, -300);  // 4-byte signed
  EXPECT_EQ(bank.m_Parts[0].m_nOffsetY, 70000);

  ASSERT_EQ(bank.m_Frames.size(), 1u);
  const CSpriteBank::Frame& f = bank.m_Frames[0];
  EXPECT_EQ(f.m_nHitX, -2);
  EXPECT_EQ(f.m_nHitH, 41);
  EXPECT_TRUE(f.m_Points.empty());

  ASSERT_EQ(bank.m_Steps.size(), 2u);
  EXPECT_EQ(bank.m_Steps[0].m_nDuration, 1);  // no duration section: 1/100 s
  EXPECT_EQ(static_cast<uint32_t>(bank.m_Steps[0].m_nValue), 0xA0030001u);
  EXPECT_EQ(bank.m_Steps[1].m_nMoveX, 0);

  EXPECT_EQ(bank.GetAnimationLength(0), 2);
  EXPECT_EQ(bank.GetAnimationLength(1), 1);
  EXPECT_EQ(bank.GetAnimationLength(2), -1);  // the count itself
  EXPECT_EQ(bank.GetAnimationLength(-1), -1);
  EXPECT_TRUE(bank.GetAnimation(0)->m_nFlags & ANIM_LOOP);
  EXPECT_FALSE(bank.GetAnimation(1)->m_nFlags & ANIM_LOOP);
  EXPECT_EQ(bank.GetStep(0, 1)->m_nValue, 7);
  EXPECT_EQ(bank.GetStep(0, 2), nullptr);
}

TEST(SpriteBank, NoSectionsGiveAnEmptyLoadedBank) {
  Bytes b;
  b.u8('0').u16(0).u16(0).u16(0).u8(3);  // a name count with no names section
  InstallBank(b.v);
  CSpriteBank bank;
  EXPECT_EQ(bank.Load(0), 0);
  EXPECT_EQ(bank.m_bLoaded, 1);
  EXPECT_EQ(bank.m_nTextureNameCount, 3);
  EXPECT_TRUE(bank.m_TextureNames.empty());
  EXPECT_EQ(bank.GetAnimationLength(0), -1);
}

TEST(SpriteBank, LoadingTwiceKeepsOneCopyOfEveryRecord) {
  InstallBank(MixedWidthBank());
  CSpriteBank bank;
  ASSERT_EQ(bank.Load(0), 0);
  ASSERT_EQ(bank.Load(0), 0);
  EXPECT_EQ(bank.m_Rects.size(), 2u);
  EXPECT_EQ(bank.m_TextureNames.size(), 2u);
  EXPECT_EQ(bank.m_Animations.size(), 2u);
}

// Texture ids are positions in the bank's manager: a name that is not found adds nothing and a
// repeated one reuses its texture, so the names after them take lower ids.
TEST(SpriteBank, TextureNamesResolveToManagerIdsSkippingMissingAndRepeatedNames) {
  Bytes b;
  b.u8('0').u16(SPR_NAMES).u16(0).u16(0).u8(4);
  b.str("071-a.png").str("999-missing").str("071-a.png").str("072-b.png");
  InstallMediaArchive({{"000-bank.spr", b.v}, {"071-a.png", {1}}, {"072-b.png", {2}}});
  CSpriteBank bank;
  ASSERT_EQ(bank.Load(0), 0);
  ASSERT_EQ(bank.m_Textures.GetCount(), 2);
  EXPECT_EQ(bank.m_Textures.m_Entries[0]->m_nEntryIndex, 1);
  EXPECT_EQ(bank.m_Textures.m_Entries[1]->m_nEntryIndex, 2);
  ASSERT_EQ(bank.Load(0), 0);  // a reload starts the manager afresh
  EXPECT_EQ(bank.m_Textures.GetCount(), 2);
}

// A bank whose records point outside their lists, or whose bytes stop early, is refused whole:
// nothing loads, a line names the entry, and nothing can be drawn or stepped from it.
TEST(SpriteBank, CorruptBanksAreRejectedLoggedAndDrawNothing) {
  const std::vector<uint8_t> good = AnimationBankBytes();
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* log;
  };
  std::vector<Case> cases;
  auto patched = [&](size_t at, uint8_t value) {
    std::vector<uint8_t> v = good;
    v[at] = value;
    return v;
  };
  ASSERT_EQ(good[40], 1);
  ASSERT_EQ(good[49], 0);
  ASSERT_EQ(good[85], 10);
  ASSERT_EQ(good[good.size() - 2], 2);
  // Offsets into AnimationBankBytes: part 2's rect at 40, frame 0's part at 49, step 0's
  // frame at 83, the last animation's step in the last two bytes.
  cases.push_back({"part names rect 9", patched(40, 9), "missing rect"});
  cases.push_back({"frame names part 7", patched(49, 7), "missing part"});
  cases.push_back({"step names frame 3", patched(83, 3), "missing frame"});
  cases.push_back({"animation names step 4", patched(good.size() - 2, 4), "missing step"});
  for (size_t cut : {size_t{5}, size_t{9}, good.size() / 2, good.size() - 1})
    cases.push_back(
        {"truncated", std::vector<uint8_t>(good.begin(), good.begin() + cut), "ends inside"});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CollectLog().clear();
    InstallBank(c.bytes);
    CSpriteBank bank;
    EXPECT_EQ(bank.Load(0), 1);
    EXPECT_EQ(bank.m_bLoaded, 0);
    EXPECT_TRUE(bank.m_Rects.empty());
    EXPECT_EQ(bank.GetAnimationLength(0), -1);
    EXPECT_TRUE(LogContains(c.log));
    EXPECT_TRUE(LogContains("entry 0")) << (CollectLog().empty() ? "" : CollectLog()[0]);

    CSpriteAnim anim;
    anim.Init(0, 10, 10);
    EXPECT_EQ(anim.Update(bank, 1.0f, true), 0);
    anim.Draw(bank);
    anim.DrawTiled(bank, 100, 100);
    const Rect bounds = anim.GetBounds(bank);
    EXPECT_EQ(bounds.right - bounds.left, 0);
  }
}

// Fields of a class neither mask covers cost no bytes: a few still load (as 666), but a forged
// count of such records is refused instead of building them by the million, one log line each.
TEST(SpriteBank, RecordsOfWidthlessFieldsCannotMultiplyOutOfNothing) {
  struct Case {
    uint16_t nRects;
    bool bLoads;
  };
  for (const Case c : {Case{2, true}, Case{0xFFFF, false}}) {
    SCOPED_TRACE(c.nRects);
    Bytes b;
    b.u8('0').u16(SPR_RECTS).u16(0).u16(0).u8(0).u16(c.nRects);
    InstallBank(b.v);
    CollectLog().clear();
    CSpriteBank bank;
    EXPECT_EQ(bank.Load(0) == 0, c.bLoads);
    if (c.bLoads) {
      ASSERT_EQ(bank.m_Rects.size(), c.nRects);
      EXPECT_EQ(bank.m_Rects[1].m_nW, 666);
    } else {
      EXPECT_TRUE(bank.m_Rects.empty());
      EXPECT_TRUE(LogContains("too many fields have no width"));
    }
    EXPECT_LE(CollectLog().size(), size_t(CSprReader::kMaxEmptyFields) + 1);
  }
}

TEST(SpriteBank, AMissingEntryOrWrongVersionLoadsNothing) {
  InstallBank(MixedWidthBank());
  CollectLog().clear();
  CSpriteBank bank;
  EXPECT_EQ(bank.Load(5), -1);
  EXPECT_EQ(bank.m_nEntry, 5);
  EXPECT_TRUE(LogContains("entry 5"));

  std::vector<uint8_t> wrong = MixedWidthBank();
  wrong[0] = '1';
  InstallBank(wrong);
  EXPECT_EQ(bank.Load(0), 1);
  EXPECT_EQ(bank.m_bLoaded, 0);
}

// Every bank the built pack holds must pass the loader's checks: a bank the builder got wrong
// would otherwise load as empty and draw nothing.
TEST(SpriteBank, EveryBuiltBankPassesTheLoadersChecks) {
  g_szAppPath = crt::FromUtf8(std::string(ORVANDEL_BIN_DIR) + "/");
  CollectLog().clear();
  for (int entry : {3, 5, 7, 9, 11, 13, 20, 21, 22, 23, 24, 28, 31, 34, 37, 42, 44, 55, 57}) {
    SCOPED_TRACE(entry);
    CSpriteBank bank;
    ASSERT_EQ(bank.Load(entry), 0) << (CollectLog().empty() ? "" : CollectLog().back());
    EXPECT_FALSE(bank.m_Animations.empty());
  }
}
