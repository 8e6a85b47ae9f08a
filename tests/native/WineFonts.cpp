// Adds fonts-wine's faces to the process, privately (see WineFonts.h).
#include "tests/native/WineFonts.h"

#include <windows.h>

namespace native_tests {

int AddWineFonts() {
  static const wchar_t* const files[] = {L"Z:\\usr\\share\\wine\\fonts\\tahoma.ttf",
                                         L"Z:\\usr\\share\\wine\\fonts\\tahomabd.ttf",
                                         L"Z:\\usr\\share\\wine\\fonts\\sserife.fon"};
  // Runs once per process, on the first call; later calls return the same count without adding the
  // fonts again.
  static const int added = [] {
    int n = 0;
    // Files are counted, not faces, and one that is missing is skipped.
    for (const wchar_t* file : files)
      if (::GetFileAttributesW(file) != INVALID_FILE_ATTRIBUTES &&
          ::AddFontResourceExW(file, FR_PRIVATE, nullptr) > 0)
        ++n;
    return n;
  }();
  return added;
}

}  // namespace native_tests
