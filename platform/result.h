#pragma once
// The results every device, texture, buffer and sound operation of the platform layer returns:
// 0 success, negative failure, as the game's own error paths expect. gfx and audio both take these
// in (gfx::kFail and audio::kFail are the same value), so a code never means two things.
namespace platform_result {

constexpr int kOk = 0;
constexpr int kFail = -1;
constexpr int kInvalidArg = -2;
constexpr int kOutOfMemory = -3;
constexpr int kNotFound = -4;
constexpr int kBadData = -5;
constexpr int kUnsupported = -6;

}  // namespace platform_result
