// The publisher pictures: names from "Publishers/publishers.dat" beside the executable, each shown
// 0.5 s fading in, 2 s held (a key or a button cuts the hold) and 0.5 s fading out, then the logo;
// a picture that cannot be loaded ends them early.
#include "base/folders.h"
#include "base/frame_input.h"
#include "base/log.h"
#include "base/screen_calls.h"
#include "media/pack_file.h"
#include "media/short_of_memory.h"
#include "platform/crt.h"
#include "platform/os.h"
#include "scenes/back.h"

namespace {

// A list of a few picture names; anything longer is not a list the game ships.
constexpr size_t kTextListBytes = 64 << 10;

std::string StripLineBreak(const std::string& line) {
  std::string name = line;
  if (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
  if (!name.empty() && name.back() == '\r') name.pop_back();
  return name;
}

// The file only ever names pictures of its own folder: anything that could climb out of it or
// reach another drive is not a name.
bool StaysInFolder(const std::string& name) {
  if (name.find_first_of("/\\:") != std::string::npos) return false;
  return name.find("..") == std::string::npos;
}

}  // namespace

bool IsSplashLine(const std::string& line) {
  return line.size() > 3 && StaysInFolder(StripLineBreak(line));
}

std::u16string SplashName(const std::string& line) {
  std::u16string name;
  for (unsigned char c : StripLineBreak(line)) name.push_back(char16_t(c));
  return name;
}

int CBack::EnterPublishers() {
  std::vector<uint8_t> bytes;
  if (!os::ReadWholeFile(g_szAppPath + u"Publishers/publishers.dat", bytes, kTextListBytes)) {
    SetScreen(SCREEN_SEPPIA, 0, 0);
    return 1;
  }
  crt::LineReader reader(std::span<const uint8_t>(bytes.data(), bytes.size()));
  std::string line;
  while (reader.ReadLine(line)) {
    if (IsSplashLine(line))
      m_SplashNames.push_back(SplashName(line));
    else if (line.size() > 3)
      LogError("publishers.dat: a name outside Publishers/ is skipped\n");
  }
  m_nSplashCount = int(m_SplashNames.size());
  if (m_nSplashCount == 0) {
    SetScreen(SCREEN_SEPPIA, 0, 0);
    return 1;
  }
  m_nSplash = 0;
  if (!LoadSplash(0)) {
    SetScreen(SCREEN_SEPPIA, 0, 0);
    return E_FAIL;
  }
  m_nSplashPhase = SPLASH_FADE_IN;
  m_fSplashTimer = 0.0f;
  return 0;
}

// A picture that fails is logged and ends the splashes: the logo follows at once.
bool CBack::LoadSplash(int nIndex) {
  if (m_pTexture) gfx::ReleaseTexture(m_pTexture);
  m_pTexture = 0;
  std::u16string path = g_szAppPath + u"Publishers/" + m_SplashNames[size_t(nIndex)];
  const int hr = gfx::CreateTextureFromFile(path, &m_pTexture, nullptr);
  if (hr >= 0 && m_pTexture) return true;
  if (hr == gfx::kOutOfMemory) NoteShortOfMemory();
  m_pTexture = 0;
  LogError(nIndex == 0 ? "failed loading first splash texture\n"
                       : "failed loading splash texture\n");
  return false;
}

void CBack::UpdatePublishers(float dt) {
  switch (m_nSplashPhase) {
    case SPLASH_FADE_IN:
      m_fSplashTimer += 2.0f * dt;
      if (m_fSplashTimer >= 1.0f) {
        m_nSplashPhase = SPLASH_HOLD;
        m_fSplashTimer = 0.0f;
      }
      break;
    case SPLASH_HOLD:
      m_fSplashTimer += dt;
      if (g_bKeyPressed || g_nLeftButton != BTN_UP || g_nRightButton != BTN_UP)
        m_fSplashTimer = 2.0f;
      if (m_fSplashTimer >= 2.0f) {
        m_nSplashPhase = SPLASH_FADE_OUT;
        m_fSplashTimer = 1.0f;
      }
      break;
    default:
      m_fSplashTimer -= 2.0f * dt;
      if (m_fSplashTimer > 0.0f) break;
      m_fSplashTimer = 0.0f;
      m_nSplashPhase = SPLASH_FADE_IN;
      m_nSplash += 1;
      if (m_nSplash >= m_nSplashCount || !LoadSplash(m_nSplash)) SetScreen(SCREEN_SEPPIA, 0, 0);
      break;
  }
}
