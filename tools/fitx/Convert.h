// fitx convert: a form file from text to binary or back, without running it.
#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <vector>

#include "tools/fitx/Options.h"

namespace fitx {

// "convert [--to text|binary] [--encoding NAME] [--out-encoding NAME] [--strict] IN OUT";
// returns the exit status (2 for bad arguments or bad input, nothing written then; 1 when the
// output cannot be written).
std::span<const OptionEntry> ConvertOptionTable();

int ConvertCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The code page of an --encoding value, or 0 with a message on err when it names none.
int CodePageOption(const std::string& option, const std::string& name, std::ostream& err);

}  // namespace fitx
