// The comics' script: which pictures of which slide set each slide moves, and its captions.
// Positions, scales, turns and colours are the start pose and the end pose of each track.
#include <iterator>

#include "media/media_entries.h"
#include "scenes/comic_scene.h"

namespace {

// Both colours are white and differ only in alpha, so mixing from one to the other fades a picture
// without darkening it. Halfway between them is 0x80FFFFFF.
constexpr uint32_t O = 0xFFFFFFFFu;  // opaque
constexpr uint32_t C = 0x00FFFFFFu;  // clear

// One row holds the arguments of one SetTrack call, plus the slide it belongs to. The rows are
// filled by position, so the order of these fields must match the tables. nTrack also sets the
// depth: higher numbers are drawn later and lie on top, so a cover needs a higher number than the
// pictures it hides. Numbers may be skipped, as intro slide 2 skips track 1, because a reset track
// stays off.
struct Track {
  int nSlide, nTrack, nAnimation, nStep;
  float fStart, fEnd, x0, y0, x1, y1, fScale0, fScale1, fRotation0, fRotation1;
  uint32_t dwColour0, dwColour1;
};

// nText is the text id handed to AddCaption, and the times are seconds on the caption clock.
struct Caption {
  int nSlide, nText;
  float fStart, fEnd;
};

// The cover (animation 0) drawn at (50, 100): opaque -> clear over the first half second reveals
// a slide, clear -> opaque over the last closes it.
constexpr Track Cover(int nSlide, int nTrack, int nStep, float fStart, float fEnd, float fScale,
                      uint32_t c0, uint32_t c1) {
  // Start and end pose are the same, so only the colour changes during the span.
  return {nSlide, nTrack, 0, nStep, fStart, fEnd, 50, 100, 50, 100, fScale, fScale, 0, 0, c0, c1};
}

// Each slide's set, the entry of its row of slide sets.
constexpr int Intro(int i) { return MediaEntry(MEDIA_INTRO_COMIC, i); }
constexpr int Ending(int i) { return MediaEntry(MEDIA_ENDING_COMIC, i); }
// The length of this table is the intro's slide count, so a new slide needs an entry here as well
// as its tracks. Animation numbers in the track rows count within the slide's own set: animation 2
// on slide 2 comes from Intro(0), on slide 4 from Intro(1).
const int kIntroSets[] = {Intro(0), Intro(0), Intro(0), Intro(0), Intro(1), Intro(1),
                          Intro(1), Intro(2), Intro(2), Intro(2), Intro(3), Intro(3)};
// The ending's slide count comes from this table in the same way.
const int kEndingSets[] = {Ending(0), Ending(0), Ending(1), Ending(1)};

// The first slide opens on its picture at once: the flip from the menu has just revealed it, and a
// covered film frame there only looked empty. Every slide draws pictures of its own, so the eye
// never meets the same picture twice in a row.
const Track kIntroTracks[] = {
    {0, 0, 1, 0, 0, 12, 380, 300, 420, 300, 1.1f, 1.1f, 0, 0, O, O},
    Cover(0, 1, 1, 11.5f, 12, 10, C, O),

    {1, 0, 3, 0, 0, 12, 400, 300, 400, 300, 1.1f, 1.3f, 0, 0, O, O},
    {1, 1, 3, 1, 0, 12, 400, 290, 370, 360, 1, 1.1f, 0, 0, O, O},
    Cover(1, 2, 1, 0, 0.5f, 10, O, C),
    Cover(1, 3, 0, 11.5f, 12, 10, C, O),

    {2, 0, 2, 0, 0, 12, 380, 300, 420, 300, 1.1f, 1.1f, 0, 0, O, O},
    Cover(2, 2, 0, 0, 0.5f, 10, O, C),
    Cover(2, 3, 1, 11.5f, 12, 10, C, O),

    {3, 0, 4, 0, 0, 12, 400, 300, 400, 240, 1, 1.4f, 0, 0, O, O},
    Cover(3, 1, 1, 0, 0.5f, 20, O, C),
    Cover(3, 2, 1, 11.5f, 12, 20, C, O),

    {4, 0, 2, 0, 0, 12, 430, 300, 370, 300, 1.1f, 1.1f, 0, 0, O, O},
    {4, 1, 1, 0, 0, 6, 430, 300, 400, 300, 1.1f, 1.1f, 0, 0, O, C},
    {4, 2, 2, 1, 6, 12, 400, 300, 370, 300, 1.1f, 1.1f, 0, 0, C, O},
    Cover(4, 3, 1, 0, 0.5f, 20, O, C),
    Cover(4, 4, 0, 11.5f, 12, 20, C, O),

    {5, 0, 3, 0, 0, 12, 400, 300, 400, 260, 1.15f, 1.35f, 0, 0, O, O},
    {5, 1, 3, 1, 0, 12, 600, 240, 580, 235, 1.1f, 1.3f, 0, 0, O, O},
    Cover(5, 3, 1, 11.5f, 12, 20, C, O),
    Cover(5, 4, 0, 0, 0.5f, 20, O, C),

    {6, 0, 4, 0, 0, 12, 400, 300, 400, 300, 1.3f, 1.45f, 0, 0, O, O},
    {6, 1, 4, 1, 0, 12, 100, 300, 0, 300, 1, 1.2f, 0, 0, O, O},
    {6, 2, 4, 2, 0, 12, 700, 300, 800, 300, 1, 1.2f, 0, 0, O, O},
    Cover(6, 3, 1, 11.5f, 12, 20, C, O),
    Cover(6, 4, 1, 0, 0.5f, 20, O, C),

    {7, 0, 1, 0, 0, 12, 400, 300, 400, 300, 1.25f, 1.35f, 0, 0, O, O},
    {7, 1, 1, 1, 0, 12, 400, 300, 400, 340, 1.3f, 1.6f, 0, 0, O, O},
    Cover(7, 2, 1, 0, 0.5f, 10, O, C),
    Cover(7, 3, 0, 11.5f, 12, 10, C, O),

    {8, 0, 2, 0, 0, 12, 420, 300, 380, 300, 1.1f, 1.2f, 0, 0, O, O},
    {8, 1, 2, 1, 0, 12, 480, 210, 520, 210, 1, 1.1f, 0, 0.1f, O, O},
    Cover(8, 2, 1, 11.5f, 12, 10, C, O),
    Cover(8, 3, 0, 0, 0.5f, 10, O, C),

    {9, 0, 3, 0, 0, 12, 400, 300, 400, 260, 1, 1.4f, 0, 0, O, O},
    Cover(9, 1, 1, 0, 0.5f, 10, O, C),
    Cover(9, 2, 1, 11.5f, 12, 10, C, O),

    {10, 0, 1, 0, 0, 12, 400, 300, 400, 260, 1, 1.4f, 0, 0, O, O},
    {10, 1, 1, 1, 0, 12, 400, 300, 400, 250, 1, 1.7f, 0, 0, O, O},
    Cover(10, 2, 1, 0, 0.5f, 10, O, C),
    Cover(10, 3, 1, 11.5f, 12, 10, C, O),

    {11, 0, 2, 0, 0, 12.5f, 390, 300, 410, 300, 1.2f, 1.3f, 0, 0, O, O},
    {11, 1, 2, 1, 0, 12.5f, 390, 300, 440, 300, 1, 1.4f, 0, 0, O, O},
    Cover(11, 2, 1, 0, 0.5f, 10, O, C),
};

// On a slide with several captions each begins when the one before ends, so one has faded out
// before the next fades in. On slide 0 the change is at 5 s: the first fades over its last 0.5 s,
// the second rises over 0.7 s, a tenth of its 7 s. No slide may have more than COMIC_CAPTIONS
// rows; slide 3 has the most, three. The last caption runs to 12 s, so at the slide's 10 s length
// it is still at full strength.
const Caption kIntroCaptions[] = {
    {0, 261, 0, 5},   {0, 262, 5, 12}, {1, 263, 0, 12},  {2, 264, 0, 6},  {2, 265, 6, 12},
    {3, 266, 0, 4},   {3, 267, 4, 7},  {3, 268, 7, 12},  {4, 269, 0, 6},  {4, 270, 6, 12},
    {5, 271, 0, 6},   {5, 272, 6, 12}, {6, 273, 0, 6},   {6, 274, 6, 12}, {7, 275, 0, 5},
    {7, 276, 5, 12},  {8, 277, 0, 6},  {8, 278, 6, 12},  {9, 279, 0, 12}, {10, 280, 0, 6},
    {10, 281, 6, 12}, {11, 282, 0, 5}, {11, 283, 5, 12},
};

// Slide 0 has no opening cover and slide 3 no closing one. On slide 0 track 1 lies over track 0
// and fades away during the first 6 s, uncovering it. Both make the same move, but track 1 takes
// half the time: at 3 s it is at y 275 and track 0 at 262.5. The pictures of slide 3 run to 13 s,
// past the slide's 12 s, so they are still drawn when its time is up.
const Track kEndingTracks[] = {
    {0, 0, 2, 0, 0, 12, 400, 250, 400, 300, 1.3f, 1, 0, 0, O, O},
    {0, 1, 1, 0, 0, 6, 400, 250, 400, 300, 1.3f, 1, 0, 0, O, C},
    Cover(0, 2, 0, 11.5f, 12, 10, C, O),

    {1, 0, 3, 0, 0, 12, 380, 300, 400, 300, 1.4f, 1.1f, 0, 0, O, O},
    {1, 1, 3, 1, 0, 12, 380, 370, 400, 370, 1.8f, 1.1f, 0, 0, O, O},
    Cover(1, 2, 0, 0, 0.5f, 20, O, C),
    Cover(1, 3, 1, 11.5f, 12, 10, C, O),

    {2, 0, 1, 0, 0, 12, 400, 300, 350, 300, 1, 1.25f, 0, 0, O, O},
    {2, 1, 1, 1, 0, 12, 400, 300, 480, 340, 1.1f, 1.4f, 0, 0, O, O},
    Cover(2, 2, 1, 0, 0.5f, 20, O, C),
    Cover(2, 3, 1, 11.5f, 12, 10, C, O),

    {3, 0, 2, 0, 0, 13, 400, 300, 440, 300, 1, 1.1f, 0, 0, O, O},
    {3, 1, 2, 1, 0, 13, 400, 300, 450, 300, 1, 1.3f, 0, 0, O, O},
    {3, 2, 2, 2, 0, 13, 460, 190, 560, 210, 1.4f, 1, 0, 0, O, O},
    Cover(3, 3, 1, 0, 0.5f, 20, O, C),
};

// Short captions fade faster, since the fades are tenths of the span: text 289 lasts 2.5 s and
// takes 0.25 s each way.
const Caption kEndingCaptions[] = {
    {0, 284, 0, 5},    {0, 285, 5, 12},    {1, 286, 0, 6}, {1, 287, 6, 12}, {2, 288, 0, 4},
    {2, 289, 4, 6.5f}, {2, 290, 6.5f, 12}, {3, 291, 0, 8}, {3, 292, 8, 13},
};

// The table sizes are deduced from the arrays, so rows can be added without changing a count. Only
// the tracks named in the rows are written and captions are appended, so without a reset
// beforehand pictures and captions of the previous slide would remain.
template <size_t NT, size_t NC>
void Apply(CComicScene& comic, int nSlide, const Track (&tracks)[NT],
           const Caption (&captions)[NC]) {
  for (const Track& k : tracks)
    if (k.nSlide == nSlide)
      comic.SetTrack(k.nTrack, k.nAnimation, k.nStep, k.fStart, k.fEnd, k.x0, k.y0, k.x1, k.y1,
                     k.fScale0, k.fScale1, k.fRotation0, k.fRotation1, k.dwColour0, k.dwColour1);
  // The result of AddCaption is ignored, so a caption beyond the limit would be dropped without
  // notice.
  for (const Caption& c : captions)
    if (c.nSlide == nSlide) comic.AddCaption(c.nText, 0xFFFFFFFFu, c.fStart, c.fEnd);
}

}  // namespace

int ComicSlideCount(bool bEnding) {
  return bEnding ? int(std::size(kEndingSets)) : int(std::size(kIntroSets));
}

// The last intro slide is found from the count, so it moves along when the set table grows. The
// index is not checked: one out of range gets 12 s.
float ComicSlideLength(bool bEnding, int nSlide) {
  return !bEnding && nSlide == ComicSlideCount(false) - 1 ? 10.0f : 12.0f;
}

// An index out of range returns -1 before the scene is touched. Otherwise the caller must have the
// returned set in the scene's bank before Render, because the tracks hold only animation and step
// numbers.
int SetComicSlide(CComicScene& comic, bool bEnding, int nSlide) {
  if (nSlide < 0 || nSlide >= ComicSlideCount(bEnding)) return -1;
  if (bEnding)
    Apply(comic, nSlide, kEndingTracks, kEndingCaptions);
  else
    Apply(comic, nSlide, kIntroTracks, kIntroCaptions);
  return bEnding ? kEndingSets[nSlide] : kIntroSets[nSlide];
}
