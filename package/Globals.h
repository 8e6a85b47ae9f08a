// State shared by every instance of the unit, with the unit's initialization (before the
// first instance) and finalization (after the last), and the designer's Register.
#pragma once

#include <vector>

#include "win32/win32.h"

namespace Fitscaler {

class TFitscaler;

// One entry per started instance: its FSelfPointer (the address of the form's field that
// refers to it). Null before initialization and after finalization.
extern std::vector<void*>* InstanceList;
// The call-window-procedure hook of the calling thread (a hook serves one thread only, so
// each thread that owns forms has its own), or null.
extern thread_local win32::HHOOK HookHandle;
extern bool JapaneseUI;
extern win32::BOOL DwmComposition;
extern int LastScreenWidth;
extern int LastScreenHeight;

// The instance an InstanceList entry leads to.
TFitscaler* InstanceOf(void* Entry);
// First started instance whose FOwnerHandle is Wnd, or null.
TFitscaler* FindInstance(win32::HWND Wnd);

// Creates the empty InstanceList and takes the desktop composition state; does nothing
// while the unit is already initialized.
void InitializeUnit();
// Frees InstanceList without looking at its entries.
void FinalizeUnit();
// Puts TFitscaler on the palette page "ZnCtrl".
void Register();

}  // namespace Fitscaler
