// A sprite bank loaded from a "media.sfp" whose entry 0 is the input. A bank that loads is then
// used the way the screens use one: every animation is stepped through, measured and drawn
// (plain and tiled) into a sprite batch on the null device.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "media/sprite_anim.h"
#include "media/sprite_bank.h"
#include "shell/device_hooks.h"

namespace {

void Exercise(const CSpriteBank& bank) {
  for (int a = 0; a < static_cast<int>(bank.m_Animations.size()) && a < 64; ++a) {
    CSpriteAnim anim;
    anim.Init(a, 10, 20);
    for (int k = 0; k < 8; ++k) {
      anim.GetBounds(bank);
      anim.GetHitBox(bank);
      anim.Draw(bank);
      anim.DrawTiled(bank, 64, 48);
      anim.DrawClipped(bank, 5, 7);
      anim.DrawSub(bank, 3, 2, 20, -1);
      anim.DrawAlongSegment(bank, 0.0f, 0.0f, 90.0f, 35.0f);
      if (anim.Update(bank, 0.05f, true) == 2) break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::LogOffDisk();
  fuzz::StartNullSpriteBatch();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteSingleEntryArchive("media.sfp", "bank.spr", {data, size});
  static CSpriteBank bank;
  if (bank.Load(0) == 0) {
    gfx::Begin(g_pSprite, gfx::kSpriteAlphaBlend | gfx::kSpriteObjectSpace);
    Exercise(bank);
    gfx::End(g_pSprite);
  }
  bank.Unload();
  fuzz::ClearErrorLog();
  return 0;
}
