// Attaching and detaching the window procedure: Enabled off and on, two instances on one
// window, and a component that goes while its form's window lives on.
#include "tests/window/Fixture.h"
#include "vcl/StdCtrls.h"

namespace fxtest {
namespace {

using namespace Fitscaler;

win32::LONG_PTR Slot(win32::HWND wnd) {
  return win32::GetWindowLongPtrW(wnd, win32::GWLP_WNDPROC);
}
win32::LONG_PTR FormProc() {
  return reinterpret_cast<win32::LONG_PTR>(&FormWndProc);
}

// A third party that subclasses the window on top of whatever is there.
struct TSubclass {
  static inline win32::LONG_PTR Previous = 0;
  static inline int Calls = 0;
  static win32::LRESULT FX_WINAPI Proc(win32::HWND wnd, win32::UINT msg, win32::WPARAM w, win32::LPARAM l) {
    if (msg == win32::WM_SIZING) ++Calls;
    return win32::CallWindowProcW(reinterpret_cast<win32::WNDPROC>(Previous), wnd, msg, w, l);
  }
  static void Install(win32::HWND wnd) {
    Calls = 0;
    Previous = win32::SetWindowLongPtrW(wnd, win32::GWLP_WNDPROC, reinterpret_cast<win32::LONG_PTR>(&Proc));
  }
};

class Attach : public WindowTest {
 protected:
  // The shared drag, checking that the form's own procedure saw it exactly once.
  win32::RECT DragTo(win32::HWND wnd, win32::RECT to) {
    const std::size_t before = ReceivedOf(wnd, win32::WM_SIZING).size();
    const win32::RECT after = WindowTest::DragTo(wnd, to);
    EXPECT_EQ(ReceivedOf(wnd, win32::WM_SIZING).size(), before + 1);
    return after;
  }
};

TEST_F(Attach, EnabledOffGivesTheSlotBackAndOnTakesItAgain) {
  auto& form = Load(100, 100, 500, 400, kLimits + "    FormPos = rpMiddleCenter\n");
  TFitscaler& fx = Scaler(form);
  const win32::HWND wnd = form.Handle();
  ASSERT_EQ(Slot(wnd), FormProc());

  fx.SetEnabled(false);
  EXPECT_EQ(Slot(wnd), Recorder());
  EXPECT_EQ(StateOf(fx).Link.PrevWndProc, 0);
  EXPECT_EQ(DragTo(wnd, kWide), kWide);
  form.Show();
  EXPECT_TRUE(form.Scales.empty());
  EXPECT_FALSE(StateOf(fx).Link.IsResized);

  fx.SetEnabled(true);
  EXPECT_EQ(Slot(wnd), FormProc());
  EXPECT_EQ(StateOf(fx).Link.PrevWndProc, Recorder());
  EXPECT_EQ(DragTo(wnd, kWide), kClamped);
  EXPECT_FALSE(form.Scales.empty());
}

TEST_F(Attach, EnabledOnFollowsARecreatedWindow) {
  auto& form = Load(100, 100, 500, 400, kLimits);
  TFitscaler& fx = Scaler(form);
  fx.SetEnabled(false);
  form.DestroyHandle();
  const win32::HWND recreated = form.Handle();
  fx.SetEnabled(true);
  EXPECT_EQ(StateOf(fx).Link.OwnerHandle, recreated);
  EXPECT_EQ(Slot(recreated), FormProc());
  Record(recreated);  // now on top: what the drag does, it does before reaching the recorder
  sim->DragBorder(recreated, win32::WMSZ_BOTTOMRIGHT, kWide);
  EXPECT_EQ(WindowRect(recreated), kClamped);
}

TEST_F(Attach, DisabledInTheFileIsAttachedButPassesEverythingOn) {
  auto& form = Load(100, 100, 500, 400, kLimits + "    Enabled = False\n");
  TFitscaler& fx = Scaler(form);
  EXPECT_EQ(Slot(form.Handle()), FormProc());
  EXPECT_EQ(DragTo(form.Handle(), kWide), kWide);
  EXPECT_TRUE(form.Scales.empty());

  // Already attached: switching on only lets it act.
  fx.SetEnabled(true);
  EXPECT_EQ(StateOf(fx).Link.PrevWndProc, Recorder());
  EXPECT_EQ(DragTo(form.Handle(), kWide), kClamped);
}

TEST_F(Attach, EnabledAtDesignTimeOnlyStores) {
  TScaledForm form;
  vcl::ReadComponent(form, "object Form1: TScaledForm\n  object Fitscaler1: TFitscaler\n  end\nend\n",
                     {"", true});
  Scaler(form).SetEnabled(false);
  Scaler(form).SetEnabled(true);
  EXPECT_TRUE(Scaler(form).Enabled());
  EXPECT_FALSE(form.HandleAllocated());
}

const std::string kSecond =
    "  object Fitscaler2: TFitscaler\n    OnExitResize = ExitResize\n    FormMaxWidth = 1000\n    "
    "FormMaxHeight = "
    "700\n  end\n";

TEST_F(Attach, OfTwoInstancesOnOneWindowTheFirstHandlesEverything) {
  auto& form = Load(100, 100, 500, 400, kLimits, kSecond);
  TFitscaler& first = Scaler(form, u"Fitscaler1");
  TFitscaler& second = Scaler(form, u"Fitscaler2");
  ASSERT_EQ(Unit().Instances->size(), 2u);
  EXPECT_EQ(StateOf(second).Link.PrevWndProc, FormProc());
  EXPECT_EQ(DragTo(form.Handle(), kWide), kClamped);

  // The second is never consulted, not even while the first is disabled.
  first.SetEnabled(false);
  EXPECT_EQ(DragTo(form.Handle(), kWide), kWide);
  first.SetEnabled(true);
  EXPECT_EQ(DragTo(form.Handle(), kWide), kClamped);
}

TEST_F(Attach, TwoInstancesOnOneWindowLeaveInEitherOrder) {
  for (const bool firstGoesFirst : {true, false}) {
    SCOPED_TRACE(firstGoesFirst ? "first goes first" : "second goes first");
    auto& form = Load(100, 100, 500, 400, kLimits, kSecond);
    const win32::HWND wnd = form.Handle();
    delete &Scaler(form, firstGoesFirst ? u"Fitscaler1" : u"Fitscaler2");
    EXPECT_EQ(Slot(wnd), FormProc());
    const win32::RECT survivorsLimit =
        firstGoesFirst ? win32::RECT{100, 100, 1100, 800} : win32::RECT{100, 100, 900, 700};
    EXPECT_EQ(DragTo(wnd, kWide), survivorsLimit);
    delete &Scaler(form, firstGoesFirst ? u"Fitscaler2" : u"Fitscaler1");
    EXPECT_EQ(Slot(wnd), Recorder());
    EXPECT_EQ(DragTo(wnd, kWide), kWide);
  }
}

TEST_F(Attach, AComponentGoingWhileTheFormLivesGivesTheSlotBack) {
  auto& form = Load(100, 100, 500, 400, kLimits);
  delete &Scaler(form);
  EXPECT_EQ(Slot(form.Handle()), Recorder());
  EXPECT_EQ(DragTo(form.Handle(), kWide), kWide);
  EXPECT_EQ(form.Width(), 1400);
}

TEST_F(Attach, AComponentGoingUnderASubclassLeavesAPassThrough) {
  auto& form = Load(100, 100, 500, 400, kLimits);
  TSubclass::Install(form.Handle());
  delete &Scaler(form);
  EXPECT_EQ(Slot(form.Handle()), reinterpret_cast<win32::LONG_PTR>(&TSubclass::Proc));
  EXPECT_EQ(DragTo(form.Handle(), kWide), kWide);
  EXPECT_EQ(TSubclass::Calls, 1);
  EXPECT_EQ(form.Width(), 1400);
}

TEST_F(Attach, ASubclassBetweenTwoInstancesDoesNotLoopWhenTheFirstGoes) {
  auto& form = Load(100, 100, 500, 400, kLimits, kSecond);
  const win32::HWND wnd = form.Handle();
  TFitscaler& second = Scaler(form, u"Fitscaler2");
  second.SetEnabled(false);
  TSubclass::Install(wnd);
  second.SetEnabled(true);
  ASSERT_EQ(StateOf(second).Link.PrevWndProc, reinterpret_cast<win32::LONG_PTR>(&TSubclass::Proc));

  delete &Scaler(form, u"Fitscaler1");
  form.Scales.clear();
  EXPECT_EQ(DragTo(wnd, kWide), (win32::RECT{100, 100, 1100, 800}));
  // One pass for the one size change, however often the chain reaches FormWndProc.
  EXPECT_EQ(form.Scales.size(), 1u);
  EXPECT_EQ(TSubclass::Calls, 1);
}

TEST_F(Attach, AnInstanceThatNeverStartedKeepsTheFormWorkingWhenAttached) {
  forms.push_back(std::make_unique<TScaledForm>());
  TScaledForm& form = *forms.back();
  form.SetBounds(100, 100, 500, 400);
  Record(form.Handle());
  auto* fx = new TFitscaler(&form);
  fx->SetEnabled(false);
  fx->SetEnabled(true);
  EXPECT_EQ(Slot(form.Handle()), FormProc());
  EXPECT_EQ(DragTo(form.Handle(), kWide), kWide);
  delete fx;
  EXPECT_EQ(Slot(form.Handle()), Recorder());
}

}  // namespace
}  // namespace fxtest

namespace fxtest {
namespace {

// A form read without a class of its own keeps its fields in the generic form; its window
// and every child window go while the component's procedure or hook can still read them.
TEST_F(Attach, AGenericFormGoesWithItsStartedComponent) {
  for (const win32::DWORD major : {10u, 4u}) {
    SCOPED_TRACE(major);
    sim->SetVersion(major, 0);
    auto form = std::make_unique<vcl::TGenericForm>(nullptr);
    vcl::ReadComponent(
        *form,
        "object Form1: TForm1\n  object Button1: TButton\n  end\n  object Fitscaler1: TFitscaler\n"
        "  end\nend\n");
    ASSERT_EQ(Unit().Instances->size(), 1u);
    form->Show();
    form.reset();
    EXPECT_TRUE(Unit().Instances->empty());
    EXPECT_EQ(sim->HookCount(), 0);
  }
}

}  // namespace
}  // namespace fxtest
