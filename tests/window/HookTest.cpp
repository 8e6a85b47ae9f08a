// The version-4 thread hook: the same work as the window procedure where the procedure is
// not replaced, the 4.10 differences, the hook chain, and one shared hook per thread.
#include <gmock/gmock.h>

#include <algorithm>

#include "tests/window/Fixture.h"

namespace fxtest {
namespace {

using ::testing::ElementsAre;
using namespace Fitscaler;

// The track sizes the size queries of these tests carry (those of a 1024x768 screen).
constexpr win32::POINT kMinTrack{112, 27};
// Each value is 12 pixels more than the 1024x768 screen: 1024 + 12 = 1036 and 768 + 12 = 780.
constexpr win32::POINT kMaxTrack{1036, 780};

class Hook : public WindowTest {
 protected:
  // Version 4, and the hook writing into the message's own structures, so that what it
  // writes reaches the window procedure.
  void Version(win32::DWORD minor) {
    // The tests set the version before they load a form, because a component takes the hook or the
    // window procedure when it starts, according to the version it finds.
    sim->SetVersion(4, minor);
    sim->SetHookSeesCopies(false);
  }
};

TEST_F(Hook, RunTimeConstructionInstallsOneHookAndNoWindowProcedure) {
  Version(0);
  auto& form = Load(100, 100, 500, 400, kLimits);
  EXPECT_EQ(sim->HookCount(), 1);
  EXPECT_NE(ThreadHook().Handle, nullptr);
  // Load puts the recorder in the slot before the component is read, so finding it still on top
  // shows that the component did not replace the procedure. A previous procedure of 0 says the
  // same from the component's side.
  EXPECT_EQ(win32::GetWindowLongPtrW(form.Handle(), win32::GWLP_WNDPROC), Recorder());
  EXPECT_EQ(StateOf(Scaler(form)).Link.PrevWndProc, 0);

  // The second argument's true reads the form as at design time. The count stays at the 1 that the
  // first form's component brought.
  TScaledForm designed;
  vcl::ReadComponent(designed, "object Form9: TScaledForm\n  object Fitscaler1: TFitscaler\n  end\nend\n",
                     {"", true});
  EXPECT_EQ(sim->HookCount(), 1);
}

TEST_F(Hook, ServesTheFormAsTheWindowProcedureDoes) {
  for (const win32::DWORD minor : {0u, 10u}) {
    SCOPED_TRACE(minor);
    Version(minor);
    auto& form = Load(100, 50, 400, 300,
                      kLimits + "    FormPos = rpMiddleCenter\n    FormWidth = 700\n    FormHeight = 500\n");
    form.Show();
    // Centred in the area above the 40-pixel taskbar, not on the whole screen: (1920 - 700) / 2 =
    // 610 and (1040 - 500) / 2 = 270. The full height of 1080 would give a top of 290.
    EXPECT_EQ(WindowRect(form.Handle()), (win32::RECT{610, 270, 1310, 770}));
    EXPECT_TRUE(StateOf(Scaler(form)).Link.IsResized);
    EXPECT_EQ(Unit().LastScreen.Width, 1920);
    EXPECT_EQ(Unit().LastScreen.Height, 1080);

    EXPECT_EQ(DragTo(form.Handle()), kClamped);

    Order().clear();
    // The size has to change here, from the 800x600 the drag left to 600x450. The hook runs before
    // the window procedure gets the message, so the handler's entry comes ahead of the recorder's.
    win32::MoveWindow(form.Handle(), 100, 100, 600, 450, win32::TRUE);
    EXPECT_THAT(Order(), ElementsAre("OnExitResize", "WM_SIZE"));

    const std::size_t passes = form.Scales.size();
    win32::ShowWindow(form.Handle(), win32::SW_MINIMIZE);
    EXPECT_EQ(form.Scales.size(), passes);
    forms.clear();
  }
}

TEST_F(Hook, NoPlacementForAHidingShowOrAMinimisedForm) {
  Version(0);
  for (const bool minimised : {false, true}) {
    SCOPED_TRACE(minimised ? "minimised" : "hiding");
    auto& form = Load(100, 50, 400, 300, "    FormPos = rpMiddleCenter\n");
    if (minimised) win32::ShowWindow(form.Handle(), win32::SW_MINIMIZE);
    // Taken after minimising, which moves the window itself; only what the message below causes
    // may count as a difference.
    const win32::RECT before = WindowRect(form.Handle());
    // A wParam of 0 announces hiding and 1 announces showing. The minimised case therefore sends a
    // real show, and only the form's state can hold the placement back.
    win32::SendMessageW(form.Handle(), win32::WM_SHOWWINDOW, minimised ? 1 : 0, 0);
    EXPECT_EQ(WindowRect(form.Handle()), before);
    EXPECT_FALSE(StateOf(Scaler(form)).Link.IsResized);
  }
}

// One row of the size query table. ExpectedSize is compared with both the maximised size and the
// maximum track size, and ExpectedPosition with the answer as well as with what the recorder saw.
struct SmallScreenCase {
  const char* Name;
  win32::DWORD Minor;
  std::string Props;
  win32::POINT ExpectedSize;
  win32::POINT ExpectedPosition;
};

class SmallScreen : public Hook, public ::testing::WithParamInterface<SmallScreenCase> {};

// 1024 x 768 with a 28-pixel taskbar on the top edge.
TEST_P(SmallScreen, SizeQuery) {
  const SmallScreenCase& c = GetParam();
  Version(c.Minor);
  sim->SetScreen(1024, 768);
  sim->SetTaskbar(win32::ABE_TOP, 28, false);
  auto& form = Load(100, 100, 400, 300, c.Props);
  // Loading may already have recorded size queries; without this the check for exactly one would
  // count them too.
  received.clear();
  // The proposal is the 1024x740 area left by the taskbar, plus 4 pixels on each side: 1024 + 8 =
  // 1032 and 740 + 8 = 748.
  const win32::MINMAXINFO answer = Query(form.Handle(), {1032, 748}, {-4, -4}, kMinTrack, kMaxTrack);
  EXPECT_EQ(answer.ptMaxSize, c.ExpectedSize);
  EXPECT_EQ(answer.ptMaxTrackSize, c.ExpectedSize);
  EXPECT_EQ(answer.ptMaxPosition, c.ExpectedPosition);
  // The minimum track size comes back as proposed, even in the rows whose limits include a 400x300
  // minimum.
  EXPECT_EQ(answer.ptMinTrackSize, (win32::POINT{112, 27}));
  const auto seen = ReceivedOf(form.Handle(), win32::WM_GETMINMAXINFO);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].MinMax.ptMaxPosition, c.ExpectedPosition);
}

