// Whole-or-nothing file writing on POSIX systems and on Windows: the same steps, with each
// system's calls for opening, syncing and replacing.
#include "tools/fitx/AtomicFile.h"

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#include <windows.h>
// The system's header names its own ReplaceFile as a macro, which would rename ours here only.
#undef ReplaceFile
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace fitx {

namespace fs = std::filesystem;

// Replaces a file through a temporary one, with the differences between systems kept in small
// helpers that are defined once per platform. OpenNew signals failure by a negative descriptor,
// and WriteSome, Sync, Close and Rename by false, each with the reason in errno, which the callers
// turn into WriteError. Temporary owns the descriptor and the temporary path; its calls must run
// as Write, Finish, PlaceAt, and its destructor undoes whatever did not get that far. The process
// id in the temporary name lets a later run tell an abandoned file from one still being written.
void ThrowWriteError(const std::string& path, int error) {
  throw WriteError("cannot write " + path + ": " + std::strerror(error));
}

long long ProcessId() {
#if defined(_WIN32)
  return static_cast<long long>(::_getpid());
#else
  return static_cast<long long>(::getpid());
#endif
}

bool ProcessIsGone(long long pid) {
#if defined(_WIN32)
  HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
  // Windows gives this error for an id that no process has; any other refusal, such as access
  // denied, counts as still running.
  if (process == nullptr) return ::GetLastError() == ERROR_INVALID_PARAMETER;
  // A timeout of 0 only polls: the handle is signalled once the process has ended.
  const bool gone = ::WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
  ::CloseHandle(process);
  return gone;
#else
  // Signal 0 delivers nothing and only tests the id. EPERM means that the process exists under
  // another user, so only ESRCH counts as gone. Ids of 0 and below would address process groups.
  return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
#endif
}

void PauseForTests(const char* point) {
  const char* wanted = std::getenv("FITX_TEST_PAUSE");
  if (wanted == nullptr || std::strcmp(wanted, point) != 0) return;
  const std::string line = std::string("fitx: paused at ") + point + "\n";
#if defined(_WIN32)
  ::_write(2, line.data(), static_cast<unsigned>(line.size()));
  for (;;) ::Sleep(INFINITE);
#else
  if (::write(2, line.data(), line.size()) < 0) return;
  // pause returns after a handled signal, hence the loop.
  for (;;) ::pause();
#endif
}

namespace {

#if defined(_WIN32)
int OpenNew(const fs::path& path) {
  return ::_wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
}
bool WriteSome(int fd, const char* data, std::size_t size, std::size_t* done) {
  // _write returns an int, so one call is held to 1 GiB; the loop in Temporary::Write sends the
  // rest.
  const int n = ::_write(fd, data, static_cast<unsigned>(size > (1u << 30) ? (1u << 30) : size));
  if (n < 0) return false;
  *done = static_cast<std::size_t>(n);
  return true;
}
bool Sync(int fd) {
  return ::_commit(fd) == 0;
}
bool Close(int fd) {
  return ::_close(fd) == 0;
}
// Windows keeps a file's attributes with the file, and a rename carries the new file's.
void KeepPermissions(int, const fs::path&) {}
bool Rename(const fs::path& from, const fs::path& to) {
  // Write-through makes the call wait until the move has reached the disk, which matters because
  // SyncFolder does nothing on Windows.
  if (::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return true;
  // Callers read errno, which MoveFileExW does not set.
  errno = ::GetLastError() == ERROR_ACCESS_DENIED ? EACCES : EIO;
  return false;
}
#else
int OpenNew(const fs::path& path) {
  // O_EXCL refuses a name that already exists, a symbolic link included, so no other file is ever
  // written through it.
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}
bool WriteSome(int fd, const char* data, std::size_t size, std::size_t* done) {
  const ssize_t n = ::write(fd, data, size);
  // An interrupted write counts as a success with 0 bytes done, so the caller's loop tries the
  // same data again.
  if (n < 0) return errno == EINTR ? (*done = 0, true) : false;
  *done = static_cast<std::size_t>(n);
  return true;
}
bool Sync(int fd) {
  return ::fsync(fd) == 0;
}
bool Close(int fd) {
  return ::close(fd) == 0;
}
// The replacement takes the mode of the file it replaces, so a form kept private stays so.
void KeepPermissions(int fd, const fs::path& target) {
  struct stat old {};
  // With no old file the stat fails and the new one keeps the mode it was created with.
  if (::stat(target.c_str(), &old) == 0) ::fchmod(fd, old.st_mode & 07777);
}
bool Rename(const fs::path& from, const fs::path& to) {
  return ::rename(from.c_str(), to.c_str()) == 0;
}
#endif

// The file a path finally names: a link is followed so that the link itself survives the rename.
fs::path Resolved(const std::string& path) {
  fs::path target(path);
  std::error_code ec;
  // The limit ends a ring of links, which would otherwise be followed for ever.
  for (int hops = 0; hops < 40 && fs::is_symlink(target, ec); ++hops) {
    const fs::path next = fs::read_symlink(target, ec);
    if (ec) break;
    // A relative link counts from the folder that holds it: /a/link naming ../b/f becomes
    // /a/../b/f.
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  return target;
}

fs::path FolderOf(const fs::path& path) {
  return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

// ".NAME.fitx-" — the start of the temporary files that runs make for a target.
std::string TemporaryPrefix(const fs::path& target) {
  std::string prefix(1, '.');
  prefix += target.filename().string();
  prefix += ".fitx-";
  return prefix;
}

void RemoveStaleTemporaries(const fs::path& target) {
  const std::string prefix = TemporaryPrefix(target);
  std::error_code ec;
  // Cleaning up is best effort: an error ends the walk quietly and the write goes on.
  for (fs::directory_iterator it(FolderOf(target), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // The 4 is the length of ".tmp"; a name must be longer than prefix and ending together, so at
    // least one character is left for the id.
    if (name.size() <= prefix.size() + 4 || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - 4, 4, ".tmp") != 0)
      continue;
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - 4);
    // Any number of 18 digits fits a long long, so stoll cannot throw.
    if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 18) continue;
    const long long pid = std::stoll(digits);
    std::error_code ignored;
    if (pid != ProcessId() && ProcessIsGone(pid) && it->is_regular_file(ignored))
      fs::remove(it->path(), ignored);
  }
}

// An open temporary file; closed and removed unless it was put in place.
class Temporary {
 public:
  Temporary(fs::path path, const std::string& shown) : path_(std::move(path)), shown_(shown) {
    fd_ = OpenNew(path_);
    // A constructor that throws runs no destructor, so a file already standing under this name is
    // not removed.
    if (fd_ < 0) ThrowWriteError(shown_, errno);
  }
  ~Temporary() {
    if (fd_ >= 0) Close(fd_);
    if (!placed_) {
      std::error_code ignored;
      fs::remove(path_, ignored);
    }
  }
  Temporary(const Temporary&) = delete;
  Temporary& operator=(const Temporary&) = delete;

  void Write(std::string_view data) {
    while (!data.empty()) {
      std::size_t done = 0;
      if (!WriteSome(fd_, data.data(), data.size(), &done)) ThrowWriteError(shown_, errno);
      data.remove_prefix(done);
    }
  }
  void Finish(const fs::path& target) {
    KeepPermissions(fd_, target);
    // The data must be on disk before the rename, or a crash could leave the target's name on
    // incomplete contents.
    if (!Sync(fd_)) ThrowWriteError(shown_, errno);
    const int fd = fd_;
    // Cleared before closing, so that the destructor does not close the same number again when
    // Close fails.
    fd_ = -1;
    if (!Close(fd)) ThrowWriteError(shown_, errno);
  }
  void PlaceAt(const fs::path& target) {
    if (!Rename(path_, target)) ThrowWriteError(shown_, errno);
    placed_ = true;
  }

 private:
  fs::path path_;
  std::string shown_;
  int fd_ = -1;
  bool placed_ = false;
};

}  // namespace

void SyncFolder(const std::string& path) {
#if !defined(_WIN32)
  const int fd = ::open(path.empty() ? "." : path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  // Some file systems cannot sync a folder (EINVAL); the rename itself has been made.
  ::fsync(fd);
  ::close(fd);
#else
  (void)path;
#endif
}

void WriteFileAtomically(const std::string& path, std::string_view contents, const std::string& shown) {
  const std::string& named = shown.empty() ? path : shown;
  const fs::path target = Resolved(path);
  if (!target.has_filename())
    throw WriteError("cannot write " + named + ": the name is a folder's, not a file's");
  RemoveStaleTemporaries(target);
  Temporary temporary(FolderOf(target) / (TemporaryPrefix(target) + std::to_string(ProcessId()) + ".tmp"),
                      named);
  // Two halves give the "half-written" pause a file that is really partial: 5 bytes go as 2 and
  // then 3.
  const std::size_t half = contents.size() / 2;
  temporary.Write(contents.substr(0, half));
  PauseForTests("half-written");
  temporary.Write(contents.substr(half));
  temporary.Finish(target);
  PauseForTests("synced");
  temporary.PlaceAt(target);
  PauseForTests("renamed");
  SyncFolder(FolderOf(target).string());
}

void ReplaceFile(const std::string& from, const std::string& target) {
#if defined(_WIN32)
  // Opened for writing too, since flushing a file on Windows needs write access; fsync accepts a
  // read-only descriptor.
  const int fd = ::_wopen(fs::path(from).c_str(), _O_RDWR | _O_BINARY);
#else
  const int fd = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
#endif
  if (fd < 0) ThrowWriteError(target, errno);
  KeepPermissions(fd, target);
  const bool synced = Sync(fd);
  // Saved because Close may overwrite errno.
  const int error = errno;
  Close(fd);
  if (!synced) ThrowWriteError(target, error);
  if (!Rename(from, target)) ThrowWriteError(target, errno);
}

}  // namespace fitx
