// Writing a file that fitx produces from a form (save, convert): one path for all of them.
#pragma once

#include <string>

namespace fitx {

// Writes the bytes to the file; bad input naming the file ("cannot write: REASON") when it
// cannot be written.
void WriteOutputFile(const std::string& path, const std::string& bytes);

}  // namespace fitx
