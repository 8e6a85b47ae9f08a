// The form window procedure driven by the simulator's message sequences: first-show
// placement, the size query, the drag rectangle, the resize pass, and errors raised inside.
#include <gmock/gmock.h>

#include <functional>

#include "tests/window/Fixture.h"

namespace fxtest {
namespace {

using ::testing::ElementsAre;
using namespace Fitscaler;

// Lines of form text, indented and ended so that they can stand among the component's properties.
// Both are given because a maximum width alone is not in force, as the MaximumWidthAlone case
// shows.
const std::string kMax800x600 = "    FormMaxWidth = 800\n    FormMaxHeight = 600\n";

struct ShowCase {
  const char* Name;
  std::string Props;
  // Left, top, right and bottom, not a size: {560, 220, 1360, 820} is 800 x 600 at (560, 220).
  win32::RECT Expected;
};

class FirstShow : public WindowTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(FirstShow, SizesAndPlacesTheForm) {
  auto& form = Load(100, 50, 400, 300, GetParam().Props);
  // Showing the form is what triggers the placement; until then the window is as loaded, 400 x 300
  // at (100, 50).
  form.Show();
  EXPECT_EQ(WindowRect(form.Handle()), GetParam().Expected);
  // The move brought a size message, whose pass ends the first-show placement.
  EXPECT_TRUE(StateOf(Scaler(form)).Link.IsResized);
}

// The area is 1920 x 1040. BothSizesSet is centred at (1920 - 800) / 2 = 560 and (1040 - 600) / 2
// = 220; WidthWithoutHeight stays 400 x 300 and is centred at 760 and 370. A size beyond the area
// is cut to it: 3000 becomes 1920 and 2000 becomes 1040.
INSTANTIATE_TEST_SUITE_P(
    Sizes, FirstShow,
    // clang-format off
    ::testing::Values(
        ShowCase{"BothSizesSet",                 "    FormPos = rpMiddleCenter\n    FormWidth = 800\n    FormHeight = 600\n", {560, 220, 1360, 820}},
        // One of the pair alone is not in force: the window keeps its own size.
        ShowCase{"WidthWithoutHeight",           "    FormPos = rpMiddleCenter\n    FormWidth = 800\n",                       {760, 370, 1160, 670}},
        ShowCase{"WiderThanTheArea",             "    FormPos = rpTopLeft\n    FormWidth = 3000\n    FormHeight = 600\n",     {0, 0, 1920, 600}},
        ShowCase{"TallerThanTheArea",            "    FormPos = rpTopLeft\n    FormWidth = 500\n    FormHeight = 2000\n",     {0, 0, 500, 1040}},
        ShowCase{"DefaultPositionKeepsThePlace", "    FormWidth = 800\n    FormHeight = 600\n",                               {100, 50, 900, 650}}
    ),
    // clang-format on
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(WindowTest, AFormAlreadyResizedIsNotPlacedAgain) {
  auto& form = Load(100, 50, 400, 300, "    FormPos = rpMiddleCenter\n");
  form.Show();
  // Without hiding, the second Show would find the form visible and bring no new show message to
  // test.
  form.Hide();
  // A move at the same size. Were the form placed again, it would go back to the centre, (760,
  // 370), instead of staying at (10, 20).
  win32::MoveWindow(form.Handle(), 10, 20, 400, 300, win32::TRUE);
  form.Show();
  EXPECT_EQ(WindowRect(form.Handle()), (win32::RECT{10, 20, 410, 320}));
}

TEST_F(WindowTest, NoPlacementForAHidingShowAMinimisedFormOrAMaximisedMdiChild) {
  const struct {
    // Used for the failure trace, not as a test name, so it may contain spaces.
    const char* Name;
    std::function<void(vcl::TForm&)> Before;
    // The wParam of WM_SHOWWINDOW: zero when the window is being hidden, nonzero when it is being
    // shown.
    win32::WPARAM Shown;
  } cases[] = {
      {"hiding", [](vcl::TForm&) {}, 0},
      {"minimised", [](vcl::TForm& f) { win32::ShowWindow(f.Handle(), win32::SW_MINIMIZE); }, 1},
      {"MDI child not in normal state",
       [](vcl::TForm& f) {
         f.SetFormStyle(vcl::fsMDIChild);
         f.SetWindowState(vcl::wsMaximized);
       },
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case needs its own form, since the state that decides about placing belongs to the
    // form's component. Its rpMiddleCenter would move the window to (760, 370) if the placement
    // ran.
    auto& form = Load(100, 50, 400, 300, "    FormPos = rpMiddleCenter\n");
    c.Before(form);
    // Read after Before, because minimising changes the window rectangle by itself.
    const win32::RECT before = WindowRect(form.Handle());
    sim->ResetCounts();
    // The message is sent directly, not through Show, so that the case chooses wParam and the
    // form's state stays as Before left it.
    win32::SendMessageW(form.Handle(), win32::WM_SHOWWINDOW, c.Shown, 0);
    EXPECT_EQ(WindowRect(form.Handle()), before);
    EXPECT_EQ(sim->MessageCount(form.Handle(), win32::WM_WINDOWPOSCHANGING), 0);
    // No size message ran the pass either, so the first-show placement has not been used up.
    EXPECT_FALSE(StateOf(Scaler(form)).Link.IsResized);
  }
}

struct QueryCase {
  const char* Name;
  std::function<void(win32::sim::Simulator&)> Setup;
  std::string Props;
  // The window's present rectangle. The answer's position is worked out from it when a maximum is
  // in force.
  win32::RECT Window;
  win32::POINT ProposedSize;
  // Expected in both ptMaxSize and ptMaxTrackSize, so the limit holds for maximising and for
  // dragging the border alike.
  win32::POINT ExpectedSize;
  win32::POINT ExpectedPosition;
};

class SizeQuery : public WindowTest, public ::testing::WithParamInterface<QueryCase> {};

TEST_P(SizeQuery, LimitsTheMaximisedSizeAndPosition) {
  const QueryCase& c = GetParam();
  c.Setup(*sim);
  auto& form = Load(c.Window.left, c.Window.top, c.Window.right - c.Window.left,
                    c.Window.bottom - c.Window.top, c.Props);
  // Drops what the form received while loading, so that the count of one below stands for this
  // query.
  received.clear();
  // The last argument is the proposed position; the cases without a maximum expect it back
  // unchanged.
  const win32::MINMAXINFO answer = Query(form.Handle(), c.ProposedSize, {-8, -8});
  EXPECT_EQ(answer.ptMaxSize, c.ExpectedSize);
  EXPECT_EQ(answer.ptMaxTrackSize, c.ExpectedSize);
  EXPECT_EQ(answer.ptMaxPosition, c.ExpectedPosition);
  // No case sets a minimum size, so the minimum in the answer is the same throughout.
  EXPECT_EQ(answer.ptMinTrackSize, (win32::POINT{136, 39}));
  // The form's own procedure gets the structure as the component left it.
  const auto seen = ReceivedOf(form.Handle(), win32::WM_GETMINMAXINFO);
  // An assertion that stops the test, because seen[0] must not be read from an empty list.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].MinMax.ptMaxSize, c.ExpectedSize);
  EXPECT_EQ(seen[0].MinMax.ptMaxPosition, c.ExpectedPosition);
}

// With a maximum in force, a window past the right or bottom of the area is pulled in: 1920 - 800
// = 1120 for RightEdgePastTheArea, 1040 - 600 = 440 for BottomPastTheArea. One left of or above
// the area is moved to its edge, as from -20 to 0 or, under the top taskbar, from 20 to 40. A
// maximum of 2500 x 1500 is itself held to 1920 x 1040. NegativeProposal gives 1920 + 8 = 1928 and
// 1040 + 16 = 1056.
INSTANTIATE_TEST_SUITE_P(
    Cases, SizeQuery,
    // clang-format off
    ::testing::Values(
        QueryCase{"KeepsItsPlace",                   kNoChange, kMax800x600,                                           {100, 50, 500, 350},   {1936, 1056}, {800, 600},   {100, 50}},
        QueryCase{"RightEdgePastTheArea",            kNoChange, kMax800x600,                                           {1700, 50, 2000, 350}, {1936, 1056}, {800, 600},   {1120, 50}},
        // Judged by the present right edge, which is still inside.
        QueryCase{"RightEdgeInside",                 kNoChange, kMax800x600,                                           {1500, 50, 1900, 350}, {1936, 1056}, {800, 600},   {1500, 50}},
        QueryCase{"LeftOffTheScreen",                kNoChange, kMax800x600,                                           {-20, 50, 380, 350},   {1936, 1056}, {800, 600},   {0, 50}},
        QueryCase{"BottomPastTheArea",               kNoChange, kMax800x600,                                           {100, 900, 500, 1200}, {1936, 1056}, {800, 600},   {100, 440}},
        QueryCase{"LeftTaskbar",                     kLeftBar,  kMax800x600,                                           {30, 50, 500, 350},    {1876, 1096}, {800, 600},   {60, 50}},
        QueryCase{"LeftTaskbarRightEdgePastTheArea", kLeftBar,  kMax800x600,                                           {1500, 50, 1900, 350}, {1876, 1096}, {800, 600},   {1120, 50}},
        QueryCase{"TopTaskbar",                      kTopBar,   kMax800x600,                                           {100, 20, 500, 320},   {1936, 1056}, {800, 600},   {100, 40}},
        QueryCase{"TopTaskbarAboveTheScreen",        kTopBar,   kMax800x600,                                           {100, -30, 500, 270},  {1936, 1056}, {800, 600},   {100, 40}},
        QueryCase{"MaximumLargerThanTheArea",        kNoChange, "    FormMaxWidth = 2500\n    FormMaxHeight = 1500\n", {100, 50, 500, 350},   {1936, 1056}, {1920, 1040}, {100, 50}},
        // Without a maximum the area is the limit and the proposed position stays.
        QueryCase{"NoMaximum",                       kNoChange, "",                                                    {100, 50, 500, 350},   {1936, 1056}, {1920, 1040}, {-8, -8}},
        QueryCase{"MaximumWidthAlone",               kNoChange, "    FormMaxWidth = 800\n",                            {100, 50, 500, 350},   {1936, 1056}, {1920, 1040}, {-8, -8}},
        // A negative proposal widens the area by its magnitude.
        QueryCase{"NegativeProposal",                kNoChange, "",                                                    {100, 50, 500, 350},   {-8, -16},    {1928, 1056}, {-8, -8}}
    ),
    // clang-format on
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(WindowTest, SizeQueryOfAMaximisedFormWithoutMaximumRecordsTheProposal) {
  auto& form = Load(100, 50, 400, 300);
  win32::ShowWindow(form.Handle(), win32::SW_MAXIMIZE);
  // The proposal differs from the area of 1920 x 1040, so the checks can tell which of the two was
  // answered and stored. A form in the normal state gets the area instead, as the NoMaximum case
  // shows.
  const win32::MINMAXINFO answer = Query(form.Handle(), {1500, 900}, {-8, -8});
  EXPECT_EQ(answer.ptMaxSize, (win32::POINT{1500, 900}));
  // Neither the proposal nor the area: in this state the tracking limit does not follow ptMaxSize.
  EXPECT_EQ(answer.ptMaxTrackSize, (win32::POINT{1940, 1100}));
  EXPECT_EQ(answer.ptMaxPosition, (win32::POINT{-8, -8}));
  EXPECT_EQ(StateOf(Scaler(form)).Link.MaxSize, (win32::POINT{1500, 900}));
}

TEST_F(WindowTest, SizeQueryOfAMinimisedFormIsLeftToTheSystem) {
  auto& form = Load(100, 50, 400, 300, kMax800x600);
  win32::ShowWindow(form.Handle(), win32::SW_MINIMIZE);
  const win32::MINMAXINFO answer = Query(form.Handle(), {1936, 1056}, {-8, -8});
  // The form has a maximum of 800 x 600, which would show here if the component had answered the
  // query.
  EXPECT_EQ(answer.ptMaxSize, (win32::POINT{1936, 1056}));
  EXPECT_EQ(answer.ptMaxPosition, (win32::POINT{-8, -8}));
}

TEST_F(WindowTest, MaximisingHonoursTheMaximumSize) {
  auto& form = Load(100, 50, 400, 300, kMax800x600);
  win32::ShowWindow(form.Handle(), win32::SW_MAXIMIZE);
  // The maximised window takes the size and position of the query's answer: 800 x 600 at the place
  // it had, (100, 50).
  EXPECT_EQ(WindowRect(form.Handle()), (win32::RECT{100, 50, 900, 650}));
}

TEST_F(WindowTest, AMaximisedFormReachingPastTheAreaIsMovedBackByTheResizePass) {
  // The present right edge, 1900, is inside the area, so the size query keeps the left edge at
  // 1500, as in the RightEdgeInside case. At 800 wide the maximised window would then end at 2300;
  // the resize pass brings it back to 1920 - 800 = 1120.
  auto& form = Load(1500, 50, 400, 300, kMax800x600);
  win32::ShowWindow(form.Handle(), win32::SW_MAXIMIZE);
  EXPECT_EQ(WindowRect(form.Handle()), (win32::RECT{1120, 50, 1920, 650}));
}

struct DragCase {
  const char* Name;
  std::string Props;
  win32::RECT Window;
  win32::WPARAM Edge;
  // The rectangle the drag proposes, before the limits are applied.
  win32::RECT Dragged;
  win32::RECT Expected;
};

class Drag : public WindowTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(Drag, HoldsTheRectangleBetweenTheLimits) {
  const DragCase& c = GetParam();
  auto& form = Load(c.Window.left, c.Window.top, c.Window.right - c.Window.left,
                    c.Window.bottom - c.Window.top, c.Props);
  // Messages from loading are dropped, so the one WM_SIZING expected below is that of the drag.
  received.clear();
  sim->DragBorder(form.Handle(), c.Edge, c.Dragged);
  EXPECT_EQ(WindowRect(form.Handle()), c.Expected);
  const auto seen = ReceivedOf(form.Handle(), win32::WM_SIZING);
  ASSERT_EQ(seen.size(), 1u);
  // The form's own procedure must see the rectangle already limited, not the one that was dragged.
  EXPECT_EQ(seen[0].Rect, c.Expected);
}

// Left and top stay as dragged, and right and bottom take up the correction whichever edge is
// moved. MaximumThenMinimum: 900 x 100 becomes 800 x 300. LeftEdgeOutward: 850 wide becomes 800,
// so the right edge goes from 800 to 750. TopEdgeInward: 150 high becomes 300, so the bottom goes
// from 500 to 650.
INSTANTIATE_TEST_SUITE_P(
    Cases, Drag,
    // clang-format off
    ::testing::Values(
        DragCase{"MaximumThenMinimum",            kLimits,                                             {100, 100, 600, 500}, win32::WMSZ_BOTTOMRIGHT, {100, 100, 1000, 200}, {100, 100, 900, 400}},
        // The left edge stays where it was dragged; the right edge is pulled in.
        DragCase{"LeftEdgeOutward",               kLimits,                                             {200, 100, 800, 400}, win32::WMSZ_LEFT,        {-50, 100, 800, 400},  {-50, 100, 750, 400}},
        DragCase{"TopEdgeInward",                 kLimits,                                             {200, 100, 800, 500}, win32::WMSZ_TOP,         {200, 350, 800, 500},  {200, 350, 800, 650}},
        DragCase{"MinimumAlone",                  "    FormMinWidth = 400\n    FormMinHeight = 300\n", {100, 100, 600, 500}, win32::WMSZ_BOTTOMRIGHT, {100, 100, 300, 200},  {100, 100, 500, 400}},
        DragCase{"MinimumWidthAloneIsNotInForce", "    FormMinWidth = 400\n",                          {100, 100, 600, 500}, win32::WMSZ_BOTTOMRIGHT, {100, 100, 300, 200},  {100, 100, 300, 200}},
        DragCase{"NoLimits",                      "",                                                  {100, 100, 600, 500}, win32::WMSZ_BOTTOMRIGHT, {100, 100, 1000, 900}, {100, 100, 1000, 900}}
    ),
    // clang-format on
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(WindowTest, EverySizeChangeRunsThePassBeforeTheFormSeesIt) {
  auto& form = Load(100, 50, 400, 300);
  // Clears what loading recorded; ElementsAre below compares the whole list, so an older entry
  // would fail it.
  Order().clear();
  win32::MoveWindow(form.Handle(), 100, 50, 600, 450, win32::TRUE);
  // One entry of each, in this order: the form handles WM_SIZE when its controls have already been
  // scaled.
  EXPECT_THAT(Order(), ElementsAre("OnExitResize", "WM_SIZE"));
  EXPECT_TRUE(StateOf(Scaler(form)).Link.IsResized);
}

TEST_F(WindowTest, MinimisingRunsNoPass) {
  auto& form = Load(100, 50, 400, 300);
  Order().clear();
  win32::ShowWindow(form.Handle(), win32::SW_MINIMIZE);
  // Stops the test when there is no message, since back() on an empty list is undefined.
  ASSERT_FALSE(ReceivedOf(form.Handle(), win32::WM_SIZE).empty());
  EXPECT_EQ(ReceivedOf(form.Handle(), win32::WM_SIZE).back().WParam, win32::SIZE_MINIMIZED);
  EXPECT_TRUE(form.Scales.empty());
  // Minimising does not count as a resize, so the form can still get its first-show placement
  // later.
  EXPECT_FALSE(StateOf(Scaler(form)).Link.IsResized);
}

TEST_F(WindowTest, AnErrorInsideTheResizePassGoesToTheApplicationAndTheFormStillGetsTheMessage) {
  auto& form = Load(100, 50, 400, 300);
  // Set after loading, so the error is raised in the pass that the move below starts.
  form.ThrowOnExitResize = true;
  Order().clear();
  win32::MoveWindow(form.Handle(), 100, 50, 600, 450, win32::TRUE);
  ASSERT_EQ(errors.size(), 1u);
  try {
    // An exception_ptr gives access to its exception only by rethrowing it. One of another type
    // would pass the handler below and fail the test.
    std::rethrow_exception(errors[0]);
  } catch (const vcl::Exception& e) {
    EXPECT_EQ(e.Message(), u"handler failed");
  }
  // The error ends the pass, but the size message still goes on to the form.
  EXPECT_THAT(Order(), ElementsAre("OnExitResize", "WM_SIZE"));
  EXPECT_EQ(form.Width(), 600);
  // The lock on window updates must be released on the error path too; otherwise the window would
  // stay unpainted, and since the system locks one window at a time, others could not be locked.
  EXPECT_EQ(sim->LockedWindow(), nullptr);
}

}  // namespace
}  // namespace fxtest
