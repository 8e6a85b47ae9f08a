// Lets the resize pass notice that code run by a control's setters (window messages,
// handlers) created or freed components, or dropped records, under the walk. The common
// case costs one comparison; only after a change does it search again.
#pragma once

#include <cstdint>

#include "engine/CtrlList.h"
#include "engine/State.h"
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
  TWalkWatch(const TFitscalerState& Scaler, const vcl::TComponent& Owner);

  // Controls checked from now on are children of Frame (null: owned by the form).
  void SetFrame(const vcl::TComponent* Frame);

  // What a check found, with the record to go on with: Record itself, or the one looked
  // up again by name when a record list changed.
  struct TSeen {
    TFate Fate;
    PCtrlInfo Record;
  };

  // Called after every call that may run foreign code, before Control or Record is used
  // again. Record goes in and comes back by value so that the walk can keep it in a
  // register across the calls.
  TSeen Check(const vcl::TControl& Control, PCtrlInfo Record) {
    // Nothing was created, freed, moved or renamed anywhere, and no record list changed:
    // one comparison.
    if (TCtrlList::Stamp() != stamp_) return Resync(Control, Record);
    return {TFate::Kept, Record};
  }

 private:
  TSeen Resync(const vcl::TControl& Control, PCtrlInfo Record);
  void Snapshot();

  const TFitscalerState& scaler_;
  const vcl::TComponent& owner_;
  const vcl::TComponent* frame_ = nullptr;
  std::uint64_t ownerVersion_ = 0;
  std::uint64_t frameVersion_ = 0;
  std::uint64_t recordsEpoch_ = 0;
  std::uint64_t stamp_ = 0;
};

}  // namespace Fitscaler
