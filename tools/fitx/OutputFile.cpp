// The file a command writes, with the reason in words when it cannot be written.
#include "tools/fitx/OutputFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "tools/fitx/Scenario.h"

namespace fitx {

void WriteOutputFile(const std::string& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary);
  if (!(file << bytes) || !file.flush())
    throw InputError(path, 0, 0, std::string("cannot write: ") + std::strerror(errno));
}

}  // namespace fitx
