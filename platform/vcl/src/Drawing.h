// Scoped drawing resources of the Win32 subset: each is given back on every path.
#pragma once

#include "win32/win32.h"

namespace vcl {

// BeginPaint ... EndPaint; dc is null when the window has nothing to paint on.
struct PaintScope {
  explicit PaintScope(win32::HWND window) : hwnd(window), dc(win32::BeginPaint(window, &ps)) {}
  ~PaintScope() {
    if (dc != nullptr) win32::EndPaint(hwnd, &ps);
  }
  PaintScope(const PaintScope&) = delete;
  PaintScope& operator=(const PaintScope&) = delete;
  win32::HWND hwnd;
  win32::PAINTSTRUCT ps{};
  win32::HDC dc;
};

// A font selected into a device context; the one it replaced goes back in.
struct FontSelection {
  FontSelection(win32::HDC context, win32::HFONT font)
      : dc(context), previous(win32::SelectObject(context, font)) {}
  ~FontSelection() {
    if (previous != nullptr) win32::SelectObject(dc, previous);
  }
  FontSelection(const FontSelection&) = delete;
  FontSelection& operator=(const FontSelection&) = delete;
  win32::HDC dc;
  win32::HGDIOBJ previous;
};

// A font made for one drawing and deleted after it.
struct TemporaryFont {
  explicit TemporaryFont(const win32::LOGFONTW& lf) : handle(win32::CreateFontIndirectW(&lf)) {}
  ~TemporaryFont() {
    if (handle != nullptr) win32::DeleteObject(handle);
  }
  TemporaryFont(const TemporaryFont&) = delete;
  TemporaryFont& operator=(const TemporaryFont&) = delete;
  win32::HFONT handle;
};

// The screen's pixels per logical inch (vertical), read through a device context given back at once.
int ScreenPixelsPerInch();

}  // namespace vcl
