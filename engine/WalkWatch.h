// Lets the resize pass notice that code run by a control's setters (window messages,
// handlers) created or freed components, or dropped records, under the walk. The common
// case costs a few integer comparisons; only after a change does it search again.
#pragma once

#include <cstdint>

#include "component/Fitscaler.h"
#include "engine/CtrlList.h"
#include "vcl/Controls.h"

namespace Fitscaler {

class TWalkWatch {
 public:
  enum class TFate {
    Kept,         // the control and a record for it are still there (the record may be another)
    ControlGone,  // the control, or every record of its name, has gone
    FrameGone     // the frame whose children are being walked has gone
  };

  // The scaler's record lists must exist.
  TWalkWatch(const TFitscaler& Scaler, const vcl::TComponent& Owner);

  // Controls checked from now on are children of Frame (null: owned by the form).
  void SetFrame(const vcl::TComponent* Frame);

  // Called after every call that may run foreign code, before Control or Record is used
  // again. Record is looked up again by name when a record list changed.
  TFate Check(const vcl::TControl& Control, PCtrlInfo& Record) {
    return frame_ ? Check<true>(Control, Record) : Check<false>(Control, Record);
  }
  // The same, with the walk's position known to the caller: among the form's own
  // controls (InFrame false) or a frame's children.
  template <bool InFrame>
  TFate Check(const vcl::TControl& Control, PCtrlInfo& Record) {
    // Both counters only ever grow, so their sum is unchanged only while neither changed:
    // the form's list and the records in one comparison. Only while the form's list is
    // unchanged can a frame on it not have been freed, so its own version is read after.
    if (owner_.ComponentsVersion() + TCtrlList::Epoch() != ownerAndEpoch_ ||
        (InFrame && frame_->ComponentsVersion() != frameVersion_)) {
      return Resync(Control, Record);
    }
    return TFate::Kept;
  }

 private:
  TFate Resync(const vcl::TControl& Control, PCtrlInfo& Record);
  void Snapshot();

  const TFitscaler& scaler_;
  const vcl::TComponent& owner_;
  const vcl::TComponent* frame_ = nullptr;
  std::uint64_t ownerVersion_ = 0;
  std::uint64_t frameVersion_ = 0;
  std::uint64_t recordsEpoch_ = 0;
  std::uint64_t ownerAndEpoch_ = 0;
};

}  // namespace Fitscaler
