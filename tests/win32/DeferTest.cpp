// Deferred window positions of the simulator: what a batch accepts, what it moves and when, how
// it survives windows that go away on the way, and what it counts; and RedrawWindow's count.
#include <gtest/gtest.h>

#include "Desk.h"

namespace fxtest {
namespace {

// Drives deferred moves on a simulated desktop and then checks window rectangles, message counts
// and batch counts. A batch goes from BeginDeferWindowPos through DeferWindowPos calls, each
// handing back the handle for the next, to EndDeferWindowPos, which does the moving. The tests
// share a visible form with two children, left and right. Children are placed relative to the
// form's client area while WindowRect answers in screen coordinates: the client area starts at
// (108, 131), so a child at (10, 10) is found at (118, 141).
class SimulatorDefer : public testing::Test {
 protected:
  // The members declared below are initialised before this body runs. The form is shown because
  // redraws of a hidden window are not counted, and the reset drops what creating and showing have
  // sent.
  SimulatorDefer() {
    ShowWindow(form, SW_SHOW);
    desk.sim.ResetCounts();
  }
  static constexpr UINT kFlags = SWP_NOZORDER | SWP_NOACTIVATE;
  Desk desk;
  HWND form = desk.Form();
  HWND left = desk.Child(form, {10, 10, 110, 40});
  HWND right = desk.Child(form, {200, 10, 300, 40});
};

TEST_F(SimulatorDefer, NothingMovesUntilTheEndAndThenEachWindowOnceToItsLastPlace) {
  // Room for one is no limit: the batch goes on to take two windows.
  HDWP batch = BeginDeferWindowPos(1);
  ASSERT_NE(batch, nullptr);
  batch = DeferWindowPos(batch, left, nullptr, 20, 20, 50, 50, kFlags);
  batch = DeferWindowPos(batch, right, nullptr, 0, 0, 40, 40, kFlags | SWP_NOMOVE);
  // A second entry for the same window: its position replaces the first one's, the size stays.
  batch = DeferWindowPos(batch, left, nullptr, 30, 30, 0, 0, kFlags | SWP_NOSIZE);
  ASSERT_NE(batch, nullptr);
  EXPECT_EQ(WindowRect(left), (RECT{118, 141, 218, 171}));
  EXPECT_EQ(desk.sim.MessageCount(left, WM_WINDOWPOSCHANGING), 0);

  EXPECT_EQ(EndDeferWindowPos(batch), TRUE);
  // The corner is (108 + 30, 131 + 30) from the second entry, the 50 by 50 size comes from the
  // first.
  EXPECT_EQ(WindowRect(left), (RECT{138, 161, 188, 211}));
  EXPECT_EQ(WindowRect(right), (RECT{308, 141, 348, 181}));
  for (HWND w : {left, right}) {
    EXPECT_EQ(desk.sim.MessageCount(w, WM_WINDOWPOSCHANGING), 1);
    EXPECT_EQ(desk.sim.MessageCount(w, WM_WINDOWPOSCHANGED), 1);
    EXPECT_EQ(desk.sim.Repaints(w), 1);
  }
  EXPECT_EQ(desk.sim.DeferredBatches(), 1);
  // The structure is gone once carried out.
  EXPECT_EQ(EndDeferWindowPos(batch), FALSE);
  EXPECT_EQ(desk.sim.DeferredBatches(), 1);
  desk.sim.ResetCounts();
  EXPECT_EQ(desk.sim.DeferredBatches(), 0);
}

TEST_F(SimulatorDefer, RefusalsAbandonTheBatch) {
  const HWND stale = desk.Child(form, {0, 0, 5, 5});
  DestroyWindow(stale);
  const HWND elsewhere = desk.Child(left, {0, 0, 5, 5});
  struct Row {
    const char* what;
    HWND second;
  };
  for (const Row& row : {Row{"a destroyed window", stale}, Row{"a window of another parent", elsewhere},
                         Row{"a top-level window among children", desk.Form()}}) {
    SCOPED_TRACE(row.what);
    // The entry for right is accepted and ties the batch to children of form, which none of the
    // second windows is.
    const HDWP batch = DeferWindowPos(BeginDeferWindowPos(2), right, nullptr, 0, 0, 1, 1, kFlags);
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(DeferWindowPos(batch, row.second, nullptr, 0, 0, 1, 1, kFlags), nullptr);
    // Passes the handle from before the refusal: the whole batch is gone, so the accepted entry
    // for right is not carried out either.
    EXPECT_EQ(EndDeferWindowPos(batch), FALSE);
    EXPECT_EQ(WindowRect(right), (RECT{308, 141, 408, 171}));
  }
  EXPECT_EQ(BeginDeferWindowPos(-1), nullptr);
  EXPECT_EQ(DeferWindowPos(nullptr, left, nullptr, 0, 0, 1, 1, kFlags), nullptr);
  EXPECT_EQ(EndDeferWindowPos(nullptr), FALSE);
  EXPECT_EQ(desk.sim.DeferredBatches(), 0);
  // An empty batch is carried out and moves nothing.
  EXPECT_EQ(EndDeferWindowPos(BeginDeferWindowPos(0)), TRUE);
  EXPECT_EQ(desk.sim.DeferredBatches(), 1);
}

TEST_F(SimulatorDefer, WindowsDestroyedOnTheWayArePassedOver) {
  struct Row {
    const char* what;
    UINT destroyOn;  // the message to `left` whose handling destroys `right`; 0: before the end
  };
  for (const Row& row :
       {Row{"before the end", 0}, Row{"while the batch announces itself", WM_WINDOWPOSCHANGING},
        Row{"while the first window changes", WM_WINDOWPOSCHANGED}}) {
    SCOPED_TRACE(row.what);
    const HWND doomed = desk.Child(form, {200, 10, 300, 40});
    HDWP batch = BeginDeferWindowPos(2);
    batch = DeferWindowPos(batch, left, nullptr, 20, 20, 50, 50, kFlags);
    batch = DeferWindowPos(batch, doomed, nullptr, 0, 0, 40, 40, kFlags);
    if (row.destroyOn == 0) DestroyWindow(doomed);
    Desk::React([&](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
      if (hwnd == left && msg == row.destroyOn) DestroyWindow(doomed);
      return std::nullopt;
    });
    EXPECT_EQ(EndDeferWindowPos(batch), TRUE);
    // The reaction refers to this pass's row and doomed, so it is removed before they go out of
    // scope, and before the move below sends messages of its own.
    Desk::React(nullptr);
    EXPECT_FALSE(IsWindow(doomed));
    EXPECT_EQ(WindowRect(left), (RECT{128, 151, 178, 201}));
    // Puts left back where the fixture had it, so that the next row starts from the same place.
    MoveWindow(left, 10, 10, 100, 30, TRUE);
  }
}

// Two batches open at once over the same window (and a third begun after the first ended):
// each keeps one entry for the window, merged from that batch's own calls only.
TEST_F(SimulatorDefer, AWindowInTwoOpenBatchesHasOneEntryInEach) {
  HDWP first = DeferWindowPos(BeginDeferWindowPos(1), left, nullptr, 20, 20, 50, 50, kFlags);
  HDWP second = DeferWindowPos(BeginDeferWindowPos(1), left, nullptr, 40, 40, 60, 60, kFlags);
  // Merges into (20, 20) at 70 by 70; the (40, 40) given to the second batch in between has no
  // part in it.
  first = DeferWindowPos(first, left, nullptr, 0, 0, 70, 70, kFlags | SWP_NOMOVE);
  second = DeferWindowPos(second, left, nullptr, 5, 5, 0, 0, kFlags | SWP_NOSIZE);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(EndDeferWindowPos(first), TRUE);
  EXPECT_EQ(WindowRect(left), (RECT{128, 151, 198, 221}));
  EXPECT_EQ(desk.sim.MessageCount(left, WM_WINDOWPOSCHANGED), 1);
  HDWP third = DeferWindowPos(BeginDeferWindowPos(1), left, nullptr, 1, 1, 10, 10, kFlags);
  // The second batch is still open although the first has ended and the third has begun. Its entry
  // becomes (6, 6) at 60 by 60; mixed up with the third's, it would come out 10 by 10.
  second = DeferWindowPos(second, left, nullptr, 6, 6, 0, 0, kFlags | SWP_NOSIZE);
  third = DeferWindowPos(third, left, nullptr, 2, 2, 0, 0, kFlags | SWP_NOSIZE);
  EXPECT_EQ(EndDeferWindowPos(second), TRUE);
  EXPECT_EQ(WindowRect(left), (RECT{114, 137, 174, 197}));
  EXPECT_EQ(desk.sim.MessageCount(left, WM_WINDOWPOSCHANGED), 2);
  EXPECT_EQ(EndDeferWindowPos(third), TRUE);
  EXPECT_EQ(WindowRect(left), (RECT{110, 133, 120, 143}));
  EXPECT_EQ(desk.sim.MessageCount(left, WM_WINDOWPOSCHANGED), 3);
}

TEST_F(SimulatorDefer, RedrawWindowCountsOneRedrawHeldBackByTheLock) {
  EXPECT_EQ(RedrawWindow(form, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN), TRUE);
  EXPECT_EQ(desk.sim.Repaints(form), 1);
  // RDW_ALLCHILDREN gives the child no count of its own; the redraw is put down to the form named
  // in the call.
  EXPECT_EQ(desk.sim.Repaints(left), 0);
  EXPECT_EQ(desk.sim.MessageCount(form, WM_NCPAINT), 0);
  EXPECT_EQ(RedrawWindow(form, nullptr, nullptr, RDW_ERASE), TRUE);  // nothing invalidated
  EXPECT_EQ(desk.sim.Repaints(form), 1);

  LockWindowUpdate(form);
  RedrawWindow(form, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
  LockWindowUpdate(nullptr);
  // Read after the lock is released: the redraw counts as held back, and the release does not add
  // it to Repaints.
  EXPECT_EQ(desk.sim.PaintsWhileLocked(), 1);
  EXPECT_EQ(desk.sim.Repaints(form), 1);

  ShowWindow(form, SW_HIDE);
  RedrawWindow(form, nullptr, nullptr, RDW_INVALIDATE);
  EXPECT_EQ(desk.sim.Repaints(form), 1);
  const HWND stale = desk.Form();
  DestroyWindow(stale);
  EXPECT_EQ(RedrawWindow(stale, nullptr, nullptr, RDW_INVALIDATE), FALSE);
}

}  // namespace
}  // namespace fxtest
