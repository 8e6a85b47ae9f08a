// The form on monitors of different density: its size in reference units is the one truth,
// and every monitor's pixel size, the window size for WM_GETDPISCALEDSIZE, the size applied at
// WM_DPICHANGED, at a restoring and on another monitor's work area are worked out from it
// afresh. Only sizes the user or the program choose change it.
#include "window/MonitorDpi.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/Rounding.h"
#include "vcl/Forms.h"
#include "window/Pass.h"
#include "window/Unit.h"

namespace Fitscaler {

namespace {

// The window size around a client size at a density, with the frame the form's style has
// there.
win32::SIZE WindowSizeAt(const vcl::TForm& Form, int ClientWidth, int ClientHeight, int Dpi) {
  win32::RECT r{0, 0, ClientWidth, ClientHeight};
  if (!win32::AdjustWindowRectExForDpi(&r, Form.WindowStyle(), win32::FALSE, Form.WindowExStyle(),
                                       static_cast<win32::UINT>(Dpi)))
    win32::AdjustWindowRectEx(&r, Form.WindowStyle(), win32::FALSE, Form.WindowExStyle());
  return {Saturate(0LL + r.right - r.left), Saturate(0LL + r.bottom - r.top)};
}

struct TClientSize {
  int Width;
  int Height;
};

TClientSize ClientAtDpi(const TFitscalerState& State, int Dpi) {
  return {RefToPixels(State.Monitor.RefWidth, Dpi, State.Basis.DesignDpiW),
          RefToPixels(State.Monitor.RefHeight, Dpi, State.Basis.DesignDpiH)};
}

// The window size around the reference size at a density.
win32::SIZE WindowAtDpi(const TFitscalerState& State, const vcl::TForm& Form, int Dpi) {
  const TClientSize client = ClientAtDpi(State, Dpi);
  return WindowSizeAt(Form, client.Width, client.Height, Dpi);
}

// The client size in pixels that the form has now, as seen in the normal state.
void SeeClient(TMonitorState& m, win32::HWND Wnd) {
  win32::RECT client{};
  if (!win32::GetClientRect(Wnd, &client)) return;
  m.SeenWidth = client.right;
  m.SeenHeight = client.bottom;
}

// Sizes the form for the density it is on now (placing it at At when given). Where the
// system or a limit holds it to another size, the reference stays: back on a monitor with
// room the form has its own size again.
void SizeToReference(TFitscalerState& State, const vcl::TForm& Form, win32::HWND Wnd, const win32::RECT* At) {
  TMonitorState& m = State.Monitor;
  const win32::SIZE outer = WindowAtDpi(State, Form, m.Dpi);
  TFollowing following(m);
  const win32::UINT flags = win32::SWP_NOZORDER | win32::SWP_NOACTIVATE | (At ? 0 : win32::SWP_NOMOVE);
  win32::SetWindowPos(Wnd, nullptr, At ? At->left : 0, At ? At->top : 0, outer.cx, outer.cy, flags);
  SeeClient(m, Wnd);
}

}  // namespace

std::int32_t RefToPixels(double Ref, std::int32_t Dpi, std::int32_t DesignDpi) {
  if (Dpi <= 0 || DesignDpi <= 0) return HalfUp(Ref);
  return HalfUp(Ref * Dpi / DesignDpi);
}

double PixelsToRef(std::int32_t Pixels, std::int32_t Dpi, std::int32_t DesignDpi) {
  if (Dpi <= 0 || DesignDpi <= 0) return Pixels;
  return static_cast<double>(Pixels) * DesignDpi / Dpi;
}

std::int32_t LimitAt(std::int32_t Limit, std::int32_t FromDpi, std::int32_t ToDpi) {
  if (FromDpi <= 0 || ToDpi <= 0 || FromDpi == ToDpi) return Limit;
  return HalfUp(static_cast<double>(Limit) * ToDpi / FromDpi);
}

std::int32_t LimitNow(const TFitscalerState& State, std::int32_t Limit) {
  if (!State.Monitor.Follows()) return Limit;
  return LimitAt(Limit, State.Monitor.StartDpi, State.Monitor.Dpi);
}

void StartOnMonitor(TFitscalerState& State, vcl::TForm& Form, bool DensityStored) {
  const win32::HWND wnd = State.Link.OwnerHandle;
  TScaleBasis& basis = State.Basis;
  int dpi = static_cast<int>(win32::GetDpiForWindow(wnd));
  if (dpi <= 0) dpi = basis.RunDpiH;
  if (dpi <= 0) return;
  if (!DensityStored) {
    basis.DesignDpiW = dpi;
    basis.DesignDpiH = dpi;
  }
  basis.RunDpiW = dpi;
  basis.RunDpiH = dpi;
  TMonitorState& m = State.Monitor;
  m.StartDpi = dpi;
  m.Dpi = dpi;
  m.RefWidth = basis.ReferenceWidth;
  m.RefHeight = basis.ReferenceHeight;
  m.Monitor = win32::MonitorFromWindow(wnd, win32::MONITOR_DEFAULTTONEAREST);
  m.Away = win32::IsIconic(wnd) || win32::IsZoomed(wnd);

  // The records hold design values: the layout appears once a pass has run at the client
  // size for this density, whether or not sizing the window delivered a size message.
  bool& resized = State.Link.IsResized;
  resized = false;
  if (!m.Away) SizeToReference(State, Form, wnd, nullptr);
  if (!resized) {
    win32::RECT client{};
    win32::GetClientRect(wnd, &client);
    ResizeCtrls(State, wnd, win32::IsZoomed(wnd) ? win32::SIZE_MAXIMIZED : win32::SIZE_RESTORED,
                static_cast<win32::WORD>(client.right), static_cast<win32::WORD>(client.bottom));
  }
  // Still the first showing's to place the form.
  resized = false;
}

void NoteClientSize(TFitscalerState& State, win32::WPARAM SizeKind, int ClientWidth, int ClientHeight) {
  TMonitorState& m = State.Monitor;
  if (!m.Follows()) return;
  // A minimised or maximised form comes back to the size it had before.
  if (SizeKind == win32::SIZE_MINIMIZED || SizeKind == win32::SIZE_MAXIMIZED) {
    m.Away = true;
    return;
  }
  // The system's restoring, and the component's own sizing, are no choice of a size. Nor, on
  // each axis, is a size the form had already or the one the reference gives at this density:
  // the reference stays unrounded.
  const bool chosen = !m.Following && !m.Away;
  m.Away = false;
  const TClientSize now = ClientAtDpi(State, m.Dpi);
  if (chosen && ClientWidth != m.SeenWidth && ClientWidth != now.Width)
    m.RefWidth = PixelsToRef(ClientWidth, m.Dpi, State.Basis.DesignDpiW);
  if (chosen && ClientHeight != m.SeenHeight && ClientHeight != now.Height)
    m.RefHeight = PixelsToRef(ClientHeight, m.Dpi, State.Basis.DesignDpiH);
  m.SeenWidth = ClientWidth;
  m.SeenHeight = ClientHeight;
}

void ChooseWindowSize(TFitscalerState& State, const vcl::TForm& Form, int Width, int Height) {
  TMonitorState& m = State.Monitor;
  if (!m.Follows()) return;
  const win32::SIZE frame = WindowSizeAt(Form, 0, 0, m.Dpi);
  m.RefWidth = PixelsToRef(std::max(0, Width - frame.cx), m.Dpi, State.Basis.DesignDpiW);
  m.RefHeight = PixelsToRef(std::max(0, Height - frame.cy), m.Dpi, State.Basis.DesignDpiH);
}

void KeepRestoredSize(TFitscalerState& State, const vcl::TForm& Form, win32::HWND Wnd,
                      win32::WINDOWPOS& Pos) {
  TMonitorState& m = State.Monitor;
  // The component's own sizing is to the kept size already; it is no restoring, and marking it
  // as one would outlive it when it changes no rectangle (no WM_WINDOWPOSCHANGED follows then)
  // and take the next size the program gives for a restoring.
  if (!m.Follows() || !m.Away || m.Following || (Pos.flags & win32::SWP_NOSIZE) != 0 ||
      win32::IsIconic(Wnd) || win32::IsZoomed(Wnd))
    return;
  const win32::SIZE outer = WindowAtDpi(State, Form, m.Dpi);
  Pos.cx = outer.cx;
  Pos.cy = outer.cy;
  m.Restoring = true;
}

void FollowMonitorArea(TFitscalerState& State, const vcl::TForm& Form, win32::HWND Wnd,
                       const win32::WINDOWPOS& Pos) {
  TMonitorState& m = State.Monitor;
  const bool restored = std::exchange(m.Restoring, false);
  if (!m.Follows() || m.Following || win32::IsIconic(Wnd) || win32::IsZoomed(Wnd)) return;
  if (!restored && (Pos.flags & win32::SWP_NOMOVE) != 0) return;
  const win32::HMONITOR monitor = win32::MonitorFromWindow(Wnd, win32::MONITOR_DEFAULTTONEAREST);
  if (monitor == nullptr || (!restored && monitor == m.Monitor)) return;
  // Onto a monitor of another density the density change follows and sizes the form.
  win32::UINT dpiX = 0;
  win32::UINT dpiY = 0;
  if (win32::GetDpiForMonitor(monitor, win32::MDT_EFFECTIVE_DPI, &dpiX, &dpiY) != win32::S_OK ||
      static_cast<int>(dpiY) != m.Dpi)
    return;
  m.Monitor = monitor;
  // A size that came with a move is the mover's own; a restoring's is the component's. Sized
  // again, the form is held by this monitor's area, or freed from the last one's.
  if (restored || (Pos.flags & win32::SWP_NOSIZE) != 0) SizeToReference(State, Form, Wnd, nullptr);
}

bool AnswerDpiScaledSize(win32::HWND Wnd, win32::WPARAM WParam, win32::LPARAM LParam) noexcept {
  try {
    TFitscaler* instance = FindInstance(Wnd);
    if (instance == nullptr || LParam == 0) return false;
    const TFitscalerState& state = StateOf(*instance);
    if (!state.Settings.Enabled || !state.Monitor.Follows()) return false;
    const vcl::TForm* form = state.OwnerForm();
    const int dpi = static_cast<int>(win32::LOWORD(static_cast<win32::LPARAM>(WParam)));
    if (form == nullptr || dpi <= 0 || win32::IsZoomed(Wnd) || win32::IsIconic(Wnd)) return false;
    *reinterpret_cast<win32::SIZE*>(LParam) = WindowAtDpi(state, *form, dpi);
    return true;
  } catch (...) {
    vcl::Application().HandleException(std::current_exception());
    return false;
  }
}

void FollowDensity(TFitscalerState& State, vcl::TForm& Form, win32::HWND Wnd, win32::WPARAM WParam,
                   const win32::RECT& Suggested) {
  if (!State.Monitor.Follows()) return;
  const int dpi = win32::LOWORD(static_cast<win32::LPARAM>(WParam));
  if (dpi <= 0) return;
  State.Monitor.Dpi = dpi;
  State.Monitor.Monitor = win32::MonitorFromWindow(Wnd, win32::MONITOR_DEFAULTTONEAREST);
  State.Basis.RunDpiW = dpi;
  State.Basis.RunDpiH = dpi;
  // The system places a maximised form itself; the size message of its new frame re-lays it,
  // and the restoring takes the reference size for the density of the moment.
  if (win32::IsZoomed(Wnd) || win32::IsIconic(Wnd)) return;
  SizeToReference(State, Form, Wnd, &Suggested);
}

}  // namespace Fitscaler
