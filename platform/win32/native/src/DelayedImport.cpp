// Binding of a system library's function at its first use.
#include "DelayedImport.h"

namespace win32::native {

namespace {
// The last error as a failure code, whatever GetLastError says.
HRESULT LastErrorAsFailure() {
  HRESULT code = HRESULT_FROM_WIN32(::GetLastError());
  return FAILED(code) ? code : E_FAIL;
}
}  // namespace

FARPROC DelayedImport::Address() {
  if (tried_) return address_;
  tried_ = true;
  // The library stays loaded for the life of the process, as a delay-loaded import would.
  HMODULE module = ::LoadLibraryW(library_);
  if (module == nullptr) {
    failure_ = LastErrorAsFailure();
    return nullptr;
  }
  address_ = ::GetProcAddress(module, function_);
  if (address_ == nullptr) failure_ = LastErrorAsFailure();
  return address_;
}

}  // namespace win32::native
