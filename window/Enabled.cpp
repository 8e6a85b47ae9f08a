// The Enabled setter: attaches the component to the form's messages and detaches it, by
// the replacement window procedure or, on version 4, by a use of the thread hook.
#include "fitscaler/Fitscaler.h"
#include "vcl/System.h"
#include "window/WndProc.h"

namespace Fitscaler {

void TFitscaler::SetEnabled(bool Value) {
  if (Value == FEnabled) return;
  FEnabled = Value;
  if (ComponentState().Contains(vcl::TComponentStateItem::csDesigning)) return;

  vcl::TForm* form = OwnerForm();
  if (vcl::Win32MajorVersion() == 4) {
    HoldHook(FEnabled);
    if (!FEnabled) return;
  } else {
    if (lpPrevWndProc != 0) {
      if (!FEnabled) DetachWindowProc(*this);
      return;
    }
    if (!FEnabled || form == nullptr) return;
    AttachWindowProc(*this, form->Handle());
  }
  if (form != nullptr) FOwnerHandle = form->Handle();
}

}  // namespace Fitscaler
