// A headless board for tests, the bot and benchmarks: loads a level into g_Level (from the built
// "levels.sfp" or from entry bytes), starts swaps the way the board's input does, and advances
// g_Level.Update with a fixed frame time, raising the frame's tick flags and moving the particles
// as the level screen does. It is the real CLevel code with the real effects; only the mouse is
// absent. Without a device nothing is drawn and no texture is made.
#pragma once

#include <cstdint>
#include <vector>

#include "board/level.h"

class CBoardDriver {
 public:
  static constexpr float kFrameTime = 1.0f / 60.0f;

  // 0 loaded, 1 rejected (as CLevel::LoadLevel).
  int Load(int level);
  int LoadBytes(const std::vector<uint8_t>& bytes, int level = 0);

  // The board's and the walker's banks from the built "media.sfp" (g_szAppPath must name the
  // build's folder): with them the walker's poses last as long as their animations.
  int LoadSprites();

  // One frame, or frames until `done` holds (false when maxFrames ran out first).
  void Frame();
  template <class Done>
  bool AdvanceUntil(Done done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
  // Until the player may act again (or the level ended).
  bool AdvanceUntilReady(int maxFrames = 60 * 60);
  bool Ready() const;  // in play, input open, nothing moving or pending
  bool Ended() const { return g_Level.m_nState > Play; }

  // A swap of two adjacent items as two clicks would start it; false when the input would refuse
  // it (busy board, an item that cannot move, not neighbours, or equal types).
  bool Swap(int x1, int y1, int x2, int y2);
  static bool Swappable(const CItem* item, const CCell* cell);

  float m_fClock = 0;
};
