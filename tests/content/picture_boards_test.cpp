// Every one of the twenty picture boards can be won by the board's rules: a player who clicks
// each piece where it shows, picks up each completed column's tool and clicks that column's
// target reaches the win. The rules are played out here on the built attribute words and hit
// boxes, independent of the game's code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "media/media_entries.h"
#include "pack_reader.h"

namespace {

struct Item {
  uint32_t attr;
  int x, y, w, h;
  float alpha;
  bool idle = true;
  int Kind() const { return int(attr & 3u); }
  int Column() const { return int((attr >> 2) & 15u); }
  int Bit() const { return int((attr >> 6) & 15u); }
  int Member() const { return int((attr >> 12) & 15u); }
  int Trigger() const { return int((attr >> 16) & 15u); }
  bool Holds(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
  int Cx() const { return x + w / 2; }
  int Cy() const { return y + h / 2; }
};

class Board {
 public:
  Board(const Bank& b, int stage) : m_Columns(stage % 2 == 1) {
    const int anim = 8 + stage;
    const Anim& items = b.anims.at(size_t(anim));
    for (size_t s = 0; s < items.steps.size() && s < 50; ++s) {
      const Frame& f = b.FrameOf(anim, int(s));
      const uint32_t v = b.steps.at(size_t(items.steps[s])).value;
      m_Items.push_back({v, f.hx, f.hy, f.hw, f.hh, ((v >> 10) & 3u) ? 1.0f : 0.0f});
    }
    for (const Item& it : m_Items)
      if ((it.attr & 1u) == 0 && it.Column() < 4 && it.Bit() <= 4)
        m_Masks[it.Column()] ^= 1u << it.Bit();
  }

  // The item a click at (x, y) reaches: the last one in play that shows there.
  int Hit(int x, int y) const {
    for (int i = int(m_Items.size()) - 1; i >= 0; --i)
      if (m_Items[size_t(i)].idle && m_Items[size_t(i)].alpha != 0 &&
          m_Items[size_t(i)].Holds(x, y))
        return i;
    return -1;
  }

  // Clicks every piece of a column (collect-all: every piece) at its centre; false when a click
  // reaches anything else.
  bool CollectColumn(int c, std::string* why) {
    for (size_t i = 0; i < m_Items.size(); ++i) {
      Item& it = m_Items[i];
      if (it.Kind() != 0 || !it.idle || it.alpha == 0 || (m_Columns && it.Column() != c)) continue;
      if (Hit(it.Cx(), it.Cy()) != int(i))
        return *why = "piece " + std::to_string(i) + " cannot be clicked", false;
      it.idle = false;
      it.alpha = 0;
      if (m_Columns)
        m_Masks[c] |= 1u << it.Bit();
      else
        ++m_Collected;
    }
    return true;
  }

  // With column c's tool carried, clicks its first target that a click can reach.
  bool UseColumn(int c, std::string* why) {
    if (m_Masks[c] != 31) return *why = "column " + std::to_string(c) + " never completes", false;
    for (size_t i = 0; i < m_Items.size(); ++i) {
      const Item& it = m_Items[i];
      if (it.Kind() == 0 || it.Column() != c || !it.idle || it.alpha == 0) continue;
      if (Hit(it.Cx(), it.Cy()) != int(i)) continue;
      Toggle(i);
      m_Masks[c] |= 0x20;
      if (const int g = it.Trigger())
        for (size_t k = 0; k < m_Items.size(); ++k)
          if (m_Items[k].Member() == g) Toggle(k);
      return true;
    }
    return *why = "column " + std::to_string(c) + " has no target to use its tool on", false;
  }

  bool Won() const {
    if (!m_Columns) return m_Collected > 0;
    for (uint32_t m : m_Masks)
      if (!(m & 0x20)) return false;
    return true;
  }
  bool Columns() const { return m_Columns; }

 private:
  // Fading in or out ends in the item's final look; it never reacts again.
  void Toggle(size_t i) {
    Item& it = m_Items[i];
    const bool vanish = it.alpha > 0;
    it.alpha = vanish ? 0.0f : 1.0f;
    it.idle = false;
    if (vanish && it.Column() < 4 && it.Bit() <= 4) m_Masks[it.Column()] |= 1u << it.Bit();
  }

  bool m_Columns;
  std::vector<Item> m_Items;
  uint32_t m_Masks[4] = {31, 31, 31, 31};
  int m_Collected = 0;
};

}  // namespace

TEST(BuiltMedia, EveryPictureBoardIsWonByItsRules) {
  const Pack pack = ReadPack(BinDir() / "Resources" / "media.sfp");
  ASSERT_TRUE(pack.error.empty()) << pack.error;
  for (int group = 0; group < 5; ++group) {
    const Bank bank =
        ParseBank(pack.entries.at(size_t(MediaEntry(MEDIA_GROUP_BANKS, group))).bytes);
    for (int stage = 0; stage < 4; ++stage) {
      SCOPED_TRACE("board " + std::to_string(group * 4 + stage));
      Board board(bank, stage);
      EXPECT_FALSE(board.Won()) << "won before anything is done";
      std::string why;
      bool ok = true;
      if (board.Columns()) {
        for (int c = 0; c < 4 && ok; ++c)
          ok = board.CollectColumn(c, &why) && board.UseColumn(c, &why);
      } else {
        ok = board.CollectColumn(0, &why);
      }
      EXPECT_TRUE(ok) << why;
      EXPECT_TRUE(board.Won());
    }
  }
}
