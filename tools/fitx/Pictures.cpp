// Picture files and the folder that holds them. PNG conversion is a convenience: rsvg-convert,
// else ImageMagick's convert, run without a shell; when neither is installed (or on Windows, where
// none is looked for) the SVG files are all there is, but a converter that fails stops the run.
#include "tools/fitx/Pictures.h"

#if !defined(_WIN32)
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <stdexcept>

#include "tools/fitx/AtomicFile.h"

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

namespace {

bool IsScratchName(const std::string& name, long long* pid) {
  static const std::string prefix = ".fitx-run-";
  if (name.size() <= prefix.size() || name.size() > prefix.size() + 18 ||
      name.compare(0, prefix.size(), prefix) != 0)
    return false;
  const std::string digits = name.substr(prefix.size());
  if (digits.find_first_not_of("0123456789") != std::string::npos) return false;
  *pid = std::stoll(digits);
  return true;
}

// A plain name in the folder itself: a manifest edited by hand cannot reach outside it.
bool IsPlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name[0] != '#' &&
         name.find_first_of("/\\") == std::string::npos;
}

// The names fitx gives what it writes in the folder: "strip", or a number of two digits or more
// and the label's lowercase words, as .svg or .png; and the audit's report page.
bool IsPictureName(const std::string& name) {
  static const std::regex shape("(strip|[0-9]{2,}(-[a-z0-9]+)*)\\.(svg|png)|report\\.html");
  return std::regex_match(name, shape);
}

// A line of another shape (a list edited by hand) names no file of fitx's: nothing of that name
// is ever replaced or removed.
std::set<std::string> ReadManifest(const fs::path& folder) {
  std::set<std::string> names;
  std::ifstream in(folder / kPictureManifest, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (IsPictureName(line)) names.insert(line);
  }
  return names;
}

void WriteManifest(const fs::path& folder, const std::set<std::string>& names) {
  std::string text =
      "# The files fitx wrote in this folder at its last run: a later run replaces or removes\n"
      "# these and leaves every other file alone.\n";
  for (const std::string& name : names) text += name + "\n";
  WriteFileAtomically((folder / kPictureManifest).string(), text);
}

}  // namespace

StagedFolder::StagedFolder(std::string destination) : destination_(std::move(destination)) {}

StagedFolder::~StagedFolder() {
  std::error_code ec;
  if (!staging_.empty()) fs::remove_all(staging_, ec);
  if (madeDestination_ && fs::is_empty(destination_, ec)) fs::remove(destination_, ec);
}

const std::string& StagedFolder::Path() {
  if (!staging_.empty()) return staging_;
  const fs::path dest(destination_);
  std::error_code ec;
  if (fs::exists(dest, ec) && !fs::is_directory(dest, ec))
    throw WriteError("cannot write pictures in " + destination_ + ": it is a file, not a folder");
  if (!fs::exists(dest, ec)) {
    fs::create_directories(dest, ec);
    if (ec) throw WriteError("cannot create the folder " + destination_ + ": " + ec.message());
    madeDestination_ = true;
  }
  for (fs::directory_iterator it(dest, ec), end; !ec && it != end; it.increment(ec)) {
    long long pid = 0;
    std::error_code ignored;
    if (IsScratchName(it->path().filename().string(), &pid) && pid != ProcessId() && ProcessIsGone(pid) &&
        it->is_directory(ignored))
      fs::remove_all(it->path(), ignored);
  }
  const fs::path staging = dest / (".fitx-run-" + std::to_string(ProcessId()));
  fs::remove_all(staging, ec);
  if (!fs::create_directory(staging, ec) || ec)
    throw WriteError("cannot write pictures in " + destination_ + ": " + ec.message());
  staging_ = staging.string();
  return staging_;
}

