// Change detection for the resize pass's walk over the form's components.
#include "engine/WalkWatch.h"

#include "engine/CtrlList.h"

namespace Fitscaler {

namespace {

bool Owns(const vcl::TComponent& owner, const vcl::TComponent& item) {
  for (int i = 0; i < owner.ComponentCount(); ++i) {
    if (owner.Components(i) == &item) return true;
  }
  return false;
}

}  // namespace

TWalkWatch::TWalkWatch(const TFitscaler& Scaler, const vcl::TComponent& Owner)
    : scaler_(Scaler), owner_(Owner) {
  Snapshot();
}

void TWalkWatch::SetFrame(const vcl::TComponent* Frame) {
  frame_ = Frame;
  Snapshot();
}

void TWalkWatch::Snapshot() {
  ownerVersion_ = owner_.ComponentsVersion();
  frameVersion_ = frame_ ? frame_->ComponentsVersion() : 0;
  ctrlsVersion_ = scaler_.FCtrls->Version();
  childCtrlsVersion_ = scaler_.FChildCtrls->Version();
}

TWalkWatch::TFate TWalkWatch::Check(const vcl::TControl& Control, PCtrlInfo& Record) {
  // While the form's list is unchanged a frame on it cannot have been freed, so its own
  // version may be read.
  const bool ownerChanged = owner_.ComponentsVersion() != ownerVersion_;
  const bool frameChanged = frame_ && (ownerChanged || frame_->ComponentsVersion() != frameVersion_);
  const bool recordsChanged =
      scaler_.FCtrls->Version() != ctrlsVersion_ || scaler_.FChildCtrls->Version() != childCtrlsVersion_;
  if (!ownerChanged && !frameChanged && !recordsChanged) return TFate::Kept;

  if (frame_) {
    if (ownerChanged && !Owns(owner_, *frame_)) {
      frame_ = nullptr;
      Snapshot();
      return TFate::FrameGone;
    }
    Snapshot();
    if (!Owns(*frame_, Control)) return TFate::ControlGone;
  } else {
    Snapshot();
    if (ownerChanged && !Owns(owner_, Control)) return TFate::ControlGone;
  }
  if (recordsChanged) {
    Record =
        frame_ ? scaler_.FindChildCtrl(frame_->Name(), Control.Name()) : scaler_.FindCtrl(Control.Name());
    if (!Record) return TFate::ControlGone;
  }
  return TFate::Kept;
}

}  // namespace Fitscaler
