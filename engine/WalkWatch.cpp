// Change detection for the resize pass's walk over the form's components.
#include "engine/WalkWatch.h"

#include "engine/Records.h"

namespace Fitscaler {

namespace {

// Compares addresses only and never reads item, so it can be asked about a component that may
// already have been freed.
bool Owns(const vcl::TComponent& owner, const vcl::TComponent& item) {
  for (int i = 0; i < owner.ComponentCount(); ++i) {
    if (owner.Components(i) == &item) return true;
  }
  return false;
}

}  // namespace

TWalkWatch::TWalkWatch(const TFitscalerState& Scaler, const vcl::TComponent& Owner)
    : scaler_(Scaler), owner_(Owner) {
  Snapshot();
}

void TWalkWatch::SetFrame(const vcl::TComponent* Frame) {
  frame_ = Frame;
  Snapshot();
}

void TWalkWatch::Snapshot() {
  ownerVersion_ = owner_.ComponentsVersion();
  // Reads through frame_, so a frame that has gone must be set to null before this runs.
  frameVersion_ = frame_ ? frame_->ComponentsVersion() : 0;
  recordsEpoch_ = TCtrlList::Epoch();
  stamp_ = TCtrlList::Stamp();
}

TWalkWatch::TSeen TWalkWatch::Resync(const vcl::TControl& Control, PCtrlInfo Record) {
  // Both comparisons come before Snapshot overwrites the values they use. If the stamp moved for a
  // change elsewhere, both are false and Record comes back as it went in.
  const bool ownerChanged = owner_.ComponentsVersion() != ownerVersion_;
  const bool recordsChanged = TCtrlList::Epoch() != recordsEpoch_;
  if (frame_) {
    // Only while the form still owns the frame may the frame itself be read.
    if (ownerChanged && !Owns(owner_, *frame_)) {
      frame_ = nullptr;
      Snapshot();
      return {TFate::FrameGone, nullptr};
    }
    const bool frameChanged = frame_->ComponentsVersion() != frameVersion_;
    Snapshot();
    // Ownership is settled before the lookup below, which reads Control's name.
    if (frameChanged && !Owns(*frame_, Control)) return {TFate::ControlGone, nullptr};
  } else {
    Snapshot();
    if (ownerChanged && !Owns(owner_, Control)) return {TFate::ControlGone, nullptr};
  }
  if (recordsChanged) {
    // The old Record may have been dropped with its list, so it is replaced without being read.
    Record =
        frame_ ? FindChildCtrl(scaler_, frame_->Name(), Control.Name()) : FindCtrl(scaler_, Control.Name());
    if (!Record) return {TFate::ControlGone, nullptr};
  }
  return {TFate::Kept, Record};
}

}  // namespace Fitscaler
