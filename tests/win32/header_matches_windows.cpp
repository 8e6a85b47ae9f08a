// Compiled only against the real Windows headers: stops the build when a type, structure layout
// or constant of the subset's header differs from the real API.

// The subset's header must come first: once <windows.h> is in, its macros (TRUE, WM_SIZE, LOWORD
// ...) would rewrite our declarations. Its constants are copied under other names before that.
// clang-format off
#include "win32/win32.h"
// clang-format on

#include <cstddef>
#include <tuple>
#include <type_traits>

// clang-format off
#define FX_CONSTANTS(X)                                                                                    \
  X(TRUE) X(FALSE)                                                                                         \
  X(WM_CREATE) X(WM_DESTROY) X(WM_MOVE) X(WM_SIZE) X(WM_SETFONT) X(WM_PAINT) X(WM_QUERYOPEN)               \
  X(WM_ERASEBKGND) X(WM_SHOWWINDOW) X(WM_GETMINMAXINFO) X(WM_WINDOWPOSCHANGING) X(WM_WINDOWPOSCHANGED)     \
  X(WM_NCCREATE) X(WM_NCDESTROY) X(WM_NCCALCSIZE) X(WM_NCPAINT) X(WM_SIZING) X(WM_ENTERSIZEMOVE)           \
  X(WM_EXITSIZEMOVE)                                                                                       \
  X(SIZE_RESTORED) X(SIZE_MINIMIZED) X(SIZE_MAXIMIZED)                                                     \
  X(WMSZ_LEFT) X(WMSZ_RIGHT) X(WMSZ_TOP) X(WMSZ_TOPLEFT) X(WMSZ_TOPRIGHT) X(WMSZ_BOTTOM)                   \
  X(WMSZ_BOTTOMLEFT) X(WMSZ_BOTTOMRIGHT)                                                                   \
  X(GWLP_WNDPROC) X(GWLP_USERDATA)                                                                         \
  X(SW_HIDE) X(SW_SHOWNORMAL) X(SW_SHOWMINIMIZED) X(SW_MAXIMIZE) X(SW_SHOW) X(SW_MINIMIZE) X(SW_RESTORE)   \
  X(SWP_NOSIZE) X(SWP_NOMOVE) X(SWP_NOZORDER) X(SWP_NOREDRAW) X(SWP_NOACTIVATE) X(SWP_FRAMECHANGED)        \
  X(SWP_SHOWWINDOW) X(SWP_HIDEWINDOW)                                                                      \
  X(WS_OVERLAPPED) X(WS_POPUP) X(WS_CHILD) X(WS_MINIMIZE) X(WS_VISIBLE) X(WS_MAXIMIZE) X(WS_CAPTION)       \
  X(WS_BORDER) X(WS_DLGFRAME) X(WS_SYSMENU) X(WS_THICKFRAME) X(WS_MINIMIZEBOX) X(WS_MAXIMIZEBOX)           \
  X(WS_OVERLAPPEDWINDOW) X(WS_EX_DLGMODALFRAME) X(WS_EX_TOOLWINDOW) X(WS_EX_WINDOWEDGE)                    \
  X(SM_CXSCREEN) X(SM_CYSCREEN) X(SM_CXVSCROLL) X(SM_CYHSCROLL) X(SM_CYCAPTION) X(SM_CXBORDER)             \
  X(SM_CYBORDER) X(SM_CXDLGFRAME) X(SM_CYDLGFRAME) X(SM_CXFIXEDFRAME) X(SM_CYFIXEDFRAME) X(SM_CYMENU)      \
  X(SM_CXMIN) X(SM_CYMIN) X(SM_CXFRAME) X(SM_CYFRAME) X(SM_CXSIZEFRAME) X(SM_CYSIZEFRAME)                  \
  X(SM_CXMINTRACK) X(SM_CYMINTRACK) X(SM_CYSMCAPTION) X(SM_CXMINIMIZED) X(SM_CYMINIMIZED)                  \
  X(SM_CXMAXTRACK) X(SM_CYMAXTRACK) X(SM_CXMAXIMIZED) X(SM_CYMAXIMIZED) X(SM_CXPADDEDBORDER)               \
  X(LOGPIXELSX) X(LOGPIXELSY) X(WH_CALLWNDPROC) X(HC_ACTION)                                               \
  X(ABM_GETSTATE) X(ABM_GETTASKBARPOS) X(ABS_AUTOHIDE) X(ABS_ALWAYSONTOP)                                  \
  X(ABE_LEFT) X(ABE_TOP) X(ABE_RIGHT) X(ABE_BOTTOM)                                                        \
  X(DWMWA_EXTENDED_FRAME_BOUNDS) X(S_OK) X(E_NOTIMPL) X(E_FAIL) X(E_INVALIDARG)                            \
  X(LOCALE_USER_DEFAULT) X(LOCALE_SABBREVLANGNAME)                                                        \
  X(WM_GETFONT) X(FW_NORMAL) X(FW_BOLD) X(DEFAULT_CHARSET) X(COLOR_WINDOW) X(COLOR_BTNFACE)                \
  X(COLOR_BTNSHADOW) X(TRANSPARENT) X(DT_LEFT) X(DT_CENTER) X(DT_VCENTER) X(DT_SINGLELINE) X(DT_NOPREFIX)  \
  X(DT_END_ELLIPSIS) X(DT_WORDBREAK) X(DT_CALCRECT) X(CS_VREDRAW) X(CS_HREDRAW) X(RDW_INVALIDATE) X(RDW_ERASE) X(RDW_ALLCHILDREN)       \
  X(MONITOR_DEFAULTTONULL) X(MONITOR_DEFAULTTOPRIMARY) X(MONITOR_DEFAULTTONEAREST) X(MONITORINFOF_PRIMARY) \
  X(USER_DEFAULT_SCREEN_DPI) X(WM_DPICHANGED) X(WM_GETDPISCALEDSIZE) X(DPI_AWARENESS_INVALID)              \
  X(DPI_AWARENESS_UNAWARE) X(DPI_AWARENESS_SYSTEM_AWARE) X(DPI_AWARENESS_PER_MONITOR_AWARE)                \
  X(MDT_EFFECTIVE_DPI) X(MDT_ANGULAR_DPI) X(MDT_RAW_DPI) X(MDT_DEFAULT)
