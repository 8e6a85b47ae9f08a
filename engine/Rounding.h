// The two roundings of scaled values, defined for every double: values outside the
// 32-bit range saturate, NaN gives 0; and the same saturation for sums of coordinates
// worked out in 64 bits.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace Fitscaler {

// Truncation toward zero.
inline std::int32_t Trunc(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  if (v <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(v);
}

// A 64-bit integer held to the 32-bit range.
inline std::int32_t Saturate(long long v) {
  if (v > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (v < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(v);
}

// Add one half, then truncate toward zero (-14.5 gives -14).
inline std::int32_t HalfUp(double v) {
  return Trunc(v + 0.5);
}

}  // namespace Fitscaler
