// What the component's subsystems share: a TFitscaler's state in named parts, and the way in
// from the component. A program using the component sees none of this (fitscaler/Fitscaler.h);
// engine/, window/ and component/ work on it.
#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/CtrlList.h"
#include "fitscaler/Fitscaler.h"
#include "vcl/Classes.h"
#include "vcl/Forms.h"
#include "vcl/Graphics.h"
#include "win32/win32.h"

namespace Fitscaler {

// A started instance is listed by the address of the form's published field that refers to it,
// not by its own address: the form may point that field at another instance, or clear it when
// the instance is freed, and a message for the form then reaches whatever the field refers to
// at that moment, or nothing. The field is read as a component pointer, as the model itself
// reads and clears published fields.
struct TInstanceEntry {
  TInstanceEntry() = default;
  template <class T>
  requires std::derived_from<T, vcl::TComponent> TInstanceEntry(
      T** FieldOfForm)  // NOLINT(google-explicit-constructor): an entry is its field
      : Field(reinterpret_cast<vcl::TComponent* const*>(FieldOfForm)) {}
  // The instance the field refers to now, or null.
  TFitscaler* Instance() const { return Field ? dynamic_cast<TFitscaler*>(*Field) : nullptr; }
  explicit operator bool() const { return Field != nullptr; }
  bool operator==(const TInstanceEntry&) const = default;

  vcl::TComponent* const* Field = nullptr;
};

// The published values as set, the six size limits apart.
struct TSettings {
  TResizeFormPos FormPos = rpDefault;
  bool ResizeFont = true;
  UnicodeString NoResizeFntCtl;
  UnicodeString NoResizeCtl;
  bool Enabled = true;
  bool ValidTaskbar = true;
  TExitResizeEvent OnExitResize;
};

// The form's size limits in pixels; 0 leaves a limit unset.
struct TSizeLimits {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::int32_t MaxWidth = 0;
  std::int32_t MaxHeight = 0;
  std::int32_t MinWidth = 0;
  std::int32_t MinHeight = 0;
  // Both maximum sizes set: they, not the system, bound the maximised window.
  bool MaxSet() const { return MaxWidth > 0 && MaxHeight > 0; }
  bool MinSet() const { return MinWidth > 0 && MinHeight > 0; }
};

// What a pass's scales are measured from: the reference client size, the design metrics
// stored with the form, the screen's density, and the scales of the last pass (a control
// added at run time is recorded back to scale 1 with them).
struct TScaleBasis {
  std::int32_t ReferenceWidth = 0;
  std::int32_t ReferenceHeight = 0;
  std::int32_t DesignFrmW = 0;
  std::int32_t DesignFrmH = 0;
  std::int32_t DesignDpiW = 0;
  std::int32_t DesignDpiH = 0;
  std::int32_t RunDpiW = 0;
  std::int32_t RunDpiH = 0;
  double PrevScaleX = 0.0;
  double PrevScaleY = 0.0;
  double PrevScaleF = 0.0;
};

// What changed on the form since the records last matched it, as the model tells it: lets
// run-time additions and removals cost what changed rather than the whole form. Whenever
// these lists do not describe a change, the next addition or removal looks at every
// component, as if nothing were known.
struct TPending final : vcl::TOwnedWatch {
  TPending() = default;
  TPending(const TPending&) = delete;
  TPending& operator=(const TPending&) = delete;
  ~TPending() { Watch(nullptr, nullptr); }
  // Follows Form (null: none) from now on, knowing nothing yet, until Self leaves it.
  void Watch(vcl::TComponent* Form, const vcl::TComponent* Self);
  // The records match the form as it is now: nothing is pending.
  void Matched(std::uint64_t RecordsVersion);

  vcl::TComponent* Watched = nullptr;
  const vcl::TComponent* Owned = nullptr;  // the component whose form is watched
  // The form's components made since, still on it: always the last ones of its list.
  std::unordered_set<const vcl::TComponent*> Added;
  // The names the form's components had when they left it or were renamed.
  std::vector<UnicodeString> Removed;
  // The names the form's components had when components of their own came, left or were
  // renamed (a frame's children): their children's records may be due for dropping.
  std::vector<UnicodeString> Frames;
  bool AddUnknown = true;     // the form changed in a way Added does not describe
  bool RemoveUnknown = true;  // ... Removed and Frames do not describe
  // The record lists' versions when they last matched: any other change to them is unknown.
  std::uint64_t RecordsVersion = 0;

