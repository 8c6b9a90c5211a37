// The comics: the set-up of the intro or the ending, the slide script on the slide clock, the
// skip click, the end (the intro-seen flag is saved before the flip), and the old-film look over
// the slides with the captions.
#include "base/device_state.h"
#include "base/frame_input.h"
#include "base/log.h"
#include "base/screen_calls.h"
#include "interface/progress.h"
#include "interface/records.h"
#include "media/bank_draw.h"
#include "media/bitmap_font.h"
#include "media/media_entries.h"
#include "media/pack_file.h"
#include "media/sprite_draw.h"
#include "media/string_table.h"
#include "platform/crt.h"
#include "scenes/back.h"

namespace {

constexpr int kMaskEntry = MediaEntry(MEDIA_COMIC_MASK);
constexpr float kSkipFrom = 0.5f, kSkipTo = 11.49f;

// The message of a slide set that fails to load.
const char* SetName(int nSet) {
  switch (nSet) {
    case 3: return "SLIDE1";
    case 5: return "SLIDE2";
    case 7: return "SLIDE3";
    case 9: return "SLIDE4";
    case 11: return "ENDING1";
    default: return "END2";
  }
}

void LogSetFailure(int nSet) {
  LogError("CBack::Could not load %s texture! Could not change state to COMICS\n", SetName(nSet));
}

float Random01() { return float(crt::Random()); }

gfx::ScreenVertex Corner(float x, float y, float u, float v) {
  return {x, y, 0.0f, 1.0f, 0xFFFFFFFFu, u, v};
}

}  // namespace

// A comic whose pictures cannot be loaded is left in its state past its last slide, so its first
// update ends it as the last slide would: this screen has no menu to leave it by.
int CBack::EnterComic(bool bEnding) {
  const int nState = bEnding ? BS_ENDING_COMIC : BS_INTRO_COMIC;
  m_Comic.m_Bank.Unload();
  m_Comic.m_nSlide = 0;
  m_Comic.m_fSlideClock = 0.0f;
  m_Comic.m_nKeptClicks = 0;
  m_Comic.m_bClosing = false;
  m_Comic.ResetTracks();
  int hr = LoadPackTexture(kMaskEntry);
  if (hr != 0) {
    LogError("CBack::Could not load COMICS MASK texture! Could not change state to COMICS\n");
  } else {
    const int nSet = SetComicSlide(m_Comic, bEnding, 0);
    if (m_Comic.m_Bank.Load(nSet) != 0) {
      gfx::ReleaseTexture(m_pTexture);
      m_pTexture = 0;
      LogSetFailure(nSet);
      hr = 1;
    }
  }
  if (hr != 0) {
    m_Comic.ResetTracks();
    m_Comic.m_nSlide = ComicSlideCount(bEnding);
  }
  m_nState = nState;
  return hr != 0 ? 1 : 0;
}

void CBack::UpdateComic(float dt) {
  const bool bEnding = m_nState == BS_ENDING_COMIC;
  if (m_Comic.m_nSlide >= ComicSlideCount(bEnding)) return EndComic();
  m_Comic.m_fSlideClock += dt;
  m_Comic.m_fCaptionClock += dt;
  // A click jumps to the slide's closing half second once the slide has opened; one that comes
  // while it opens, or while it closes on an earlier click, waits for the next chance, as the game
  // keeps every quick tap. One that comes while the slide closes by itself moves on with that
  // close: kept, it would skip the next slide too as soon as that one had opened.
  if (g_nLeftButton == BTN_PRESSED) {
    if (m_Comic.m_fSlideClock >= kSkipTo && !m_Comic.m_bClosing)
      m_Comic.m_bClosing = true;
    else
      ++m_Comic.m_nKeptClicks;
  }
  if (m_Comic.m_nKeptClicks > 0 && m_Comic.m_fSlideClock > kSkipFrom &&
      m_Comic.m_fSlideClock < kSkipTo) {
    --m_Comic.m_nKeptClicks;
    m_Comic.m_fSlideClock = m_Comic.m_fCaptionClock = kSkipTo;
    m_Comic.m_bClosing = true;
  }
  if (m_Comic.m_fSlideClock > ComicSlideLength(bEnding, m_Comic.m_nSlide)) NextSlide();
}

void CBack::NextSlide() {
  const bool bEnding = m_nState == BS_ENDING_COMIC;
  m_Comic.m_fSlideClock = 0.0f;
  m_Comic.m_bClosing = false;
  m_Comic.ResetTracks();
  if (++m_Comic.m_nSlide >= ComicSlideCount(bEnding)) return EndComic();
  const int nSet = SetComicSlide(m_Comic, bEnding, m_Comic.m_nSlide);
  if (nSet == m_Comic.m_Bank.m_nEntry && m_Comic.m_Bank.m_bLoaded) return;
  m_Comic.m_Bank.Unload();
  if (m_Comic.m_Bank.Load(nSet) == 0) return;
  if (m_pTexture) gfx::ReleaseTexture(m_pTexture);
  m_pTexture = 0;
  LogSetFailure(nSet);
  m_Comic.ResetTracks();
  EndComic();
}

