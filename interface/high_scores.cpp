// The high-score table, its file, its two views and the drawing of the view's rows.
#include "interface/high_scores.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "base/folders.h"
#include "base/frame_input.h"
#include "base/log.h"
#include "interface/record_files.h"
#include "interface/records.h"
#include "interface/records_internal.h"
#include "interface/save_notice.h"
#include "media/bitmap_font.h"
#include "media/string_table.h"
#include "platform/crt.h"
#include "platform/os.h"
#include "platform/remake.h"

HighScoreEntry g_HighScores[HIGH_SCORE_ROWS];
HighScoreEntry g_HighScoreView[HIGH_SCORE_ROWS];

namespace {

constexpr size_t kRowBytes = 28;
constexpr size_t kNameUnits = 12;
constexpr int kDefaultNameId = 205;
constexpr int kRankNameSlot = 215;
constexpr int kScoreSlot = 225;
constexpr uint32_t kTopScore = 1000000;
constexpr uint32_t kScoreStep = 100000;
// The largest total a game holds (g_Progress entry 0 is a signed 32-bit integer).
constexpr int64_t kMaxScore = std::numeric_limits<int32_t>::max();
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kLightBlue = 0xCCCCFF;
// The highlighted row is blue for this part of every second and white for the rest.
constexpr float kBlinkBlueTime = 0.8f;

std::u16string HighScoresPath() { return g_szUserDataPath + u"hs.dat"; }

// The damaged file the table was mended from: not written over until a new score enters (quitting
// saves the table too). A whole path, so another user-data folder's file never matches.
std::u16string s_keptFile;

// Up to the terminator, at most HIGH_SCORE_NAME_LENGTH units, never ending in half a surrogate
// pair.
std::u16string CopyName(std::u16string_view name) {
  size_t n = std::min(name.find(u'\0'), size_t(HIGH_SCORE_NAME_LENGTH));
  n = std::min(n, name.size());
  // Never end on a high surrogate: either its pair was cut off, or it never had one. Dropping every
  // such unit (not only one before a cut) keeps the rule the same for a name read back from the
  // file, where zeros follow it, and for the name in memory, so a saved table reads back the same.
  while (n > 0 && name[n - 1] >= 0xD800 && name[n - 1] <= 0xDBFF) --n;
  return std::u16string(name.substr(0, n));
}

// A total as the table compares it: a negative one (a damaged save) is 0 and never enters.
uint32_t TableScore(int64_t score) { return uint32_t(std::clamp<int64_t>(score, 0, kMaxScore)); }

const UserRecord* CurrentUser() {
  return g_nCurrentUser >= 0 && g_nCurrentUser < int(g_Users.size()) ? &g_Users[g_nCurrentUser]
                                                                     : nullptr;
}

uint32_t LittleEndian32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// The row the default table has at index i: named by string 205 + i.
HighScoreEntry DefaultRow(int i) {
  const char16_t* name = g_pStrings ? g_pStrings->GetText(kDefaultNameId + i) : u"";
  return {CopyName(name), kTopScore - kScoreStep * uint32_t(i)};
}

std::u16string WithoutForeignUnits(std::u16string_view name) {
  std::u16string kept;
  for (size_t i = 0; i < name.size(); ++i)
    if (!IsForeignNameUnit(name, i)) kept.push_back(name[i]);
  return kept;
}

// Row i of the file into `row`, mended as the table allows: a score past the largest total
// counts as that total (the total a game that went past it enters with), units no name holds are
// left out. False when no name is left: the row is dropped.
bool ReadRow(const uint8_t* p, int i, HighScoreEntry& row, DamageNotes& damage) {
  std::u16string units(kNameUnits, u'\0');
  for (size_t k = 0; k < kNameUnits; ++k) units[k] = char16_t(p[2 * k] | p[2 * k + 1] << 8);
  const std::u16string name = CopyName(units);
  // The game writes a name and zeros after it: more units (twelve with no end, or units after
  // the end) were written by something else, and what the row shows is cut from them.
  std::u16string written = name;
  written.resize(kNameUnits, u'\0');
  if (written != units)
    damage.Add(crt::Format(u"row %d's name runs on past its end and is cut to %d characters", i + 1,
                           int(name.size())));
  row.name = WithoutForeignUnits(name);
  if (row.name.empty()) {
    damage.Add(crt::Format(u"row %d has no name and takes the default table's row", i + 1));
    return false;
  }
  if (row.name.size() != name.size())
    damage.Add(crt::Format(u"row %d's name held characters no name holds, left out", i + 1));
  row.score = LittleEndian32(p + 2 * kNameUnits);
  if (row.score > kMaxScore) {
    damage.Add(crt::Format(u"row %d's score %u is past any game's total and counts as %d", i + 1,
                           row.score, int(kMaxScore)));
    row.score = uint32_t(kMaxScore);
  }
  return true;
}

// A file cut short keeps its whole rows; the rest come from the default table.
std::u16string CutNote(size_t bytes, int whole) {
  const std::u16string held = crt::Format(u"it holds %d of 280 bytes", int(bytes));
  if (whole == HIGH_SCORE_ROWS - 1)
    return held + crt::Format(u": row %d takes the default table's", HIGH_SCORE_ROWS);
  return held +
         crt::Format(u": rows %d to %d take the default table's", whole + 1, HIGH_SCORE_ROWS);
}

void PublishView() {
  if (!g_pStrings) return;
  for (int i = 0; i < HIGH_SCORE_ROWS; ++i) {
    const HighScoreEntry& row = g_HighScoreView[i];
    g_pStrings->SetString(kRankNameSlot + i, crt::Format(u"%d. %s", i + 1, row.name).c_str());
    g_pStrings->SetString(kScoreSlot + i, crt::Format(u"%d", int(row.score)).c_str());
  }
}

// Steps 1 to 4 of both views; only the current player's score differs between them.
int BuildView(int64_t currentScore) {
  for (int i = 0; i < HIGH_SCORE_ROWS; ++i)
    g_HighScoreView[i] = {CopyName(g_HighScores[i].name), g_HighScores[i].score};
  const UserRecord* current = CurrentUser();
  for (const UserRecord& user : g_Users)
    if (&user != current)
      InsertHighScore(g_HighScoreView, user.name, TableScore(int32_t(user.score)));
  // With no player yet (a first start) there is no running game to place.
  const int row = current
                      ? InsertHighScore(g_HighScoreView, current->name, TableScore(currentScore))
                      : HIGH_SCORE_ROWS;
  PublishView();
  return row;
}

// Alpha byte trunc(255 a) over the colour; a is kept in 0..1 so the conversion stays defined.
uint32_t RowColour(float a, uint32_t rgb) {
  const float clamped = std::isfinite(a) ? std::clamp(a, 0.0f, 1.0f) : 0.0f;
  return uint32_t(255.0f * clamped) << 24 | rgb;
}

// The table as "hs.dat" holds it.
std::vector<uint8_t> TableBytes(const HighScoreEntry (&table)[HIGH_SCORE_ROWS]) {
  std::vector<uint8_t> bytes(HIGH_SCORE_FILE_BYTES, 0);
  for (int i = 0; i < HIGH_SCORE_ROWS; ++i) {
    uint8_t* p = bytes.data() + kRowBytes * size_t(i);
    // At most 10 units, so the terminator and the spare unit stay zero.
    const std::u16string name = CopyName(table[i].name);
    for (size_t k = 0; k < name.size(); ++k) {
      p[2 * k] = uint8_t(name[k]);
      p[2 * k + 1] = uint8_t(name[k] >> 8);
    }
    for (int b = 0; b < 4; ++b) p[2 * kNameUnits + size_t(b)] = uint8_t(table[i].score >> (8 * b));
  }
  return bytes;
}

}  // namespace

