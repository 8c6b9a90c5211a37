// CComicScene: the player of one comic slide. Up to 20 tracks move, scale, turn and fade pictures
// of the slide set between a start pose and an end pose on the slide clock, drawn in track order;
// up to five captions fade in and out on the caption clock. CBack loads the sets, runs the slide
// script (comic_slides.cpp) and draws the film look and the captions around it.
#pragma once
#include <cstdint>

#include "media/sprite_bank.h"

inline constexpr int COMIC_TRACKS = 20;
inline constexpr int COMIC_CAPTIONS = 5;

class CComicScene {
 public:
  struct CTrack {
    CTrack() { Reset(); }
    // Off (step -1), at the origin, unturned, scale 1, opaque white; the times stay.
    void Reset();

    int m_nAnimation;
    int m_nStep;  // -1: the track is off
    float m_fX0, m_fY0, m_fX1, m_fY1;
    float m_fScale0, m_fScale1;
    float m_fRotation0, m_fRotation1;
    float m_fR0, m_fG0, m_fB0, m_fA0;
    float m_fR1, m_fG1, m_fB1, m_fA1;
    float m_fStart = 0.0f, m_fEnd = 0.0f;  // seconds on the slide clock
  };

  void SetTrack(int nIndex, int nAnimation, int nStep, float fStart, float fEnd, float x0, float y0,
                float x1, float y1, float fScale0, float fScale1, float fRotation0,
                float fRotation1, uint32_t dwColour0, uint32_t dwColour1);
  // The caption's index, or -1 when five are already there (the caption is then dropped).
  int AddCaption(int nTextId, uint32_t dwColour, float fStart, float fEnd);
  void ResetTracks();
  void Render(float t);  // the tracks that are on at the slide clock; t is not used
  // How far a clock is from start to end, 0..1; a span of no length is at its end.
  static float Progress(float fClock, float fStart, float fEnd);
  // The caption's strength at the caption clock: fades in over its first tenth, out over its last.
  float CaptionAlpha(int nCaption) const;
  // The caption's ARGB at the caption clock: its own red, green and blue, its strength as alpha,
  // each channel rounded to a byte as the tracks' colours are.
  uint32_t CaptionColour(int nCaption) const;

  CSpriteBank m_Bank;  // the slide set loaded
  CTrack m_Tracks[COMIC_TRACKS];
  int m_nSlide = 0;
  float m_fSlideClock = 0.0f;
  int m_nCaptions = 0;
  float m_fCaptionColour[COMIC_CAPTIONS][4] = {};
  int m_nCaptionText[COMIC_CAPTIONS] = {};
  float m_fCaptionStart[COMIC_CAPTIONS] = {};
  float m_fCaptionEnd[COMIC_CAPTIONS] = {};
  float m_fCaptionClock = 0.0f;
  // Clicks not spent yet: one that comes while a slide opens, or while it closes on an earlier
  // click, skips the next slide that can be skipped, so a quick run of clicks skips a slide for
  // each. A click while a slide closes by itself goes with that close (m_bClosing is then set).
  int m_nKeptClicks = 0;
  bool m_bClosing = false;  // the slide's close is spoken for: a click made it, or came with it
};

// One slide of the intro (12 slides) or the ending (4): sets the tracks and captions of a scene
// whose tracks were just reset and returns the sprite set the slide draws from, or -1 past the
// last slide.
int SetComicSlide(CComicScene& comic, bool bEnding, int nSlide);
int ComicSlideCount(bool bEnding);
// Seconds the slide lasts: 12, but 10 for the intro's last.
float ComicSlideLength(bool bEnding, int nSlide);
