// The simulator backend of the Win32 subset: a deterministic, single-threaded window manager in
// memory with knobs for everything the component reads from the system, and observers for tests.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "win32/backend.h"

namespace win32::sim {

class Simulator;

// How the simulator measures text for GetTextExtentPoint32W, GetTextMetricsW and DrawTextW's
// DT_CALCRECT. The simulator itself knows no font files; a program that wants real widths installs
// a measure that reads them (SetTextMeasure). Without one, the simulator answers with a fixed rule:
// a line is as high as the font's pixel height (|lfHeight|, 13 for the system font and for
// lfHeight 0) and every character is half that height wide, rounded up.
class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  // One line of `text` in `font` (lfHeight as a program gives it: negative, the character height).
  virtual SIZE Extent(const LOGFONTW& font, std::u16string_view text) = 0;
  virtual TEXTMETRICW Metrics(const LOGFONTW& font) = 0;
};

// Makes a fresh simulator (default knobs, no windows, no hooks, no classes) the current backend,
// replacing and destroying the one installed before. Handles of the old one are stale from now on.
// Throws std::logic_error, and changes nothing, while the old one has windows that objects of the
// program still hold (HeldWindows(): the windows of live forms and controls).
Simulator& Install();

// The installed simulator; throws std::logic_error when none is installed.
Simulator& Current();

// One sent message as delivered. `depth` is the nesting level: 0 for a message sent while no other
// was being delivered, 1 for one sent from inside the handling of a depth-0 message, and so on.
// `detail` holds the contents of the structure that lParam pointed to when the message was
// delivered (lParam itself is kept as a number only: the structure is usually gone later).
struct LoggedMessage {
  HWND hwnd;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
  int depth;
  std::string detail = {};
};

namespace detail {
struct State;
struct Window;
struct Frame;
}  // namespace detail

