// Start-up on a real screen of 144 dpi (the Wine prefix's LogPixels): a form designed at 96 dpi
// is converted once, real windows included, and then behaves as on the simulator at 144 dpi.
#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/native/FormScenario.h"
#include "tests/native/SystemFacts.h"
#include "vcl/ExtCtrls.h"
#include "win32/native.h"

namespace fxnative {
namespace {

vcl::TControl& Find(vcl::TForm& form, const char16_t* name) {
  vcl::TComponent* found = form.FindComponent(name);
  if (auto* control = dynamic_cast<vcl::TControl*>(found)) return *control;
  throw std::runtime_error("no control " + vcl::ToUtf8(name));
}

TEST(RealDensity, AFormDesignedAt96IsConvertedOnceAtStartUp) {
  win32::native::Install();
  ASSERT_EQ(ReadSystemFacts().DpiX, 144) << "the test runs with LogPixels 144";

  std::unique_ptr<vcl::TGenericForm> form = LoadForm(ExampleForm("Orders.dfm"));
  // Worked by hand from the file: every design value times 144 / 96, rounded half up.
  vcl::TControl& ok = Find(*form, u"OkButton");
  EXPECT_EQ((std::vector<int>{ok.Left(), ok.Top(), ok.Width(), ok.Height()}),
            (std::vector<int>{432, 21, 120, 42}));
  win32::RECT okWindow{};
  ASSERT_TRUE(win32::GetWindowRect(static_cast<vcl::TWinControl&>(ok).Handle(), &okWindow));
  EXPECT_EQ(okWindow.right - okWindow.left, 120) << "the real window follows";
  EXPECT_EQ(okWindow.bottom - okWindow.top, 42);
  EXPECT_EQ(form->Font()->Size(), 14) << "9 points at 1.5";
  EXPECT_EQ(Find(*form, u"HeaderPanel").Font()->Size(), 18) << "its own font, 12 points";
  vcl::TControl& logo = Find(*form, u"LogoShape");
  EXPECT_EQ((std::vector<int>{logo.Left(), logo.Top(), logo.Width(), logo.Height()}),
            (std::vector<int>{424, 92, 40, 28}))
      << "listed in NoResizeCtl";
  DisposeForm(form);
}

TEST(RealDensity, TheConvertedFormFollowsTheSimulatorAt144) {
  win32::native::Install();
  const SystemFacts facts = ReadSystemFacts();
  ASSERT_EQ(facts.DpiY, 144);
  win32::sim::Simulator& sim = InstallSimulatorLike(facts);
  const std::vector<StepState> simulated = RunScenario(
      ExampleForm("Orders.dfm"),
      [&sim](win32::HWND hwnd, win32::WPARAM edge, const win32::RECT& r) { sim.DragBorder(hwnd, edge, r); });
  win32::native::Install();
  const std::vector<StepState> real = RunScenario(ExampleForm("Orders.dfm"), win32::native::DragBorder);
  ASSERT_EQ(real.size(), simulated.size());
  for (std::size_t i = 0; i < real.size(); ++i) EXPECT_EQ(real[i], simulated[i]);
}

}  // namespace
}  // namespace fxnative
