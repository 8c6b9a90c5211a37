// The values a game can reach in each named entry of g_Progress, and a loaded save brought into
// them: a damaged or hand-made save must not hand the town, the board or the high scores a value
// that no game makes (a negative score, -1963939952 levels won).
#include <algorithm>
#include <climits>

#include "base/log.h"
#include "interface/record_files.h"
#include "interface/records_internal.h"

namespace {

enum class Fix {
  Clamp,     // into lo..hi
  Flag,      // 0 or 1; any other value counts as set, as every reader takes it
  PlayMode,  // a negative value is "not chosen", one past "timed" counts as chosen and untimed
};

struct EntryRange {
  int first, last;
  int32_t lo, hi;
  Fix fix;
  const char16_t* what;
};

constexpr EntryRange kRanges[] = {
    {PROG_TOTAL_SCORE, PROG_TOTAL_SCORE, 0, INT32_MAX, Fix::Clamp, u"total score"},
    {PROG_LEVELS_WON, PROG_LEVELS_WON, 0, MAX_LEVELS_WON, Fix::Clamp, u"levels won"},
    // The town asks for the mode again at 0 or below, so every value under 0 plays as 0.
    {PROG_TIMEOUTS_LEFT, PROG_TIMEOUTS_LEFT, 0, 2, Fix::Clamp, u"time-outs left"},
    {PROG_INTRO_SEEN, PROG_INTRO_SEEN, 0, 1, Fix::Flag, u"intro seen"},
    {PROG_PLAY_MODE, PROG_PLAY_MODE, PLAY_MODE_NOT_CHOSEN, PLAY_MODE_TIMED, Fix::PlayMode,
     u"play mode"},
    {PROG_RESOURCE_A, PROG_VISITORS, 0, INT32_MAX, Fix::Clamp, u"resources and visitors"},
    {PROG_BOARDS_DONE, PROG_BOARDS_DONE, 0, MAX_BOARDS_DONE, Fix::Clamp, u"picture boards done"},
    {PROG_LEVELS_TO_BOARD, PROG_LEVELS_TO_BOARD, -1, MAX_LEVELS_WON, Fix::Clamp,
     u"levels before a picture board"},
    {PROG_TUTORIAL_FIRST, PROG_DIALOGUE_LAST, 0, 1, Fix::Flag, u"tutorials and dialogues seen"},
    {PROG_BUILD_PAGE, PROG_BUILD_PAGE, 0, MAX_BUILD_PAGE, Fix::Clamp, u"first build page"},
    {PROG_BUILDING_FIRST, PROG_BUILDING_LAST, 0, 1, Fix::Flag, u"buildings bought"},
};

int32_t InRange(const EntryRange& range, int32_t v) {
  switch (range.fix) {
    case Fix::Flag: return v != 0 ? 1 : 0;
    case Fix::PlayMode:
      return v < 0 ? PLAY_MODE_NOT_CHOSEN : v > PLAY_MODE_TIMED ? PLAY_MODE_UNTIMED : v;
    case Fix::Clamp: break;
  }
  return std::clamp(v, range.lo, range.hi);
}

}  // namespace

bool ClampLoadedProgress(const std::u16string& path) {
  DamageNotes changes;
  for (const EntryRange& range : kRanges)
    for (int i = range.first; i <= range.last; ++i) {
      const int32_t was = g_Progress[i];
      g_Progress[i] = InRange(range, was);
      if (g_Progress[i] != was)
        changes.Add(crt::Format(u"%s (entry %d) %d became %d", range.what, i, was, g_Progress[i]));
    }
  if (changes.Empty()) return false;
  LogErrorW(u"Save %s holds values no game reaches, brought into range: %s\n", path,
            changes.Text());
  return true;
}