// How the simulator answers, where the real system gives a choice or leaves things out:
//
// Windows. Top-level rectangles are in screen coordinates, a child's in its parent's client
// coordinates. Overlapped windows (neither WS_POPUP nor WS_CHILD) always get WS_CAPTION, as on the
// real system. The style decides the frame (see AdjustWindowRectEx); child windows have no frame.
// The client rectangle always follows from the style: what a procedure answers to WM_NCCALCSIZE
// is not used. A minimised window's client rectangle is empty. Creation ignores WS_MINIMIZE and
// WS_MAXIMIZE (use ShowWindow). Window classes are looked up with ASCII letters folded.
//
// Message sequences follow the ones measured on the real system. Left out: activation and focus
// messages, WM_NCCALCSIZE during SetWindowPos, WM_PARENTNOTIFY, z-order (every SetWindowPos behaves
// as with SWP_NOZORDER) and owner windows. Child and pop-up windows get WM_SIZE and WM_MOVE right
// after WM_CREATE; overlapped windows get them from their first ShowWindow, even when a size change
// already sent WM_SIZE. Changes of show state send no WM_SHOWWINDOW; a restore from minimised asks
// WM_QUERYOPEN first (DefWindowProcW says yes).
// DefWindowProcW(WM_WINDOWPOSCHANGING) asks for WM_GETMINMAXINFO and clamps the size to the track
// sizes for windows with WS_THICKFRAME or overlapped windows, as the real system does.
//
// The system's MINMAXINFO, filled before WM_GETMINMAXINFO is sent (DefWindowProcW leaves it alone):
// ptMaxSize is the work area (see WorkArea; a child's: its parent's client area) plus the frame on
// each side, ptMaxPosition the work area's origin minus the frame; ptMinTrackSize is
// SM_CXMINTRACK/SM_CYMINTRACK, or twice the frame for a window without WS_BORDER and WS_DLGFRAME;
// ptMaxTrackSize is SM_CXMAXTRACK/SM_CYMAXTRACK.
//
// Painting. A window is redrawn when SetWindowPos (or ShowWindow, MoveWindow) shows it or changes
// its rectangle while it and all its ancestors are visible, not minimised, and SWP_NOREDRAW is
// clear; Repaints counts these. A top-level window that is shown or resized also gets WM_NCPAINT(1, 0)
// and WM_ERASEBKGND(dc, 0) just before WM_WINDOWPOSCHANGED, as on the real system; child windows are
// redrawn later from the message loop there, so they get no paint messages here. While
// LockWindowUpdate holds a window, the redraws of that window and of its descendants are held back
// (not counted in Repaints, no messages) and counted in PaintsWhileLocked instead; releasing the
// lock sends nothing. So controls moved under the lock show in PaintsWhileLocked and
// MovesWhileLocked, and controls moved without it (flicker) show in their Repaints.
//
// Deferred positions. DeferWindowPos only records (a second entry for the same window replaces the
// position and size it gives); it fails, returning null and abandoning the whole batch, for a window
// that does not exist or whose parent differs from the batch's first window's, as every window of a
// batch must have the same parent. EndDeferWindowPos sends what the real system sends (measured on
// Windows by message-sequence tests of the deferred-position functions): first, window by window in
// the order of the batch, WM_WINDOWPOSCHANGING with the caller's values [and WM_GETMINMAXINFO];
// then, window by window in the same order, the change and WM_WINDOWPOSCHANGED [WM_MOVE, WM_SIZE],
// as SetWindowPos makes them (redraws included). A window destroyed on the way is passed over.
// Wine differs: its EndDeferWindowPos runs one whole SetWindowPos per window in turn (each window's
// WM_WINDOWPOSCHANGED before the next one's WM_WINDOWPOSCHANGING); the windows end at the same
// places either way.
//
// Hooks. WH_CALLWNDPROC hooks of the simulator's one thread see every sent message, newest first,
// each getting a CWPSTRUCT with HC_ACTION and wParam 1 (sent by this thread). With
// SetHookSeesCopies(true), the default, the structures of the messages the system sends
// (WM_GETMINMAXINFO, WM_SIZING, WM_WINDOWPOSCHANGING/CHANGED, WM_NCCALCSIZE(FALSE)) reach the hooks
// as copies, so what a hook writes there never reaches the window procedure; a structure the
// program passes to SendMessageW itself reaches the hooks as it is. With false, hooks always see the
// message's own structure.
//
// Monitors and density. The primary monitor is the screen (SetScreen) at the origin with the
// density of SetDpi and the work area of WorkArea(); AddMonitor puts others anywhere on the
// virtual screen, negative coordinates included, each with its own density and its whole rectangle
// as its work area (the taskbar stays on the primary). A window is on the monitor that holds the
// larger part of its rectangle (the first such in the order added, primary first); a window on none
// is on the nearest. A maximised window on another monitor than the primary takes that monitor's
// work area: the system's MINMAXINFO still describes the primary, and an answer left at the
// system's size is moved and sized onto the window's monitor, as the real system does.
// The thread starts system aware (as a program whose manifest says so); a top-level window keeps
// the awareness of the thread that made it. GetDeviceCaps and system-aware windows are told the
// system density (SetDpi: the density the user logged on with, which SetMonitorDpi leaves alone),
// unaware windows 96 (their coordinates and metrics are not scaled: the simulator does not
// virtualise them), per-monitor windows the density of their monitor. The frame of a
// per-monitor-v2 window is sized for its density (metrics scaled from the system density, as
// GetSystemMetricsForDpi answers); a per-monitor (v1) window keeps the system's frame and gets
// WM_DPICHANGED alone.
// The sequence, after Microsoft's documentation of WM_GETDPISCALEDSIZE and WM_DPICHANGED: when a
// move or size leaves the larger part of a per-monitor top-level window (neither minimised nor
// in the middle of its own density change) on a monitor of another density, or SetMonitorDpi
// changes the density of the monitor it is on, a per-monitor-v2 window gets
//   WM_GETDPISCALEDSIZE(new dpi, &SIZE): in, the window's size now; a procedure that answers TRUE
//     writes its own size for the new density; DefWindowProcW answers FALSE (linear scaling:
//     each side times new / old, rounded);
//   WM_DPICHANGED(MAKEWPARAM(dpi, dpi), &RECT): the suggested rectangle, at the window's top-left
//     corner with that size; GetDpiForWindow answers the new density from here on, and the
//     procedure is expected to SetWindowPos the window there (DefWindowProcW moves nothing);
//   a window that did not do so, and whose client area the new frame changes, then gets the
//     frame change: SetWindowPos(SWP_NOMOVE|SWP_NOSIZE|SWP_FRAMECHANGED), with the WM_SIZE of its
//     new client area.
// The documentation does not place them among the move's own messages; the simulator sends them
// once those are done (after WM_WINDOWPOSCHANGED and its WM_MOVE/WM_SIZE). A move made while the
// window handles WM_DPICHANGED is not checked again. System-aware and unaware windows get no such
// messages: the system stretches their picture by StretchFactor. Child windows get none of their
// own. Where Wine (8.0) differs: it has one monitor at the prefix's density, so neither message
// comes from the system (a window sent them by a program handles them like any other message,
// and DefWindowProcW moves nothing there either); and it refuses the per-monitor-v2 context,
// taking per-monitor (v1) awareness only.
//
// Desktop window manager. Both functions answer on every OS version. DWMWA_EXTENDED_FRAME_BOUNDS of
// a top-level window with composition on is its window rectangle shrunk by the invisible margins;
// with composition off, and for child windows, it is the window rectangle.
class Simulator : public Backend {
 public:
  Simulator();
  ~Simulator() override;
  Simulator(const Simulator&) = delete;
  Simulator& operator=(const Simulator&) = delete;

