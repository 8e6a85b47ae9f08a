// Input files are read in bounded chunks: a device or a pipe that never ends is refused at
// the size limit instead of filling the memory.
#include "tools/fitx/InputFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "tools/fitx/Scenario.h"

namespace fitx {

std::optional<std::string> ReadInputFile(const std::string& path, std::string& reason) {
  constexpr std::size_t kLimit = std::size_t{64} << 20;
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    reason = "it is a folder, not a file";
    return std::nullopt;
  }
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    reason = errno != 0 ? std::strerror(errno) : "cannot open it";
    return std::nullopt;
  }
  std::string text;
  char chunk[1 << 16];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    text.append(chunk, static_cast<std::size_t>(in.gcount()));
    if (text.size() > kLimit) {
      reason = "it is larger than 64 MiB";
      return std::nullopt;
    }
  }
  if (in.bad()) {
    reason = errno != 0 ? std::strerror(errno) : "a read error";
    return std::nullopt;
  }
  return text;
}

std::string ReadInput(const std::string& path) {
  std::string reason;
  std::optional<std::string> text = ReadInputFile(path, reason);
  if (!text) throw InputError(path, 0, 0, "cannot read: " + reason);
  return *text;
}

}  // namespace fitx
