// LockWindowUpdate of the simulator and what it counts: moves and redraws under the lock.
#include <gtest/gtest.h>

#include "Desk.h"

namespace fxtest {
namespace {

// The steps share one Desk, so each runs against the lock the previous one left and their order
// cannot change. Locking is refused while a lock is held, even for the same window; releasing
// succeeds even with nothing locked.
TEST(SimulatorLock, OneWindowAtATime) {
  Desk desk;
  const HWND a = desk.Form();
  const HWND b = desk.Form();
  const HWND stale = desk.Form();
  DestroyWindow(stale);
  struct Step {
    const char* name;
    HWND lock;
    BOOL result;
    HWND lockedAfter;
  };
  const Step steps[] = {
      {"lock a", a, TRUE, a},
      {"a again", a, FALSE, a},
      {"b while a is locked", b, FALSE, a},
      {"release", nullptr, TRUE, nullptr},
      {"release again", nullptr, TRUE, nullptr},
      {"lock b", b, TRUE, b},
      {"release b", nullptr, TRUE, nullptr},
      {"a destroyed window", stale, FALSE, nullptr},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    EXPECT_EQ(LockWindowUpdate(s.lock), s.result);
    EXPECT_EQ(desk.sim.LockedWindow(), s.lockedAfter);
  }
  // Refused calls count as well, one for each of the eight steps.
  EXPECT_EQ(desk.sim.LockCalls(), 8);
}

// If the lock outlived its window, the attempt to lock a new form at the end would be refused.
TEST(SimulatorLock, DestroyingTheLockedWindowReleasesIt) {
  Desk desk;
  const HWND a = desk.Form();
  LockWindowUpdate(a);
  DestroyWindow(a);
  EXPECT_EQ(desk.sim.LockedWindow(), nullptr);
  EXPECT_EQ(LockWindowUpdate(desk.Form()), TRUE);
}

class SimulatorLockCounts : public testing::Test {
 protected:
  // Showing the form may itself be counted, so the counters are cleared last and the tests start
  // from zero.
  SimulatorLockCounts() {
    ShowWindow(form, SW_SHOW);
    desk.sim.ResetCounts();
  }
  // A resize pass over the two controls: one moves, one changes size.
  void Pass() {
    MoveWindow(left, 20, 10, 100, 30, TRUE);
    MoveWindow(right, 200, 10, 150, 30, TRUE);
  }
  // Members are initialised in declaration order: the desk must exist before its windows, and the
  // form before its children.
  Desk desk;
  HWND form = desk.Form();
  HWND left = desk.Child(form, {10, 10, 110, 40});
  HWND right = desk.Child(form, {200, 10, 300, 40});
};

// Counts outlive the release, and releasing the lock does not add the held-back redraws to
// Repaints. LockCalls is 2 because the release is a call too.
TEST_F(SimulatorLockCounts, UnderTheLockMovesAreCountedAndRedrawsHeldBack) {
  LockWindowUpdate(form);
  Pass();
  LockWindowUpdate(nullptr);
  EXPECT_EQ(desk.sim.MovesWhileLocked(), 2);
  EXPECT_EQ(desk.sim.PaintsWhileLocked(), 2);
  EXPECT_EQ(desk.sim.Repaints(left), 0);
  EXPECT_EQ(desk.sim.Repaints(right), 0);
  EXPECT_EQ(desk.sim.LockCalls(), 2);
}

TEST_F(SimulatorLockCounts, WithoutTheLockEveryControlRedraws) {
  Pass();
  EXPECT_EQ(desk.sim.MovesWhileLocked(), 0);
  EXPECT_EQ(desk.sim.PaintsWhileLocked(), 0);
  EXPECT_EQ(desk.sim.Repaints(left), 1);
  EXPECT_EQ(desk.sim.Repaints(right), 1);
  // The real system redraws children later from its message loop: no paint messages now.
  EXPECT_EQ(desk.sim.MessageCount(left, WM_NCPAINT), 0);
}

TEST_F(SimulatorLockCounts, LockingAnotherWindowDoesNotHoldTheseBack) {
  LockWindowUpdate(desk.Form());
  Pass();
  EXPECT_EQ(desk.sim.MovesWhileLocked(), 0);
  EXPECT_EQ(desk.sim.Repaints(left), 1);
}

TEST_F(SimulatorLockCounts, TheLockedWindowItselfIsHeldBackButIsNotAMoveOfAChild) {
  LockWindowUpdate(form);
  MoveWindow(form, 100, 100, 900, 600, TRUE);
  EXPECT_EQ(desk.sim.MovesWhileLocked(), 0);
  EXPECT_EQ(desk.sim.PaintsWhileLocked(), 1);
  EXPECT_EQ(desk.sim.MessageCount(form, WM_NCPAINT), 0);
  LockWindowUpdate(nullptr);
  // The width changes from 900 back to 800, so this is a real resize, and without the lock the
  // frame is painted at once.
  MoveWindow(form, 100, 100, 800, 600, TRUE);
  EXPECT_EQ(desk.sim.MessageCount(form, WM_NCPAINT), 1);
  EXPECT_EQ(desk.sim.Repaints(form), 1);
}

// The move counter does not depend on visibility, the paint counter does. The last move passes
// FALSE for repaint, which keeps the count at 0 although the control changes.
TEST_F(SimulatorLockCounts, HiddenOrUnchangedOrNoRedrawChildrenDoNotRedraw) {
  ShowWindow(form, SW_HIDE);
  LockWindowUpdate(form);
  Pass();
  EXPECT_EQ(desk.sim.MovesWhileLocked(), 2);
  EXPECT_EQ(desk.sim.PaintsWhileLocked(), 0);
  Pass();  // nothing changes the second time
  EXPECT_EQ(desk.sim.MovesWhileLocked(), 2);
  LockWindowUpdate(nullptr);
  ShowWindow(form, SW_SHOW);
  MoveWindow(left, 0, 0, 10, 10, FALSE);
  EXPECT_EQ(desk.sim.Repaints(left), 0);
}

TEST_F(SimulatorLockCounts, ResetClearsTheCountersButKeepsTheLock) {
  LockWindowUpdate(form);
  Pass();
  desk.sim.ResetCounts();
  EXPECT_EQ(desk.sim.MovesWhileLocked(), 0);
  EXPECT_EQ(desk.sim.PaintsWhileLocked(), 0);
  EXPECT_EQ(desk.sim.LockCalls(), 0);
  EXPECT_EQ(desk.sim.LockedWindow(), form);
}

}  // namespace
}  // namespace fxtest
