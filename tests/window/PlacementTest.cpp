// Placing a form at the nine positions: with and without the invisible-frame correction,
// clear of a top or left taskbar, and the FormPos setter that places at once.
#include <climits>
#include <functional>

#include "tests/window/Fixture.h"
#include "window/Placement.h"
#include "window/WorkArea.h"

namespace fxtest {
namespace {

using Fitscaler::TResizeFormPos;
using namespace Fitscaler;

// The margins are 7 pixels at the left, right and bottom and none at the top, so CorrectedTopLeft
// expects (-7, 0). Reinitialize comes after the change, so it runs with composition already on.
void Composition(win32::sim::Simulator& s) {
  s.SetComposition(true, {7, 0, 7, 7});
  WindowTest::Reinitialize();
}

struct PlaceCase {
  // Also becomes the last part of the test's name, so it must be unique within the suite and hold
  // no spaces or punctuation.
  const char* Name;
  std::function<void(win32::sim::Simulator&)> Setup;
  TResizeFormPos Pos;
  // Whether the taskbar's strip is kept out of the area: for a window 600 high at the bottom, true
  // gives a top of 1040 - 600 = 440 and false gives 1080 - 600 = 480.
  bool ValidTaskbar;
  win32::RECT Start;  // the window before placing
  int Width;
  int Height;
  // The corner of the window rectangle, invisible frame included, so it can be negative while the
  // visible frame lies at 0.
  win32::POINT Expected;
};

class Place : public WindowTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(Place, MovesAndSizesTheWindow) {
  const PlaceCase& c = GetParam();
  // The desktop is set up before the form is made, so both the form's window and PlaceForm meet
  // the changed taskbar, metrics or version.
  c.Setup(*sim);
  vcl::TForm form(nullptr);
  // Start holds edges while SetBounds takes a width and a height, hence the subtractions.
  form.SetBounds(c.Start.left, c.Start.top, c.Start.right - c.Start.left, c.Start.bottom - c.Start.top);
  PlaceForm(form, c.Pos, c.ValidTaskbar, c.Width, c.Height);
  const win32::RECT r = WindowRect(form.Handle());
  // The extra parentheses are needed: the preprocessor would take the comma inside the braces for
  // one between macro arguments.
  EXPECT_EQ((win32::POINT{r.left, r.top}), c.Expected);
  // The size is always the one asked for, also where only the position is kept.
  EXPECT_EQ(r.right - r.left, c.Width);
  EXPECT_EQ(r.bottom - r.top, c.Height);
}

// At 400 x 300 and (100, 50) it shares neither size nor corner with the result of a case that uses
// it, so a placement that did nothing fails.
const win32::RECT start{100, 50, 500, 350};
// Lets the system size a window wider than the screen.
const auto wideTrack = [](win32::sim::Simulator& s) { s.SetMetric(win32::SM_CXMAXTRACK, 2100); };

// The plain cases use an area of 1920 x 1040. MiddleCenterOddWidth: (1920 - 801) / 2 = 559 and
// (1040 - 600) / 2 = 220. With the correction the visible frame is 14 narrower and 7 lower in
// height, so CorrectedMiddleCenter is (1920 - 786) / 2 - 7 = 560 and (1040 - 593) / 2 = 223, and
// CorrectedBottomRight is 1920 - 800 + 7 = 1127 and 1040 - 600 + 7 = 447.
INSTANTIATE_TEST_SUITE_P(
    Positions, Place,
    ::testing::Values(
        PlaceCase{"MiddleCenterOddWidth", kNoChange, rpMiddleCenter, true, start, 801, 600, {559, 220}},
        PlaceCase{"TopLeft", kNoChange, rpTopLeft, true, start, 800, 600, {0, 0}},
        PlaceCase{"TopRight", kNoChange, rpTopRight, true, start, 800, 600, {1120, 0}},
        PlaceCase{"MiddleLeft", kNoChange, rpMiddleLeft, true, start, 800, 600, {0, 220}},
        PlaceCase{"MiddleRight", kNoChange, rpMiddleRight, true, start, 800, 600, {1120, 220}},
        PlaceCase{"BottomLeft", kNoChange, rpBottomLeft, true, start, 800, 600, {0, 440}},
        PlaceCase{"BottomCenter", kNoChange, rpBottomCenter, true, start, 800, 600, {560, 440}},
        PlaceCase{"BottomRight", kNoChange, rpBottomRight, true, start, 800, 600, {1120, 440}},
        PlaceCase{"BottomRightWholeScreen", kNoChange, rpBottomRight, false, start, 800, 600, {1120, 480}},
        // The visible frame, not the window rectangle, lines up with the area.
        PlaceCase{"CorrectedTopLeft", Composition, rpTopLeft, true, start, 800, 600, {-7, 0}},
        PlaceCase{"CorrectedMiddleCenter", Composition, rpMiddleCenter, true, start, 800, 600, {560, 223}},
        PlaceCase{"CorrectedBottomRight", Composition, rpBottomRight, true, start, 800, 600, {1127, 447}},
        // Wider than the area: the division truncates toward zero; only the uncorrected
        // position is raised to 0.
        PlaceCase{"WiderThanTheArea", wideTrack, rpTopCenter, true, start, 2000, 600, {0, 0}},
        PlaceCase{"WiderThanTheAreaCorrected",
                  [](auto& s) {
                    // Both setups are needed: the track limit lets the window reach 2000, and the
                    // margins make its visible part 1986 wide. Then (1920 - 1986) / 2 = -33, and 7
                    // less for the left margin gives -40.
                    wideTrack(s);
                    Composition(s);
                  },
                  rpTopCenter,
                  true,
                  start,
                  2000,
                  600,
                  {-40, 0}},
        // The default position keeps the window's place, pulled back into the area.
        PlaceCase{
            "DefaultPulledBack", kNoChange, rpDefault, true, {1500, 100, 1600, 200}, 600, 400, {1320, 100}},
        PlaceCase{"DefaultKept", kNoChange, rpDefault, true, {300, 200, 400, 300}, 600, 400, {300, 200}},
        PlaceCase{"DefaultRaisedToZero", kNoChange, rpDefault, true, {-50, -30, 50, 70}, 600, 400, {0, 0}},
        PlaceCase{"DefaultCorrectedStaysNegative",
                  Composition,
                  rpDefault,
                  true,
                  {-50, -30, 50, 70},
                  600,
                  400,
                  {-50, -30}},
        // A taskbar on the top or left edge is stepped over, whatever ValidTaskbar says.
        PlaceCase{"TopTaskbarTopLeft", kTopBar, rpTopLeft, true, start, 800, 600, {0, 40}},
        PlaceCase{"TopTaskbarBottomLeft", kTopBar, rpBottomLeft, true, start, 800, 600, {0, 440}},
        PlaceCase{"TopTaskbarNotCountedTopLeft", kTopBar, rpTopLeft, false, start, 800, 600, {0, 40}},
        PlaceCase{"TopTaskbarNotCountedBottomLeft", kTopBar, rpBottomLeft, false, start, 800, 600, {0, 480}},
        PlaceCase{"TopTaskbarVersion410",
                  [](auto& s) {
                    // The same bar as in the version 4.0 case below; the two differ in the version
                    // alone. With 4.10 the form goes to (0, 0), with 4.0 it is moved below the bar
                    // to (0, 40).
                    s.SetTaskbar(win32::ABE_TOP, 40, false);
                    s.SetVersion(4, 10);
                  },
                  rpTopLeft,
                  true,
                  start,
                  800,
                  600,
                  {0, 0}},
        PlaceCase{"TopTaskbarVersion40",
                  [](auto& s) {
                    s.SetTaskbar(win32::ABE_TOP, 40, false);
                    s.SetVersion(4, 0);
                  },
                  rpTopLeft,
                  true,
                  start,
                  800,
                  600,
                  {0, 40}},
        PlaceCase{"LeftTaskbarTopLeft",
                  [](auto& s) { s.SetTaskbar(win32::ABE_LEFT, 60, false); },
                  rpTopLeft,
                  true,
                  start,
                  800,
                  600,
                  {60, 0}},
        PlaceCase{"LeftTaskbarTopRight",
                  [](auto& s) { s.SetTaskbar(win32::ABE_LEFT, 60, false); },
                  rpTopRight,
                  true,
                  start,
                  800,
                  600,
                  {1060, 0}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(WindowTest, PlaceFormLeavesAMaximisedFormAlone) {
  vcl::TForm form(nullptr);
  form.SetBounds(100, 50, 400, 300);
  win32::ShowWindow(form.Handle(), win32::SW_MAXIMIZE);
  // Read after maximising, because the maximised rectangle is what PlaceForm must leave as it is.
  const win32::RECT maximised = WindowRect(form.Handle());
  // Maximising sends position messages of its own; clearing the counts leaves those of PlaceForm
  // alone to be counted.
  sim->ResetCounts();
  PlaceForm(form, rpTopLeft, true, 800, 600);
  EXPECT_EQ(WindowRect(form.Handle()), maximised);
  // An equal rectangle could also come from a move to the same place; a count of zero shows that
  // no move was tried.
  EXPECT_EQ(sim->MessageCount(form.Handle(), win32::WM_WINDOWPOSCHANGING), 0);
}

TEST_F(WindowTest, FormPosPlacesAtOnceKeepingTheSize) {
  auto& form = Load(100, 50, 400, 300);
  // The setter takes no size, so the window's present 400 x 300 is used: 1920 - 400 = 1520 and
  // 1040 - 300 = 740.
  Scaler(form).SetFormPos(rpBottomRight);
  EXPECT_EQ(WindowRect(form.Handle()), (win32::RECT{1520, 740, 1920, 1040}));
  Scaler(form).SetFormPos(rpTopLeft);
  EXPECT_EQ(WindowRect(form.Handle()), (win32::RECT{0, 0, 400, 300}));
}

// A window at the most negative coordinates: its size and the positions worked out from it
// are taken in 64 bits, so the placement is exact.
TEST_F(WindowTest, FormPosPlacesAWindowFromTheMostNegativeCoordinates) {
  auto& form = Load(100, 50, 400, 300);
  // The right edge, INT_MIN + 400, still fits an int, but a distance from a positive coordinate to
  // the left edge, such as 1920 - INT_MIN, does not.
  win32::MoveWindow(form.Handle(), INT_MIN, INT_MIN, 400, 300, win32::TRUE);
  Scaler(form).SetFormPos(rpBottomRight);
  EXPECT_EQ(WindowRect(form.Handle()), (win32::RECT{1520, 740, 1920, 1040}));
}

TEST_F(WindowTest, FormPosReadFromTheFilePlacesWhileLoading) {
  // The test calls neither the setter nor Show, so the placement has to come from reading the
  // property.
  auto& form = Load(100, 50, 400, 300, "    FormPos = rpBottomRight\n");
  EXPECT_EQ(WindowRect(form.Handle()), (win32::RECT{1520, 740, 1920, 1040}));
}

TEST_F(WindowTest, FormPosWithThePresentValueDoesNotMove) {
  // rpDefault would pull this window back to x 1320.
  auto& form = Load(1500, 100, 600, 400);
  sim->ResetCounts();
  // Load was given no FormPos, so the stored value is already rpDefault and the setter has nothing
  // to change.
  Scaler(form).SetFormPos(rpDefault);
  EXPECT_EQ(WindowRect(form.Handle()), (win32::RECT{1500, 100, 2100, 500}));
  EXPECT_EQ(sim->MessageCount(form.Handle(), win32::WM_WINDOWPOSCHANGING), 0);
}

TEST_F(WindowTest, FormPosOfAMaximisedFormOnlyStores) {
  auto& form = Load(100, 50, 400, 300);
  form.SetWindowState(vcl::wsMaximized);
  form.Show();
  // Taken after Show, when the window state set above has taken effect on the window.
  const win32::RECT maximised = WindowRect(form.Handle());
  Scaler(form).SetFormPos(rpTopLeft);
  // The new value must be kept although the window stays where it is.
  EXPECT_EQ(Scaler(form).FormPos(), rpTopLeft);
  EXPECT_EQ(WindowRect(form.Handle()), maximised);
}

TEST_F(WindowTest, FormPosAtDesignTimeOnlyStores) {
  TScaledForm form;
  vcl::ReadComponent(form, "object Form1: TScaledForm\n  object Fitscaler1: TFitscaler\n  end\nend\n",
                     {"", true});
  TFitscaler& fx = Scaler(form);
  fx.SetFormPos(rpMiddleCenter);
  EXPECT_EQ(fx.FormPos(), rpMiddleCenter);
  // Asking for Handle() would create the window, so the test checks HandleAllocated instead of a
  // rectangle: storing the position must not bring a window into being.
  EXPECT_FALSE(form.HandleAllocated());
}

}  // namespace
}  // namespace fxtest