// clang-format on

#define FX_COPY(name) constexpr long long ours_##name = static_cast<long long>(win32::name);
// Turns each name of the list into a constant such as ours_WM_SIZE, which no macro of the real
// headers can rewrite. The values are widened to long long so that a difference in sign survives:
// an E_FAIL written as unsigned would be 2147500037, while the real HRESULT is -2147467259. A
// constant added to the list is copied here and compared further down without further work.
FX_CONSTANTS(FX_COPY)
// The system reports these in WINDOWPOS but the public headers do not declare them.
FX_COPY(SWP_NOCLIENTSIZE)
FX_COPY(SWP_NOCLIENTMOVE)

// The subset's functions whose shape is checked below, by their types before the real names come in.
using OurFunctions = std::tuple<decltype(win32::BeginDeferWindowPos), decltype(win32::DeferWindowPos),
                                decltype(win32::EndDeferWindowPos), decltype(win32::RedrawWindow)>;

// Words and handles, as the program's types see them, before the real names come in.
using OurTypes =
    std::tuple<win32::BYTE, win32::WORD, win32::DWORD, win32::UINT, win32::INT, win32::LONG, win32::BOOL,
               win32::HRESULT, win32::LONG_PTR, win32::UINT_PTR, win32::WPARAM, win32::LPARAM, win32::LRESULT,
               win32::ATOM, win32::LCID, win32::LCTYPE, win32::WCHAR, win32::HWND, win32::HDC, win32::HHOOK,
               win32::HINSTANCE, win32::WNDPROC, win32::HOOKPROC, win32::HFONT, win32::HBRUSH, win32::HGDIOBJ,
               win32::HDWP, win32::HRGN, win32::HMONITOR, win32::DPI_AWARENESS_CONTEXT,
               win32::MONITORENUMPROC, win32::DPI_AWARENESS, win32::MONITOR_DPI_TYPE>;

