// The native backend hands the subset's structures to the real functions as they are: this file
// stops the build if one of them differs from the real layout.

// The subset's declarations must come before <windows.h>, whose macros would rewrite them.
// clang-format off
#include "win32/win32.h"
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include <cstddef>

#define FX_SAME_SIZE(ours, real) static_assert(sizeof(win32::ours) == sizeof(::real), #ours " size")
#define FX_SAME_FIELD(ours, real, field)                                   \
  static_assert(offsetof(win32::ours, field) == offsetof(::real, field) && \
                    sizeof(win32::ours::field) == sizeof(::real::field),   \
                #ours "::" #field)

FX_SAME_SIZE(HWND, HWND);
FX_SAME_SIZE(HDC, HDC);
FX_SAME_SIZE(HHOOK, HHOOK);
FX_SAME_SIZE(HINSTANCE, HINSTANCE);
FX_SAME_SIZE(WCHAR, WCHAR);
FX_SAME_SIZE(LONG, LONG);
FX_SAME_SIZE(WPARAM, WPARAM);
FX_SAME_SIZE(LPARAM, LPARAM);
FX_SAME_SIZE(LRESULT, LRESULT);
FX_SAME_SIZE(HRESULT, HRESULT);

FX_SAME_SIZE(POINT, POINT);
FX_SAME_FIELD(POINT, POINT, x);
FX_SAME_FIELD(POINT, POINT, y);

FX_SAME_SIZE(RECT, RECT);
FX_SAME_FIELD(RECT, RECT, left);
FX_SAME_FIELD(RECT, RECT, top);
FX_SAME_FIELD(RECT, RECT, right);
FX_SAME_FIELD(RECT, RECT, bottom);

FX_SAME_SIZE(MINMAXINFO, MINMAXINFO);
FX_SAME_FIELD(MINMAXINFO, MINMAXINFO, ptMaxSize);
FX_SAME_FIELD(MINMAXINFO, MINMAXINFO, ptMaxPosition);
FX_SAME_FIELD(MINMAXINFO, MINMAXINFO, ptMinTrackSize);
FX_SAME_FIELD(MINMAXINFO, MINMAXINFO, ptMaxTrackSize);

FX_SAME_SIZE(WINDOWPOS, WINDOWPOS);
FX_SAME_FIELD(WINDOWPOS, WINDOWPOS, hwnd);
FX_SAME_FIELD(WINDOWPOS, WINDOWPOS, hwndInsertAfter);
FX_SAME_FIELD(WINDOWPOS, WINDOWPOS, x);
FX_SAME_FIELD(WINDOWPOS, WINDOWPOS, y);
FX_SAME_FIELD(WINDOWPOS, WINDOWPOS, cx);
FX_SAME_FIELD(WINDOWPOS, WINDOWPOS, cy);
FX_SAME_FIELD(WINDOWPOS, WINDOWPOS, flags);

FX_SAME_SIZE(CWPSTRUCT, CWPSTRUCT);
FX_SAME_FIELD(CWPSTRUCT, CWPSTRUCT, lParam);
FX_SAME_FIELD(CWPSTRUCT, CWPSTRUCT, wParam);
FX_SAME_FIELD(CWPSTRUCT, CWPSTRUCT, message);
FX_SAME_FIELD(CWPSTRUCT, CWPSTRUCT, hwnd);

FX_SAME_SIZE(APPBARDATA, APPBARDATA);
FX_SAME_FIELD(APPBARDATA, APPBARDATA, cbSize);
FX_SAME_FIELD(APPBARDATA, APPBARDATA, hWnd);
FX_SAME_FIELD(APPBARDATA, APPBARDATA, uCallbackMessage);
FX_SAME_FIELD(APPBARDATA, APPBARDATA, uEdge);
FX_SAME_FIELD(APPBARDATA, APPBARDATA, rc);
FX_SAME_FIELD(APPBARDATA, APPBARDATA, lParam);
