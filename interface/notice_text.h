// The sentences the game says about the player's files (a folder it cannot write, a save that
// failed, what quitting loses) live in the string table like every other text; the game fills in
// their fields ("{folder}", "{why}") when it shows them, as text the fonts can draw.
#pragma once
#include <string>
#include <string_view>
#include <vector>

// Their ids in the string table.
enum NoticeTextId {
  TEXT_SAVES_WRITTEN = 346,         // {folder}: what waited is written now
  TEXT_SAVE_UNREADABLE = 347,       // {file} {why}: a fresh game that is not saved
  TEXT_QUIT_SAVE_UNREADABLE = 348,  // the quit window, a save that cannot be read
  TEXT_END_SAVE_UNREADABLE = 349,   // the error box at the end, the same
  TEXT_FOLDER_READ_ONLY = 350,      // {folder} {why}: saves wait until it can be written
  TEXT_FOLDER_FALLBACK = 351,       // {wanted} {why} {folder}
  TEXT_FOLDER_NONE_NO_HOME = 352,   // {why} {folder} {fallbackWhy}
  TEXT_FOLDER_NONE = 353,           // {wanted} {why} {folder} {fallbackWhy}
  TEXT_SAVE_FAILED = 354,           // {folder} {why}
  TEXT_QUIT_SAVE_FAILED = 355,      // {folder} {why}
  TEXT_QUIT_NOTHING_SAVED = 356,
  TEXT_END_SAVE_FAILED = 357,    // {folder} {why}: the error box at the end, not a notice
  TEXT_END_NOTHING_SAVED = 358,  // {folder}
  TEXT_GAMES_BESIDE = 359,       // {beside} {folder}: games kept earlier that are not shown
};

// One field of a notice: "{name}" in the text becomes the value. A folder is broken over lines of
// `lineUnits` characters (see NoticeFolderText); 0 leaves the value on one line.
struct NoticeField {
  std::u16string name;
  std::u16string value;
  size_t lineUnits = 0;
};
using NoticeFields = std::vector<NoticeField>;

// The value as the fonts can draw it: every character of the string table's alphabet (and line
// breaks and spaces) as it is, any other as "[U+XXXX]" (a pair of surrogates as its one code
// point), so nothing of a path is lost to a blank. With no table loaded, the value as it is.
std::u16string DrawableText(std::u16string_view text);
// A folder as a notice shows it: on lines of their own of at most `lineUnits` characters, broken
// after a '/' where one is, a path of more than three lines with its start dropped for "...".
std::u16string NoticeFolderText(std::u16string_view folder, size_t lineUnits = 38);
// String `id` with its fields filled in; every value drawable, folders broken over lines when
// `onScreen`, whole in a box the system draws. A "{name}" no field names stays as it is.
std::u16string NoticeText(int id, const NoticeFields& fields, bool onScreen);
