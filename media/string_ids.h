// The string table's ids that have names. Texts 0 to 345 are the first table, which the window
// tables and the screens address by number; every text added after it has a name in this list,
// and a new text takes its id by being written at the end of the list. Two texts added at the
// same time then meet here as one conflict instead of sharing an id unseen.
//
// tools/content/strings_en.txt gives a named text under its name ("TEXT_SAVE_FAILED: ..."), never
// under its number, and the content builder places it by this list; the game reads the same list,
// so the two cannot disagree.
#pragma once

#include <string_view>

// X(name): one named text each, in id order from kFirstNamedText.
#define ORVANDEL_NAMED_TEXTS(X)                                                               \
  /* the player's files: the saves written again, an unreadable save and what quitting or     \
     the end loses with it */                                                                 \
  X(TEXT_SAVES_WRITTEN)        /* {folder}: what waited is written now */                     \
  X(TEXT_SAVE_UNREADABLE)      /* {file} {why}: a fresh game that is not saved */             \
  X(TEXT_QUIT_SAVE_UNREADABLE) /* the quit window, a save that cannot be read */              \
  X(TEXT_END_SAVE_UNREADABLE)  /* the error box at the end, the same */                       \
  /* a folder that cannot be written, the folder beside the game, no folder, a failed save */ \
  X(TEXT_FOLDER_READ_ONLY)    /* {folder} {why}: saves wait until it can be written */        \
  X(TEXT_FOLDER_FALLBACK)     /* {wanted} {why} {folder} */                                   \
  X(TEXT_FOLDER_NONE_NO_HOME) /* {why} {folder} {fallbackWhy} */                              \
  X(TEXT_FOLDER_NONE)         /* {wanted} {why} {folder} {fallbackWhy} */                     \
  X(TEXT_SAVE_FAILED)         /* {folder} {why} */                                            \
  X(TEXT_QUIT_SAVE_FAILED)    /* {folder} {why} */                                            \
  X(TEXT_QUIT_NOTHING_SAVED)                                                                  \
  X(TEXT_END_SAVE_FAILED)   /* {folder} {why}: the error box at the end, not a notice */      \
  X(TEXT_END_NOTHING_SAVED) /* {folder} */                                                    \
  X(TEXT_GAMES_BESIDE)      /* {beside} {folder}: games kept earlier that are not shown */    \
  /* the options: full screen refused where no window manager carries it out */               \
  X(TEXT_NO_WINDOW_MANAGER)                                                                   \
  /* damaged game data: the start-up box, and a level that cannot be read ({level}) */        \
  X(TEXT_CANNOT_START)                                                                        \
  X(TEXT_REINSTALL)                                                                           \
  X(TEXT_MORE_FAULTS)                                                                         \
  X(TEXT_LEVEL_UNREADABLE)                                                                    \
  /* a record file found damaged: {file} {damage} {fresh} {copy}, filled from the texts after \
     it; what is wrong with it, then what becomes of it */                                    \
  X(TEXT_RECORD_DAMAGED)                                                                      \
  X(TEXT_DAMAGE_BYTES_HELD) /* {read} {size} */                                               \
  X(TEXT_DAMAGE_TOO_LONG)   /* {size} */                                                      \
  X(TEXT_DAMAGE_OUT_OF_RANGE)                                                                 \
  X(TEXT_DAMAGE_EMPTY)                                                                        \
  X(TEXT_DAMAGE_NOT_A_LIST)                                                                   \
  X(TEXT_DAMAGE_UNUSABLE)                                                                     \
  X(TEXT_FRESH_WHOLE_GAME)                                                                    \
  X(TEXT_FRESH_PARTS) /* {parts}: the parts below, joined */                                  \
  X(TEXT_FRESH_NONE)                                                                          \
  X(TEXT_FRESH_IN_RANGE)                                                                      \
  X(TEXT_FRESH_SETTINGS)                                                                      \
  X(TEXT_FRESH_HIGH_SCORES)                                                                   \
  X(TEXT_FRESH_PLAYERS_KEPT)                                                                  \
  X(TEXT_FRESH_NO_PLAYERS)                                                                    \
  /* the parts of a game a save cut short loses, in the save's order, and the word before the \
     last of them */                                                                          \
  X(TEXT_PART_SCORE)                                                                          \
  X(TEXT_PART_LEVELS_WON)                                                                     \
  X(TEXT_PART_PLAY_MODE)                                                                      \
  X(TEXT_PART_RESOURCES)                                                                      \
  X(TEXT_PART_BOARDS)                                                                         \
  X(TEXT_PART_SEEN)                                                                           \
  X(TEXT_PART_BUILDINGS)                                                                      \
  X(TEXT_PART_AND)                                                                            \
  /* a folder the game can neither read nor write: the notice, the quit window, the end */    \
  X(TEXT_FOLDER_UNREADABLE) /* {folder} */                                                    \
  X(TEXT_QUIT_FOLDER_UNREADABLE)                                                              \
  X(TEXT_END_FOLDER_UNREADABLE)                                                               \
  /* short of memory: told once during a run, and the box of a start without its pictures */  \
  X(TEXT_SHORT_OF_MEMORY)                                                                     \
  X(TEXT_CANNOT_START_SHORT_OF_MEMORY)                                                        \
  /* why a write failed, by os::WriteFault: filled into the notices' {why} */                 \
  X(TEXT_WHY_DISK_FULL)                                                                       \
  X(TEXT_WHY_FILE_SIZE_LIMIT)                                                                 \
  X(TEXT_WHY_NO_PERMISSION)                                                                   \
  X(TEXT_WHY_READ_ONLY_DISK)                                                                  \
  X(TEXT_WHY_NAME_TOO_LONG)                                                                   \
  X(TEXT_WHY_FILE_IN_THE_WAY)                                                                 \
  X(TEXT_WHY_FOLDER_MISSING)                                                                  \
  X(TEXT_WHY_LINK_IN_THE_WAY)                                                                 \
  /* {folder}: what waited is written now, but not over a file that cannot be read */         \
  X(TEXT_SAVES_WRITTEN_BUT_UNREADABLE)

inline constexpr int kFirstNamedText = 346;

#define ORVANDEL_TEXT_ID(name) name,
enum TextId : int {
  TEXT_BEFORE_NAMED = kFirstNamedText - 1,
  ORVANDEL_NAMED_TEXTS(ORVANDEL_TEXT_ID)  //
  TEXT_COUNT                              // every id of the table, named or not, lies below
};
#undef ORVANDEL_TEXT_ID

#define ORVANDEL_TEXT_NAME(name) #name,
inline constexpr const char* kNamedTexts[] = {ORVANDEL_NAMED_TEXTS(ORVANDEL_TEXT_NAME)};
#undef ORVANDEL_TEXT_NAME
static_assert(std::size(kNamedTexts) == TEXT_COUNT - kFirstNamedText);

// The id of a named text, or -1 for a name the list lacks.
constexpr int NamedTextId(std::string_view name) {
  for (int i = 0; i < int(std::size(kNamedTexts)); ++i)
    if (name == kNamedTexts[i]) return kFirstNamedText + i;
  return -1;
}