  // Knobs. Defaults: version 10.0, screen 1920x1080, 96x96 dpi, a taskbar at the bottom 40 px thick
  // (rc 0,1040,1920,1080, ABS_ALWAYSONTOP, not auto-hidden), composition off with invisible margins
  // {7, 0, 7, 7}, locale "ENU", hooks see copies.
  void SetVersion(DWORD major, DWORD minor);
  // Keeps the taskbar on its edge with its thickness (the thickness of a raw rectangle is its
  // extent across the edge).
  void SetScreen(int width, int height);
  void SetDpi(int x, int y);
  // The taskbar's rectangle is computed from the screen; its state is ABS_ALWAYSONTOP, plus
  // ABS_AUTOHIDE when auto-hidden. An auto-hidden taskbar takes nothing from the work area.
  void SetTaskbar(UINT abeEdge, int thickness, bool autoHide);
  // The shell's raw answer: uEdge, rc and the state bits as given.
  void SetTaskbarRect(UINT abeEdge, RECT rc, UINT state);
  // No taskbar: ABM_GETTASKBARPOS fills nothing and returns 0, ABM_GETSTATE returns 0.
  void RemoveTaskbar();
  // Invisible margins are per side: left, top, right, bottom.
  void SetComposition(bool on, RECT invisibleMargins = {7, 0, 7, 7});
  // DwmGetWindowAttribute returns E_NOTIMPL and writes nothing.
  void SetFrameBoundsQueryFails(bool fails);
  // What GetLocaleInfoA(LOCALE_SABBREVLANGNAME) answers.
  void SetLocale(std::string abbreviation);
  // Overrides one system metric; everything the simulator derives from metrics (frames, track
  // sizes, the system's MINMAXINFO) follows. Existing windows keep their client rectangle until
  // their next change of position, size or frame. SM_CXSCREEN/SM_CYSCREEN change the screen.
  void SetMetric(int smIndex, int value);
  // See "Hooks" above.
  void SetHookSeesCopies(bool copies);
  // The measure of text (see TextMeasure); null, the default, for the fixed rule. The simulator
  // does not own it: it must outlive its use here.
  void SetTextMeasure(TextMeasure* measure);

  // Monitors (see "Monitors and density" above). AddMonitor returns the new monitor's handle;
  // SetMonitorDpi is the user changing a monitor's scale in the settings.
  HMONITOR PrimaryMonitor() const;
  HMONITOR AddMonitor(RECT rect, int dpi);
  void SetMonitorDpi(HMONITOR monitor, int dpi);
  // How much the system stretches the picture of a top-level window: the density of its monitor
  // over the density the window is told (1 for a per-monitor window that followed its monitor).
  double StretchFactor(HWND hwnd) const;

