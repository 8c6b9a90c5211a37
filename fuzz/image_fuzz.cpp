// PNG and JPEG decoding as textures are made: the input becomes a texture on the null device,
// which decodes it and pads it to powers of two.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "platform/gfx.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (gfx::CreateDevice(gfx::Backend::Null) != 0) fuzz::Fail("no null device");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  gfx::TextureId texture = 0;
  gfx::ImageInfo info{};
  const int hr = gfx::CreateTextureFromImage({data, size}, &texture, &info);
  fuzz::Check(hr != 0 || (texture != 0 && info.width > 0 && info.height > 0),
              "a decoded image has no size");
  fuzz::Check(hr == 0 || texture == 0, "a failed image left a texture");
  gfx::ReleaseTexture(texture);
  return 0;
}
