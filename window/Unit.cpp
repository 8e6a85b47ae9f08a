// The unit's shared state, its initialization and finalization, and the lookups of started
// instances.
#include "window/Unit.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "vcl/Classes.h"
#include "vcl/System.h"

namespace Fitscaler {

TUnitState& Unit() {
  // Every instance asks for the unit as it is constructed, so the unit is complete before any
  // instance is, and goes after every static object that holds one (or with the library that
  // holds it, which a host may unload).
  static TUnitState unit;
  return unit;
}

TScreenSize ScreenSize() {
  return {win32::GetSystemMetrics(win32::SM_CXSCREEN), win32::GetSystemMetrics(win32::SM_CYSCREEN)};
}

TThreadHook& ThreadHook() {
  thread_local TThreadHook hook;
  return hook;
}

TFitscaler* FindInstance(win32::HWND Wnd) {
  const TInstanceList* instances = Unit().Instances.get();
  if (instances == nullptr) return nullptr;
  for (const TInstanceEntry& entry : *instances) {
    TFitscaler* instance = entry.Instance();
    if (instance != nullptr && StateOf(*instance).Link.OwnerHandle == Wnd) return instance;
  }
  return nullptr;
}

bool IsStarted(const TFitscaler& Instance) {
  const TInstanceList* instances = Unit().Instances.get();
  return instances != nullptr &&
         std::any_of(instances->begin(), instances->end(),
                     [&](const TInstanceEntry& entry) { return entry.Instance() == &Instance; });
}

bool UserLocaleIsJapanese() {
  // Four bytes with the fourth cleared: at most three letters take part.
  std::array<char, 4> name{};
  win32::GetLocaleInfoA(win32::LOCALE_USER_DEFAULT, win32::LOCALE_SABBREVLANGNAME, name.data(),
                        static_cast<int>(name.size()));
  name[3] = '\0';
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return win32::lstrcmpA(name.data(), "JPN") == 0;
}

void UpdateMessageLanguage() {
  Unit().JapaneseUI = UserLocaleIsJapanese();
}

void InitializeUnit() {
  TUnitState& unit = Unit();
  if (unit.Instances != nullptr) return;
  unit.Instances = std::make_unique<TInstanceList>();
  unit.LastScreen = {};
  unit.DwmComposition = 0;
  // The composition query exists from 6.0 on; older systems keep 0 and never load its library.
  if (vcl::CheckWin32Version(6, 0)) win32::DwmIsCompositionEnabled(&unit.DwmComposition);
}

void FinalizeUnit() {
  Unit().Instances.reset();
}

}  // namespace Fitscaler
