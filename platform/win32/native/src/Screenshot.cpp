// Screenshots of real windows under Wine: the X server's picture of the screen, taken by the X
// tools of the machine Wine runs on, which a Wine program can start like any program.

// The subset's declarations must come before <windows.h>, whose macros would rewrite them.
// clang-format off
#include "win32/native.h"
#include <windows.h>
// clang-format on

#include <algorithm>
#include <cctype>
#include <string>

namespace win32::native {

namespace {

std::wstring Widen(const std::string& text) {
  std::wstring wide(text.size(), L'\0');
  wide.resize(static_cast<std::size_t>(::MultiByteToWideChar(
      CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), static_cast<int>(wide.size()))));
  return wide;
}

// One argument quoted so that the command line splits back into it (the rules by which Wine
// gives a Unix program its arguments).
std::wstring Quoted(const std::wstring& argument) {
  std::wstring out = L"\"";
  std::size_t backslashes = 0;
  for (wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    out += c;
    backslashes = 0;
  }
  out.append(backslashes * 2, L'\\');
  return out + L"\"";
}

// Wine's own translation of a file name to the Unix one; false outside Wine.
bool UnixFileName(const std::wstring& path, std::string& unixName) {
  using Translate = char*(CDECL*)(const wchar_t*);
  auto translate = reinterpret_cast<Translate>(reinterpret_cast<void*>(
      ::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  if (translate == nullptr) return false;
  char* name = translate(path.c_str());
  if (name == nullptr) return false;
  unixName = name;
  ::HeapFree(::GetProcessHeap(), 0, name);
  return true;
}

// Lets the thread's windows handle what is queued, painting included.
void PaintPending() {
  for (int round = 0; round < 2; ++round) {
    ::MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      ::TranslateMessage(&msg);
      ::DispatchMessageW(&msg);
    }
    ::GdiFlush();
    // The X server draws what Wine sent it before another client's request for the picture.
    ::Sleep(50);
  }
}

bool Fail(std::string* error, const std::string& reason) {
  if (error != nullptr) *error = reason;
  return false;
}

}  // namespace

bool Screenshot(const RECT& area, const std::string& path, std::string* error) {
  const LONG width =
      std::min<LONG>(area.right, ::GetSystemMetrics(SM_CXSCREEN)) - std::max<LONG>(area.left, 0);
  const LONG height =
      std::min<LONG>(area.bottom, ::GetSystemMetrics(SM_CYSCREEN)) - std::max<LONG>(area.top, 0);
  if (width <= 0 || height <= 0) return Fail(error, "the area is not on the screen");
  const std::size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || dot + 1 == path.size()) return Fail(error, "no file extension: " + path);
  std::string format = path.substr(dot + 1);
  std::transform(format.begin(), format.end(), format.begin(),
                 [](unsigned char c) { return std::tolower(c); });

  const std::wstring widePath = Widen(path);
  std::string unixPath;
  if (!UnixFileName(widePath, unixPath)) return Fail(error, "screenshots are taken under Wine only");
  for (const wchar_t* tool : {L"/usr/bin/xwd", L"/usr/bin/convert"})
    if (::GetFileAttributesW(tool) == INVALID_FILE_ATTRIBUTES)
      return Fail(error, "missing X tools: install x11-apps and imagemagick");

  PaintPending();
  ::DeleteFileW(widePath.c_str());
  const std::string geometry = std::to_string(width) + "x" + std::to_string(height) + "+" +
                               std::to_string(std::max<LONG>(area.left, 0)) + "+" +
                               std::to_string(std::max<LONG>(area.top, 0));
  // Written under another name and renamed, so the file appears whole.
  const std::wstring script =
      L"xwd -root -silent | /usr/bin/convert xwd:- -crop \"$2\" +repage \"$3:$1.part\" && mv \"$1.part\" "
      L"\"$1\"";
  std::wstring command = L"/bin/sh -c " + Quoted(script) + L" sh " + Quoted(Widen(unixPath)) + L" " +
                         Quoted(Widen(geometry)) + L" " + Quoted(Widen(format));
  ::STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  ::PROCESS_INFORMATION process{};
  if (!::CreateProcessW(L"/bin/sh", command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
    return Fail(error, "cannot start /bin/sh (error " + std::to_string(::GetLastError()) + ")");
  // A Unix program started this way gives Wine no process to wait for: wait for the file.
  if (process.hThread != nullptr) ::CloseHandle(process.hThread);
  if (process.hProcess != nullptr) ::CloseHandle(process.hProcess);
  for (int waited = 0; waited < 20000; waited += 50) {
    if (::GetFileAttributesW(widePath.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
    ::Sleep(50);
  }
  return Fail(error, "no picture after 20 s: " + path);
}

}  // namespace win32::native
