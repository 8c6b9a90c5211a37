// Where each picture, sprite bank, font and mesh the game loads lies in "media.sfp": the one table
// every loader takes its entry from (MediaEntry) and the start-up check walks whole, so nothing
// is loaded that the check has not found whole first. A loader that needs a new entry adds a row
// here; an entry written as a bare number in a loader would escape the check.
//
// A row names a run of entries: `count` of them, `step` apart from `first` (the comic slide sets
// take every second entry, the picture-board groups five in a row).
#pragma once

#include <string>

enum class MediaKind {
  Picture,  // a PNG or JPEG read whole
  Bank,     // a sprite bank, with the pictures its texture names find
  Glyphs,   // a font's glyph bank (its picture is a row of its own)
  Mesh,     // a text mesh
};

enum MediaId {
  MEDIA_FLIP_FRAME,     // the card flip's frame texture
  MEDIA_COMIC_MASK,     // the comics' film look
  MEDIA_INTRO_COMIC,    // the intro's slide sets
  MEDIA_ENDING_COMIC,   // the ending's slide sets
  MEDIA_GROUP_BANKS,    // per picture-board group: its level backdrop and its picture board
  MEDIA_MENU,           // the main menu, also the credits' logo
  MEDIA_TOWN_UI,        // the town's bars and buttons
  MEDIA_TOWN_MAP,       // the town map, its buildings and visitors
  MEDIA_HUD,            // the board's interface
  MEDIA_LOGO,           // the logo screen's picture
  MEDIA_INTERFACE,      // windows, controls, panels, the cursor
  MEDIA_EFFECTS,        // particles and trails
  MEDIA_LOADING,        // the loading screen's picture
  MEDIA_FONT0_PICTURE,  // the three fonts: glyph banks and their pictures
  MEDIA_FONT0_GLYPHS,
  MEDIA_FONT1_GLYPHS,
  MEDIA_FONT1_PICTURE,
  MEDIA_FONT2_GLYPHS,
  MEDIA_FONT2_PICTURE,
  MEDIA_BOARD,        // the board's tiles and items
  MEDIA_WALKER,       // the walker
  MEDIA_FLIP_MESH,    // the card flip's frame
  MEDIA_SCREEN_MESH,  // the card that carries the captured screen
  MEDIA_COUNT
};

struct MediaEntries {
  MediaId id;  // the row's own place, so a row out of order fails to build
  const char* what;
  MediaKind kind;
  int first, count, step;
};

inline constexpr MediaEntries kMediaEntries[MEDIA_COUNT] = {
    {MEDIA_FLIP_FRAME, "the card flip's frame picture", MediaKind::Picture, 0, 1, 1},
    {MEDIA_COMIC_MASK, "the comics' film mask", MediaKind::Picture, 1, 1, 1},
    {MEDIA_INTRO_COMIC, "an intro comic's slide set", MediaKind::Bank, 3, 4, 2},
    {MEDIA_ENDING_COMIC, "an ending comic's slide set", MediaKind::Bank, 11, 2, 2},
    {MEDIA_GROUP_BANKS, "a picture-board group's bank", MediaKind::Bank, 20, 5, 1},
    {MEDIA_MENU, "the main menu's bank", MediaKind::Bank, 28, 1, 1},
    {MEDIA_TOWN_UI, "the town's buttons", MediaKind::Bank, 31, 1, 1},
    {MEDIA_TOWN_MAP, "the town map", MediaKind::Bank, 34, 1, 1},
    {MEDIA_HUD, "the board's interface", MediaKind::Bank, 37, 1, 1},
    {MEDIA_LOGO, "the logo", MediaKind::Picture, 38, 1, 1},
    {MEDIA_INTERFACE, "the windows' bank", MediaKind::Bank, 42, 1, 1},
    {MEDIA_EFFECTS, "the effects' bank", MediaKind::Bank, 44, 1, 1},
    {MEDIA_LOADING, "the loading picture", MediaKind::Picture, 45, 1, 1},
    {MEDIA_FONT0_PICTURE, "the title font's picture", MediaKind::Picture, 46, 1, 1},
    {MEDIA_FONT0_GLYPHS, "the title font's glyphs", MediaKind::Glyphs, 47, 1, 1},
    {MEDIA_FONT1_GLYPHS, "the text font's glyphs", MediaKind::Glyphs, 48, 1, 1},
    {MEDIA_FONT1_PICTURE, "the text font's picture", MediaKind::Picture, 49, 1, 1},
    {MEDIA_FONT2_GLYPHS, "the small font's glyphs", MediaKind::Glyphs, 50, 1, 1},
    {MEDIA_FONT2_PICTURE, "the small font's picture", MediaKind::Picture, 51, 1, 1},
    {MEDIA_BOARD, "the board's bank", MediaKind::Bank, 55, 1, 1},
    {MEDIA_WALKER, "the walker's bank", MediaKind::Bank, 57, 1, 1},
    {MEDIA_FLIP_MESH, "the card flip's frame mesh", MediaKind::Mesh, 58, 1, 1},
    {MEDIA_SCREEN_MESH, "the card flip's card mesh", MediaKind::Mesh, 59, 1, 1},
};

constexpr bool MediaRowsInOrder() {
  for (int i = 0; i < MEDIA_COUNT; ++i)
    if (kMediaEntries[i].id != i) return false;
  return true;
}
static_assert(MediaRowsInOrder(), "kMediaEntries lists its rows in MediaId order");

// Entry `i` of a row (0 for a row of one). An `i` outside the row gives -1, which every reader
// refuses as it refuses a missing entry.
constexpr int MediaEntry(MediaId id, int i = 0) {
  const MediaEntries& row = kMediaEntries[id];
  return i >= 0 && i < row.count ? row.first + i * row.step : -1;
}

// What the entry holds, for the log and the start-up box: its row's words, or null for an entry no
// row names (a picture a bank names, found by its name).
constexpr const char* MediaEntryName(int entry) {
  for (const MediaEntries& row : kMediaEntries)
    for (int i = 0; i < row.count; ++i)
      if (row.first + i * row.step == entry) return row.what;
  return nullptr;
}

// "entry 55 (the board's bank)", or "entry 102" for one no row names.
inline std::string MediaEntryLabel(int entry) {
  const char* what = MediaEntryName(entry);
  return "entry " + std::to_string(entry) + (what ? std::string(" (") + what + ")" : "");
}

// The place within the row of `entry`, or -1 when the row has no such entry.
constexpr int MediaIndex(MediaId id, int entry) {
  for (int i = 0; i < kMediaEntries[id].count; ++i)
    if (MediaEntry(id, i) == entry) return i;
  return -1;
}
