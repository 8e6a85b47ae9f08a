// Placing the form at one of nine positions of the work area.
#include "window/Placement.h"

#include "engine/Rounding.h"
#include "vcl/System.h"
#include "window/Unit.h"
#include "window/WorkArea.h"

namespace Fitscaler {

namespace {

enum class Line { Keep, Start, Centre, End };

// The nine positions run row by row, each row left to right; anything else keeps the
// form where it is.
Line ColumnOf(TResizeFormPos Pos) {
  if (Pos < rpTopLeft || Pos > rpBottomRight) return Line::Keep;
  return static_cast<Line>(static_cast<int>(Line::Start) + (Pos - rpTopLeft) % 3);
}
Line RowOf(TResizeFormPos Pos) {
  if (Pos < rpTopLeft || Pos > rpBottomRight) return Line::Keep;
  return static_cast<Line>(static_cast<int>(Line::Start) + (Pos - rpTopLeft) / 3);
}

// One axis of the position. With the margin correction the visible frame (Size less the
// invisible Excess) is what lines up with the area; without it the form never starts
// before the area. The integer division truncates toward zero, as the placement has
// always done. Worked out in 64 bits: a form may stand anywhere 32-bit coordinates reach.
long long Place(Line Where, long long Kept, long long Area, long long Size, long long Offset,
                long long Excess, bool Correct) {
  const long long off = Correct ? Offset : 0;
  const long long visible = Correct ? Size - Excess : Size;
  long long at = Kept;
  switch (Where) {
    case Line::Start:
      at = -off;
      break;
    case Line::Centre:
      at = (Area - visible) / 2 - off;
      break;
    case Line::End:
      at = Area - visible - off;
      break;
    case Line::Keep:
      break;
  }
  return Correct || at >= 0 ? at : 0;
}

}  // namespace

void PlaceForm(vcl::TForm& Form, TResizeFormPos Pos, bool ValidTaskbar, int Width, int Height,
               bool FollowMonitor) {
  const win32::HWND wnd = Form.Handle();
  if (win32::IsZoomed(wnd)) return;

  // Positions are worked out from the area's corner and put back on the virtual screen.
  const TWorkArea area = GetWorkArea(ValidTaskbar, wnd, FollowMonitor);
  const win32::POINT origin = area.Origin;
  const int areaWidth = area.Width;
  const int areaHeight = area.Height;

  win32::POINT offset{};
  win32::POINT excess{};
  const win32::RECT window = GetFrameMargins(wnd, offset, excess);

  long long x = 0LL + window.left - origin.x;
  long long y = 0LL + window.top - origin.y;
  if (x + Width > areaWidth) x = areaWidth - Width;
  if (y + Height > areaHeight) y = areaHeight - Height;

  const bool correct = Unit().DwmComposition != 0 && excess.x > 0 && excess.y > 0;
  x = Place(ColumnOf(Pos), x, areaWidth, Width, offset.x, excess.x, correct);
  y = Place(RowOf(Pos), y, areaHeight, Height, offset.y, excess.y, correct);

  // The work area starts at (0, 0) whatever the taskbar's edge, so a taskbar on the top or
  // left edge is stepped over here (whatever ValidTaskbar says); version 4.10 leaves it out.
  if (!IsVersion410()) {
    if (area.Edge == TTaskbarEdge::Top && y < area.Taskbar.bottom) y = area.Taskbar.bottom;
    if (area.Edge == TTaskbarEdge::Left && x < area.Taskbar.right) x = area.Taskbar.right;
  }

  win32::MoveWindow(wnd, Saturate(x + origin.x), Saturate(y + origin.y), Width, Height, win32::TRUE);
}

}  // namespace Fitscaler
