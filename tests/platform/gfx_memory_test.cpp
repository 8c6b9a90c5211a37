// The device short of memory, in a child process with a limit on its address space: a draw whose
// buffers cannot be had is refused and logged, never drawn from storage that is not there, and
// the device draws again once memory is back.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/gfx.h"
#include "platform/gfx_internal.h"
#include "platform/os.h"
#include "platform/sprite.h"
#include "tests/platform/gl_context.h"
#include "tests/platform/png_fixture.h"
#include "tests/platform/temp_folder.h"

namespace {

size_t AddressSpaceInUse() {
  size_t pages = 0;
  std::ifstream("/proc/self/statm") >> pages;
  return pages * size_t(sysconf(_SC_PAGESIZE));
}

void LimitAddressSpace(size_t bytes) {
  rlimit limit{};
  getrlimit(RLIMIT_AS, &limit);
  limit.rlim_cur = bytes;
  setrlimit(RLIMIT_AS, &limit);
}

// Quads of one texel of the texture over the frame's first `quads` pixels of row `y`.
std::vector<gfx::internal::SpriteVertex> Row(int quads, int y) {
  std::vector<gfx::internal::SpriteVertex> v;
  v.reserve(size_t(quads) * 4);
  for (int q = 0; q < quads; ++q) {
    float x = float(q % gfx::kFrameWidth), top = float(y + q / gfx::kFrameWidth);
    v.push_back({x, top, 0, 0xFFFFFFFFu, 0, 0});
    v.push_back({x + 1, top, 0, 0xFFFFFFFFu, 1, 0});
    v.push_back({x, top + 1, 0, 0xFFFFFFFFu, 0, 1});
    v.push_back({x + 1, top + 1, 0, 0xFFFFFFFFu, 1, 1});
  }
  return v;
}

// What the child finds, as its exit code: 0 when all held.
int RefusedThenDrawn(const std::string& userData, size_t room) {
  os::OsTestHooks hooks;
  hooks.headless = true;
  hooks.userDataFolder = crt::FromUtf8(userData);
  os::SetTestHooks(hooks);
  os::InitFolders();
  TestGlContext gl;
  if (!gl.Ok() || gfx::CreateDevice(gfx::Backend::OpenGL) != 0) return 10;
  gfx::TextureId red = 0;
  if (gfx::CreateTextureFromImage(EncodePng(1, 1, {255, 0, 0, 255}), &red, nullptr) != 0) return 11;
  gfx::SetTransform(gfx::Matrix::Projection, OrthoOffCenterLH(0.5f, 800.5f, 600.5f, 0.5f, 0, 1));
  gfx::SetFilter(0, gfx::Filter::Point);
  // Far more quads than the room left: their vertices exist, the device's copies cannot.
  const int kHuge = 1 << 20;
  std::vector<gfx::internal::SpriteVertex> huge = Row(kHuge, 0);
  gfx::internal::SpriteRun hugeRun{red, 0, kHuge};
  const int kSome = 3000;  // past the index buffer's first size
  std::vector<gfx::internal::SpriteVertex> some = Row(kSome, 100);
  gfx::internal::SpriteRun someRun{red, 0, kSome};
  gfx::Clear(0xFF000000u);
  gfx::BeginScene();

  rlimit old{};
  getrlimit(RLIMIT_AS, &old);
  LimitAddressSpace(AddressSpaceInUse() + room);
  gfx::internal::DrawSprites(huge.data(), kHuge, &hugeRun, 1);
  std::vector<uint8_t> frame;
  gfx::ReadFrame(frame);
  LimitAddressSpace(old.rlim_cur);
  if (frame.size() != size_t(gfx::kFrameWidth) * gfx::kFrameHeight * 4) return 12;
  if (frame[0] != 0) return 13;  // the refused draw drew nothing

  gfx::internal::DrawSprites(some.data(), kSome, &someRun, 1);
  gfx::ReadFrame(frame);
  auto red_at = [&](int x, int y) {
    const uint8_t* p = &frame[(size_t(y) * gfx::kFrameWidth + x) * 4];
    return p[0] == 255 && p[1] == 0 && p[2] == 0;
  };
  // The last of the quads too: the indices were made again for all of them.
  if (!red_at(0, 100) || !red_at((kSome - 1) % 800, 100 + (kSome - 1) / 800)) return 14;
  if (red_at(0, 99) || red_at(kSome % 800, 100 + kSome / 800)) return 15;
  gfx::DestroyDevice();
  return 0;
}

// From little room to more: first the quad indices cannot be had (their own copy or the device's),
// then the vertices. Each failure is refused with its line in the log, and the next draw, past the
// indices' first size, draws all of its quads. How much room each failure takes depends on what
// the process holds already, so the rooms sweep past both.
TEST(DeviceMemory, ADrawWhoseBuffersCannotBeHadIsRefusedAndTheDeviceDrawsOnAfterwards) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves terabytes of address space: no limit can be set";
#endif
  bool indicesRefused = false, verticesRefused = false;
  for (int roomMB = 4; roomMB <= 100; roomMB += 8) {
    SCOPED_TRACE(roomMB);
    TempFolder userData;
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(RefusedThenDrawn(userData.native(), size_t(roomMB) << 20));
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child died of signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string log = ReadNative(userData.native() + "error.log");
    EXPECT_NE(log.find("could not be allocated"), std::string::npos) << log;
    indicesRefused =
        indicesRefused || log.find(
                              "the quad indices (25165824 bytes) could not be "
                              "allocated (the device is out of memory)") != std::string::npos;
    verticesRefused = verticesRefused || log.find(
                                             "the sprite vertices (100663296 bytes) could "
                                             "not be allocated") != std::string::npos;
  }
  EXPECT_TRUE(indicesRefused) << "the device never refused the indices";
  EXPECT_TRUE(verticesRefused) << "the device never refused the vertices";
}

}  // namespace
