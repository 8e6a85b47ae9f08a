// First-show placement, the size query, the drag rectangle and the resize pass, shared by
// the window procedure and the hook.
#include "window/Messages.h"

#include <exception>

#include "engine/Rounding.h"
#include "engine/State.h"
#include "vcl/Forms.h"
#include "vcl/System.h"
#include "window/MonitorDpi.h"
#include "window/Pass.h"
#include "window/Placement.h"
#include "window/Unit.h"
#include "window/WorkArea.h"

namespace Fitscaler {

namespace {

// An MDI child that is maximised or minimised is sized by its frame, not by us.
bool MdiChildNotNormal(const vcl::TForm& Form) {
  return Form.FormStyle() == vcl::fsMDIChild && Form.WindowState() != vcl::wsNormal;
}

void FirstShow(TFitscalerState& State, vcl::TForm& Form, win32::HWND Wnd, const TMessageRoute& Route) {
  if (win32::IsIconic(Wnd) || MdiChildNotNormal(Form)) return;
  if (Route.RecordScreenSize) Unit().LastScreen = ScreenSize();
  const TWorkArea area = GetWorkArea(State.Settings.ValidTaskbar, Wnd, State.Monitor.Follows());

  int width = LimitNow(State, State.Limits.Width);
  int height = LimitNow(State, State.Limits.Height);
  if (width > 0 && height > 0) {
    ChooseWindowSize(State, Form, width, height);
  } else {
    win32::RECT window{};
    win32::GetWindowRect(Wnd, &window);
    width = window.right - window.left;
    height = window.bottom - window.top;
  }
  if (width > area.Width) width = area.Width;
  if (height > area.Height) height = area.Height;
  // What the area holds the form to is no size of the program's.
  const TFollowing placing(State.Monitor);
  PlaceForm(Form, State.Settings.FormPos, State.Settings.ValidTaskbar, width, height,
            State.Monitor.Follows());
}

// Where a maximised window of Size may stand on one axis: it keeps its place where it can,
// judged by its present edges, and stays clear of a taskbar on the near edge.
int MaxPosition(int Near, int Far, int Area, int Size, bool BarOnNearEdge, int Thickness) {
  const int bar = BarOnNearEdge ? Thickness : 0;
  if (Near < 0) return bar;
  if (Far <= Area) return (BarOnNearEdge && Near <= Thickness) ? Thickness : Near;
  return Area - Size + bar;
}

void SizeQuery(TFitscalerState& State, vcl::TForm& Form, win32::HWND Wnd, win32::MINMAXINFO& Info,
               const TMessageRoute& Route) {
  if (win32::IsIconic(Wnd) || MdiChildNotNormal(Form)) return;
  // On another monitor the answer is relative to its area: the system moves it there.
  const TWorkArea area = GetWorkArea(State.Settings.ValidTaskbar, Wnd, State.Monitor.Follows());
  const win32::POINT origin = area.Origin;
  const int across = area.TaskbarAcross();
  const int down = area.TaskbarDown();
  int areaWidth = area.Width;
  int areaHeight = area.Height;

  win32::POINT size = Info.ptMaxSize;
  win32::POINT position = Info.ptMaxPosition;
  const bool maxInForce = State.Limits.MaxSet();
  if (maxInForce) {
    size = {LimitNow(State, State.Limits.MaxWidth), LimitNow(State, State.Limits.MaxHeight)};
  } else if (Route.MaximisedBranch && win32::IsZoomed(Wnd) && origin.x == 0 && origin.y == 0) {
    // (Only on the primary: another monitor's area never starts at the primary's corner, and
    // there the system's proposal, made for the primary, would hold the form to its size.)
    State.Link.MaxSize = Info.ptMaxSize;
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
    win32::OffsetRect(&window, Saturate(-static_cast<long long>(origin.x)),
                      Saturate(-static_cast<long long>(origin.y)));
    position.x =
        MaxPosition(window.left, window.right, areaWidth, size.x, area.Edge == TTaskbarEdge::Left, across);
    position.y =
        MaxPosition(window.top, window.bottom, areaHeight, size.y, area.Edge == TTaskbarEdge::Top, down);
    if (position.x < 0) position.x = 0;
    if (position.y < 0) position.y = 0;
  }
  if (Route.TaskbarShift) {
    if (area.Edge == TTaskbarEdge::Top) position.y -= down;
    if (area.Edge == TTaskbarEdge::Left) position.x -= across;
  }

  Info.ptMaxSize = size;
  Info.ptMaxTrackSize = size;
  Info.ptMaxPosition = position;
}

// The drag moves only the right and bottom edges back into range, whichever edge is dragged.
void DragRectangle(const TFitscalerState& State, win32::RECT& Rect) {
  const TSizeLimits& limits = State.Limits;
  if (limits.MaxSet()) {
    const int maxWidth = LimitNow(State, limits.MaxWidth);
    const int maxHeight = LimitNow(State, limits.MaxHeight);
    if (maxWidth < Rect.right - Rect.left) Rect.right = Rect.left + maxWidth;
    if (maxHeight < Rect.bottom - Rect.top) Rect.bottom = Rect.top + maxHeight;
  }
  if (limits.MinSet()) {
    const int minWidth = LimitNow(State, limits.MinWidth);
    const int minHeight = LimitNow(State, limits.MinHeight);
    if (minWidth > Rect.right - Rect.left) Rect.right = Rect.left + minWidth;
    if (minHeight > Rect.bottom - Rect.top) Rect.bottom = Rect.top + minHeight;
  }
}

// Only records the new screen size: what a form should do when the screen changes under
// it is not settled.
void ScreenPaint(const TFitscalerState& State, win32::HWND Wnd) {
  if (!State.Link.IsResized || win32::IsIconic(Wnd)) return;
  const TScreenSize now = ScreenSize();
  TScreenSize& last = Unit().LastScreen;
  if (now.Width != last.Width || now.Height != last.Height) last = now;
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

void Act(TFitscalerState& State, win32::HWND Wnd, win32::UINT Msg, win32::WPARAM WParam, win32::LPARAM LParam,
         const TMessageRoute& Route) {
  vcl::TForm* form = State.OwnerForm();
  if (form == nullptr) return;
  switch (Msg) {
    case win32::WM_SHOWWINDOW:
      if ((WParam & 0xFF) == 1 && !State.Link.IsResized) FirstShow(State, *form, Wnd, Route);
      break;
    case win32::WM_GETMINMAXINFO:
      SizeQuery(State, *form, Wnd, *reinterpret_cast<win32::MINMAXINFO*>(LParam), Route);
      break;
    case win32::WM_SIZING:
      DragRectangle(State, *reinterpret_cast<win32::RECT*>(LParam));
      break;
    case win32::WM_SIZE:
      NoteClientSize(State, WParam, win32::LOWORD(LParam), win32::HIWORD(LParam));
      // The pass itself leaves a minimised window alone.
      ResizeCtrls(State, Wnd, WParam, win32::LOWORD(LParam), win32::HIWORD(LParam), Route.CustomStyleBranch);
      break;
    case win32::WM_WINDOWPOSCHANGING:
      KeepRestoredSize(State, *form, Wnd, *reinterpret_cast<win32::WINDOWPOS*>(LParam));
      break;
    case win32::WM_WINDOWPOSCHANGED:
      FollowMonitorArea(State, *form, Wnd, *reinterpret_cast<const win32::WINDOWPOS*>(LParam));
      break;
    case win32::WM_DPICHANGED:
      FollowDensity(State, *form, Wnd, WParam, *reinterpret_cast<const win32::RECT*>(LParam));
      break;
    case win32::WM_NCPAINT:
      if (Route.WatchScreenSize) ScreenPaint(State, Wnd);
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
    if (instance != nullptr && StateOf(*instance).Settings.Enabled)
      Act(StateOf(*instance), Wnd, Msg, WParam, LParam, Route);
  } catch (...) {
    vcl::Application().HandleException(std::current_exception());
  }
}

}  // namespace Fitscaler
