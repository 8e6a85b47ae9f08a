// The text dump: one item a line, stable, for tests and for people.
#pragma once

#include <optional>
#include <string>

#include "tools/fitx/FormView.h"

namespace fitx {

// "form ..." then one "ctl ..." line per control, then "scales ..." when a pass has
// reported its scales. Every line ends with a newline.
std::string FormatDump(const FormView& form, const std::optional<Scales>& scales);

// A name as the dump prints it: as it is when it is one plain word; otherwise quoted as form
// files quote strings ('' for an empty name, 'a b', 'x'#10'y'), so that it stays one word
// of its line.
std::string DumpName(const std::string& name);

// Six significant digits, no trailing zeros (1.5, 0.666667, 2).
std::string FormatScale(double value);

}  // namespace fitx