  void OwnedInserted(vcl::TComponent& Owner, vcl::TComponent& Component, int Depth) override;
  void OwnedRemoved(vcl::TComponent& Owner, vcl::TComponent& Component, int Depth) override;
  void OwnedRenamed(vcl::TComponent& Owner, vcl::TComponent& Component, const UnicodeString& OldName,
                    int Depth) override;
};

// The records of the managed controls with what decides membership: made at run time only
// (null while designing).
struct TRecords {
  std::unique_ptr<TCtrlList> Ctrls;       // the form's own controls, keyed by name
  std::unique_ptr<TCtrlList> ChildCtrls;  // frames' children, keyed by frame and name
  std::unique_ptr<vcl::TStringList> NoResizeFntCtls;
  std::unique_ptr<vcl::TStringList> NoResizeCtls;
  std::unique_ptr<vcl::TFont> OwnerFont;  // the form's base font; null when it has none
  // The form's component count and the total of its components' own, as last matched: a
  // pass compares them with the form's to notice controls made or freed since.
  std::int32_t CtlCnt = 0;
  std::int32_t ChildCtlCnt = 0;
  std::int32_t AddCnt = 0;  // automatic names given so far
  TPending Pending;
  // Changes with every change of either list's membership.
  std::uint64_t Version() const { return Ctrls->Version() + ChildCtrls->Version(); }
};

// The link to the form's window and the unit's lists.
struct TWindowLink {
  TInstanceEntry Entry;  // set when started; the unit's registry holds the same
  UnicodeString OwnerFormName;
  win32::HWND OwnerHandle = nullptr;
  win32::LONG_PTR PrevWndProc = 0;  // what FormWndProc replaced on the window; 0: not attached
  win32::POINT MaxSize{0, 0};       // the screen size, then the maximised size the system proposed
  bool IsResized = false;           // a pass has run
  // This instance holds one use of the shared version-4 hook: the constructor and SetEnabled
  // take it, SetEnabled and the destructor give it back.
  bool HookAcquired = false;
};

// What the component keeps to follow its form from monitor to monitor (MonitorAware): the
// switch, the densities it works between, and the form's client size in reference units.
struct TMonitorState {
  // The published MonitorAware switch; it takes effect at start-up.
  bool Aware = false;
  // The density the form started at (the unit of the size limits) and the density of the
  // monitor it is on now; both 0 until a monitor-aware start-up has run.
  std::int32_t StartDpi = 0;
  std::int32_t Dpi = 0;
  // The client size in pixels of the design density, never rounded: every monitor's pixel
  // size is worked out from it, so crossing monitors cannot make it drift.
  double RefWidth = 0.0;
  double RefHeight = 0.0;
  // True while the component itself sizes or places the form: such a size is derived from the
  // reference size (or held from it by a limit or the work area) and must not be taken back.
  bool Following = false;
  // The client size in pixels last seen in the normal state: a size message that repeats it
  // reports no choice of the user's or the program's (a window's first showing does).
  std::int32_t SeenWidth = 0;
  std::int32_t SeenHeight = 0;
  // The last size message was for a maximised or minimised form: the next normal size is the
  // system restoring it, from a rectangle that may be of another monitor or density.
  bool Away = false;
  // A restoring was given the reference size; its end checks that the work area of the monitor
  // it lands on (not that of the one it was maximised on) is what held it, if anything.
  bool Restoring = false;
  // The monitor the form was last followed to; a move onto another of the same density brings
  // no density change, but may free a size that the last one's work area held.
  win32::HMONITOR Monitor = nullptr;
  // The instance follows its form's monitor: MonitorAware was on when it started. Its records
  // then hold design values, and the density of the moment is in the form's client size.
  bool Follows() const { return Aware && Dpi > 0; }
};

struct TFitscalerState {
  explicit TFitscalerState(vcl::TComponent& Component) : Self(Component) {}

  // The component itself: its owner is the form, and it is OnExitResize's sender.
  vcl::TComponent& Self;
  TSettings Settings;
  TSizeLimits Limits;
  TScaleBasis Basis;
  TRecords Records;
  TWindowLink Link;
  TMonitorState Monitor;

  // The owner as a form; null when the owner is not one (the component then stays inactive).
  vcl::TForm* OwnerForm() const { return dynamic_cast<vcl::TForm*>(Self.Owner()); }
};

inline TFitscalerState& StateOf(TFitscaler& Scaler) {
  return *Scaler.FState;
}
inline const TFitscalerState& StateOf(const TFitscaler& Scaler) {
  return *Scaler.FState;
}

}  // namespace Fitscaler
