// The sentences the game says about the player's files (a folder it cannot write, a save that
// failed, what quitting loses) live in the string table like every other text; the game fills in
// their fields ("{folder}", "{why}") when it shows them, as text the fonts can draw.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "media/string_ids.h"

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
