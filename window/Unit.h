// The state the unit shares between its instances, in one place: the registry of started
// instances, the language of messages, the desktop composition state, the screen size last
// recorded, the window procedures kept for windows whose instance has gone, and the thread's
// version-4 hook; with the unit's initialization and finalization.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/State.h"
#include "win32/win32.h"

namespace Fitscaler {

using TInstanceList = std::vector<TInstanceEntry>;

struct TScreenSize {
  int Width = 0;
  int Height = 0;
};

struct TUnitState {
  // One entry per started instance, in the order they started. Null before the unit's
  // initialization and after its finalization.
  std::unique_ptr<TInstanceList> Instances;
  // Messages in Japanese: the user's locale as it was when last looked at (construction and
  // every size property's assignment look again).
  bool JapaneseUI = false;
  win32::BOOL DwmComposition = 0;
  // Recorded at a first showing on version-4 systems, and again on 4.10 when it changes.
  TScreenSize LastScreen;
  // Windows whose FormWndProc no instance answers for any more: the procedure it replaced.
  std::unordered_map<win32::HWND, win32::LONG_PTR> WndProcFallbacks;
};

TUnitState& Unit();

// The primary screen's size in pixels as the system reports it now: the one place it is read.
TScreenSize ScreenSize();

// The call-window-procedure hook of version-4 systems. A hook serves one thread only, so each
// thread that owns forms has its own, shared by that thread's instances and counted.
struct TThreadHook {
  win32::HHOOK Handle = nullptr;
  int Users = 0;
};
TThreadHook& ThreadHook();

// First started instance whose form's window is Wnd, or null.
TFitscaler* FindInstance(win32::HWND Wnd);
// Whether Instance is among the started ones.
bool IsStarted(const TFitscaler& Instance);

// Whether the user's locale asks for messages in Japanese (its language abbreviation is JPN).
bool UserLocaleIsJapanese();
// Looks at the user's locale again and keeps the answer as the unit's JapaneseUI.
void UpdateMessageLanguage();

// Creates the empty registry and takes the desktop composition state; does nothing while
// the unit is already initialized.
void InitializeUnit();
// Frees the registry without looking at its entries.
void FinalizeUnit();

}  // namespace Fitscaler
