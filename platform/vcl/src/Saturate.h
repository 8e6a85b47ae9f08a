// Coordinates worked out in 64 bits and held to the 32-bit range: bounds of any size never
// overflow the model's integers.
#pragma once

#include <algorithm>
#include <limits>

namespace vcl::detail {

inline int Saturate(long long v) {
  return static_cast<int>(
      std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace vcl::detail
