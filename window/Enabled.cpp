// The Enabled setter: attaches the component to the form's messages and detaches it, by
// the replacement window procedure or, on version 4, by a use of the thread hook.
#include "component/Fitscaler.h"
#include "vcl/System.h"
#include "window/WndProc.h"

namespace Fitscaler {

void TFitscaler::SetEnabled(bool Value) {
  if (Value == FEnabled) return;
  FEnabled = Value;
  if (ComponentState().Contains(vcl::TComponentStateItem::csDesigning)) return;

  if (vcl::Win32MajorVersion() == 4) {
    // FHookAcquired keeps the shared count right however often Enabled flips.
    if (!FEnabled) {
      if (FHookAcquired) HookRelease();
      FHookAcquired = false;
      return;
    }
    if (!FHookAcquired) HookAcquire();
    FHookAcquired = true;
  } else {
    if (lpPrevWndProc != 0) {
      if (!FEnabled) DetachWindowProc(*this);
      return;
    }
    if (!FEnabled) return;
    vcl::TForm* form = OwnerForm();
    if (form == nullptr) return;
    AttachWindowProc(*this, form->Handle());
  }

  vcl::TForm* form = OwnerForm();
  if (form != nullptr && FOwnerHandle != form->Handle()) FOwnerHandle = form->Handle();
}

}  // namespace Fitscaler
