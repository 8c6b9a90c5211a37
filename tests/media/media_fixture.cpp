/*
 * Builds the surroundings that media tests run in: an archive on disk, a captured error log, a
 * hand-encoded animation bank and a recorded sprite batch. Bank bytes can be passed as an archive
 * entry, which is written under a temporary root that the game path then points to. The log sink
 * and the sprite batch are global state, so tests using them share one of each.
 */
#include "tests/media/media_fixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "base/folders.h"
#include "base/log.h"
#include "media/sprite_bank.h"
#include "platform/crt.h"
#include "platform/sprite.h"
#include "shell/device_hooks.h"

void InstallMediaArchive(const std::vector<ArchiveEntry>& entries) {
  // The process id keeps test processes running at the same time from overwriting each other's
  // archive.
  const std::filesystem::path root =
      std::filesystem::path(testing::TempDir()) / ("orvandel-media-" + std::to_string(getpid()));
  std::filesystem::create_directories(root / "Resources");
  Bytes file;
  file.u8(1).u32(static_cast<uint32_t>(entries.size()));
  // Directory entries hold a name and size but no offset, so the data must follow in the same
  // order.
  for (const ArchiveEntry& e : entries)
    file.str(e.first).u32(static_cast<uint32_t>(e.second.size()));
  for (const ArchiveEntry& e : entries)
    file.v.insert(file.v.end(), e.second.begin(), e.second.end());
  std::ofstream out(root / "Resources" / "media.sfp", std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(file.v.data()),
            static_cast<std::streamsize>(file.v.size()));
  out.close();
  g_szAppPath = crt::FromUtf8(root.string() + "/");
}

// The list is static and is not cleared here, so lines from earlier tests stay in it.
std::vector<std::string>& CollectLog() {
  static std::vector<std::string> lines;
  SetLogSink(&lines);
  return lines;
}

bool LogContains(const std::string& part) {
  for (const std::string& line : CollectLog())
    if (line.find(part) != std::string::npos) return true;
  return false;
}

std::vector<uint8_t> AnimationBankBytes() {
  const uint16_t flags = SPR_RECTS | SPR_PARTS | SPR_FRAMES | SPR_FRAME_HITBOX | SPR_STEPS |
                         SPR_STEP_DURATION | SPR_STEP_MOVE | SPR_ANIMATIONS;
  Bytes b;
  b.u8('0').u16(flags).u16(0x3FFF).u16(0x0000).u8(0);
  b.u16(2).var(2, 0).var(2, 0).var(2, 40).var(2, 20).var(2, 50).var(2, 0).var(2, 10).var(2, 10);
  b.u16(3).var(2, 0).var(2, 0).var(2, 0).var(2, 1).var(2, 0).var(2, 0).var(2, 1).var(2, 5).var(2,
                                                                                               20);
  // Each frame is a part count, the part indices and four hit box fields, written even for the
  // empty frame.
  b.u16(3)
      .u8(1)
      .var(2, 0)
      .var(2, 1)
      .var(2, 2)
      .var(2, 38)
      .var(2, 18)
      .u8(2)
      .var(2, 1)
      .var(2, 2)
      .var(2, 0)
      .var(2, 0)
      .var(2, 0)
      .var(2, 0)
      .u8(0)
      .var(2, 0)
      .var(2, 0)
      .var(2, 0)
      .var(2, 0);
  b.u16(4)
      .var(2, 0)
      .var(2, 10)
      .var(2, 0)
      .var(2, 0)
      .var(2, 1)
      .var(2, 10)
      .var(2, 0)
      .var(2, 0)
      .var(2, 2)
      .var(2, 10)
      .var(2, 0)
      .var(2, 0)
      .var(2, 0)
      .var(2, 10)
      .var(2, 3)
      .var(2, 4);
  // Each animation is a loop flag, a one-byte step count and that many step indices.
  b.u16(5)
      .var(2, 0)
      .u8(2)
      .var(2, 0)
      .var(2, 1)
      .var(2, 1)
      .u8(2)
      .var(2, 0)
      .var(2, 1)
      .var(2, 0)
      .u8(0)
      .var(2, 1)
      .u8(1)
      .var(2, 3)
      .var(2, 1)
      .u8(1)
      .var(2, 2);
  return b.v;
}

RecordedBatch::RecordedBatch() {
  EXPECT_EQ(gfx::CreateDevice(gfx::Backend::Null), 0);
  EXPECT_EQ(gfx::CreateSpriteBatch(&g_pSprite), 0);
  EXPECT_EQ(gfx::Begin(g_pSprite, gfx::kSpriteAlphaBlend | gfx::kSpriteObjectSpace), 0);
  record::Start();
}

// Undoes the constructor in reverse, releasing the batch before its device.
RecordedBatch::~RecordedBatch() {
  record::Stop();
  gfx::End(g_pSprite);
  gfx::ReleaseSpriteBatch(g_pSprite);
  g_pSprite = nullptr;
  gfx::DestroyDevice();
}