  // A user drags a border of `hwnd` (edge: WMSZ_*) so that its window rectangle becomes `proposed`
  // (in the window's own coordinate system): WM_ENTERSIZEMOVE, WM_SIZING(edge, &rect) whose rectangle
  // the procedure may change, the size change to that rectangle as SetWindowPos does it,
  // WM_EXITSIZEMOVE.
  void DragBorder(HWND hwnd, WPARAM wmszEdge, RECT proposed);

  // Observation. The log records every sent message while started; TakeLog empties it.
  void StartLog();
  void StopLog();
  std::vector<LoggedMessage> TakeLog();
  // E.g. "WM_SIZE(0, 800x600)", "WM_MOVE(-8, -8)",
  // "WM_WINDOWPOSCHANGING(0, 0, 0x0, NOSIZE|NOMOVE|SHOWWINDOW)", "WM_SIZING(8, {0, 0, 800, 600})".
  static std::string Describe(const LoggedMessage& m);
  // Messages delivered to `hwnd` (to its hooks and procedure) since the last ResetCounts.
  int MessageCount(HWND hwnd, UINT msg) const;
  // Clears the message counts, Repaints, DeferredBatches and the lock counters (LockCalls,
  // MovesWhileLocked, PaintsWhileLocked); the lock itself stays.
  void ResetCounts();
  // The window LockWindowUpdate holds now, or nullptr.
  HWND LockedWindow() const;
  // Calls of LockWindowUpdate, whatever their result.
  int LockCalls() const;
  // Batches of deferred positions that EndDeferWindowPos carried out.
  int DeferredBatches() const;
  // Rectangle changes (position or size) of strict descendants of the locked window while it was
  // locked.
  int MovesWhileLocked() const;
  // Redraws held back by a lock (see "Painting" above).
  int PaintsWhileLocked() const;
  // Redraws of `hwnd` that reached the screen since the last ResetCounts (see "Painting").
  int Repaints(HWND hwnd) const;
  // Device contexts handed out by GetDC and not yet released.
  int OpenDCs() const;
  // Fonts made by CreateFontIndirectW and not yet deleted.
  int LiveFonts() const;
  // The description a live font was made from; nullptr for any other handle.
  const LOGFONTW* FontOf(HFONT font) const;
  // Calls of DwmIsCompositionEnabled and DwmGetWindowAttribute.
  int DwmCalls() const;
  // Hooks installed now.
  int HookCount() const;
  std::u16string WindowText(HWND hwnd) const;
  std::u16string WindowClass(HWND hwnd) const;
  // In creation order.
  std::vector<HWND> Children(HWND hwnd) const;
  std::vector<HWND> TopLevelWindows() const;
  DWORD ThreadId() const;
  // The work area the system uses for its own MINMAXINFO: the screen minus a taskbar that is not
  // auto-hidden.
  RECT WorkArea() const;

