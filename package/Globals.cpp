// The unit's shared state, its initialization and finalization, the lookup of the instance
// that serves a window, and the designer's registration.
#include "package/Globals.h"

#include "fitscaler/Fitscaler.h"
#include "vcl/Classes.h"
#include "vcl/System.h"

namespace Fitscaler {

std::vector<void*>* InstanceList = nullptr;
thread_local win32::HHOOK HookHandle = nullptr;
bool JapaneseUI = false;
win32::BOOL DwmComposition = 0;
int LastScreenWidth = 0;
int LastScreenHeight = 0;

TFitscaler* InstanceOf(void* Entry) {
  if (Entry == nullptr) return nullptr;
  // The entry is the form's field; the form may have pointed it elsewhere since.
  return dynamic_cast<TFitscaler*>(*static_cast<vcl::TComponent**>(Entry));
}

TFitscaler* FindInstance(win32::HWND Wnd) {
  if (InstanceList == nullptr) return nullptr;
  for (void* entry : *InstanceList) {
    TFitscaler* instance = InstanceOf(entry);
    if (instance != nullptr && instance->FOwnerHandle == Wnd) return instance;
  }
  return nullptr;
}

void InitializeUnit() {
  if (InstanceList != nullptr) return;
  InstanceList = new std::vector<void*>();
  // Form files create the component by class name; registering here does not depend on the
  // static linker keeping the class information's own registration.
  vcl::RegisterClass(&TFitscaler::StaticClassInfo());
  LastScreenWidth = 0;
  LastScreenHeight = 0;
  DwmComposition = 0;
  // The composition query exists from 6.0 on; older systems keep 0 and never load its library.
  if (vcl::CheckWin32Version(6, 0)) win32::DwmIsCompositionEnabled(&DwmComposition);
}

void FinalizeUnit() {
  delete InstanceList;
  InstanceList = nullptr;
}

void Register() {
  vcl::RegisterComponents(u"ZnCtrl", {&TFitscaler::StaticClassInfo()});
}

}  // namespace Fitscaler
