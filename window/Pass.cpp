// The resize pass as a form's size message runs it.
#include "window/Pass.h"

#include "engine/ResizePass.h"
#include "engine/Rounding.h"
#include "vcl/Themes.h"
#include "window/WorkArea.h"

namespace Fitscaler {

namespace {

// Puts a maximised form's right and bottom edges back inside the work area (maximum size
// set), or, under a custom style, stretches them to the size the system proposed.
void CorrectMaximised(const TFitscalerState& State, win32::HWND Wnd, bool CustomStyleBranch) {
  win32::RECT rc{};
  if (State.Limits.MaxSet()) {
    const bool validTaskbar = State.Settings.ValidTaskbar;
    // Another monitor's area: its far edges on the virtual screen.
    const TWorkArea area = GetWorkArea(validTaskbar, Wnd, State.Monitor.Follows());
    int areaW = Saturate(0LL + area.Width + area.Origin.x);
    int areaH = Saturate(0LL + area.Height + area.Origin.y);
    win32::GetWindowRect(Wnd, &rc);
    // With the taskbar at the top or left the area starts after it: its limit moves by the
    // taskbar's thickness.
    if (area.Edge == TTaskbarEdge::Top && validTaskbar) areaH += area.TaskbarDown();
    if (area.Edge == TTaskbarEdge::Left && validTaskbar) areaW += area.TaskbarAcross();
    if (rc.bottom > areaH || rc.right > areaW) {
      const int width = rc.right - rc.left;
      const int height = rc.bottom - rc.top;
      const int top = rc.bottom > areaH ? areaH - height : rc.top;
      const int left = rc.right > areaW ? areaW - width : rc.left;
      win32::MoveWindow(Wnd, left, top, width, height, win32::TRUE);
    }
  } else if (CustomStyleBranch && vcl::TStyleManager::IsCustomStyleActive()) {
    const win32::POINT maxSize = State.Link.MaxSize;
    win32::GetWindowRect(Wnd, &rc);
    win32::MoveWindow(Wnd, rc.left, rc.top, maxSize.x - rc.left, maxSize.y - rc.top, win32::TRUE);
  }
}

}  // namespace

void ResizeCtrls(TFitscalerState& State, win32::HWND Wnd, win32::WPARAM SizeKind, win32::WORD ClientWidth,
                 win32::WORD ClientHeight, bool CustomStyleBranch) {
  // A minimised window has no layout to follow; an instance without records (designer)
  // has nothing to scale.
  if (SizeKind == win32::SIZE_MINIMIZED || !State.Self.Owner() || !State.Records.Ctrls) return;
  const TScales s = ScaleLayout(State, Wnd, ClientWidth, ClientHeight);
  if (SizeKind == win32::SIZE_MAXIMIZED) CorrectMaximised(State, Wnd, CustomStyleBranch);
  if (State.Settings.OnExitResize) State.Settings.OnExitResize(&State.Self, s.X, s.Y);
  State.Link.IsResized = true;
}

}  // namespace Fitscaler