// Version 4.10 takes the 28 pixels of the top taskbar off the vertical position: -4 - 28 = -32,
// and with kLimits 100 - 28 = 72. Version 4.0 leaves both as they are. The sizes do not depend on
// the minor version.
INSTANTIATE_TEST_SUITE_P(
    Versions, SmallScreen,
    ::testing::Values(SmallScreenCase{"Version410", 10, "", {1024, 740}, {-4, -32}},
                      SmallScreenCase{"Version40", 0, "", {1024, 740}, {-4, -4}},
                      // The shift also applies to a position computed for a maximum size.
                      SmallScreenCase{"Version410WithMaximum", 10, kLimits, {800, 600}, {100, 72}},
                      SmallScreenCase{"Version40WithMaximum", 0, kLimits, {800, 600}, {100, 100}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(Hook, AMaximisedFormWithoutMaximumGetsTheAreaAndKeepsFMaxSize) {
  Version(0);
  auto& form = Load(100, 100, 400, 300);
  win32::ShowWindow(form.Handle(), win32::SW_MAXIMIZE);
  ASSERT_TRUE(win32::IsZoomed(form.Handle()));
  const win32::MINMAXINFO answer = Query(form.Handle(), {1936, 1056}, {-8, -8}, kMinTrack, kMaxTrack);
  EXPECT_EQ(answer.ptMaxSize, (win32::POINT{1920, 1040}));
  EXPECT_EQ(answer.ptMaxTrackSize, (win32::POINT{1920, 1040}));
  EXPECT_EQ(answer.ptMaxPosition, (win32::POINT{-8, -8}));
  // The stored size is still the whole screen, although the answer above was cut to the 1040
  // pixels above the taskbar. The answer must not be written back into it.
  EXPECT_EQ(StateOf(Scaler(form)).Link.MaxSize, (win32::POINT{1920, 1080}));
}

// What the hook writes reaches the window only when it is given the message's own
// structures; with copies (the real system's way for system messages) it does not.
TEST_F(Hook, WritesReachTheWindowOnlyThroughTheOwnStructures) {
  Version(10);
  sim->SetScreen(1024, 768);
  sim->SetTaskbar(win32::ABE_TOP, 28, false);

  // The system's own answer for a form nobody limits.
  forms.push_back(std::make_unique<TScaledForm>());
  TScaledForm& plain = *forms.back();
  plain.SetBounds(100, 100, 400, 300);
  Record(plain.Handle());
  win32::ShowWindow(plain.Handle(), win32::SW_MAXIMIZE);
  // The baseline is measured on a form that has only the recorder, so the "copies" case can be
  // compared with what the system does on its own.
  const win32::RECT systemMaximised = WindowRect(plain.Handle());
  const win32::MINMAXINFO systemProposal = ReceivedOf(plain.Handle(), win32::WM_GETMINMAXINFO).back().MinMax;

  for (const bool copies : {true, false}) {
    SCOPED_TRACE(copies ? "copies" : "own structures");
    sim->SetHookSeesCopies(copies);
    auto& form = Load(100, 100, 400, 300, "    FormMinWidth = 400\n    FormMinHeight = 300\n");
    win32::ShowWindow(form.Handle(), win32::SW_MAXIMIZE);
    const win32::MINMAXINFO seen = ReceivedOf(form.Handle(), win32::WM_GETMINMAXINFO).back().MinMax;
    if (copies) {
      EXPECT_EQ(seen.ptMaxSize, systemProposal.ptMaxSize);
      EXPECT_EQ(seen.ptMaxPosition, systemProposal.ptMaxPosition);
      EXPECT_EQ(WindowRect(form.Handle()), systemMaximised);
    } else {
      EXPECT_EQ(seen.ptMaxSize, (win32::POINT{1024, 740}));
      EXPECT_EQ(seen.ptMaxPosition,
                (win32::POINT{systemProposal.ptMaxPosition.x, systemProposal.ptMaxPosition.y - 28}));
      // The width shows that the written size was really applied to the window, not merely seen by
      // the recorder.
      EXPECT_EQ(WindowRect(form.Handle()).right - WindowRect(form.Handle()).left, 1024);
    }

    win32::ShowWindow(form.Handle(), win32::SW_RESTORE);
    win32::MoveWindow(form.Handle(), 100, 100, 500, 400, win32::TRUE);
    // The drag asks for 200x150, below the 400x300 minimum. With copies the window ends at that
    // size; with its own structures it is held at right = 100 + 400 and bottom = 100 + 300.
    sim->DragBorder(form.Handle(), win32::WMSZ_BOTTOMRIGHT, {100, 100, 300, 250});
    EXPECT_EQ(WindowRect(form.Handle()),
              (copies ? win32::RECT{100, 100, 300, 250} : win32::RECT{100, 100, 500, 400}));
  }
}

TEST_F(Hook, ACustomStyleAddsNoMoveAfterTheMaximisedPass) {
  const struct {
    const char* Name;
    win32::DWORD Major;
    bool Moves;
  } cases[] = {{"hook", 4, false}, {"window procedure", 10, true}};
  vcl::TStyleManager::SetCustomStyleActive(true);
  sim->SetHookSeesCopies(false);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Set directly because Version is fixed to major version 4, while this table also needs 10.
    sim->SetVersion(c.Major, 0);
    auto& form = Load(100, 100, 400, 300);
    StateOf(Scaler(form)).Link.MaxSize = {1500, 900};
    sim->StartLog();
    win32::ShowWindow(form.Handle(), win32::SW_MAXIMIZE);
    const auto log = sim->TakeLog();
    sim->StopLog();
    const auto size = std::find_if(log.begin(), log.end(), [&](const win32::sim::LoggedMessage& m) {
      return m.hwnd == form.Handle() && m.msg == win32::WM_SIZE && m.wParam == win32::SIZE_MAXIMIZED;
    });
    // Must stop the test when no such message was logged: a search starting at the end finds
    // nothing and would make the hook case pass for no reason.
    ASSERT_NE(size, log.end());
    // The search starts at the size message because maximising sends its own position message
    // before it. Only a later one means an additional move.
    const bool movedAfter = std::any_of(size, log.end(), [&](const win32::sim::LoggedMessage& m) {
      return m.hwnd == form.Handle() && m.msg == win32::WM_WINDOWPOSCHANGING;
    });
    EXPECT_EQ(movedAfter, c.Moves);
    // The form goes before the next case changes the major version, so a component started with
    // the hook is not left alive under the window procedure's version.
    forms.clear();
  }
}

// Hooks of a test that stand before and after the component's hook in the chain.
struct TChain {
  // Static, because a hook procedure is a plain function and gets no pointer to a test object.
  static inline int OlderCalls = 0;
  static inline win32::LRESULT NewestGot = -1;
  static inline int NewestCode = -1;
  static win32::LRESULT FX_WINAPI Older(int code, win32::WPARAM, win32::LPARAM) {
    ++OlderCalls;
    // 42 is a mark: when it arrives in NewestGot, the call went through the component's hook to
    // this one and its result came back.
    return code < 0 ? 42 : 0;
  }
  static win32::LRESULT FX_WINAPI Newest(int, win32::WPARAM w, win32::LPARAM l) {
    // Passes on NewestCode instead of the code it received, which is how the test feeds the
    // component's hook a code of its choice.
    NewestGot = win32::CallNextHookEx(nullptr, NewestCode, w, l);
    return 0;
  }
};

TEST_F(Hook, ANegativeCodeGoesDownTheChainAndOtherCodesDoNothing) {
  Version(0);
  const win32::DWORD thread = win32::GetCurrentThreadId();
  // The order of installation makes the chain, since the most recent hook is called first: Newest,
  // then the component's hook that Load brings, then Older.
  const win32::HHOOK older = win32::SetWindowsHookExW(win32::WH_CALLWNDPROC, &TChain::Older, nullptr, thread);
  auto& form = Load(100, 100, 500, 400, kLimits);
  const win32::HHOOK newest =
      win32::SetWindowsHookExW(win32::WH_CALLWNDPROC, &TChain::Newest, nullptr, thread);

  const struct {
    int Code;
    win32::LRESULT Result;
    bool OlderCalled;
  } cases[] = {{-1, 42, true}, {1, 0, false}};
  // With -1 the component's hook forwards the call, so Older runs and 42 returns. With 1 it
  // answers 0 itself and Older is not reached. Neither code lets it act, so both drags end at
  // kWide.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Code);
    TChain::NewestCode = c.Code;
    TChain::OlderCalls = 0;
    // A start value that differs from both expected results, so a hook that never ran cannot be
    // taken for one that returned 0.
    TChain::NewestGot = -1;
    EXPECT_EQ(DragTo(form.Handle()), kWide);
    EXPECT_EQ(TChain::NewestGot, c.Result);
    EXPECT_EQ(TChain::OlderCalls > 0, c.OlderCalled);
  }
  // TearDown expects a hook count of 0 and only frees the forms, so the test's own hooks have to
  // go here.
  win32::UnhookWindowsHookEx(newest);
  win32::UnhookWindowsHookEx(older);
}

TEST_F(Hook, MessagesNoStartedInstanceClaimsHaveNoEffect) {
  Version(0);
  // A component that program code created: the hook runs, but Unit().Instances is empty.
  forms.push_back(std::make_unique<TScaledForm>());
  TScaledForm& form = *forms.back();
  form.SetBounds(100, 100, 500, 400);
  auto* fx = new TFitscaler(&form);
  fx->SetFormMaxWidth(800);
  fx->SetFormMaxHeight(600);
  ASSERT_EQ(sim->HookCount(), 1);
  ASSERT_TRUE(Unit().Instances->empty());
  EXPECT_EQ(DragTo(form.Handle()), kWide);

  // A started one elsewhere does not claim this form's messages, nor a message without
  // a window.
  Load(100, 100, 500, 400, kLimits);
  EXPECT_EQ(DragTo(form.Handle()), kWide);
  win32::RECT rect = kWide;
  // The structure begins with lParam, then wParam, the message and the window, here null. The hook
  // is called directly to deliver it, and the rectangle must come back unchanged.
  win32::CWPSTRUCT message{reinterpret_cast<win32::LPARAM>(&rect), 2, win32::WM_SIZING, nullptr};
  EXPECT_EQ(CallWndProcHook(win32::HC_ACTION, 1, reinterpret_cast<win32::LPARAM>(&message)), 0);
  EXPECT_EQ(rect, kWide);
}

TEST_F(Hook, ADisabledInstanceIsSkipped) {
  Version(0);
  auto& enabled = Load(100, 100, 500, 400, kLimits);
  auto& disabled = Load(100, 100, 500, 400, kLimits + "    Enabled = False\n");
  EXPECT_EQ(sim->HookCount(), 1);
  EXPECT_EQ(DragTo(disabled.Handle()), kWide);
  EXPECT_EQ(DragTo(enabled.Handle()), kClamped);
}

TEST_F(Hook, InstancesShareOneHookThatGoesWithItsLastUser) {
  Version(0);
  auto& a = Load(100, 100, 500, 400, kLimits);
  auto& b = Load(100, 100, 500, 400, kLimits);
  TFitscaler& fa = Scaler(a);
  TFitscaler& fb = Scaler(b);
  EXPECT_EQ(sim->HookCount(), 1);

  // Repeated calls must count once. If the second "on" for fa counted again, the later "off" would
  // leave 1 instead of 0; if the second "off" counted, the following "on" for fb would not bring
  // the hook back.
  const struct {
    TFitscaler* Who;
    bool Enabled;
    int Hooks;
  } steps[] = {{&fa, false, 1}, {&fb, false, 0}, {&fa, true, 1},  {&fa, true, 1}, {&fb, true, 1},
               {&fb, false, 1}, {&fa, false, 0}, {&fa, false, 0}, {&fb, true, 1}, {&fa, true, 1}};
  int step = 0;
  for (const auto& s : steps) {
    SCOPED_TRACE(step++);
    s.Who->SetEnabled(s.Enabled);
    EXPECT_EQ(sim->HookCount(), s.Hooks);
    EXPECT_EQ(ThreadHook().Handle != nullptr, s.Hooks == 1);
  }
  EXPECT_EQ(DragTo(a.Handle()), kClamped);

  // The hook stays while one user is left, and still serves it.
  delete &fa;
  EXPECT_EQ(sim->HookCount(), 1);
  EXPECT_EQ(DragTo(b.Handle()), kClamped);
  delete &fb;
  EXPECT_EQ(sim->HookCount(), 0);
  // The form outlives its component, and with the hook gone its window takes any size again.
  EXPECT_EQ(DragTo(b.Handle()), kWide);
}

TEST_F(Hook, AnErrorInsideThePassGoesToTheApplication) {
  Version(0);
  auto& form = Load(100, 100, 400, 300);
  // Set after loading, so that only the move below can raise the error.
  form.ThrowOnExitResize = true;
  Order().clear();
  win32::MoveWindow(form.Handle(), 100, 100, 600, 450, win32::TRUE);
  EXPECT_EQ(errors.size(), 1u);
  // The window procedure still gets its message after the handler has thrown, and the form reaches
  // its new width of 600.
  EXPECT_THAT(Order(), ElementsAre("OnExitResize", "WM_SIZE"));
  EXPECT_EQ(form.Width(), 600);
}

TEST_F(Hook, Version410NoticesAScreenSizeChangeOnRepaint) {
  for (const win32::DWORD minor : {10u, 0u}) {
    SCOPED_TRACE(minor);
    Version(minor);
    // The previous round leaves the screen at 1280x1024, so each one has to start from 1920x1080
    // again.
    sim->SetScreen(1920, 1080);
    auto& form = Load(100, 100, 400, 300);
    form.Show();
    ASSERT_EQ(Unit().LastScreen.Width, 1920);
    sim->SetScreen(1280, 1024);
    win32::MoveWindow(form.Handle(), 100, 100, 500, 400, win32::TRUE);
    // The move follows the screen change and gives the form something to repaint. Under 4.10 the
    // remembered size becomes 1280x1024; under 4.0 it stays at the 1920x1080 taken earlier.
    EXPECT_EQ(Unit().LastScreen.Width, minor == 10 ? 1280 : 1920);
    EXPECT_EQ(Unit().LastScreen.Height, minor == 10 ? 1024 : 1080);
    forms.clear();
  }
}

}  // namespace
}  // namespace fxtest