  // Backend.
  ATOM RegisterClassExW(const WNDCLASSEXW* wc) override;
  HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                       int width, int height, HWND parent, void* menu, HINSTANCE instance,
                       void* param) override;
  BOOL DestroyWindow(HWND hwnd) override;
  BOOL IsWindow(HWND hwnd) override;
  HWND GetParent(HWND hwnd) override;
  LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value) override;
  LONG_PTR GetWindowLongPtrW(HWND hwnd, int index) override;
  LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
  LRESULT DefWindowProcW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
  LRESULT SendMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
  BOOL ShowWindow(HWND hwnd, int cmd) override;
  BOOL IsWindowVisible(HWND hwnd) override;
  BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) override;
  BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) override;
  BOOL GetWindowRect(HWND hwnd, RECT* rect) override;
  BOOL GetClientRect(HWND hwnd, RECT* rect) override;
  // WS_THICKFRAME: SM_CXFRAME + SM_CXPADDEDBORDER per side; WS_DLGFRAME, WS_BORDER or
  // WS_EX_DLGMODALFRAME without it: SM_CXFIXEDFRAME + SM_CXPADDEDBORDER; no border bits: none.
  // Both WS_CAPTION bits add SM_CYCAPTION (SM_CYSMCAPTION with WS_EX_TOOLWINDOW), a menu SM_CYMENU.
  // WS_CHILD: no frame.
  BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle) override;
  BOOL IsIconic(HWND hwnd) override;
  BOOL IsZoomed(HWND hwnd) override;
  BOOL LockWindowUpdate(HWND hwnd) override;
  BOOL SetWindowTextW(HWND hwnd, LPCWSTR text) override;
  int GetSystemMetrics(int index) override;
  HDC GetDC(HWND hwnd) override;
  int ReleaseDC(HWND hwnd, HDC dc) override;
  int GetDeviceCaps(HDC dc, int index) override;
  // Drawing draws nothing: BeginPaint hands out a device context like GetDC (EndPaint releases it),
  // SelectObject accepts live fonts only and returns the previously selected one, the drawing
  // calls check their device context and return what the real ones return on success.
  HFONT CreateFontIndirectW(const LOGFONTW* font) override;
  BOOL DeleteObject(HGDIOBJ object) override;
  // Sends nothing: the simulator paints only as described under "Painting".
  BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) override;
  HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint) override;
  BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint) override;
  HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) override;
  int SetBkMode(HDC dc, int mode) override;
  // DrawTextW draws nothing; it returns the text's height, 13 for every text that is not measured
  // (DT_CALCRECT), as a line of the default font at 96 dpi. Lines break at line feeds (but with
  // DT_SINGLELINE); DT_WORDBREAK is not applied.
  int DrawTextW(HDC dc, LPCWSTR text, int length, RECT* rect, UINT format) override;
  BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int length, SIZE* size) override;
  BOOL GetTextMetricsW(HDC dc, TEXTMETRICW* metrics) override;
  int FrameRect(HDC dc, const RECT* rect, HBRUSH brush) override;
  HBRUSH GetSysColorBrush(int index) override;
  HHOOK SetWindowsHookExW(int idHook, HOOKPROC proc, HINSTANCE module, DWORD threadId) override;
  LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) override;
  BOOL UnhookWindowsHookEx(HHOOK hook) override;
  DWORD GetCurrentThreadId() override;
  UINT_PTR SHAppBarMessage(DWORD message, APPBARDATA* data) override;
  // See "Deferred positions" above.
  HDWP BeginDeferWindowPos(int numWindows) override;
  HDWP DeferWindowPos(HDWP info, HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy,
                      UINT flags) override;
  BOOL EndDeferWindowPos(HDWP info) override;
  // With RDW_INVALIDATE, one redraw of a window shown on screen (children included with
  // RDW_ALLCHILDREN) as under "Painting": counted in Repaints(hwnd), or in PaintsWhileLocked while
  // a lock holds it. Sends nothing: the real system paints later, from the message loop.
  BOOL RedrawWindow(HWND hwnd, const RECT* update, HRGN region, UINT flags) override;
  HRESULT DwmIsCompositionEnabled(BOOL* enabled) override;
  HRESULT DwmGetWindowAttribute(HWND hwnd, DWORD attribute, void* value, DWORD size) override;
  int GetLocaleInfoA(LCID locale, LCTYPE type, LPSTR data, int size) override;
  // Case-sensitive word order for ASCII: letters compare alphabetically ignoring case first, and
  // a lower-case letter sorts before its capital only when nothing else differs ("a" < "B" < "b").
  int lstrcmpA(LPCSTR a, LPCSTR b) override;
  BOOL EqualRect(const RECT* a, const RECT* b) override;
  BOOL OffsetRect(RECT* rect, int dx, int dy) override;
  DWORD GetOSMajorVersion() override;
  DWORD GetOSMinorVersion() override;
  HMONITOR MonitorFromWindow(HWND hwnd, DWORD flags) override;
  HMONITOR MonitorFromPoint(POINT pt, DWORD flags) override;
  HMONITOR MonitorFromRect(const RECT* rect, DWORD flags) override;
  // Device names are "\\.\DISPLAY1" for the primary and on in the order added.
  BOOL GetMonitorInfoW(HMONITOR monitor, MONITORINFO* info) override;
  // The primary first, then in the order added; `dc` is passed on as it is, `clip` (virtual-screen
  // coordinates) leaves out the monitors it does not meet.
  BOOL EnumDisplayMonitors(HDC dc, const RECT* clip, MONITORENUMPROC proc, LPARAM data) override;
  UINT GetDpiForWindow(HWND hwnd) override;
  // MDT_EFFECTIVE_DPI only, as the calling thread is told: its monitor's density for a
  // per-monitor thread, the system density for a system-aware one, 96 for an unaware one.
  HRESULT GetDpiForMonitor(HMONITOR monitor, MONITOR_DPI_TYPE type, UINT* dpiX, UINT* dpiY) override;
  DPI_AWARENESS_CONTEXT SetThreadDpiAwarenessContext(DPI_AWARENESS_CONTEXT context) override;
  DPI_AWARENESS_CONTEXT GetThreadDpiAwarenessContext() override;
  DPI_AWARENESS GetAwarenessFromDpiAwarenessContext(DPI_AWARENESS_CONTEXT context) override;
  BOOL AdjustWindowRectExForDpi(RECT* rect, DWORD style, BOOL menu, DWORD exStyle, UINT dpi) override;
  // Sizes of frames, captions, menus, scroll bars and the minimum track size scale from the system
  // density; every other metric is the same at every density.
  int GetSystemMetricsForDpi(int index, UINT dpi) override;

  // Windows created and not yet destroyed.
  std::size_t LiveWindows() const;
  // Those of them that an object of the program still holds: their GWLP_USERDATA is set, as the
  // component model's controls set it to themselves. Install() refuses to replace the simulator
  // while there are any.
  std::size_t HeldWindows() const;

 private:
  // A message the system sends (as opposed to the program's SendMessageW).
  LRESULT send(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  LRESULT deliver(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, bool fromSystem);
  // SetWindowPos with the system's own flags allowed (the state-change flag of maximise, minimise,
  // restore).
  BOOL setWindowPos(HWND hwnd, int x, int y, int cx, int cy, UINT flags);
  // The two halves of a position change: WM_WINDOWPOSCHANGING with the caller's values, which its
  // handling may change (false: the window is gone), then the change itself and
  // WM_WINDOWPOSCHANGED. EndDeferWindowPos runs the first half for every window of its batch
  // before the second.
  bool posChanging(HWND hwnd, WINDOWPOS& pos);
  void posChanged(HWND hwnd, const WINDOWPOS& pos);
  // The system fills a MINMAXINFO and sends WM_GETMINMAXINFO; returns the answer.
  MINMAXINFO minMaxInfo(HWND hwnd);
  // Applies the change of show state of SW_MINIMIZE, SW_MAXIMIZE or SW_RESTORE and sets `to` to the
  // rectangle ShowWindow moves the window to; returns the SetWindowPos flags it adds.
  UINT minMaximize(HWND hwnd, int cmd, RECT& to);
  // `framed`: shown or resized, so that a top-level window gets WM_NCPAINT and WM_ERASEBKGND.
  void repaint(detail::Window& w, bool framed);
  // The client rectangle in the parent's coordinates that the window's rectangle, style and show
  // state give; windows keep it from one change to the next.
  RECT computeClient(const detail::Window& w) const;
  POINT clientOriginOnScreen(const detail::Window& w) const;
  bool shownOnScreen(const detail::Window& w) const;
  bool heldByLock(const detail::Window& w) const;
  // detach: take the window out of its parent's list (not done while the parent goes too).
  void destroyTree(HWND hwnd, bool detach = true);
  detail::Window* find(HWND hwnd) const;
  int metric(int index) const;
  // A metric at a density (0: the system's), as GetSystemMetricsForDpi answers.
  int metricForDpi(int index, int dpi) const;
  // dpi 0: the system density.
  detail::Frame frameOf(DWORD style, DWORD exStyle, int dpi = 0) const;
  // Monitors: the density each window's frame is sized for (0: the system's), the monitor that
  // holds the larger part of a rectangle (or the nearest), its index in the list, and the density
  // messages of a per-monitor window whose monitor's density differs from its own.
  int frameDpi(const detail::Window& w) const;
  std::size_t monitorIndexOf(const RECT& r) const;
  int monitorDpiOf(const RECT& r) const;
  void followMonitor(HWND hwnd);
  // Moves the maximised position and size of an answer left at the primary's onto the monitor
  // of a top-level window that is on another.
  void onMonitorOf(const detail::Window& w, MINMAXINFO& m) const;

  std::unique_ptr<detail::State> s_;
};

}  // namespace win32::sim
