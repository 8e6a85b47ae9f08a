// Following the form from monitor to monitor (MonitorAware): the start on the form's own
// monitor, the answers to a change of density, the size a restored or moved form takes back,
// and the size limits in the monitor's pixels.
// The arithmetic is kept in pure functions of values so that it can be checked on its own.
#pragma once

#include <cstdint>
#include <utility>

#include "engine/State.h"
#include "win32/win32.h"

namespace Fitscaler {

// Ref reference units (pixels at DesignDpi) in pixels at Dpi, rounded half up. A density of
// 0 leaves the value as it is, as the resize pass treats a screen without a density.
std::int32_t RefToPixels(double Ref, std::int32_t Dpi, std::int32_t DesignDpi);
// Pixels at Dpi in reference units, unrounded.
double PixelsToRef(std::int32_t Pixels, std::int32_t Dpi, std::int32_t DesignDpi);
// A size limit given in pixels at FromDpi, in pixels at ToDpi; 0 (no limit) stays 0.
std::int32_t LimitAt(std::int32_t Limit, std::int32_t FromDpi, std::int32_t ToDpi);

// A size limit of the instance (pixels of the start-up density) in pixels of the monitor
// the form is on now; unchanged for an instance that does not follow its monitor.
std::int32_t LimitNow(const TFitscalerState& State, std::int32_t Limit);

// Marks the component's own sizing or placing of the form for its whole length, errors
// included: a size it gives is derived from the reference size and is not taken back into it.
// One may run inside another (a placing that takes the form to another density); the outer
// one's mark stays.
class TFollowing {
 public:
  explicit TFollowing(TMonitorState& State) : state_(State), outer_(std::exchange(State.Following, true)) {}
  ~TFollowing() { state_.Following = outer_; }
  TFollowing(const TFollowing&) = delete;
  TFollowing& operator=(const TFollowing&) = delete;

 private:
  TMonitorState& state_;
  bool outer_;
};

// The end of a monitor-aware start-up: the density of the form's monitor becomes the
// run-time density, and the form takes its design client size at that density with its
// controls laid out for it. DensityStored says whether the form file gave a design density.
void StartOnMonitor(TFitscalerState& State, vcl::TForm& Form, bool DensityStored);
// A size message: a size the user or the program chose becomes the new reference size; the
// component's own sizes, the system's restoring and sizes already seen leave it unrounded.
void NoteClientSize(TFitscalerState& State, win32::WPARAM SizeKind, int ClientWidth, int ClientHeight);
// The program's starting window size (FormWidth x FormHeight, in pixels of the density now)
// becomes the reference size, whether or not the work area then holds the form to less.
void ChooseWindowSize(TFitscalerState& State, const vcl::TForm& Form, int Width, int Height);
// WM_WINDOWPOSCHANGING: a maximised or minimised form being restored takes the window size of
// its reference size at the density of the moment, not the rectangle it left, which may date
// from another monitor or density.
void KeepRestoredSize(TFitscalerState& State, const vcl::TForm& Form, win32::HWND Wnd, win32::WINDOWPOS& Pos);
// WM_WINDOWPOSCHANGED: a form moved onto another monitor of the same density gets no density
// change, and a restored one was held by the work area of the monitor it was minimised or
// maximised on; sized for its reference size again, it is held by the area of the monitor it
// is on now, or freed from the last one's.
void FollowMonitorArea(TFitscalerState& State, const vcl::TForm& Form, win32::HWND Wnd,
                       const win32::WINDOWPOS& Pos);
// WM_GETDPISCALEDSIZE for FormWndProc: fills in the window size for the new density and
// returns true when the form's instance follows its monitor. No exception leaves.
bool AnswerDpiScaledSize(win32::HWND Wnd, win32::WPARAM WParam, win32::LPARAM LParam) noexcept;
// WM_DPICHANGED: takes the new density and puts the form at the suggested place with the
// size worked out from the reference size; the size message that follows re-lays it.
void FollowDensity(TFitscalerState& State, vcl::TForm& Form, win32::HWND Wnd, win32::WPARAM WParam,
                   const win32::RECT& Suggested);

}  // namespace Fitscaler