// The intro marks itself seen and saves before the flip to the town; the ending saves and goes to
// the credits, which lead to the main menu with the high scores open.
void CBack::EndComic() {
  const bool bEnding = m_nState == BS_ENDING_COMIC;
  m_Comic.m_nSlide = ComicSlideCount(bEnding);
  m_Comic.m_nKeptClicks = 0;  // the clicks past the last slide are not the town's
  if (g_Transition.bRunning) return;
  if (!bEnding) g_Progress[PROG_INTRO_SEEN] = 1;
  SaveProgress();
  ChangeScreen(bEnding ? SCREEN_CREDITS : SCREEN_TOWN, 1, 0, TRANSITION_FLIP);
}

void CBack::RenderComic(float t) {
  m_Comic.Render(t);
  if (m_pTexture) RenderFilmLook();
  if (!g_pStrings) return;
  const CBitmapFont& font = g_Fonts[1];
  for (int i = 0; i < m_Comic.m_nCaptions; ++i) {
    if (!(m_Comic.m_fCaptionStart[i] <= m_Comic.m_fCaptionClock &&
          m_Comic.m_fCaptionClock <= m_Comic.m_fCaptionEnd[i]))
      continue;
    const uint32_t argb = m_Comic.CaptionColour(i);
    const int nId = m_Comic.m_nCaptionText[i];
    font.DrawWrapped(400, 500, 600, font.m_nLineHeight, g_pStrings->GetGlyphs(nId),
                     g_pStrings->GetLength(nId), argb, nullptr, FONT_ALIGN_CENTER);
  }
}

// A scratch and a flicker that jump every frame, two specks of dust, the dark vignette bands and
// the film frame's edges and rounded corners.
void CBack::RenderFilmLook() {
  SetSpriteTransform(Affine2D(1.5f, 1.5f, 0.0f, Random01() / 16.3835f, 125.0f));
  DrawSprite(m_pTexture, {30, 275, 36, 510}, 0, 0, 0x22FFFFFFu);
  // The flicker darkens the film window with the bands' uniform tone; at alpha 0 it changes no
  // pixel. It spans the window alone, the bands covering the rest of the screen.
  const uint32_t flicker = uint32_t(TruncToInt(Random01() / 546116.6875f * 255.0f));
  if (flicker > 0) {
    SetSpriteTransform(Affine2D(599.25f / 60.0f, 8.5f, 0.0f, 99.75f, 129.75f));
    DrawSprite(m_pTexture, {215, 390, 275, 430}, 0, 0, flicker << 24 | 0xFFFFFFu);
  }
  SetSpriteTransform(g_mIdentity);
  for (const ::Rect& speck : {::Rect{2, 318, 26, 362}, ::Rect{9, 276, 20, 307}}) {
    const float x = Random01() / 32.767f;
    const float y = Random01() / 54.611668f;
    DrawSprite(m_pTexture, speck, x, y, 0x22FFFFFFu);
  }
  FlushSprites();
  gfx::SetTexture(0, m_pTexture);
  const float u0 = 0.42f, u1 = 0.9765f, v0 = 0.76f, v1 = 0.9765f;
  // Each band runs a pixel past the screen's edges, so the frame damage sees every square it
  // covers covered whole: the slides moving under them redraw only the film window.
  const float bands[4][4] = {
      {-1, -1, 801, 130}, {-1, 470, 801, 601}, {-1, -1, 100, 601}, {700, -1, 801, 601}};
  for (const auto& b : bands) {
    const gfx::ScreenVertex quad[4] = {Corner(b[0], b[1], u0, v0), Corner(b[2], b[1], u1, v0),
                                       Corner(b[0], b[3], u0, v1), Corner(b[2], b[3], u1, v1)};
    gfx::DrawScreen(gfx::Primitive::TriangleStrip, quad, 4);
  }
  const struct {
    ::Rect source;
    float x, y;
  } frame[] = {
      {{230, 5, 368, 367}, 94, 121}, {{368, 5, 508, 367}, 565, 121},
      {{9, 8, 116, 93}, 82, 116},    {{9, 93, 116, 177}, 82, 396},
      {{118, 8, 225, 93}, 613, 116}, {{118, 93, 225, 177}, 613, 396},
  };
  for (const auto& f : frame) DrawSprite(m_pTexture, f.source, f.x, f.y, 0xFFFFFFFFu);
}
