// Writing a user's file whole or not at all: the new contents go to a hidden temporary file beside
// the target, are synced, and replace the target by a rename, so that a full disk, a crash or a
// kill leaves either the old file or the new one, never a mix or a stub.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace fitx {

// A file or folder that could not be written; what() names the user's path and the reason.
class WriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "cannot write PATH: REASON" for the system's last error (errno).
[[noreturn]] void ThrowWriteError(const std::string& path, int error);

// Writes `contents` to `path`: a temporary file ".NAME.fitx-PID.tmp" in the same folder is
// written, flushed and synced, given the target's permissions when the target exists, renamed
// over the target, and the folder synced where the system allows. A symbolic link is followed,
// so the file it names is replaced and the link stays. On failure the target is as it was, the
// temporary file is gone and WriteError says why. Temporary files that killed runs left for the
// same target are removed first. Messages name `shown` when given (the path the user knows).
void WriteFileAtomically(const std::string& path, std::string_view contents, const std::string& shown = "");

// Puts a finished file in place of `target` by a rename within one file system, keeping the
// target's permissions when it exists; `from` is synced first. The folder is not synced (a caller
// moving many files syncs it once). Throws WriteError, and `from` stays where it was.
void ReplaceFile(const std::string& from, const std::string& target);

// Makes a folder's entries (after renames into it) durable; nothing where the system has no way.
void SyncFolder(const std::string& path);

// This process's id, as fitx names its temporary files and folders with it.
long long ProcessId();

// True when no process of that id runs any more, so what it left behind can go.
bool ProcessIsGone(long long pid);

// For the kill tests: when the environment variable FITX_TEST_PAUSE names `point`, says so on
// standard error ("fitx: paused at POINT") and waits for ever, so that a test can kill the
// program there.
void PauseForTests(const char* point);

}  // namespace fitx