// clang-format off
#ifndef _WIN32_WINNT
#define _WIN32_WINNT 0x0A00
#endif
#include <windows.h>
#include <shellapi.h>
#include <dwmapi.h>
#include <shellscalingapi.h>
// clang-format on

#define FX_SAME_VALUE(name) static_assert(ours_##name == static_cast<long long>(name), #name);
// The same list again, now with the real macros in force. Pasting and quoting take the bare name,
// so `ours_##name` still finds the copy and the message still reads WM_SIZE, while the name inside
// the cast expands to the real value. FX_SAME_VALUE brings its own semicolon because the list puts
// none between its entries.
FX_CONSTANTS(FX_SAME_VALUE)
#ifdef SWP_NOCLIENTSIZE
FX_SAME_VALUE(SWP_NOCLIENTSIZE)
FX_SAME_VALUE(SWP_NOCLIENTMOVE)
#else
static_assert(ours_SWP_NOCLIENTSIZE == 0x0800 && ours_SWP_NOCLIENTMOVE == 0x1000);
#endif

using RealTypes = std::tuple<BYTE, WORD, DWORD, UINT, INT, LONG, BOOL, HRESULT, LONG_PTR, UINT_PTR, WPARAM,
                             LPARAM, LRESULT, ATOM, LCID, LCTYPE, WCHAR, HWND, HDC, HHOOK, HINSTANCE, WNDPROC,
                             HOOKPROC, HFONT, HBRUSH, HGDIOBJ, HDWP, HRGN, HMONITOR, DPI_AWARENESS_CONTEXT,
                             MONITORENUMPROC, DPI_AWARENESS, MONITOR_DPI_TYPE>;

// Compares the two tuples position by position, so a type has to stand at the same place in both
// lists. The types themselves are not expected to be identical, only to have the same size and
// signedness.
template <std::size_t... I>
constexpr bool SameWords(std::index_sequence<I...>) {
  // std::is_signed_v is false for pointers and enumerations, so a handle is in effect compared by
  // size, and a signed integer in place of one would be noticed. For the integers it tells DWORD
  // from LONG, which are both 4 bytes.
  return ((sizeof(std::tuple_element_t<I, OurTypes>) == sizeof(std::tuple_element_t<I, RealTypes>) &&
           std::is_signed_v<std::tuple_element_t<I, OurTypes>> ==
               std::is_signed_v<std::tuple_element_t<I, RealTypes>>)&&...);
}
// The index sequence below is made from OurTypes. Without this check, extra types at the end of
// RealTypes would go uncompared.
static_assert(std::tuple_size_v<OurTypes> == std::tuple_size_v<RealTypes>);
static_assert(SameWords(std::make_index_sequence<std::tuple_size_v<OurTypes>>{}),
              "a word or handle type differs in size or signedness");

// A function of the subset takes and returns words of the real function's sizes and signedness,
// as many as it does.
template <class A, class B>
constexpr bool kSameWord = sizeof(A) == sizeof(B) && std::is_signed_v<A> == std::is_signed_v<B>;
// The answer for a pair that the specialisation below does not match, for instance when one of the
// two is not a plain function type.
template <class Ours, class Real>
struct SameShape : std::false_type {};
// Takes both signatures apart and walks their parameters in step, the first against the first and
// so on. Pointers count as words, so what they point to is not compared. kSameWord needs the size
// of the result type, and standard C++ has none for void, so a function that returns void cannot
// be added to the lists as they are.
template <class R1, class... A1, class R2, class... A2>
struct SameShape<R1(A1...), R2(A2...)>
    : std::bool_constant<sizeof...(A1) == sizeof...(A2) && kSameWord<R1, R2> && (kSameWord<A1, A2> && ...)> {
};
using RealFunctions = std::tuple<decltype(BeginDeferWindowPos), decltype(DeferWindowPos),
                                 decltype(EndDeferWindowPos), decltype(RedrawWindow)>;
