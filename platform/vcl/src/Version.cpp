// The operating system's version as the model reports it, read through the Win32 subset
// at every call (the simulator's version can change between runs).
#include "vcl/System.h"
#include "win32/win32.h"

namespace vcl {

int Win32MajorVersion() {
  return static_cast<int>(win32::GetOSMajorVersion());
}
int Win32MinorVersion() {
  return static_cast<int>(win32::GetOSMinorVersion());
}

bool CheckWin32Version(int major, int minor) {
  const int actual = Win32MajorVersion();
  return actual > major || (actual == major && Win32MinorVersion() >= minor);
}

}  // namespace vcl