int InsertHighScore(HighScoreEntry (&table)[HIGH_SCORE_ROWS], std::u16string_view name,
                    uint32_t score) {
  for (int row = 0; row < HIGH_SCORE_ROWS; ++row) {
    if (table[row].score >= score) continue;
    std::move_backward(table + row, table + HIGH_SCORE_ROWS - 1, table + HIGH_SCORE_ROWS);
    table[row] = {CopyName(name), score};
    return row;
  }
  return HIGH_SCORE_ROWS;
}

bool LoadHighScores() {
  const std::u16string path = HighScoresPath();
  s_keptFile.clear();
  std::vector<uint8_t> bytes;
  // The table is the file's first 280 bytes: whatever follows them is not read (one more is, to
  // tell a whole file).
  if (ReadRecordFile(u"High scores", path, bytes, HIGH_SCORE_FILE_BYTES + 1,
                     u"the default table is used and the file is left as it is") !=
      os::ReadStatus::Read) {
    // The default table takes the file's place: a write of it that cannot be made loses nothing.
    HighScoreEntry defaults[HIGH_SCORE_ROWS];
    for (int i = 0; i < HIGH_SCORE_ROWS; ++i) defaults[i] = DefaultRow(i);
    UseInPlaceOfRecordFile(path, TableBytes(defaults));
    return false;
  }
  bytes.resize(std::min(bytes.size(), HIGH_SCORE_FILE_BYTES));
  HighScoreEntry rows[HIGH_SCORE_ROWS];
  DamageNotes damage;
  const int whole = int(bytes.size() / kRowBytes);
  for (int i = 0; i < HIGH_SCORE_ROWS; ++i)
    if (i >= whole || !ReadRow(bytes.data() + kRowBytes * size_t(i), i, rows[i], damage))
      rows[i] = DefaultRow(i);
  if (whole < HIGH_SCORE_ROWS) damage.Add(CutNote(bytes.size(), whole));
  if (!damage.Empty()) {
    // The file still holds whatever the damage left of a player's rows: it stays as it is until
    // the table has something new to keep.
    s_keptFile = path;
    LogErrorW(
        u"High scores %s are damaged (%s): the table keeps its good rows, and the file is "
        u"left as it is until a new score enters\n",
        path, damage.Text());
    NoteDamagedRecord(
        path, bytes,
        [held = bytes.size(), cut = whole < HIGH_SCORE_ROWS] {
          return cut ? SizeDamage(held, HIGH_SCORE_FILE_BYTES)
                     : NoticeText(TEXT_DAMAGE_UNUSABLE, {}, false);
        },
        [] { return NoticeText(TEXT_FRESH_HIGH_SCORES, {}, false); });
  }
  // Insertion relies on the table being best first.
  std::stable_sort(
      std::begin(rows), std::end(rows),
      [](const HighScoreEntry& a, const HighScoreEntry& b) { return a.score > b.score; });
  std::move(std::begin(rows), std::end(rows), g_HighScores);
  return true;
}

