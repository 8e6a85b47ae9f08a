// The work area and the taskbar's edge over the simulator's taskbar settings, and the
// invisible frame margins with composition on, off and refused.
#include <climits>
#include <functional>

#include "tests/window/Fixture.h"
#include "window/WorkArea.h"

namespace fxtest {
namespace {

using Fitscaler::GetFrameMargins;
using Fitscaler::GetWorkArea;

// Runs GetWorkArea and GetFrameMargins against a simulated desktop and compares every figure they
// return. Each table row changes the simulator through Setup, and one parameterised body then
// measures the work area, so a new taskbar situation needs only a new row. The margin tests set
// composition first, then call Reinitialize and load a form, so that both run under the
// composition being tested. The rows rest on the fixture's starting desktop, a 1920x1080 screen
// with a 40 pixel taskbar at the bottom.
struct AreaCase {
  const char* Name;
  std::function<void(win32::sim::Simulator&)> Setup;
  // Passed straight to GetWorkArea: true takes the taskbar's thickness off the area, false leaves
  // the full screen, while the edge and the rectangle are reported either way.
  bool ValidTaskbar;
  int Width;
  int Height;
  // The enum's number, which is not the shell's ABE_ number: 0 top, 1 left, 2 right, 3 bottom, and
  // -1 when no edge is known.
  int Edge;
  // Expected after clamping; an auto-hidden bar shrinks to zero thickness on its own edge.
  win32::RECT Bar;
};

class WorkArea : public WindowTest, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(WorkArea, FollowsTheTaskbar) {
  const AreaCase& c = GetParam();
  c.Setup(*sim);
  const Fitscaler::TWorkArea area = GetWorkArea(c.ValidTaskbar);
  EXPECT_EQ(area.Width, c.Width);
  EXPECT_EQ(area.Height, c.Height);
  EXPECT_EQ(static_cast<int>(area.Edge), c.Edge);
  EXPECT_EQ(area.Taskbar, c.Bar);
}

// The thickness comes off one dimension only: 1080 - 40 = 1040 high for a top or bottom bar, 1920
// - 60 = 1860 wide for the left one.
INSTANTIATE_TEST_SUITE_P(
    Taskbars, WorkArea,
    ::testing::Values(
        AreaCase{"BottomCounted", kNoChange, true, 1920, 1040, 3, {0, 1040, 1920, 1080}},
        AreaCase{"BottomNotCounted", kNoChange, false, 1920, 1080, 3, {0, 1040, 1920, 1080}},
        AreaCase{"BottomAutoHidden",
                 [](auto& s) { s.SetTaskbar(win32::ABE_BOTTOM, 40, true); },
                 true,
                 1920,
                 1080,
                 3,
                 {0, 1080, 1920, 1080}},
        AreaCase{"TopCounted",
                 [](auto& s) { s.SetTaskbar(win32::ABE_TOP, 40, false); },
                 true,
                 1920,
                 1040,
                 0,
                 {0, 0, 1920, 40}},
        AreaCase{"TopAutoHidden",
                 [](auto& s) { s.SetTaskbar(win32::ABE_TOP, 40, true); },
                 true,
                 1920,
                 1080,
                 0,
                 {0, 0, 1920, 0}},
        AreaCase{"LeftCounted",
                 [](auto& s) { s.SetTaskbar(win32::ABE_LEFT, 60, false); },
                 true,
                 1860,
                 1080,
                 1,
                 {0, 0, 60, 1080}},
        AreaCase{"LeftAutoHidden",
                 [](auto& s) { s.SetTaskbar(win32::ABE_LEFT, 60, true); },
                 true,
                 1920,
                 1080,
                 1,
                 {0, 0, 0, 1080}},
        AreaCase{"RightCounted",
                 [](auto& s) { s.SetTaskbar(win32::ABE_RIGHT, 50, false); },
                 true,
                 1870,
                 1080,
                 2,
                 {1870, 0, 1920, 1080}},
        AreaCase{"RightAutoHidden",
                 [](auto& s) { s.SetTaskbar(win32::ABE_RIGHT, 50, true); },
                 true,
                 1920,
                 1080,
                 2,
                 {1920, 0, 1920, 1080}},
        // A rectangle reaching past the screen is clamped to it before it is measured.
        AreaCase{"ClampedToTheScreen",
                 [](auto& s) {
                   // Clamping leaves 1030 to 1080, so 50 pixels are taken and 1030 remain; the
                   // unclamped 70 would give 1010.
                   s.SetTaskbarRect(win32::ABE_BOTTOM, {-10, 1030, 2000, 1100}, 0);
                 },
                 true,
                 1920,
                 1030,
                 3,
                 {0, 1030, 1920, 1080}},
        AreaCase{"UnknownShellEdge",
                 [](auto& s) {
                   // 7 is none of the four ABE_ edges, so nothing is subtracted, yet the rectangle
                   // still comes back.
                   s.SetTaskbarRect(7, {0, 1040, 1920, 1080}, 0);
                 },
                 true,
                 1920,
                 1080,
                 -1,
                 {0, 1040, 1920, 1080}},
        // A shell that fills nothing leaves edge value 0: the left edge, zero thick.
        AreaCase{"NoTaskbar", [](auto& s) { s.RemoveTaskbar(); }, true, 1920, 1080, 1, {0, 0, 0, 0}},
        AreaCase{"OtherScreen",
                 [](auto& s) {
                   s.SetScreen(1024, 768);
                   s.SetTaskbar(win32::ABE_TOP, 28, false);
                 },
                 true,
                 1024,
                 740,
                 0,
                 {0, 0, 1024, 28}},
        // Before version 4 there is no taskbar to ask.
        AreaCase{"Version3", [](auto& s) { s.SetVersion(3, 51); }, true, 1920, 1080, -1, {0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(WindowTest, FrameMarginsMeasureTheInvisibleFrame) {
  sim->SetComposition(true, {7, 0, 7, 7});
  Reinitialize();
  auto& form = Load(100, 50, 800, 600);
  // Starting at -1 shows that the call writes both points, even where the result is 0.
  win32::POINT offset{-1, -1};
  win32::POINT excess{-1, -1};
  const win32::RECT window = GetFrameMargins(form.Handle(), offset, excess);
  // The whole window comes back with its invisible margins still included: 100 + 800 = 900 and 50
  // + 600 = 650.
  EXPECT_EQ(window, (win32::RECT{100, 50, 900, 650}));
  // The offset is the left and top margin; the excess adds opposite sides, 7 + 7 = 14 across and 0
  // + 7 = 7 down.
  EXPECT_EQ(offset, (win32::POINT{7, 0}));
  EXPECT_EQ(excess, (win32::POINT{14, 7}));
}

// Margins as large as the system may report: the measures stay exact up to the 32-bit
// limits and stop there.
TEST_F(WindowTest, FrameMarginsOfHugeInvisibleFramesSaturate) {
  sim->SetComposition(true, {INT_MAX, INT_MAX, INT_MAX, INT_MAX});
  Reinitialize();
  auto& form = Load(100, 50, 800, 600);
  win32::POINT offset{-1, -1};
  win32::POINT excess{-1, -1};
  GetFrameMargins(form.Handle(), offset, excess);
  // A frame edge held at INT_MAX, less the window's left edge of 100, gives INT_MAX - 100; the
  // excess stops at INT_MAX where a plain sum would overflow.
  EXPECT_EQ(offset, (win32::POINT{INT_MAX - 100, INT_MAX - 50}));
  EXPECT_EQ(excess, (win32::POINT{INT_MAX, INT_MAX}));
}

TEST_F(WindowTest, FrameMarginsAreZeroWithoutCompositionOrWhenTheQueryFails) {
  const struct {
    const char* Name;
    bool Composition;
    bool QueryFails;
    win32::DWORD Major;
  } cases[] = {{"composition off", false, false, 10},
               {"frame query refused", true, true, 10},
               {"composition on but version 5", true, false, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each pass sets every switch again, so the refusal of the second case does not carry over
    // into the third.
    sim->SetVersion(c.Major, 0);
    sim->SetComposition(c.Composition, {7, 0, 7, 7});
    sim->SetFrameBoundsQueryFails(c.QueryFails);
    Reinitialize();
    auto& form = Load(100, 50, 800, 600);
    win32::POINT offset{-1, -1};
    win32::POINT excess{-1, -1};
    EXPECT_EQ(GetFrameMargins(form.Handle(), offset, excess), (win32::RECT{100, 50, 900, 650}));
    EXPECT_EQ(offset, (win32::POINT{0, 0}));
    EXPECT_EQ(excess, (win32::POINT{0, 0}));
  }
}

}  // namespace
}  // namespace fxtest
