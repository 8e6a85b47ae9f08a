// WH_CALLWNDPROC hooks of the simulator: installation, order, CallNextHookEx, and whether the
// structures reach hooks as copies.
#include <gtest/gtest.h>

#include "Desk.h"

namespace fxtest {
namespace {

// What the hooks and the procedure saw, in order.
std::vector<std::string> trace;

// A hook procedure is a plain function pointer with no room for data of its own, so the number is
// a template argument. Each N gives a separate function whose entry in the trace can be told
// apart.
template <int N>
LRESULT FX_WINAPI Passing(int code, WPARAM wParam, LPARAM lParam) {
  const auto* cwp = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (cwp->message == WM_SIZE) trace.push_back("hook" + std::to_string(N));
  // The null handle is fine: the position in the chain is known to the simulator, not passed by
  // the hook.
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Returns without CallNextHookEx, which cuts off the older hooks. The message still reaches the
// window procedure, since a hook of this kind can only watch.
LRESULT FX_WINAPI Stopping(int, WPARAM, LPARAM lParam) {
  const auto* cwp = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (cwp->message == WM_SIZE) trace.push_back("stopping hook");
  return 0;
}

// Each test starts with one form, an empty trace and a procedure that records WM_SIZE. Members are
// initialised before the constructor's body runs, so the form's creation is over by the time the
// trace is cleared and the handler set.
class SimulatorHooks : public testing::Test {
 protected:
  SimulatorHooks() {
    trace.clear();
    Desk::React([](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
      if (msg == WM_SIZE) trace.push_back("procedure");
      return std::nullopt;
    });
  }
  HHOOK Hook(HOOKPROC proc) { return SetWindowsHookExW(WH_CALLWNDPROC, proc, nullptr, GetCurrentThreadId()); }

  // Must stay declared before form, whose initialiser calls it.
  Desk desk;
  HWND form = desk.Form();
};

TEST_F(SimulatorHooks, OnlyCallWndProcHooksOfTheOneThread) {
  struct Case {
    const char* name;
    int id;
    HOOKPROC proc;
    DWORD thread;
    bool accepted;
  };
  const DWORD thread = desk.sim.ThreadId();
  // The first case differs from each of the others in one argument, so every refusal has a single
  // cause: the kind, thread 0, a foreign thread or the null procedure.
  const Case cases[] = {
      {"call-window-procedure hook of the thread", WH_CALLWNDPROC, &Passing<1>, thread, true},
      {"another kind of hook", 5, &Passing<1>, thread, false},
      {"system-wide", WH_CALLWNDPROC, &Passing<1>, 0, false},
      {"another thread", WH_CALLWNDPROC, &Passing<1>, thread + 1, false},
      {"no procedure", WH_CALLWNDPROC, nullptr, thread, false},
  };
  int installed = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HHOOK hook = SetWindowsHookExW(c.id, c.proc, nullptr, c.thread);
    EXPECT_EQ(hook != nullptr, c.accepted);
    installed += c.accepted;
    // The accepted hook stays installed through the loop, so the count must remain 1 after each
    // refusal.
    EXPECT_EQ(desk.sim.HookCount(), installed);
  }
  EXPECT_EQ(GetCurrentThreadId(), thread);
  EXPECT_NE(thread, 0u);
}

TEST_F(SimulatorHooks, UnhookOnlyWhatIsInstalled) {
  const HHOOK a = Hook(&Passing<1>);
  const HHOOK b = Hook(&Passing<2>);
  ASSERT_NE(a, b);
  EXPECT_EQ(UnhookWindowsHookEx(a), TRUE);
  EXPECT_EQ(desk.sim.HookCount(), 1);
  EXPECT_EQ(UnhookWindowsHookEx(a), FALSE);
  EXPECT_EQ(UnhookWindowsHookEx(nullptr), FALSE);
  // A handle of another kind is refused as well, and the count below shows that b was left alone.
  EXPECT_EQ(UnhookWindowsHookEx(reinterpret_cast<HHOOK>(form)), FALSE);
  EXPECT_EQ(desk.sim.HookCount(), 1);
  EXPECT_EQ(UnhookWindowsHookEx(b), TRUE);
  EXPECT_EQ(desk.sim.HookCount(), 0);
}

TEST_F(SimulatorHooks, NewestFirstThenTheProcedure) {
  struct Case {
    const char* name;
    std::vector<HOOKPROC> installOrder;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"no hook", {}, {"procedure"}},
      {"each passes on", {&Passing<1>, &Passing<2>, &Passing<3>}, {"hook3", "hook2", "hook1", "procedure"}},
      {"a hook that does not pass on hides the older ones",
       {&Passing<1>, &Stopping, &Passing<3>},
       {"hook3", "stopping hook", "procedure"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<HHOOK> hooks;
    for (HOOKPROC p : c.installOrder) hooks.push_back(Hook(p));
    // Both this and the unhooking at the end of the loop keep the cases apart; a hook left behind
    // would show up in the next case's trace.
    trace.clear();
    SendMessageW(form, WM_SIZE, 0, 0);
    EXPECT_EQ(trace, c.expected);
    for (HHOOK h : hooks) UnhookWindowsHookEx(h);
  }
}

TEST_F(SimulatorHooks, CallNextHookExOutsideAChainDoesNothing) {
  Hook(&Passing<1>);
  // Outside a message there is no chain to continue, so the installed hook must not run. It would
  // read a CWPSTRUCT through the lParam, which is null here.
  EXPECT_EQ(CallNextHookEx(nullptr, HC_ACTION, 0, 0), 0);
  EXPECT_TRUE(trace.empty());
}

// The hook sees each message, system-generated and nested ones included, right before the
// procedure at the same depth, with the message in a CWPSTRUCT.
TEST_F(SimulatorHooks, EveryMessageRightBeforeTheProcedure) {
  // A lambda that captures cannot become a HOOKPROC, so the hook reaches the test's data through
  // statics. They are set again on each run, and log points to a local, so it is good only until
  // the test ends.
  static std::vector<std::string>* log;
  static HWND window;
  std::vector<std::string> seen;
  log = &seen;
  window = form;
  ShowWindow(form, SW_SHOW);
  Hook([](int code, WPARAM wParam, LPARAM lParam) -> LRESULT {
    const auto* cwp = reinterpret_cast<const CWPSTRUCT*>(lParam);
    // wParam is 1 for a message sent by the current thread. An entry is written only if code,
    // wParam and window are all right, so a wrong one shows as a missing line.
    if (code == HC_ACTION && wParam == 1 && cwp->hwnd == window)
      log->push_back("hook " +
                     sim::Simulator::Describe({cwp->hwnd, cwp->message, cwp->wParam, cwp->lParam, 0}));
    return CallNextHookEx(nullptr, code, wParam, lParam);
  });
  Desk::React([&](HWND h, UINT msg, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
    seen.push_back("proc " + sim::Simulator::Describe({h, msg, wParam, lParam, 0}));
    return std::nullopt;
  });
  MoveWindow(form, 100, 100, 900, 600, TRUE);
  // Moving to 900x600 leaves a client of 900 - 16 = 884 by 600 - 39 = 561, the size in WM_SIZE.
  // That message comes last, after WM_WINDOWPOSCHANGED.
  const std::vector<std::string> expected = {
      "hook WM_WINDOWPOSCHANGING()", "proc WM_WINDOWPOSCHANGING()", "hook WM_GETMINMAXINFO()",
      "proc WM_GETMINMAXINFO()",     "hook WM_NCPAINT(1, 0)",       "proc WM_NCPAINT(1, 0)",
      "hook WM_ERASEBKGND",          "proc WM_ERASEBKGND",          "hook WM_WINDOWPOSCHANGED()",
      "proc WM_WINDOWPOSCHANGED()",  "hook WM_SIZE(0, 884x561)",    "proc WM_SIZE(0, 884x561)"};
  EXPECT_EQ(seen, expected);
}

// A hook writes into the structure it is given; does the procedure see it?
TEST_F(SimulatorHooks, CopiesOrOwnStructures) {
  struct Case {
    const char* name;
    bool hookSeesCopies;
    bool programSends;  // the program's own SendMessageW rather than the system's
    bool writeReaches;
  };
  // Copies are made only of the structures the system sends. A pointer in the program's own
  // SendMessageW is handed on as it is, so the hook's write gets through in both modes.
  const Case cases[] = {
      {"system message, copies", true, false, false},
      {"system message, own structure", false, false, true},
      {"program's message, copies mode", true, true, true},
      {"program's message, own structure", false, true, true},
  };
  Hook([](int code, WPARAM wParam, LPARAM lParam) -> LRESULT {
    const auto* cwp = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (cwp->message == WM_GETMINMAXINFO) reinterpret_cast<MINMAXINFO*>(cwp->lParam)->ptMaxTrackSize.x = 555;
    return CallNextHookEx(nullptr, code, wParam, lParam);
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    desk.sim.SetHookSeesCopies(c.hookSeesCopies);
    LONG seen = 0;
    Desk::React([&](HWND, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
      if (msg == WM_GETMINMAXINFO) seen = reinterpret_cast<const MINMAXINFO*>(lParam)->ptMaxTrackSize.x;
      return std::nullopt;
    });
    MINMAXINFO own{};
    // Starts at a value other than 555, so that a write by the hook can be told from what the
    // program put there.
    own.ptMaxTrackSize.x = 1;
    if (c.programSends)
      SendMessageW(form, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&own));
    else
      MoveWindow(form, 100, 100, 700, 500, TRUE);
    EXPECT_EQ(seen == 555, c.writeReaches) << "procedure saw " << seen;
  }
}

// With copies, a hook cannot change the size a window takes; with its own structure it can.
TEST_F(SimulatorHooks, HookWritesToWindowPosAndSizing) {
  Hook([](int code, WPARAM wParam, LPARAM lParam) -> LRESULT {
    const auto* cwp = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (cwp->message == WM_WINDOWPOSCHANGING) reinterpret_cast<WINDOWPOS*>(cwp->lParam)->cx = 444;
    if (cwp->message == WM_SIZING) reinterpret_cast<RECT*>(cwp->lParam)->bottom = 500;
    return CallNextHookEx(nullptr, code, wParam, lParam);
  });
  for (const bool copies : {true, false}) {
    SCOPED_TRACE(copies ? "copies" : "own structures");
    desk.sim.SetHookSeesCopies(copies);
    // Brings the width back to 800 first, so that with copies the next move is a real change of
    // size.
    MoveWindow(form, 100, 100, 800, 600, TRUE);
    MoveWindow(form, 100, 100, 900, 600, TRUE);
    // With copies the requested width stands, 100 + 900 = 1000; otherwise the hook's 444 wins, 100
    // + 444 = 544. The drag below works the same way through WM_SIZING, ending at 800 or at the
    // hook's 500.
    EXPECT_EQ(WindowRect(form).right, copies ? 1000 : 544);
    desk.sim.DragBorder(form, WMSZ_BOTTOM, {100, 100, 900, 800});
    EXPECT_EQ(WindowRect(form).bottom, copies ? 800 : 500);
  }
}

TEST_F(SimulatorHooks, AHookRemovedWhileTheChainRunsIsSkipped) {
  // Static for the hook below, which has to be a lambda without captures.
  static HHOOK older;
  older = Hook(&Passing<1>);
  Hook([](int code, WPARAM wParam, LPARAM lParam) -> LRESULT {
    const auto* cwp = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (cwp->message == WM_SIZE) {
      trace.push_back("removing hook");
      UnhookWindowsHookEx(older);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
  });
  SendMessageW(form, WM_SIZE, 0, 0);
  // The newer hook runs first and removes the older before passing on. CallNextHookEx must then
  // find nothing left to call, so "hook1" is missing while the procedure still gets the message.
  EXPECT_EQ(trace, (std::vector<std::string>{"removing hook", "procedure"}));
}

// A nested message inside a hook runs its own chain; the outer chain goes on where it was.
TEST_F(SimulatorHooks, NestedChainsAreIndependent) {
  Hook(&Passing<1>);
  static HWND target;
  target = form;
  Hook([](int code, WPARAM wParam, LPARAM lParam) -> LRESULT {
    const auto* cwp = reinterpret_cast<const CWPSTRUCT*>(lParam);
    // wParam tells the two messages apart: only 0 sends another, so the nested one, with 1, does
    // not recurse.
    if (cwp->message == WM_SIZE && cwp->wParam == 0) {
      trace.push_back("outer");
      SendMessageW(target, WM_SIZE, 1, 0);
    }
    if (cwp->message == WM_SIZE && cwp->wParam == 1) trace.push_back("inner");
    return CallNextHookEx(nullptr, code, wParam, lParam);
  });
  SendMessageW(form, WM_SIZE, 0, 0);
  // The inner message runs its whole chain, "inner", "hook1", "procedure", before the SendMessageW
  // in the hook returns. The outer chain then resumes at the older hook, which gives the second
  // "hook1" and "procedure".
  EXPECT_EQ(trace, (std::vector<std::string>{"outer", "inner", "hook1", "procedure", "hook1", "procedure"}));
}

}  // namespace
}  // namespace fxtest
