// Picture files. PNG conversion is a convenience: rsvg-convert, else ImageMagick's convert,
// run without a shell; when neither works (or on Windows, where none is looked for) the SVG
// files are all there is.
#include "tools/fitx/Pictures.h"

#if defined(_WIN32)
#include <process.h>
#else
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fitx {

namespace fs = std::filesystem;

// The number keeps the names apart; the label's words only help a person find a picture, so
// they are cut short where a long label would make a name that file systems refuse.
std::string PictureFileStem(int number, const std::string& label) {
  constexpr std::size_t kMaxLabelPart = 48;
  char prefix[16];
  std::snprintf(prefix, sizeof prefix, "%02d", number);
  std::string stem = prefix;
  const std::size_t limit = stem.size() + 1 + kMaxLabelPart;  // the number, a dash, the label's part
  bool dash = true;
  for (unsigned char c : label) {
    if (!std::isalnum(c)) {
      dash = true;
      continue;
    }
    if (stem.size() + (dash ? 2 : 1) > limit) break;
    if (dash) stem += '-';
    stem += static_cast<char>(std::tolower(c));
    dash = false;
  }
  return stem;
}

bool IsPictureFile(const std::string& name) {
  const fs::path path(name);
  const std::string ext = path.extension().string(), stem = path.stem().string();
  if (ext != ".svg" && ext != ".png") return false;
  return stem == "strip" || (stem.size() > 3 && std::isdigit(static_cast<unsigned char>(stem[0])) &&
                             std::isdigit(static_cast<unsigned char>(stem[1])) && stem[2] == '-');
}

namespace {

std::string StagingName(const fs::path& destination) {
#if defined(_WIN32)
  const long long id = static_cast<long long>(::_getpid());
#else
  const long long id = static_cast<long long>(::getpid());
#endif
  fs::path name =
      destination.filename().empty() ? destination.parent_path().filename() : destination.filename();
  return "." + name.string() + ".fitx-" + std::to_string(id);
}

}  // namespace

StagedFolder::StagedFolder(std::string destination) : destination_(std::move(destination)) {
  fs::path dest = fs::absolute(destination_).lexically_normal();
  if (dest.filename().empty()) dest = dest.parent_path();
  std::error_code ec;
  fs::create_directories(dest.parent_path(), ec);
  fs::path staging = dest.parent_path() / StagingName(dest);
  fs::remove_all(staging, ec);
  if (!fs::create_directory(staging, ec) || ec)
    throw std::runtime_error("cannot create " + staging.string() + ": " + ec.message());
  staging_ = staging.string();
}

StagedFolder::~StagedFolder() {
  std::error_code ec;
  if (!staging_.empty()) fs::remove_all(staging_, ec);
}

std::vector<std::string> StagedFolder::Commit() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(staging_))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  std::error_code ec;
  if (fs::is_directory(destination_, ec)) {
    for (const auto& entry : fs::directory_iterator(destination_))
      if (entry.is_regular_file() && IsPictureFile(entry.path().filename().string()))
        fs::remove(entry.path());
    for (const std::string& name : names)
      fs::rename(fs::path(staging_) / name, fs::path(destination_) / name);
  } else {
    fs::rename(staging_, destination_);
    staging_.clear();
  }
  return names;
}

namespace {

void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

#if defined(_WIN32)
bool ToPng(const fs::path&, const fs::path&) {
  return false;
}
#else
bool Found(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= dirs.size()) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    fs::path candidate = fs::path(dirs.substr(start, end - start)) / program;
    if (::access(candidate.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

// Runs a program with its output discarded; true when it exits with 0.
bool RunQuietly(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), ::environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) < 0) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool ToPng(const fs::path& svg, const fs::path& png) {
  if (Found("rsvg-convert")) return RunQuietly({"rsvg-convert", "-o", png.string(), svg.string()});
  if (Found("convert")) return RunQuietly({"convert", svg.string(), png.string()}) && fs::exists(png);
  return false;
}
#endif

}  // namespace

WrittenPictures WritePictures(const std::string& folder, const std::vector<Picture>& pictures) {
  WrittenPictures written;
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) throw std::runtime_error("cannot create " + folder + ": " + ec.message());
  std::vector<std::pair<fs::path, std::string>> files;
  for (std::size_t i = 0; i < pictures.size(); ++i)
    files.emplace_back(
        fs::path(folder) / (PictureFileStem(static_cast<int>(i + 1), pictures[i].label) + ".svg"),
        RenderPicture(pictures[i]));
  files.emplace_back(fs::path(folder) / "strip.svg", RenderStrip(pictures));
  for (const auto& [path, text] : files) {
    WriteFile(path, text);
    written.svg.push_back(path.string());
  }
  for (const auto& [path, text] : files) {
    fs::path png = fs::path(path).replace_extension(".png");
    if (!ToPng(path, png)) break;
    written.png.push_back(png.string());
  }
  return written;
}

}  // namespace fitx
