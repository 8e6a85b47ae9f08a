// fitx show: a form file on real windows, for a person to resize by hand.
#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <vector>

#include "tools/fitx/Options.h"

namespace fitx {

// The options of show, for parsing and for its help.
std::span<const OptionEntry> ShowOptionTable();

// "show [--dump] [--] FORM": runs until the form's window is closed. Outside the Windows build
// it says that it needs it (status 2).
int ShowCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace fitx
