// Functions of a system library bound at first use: found, missing function, missing library,
// and the desktop window manager library not loaded before the backend first needs it.
// clang-format off
#include "win32/native.h"
#include <windows.h>
// clang-format on

#include <gtest/gtest.h>

#include "platform/win32/native/src/DelayedImport.h"

namespace {

TEST(DelayedImport, FindsWhatExistsAndReportsAFailureForWhatDoesNot) {
  struct Case {
    const wchar_t* library;
    const char* function;
    bool found;
  };
  const Case cases[] = {
      {L"kernel32.dll", "GetTickCount", true},
      {L"kernel32.dll", "FxNoSuchFunction", false},
      {L"fx-no-such-library.dll", "GetTickCount", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.function);
    win32::native::DelayedImport import(c.library, c.function);
    EXPECT_EQ(import.Failure(), S_OK) << "nothing is looked up before the first use";
    FARPROC first = import.Address();
    EXPECT_EQ(first != nullptr, c.found);
    EXPECT_EQ(FAILED(import.Failure()), !c.found);
    EXPECT_EQ(import.Address(), first) << "the outcome is kept";
  }
}

TEST(DelayedImport, TheBackendLoadsTheWindowManagerLibraryAtItsFirstCall) {
  win32::native::Install();
  ASSERT_EQ(::GetModuleHandleW(L"dwmapi.dll"), nullptr) << "the program does not import it";
  win32::BOOL enabled = -1;
  win32::HRESULT result = win32::DwmIsCompositionEnabled(&enabled);
  EXPECT_NE(::GetModuleHandleW(L"dwmapi.dll"), nullptr);
  if (SUCCEEDED(result)) {
    EXPECT_TRUE(enabled == 0 || enabled == 1);
  }
}

}  // namespace
