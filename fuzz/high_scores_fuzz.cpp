// The high-score table read from hs.dat made of the input: whatever the bytes, the table loads
// (mended where it must be) best first with names and scores the rows can hold, loads the same
// again, saves and reads back the same, and builds and draws a view.
#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <limits>

#include "fuzz/fuzz_support.h"
#include "interface/high_scores.h"
#include "interface/records.h"
#include "media/bitmap_font.h"
#include "media/string_table.h"
#include "platform/gfx.h"
#include "shell/device_hooks.h"

namespace {

// A table holding the run-time slots, so the view publishes its rows and the drawing reads them.
CStringTable g_Table;

bool SameTable(const HighScoreEntry (&a)[HIGH_SCORE_ROWS],
               const HighScoreEntry (&b)[HIGH_SCORE_ROWS]) {
  for (int i = 0; i < HIGH_SCORE_ROWS; ++i)
    if (a[i].name != b[i].name || a[i].score != b[i].score) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_Table.m_Alphabet = u"abcdefghijklmnopqrstuvwxyz0123456789.";
  g_Table.m_nAlphabetSize = int(g_Table.m_Alphabet.size());
  g_Table.m_nCount = MAX_STRING_ID + 1;
  g_Table.m_Glyphs.resize(size_t(g_Table.m_nCount));
  g_Table.m_Texts.resize(size_t(g_Table.m_nCount));
  // The default table's names, so a row it fills in has a name as in the game.
  for (int i = 0; i < HIGH_SCORE_ROWS; ++i) g_Table.SetString(205 + i, u"default");
  g_pStrings = &g_Table;
  g_Users = {UserRecord{u"Anna", 750000}, UserRecord{u"Bo", 0}};
  g_nCurrentUser = 1;
  // Font 1 with a glyph of its own size for every letter, so the rows lay out real lines.
  CBitmapFont& font = g_Fonts[1];
  const size_t glyphs = g_Table.m_Alphabet.size();
  font.m_nGlyphCount = int(glyphs);
  font.m_Width.assign(glyphs, 9);
  font.m_X.assign(glyphs, 0);
  font.m_Y.assign(glyphs, 0);
  font.m_Height.assign(glyphs, 22);
  font.m_YOffset.assign(glyphs, 0);
  font.m_rcSource.assign(glyphs, ::Rect{0, 0, 9, 22});
  font.m_nLineHeight = 22;
  fuzz::StartNullSpriteBatch();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SetDefaultHighScores();
  HighScoreEntry before[HIGH_SCORE_ROWS];
  std::copy(std::begin(g_HighScores), std::end(g_HighScores), before);
  fuzz::WriteFile("hs.dat", {data, size});
  fuzz::Check(LoadHighScores(), "a file that is there did not load");
  for (int i = 0; i < HIGH_SCORE_ROWS; ++i) {
    const HighScoreEntry& row = g_HighScores[i];
    fuzz::Check(!row.name.empty(), "a row without a name");
    fuzz::Check(row.name.size() <= size_t(HIGH_SCORE_NAME_LENGTH),
                "a name longer than a row holds");
    fuzz::Check(row.name.find(u'\0') == std::u16string::npos, "a name kept its terminator");
    fuzz::Check(row.score <= uint32_t(std::numeric_limits<int32_t>::max()),
                "a score no game reaches");
    fuzz::Check(i == 0 || g_HighScores[i - 1].score >= row.score, "the table is not best first");
  }
  std::copy(std::begin(g_HighScores), std::end(g_HighScores), before);
  fuzz::Check(LoadHighScores() && SameTable(g_HighScores, before),
              "a second load mended otherwise");
  // A mended file is kept until a score enters; with the file gone the table is written whole.
  std::filesystem::remove(fuzz::Root() / "hs.dat");
  fuzz::Check(!LoadHighScores() && SameTable(g_HighScores, before),
              "a missing file changed the table");
  SaveHighScores();
  fuzz::Check(LoadHighScores() && SameTable(g_HighScores, before),
              "the saved table read back otherwise");

  g_Progress[PROG_TOTAL_SCORE] = int32_t(size * 4099);
  const int row = BuildHighScoreView();
  fuzz::Check(row >= 0 && row <= HIGH_SCORE_ROWS, "the view placed the player outside the table");
  gfx::Begin(g_pSprite, gfx::kSpriteAlphaBlend | gfx::kSpriteObjectSpace);
  DrawHighScoreRows(100, 400, 50, 1.0f, float(size % 23) / 2.0f, row);
  gfx::End(g_pSprite);
  fuzz::ClearErrorLog();
  return 0;
}
