// The example application as its user meets it: started as a program of its own, its window
// resized by the system's calls from outside, the layout read back from the real child windows,
// a screenshot taken, and the program closed through its window.
// clang-format off
#include "win32/native.h"
#include <windows.h>
// clang-format on

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

namespace {

std::wstring Widen(const std::string& text) {
  std::wstring wide(text.size(), L'\0');
  wide.resize(static_cast<std::size_t>(::MultiByteToWideChar(
      CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), static_cast<int>(wide.size()))));
  return wide;
}

std::wstring TextOf(HWND window) {
  wchar_t text[256] = {};
  ::GetWindowTextW(window, text, 256);
  return text;
}

// The first visible top-level window of a process, or null.
HWND WindowOf(DWORD process) {
  struct Search {
    DWORD process;
    HWND found;
  } search{process, nullptr};
  ::EnumWindows(
      [](HWND window, LPARAM param) -> BOOL {
        auto* s = reinterpret_cast<Search*>(param);
        DWORD owner = 0;
        ::GetWindowThreadProcessId(window, &owner);
        if (owner != s->process || !::IsWindowVisible(window)) return TRUE;
        s->found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Every child window by its text, with its rectangle in the form's client coordinates.
std::map<std::wstring, RECT> ChildrenOf(HWND form) {
  std::map<std::wstring, RECT> children;
  struct Walk {
    HWND form;
    std::map<std::wstring, RECT>* children;
  } walk{form, &children};
  ::EnumChildWindows(
      form,
      [](HWND child, LPARAM param) -> BOOL {
        auto* w = reinterpret_cast<Walk*>(param);
        RECT r{};
        ::GetWindowRect(child, &r);
        ::MapWindowPoints(nullptr, w->form, reinterpret_cast<POINT*>(&r), 2);
        (*w->children)[TextOf(child)] = r;
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&walk));
  return children;
}

// The started program, ended when the test is over whatever happened.
class Program {
 public:
  explicit Program(const std::string& path) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    std::wstring commandLine = L"\"" + Widen(path) + L"\"";
    started_ = ::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                &startup, &info_) != FALSE;
  }
  ~Program() {
    if (!started_) return;
    if (::WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) ::TerminateProcess(info_.hProcess, 99);
    ::CloseHandle(info_.hThread);
    ::CloseHandle(info_.hProcess);
  }
  bool Started() const { return started_; }
  HANDLE Handle() const { return info_.hProcess; }
  // Its window, once the program shows one (within ten seconds).
  HWND Window() const {
    for (int tries = 0; tries < 200; ++tries) {
      if (HWND window = WindowOf(info_.dwProcessId)) return window;
      ::Sleep(50);
    }
    return nullptr;
  }

 private:
  PROCESS_INFORMATION info_{};
  bool started_ = false;
};

TEST(ExampleApp, ScalesItsFormWhenTheWindowIsResizedAndEndsWhenClosed) {
  Program app(FX_EXAMPLE_APP);
  ASSERT_TRUE(app.Started());
  HWND form = app.Window();
  ASSERT_NE(form, nullptr);

  // As designed: the client area of the form file and the OK button where the file puts it.
  RECT client{};
  ::GetClientRect(form, &client);
  EXPECT_EQ(client.right, 480);
  EXPECT_EQ(client.bottom, 320);
  std::map<std::wstring, RECT> before = ChildrenOf(form);
  ASSERT_EQ(before.count(L"OK"), 1u);
  EXPECT_EQ(before[L"OK"].left, 288);
  EXPECT_EQ(before[L"OK"].top, 272);

  // One and a half times the client area, by the call any program may make.
  RECT window{};
  ::GetWindowRect(form, &window);
  const int frameW = (window.right - window.left) - 480, frameH = (window.bottom - window.top) - 320;
  ASSERT_TRUE(
      ::SetWindowPos(form, nullptr, 60, 40, 720 + frameW, 480 + frameH, SWP_NOZORDER | SWP_NOACTIVATE));
  DWORD_PTR ignored = 0;  // the program has handled what the resize sent it once it answers this
  ASSERT_NE(::SendMessageTimeoutW(form, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &ignored), 0);

  ::GetClientRect(form, &client);
  EXPECT_EQ(client.right, 720);
  EXPECT_EQ(client.bottom, 480);
  std::map<std::wstring, RECT> after = ChildrenOf(form);
  for (const auto& [text, r] : before) {
    SCOPED_TRACE(std::string(text.begin(), text.end()));
    ASSERT_EQ(after.count(text), 1u);
    EXPECT_EQ(after[text].left, std::lround(r.left * 1.5));
    EXPECT_EQ(after[text].top, std::lround(r.top * 1.5));
    EXPECT_EQ(after[text].right - after[text].left, std::lround((r.right - r.left) * 1.5));
    EXPECT_EQ(after[text].bottom - after[text].top, std::lround((r.bottom - r.top) * 1.5));
  }
  EXPECT_EQ(TextOf(form), L"Fitscaler example - x 1.50, y 1.50");

  // The picture for the documentation, taken from the screen.
  ::GetWindowRect(form, &window);
  std::string error;
  EXPECT_TRUE(win32::native::Screenshot({window.left, window.top, window.right, window.bottom},
                                        "example-app.png", &error))
      << error;

  ASSERT_TRUE(::PostMessageW(form, WM_CLOSE, 0, 0));
  ASSERT_EQ(::WaitForSingleObject(app.Handle(), 10000), WAIT_OBJECT_0);
  DWORD code = 1;
  ::GetExitCodeProcess(app.Handle(), &code);
  EXPECT_EQ(code, 0u);
}

}  // namespace
