// Sums on saved values. A save is a file the player may have edited, so any entry can stand at
// either end of int: a score or resource added to it, a time-out taken from it, stays at the end
// of the 32-bit range instead of wrapping, and so does a float score too large for int.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

// The whole part (rounded down) of v, held to the 32-bit range; NaN counts as 0.
inline int32_t SaturatingInt(double v) {
  if (std::isnan(v)) return 0;
  constexpr double lo = std::numeric_limits<int32_t>::min(),
                   hi = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(std::clamp(std::floor(v), lo, hi));
}

// entry + the whole part of amount, held to the 32-bit range; a NaN amount adds nothing.
inline int32_t AddSaturating(int32_t entry, double amount) {
  if (std::isnan(amount)) return entry;
  return SaturatingInt(static_cast<double>(entry) + std::floor(amount));
}
