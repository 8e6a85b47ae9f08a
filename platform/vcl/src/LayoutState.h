// The state of an open layout batch, shared by the batch and the controls that record their
// window moves, fonts and redraws in it.
#pragma once

#include <utility>
#include <vector>

#include "vcl/Controls.h"

namespace vcl::detail {

struct TLayoutState {
  // Bits of TWinControl::layoutPending_.
  enum : unsigned char {
    kListed = 1,   // in `controls` (until the close ends)
    kMove = 2,     // its window must move to its bounds
    kFont = 4,     // its window must get its font
    kRealign = 8,  // in `realign`, its work not yet run
  };

  // A state for a batch opening on `root`: a spare one when there is one, so that batches after
  // the first allocate nothing.
  static TLayoutState* Take(TWinControl* root);
  // Puts a closed state back with the spare ones.
  static void Spare(TLayoutState* state);

  // Batches open, or closing, now (the model runs on one thread).
  static std::vector<TLayoutState*>& Open();
  // The batch open on `start` or on a control it stands on; null when none is.
  static TLayoutState* Of(const TWinControl* start);
  // Records `what` (one of the bits) for `control` in the batch open on it (on its parent, for a
  // move: its own window is not held back by a batch on itself); false when none is open there.
  static bool Hold(TWinControl& control, unsigned char what);
  // Leaves a control that is being freed out of every batch.
  static void Forget(TWinControl& control);
  // Steps 1 to 4 of TLayoutBatch's close.
  void Close();

  TWinControl* root = nullptr;  // null once freed
  bool redraw = false;
  std::vector<TWinControl*> controls;  // each once, in the order first recorded; null once freed
  std::vector<TWinControl*> realign;   // null once freed

 private:
  // Reused by MoveWindows from one close to the next: the moving controls (positions in
  // `controls`) with their parent's group, the same grouped by parent, where each group starts
  // and its parent.
  std::vector<std::pair<int, std::size_t>> tagged_;
  std::vector<std::size_t> order_;
  std::vector<std::size_t> groupStart_;
  std::vector<TWinControl*> groupParent_;

  // How many controls ahead of the one it works on a close's walk asks for the next one: a walk
  // that sends messages spends long on each control, a sweep over the pending bits a few
  // nanoseconds, and what it asks for must arrive before it gets there.
  static constexpr std::size_t kPrefetchAhead = 8;
  static constexpr std::size_t kSweepAhead = 32;
  // list[i], or null past its end (or for a control freed meanwhile).
  static TWinControl* At(const std::vector<TWinControl*>& list, std::size_t i);
  // Asks for list[i]'s pending bits when there is such a control (the window and parent sit
  // beside them).
  static void PrefetchBitsAt(const std::vector<TWinControl*>& list, std::size_t i);

  void RunRealigns();
  void MoveWindows();
};

}  // namespace vcl::detail
