// The font sizes of a pass, shared by the resize pass and the version-4 hook: a control's
// size is truncated and never below 1; the form's size is rounded half up, unbounded.
#pragma once

#include <cstdint>

namespace Fitscaler {

// Trunc(Base × F), and 1 where that gives 0.
std::int32_t ControlFontSize(std::int32_t Base, double F);
// HalfUp(Base × F).
std::int32_t FormFontSize(std::int32_t Base, double F);

}  // namespace Fitscaler