void SaveHighScores() {
  if (HighScoresPath() == s_keptFile) return;
  WriteRecordFile(HighScoresPath(), TableBytes(g_HighScores));
}

void SetDefaultHighScores() {
  for (int i = 0; i < HIGH_SCORE_ROWS; ++i) g_HighScores[i] = DefaultRow(i);
}

int AddHighScore(int64_t nScore) {
  const UserRecord* current = CurrentUser();
  if (!current) return HIGH_SCORE_ROWS;
  const int row = InsertHighScore(g_HighScores, current->name, TableScore(nScore));
  if (row == HIGH_SCORE_ROWS) return row;
  // The new row is worth more than what a damaged file still held.
  s_keptFile.clear();
  SaveHighScores();
  return row;
}

int BuildHighScoreView() { return BuildView(g_Progress[PROG_TOTAL_SCORE]); }

int BuildHighScoreViewInGame(float fLevelScore) {
  const float running = std::isfinite(fLevelScore) ? std::floor(fLevelScore) : 0.0f;
  const int64_t level = int64_t(std::clamp<double>(running, -double(kMaxScore), double(kMaxScore)));
  return BuildView(int64_t(g_Progress[PROG_TOTAL_SCORE]) + level);
}

void DrawHighScoreRows(int nameX, int scoreX, int topY, float alpha, float reveal, int highlight) {
  if (!g_pStrings || !(reveal > 0.0f)) return;
  const CBitmapFont& font = g_Fonts[1];
  int whole = HIGH_SCORE_ROWS;
  float part = 0.0f;
  if (reveal < float(HIGH_SCORE_ROWS)) {
    whole = int(std::floor(reveal));
    part = reveal - float(whole);
  }
  const uint32_t highlightRgb = g_fTickAcc1s < kBlinkBlueTime ? kLightBlue : kWhite;
  for (int i = 0; i < whole; ++i) {
    const uint32_t colour = RowColour(alpha, i == highlight ? highlightRgb : kWhite);
    const int y = topY + i * font.m_nLineHeight;
    font.DrawString(nameX, y, kRankNameSlot + i, colour, FONT_RETURN_END_X, nullptr);
    font.DrawString(scoreX, y, kScoreSlot + i, colour, FONT_ALIGN_RIGHT, nullptr);
  }
  if (part <= 0.0f) return;
  // The row being revealed fades in and shrinks from twice its size; it does not blink.
  const uint32_t colour = RowColour(part * alpha, whole == highlight ? kLightBlue : kWhite);
  const float scale = 2.0f - part;
  const int y = topY + whole * font.m_nLineHeight;
  const int name = kRankNameSlot + whole, score = kScoreSlot + whole;
  font.DrawScaled(nameX, y, g_pStrings->GetGlyphs(name), g_pStrings->GetLength(name), colour,
                  FONT_RETURN_END_X, scale, nullptr);
  font.DrawScaled(scoreX, y, g_pStrings->GetGlyphs(score), g_pStrings->GetLength(score), colour,
                  FONT_ALIGN_RIGHT, scale, nullptr);
}

void ResetHighScores() {
  Remake(g_HighScores);
  Remake(g_HighScoreView);
  s_keptFile.clear();
}
