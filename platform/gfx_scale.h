// gfx_scale: the frame scaled to the window on the processor, for a software rasterizer.
//
// Mesa's software rasterizer draws the full-screen present (the 800x600 frame stretched through a
// filtering sampler) one fragment at a time on the game's thread: at 1280x1024 that is 1.2 million
// filtered fragments, some 11 ms a frame, and full screen could not hold 60 frames a second. The
// same picture made here costs about 1 ms, and the whole present (read back, scale, upload and one
// plain copy into the window) about 2 to 2.5: bilinear in fixed point with 8-bit weights, as a
// sampler's, two source pixels a vector. A GPU keeps its own filtered scale.
//
// It runs on the caller's thread. Shared among helper threads it took no less time on a busy
// machine (the copies are bound by memory) and more processor time in all.
//
// Pixels are 32-bit words of any channel order (each byte is filtered apart from the others), rows
// top first, no padding. The picture is placed in the window where the placement says; what it
// leaves is black, with 255 in the word's top byte (the alpha of the window's BGRA words).
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace gfx::scale {

struct Placement {
  int width = 0, height = 0;  // the whole window
  int left = 0, top = 0;      // the picture's top-left corner in it, top row first
  int pictureWidth = 0, pictureHeight = 0;
};

class Scaler {
 public:
  Scaler();
  ~Scaler();
  Scaler(const Scaler&) = delete;
  Scaler& operator=(const Scaler&) = delete;
  // The whole window, placement's width x height, valid until the next call: bars black and
  // opaque, the picture scaled into its place. A picture that does not fit leaves it all black.
  const uint32_t* Scale(const uint32_t* source, int sourceWidth, int sourceHeight,
                        const Placement& placement);

 private:
  struct State;  // the taps of the last placement, the rows scaled across, the window
  std::unique_ptr<State> state_;
};

}  // namespace gfx::scale
