// First-show placement, the size query, the drag rectangle and the resize pass, shared by
// the window procedure and the hook.
#include "window/Messages.h"

#include <exception>

#include "fitscaler/Fitscaler.h"
#include "package/Globals.h"
#include "vcl/Forms.h"
#include "vcl/System.h"
#include "window/WorkArea.h"

namespace Fitscaler {

namespace {

bool MinSizeInForce(const TFitscaler& I) {
  return I.FFormMinWidth > 0 && I.FFormMinHeight > 0;
}

// An MDI child that is maximised or minimised is sized by its frame, not by us.
bool MdiChildNotNormal(const vcl::TForm& Form) {
  return Form.FormStyle() == vcl::fsMDIChild && Form.WindowState() != vcl::wsNormal;
}

void RecordScreenSize() {
  LastScreenWidth = win32::GetSystemMetrics(win32::SM_CXSCREEN);
  LastScreenHeight = win32::GetSystemMetrics(win32::SM_CYSCREEN);
}

void FirstShow(TFitscaler& I, vcl::TForm& Form, win32::HWND Wnd, const TMessageRoute& Route) {
  if (win32::IsIconic(Wnd) || MdiChildNotNormal(Form)) return;
  if (Route.RecordScreenSize) RecordScreenSize();
  int areaWidth = 0;
  int areaHeight = 0;
  int edge = tbNone;
  GetWorkArea(areaWidth, areaHeight, edge, I.FValidTaskbar);

  int width = I.FFormWidth;
  int height = I.FFormHeight;
  if (!(width > 0 && height > 0)) {
    win32::RECT window{};
    win32::GetWindowRect(Wnd, &window);
    width = window.right - window.left;
    height = window.bottom - window.top;
  }
  if (width > areaWidth) width = areaWidth;
  if (height > areaHeight) height = areaHeight;
  PlaceForm(Form, I.FFormPos, I.FValidTaskbar, width, height);
}

// Where a maximised window of Size may stand on one axis: it keeps its place where it can,
// judged by its present edges, and stays clear of a taskbar on the near edge.
int MaxPosition(int Near, int Far, int Area, int Size, bool BarOnNearEdge, int Thickness) {
  const int bar = BarOnNearEdge ? Thickness : 0;
  if (Near < 0) return bar;
  if (Far <= Area) return (BarOnNearEdge && Near <= Thickness) ? Thickness : Near;
  return Area - Size + bar;
}

void SizeQuery(TFitscaler& I, vcl::TForm& Form, win32::HWND Wnd, win32::MINMAXINFO& Info,
               const TMessageRoute& Route) {
  if (win32::IsIconic(Wnd) || MdiChildNotNormal(Form)) return;
  int areaWidth = 0;
  int areaHeight = 0;
  int edge = tbNone;
  const win32::RECT bar = GetWorkArea(areaWidth, areaHeight, edge, I.FValidTaskbar).rc;
  const int across = bar.right - bar.left;
  const int down = bar.bottom - bar.top;

  win32::POINT size = Info.ptMaxSize;
  win32::POINT position = Info.ptMaxPosition;
  const bool maxInForce = I.MaxSizeSet();
  if (maxInForce) {
    size = {I.FFormMaxWidth, I.FFormMaxHeight};
  } else if (Route.MaximisedBranch && win32::IsZoomed(Wnd)) {
    I.FMaxSize = Info.ptMaxSize;
    return;
  } else {
    // A negative proposal reaches past the area by that much; widen the area to match.
    if (Info.ptMaxSize.x < 0) areaWidth -= Info.ptMaxSize.x;
    if (Info.ptMaxSize.y < 0) areaHeight -= Info.ptMaxSize.y;
    size = {areaWidth, areaHeight};
  }
  if (size.x > areaWidth) size.x = areaWidth;
  if (size.y > areaHeight) size.y = areaHeight;

  if (maxInForce) {
    win32::RECT window{};
    win32::GetWindowRect(Wnd, &window);
    position.x = MaxPosition(window.left, window.right, areaWidth, size.x, edge == tbLeft, across);
    position.y = MaxPosition(window.top, window.bottom, areaHeight, size.y, edge == tbTop, down);
    if (position.x < 0) position.x = 0;
    if (position.y < 0) position.y = 0;
  }
  if (Route.TaskbarShift) {
    if (edge == tbTop) position.y -= down;
    if (edge == tbLeft) position.x -= across;
  }

  Info.ptMaxSize = size;
  Info.ptMaxTrackSize = size;
  Info.ptMaxPosition = position;
}

// The drag moves only the right and bottom edges back into range, whichever edge is dragged.
void DragRectangle(const TFitscaler& I, win32::RECT& Rect) {
  if (I.MaxSizeSet()) {
    if (I.FFormMaxWidth < Rect.right - Rect.left) Rect.right = Rect.left + I.FFormMaxWidth;
    if (I.FFormMaxHeight < Rect.bottom - Rect.top) Rect.bottom = Rect.top + I.FFormMaxHeight;
  }
  if (MinSizeInForce(I)) {
    if (I.FFormMinWidth > Rect.right - Rect.left) Rect.right = Rect.left + I.FFormMinWidth;
    if (I.FFormMinHeight > Rect.bottom - Rect.top) Rect.bottom = Rect.top + I.FFormMinHeight;
  }
}

// Only records the new screen size: what a form should do when the screen changes under
// it is not settled.
void ScreenPaint(const TFitscaler& I, win32::HWND Wnd) {
  if (!I.FIsResized || win32::IsIconic(Wnd)) return;
  if (win32::GetSystemMetrics(win32::SM_CXSCREEN) != LastScreenWidth ||
      win32::GetSystemMetrics(win32::SM_CYSCREEN) != LastScreenHeight)
    RecordScreenSize();
}

}  // namespace

TMessageRoute WndProcRoute() {
  TMessageRoute route;
  route.MaximisedBranch = true;
  route.CustomStyleBranch = true;
  return route;
}

TMessageRoute HookRoute() {
  const bool v410 = IsVersion410();
  TMessageRoute route;
  route.TaskbarShift = v410;
  route.RecordScreenSize = true;
  route.WatchScreenSize = v410;
  return route;
}

namespace {

void Act(TFitscaler& Instance, win32::HWND Wnd, win32::UINT Msg, win32::WPARAM WParam, win32::LPARAM LParam,
         const TMessageRoute& Route) {
  vcl::TForm* form = Instance.OwnerForm();
  if (form == nullptr) return;
  switch (Msg) {
    case win32::WM_SHOWWINDOW:
      if ((WParam & 0xFF) == 1 && !Instance.FIsResized) FirstShow(Instance, *form, Wnd, Route);
      break;
    case win32::WM_GETMINMAXINFO:
      SizeQuery(Instance, *form, Wnd, *reinterpret_cast<win32::MINMAXINFO*>(LParam), Route);
      break;
    case win32::WM_SIZING:
      DragRectangle(Instance, *reinterpret_cast<win32::RECT*>(LParam));
      break;
    case win32::WM_SIZE:
      // The pass itself leaves a minimised window alone.
      Instance.ResizeCtrls(Wnd, WParam, win32::LOWORD(LParam), win32::HIWORD(LParam),
                           Route.CustomStyleBranch);
      break;
    case win32::WM_NCPAINT:
      if (Route.WatchScreenSize) ScreenPaint(Instance, Wnd);
      break;
    default:
      break;
  }
}

}  // namespace

void HandleMessage(win32::HWND Wnd, win32::UINT Msg, win32::WPARAM WParam, win32::LPARAM LParam,
                   const TMessageRoute& Route) noexcept {
  try {
    TFitscaler* instance = FindInstance(Wnd);
    if (instance != nullptr && instance->FEnabled) Act(*instance, Wnd, Msg, WParam, LParam, Route);
  } catch (...) {
    vcl::Application().HandleException(std::current_exception());
  }
}

}  // namespace Fitscaler