std::vector<std::string> StagedFolder::Commit() {
  const fs::path dest(destination_), staging(Path());
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(staging)) {
    const std::string name = entry.path().filename().string();
    if (IsPlainName(name) && name[0] != '.') names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  const std::set<std::string> old = ReadManifest(dest);
  for (const std::string& name : names) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(dest / name, ec)) && old.count(name) == 0)
      throw WriteError("cannot write " + (dest / name).string() +
                       ": a file of that name is there that fitx did not write (it is not listed in " +
                       (dest / kPictureManifest).string() + "), and fitx leaves it alone");
  }
  // Listed before they arrive, so that a run killed from here on leaves nothing of its own unlisted.
  std::set<std::string> listed = old;
  listed.insert(names.begin(), names.end());
  WriteManifest(dest, listed);
  for (const std::string& name : names) {
    ReplaceFile((staging / name).string(), (dest / name).string());
    PauseForTests("picture-placed");
  }
  SyncFolder(destination_);
  listed = {names.begin(), names.end()};
  for (const std::string& name : old) {
    std::error_code ec;
    if (listed.count(name) != 0 || fs::is_directory(fs::symlink_status(dest / name, ec))) continue;
    fs::remove(dest / name, ec);
    if (ec) listed.insert(name);  // still fitx's to remove at the next run
  }
  WriteManifest(dest, listed);
  return names;
}

namespace {

#if defined(_WIN32)
bool ToPng(const fs::path&, const fs::path&, const std::string&) {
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

// Runs a program with its output discarded and its messages kept: "" when it exits with 0, else
// what it said (or how it ended).
std::string Run(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int messages[2];
  if (::pipe(messages) != 0) return "cannot start " + args[0] + ": " + std::strerror(errno);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, messages[1], 2);
  posix_spawn_file_actions_addclose(&actions, messages[0]);
  posix_spawn_file_actions_addclose(&actions, messages[1]);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), ::environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(messages[1]);
  std::string said;
  char buffer[512];
  for (ssize_t n;
       rc == 0 && ((n = ::read(messages[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR));)
    if (n > 0 && said.size() < 4096) said.append(buffer, static_cast<std::size_t>(n));
  ::close(messages[0]);
  if (rc != 0) return "cannot start " + args[0] + ": " + std::strerror(rc);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return args[0] + ": " + std::strerror(errno);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return "";
  while (!said.empty() && std::isspace(static_cast<unsigned char>(said.back()))) said.pop_back();
  if (!said.empty()) return said;
  return args[0] + (WIFEXITED(status) ? " exited with status " + std::to_string(WEXITSTATUS(status))
                                      : " was ended by signal " + std::to_string(WTERMSIG(status)));
}

// False when no converter is installed; throws WriteError (naming `shown`) when one fails.
bool ToPng(const fs::path& svg, const fs::path& png, const std::string& shown) {
  std::string failure;
  if (Found("rsvg-convert"))
    failure = Run({"rsvg-convert", "-o", png.string(), svg.string()});
  else if (Found("convert"))
    failure = Run({"convert", svg.string(), png.string()});
  else
    return false;
  std::error_code ec;
  if (failure.empty() && (fs::file_size(png, ec) == 0 || ec)) failure = "the converter made an empty file";
  if (!failure.empty()) throw WriteError("cannot make " + shown + ": " + failure);
  return true;
}
#endif

}  // namespace

WrittenPictures WritePictures(StagedFolder& folder, const std::vector<Picture>& pictures) {
  WrittenPictures written;
  const fs::path scratch = folder.Path(), dest = folder.Destination();
  std::vector<std::pair<std::string, std::string>> files;  // name, text
  for (std::size_t i = 0; i < pictures.size(); ++i)
    files.emplace_back(PictureFileStem(static_cast<int>(i + 1), pictures[i].label) + ".svg",
                       RenderPicture(pictures[i]));
  files.emplace_back("strip.svg", RenderStrip(pictures));
  for (const auto& [name, text] : files) {
    WriteFileAtomically((scratch / name).string(), text, (dest / name).string());
    written.svg.push_back((scratch / name).string());
  }
  for (const auto& [name, text] : files) {
    const std::string png = fs::path(name).replace_extension(".png").string();
    if (!ToPng(scratch / name, scratch / png, (dest / png).string())) break;
    written.png.push_back((scratch / png).string());
  }
  return written;
}

}  // namespace fitx
