// The high-score table: the ten best finished games, kept in "hs.dat" in the user-data folder, and
// the view the high-score window shows, in which every player's running game competes with them.
//
// "hs.dat": exactly 280 bytes, ten rows of 28 best first; a row is the name as 12 UTF-16 LE units,
// zero-terminated (units after the terminator do not count), then the score as a little-endian
// uint32.
//
// Rows hold at most HIGH_SCORE_NAME_LENGTH characters: every name copied into a row is cut there.
// Scores compare as unsigned; a new entry goes below the rows that equal it. The view publishes
// string slots 215 + i ("<rank>. <name>") and 225 + i (the score) for its ten rows.
//
// Nothing read is trusted, and a damaged file is mended row by row with one log line: a score no
// game total can reach (above INT32_MAX, which "%d" would show as negative) counts as INT32_MAX,
// units no name holds (control characters, half of a surrogate pair) are left out and a row left
// with no name is dropped. A file cut short keeps its whole rows. Each row dropped or missing takes
// the default table's row of the same index, and the rows are then put best first. The file a
// table was mended from is not written over until a new score enters, and is told on screen and
// kept beside itself before that write. A total that is negative (a
// damaged save) counts as 0, which never enters. The save replaces the file atomically and logs
// one line when it fails; a file that is there but could not be read is never written over (the
// game then plays with the default table in memory).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr int HIGH_SCORE_ROWS = 10;  // also the row result "not placed"
inline constexpr int HIGH_SCORE_NAME_LENGTH = 10;
inline constexpr size_t HIGH_SCORE_FILE_BYTES = 280;

struct HighScoreEntry {
  std::u16string name;  // at most HIGH_SCORE_NAME_LENGTH units
  uint32_t score = 0;
};

extern HighScoreEntry g_HighScores[HIGH_SCORE_ROWS];     // the stored table, best first
extern HighScoreEntry g_HighScoreView[HIGH_SCORE_ROWS];  // the table shown
void ResetHighScores();  // both tables empty and no mended file kept, as before loading

// Reads "hs.dat" into g_HighScores, mending a damaged one. False, with the table unchanged, when
// the file is missing or cannot be read (logged).
bool LoadHighScores();
// Writes g_HighScores to "hs.dat", unless it was mended from that file and no score entered since.
void SaveHighScores();
// The first-start table: row i named by string 205 + i (cut to 10 characters), scored
// 1000000 - 100000 i. The caller saves it.
void SetDefaultHighScores();

// Inserts the current player with this total into g_HighScores and saves when a row was taken.
// The row 0 to 9, or HIGH_SCORE_ROWS when it does not enter or no player is current.
int AddHighScore(int64_t nScore);

// The view: the table, every other player's stored score, then the current player with his
// total; publishes slots 215 to 234. The current player's row, or HIGH_SCORE_ROWS.
int BuildHighScoreView();
// The same with the running score of the level in play (the board's m_fScore, which the caller
// passes: the interface does not reach up into the board) added to the current player's total.
int BuildHighScoreViewInGame(float fLevelScore);

// Draws the view's rows in font 1: names from nameX, scores ending at scoreX, row i one line
// height below row i - 1 from topY. floor(reveal) rows are drawn whole and the next one fades in
// while shrinking from twice its size; row `highlight` blinks light blue.
void DrawHighScoreRows(int nameX, int scoreX, int topY, float alpha, float reveal, int highlight);

// The insertion rule on any table: the first row strictly lower than score takes the entry and
// the rows below move down, the last dropping out. The row, or HIGH_SCORE_ROWS.
int InsertHighScore(HighScoreEntry (&table)[HIGH_SCORE_ROWS], std::u16string_view name,
                    uint32_t score);
