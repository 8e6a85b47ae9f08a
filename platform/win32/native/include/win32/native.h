// The native backend of the Win32 subset: every call goes to the real system (Windows, or Wine).
// Only built for Windows targets.
#pragma once

#include <string>

#include "win32/backend.h"

namespace win32::native {

// Makes the process's one native backend the current backend and returns it. Calling it again
// installs the same backend again (it holds no per-test state).
Backend& Install();

// What the system sends while a user drags a border of `hwnd` (edge: WMSZ_*) until its window
// rectangle is `rect`: WM_ENTERSIZEMOVE, WM_SIZING with a copy of the rectangle that the window's
// procedure may change, the size change to that rectangle, WM_EXITSIZEMOVE. Programs cannot make
// the system drag, so this is how tools and tests act as the user.
void DragBorder(HWND hwnd, WPARAM edge, const RECT& rect);

// Dispatches the calling thread's messages until `window` no longer exists (its user closed it)
// or the thread is asked to quit (WM_QUIT). Returns the quit code, 0 when the window went, -1 when
// the system failed to deliver.
int MessageLoop(HWND window);

// Lets the windows of this thread paint what is pending, then saves the part of the screen that
// `area` covers (clipped to the screen) as an image file; the file's extension gives the format
// (.png, .ppm ...). Runs under Wine only, with the X tools of the machine it runs on (xwd and
// ImageMagick's convert). Returns false, with the reason in `error`, when no picture was written.
bool Screenshot(const RECT& area, const std::string& path, std::string* error = nullptr);

}  // namespace win32::native
