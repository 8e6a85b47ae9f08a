// Attaching the component to its form's messages and detaching it, as Enabled says: by the
// replacement window procedure or, on version 4, by a use of the thread hook.
#include "window/Enabled.h"

#include "vcl/System.h"
#include "window/Hook.h"
#include "window/WndProc.h"

namespace Fitscaler {

void FollowEnabled(TFitscaler& Instance) {
  TFitscalerState& state = StateOf(Instance);
  const bool enabled = state.Settings.Enabled;
  vcl::TForm* form = state.OwnerForm();
  if (vcl::Win32MajorVersion() == 4) {
    HoldHook(state.Link, enabled);
    if (!enabled) return;
  } else {
    if (state.Link.PrevWndProc != 0) {
      if (!enabled) DetachWindowProc(Instance);
      return;
    }
    if (!enabled || form == nullptr) return;
    AttachWindowProc(Instance, form->Handle());
  }
  if (form != nullptr) state.Link.OwnerHandle = form->Handle();
}

}  // namespace Fitscaler
