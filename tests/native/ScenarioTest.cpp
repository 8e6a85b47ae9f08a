// A form on real windows goes through show, MoveWindow, maximise, restore and border drags
// exactly as on a simulator that answers every query as the real system does: the same
// bounds, window rectangles and font sizes after every step.
#include <gtest/gtest.h>

#include "tests/native/FormScenario.h"
#include "tests/native/SystemFacts.h"
#include "win32/native.h"

namespace fxnative {
namespace {

TEST(RealWindows, FollowTheSimulatorStepByStep) {
  win32::native::Install();
  const SystemFacts facts = ReadSystemFacts();
  win32::sim::Simulator& sim = InstallSimulatorLike(facts);
  const std::vector<StepState> simulated = RunScenario(
      ExampleForm("Orders.dfm"),
      [&sim](win32::HWND hwnd, win32::WPARAM edge, const win32::RECT& r) { sim.DragBorder(hwnd, edge, r); });

  win32::native::Install();
  const std::vector<StepState> real = RunScenario(ExampleForm("Orders.dfm"), win32::native::DragBorder);

  ASSERT_EQ(real.size(), simulated.size());
  for (std::size_t i = 0; i < real.size(); ++i) EXPECT_EQ(real[i], simulated[i]);

  // The steps did change the layout, so the comparison is not between two untouched forms.
  ASSERT_GE(simulated.size(), 4u);
  EXPECT_NE(simulated[3].Controls, simulated[2].Controls) << "maximising re-lays the controls";
}

}  // namespace
}  // namespace fxnative
