// A fresh simulator with one window class whose procedure hands each message to the test's
// reaction first, then to DefWindowProcW; and a recorder of message sequences.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "win32/sim.h"

namespace fxtest {

using namespace win32;

// A form's rectangle used throughout: 800x600 at (100, 100).
inline constexpr RECT kFormRect{100, 100, 900, 700};

class Desk {
 public:
  // Returns the procedure's answer to skip DefWindowProcW, or nothing to let it run.
  using Reaction = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

  Desk();
  ~Desk();
  Desk(const Desk&) = delete;
  Desk& operator=(const Desk&) = delete;

  sim::Simulator& sim;

  static void React(Reaction reaction);
  static LRESULT FX_WINAPI Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

  HWND Form(DWORD style = WS_OVERLAPPEDWINDOW, RECT r = kFormRect, DWORD exStyle = 0);
  HWND Child(HWND parent, RECT r, DWORD style = WS_CHILD | WS_VISIBLE);
  // The messages `action` sends, one line each, indented two spaces per nesting level.
  std::vector<std::string> Record(const std::function<void()>& action);
};

RECT WindowRect(HWND hwnd);
RECT ClientRect(HWND hwnd);
bool operator==(const RECT& a, const RECT& b);
bool operator==(const POINT& a, const POINT& b);
void PrintTo(const RECT& r, std::ostream* os);
void PrintTo(const POINT& p, std::ostream* os);

}  // namespace fxtest

namespace win32 {
using fxtest::operator==;
using fxtest::PrintTo;
}  // namespace win32
