// How the audit measures a control's text: from the font files on the simulated desktop (Linux
// builds), or by the real system (Windows builds, --native).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "win32/sim.h"

namespace fitx {

class AuditTextMeasure {
 public:
  virtual ~AuditTextMeasure() = default;
  // What answers the simulator's text calls during a run on it (nullptr: its fixed rule).
  virtual win32::sim::TextMeasure* ForSimulator() = 0;
  // The width of one line of text in the font, in pixels.
  virtual long long Width(const win32::LOGFONTW& font, std::u16string_view line) = 0;
  // The face that answered: its name, the pixel height, and "for X" when it stood in for face X
  // ("Liberation Sans 12 px for Arial").
  virtual std::string Face(const win32::LOGFONTW& font) = 0;
};

// Linux builds: FreeType on the font files, faces found by fontconfig. Throws std::runtime_error.
std::unique_ptr<AuditTextMeasure> FontFileTextMeasure();

// Windows builds: the real system's GDI, whichever backend runs the form.
std::unique_ptr<AuditTextMeasure> RealTextMeasure();
// The real screen's density (LOGPIXELSX, LOGPIXELSY).
std::pair<int, int> RealScreenDpi();

}  // namespace fitx
