// fitx's help texts: the program's, and each command's, every one fitting one screen.
#pragma once

#include <string>

namespace fitx {

std::string ProgramHelp();
std::string RunHelp();
std::string SaveHelp();
std::string ConvertHelp();
std::string ShowHelp();
// "fitx 2.0.0.4"
std::string VersionLine();

}  // namespace fitx
