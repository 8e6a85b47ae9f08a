// A function of a system library looked up at its first use (LoadLibraryW + GetProcAddress), so
// that a program still starts where the library or the function is missing.
#pragma once

#include <windows.h>

namespace win32::native {

class DelayedImport {
 public:
  DelayedImport(const wchar_t* library, const char* function) : library_(library), function_(function) {}

  // The function's address, or nullptr when the library or the function cannot be found. The
  // look-up is made once; its outcome is kept.
  FARPROC Address();

  // Why Address() gave nullptr, as an HRESULT; S_OK when it did not.
  HRESULT Failure() const { return failure_; }

  template <class Fn>
  Fn As() {
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(Address()));
  }

 private:
  const wchar_t* library_;
  const char* function_;
  bool tried_ = false;
  FARPROC address_ = nullptr;
  HRESULT failure_ = S_OK;
};

}  // namespace win32::native
