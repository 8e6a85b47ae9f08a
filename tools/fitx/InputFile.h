// Reading an input file (form or scenario) whole, with the reason in words when it cannot
// be read, so that every caller reports it as bad input at the place that named the file.
#pragma once

#include <optional>
#include <string>

namespace fitx {

// The text of the file, or nothing with the reason set ("No such file or directory",
// "it is a folder", ...). Files larger than 64 MiB are refused rather than read.
std::optional<std::string> ReadInputFile(const std::string& path, std::string& reason);

// The text of the file; bad input naming the file ("cannot read: REASON") when it cannot be read.
std::string ReadInput(const std::string& path);

}  // namespace fitx
