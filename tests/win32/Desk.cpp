// The shared fixture of the simulator's tests.
#include "Desk.h"

#include <ostream>

namespace fxtest {

namespace {
Desk::Reaction reaction;
}

Desk::Desk() : sim(sim::Install()) {
  reaction = nullptr;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = &Desk::Proc;
  wc.lpszClassName = u"DeskWindow";
  RegisterClassExW(&wc);
}

Desk::~Desk() {
  reaction = nullptr;
  // No object of the program holds the desk's windows any more (a test may have set their user
  // data), so the next test may install a fresh desktop.
  // (Unless the test has installed another one itself.)
  if (&sim::Current() != &sim) return;
  for (HWND hwnd : sim.TopLevelWindows()) SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
}

void Desk::React(Reaction r) {
  reaction = std::move(r);
}

LRESULT FX_WINAPI Desk::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (reaction)
    if (std::optional<LRESULT> answer = reaction(hwnd, msg, wParam, lParam)) return *answer;
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

HWND Desk::Form(DWORD style, RECT r, DWORD exStyle) {
  return CreateWindowExW(exStyle, u"DeskWindow", u"Form", style, r.left, r.top, r.right - r.left,
                         r.bottom - r.top, nullptr, nullptr, nullptr, nullptr);
}

HWND Desk::Child(HWND parent, RECT r, DWORD style) {
  return CreateWindowExW(0, u"DeskWindow", u"Child", style, r.left, r.top, r.right - r.left, r.bottom - r.top,
                         parent, nullptr, nullptr, nullptr);
}

std::vector<std::string> Desk::Record(const std::function<void()>& action) {
  sim.TakeLog();
  sim.StartLog();
  action();
  sim.StopLog();
  std::vector<std::string> lines;
  for (const sim::LoggedMessage& m : sim.TakeLog())
    lines.push_back(std::string(static_cast<std::size_t>(m.depth) * 2, ' ') + sim::Simulator::Describe(m));
  return lines;
}

RECT WindowRect(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  return r;
}

RECT ClientRect(HWND hwnd) {
  RECT r{};
  GetClientRect(hwnd, &r);
  return r;
}

bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool operator==(const POINT& a, const POINT& b) {
  return a.x == b.x && a.y == b.y;
}

void PrintTo(const RECT& r, std::ostream* os) {
  *os << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

void PrintTo(const POINT& p, std::ostream* os) {
  *os << "(" << p.x << ", " << p.y << ")";
}

}  // namespace fxtest
