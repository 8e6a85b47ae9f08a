// Wine set to Windows 10 (the prefix's Version): desktop composition is on, but the query for a
// window's visible frame fails. The component then works from the window rectangle, and the form
// goes through its steps as on a simulator with composition on and the same failing query.
#include <gtest/gtest.h>

#include "tests/native/FormScenario.h"
#include "tests/native/SystemFacts.h"
#include "win32/native.h"
#include "window/Unit.h"

namespace fxnative {
namespace {

TEST(RealWindowsWithComposition, FollowTheSimulatorWhenTheFrameQueryFails) {
  win32::native::Install();
  const SystemFacts facts = ReadSystemFacts();
  ASSERT_TRUE(facts.Composition) << "the test runs with Wine's Version win10";
  EXPECT_GE(facts.Major, 6u);

  win32::sim::Simulator& sim = InstallSimulatorLike(facts);
  const std::vector<StepState> simulated = RunScenario(
      ExampleForm("Orders.dfm"),
      [&sim](win32::HWND hwnd, win32::WPARAM edge, const win32::RECT& r) { sim.DragBorder(hwnd, edge, r); });
  EXPECT_EQ(Fitscaler::Unit().DwmComposition, win32::TRUE) << "the unit took the system's answer";

  win32::native::Install();
  const std::vector<StepState> real = RunScenario(ExampleForm("Orders.dfm"), win32::native::DragBorder);
  EXPECT_EQ(Fitscaler::Unit().DwmComposition, win32::TRUE);
  ASSERT_EQ(real.size(), simulated.size());
  for (std::size_t i = 0; i < real.size(); ++i) EXPECT_EQ(real[i], simulated[i]);

  // Where the query answers, the invisible margins move the placed form: the comparison above
  // does see whether the failure was taken into account.
  SystemFacts answering = facts;
  answering.FrameBoundsQueryFails = false;
  answering.InvisibleMargins = {7, 0, 7, 7};
  win32::sim::Simulator& other = InstallSimulatorLike(answering);
  const std::vector<StepState> withMargins = RunScenario(
      ExampleForm("Orders.dfm"), [&other](win32::HWND hwnd, win32::WPARAM edge, const win32::RECT& r) {
        other.DragBorder(hwnd, edge, r);
      });
  ASSERT_GE(withMargins.size(), 2u);
  EXPECT_NE(withMargins[1], real[1]) << "shown: placed with the margins";
}

}  // namespace
}  // namespace fxnative