// Works like SameWords, on whole signatures: OurFunctions and RealFunctions must name the
// functions in the same order.
template <std::size_t... I>
constexpr bool SameFunctions(std::index_sequence<I...>) {
  return (SameShape<std::tuple_element_t<I, OurFunctions>, std::tuple_element_t<I, RealFunctions>>::value &&
          ...);
}
static_assert(SameFunctions(std::make_index_sequence<std::tuple_size_v<OurFunctions>>{}),
              "a function's parameters or result differ from the real one's");

// `win32::` picks the subset's type and the leading `::` the real one of the same name. Unlike
// FX_SAME_VALUE, this macro and the next leave the semicolon to the place of use.
#define FX_SAME_SIZE(type) static_assert(sizeof(win32::type) == sizeof(::type), #type " size")
// Offset and size are both needed. Equal offsets do not show a last field that is too wide, as
// long as it grows into padding, and equal sizes do not show two fields that have changed places.
#define FX_SAME_FIELD(type, field)                                         \
  static_assert(offsetof(win32::type, field) == offsetof(::type, field) && \
                    sizeof(win32::type::field) == sizeof(::type::field),   \
                #type "::" #field)

// Swapping x and y would keep the 8 bytes, so the size alone proves little; the offsets 0 and 4
// settle it.
FX_SAME_SIZE(POINT);
FX_SAME_FIELD(POINT, x);
FX_SAME_FIELD(POINT, y);

// Four LONGs, 16 bytes. Code that reads a RECT through an lParam, as in WM_SIZING, depends on this
// order.
FX_SAME_SIZE(RECT);
FX_SAME_FIELD(RECT, left);
FX_SAME_FIELD(RECT, top);
FX_SAME_FIELD(RECT, right);
FX_SAME_FIELD(RECT, bottom);

// Five POINTs in a row, 40 bytes, all of one type: confusing the maximum size with the maximum
// position would show in the offsets alone.
FX_SAME_SIZE(MINMAXINFO);
FX_SAME_FIELD(MINMAXINFO, ptReserved);
FX_SAME_FIELD(MINMAXINFO, ptMaxSize);
FX_SAME_FIELD(MINMAXINFO, ptMaxPosition);
FX_SAME_FIELD(MINMAXINFO, ptMinTrackSize);
FX_SAME_FIELD(MINMAXINFO, ptMaxTrackSize);

// On 64-bit Windows the fields end at byte 36 and the structure is padded to 40. An 8-byte `flags`
// would still start at 32 and still give 40, so only the field's own size would reveal it.
FX_SAME_SIZE(WINDOWPOS);
FX_SAME_FIELD(WINDOWPOS, hwnd);
FX_SAME_FIELD(WINDOWPOS, hwndInsertAfter);
FX_SAME_FIELD(WINDOWPOS, x);
FX_SAME_FIELD(WINDOWPOS, y);
FX_SAME_FIELD(WINDOWPOS, cx);
FX_SAME_FIELD(WINDOWPOS, cy);
FX_SAME_FIELD(WINDOWPOS, flags);

// The fields run in the reverse order of a window procedure's parameters, lParam first and hwnd
// last. lParam and wParam are equally wide, so a swap would keep the total size.
FX_SAME_SIZE(CWPSTRUCT);
FX_SAME_FIELD(CWPSTRUCT, lParam);
FX_SAME_FIELD(CWPSTRUCT, wParam);
FX_SAME_FIELD(CWPSTRUCT, message);
FX_SAME_FIELD(CWPSTRUCT, hwnd);

// The real structure puts cy before cx and y before x, the other way round from the arguments of
// CreateWindowExW. These are four ints, and a declaration in the natural order would have the
// right size and the wrong meaning.
FX_SAME_SIZE(CREATESTRUCTW);
FX_SAME_FIELD(CREATESTRUCTW, lpCreateParams);
FX_SAME_FIELD(CREATESTRUCTW, hInstance);
FX_SAME_FIELD(CREATESTRUCTW, hMenu);
FX_SAME_FIELD(CREATESTRUCTW, hwndParent);
FX_SAME_FIELD(CREATESTRUCTW, cy);
FX_SAME_FIELD(CREATESTRUCTW, cx);
FX_SAME_FIELD(CREATESTRUCTW, y);
FX_SAME_FIELD(CREATESTRUCTW, x);
FX_SAME_FIELD(CREATESTRUCTW, style);
FX_SAME_FIELD(CREATESTRUCTW, lpszName);
FX_SAME_FIELD(CREATESTRUCTW, lpszClass);
FX_SAME_FIELD(CREATESTRUCTW, dwExStyle);

// Callers put the size of this structure into cbSize, so the total has to be right as well as the
// fields. Several handles of equal width sit side by side, and only their offsets tell hIcon,
// hCursor and hbrBackground apart.
FX_SAME_SIZE(WNDCLASSEXW);
FX_SAME_FIELD(WNDCLASSEXW, cbSize);
FX_SAME_FIELD(WNDCLASSEXW, style);
FX_SAME_FIELD(WNDCLASSEXW, lpfnWndProc);
FX_SAME_FIELD(WNDCLASSEXW, cbClsExtra);
FX_SAME_FIELD(WNDCLASSEXW, cbWndExtra);
FX_SAME_FIELD(WNDCLASSEXW, hInstance);
FX_SAME_FIELD(WNDCLASSEXW, hIcon);
FX_SAME_FIELD(WNDCLASSEXW, hCursor);
FX_SAME_FIELD(WNDCLASSEXW, hbrBackground);
FX_SAME_FIELD(WNDCLASSEXW, lpszMenuName);
FX_SAME_FIELD(WNDCLASSEXW, lpszClassName);
FX_SAME_FIELD(WNDCLASSEXW, hIconSm);

// Only the total here; the fields of SIZE are compared further down.
FX_SAME_SIZE(SIZE);
FX_SAME_SIZE(TEXTMETRICW);
// A selection of the fields. They lie across the structure, from tmHeight at 0 over tmFirstChar at
// 44, after eleven LONGs, to tmCharSet at 56, so a member missing in between would shift at least
// one of them.
FX_SAME_FIELD(TEXTMETRICW, tmHeight);
FX_SAME_FIELD(TEXTMETRICW, tmAveCharWidth);
FX_SAME_FIELD(TEXTMETRICW, tmFirstChar);
FX_SAME_FIELD(TEXTMETRICW, tmItalic);
FX_SAME_FIELD(TEXTMETRICW, tmCharSet);

// Five LONGs, eight single bytes and the face name: 20 + 8 + 64 = 92 bytes. The byte fields have
// no padding between them, so their order shows in the offsets alone.
FX_SAME_SIZE(LOGFONTW);
FX_SAME_FIELD(LOGFONTW, lfHeight);
FX_SAME_FIELD(LOGFONTW, lfWidth);
FX_SAME_FIELD(LOGFONTW, lfEscapement);
FX_SAME_FIELD(LOGFONTW, lfOrientation);
FX_SAME_FIELD(LOGFONTW, lfWeight);
FX_SAME_FIELD(LOGFONTW, lfItalic);
FX_SAME_FIELD(LOGFONTW, lfUnderline);
FX_SAME_FIELD(LOGFONTW, lfStrikeOut);
FX_SAME_FIELD(LOGFONTW, lfCharSet);
FX_SAME_FIELD(LOGFONTW, lfOutPrecision);
FX_SAME_FIELD(LOGFONTW, lfClipPrecision);
FX_SAME_FIELD(LOGFONTW, lfQuality);
FX_SAME_FIELD(LOGFONTW, lfPitchAndFamily);
// The size of this field checks the length of the array too: 32 characters of 2 bytes.
FX_SAME_FIELD(LOGFONTW, lfFaceName);

// BeginPaint fills this structure in the caller's memory, so one declared too small would be
// written past its end. That is why the reserved bytes are compared as well.
FX_SAME_SIZE(PAINTSTRUCT);
FX_SAME_FIELD(PAINTSTRUCT, hdc);
FX_SAME_FIELD(PAINTSTRUCT, fErase);
FX_SAME_FIELD(PAINTSTRUCT, rcPaint);
FX_SAME_FIELD(PAINTSTRUCT, fRestore);
FX_SAME_FIELD(PAINTSTRUCT, fIncUpdate);
FX_SAME_FIELD(PAINTSTRUCT, rgbReserved);

// cbSize is followed by 4 bytes of padding on 64-bit Windows, which puts hWnd at 8.
FX_SAME_SIZE(APPBARDATA);
FX_SAME_FIELD(APPBARDATA, cbSize);
FX_SAME_FIELD(APPBARDATA, hWnd);
FX_SAME_FIELD(APPBARDATA, uCallbackMessage);
FX_SAME_FIELD(APPBARDATA, uEdge);
FX_SAME_FIELD(APPBARDATA, rc);
FX_SAME_FIELD(APPBARDATA, lParam);
#ifdef _WIN64
// 4 + 4 of padding + 8 + 4 + 4 + 16 + 8 = 48. The real header packs the structure without padding
// for 32-bit programs, so the number holds for 64-bit builds alone.
static_assert(sizeof(win32::APPBARDATA) == 48, "APPBARDATA of the 64-bit shell");
#endif

FX_SAME_SIZE(SIZE);
FX_SAME_FIELD(SIZE, cx);
FX_SAME_FIELD(SIZE, cy);

// 4 + 16 + 16 + 4 = 40 bytes. rcMonitor and rcWork are both RECTs, and if they were swapped, the
// taskbar's share of the screen would be taken from the wrong one.
FX_SAME_SIZE(MONITORINFO);
FX_SAME_FIELD(MONITORINFO, cbSize);
FX_SAME_FIELD(MONITORINFO, rcMonitor);
FX_SAME_FIELD(MONITORINFO, rcWork);
FX_SAME_FIELD(MONITORINFO, dwFlags);

// The real MONITORINFOEXW derives from MONITORINFO in C++, so its device name is placed by size.
FX_SAME_SIZE(MONITORINFOEXW);
// The name has to start right after the 40 bytes of the base. offsetof is not guaranteed for the
// real type, because both it and its base hold data members.
static_assert(offsetof(win32::MONITORINFOEXW, szDevice) == sizeof(::MONITORINFO) &&
                  sizeof(win32::MONITORINFOEXW::szDevice) == sizeof(::MONITORINFOEXW::szDevice),
              "MONITORINFOEXW::szDevice");

// The macros of the real header that the subset writes as functions (in parentheses, so that the
// real macros do not take over the names).
static_assert((win32::LOWORD)(0x12345678) == LOWORD(0x12345678));
// The four hex digits differ from those of the low word, so taking the wrong half would give
// 0x5678 instead of 0x1234.
static_assert((win32::HIWORD)(0x12345678) == HIWORD(0x12345678));
// The high word has its top bit set on purpose. The real macro goes through a DWORD and gives
// 0xFEDC1234 on 64-bit Windows; a version that went through a signed LONG would fill the upper
// half with ones and fail here.
static_assert((win32::MAKELPARAM)(0x1234, 0xFEDC) == MAKELPARAM(0x1234, 0xFEDC));
