// Layout batches: while one is open on a form, the window moves, fonts and redraws of the
// controls on it wait, and its close makes them at once: each window moved once.
#pragma once

namespace vcl {

class TWinControl;

namespace detail {
struct TLayoutState;
}

// Opens a layout batch on `root` (a form, or any windowed control) for as long as it lives.
//
// While it is open, for every windowed control on `root` (at any depth):
// - a bounds setter updates the control's bounds at once (reading them back gives the new
//   values) and records that the control's window must move;
// - a font change records that the window must get its new font (until then WM_GETFONT
//   answers the old one);
// - a control drawn by its parent records a redraw instead of asking for one.
// `root`'s own window is not held back: it moves when its bounds change, as without a batch.
//
// Batches nest: a batch opened on `root` or on a control on it while one is open there joins
// that one, and only the outermost closes for real. Closing, in this order:
// 1. runs the per-parent work recorded with DeferRealign, once per parent (work that records
//    more work for another parent has that run too, in the same close);
// 2. moves every recorded window to its bounds at that moment, each once, in one
//    BeginDeferWindowPos/DeferWindowPos/EndDeferWindowPos batch per parent window (the system
//    accepts only windows of one parent in a batch), without redrawing;
// 3. gives each recorded window its font (WM_SETFONT without redraw);
// 4. has `root` and its children redrawn once (RedrawWindow), if anything was moved, given a
//    font or asked to redraw.
// Setter calls made from the messages of steps 2 to 4 act at once: the batch is closed by then.
// A control freed or losing its window while the batch is open is simply left out. The close
// runs on every way out of the scope, an exception's included; an exception from step 1 is
// handed to Application().HandleException, as at a window procedure's boundary.
//
// A null `root` opens nothing.
class TLayoutBatch {
 public:
  explicit TLayoutBatch(TWinControl* root);
  ~TLayoutBatch();
  TLayoutBatch(const TLayoutBatch&) = delete;
  TLayoutBatch& operator=(const TLayoutBatch&) = delete;

  // Per-parent work held for the close, the way a parent's re-alignment of its children runs
  // once per batch instead of once per setter: when a batch is open on `parent` or on a control
  // it stands on, records `parent` (once, however often asked) so that the close calls its
  // RealignDeferred() before any window moves, and returns true. Returns false when no batch
  // is open there: the caller does its work now.
  static bool DeferRealign(TWinControl& parent);

 private:
  detail::TLayoutState* state_ = nullptr;
  bool outermost_ = false;
};

}  // namespace vcl
