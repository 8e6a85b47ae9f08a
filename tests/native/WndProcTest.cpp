// The component's window procedure on a real window: really in the window's slot after start-up,
// taken out by Enabled False and put back by True, and a window whose component is destroyed
// keeps working with the procedure it had before.
#include <gtest/gtest.h>

#include <stdexcept>

#include "fitscaler/Fitscaler.h"
#include "tests/native/FormScenario.h"
#include "win32/native.h"
#include "window/WndProc.h"

namespace fxnative {
namespace {

using Fitscaler::TFitscaler;

// EXPECT_EQ uses the defaulted operator==, and EXPECT_NE gets its != from the same operator under
// C++20's rules.
struct Size {
  int Width, Height;
  bool operator==(const Size&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Size& s) {
  return os << s.Width << "x" << s.Height;
}
Size SizeOf(const vcl::TControl& c) {
  return {c.Width(), c.Height()};
}

// The procedure comes back as an integer, which is why the test casts FormWndProc's address to
// LONG_PTR before comparing.
win32::LONG_PTR Slot(win32::HWND hwnd) {
  return win32::GetWindowLongPtrW(hwnd, win32::GWLP_WNDPROC);
}

TEST(RealWindowProcedure, IsReplacedSwitchedByEnabledAndGivenBackWhenTheComponentGoes) {
  win32::native::Install();
  std::unique_ptr<vcl::TGenericForm> form = LoadForm(ExampleForm("Orders.dfm"));
  form->Show();
  const win32::HWND hwnd = form->Handle();
  auto* component = dynamic_cast<TFitscaler*>(form->FindComponent(u"Fitscaler1"));
  ASSERT_NE(component, nullptr);
  vcl::TControl& ok = *dynamic_cast<vcl::TControl*>(form->FindComponent(u"OkButton"));
  const auto formWndProc = reinterpret_cast<win32::LONG_PTR>(&Fitscaler::FormWndProc);

  EXPECT_EQ(Slot(hwnd), formWndProc);
  // Copied out while the component is alive, since its state can't be read after the delete below.
  // The two asserts keep the later slot checks meaningful: if previous equalled formWndProc, a
  // switch between them could not be seen.
  const win32::LONG_PTR previous = StateOf(*component).Link.PrevWndProc;
  ASSERT_NE(previous, 0);
  ASSERT_NE(previous, formWndProc);

  const Size okAtStart = SizeOf(ok);
  component->SetEnabled(false);
  EXPECT_EQ(Slot(hwnd), previous);
  win32::MoveWindow(hwnd, 50, 50, 900, 640, win32::TRUE);
  EXPECT_EQ(SizeOf(ok), okAtStart) << "nothing scales while the component is off";
  EXPECT_EQ(form->Width(), 900) << "the model still hears the real window";

  component->SetEnabled(true);
  EXPECT_EQ(Slot(hwnd), formWndProc);
  win32::MoveWindow(hwnd, 50, 50, 700, 500, win32::TRUE);
  // This size is also the baseline after the delete: the button must stay at it through one more
  // resize.
  const Size okScaled = SizeOf(ok);
  EXPECT_NE(okScaled, okAtStart) << "scaling again";

  // From here on only the form, its window and the copied values may be used; component is
  // dangling.
  delete component;
  EXPECT_EQ(Slot(hwnd), previous);
  EXPECT_TRUE(win32::IsWindow(hwnd));
  win32::MoveWindow(hwnd, 40, 30, 820, 610, win32::TRUE);
  win32::RECT r{};
  win32::GetWindowRect(hwnd, &r);
  // GetWindowRect gives edges, not a size: left 40 and right 860 make 820, top 30 and bottom 640
  // make 610.
  EXPECT_EQ((Size{r.right - r.left, r.bottom - r.top}), (Size{820, 610}));
  EXPECT_EQ((Size{form->Width(), form->Height()}), (Size{820, 610})) << "the model's procedure still runs";
  EXPECT_EQ(SizeOf(ok), okScaled) << "no component, no scaling";
  DisposeForm(form);
}

}  // namespace
}  // namespace fxnative
