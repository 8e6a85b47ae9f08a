// The native backend of the Win32 subset: every call goes to the real system (Windows, or Wine).
// Only built for Windows targets.
#pragma once

#include "win32/backend.h"

namespace win32::native {

// Makes the process's one native backend the current backend and returns it. Calling it again
// installs the same backend again (it holds no per-test state).
Backend& Install();

}  // namespace win32::native
