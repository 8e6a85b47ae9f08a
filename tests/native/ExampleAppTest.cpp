// Programs on real windows as their user meets them, each started as a program of its own and
// resized by the system's calls from outside: the example application (the layout read back from
// the real child windows, a screenshot taken) and fitx show (the dump it prints after each resize).
// clang-format off
#include "win32/native.h"
#include <windows.h>
// clang-format on

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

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
  // The program with its arguments (no quotes of their own); its standard output goes into
  // the file `output` when one is named.
  explicit Program(const std::vector<std::string>& args, const std::string& output = "") {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    std::wstring commandLine;
    for (const std::string& a : args)
      commandLine += (commandLine.empty() ? L"\"" : L" \"") + Widen(a) + L"\"";
    if (!output.empty()) {
      SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
      out_ = ::CreateFileW(Widen(output).c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
      startup.dwFlags = STARTF_USESTDHANDLES;
      startup.hStdOutput = out_;
      startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
      startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    }
    started_ = ::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, !output.empty(), 0, nullptr,
                                nullptr, &startup, &info_) != FALSE;
  }
  ~Program() {
    if (out_ != INVALID_HANDLE_VALUE) ::CloseHandle(out_);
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
  HANDLE out_ = INVALID_HANDLE_VALUE;
  bool started_ = false;
};

// Sizes a window to the client size given, by the call any program may make, and waits until
// its program has handled what that sent it.
void SetClientSize(HWND form, int width, int height) {
  RECT window{}, client{};
  ::GetWindowRect(form, &window);
  ::GetClientRect(form, &client);
  const int frameW = (window.right - window.left) - client.right;
  const int frameH = (window.bottom - window.top) - client.bottom;
  ASSERT_TRUE(
      ::SetWindowPos(form, nullptr, 60, 40, width + frameW, height + frameH, SWP_NOZORDER | SWP_NOACTIVATE));
  DWORD_PTR ignored = 0;
  ASSERT_NE(::SendMessageTimeoutW(form, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &ignored), 0);
}

// Closes a program's window as its user does, and returns the program's exit code.
DWORD Close(const Program& program, HWND form) {
  DWORD code = 99;
  EXPECT_TRUE(::PostMessageW(form, WM_CLOSE, 0, 0));
  EXPECT_EQ(::WaitForSingleObject(program.Handle(), 10000), WAIT_OBJECT_0);
  ::GetExitCodeProcess(program.Handle(), &code);
  return code;
}

TEST(ExampleApp, ScalesItsFormWhenTheWindowIsResizedAndEndsWhenClosed) {
  Program app({FX_EXAMPLE_APP});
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

  // One and a half times the client area.
  SetClientSize(form, 720, 480);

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
  RECT window{};
  ::GetWindowRect(form, &window);
  std::string error;
  EXPECT_TRUE(win32::native::Screenshot({window.left, window.top, window.right, window.bottom},
                                        "example-app.png", &error))
      << error;

  EXPECT_EQ(Close(app, form), 0u);
}

// fitx show keeps the form open until it is closed, and with --dump prints it after each resize
// pass: at one and a half times the designed client area, the designed 9-point font is 14.
TEST(FitxShow, RunsTheFormUntilClosedAndDumpsEveryResize) {
  const char* source = std::getenv("FX_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  Program fitx({FX_FITX_PROGRAM, "show", "--dump", std::string(source) + "/examples/forms/Orders.dfm"},
               "fitx_show.out");
  ASSERT_TRUE(fitx.Started());
  HWND form = fitx.Window();
  ASSERT_NE(form, nullptr);
  SetClientSize(form, 720, 480);
  EXPECT_EQ(Close(fitx, form), 0u);
  std::ifstream in("fitx_show.out", std::ios::binary);
  std::stringstream read;
  read << in.rdbuf();
  std::string dump = read.str();  // console text: lines end in CR LF on Windows
  dump.erase(std::remove(dump.begin(), dump.end(), '\r'), dump.end());
  EXPECT_NE(dump.find("client=720x480 font=14 state=normal\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("scales x=1.5 y=1.5\n"), std::string::npos) << dump;
}

}  // namespace
