// The form on monitors of different density: its size in reference units is the one truth,
// and every monitor's pixel size, the window size for WM_GETDPISCALEDSIZE and the size
// applied at WM_DPICHANGED are worked out from it afresh.
#include "window/MonitorDpi.h"

#include <exception>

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

// Marks the component's own sizing for its whole length, errors included.
class TFollowing {
 public:
  explicit TFollowing(TMonitorState& State) : state_(State) { state_.Following = true; }
  ~TFollowing() { state_.Following = false; }
  TFollowing(const TFollowing&) = delete;
  TFollowing& operator=(const TFollowing&) = delete;

 private:
  TMonitorState& state_;
};

struct TClientSize {
  int Width;
  int Height;
};

TClientSize ClientAtDpi(const TFitscalerState& I, int Dpi) {
  return {RefToPixels(I.Monitor.RefWidth, Dpi, I.Basis.DesignDpiW),
          RefToPixels(I.Monitor.RefHeight, Dpi, I.Basis.DesignDpiH)};
}

// Sizes the form for the density it is on now (placing it at At when given). Where the
// system or a limit holds it to another size, the reference stays: back on a monitor with
// room the form has its own size again.
void SizeToReference(TFitscalerState& I, const vcl::TForm& Form, win32::HWND Wnd, const win32::RECT* At) {
  TMonitorState& m = I.Monitor;
  const TClientSize want = ClientAtDpi(I, m.Dpi);
  const win32::SIZE outer = WindowSizeAt(Form, want.Width, want.Height, m.Dpi);
  TFollowing following(m);
  const win32::UINT flags = win32::SWP_NOZORDER | win32::SWP_NOACTIVATE | (At ? 0 : win32::SWP_NOMOVE);
  win32::SetWindowPos(Wnd, nullptr, At ? At->left : 0, At ? At->top : 0, outer.cx, outer.cy, flags);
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

void StartOnMonitor(TFitscalerState& I, vcl::TForm& Form, bool DensityStored) {
  const win32::HWND wnd = I.Link.OwnerHandle;
  TScaleBasis& basis = I.Basis;
  int dpi = static_cast<int>(win32::GetDpiForWindow(wnd));
  if (dpi <= 0) dpi = basis.RunDpiH;
  if (dpi <= 0) return;
  if (!DensityStored) {
    basis.DesignDpiW = dpi;
    basis.DesignDpiH = dpi;
  }
  basis.RunDpiW = dpi;
  basis.RunDpiH = dpi;
  TMonitorState& m = I.Monitor;
  m.StartDpi = dpi;
  m.Dpi = dpi;
  m.RefWidth = basis.ReferenceWidth;
  m.RefHeight = basis.ReferenceHeight;

  // The records hold design values: the layout appears once a pass has run at the client
  // size for this density, whether or not sizing the window delivered a size message.
  bool& resized = I.Link.IsResized;
  resized = false;
  if (!win32::IsIconic(wnd) && !win32::IsZoomed(wnd)) SizeToReference(I, Form, wnd, nullptr);
  if (!resized) {
    win32::RECT client{};
    win32::GetClientRect(wnd, &client);
    ResizeCtrls(I, wnd, win32::IsZoomed(wnd) ? win32::SIZE_MAXIMIZED : win32::SIZE_RESTORED,
                static_cast<win32::WORD>(client.right), static_cast<win32::WORD>(client.bottom));
  }
  // Still the first showing's to place the form.
  resized = false;
}

void NoteClientSize(TFitscalerState& I, win32::WPARAM SizeKind, int ClientWidth, int ClientHeight) {
  TMonitorState& m = I.Monitor;
  if (!m.Follows() || m.Following) return;
  // A minimised or maximised form comes back to the size it had before.
  if (SizeKind == win32::SIZE_MINIMIZED || SizeKind == win32::SIZE_MAXIMIZED) return;
  m.RefWidth = PixelsToRef(ClientWidth, m.Dpi, I.Basis.DesignDpiW);
  m.RefHeight = PixelsToRef(ClientHeight, m.Dpi, I.Basis.DesignDpiH);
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
    const TClientSize client = ClientAtDpi(state, dpi);
    *reinterpret_cast<win32::SIZE*>(LParam) = WindowSizeAt(*form, client.Width, client.Height, dpi);
    return true;
  } catch (...) {
    vcl::Application().HandleException(std::current_exception());
    return false;
  }
}

void FollowDensity(TFitscalerState& I, vcl::TForm& Form, win32::HWND Wnd, win32::WPARAM WParam,
                   const win32::RECT& Suggested) {
  if (!I.Monitor.Follows()) return;
  const int dpi = win32::LOWORD(static_cast<win32::LPARAM>(WParam));
  if (dpi <= 0) return;
  I.Monitor.Dpi = dpi;
  I.Basis.RunDpiW = dpi;
  I.Basis.RunDpiH = dpi;
  // The system places a maximised form itself; the size message of its new frame re-lays it.
  if (win32::IsZoomed(Wnd) || win32::IsIconic(Wnd)) return;
  SizeToReference(I, Form, Wnd, &Suggested);
}

}  // namespace Fitscaler
