// The simulator's message sequences against the ones measured on the real system, operation by
// operation, for an 800x600 overlapped form at (100, 100) on the default 1920x1080 screen whose
// taskbar takes the bottom 40 pixels (frame 8 per side, caption 23: client 784x561 at (108, 131)).
#include <gtest/gtest.h>

#include "Desk.h"

namespace fxtest {
namespace {

// Plays window operations on the simulator and compares the messages they cause with stored lists
// of strings. A case gets a fresh Desk and one form, an optional first show, a `prepare` step off
// the record, then `act` inside Desk::Record, whose result must equal `expected` in text and
// order. Two leading spaces mean one level of nesting: a message sent while an earlier, less
// indented one is still being handled. A second table checks what ShowWindow returns and the
// visibility it leaves. In the limits text below, 1936x1056 is the 1920x1040 work area plus 8 on
// each side.
const std::string kGmmi = "WM_GETMINMAXINFO(max 1936x1056 at (-8, -8), track 136x39 to 1940x1100)";

// The table fills this by position, so the order of the fields is the order of the values in a
// case. The callbacks get the Desk as well as the form because some cases need another window, a
// reaction or the simulator itself.
struct SequenceCase {
  const char* name;
  bool shownFirst;                           // the form is shown before `prepare`
  std::function<void(Desk&, HWND)> prepare;  // runs before recording
  std::function<void(Desk&, HWND)> act;      // recorded
  // Compared as whole strings: a missing, extra or reordered message fails the case, and so does a
  // wrong depth of indentation. The texts carry no window handle, so messages of several windows
  // stand mixed in one list.
  std::vector<std::string> expected;
};

// Stands in where a case needs no setup. The test calls `prepare` unconditionally, and an empty
// std::function would throw std::bad_function_call there.
void Nothing(Desk&, HWND) {}

// The client numbers follow from the frame: width less 16, height less 39, origin plus (8, 31). A
// 900x650 form at (100, 100) so gives WM_SIZE(0, 884x611), and one moved to (200, 150) gives
// WM_MOVE(208, 181). WM_WINDOWPOSCHANGING shows the numbers as the caller passed them, even 0x0
// under NOSIZE, while WM_WINDOWPOSCHANGED shows the window's real rectangle and marks what stayed
// the same.
const std::vector<SequenceCase>& Cases() {
  // A form that has not been shown yet is owed a WM_SIZE and a WM_MOVE. They come after the first
  // show, unindented, with the size of that moment: 884x561 if the hidden form was widened to 900.
  // `shownFirst` therefore changes the expected list, since it uses up the owed pair before
  // recording starts. When the first show maximises, WM_SIZE and WM_MOVE appear twice, once nested
  // in WM_WINDOWPOSCHANGED and once as the owed pair, in the opposite order.
  static const std::vector<SequenceCase> cases = {
      {"first show",
       false,
       Nothing,
       [](Desk&, HWND f) { ShowWindow(f, SW_SHOW); },
       {"WM_SHOWWINDOW(1, 0)", "WM_WINDOWPOSCHANGING(0, 0, 0x0, NOSIZE|NOMOVE|SHOWWINDOW)",
        "WM_NCPAINT(1, 0)", "WM_ERASEBKGND",
        "WM_WINDOWPOSCHANGED(100, 100, 800x600, NOSIZE|NOMOVE|NOZORDER|SHOWWINDOW|NOCLIENTSIZE|NOCLIENTMOVE)",
        "WM_SIZE(0, 784x561)", "WM_MOVE(108, 131)"}},
      {"later show sends no WM_SIZE",
       true,
       [](Desk&, HWND f) { ShowWindow(f, SW_HIDE); },
       [](Desk&, HWND f) { ShowWindow(f, SW_SHOW); },
       {"WM_SHOWWINDOW(1, 0)", "WM_WINDOWPOSCHANGING(0, 0, 0x0, NOSIZE|NOMOVE|SHOWWINDOW)",
        "WM_NCPAINT(1, 0)", "WM_ERASEBKGND",
        "WM_WINDOWPOSCHANGED(100, 100, 800x600, "
        "NOSIZE|NOMOVE|NOZORDER|SHOWWINDOW|NOCLIENTSIZE|NOCLIENTMOVE)"}},
      {"first show after a size change while hidden still sends WM_SIZE",
       false,
       [](Desk&, HWND f) { MoveWindow(f, 100, 100, 900, 600, TRUE); },
       [](Desk&, HWND f) { ShowWindow(f, SW_SHOW); },
       {"WM_SHOWWINDOW(1, 0)", "WM_WINDOWPOSCHANGING(0, 0, 0x0, NOSIZE|NOMOVE|SHOWWINDOW)",
        "WM_NCPAINT(1, 0)", "WM_ERASEBKGND",
        "WM_WINDOWPOSCHANGED(100, 100, 900x600, NOSIZE|NOMOVE|NOZORDER|SHOWWINDOW|NOCLIENTSIZE|NOCLIENTMOVE)",
        "WM_SIZE(0, 884x561)", "WM_MOVE(108, 131)"}},
      {"SW_SHOWNORMAL of a hidden window sends WM_SHOWWINDOW",
       true,
       [](Desk&, HWND f) { ShowWindow(f, SW_HIDE); },
       [](Desk&, HWND f) { ShowWindow(f, SW_SHOWNORMAL); },
       {"WM_SHOWWINDOW(1, 0)", "WM_WINDOWPOSCHANGING(0, 0, 0x0, NOSIZE|NOMOVE|SHOWWINDOW)",
        "WM_NCPAINT(1, 0)", "WM_ERASEBKGND",
        "WM_WINDOWPOSCHANGED(100, 100, 800x600, "
        "NOSIZE|NOMOVE|NOZORDER|SHOWWINDOW|NOCLIENTSIZE|NOCLIENTMOVE)"}},
      {"hide",
       true,
       Nothing,
       [](Desk&, HWND f) { ShowWindow(f, SW_HIDE); },
       {"WM_SHOWWINDOW(0, 0)",
        "WM_WINDOWPOSCHANGING(0, 0, 0x0, NOSIZE|NOMOVE|NOZORDER|NOACTIVATE|HIDEWINDOW)",
        "WM_WINDOWPOSCHANGED(100, 100, 800x600, "
        "NOSIZE|NOMOVE|NOZORDER|NOACTIVATE|HIDEWINDOW|NOCLIENTSIZE|NOCLIENTMOVE)"}},
      {"showing a visible window or hiding a hidden one sends nothing",
       true,
       Nothing,
       [](Desk& d, HWND f) {
         // The form is visible and in its normal state already, so this call and the next two find
         // nothing to change and must leave no trace in the list.
         ShowWindow(f, SW_SHOW);
         ShowWindow(f, SW_SHOWNORMAL);
         ShowWindow(f, SW_RESTORE);
         // This second form is created while recording, which is where the four expected strings
         // come from. It starts hidden, so hiding it adds nothing to them.
         ShowWindow(d.Form(), SW_HIDE);
       },
       {kGmmi, "WM_NCCREATE", "WM_NCCALCSIZE(0, {100, 100, 900, 700})", "WM_CREATE"}},
      {"size change",
       true,
       Nothing,
       [](Desk&, HWND f) { MoveWindow(f, 100, 100, 900, 650, TRUE); },
       {"WM_WINDOWPOSCHANGING(100, 100, 900x650, NOZORDER|NOACTIVATE)", "  " + kGmmi, "WM_NCPAINT(1, 0)",
        "WM_ERASEBKGND", "WM_WINDOWPOSCHANGED(100, 100, 900x650, NOMOVE|NOZORDER|NOACTIVATE|NOCLIENTMOVE)",
        "  WM_SIZE(0, 884x611)"}},
      {"size change without redrawing",
       true,
       Nothing,
       [](Desk&, HWND f) { MoveWindow(f, 100, 100, 900, 650, FALSE); },
       {"WM_WINDOWPOSCHANGING(100, 100, 900x650, NOZORDER|NOREDRAW|NOACTIVATE)", "  " + kGmmi,
        "WM_WINDOWPOSCHANGED(100, 100, 900x650, NOMOVE|NOZORDER|NOREDRAW|NOACTIVATE|NOCLIENTMOVE)",
        "  WM_SIZE(0, 884x611)"}},
      {"move and size change: WM_MOVE before WM_SIZE",
       true,
       Nothing,
       [](Desk&, HWND f) { SetWindowPos(f, nullptr, 50, 60, 700, 500, SWP_NOZORDER); },
       {"WM_WINDOWPOSCHANGING(50, 60, 700x500, NOZORDER)", "  " + kGmmi, "WM_NCPAINT(1, 0)", "WM_ERASEBKGND",
        "WM_WINDOWPOSCHANGED(50, 60, 700x500, NOZORDER)", "  WM_MOVE(58, 91)", "  WM_SIZE(0, 684x461)"}},
      {"pure move",
       true,
       Nothing,
       [](Desk&, HWND f) { MoveWindow(f, 200, 150, 800, 600, TRUE); },
       {"WM_WINDOWPOSCHANGING(200, 150, 800x600, NOZORDER|NOACTIVATE)", "  " + kGmmi,
        "WM_WINDOWPOSCHANGED(200, 150, 800x600, NOSIZE|NOZORDER|NOACTIVATE|NOCLIENTSIZE)",
        "  WM_MOVE(208, 181)"}},
      {"pure move by SetWindowPos with SWP_NOSIZE asks no WM_GETMINMAXINFO",
       true,
       Nothing,
       [](Desk&, HWND f) { SetWindowPos(f, nullptr, 200, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER); },
       {"WM_WINDOWPOSCHANGING(200, 150, 0x0, NOSIZE|NOZORDER)",
        "WM_WINDOWPOSCHANGED(200, 150, 800x600, NOSIZE|NOZORDER|NOCLIENTSIZE)", "  WM_MOVE(208, 181)"}},
      {"no change",
       true,
       Nothing,
       [](Desk&, HWND f) { MoveWindow(f, 100, 100, 800, 600, TRUE); },
       {"WM_WINDOWPOSCHANGING(100, 100, 800x600, NOZORDER|NOACTIVATE)", "  " + kGmmi}},
      {"maximise",
       true,
       Nothing,
       [](Desk&, HWND f) { ShowWindow(f, SW_MAXIMIZE); },
       {kGmmi, "WM_WINDOWPOSCHANGING(-8, -8, 1936x1056, FRAMECHANGED|SHOWWINDOW|STATECHANGED)", "  " + kGmmi,
        "WM_NCPAINT(1, 0)", "WM_ERASEBKGND",
        "WM_WINDOWPOSCHANGED(-8, -8, 1936x1056, NOZORDER|FRAMECHANGED|SHOWWINDOW|STATECHANGED)",
        "  WM_MOVE(0, 23)", "  WM_SIZE(2, 1920x1017)"}},
      {"maximise as the first show: no WM_SHOWWINDOW, the owed WM_SIZE follows",
       false,
       Nothing,
       [](Desk&, HWND f) { ShowWindow(f, SW_MAXIMIZE); },
       {kGmmi, "WM_WINDOWPOSCHANGING(-8, -8, 1936x1056, FRAMECHANGED|SHOWWINDOW|STATECHANGED)", "  " + kGmmi,
        "WM_NCPAINT(1, 0)", "WM_ERASEBKGND",
        "WM_WINDOWPOSCHANGED(-8, -8, 1936x1056, NOZORDER|FRAMECHANGED|SHOWWINDOW|STATECHANGED)",
        "  WM_MOVE(0, 23)", "  WM_SIZE(2, 1920x1017)", "WM_SIZE(2, 1920x1017)", "WM_MOVE(0, 23)"}},
      {"minimise",
       true,
       Nothing,
       [](Desk&, HWND f) { ShowWindow(f, SW_MINIMIZE); },
       {"WM_WINDOWPOSCHANGING(-32000, -32000, 160x28, "
        "NOZORDER|NOACTIVATE|FRAMECHANGED|SHOWWINDOW|STATECHANGED)",
        "  " + kGmmi,
        "WM_WINDOWPOSCHANGED(-32000, -32000, 160x28, "
        "NOZORDER|NOACTIVATE|FRAMECHANGED|SHOWWINDOW|STATECHANGED)",
        "  WM_MOVE(-32000, -32000)", "  WM_SIZE(1, 0x0)"}},
      {"restore from maximised",
       true,
       [](Desk&, HWND f) { ShowWindow(f, SW_MAXIMIZE); },
       [](Desk&, HWND f) { ShowWindow(f, SW_RESTORE); },
       {"WM_WINDOWPOSCHANGING(100, 100, 800x600, FRAMECHANGED|STATECHANGED)", "  " + kGmmi,
        "WM_NCPAINT(1, 0)", "WM_ERASEBKGND",
        "WM_WINDOWPOSCHANGED(100, 100, 800x600, NOZORDER|FRAMECHANGED|STATECHANGED)", "  WM_MOVE(108, 131)",
        "  WM_SIZE(0, 784x561)"}},
      {"restore from minimised",
       true,
       [](Desk&, HWND f) { ShowWindow(f, SW_MINIMIZE); },
       [](Desk&, HWND f) { ShowWindow(f, SW_RESTORE); },
       {"WM_QUERYOPEN(0, 0)", "WM_WINDOWPOSCHANGING(100, 100, 800x600, FRAMECHANGED|STATECHANGED)",
        "  " + kGmmi, "WM_NCPAINT(1, 0)", "WM_ERASEBKGND",
        "WM_WINDOWPOSCHANGED(100, 100, 800x600, NOZORDER|FRAMECHANGED|STATECHANGED)", "  WM_MOVE(108, 131)",
        "  WM_SIZE(0, 784x561)"}},
      {"restore of a window minimised from maximised maximises again",
       true,
       [](Desk&, HWND f) {
         // The order of these two calls is the point of the case: the minimised form has to
         // remember that it was maximised. SW_RESTORE then goes back to 1936x1056 at (-8, -8),
         // whose client is 1920x1017, and WM_SIZE carries 2 instead of 0.
         ShowWindow(f, SW_MAXIMIZE);
         ShowWindow(f, SW_MINIMIZE);
       },
       [](Desk&, HWND f) { ShowWindow(f, SW_RESTORE); },
       {"WM_QUERYOPEN(0, 0)", kGmmi, "WM_WINDOWPOSCHANGING(-8, -8, 1936x1056, FRAMECHANGED|STATECHANGED)",
        "  " + kGmmi, "WM_NCPAINT(1, 0)", "WM_ERASEBKGND",
        "WM_WINDOWPOSCHANGED(-8, -8, 1936x1056, NOZORDER|FRAMECHANGED|STATECHANGED)", "  WM_MOVE(0, 23)",
        "  WM_SIZE(2, 1920x1017)"}},
      {"SW_SHOWNORMAL of a window minimised from maximised goes to the normal rectangle",
       true,
       [](Desk&, HWND f) {
         // Same setup as in the case before, but SW_SHOWNORMAL skips the remembered maximised
         // state and goes to 800x600 at (100, 100). The limits are then asked once, nested, and
         // not a first time ahead of WM_WINDOWPOSCHANGING.
         ShowWindow(f, SW_MAXIMIZE);
         ShowWindow(f, SW_MINIMIZE);
       },
       [](Desk&, HWND f) { ShowWindow(f, SW_SHOWNORMAL); },
       {"WM_QUERYOPEN(0, 0)", "WM_WINDOWPOSCHANGING(100, 100, 800x600, FRAMECHANGED|STATECHANGED)",
        "  " + kGmmi, "WM_NCPAINT(1, 0)", "WM_ERASEBKGND",
        "WM_WINDOWPOSCHANGED(100, 100, 800x600, NOZORDER|FRAMECHANGED|STATECHANGED)", "  WM_MOVE(108, 131)",
        "  WM_SIZE(0, 784x561)"}},
      {"a window that refuses WM_QUERYOPEN stays minimised",
       true,
       [](Desk& d, HWND f) {
         ShowWindow(f, SW_MINIMIZE);
         // A reaction that returns a value answers the message itself; std::nullopt leaves it to
         // the usual handling. FALSE is 0 but still a value, so it counts as an answer and must
         // not be confused with std::nullopt.
         d.React([](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
           // The refusal ends the restore early: a WM_WINDOWPOSCHANGING with NOSIZE|NOMOVE still
           // follows, but no WM_WINDOWPOSCHANGED, WM_MOVE or WM_SIZE.
           if (msg == WM_QUERYOPEN) return FALSE;
           return std::nullopt;
         });
       },
       [](Desk&, HWND f) { ShowWindow(f, SW_RESTORE); },
       {"WM_QUERYOPEN(0, 0)", "WM_WINDOWPOSCHANGING(0, 0, 0x0, NOSIZE|NOMOVE)"}},
      {"border drag with a procedure that widens the rectangle",
       true,
       [](Desk& d, HWND) {
         d.React([](HWND, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
           // WM_SIZING passes a pointer to the proposed rectangle, so the change reaches the drag
           // although the reaction returns no answer. The right edge goes from 950 to 1000, which
           // makes the window 1000 - 100 = 900 wide. The recorded WM_SIZING still says 950 because
           // it shows the rectangle as it was before the edit.
           if (msg == WM_SIZING) reinterpret_cast<RECT*>(lParam)->right += 50;
           return std::nullopt;
         });
       },
       [](Desk& d, HWND f) {
         // The rectangle is in screen coordinates and given by its edges: 850x600 before the
         // procedure widens it. The size change runs between WM_ENTERSIZEMOVE and WM_EXITSIZEMOVE.
         d.sim.DragBorder(f, WMSZ_RIGHT, {100, 100, 950, 700});
       },
       {"WM_ENTERSIZEMOVE(0, 0)", "WM_SIZING(2, {100, 100, 950, 700})",
        "WM_WINDOWPOSCHANGING(100, 100, 900x600, NOZORDER|NOACTIVATE)", "  " + kGmmi, "WM_NCPAINT(1, 0)",
        "WM_ERASEBKGND", "WM_WINDOWPOSCHANGED(100, 100, 900x600, NOMOVE|NOZORDER|NOACTIVATE|NOCLIENTMOVE)",
        "  WM_SIZE(0, 884x561)", "WM_EXITSIZEMOVE(0, 0)"}},
      {"MoveWindow inside WM_SIZE runs its whole sequence nested",
       true,
       [](Desk& d, HWND) {
         d.React([](HWND h, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
           // 884 is the client width of the outer 900 pixel window, so the reaction fires for the
           // outer WM_SIZE and not for the nested one, which carries 1000 - 16 = 984. Without the
           // test on the width, the nested WM_SIZE would call MoveWindow once more and add the
           // messages of a call that changes nothing.
           if (msg == WM_SIZE && LOWORD(lParam) == 884) MoveWindow(h, 100, 100, 1000, 600, TRUE);
           return std::nullopt;
         });
       },
       [](Desk&, HWND f) { MoveWindow(f, 100, 100, 900, 600, TRUE); },
       {"WM_WINDOWPOSCHANGING(100, 100, 900x600, NOZORDER|NOACTIVATE)", "  " + kGmmi, "WM_NCPAINT(1, 0)",
        "WM_ERASEBKGND", "WM_WINDOWPOSCHANGED(100, 100, 900x600, NOMOVE|NOZORDER|NOACTIVATE|NOCLIENTMOVE)",
        "  WM_SIZE(0, 884x561)", "    WM_WINDOWPOSCHANGING(100, 100, 1000x600, NOZORDER|NOACTIVATE)",
        "      " + kGmmi, "    WM_NCPAINT(1, 0)", "    WM_ERASEBKGND",
        "    WM_WINDOWPOSCHANGED(100, 100, 1000x600, NOMOVE|NOZORDER|NOACTIVATE|NOCLIENTMOVE)",
        "      WM_SIZE(0, 984x561)"}},
      {"MoveWindow inside WM_MOVE: the outer WM_SIZE carries the stale size",
       true,
       [](Desk& d, HWND) {
         d.React([](HWND h, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
           // 208 is the client's left edge after the outer move to x = 200. The nested call keeps
           // that position, so it sends no WM_MOVE of its own and cannot start the reaction again.
           // Its WM_SIZE says 984x561, then the outer call finishes with the 884x561 it had worked
           // out earlier: the last WM_SIZE does not match the final 1000x600 window.
           if (msg == WM_MOVE && LOWORD(lParam) == 208) MoveWindow(h, 200, 100, 1000, 600, TRUE);
           return std::nullopt;
         });
       },
       [](Desk&, HWND f) { MoveWindow(f, 200, 100, 900, 600, TRUE); },
       {"WM_WINDOWPOSCHANGING(200, 100, 900x600, NOZORDER|NOACTIVATE)", "  " + kGmmi, "WM_NCPAINT(1, 0)",
        "WM_ERASEBKGND", "WM_WINDOWPOSCHANGED(200, 100, 900x600, NOZORDER|NOACTIVATE)", "  WM_MOVE(208, 131)",
        "    WM_WINDOWPOSCHANGING(200, 100, 1000x600, NOZORDER|NOACTIVATE)", "      " + kGmmi,
        "    WM_NCPAINT(1, 0)", "    WM_ERASEBKGND",
        "    WM_WINDOWPOSCHANGED(200, 100, 1000x600, NOMOVE|NOZORDER|NOACTIVATE|NOCLIENTMOVE)",
        "      WM_SIZE(0, 984x561)", "  WM_SIZE(0, 884x561)"}},
      {"creation of an overlapped window",
       true,
       Nothing,
       [](Desk& d, HWND) { d.Form(); },
       {kGmmi, "WM_NCCREATE", "WM_NCCALCSIZE(0, {100, 100, 900, 700})", "WM_CREATE"}},
      {"creation of a hidden child: WM_SIZE and WM_MOVE at once, no WM_GETMINMAXINFO",
       true,
       Nothing,
       [](Desk& d, HWND f) {
         // The rectangle gives edges, not a size: {10, 10, 60, 30} is 50x20. The style is passed
         // here to leave out WS_VISIBLE, so the list ends after WM_MOVE. A child without a frame
         // has a client as large as its window, hence WM_SIZE(0, 50x20).
         d.Child(f, {10, 10, 60, 30}, WS_CHILD);
       },
       {"WM_NCCREATE", "WM_NCCALCSIZE(0, {10, 10, 60, 30})", "WM_CREATE", "WM_SIZE(0, 50x20)",
        "WM_MOVE(10, 10)"}},
      {"creation of a visible child shows it without paint messages",
       true,
       Nothing,
       [](Desk& d, HWND f) {
         // Without a style argument the child comes up visible. Its show follows WM_SIZE and
         // WM_MOVE and carries NOZORDER|NOACTIVATE, which the show of a form does not.
         d.Child(f, {10, 10, 60, 30});
       },
       {"WM_NCCREATE", "WM_NCCALCSIZE(0, {10, 10, 60, 30})", "WM_CREATE", "WM_SIZE(0, 50x20)",
        "WM_MOVE(10, 10)", "WM_SHOWWINDOW(1, 0)",
        "WM_WINDOWPOSCHANGING(0, 0, 0x0, NOSIZE|NOMOVE|NOZORDER|NOACTIVATE|SHOWWINDOW)",
        "WM_WINDOWPOSCHANGED(10, 10, 50x20, NOSIZE|NOMOVE|NOZORDER|NOACTIVATE|SHOWWINDOW|NOCLIENTSIZE|"
        "NOCLIENTMOVE)"}},
      {"child size change is not clamped to the track sizes",
       true,
       [](Desk& d, HWND f) {
         // Created off the record, so that the list holds the resize alone. The 5x5 asked for is
         // far below the 136x39 minimum for forms, yet it arrives unchanged and no
         // WM_GETMINMAXINFO is sent.
         d.Child(f, {10, 10, 60, 30});
       },
       [](Desk& d, HWND f) { MoveWindow(d.sim.Children(f).at(0), 10, 10, 5, 5, TRUE); },
       {"WM_WINDOWPOSCHANGING(10, 10, 5x5, NOZORDER|NOACTIVATE)",
        "WM_WINDOWPOSCHANGED(10, 10, 5x5, NOMOVE|NOZORDER|NOACTIVATE|NOCLIENTMOVE)", "  WM_SIZE(0, 5x5)"}},
      {"a deferred batch of two children: every WM_WINDOWPOSCHANGING before any WM_WINDOWPOSCHANGED",
       true,
       [](Desk& d, HWND f) {
         // The order of creation matters, because `act` picks the children by index: the first is
         // 50x20 and will only move, the second is 60x20 and will only grow.
         d.Child(f, {10, 10, 60, 30});
         d.Child(f, {100, 10, 160, 30});
       },
       [](Desk& d, HWND f) {
         const std::vector<HWND> c = d.sim.Children(f);
         HDWP batch = BeginDeferWindowPos(2);
         // DeferWindowPos may return a different handle from the one it was given, so its result
         // has to replace `batch` before the next call. The size stays 50x20 here, which is why
         // the flags later show NOSIZE and a WM_MOVE without WM_SIZE.
         batch = DeferWindowPos(batch, c.at(0), nullptr, 20, 10, 50, 20, SWP_NOZORDER | SWP_NOACTIVATE);
         // The position stays (100, 10) and the width goes from 60 to 80, the mirror image of the
         // first child: NOMOVE and a WM_SIZE without WM_MOVE.
         batch = DeferWindowPos(batch, c.at(1), nullptr, 100, 10, 80, 20, SWP_NOZORDER | SWP_NOACTIVATE);
         // Carries out the stored changes in two passes, first announcing them to both children,
         // then reporting the results child by child.
         EndDeferWindowPos(batch);
       },
       {"WM_WINDOWPOSCHANGING(20, 10, 50x20, NOZORDER|NOACTIVATE)",
        "WM_WINDOWPOSCHANGING(100, 10, 80x20, NOZORDER|NOACTIVATE)",
        "WM_WINDOWPOSCHANGED(20, 10, 50x20, NOSIZE|NOZORDER|NOACTIVATE|NOCLIENTSIZE)", "  WM_MOVE(20, 10)",
        "WM_WINDOWPOSCHANGED(100, 10, 80x20, NOMOVE|NOZORDER|NOACTIVATE|NOCLIENTMOVE)",
        "  WM_SIZE(0, 80x20)"}},
      {"a deferred batch of two forms: the size change asks the limits while the batch announces itself",
       true,
       [](Desk& d, HWND) { ShowWindow(d.Form(), SW_SHOW); },
       [](Desk& d, HWND f) {
         HDWP batch = BeginDeferWindowPos(2);
         // A real size change of a form, so WM_GETMINMAXINFO nests in its announcement, ahead of
         // the second form's WM_WINDOWPOSCHANGING.
         batch = DeferWindowPos(batch, f, nullptr, 100, 100, 900, 650, SWP_NOZORDER | SWP_NOACTIVATE);
         // Index 1 is the form that `prepare` added, visible and also at (100, 100). SWP_NOSIZE
         // makes the 0x0 meaningless and spares it the question for the limits; it ends at (200,
         // 100), so its client is at (208, 131).
         batch = DeferWindowPos(batch, d.sim.TopLevelWindows().at(1), nullptr, 200, 100, 0, 0,
                                SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
         EndDeferWindowPos(batch);
       },
       {"WM_WINDOWPOSCHANGING(100, 100, 900x650, NOZORDER|NOACTIVATE)", "  " + kGmmi,
        "WM_WINDOWPOSCHANGING(200, 100, 0x0, NOSIZE|NOZORDER|NOACTIVATE)", "WM_NCPAINT(1, 0)",
        "WM_ERASEBKGND", "WM_WINDOWPOSCHANGED(100, 100, 900x650, NOMOVE|NOZORDER|NOACTIVATE|NOCLIENTMOVE)",
        "  WM_SIZE(0, 884x611)",
        "WM_WINDOWPOSCHANGED(200, 100, 800x600, NOSIZE|NOZORDER|NOACTIVATE|NOCLIENTSIZE)",
        "  WM_MOVE(208, 131)"}},
      {"destroying a form with a child",
       true,
       [](Desk& d, HWND f) {
         // The child accounts for the doubled WM_DESTROY and WM_NCDESTROY. Windows sends
         // WM_DESTROY to the parent before the child and WM_NCDESTROY to the child before the
         // parent, but the strings are equal and cannot show that order.
         d.Child(f, {10, 10, 60, 30});
       },
       [](Desk&, HWND f) { DestroyWindow(f); },
       {"WM_WINDOWPOSCHANGING(0, 0, 0x0, NOSIZE|NOMOVE|NOZORDER|NOACTIVATE|HIDEWINDOW)",
        "WM_WINDOWPOSCHANGED(100, 100, 800x600, "
        "NOSIZE|NOMOVE|NOZORDER|NOACTIVATE|HIDEWINDOW|NOCLIENTSIZE|NOCLIENTMOVE)",
        "WM_DESTROY(0, 0)", "WM_DESTROY(0, 0)", "WM_NCDESTROY(0, 0)", "WM_NCDESTROY(0, 0)"}},
  };
  return cases;
}

TEST(SimulatorSequences, MatchTheMeasuredOnes) {
  for (const SequenceCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    // A new Desk and form for each case, so that no window or show state of one case reaches the
    // next.
    Desk desk;
    const HWND form = desk.Form();
    // ASSERT leaves the whole test, so the remaining cases do not run if a form cannot be created.
    ASSERT_NE(form, nullptr);
    // Must come before `prepare`: several cases hide, minimise or maximise a form that has already
    // had its first show.
    if (c.shownFirst) ShowWindow(form, SW_SHOW);
    c.prepare(desk, form);
    // The messages of creation, first show and `prepare` stay out of the list because only `act`
    // runs inside Record.
    EXPECT_EQ(desk.Record([&] { c.act(desk, form); }), c.expected);
  }
}

// ShowWindow answers whether the window was visible before.
TEST(SimulatorSequences, ShowWindowReturnsTheFormerVisibility) {
  struct Case {
    bool visibleBefore;
    int cmd;
    BOOL expected;
    // Visible is not the same as readable on screen: a minimised window still counts as visible,
    // so SW_MINIMIZE and SW_SHOWMINIMIZED expect true.
    bool visibleAfter;
  };
  const Case cases[] = {
      {false, SW_SHOW, FALSE, true},       {true, SW_SHOW, TRUE, true},
      {true, SW_HIDE, TRUE, false},        {false, SW_HIDE, FALSE, false},
      {false, SW_MAXIMIZE, FALSE, true},   {true, SW_MINIMIZE, TRUE, true},
      {false, SW_SHOWNORMAL, FALSE, true}, {false, SW_SHOWMINIMIZED, FALSE, true},
      {true, SW_RESTORE, TRUE, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "cmd " << c.cmd << " visible before " << c.visibleBefore);
    Desk desk;
    const HWND form = desk.Form();
    if (c.visibleBefore) ShowWindow(form, SW_SHOW);
    // The answer is about the state before the call and says nothing of success: SW_SHOW on a
    // hidden form works and returns FALSE.
    EXPECT_EQ(ShowWindow(form, c.cmd), c.expected);
    // BOOL is an int in which any nonzero value means true, so it is compared with FALSE before it
    // meets a bool.
    EXPECT_EQ(IsWindowVisible(form) != FALSE, c.visibleAfter);
  }
}

}  // namespace
}  // namespace fxtest
