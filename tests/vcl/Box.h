// A control's bounds as one value that tests compare and print.
#pragma once

#include <ostream>

#include "vcl/Controls.h"

namespace fxtest {

struct Box {
  int left, top, width, height;
  bool operator==(const Box&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Box& b) {
  return os << "(" << b.left << ", " << b.top << ", " << b.width << ", " << b.height << ")";
}
inline Box BoxOf(const vcl::TControl& c) {
  return {c.Left(), c.Top(), c.Width(), c.Height()};
}

}  // namespace fxtest
