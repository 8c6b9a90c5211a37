#include "shell/loading.h"

#include <vector>

#include "base/folders.h"
#include "board/level.h"
#include "interface/high_scores.h"
#include "interface/interface_manager.h"
#include "interface/records.h"
#include "media/bitmap_font.h"
#include "media/media_entries.h"
#include "media/particles.h"
#include "media/short_of_memory.h"
#include "media/sprite_draw.h"
#include "media/string_table.h"
#include "platform/crt.h"
#include "platform/os.h"
#include "scenes/back.h"
#include "shell/input.h"
#include "shell/memory_notice.h"
#include "shell/screens.h"
#include "shell/transition.h"

float g_fLoadingTimer = 0.0f;
bool g_bMoreGamesAvailable = false;
std::u16string g_szMoreGamesTarget1, g_szMoreGamesTarget2;

void ResetLoadingState() {
  g_fLoadingTimer = 0.0f;
  g_bMoreGamesAvailable = false;
  g_szMoreGamesTarget1.clear();
  g_szMoreGamesTarget2.clear();
}

namespace {

// Four short lines; anything longer is not a list the game ships.
constexpr size_t kTextListBytes = 64 << 10;

constexpr float kFirstPoint = 2.5f, kSecondPoint = 4.5f, kLoadingEnd = 6.0f;

bool IsWebAddress(const std::string& s) {
  return s.starts_with("http://") || s.starts_with("https://");
}

// The second of the next two lines, when it is a target: longer than 3 bytes with its line
// break, and a web address once the break is cut.
bool ReadTarget(crt::LineReader& reader, std::u16string& target) {
  std::string line;
  if (!reader.ReadLine(line)) return false;  // the file ended where a comment line belongs
  line.clear();
  reader.ReadLine(line);
  if (line.size() <= 3) return false;
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  if (!IsWebAddress(line)) return false;
  target.clear();
  for (unsigned char c : line) target.push_back(char16_t(c));
  return true;
}

}  // namespace

void LoadFirstPoint() {
  LoadStringTable();
  const int nShortBefore = ShortOfMemoryCount();
  g_Fonts[2].Load(MediaEntry(MEDIA_FONT2_GLYPHS), MediaEntry(MEDIA_FONT2_PICTURE));
  g_Fonts[1].Load(MediaEntry(MEDIA_FONT1_GLYPHS), MediaEntry(MEDIA_FONT1_PICTURE));
  g_Fonts[0].Load(MediaEntry(MEDIA_FONT0_GLYPHS), MediaEntry(MEDIA_FONT0_PICTURE));
  g_ParticleManager.LoadSprites(MediaEntry(MEDIA_EFFECTS));
  g_InterfaceManager.LoadSprites(MediaEntry(MEDIA_INTERFACE));
  g_InterfaceManager.LoadIngameSprites(MediaEntry(MEDIA_HUD));
  g_Level.LoadSprites(MediaEntry(MEDIA_BOARD), MediaEntry(MEDIA_WALKER));
  if (RefuseStartShortOfMemory(nShortBefore)) return;
  // A damaged table loads mended; only a missing one (or one that cannot be read, which the save
  // then leaves alone) starts from the defaults.
  if (!LoadHighScores()) {
    SetDefaultHighScores();
    SaveHighScores();
  }
  BuildHighScoreView();
}

void LoadSecondPoint() {
  LoadTransitionMeshes();
  ReadMoreGamesTargets();
  // The game's own cursor takes over only now that the interface bank that draws it is loaded.
  g_bCustomCursor = g_bCustomCursorSetting;
  ApplySystemCursor();
}

bool ReadMoreGamesTargets() {
  std::vector<uint8_t> bytes;
  g_bMoreGamesAvailable = false;
  if (!os::ReadWholeFile(g_szAppPath + u"Publishers/advertising.dat", bytes, kTextListBytes))
    return false;
  crt::LineReader reader(std::span<const uint8_t>(bytes.data(), bytes.size()));
  g_bMoreGamesAvailable =
      ReadTarget(reader, g_szMoreGamesTarget1) && ReadTarget(reader, g_szMoreGamesTarget2);
  return g_bMoreGamesAvailable;
}

void UpdateLoading(float dt) {
  switch (g_nScreenStep) {
    case 0:
      // A loading picture that failed to load never fades in; loading goes on without it.
      if (g_Back.m_nSubState == 1 || g_Back.m_nState != BS_LOADING) {
        g_nScreenStep = 1;
        g_fLoadingTimer = 0.0f;
      }
      break;
    case 1: {
      const float prev = g_fLoadingTimer;
      g_fLoadingTimer += 2.0f * dt;
      if (prev < kFirstPoint && kFirstPoint <= g_fLoadingTimer) LoadFirstPoint();
      if (prev < kSecondPoint && kSecondPoint <= g_fLoadingTimer) LoadSecondPoint();
      if (g_fLoadingTimer >= kLoadingEnd) {
        g_fLoadingTimer = kLoadingEnd;
        g_nScreenStep = 2;
      }
      break;
    }
    case 2: {
      const int nChanges = ScreenChangeCount();
      ChangeScreen(SCREEN_MAINMENU, 0, 0, TRANSITION_ZOOM);
      if (ScreenChangeCount() == nChanges) g_nScreenStep = 3;
      break;
    }
    default: break;
  }
}

void RenderLoadingBar() {
  if (g_nScreenStep <= 0) return;
  const int h = TruncToInt(424.0 * g_fLoadingTimer / kLoadingEnd);
  DrawSprite(g_Back.m_pTexture, {0, 600, 800, 600 + h}, 0, 77, 0xFFFFFFFFu);
}
