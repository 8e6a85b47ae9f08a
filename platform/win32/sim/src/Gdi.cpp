// Fonts and drawing of the simulator: fonts are remembered so that tests can read what a window
// was given and see that none leak; drawing only checks its handles.
#include "State.h"

namespace win32::sim {

namespace {
// A system colour brush stands for its index: the real ones are shared and never deleted either.
constexpr std::uintptr_t kBrushBase = 0x10000;
// The font a fresh device context holds; never deleted.
const HGDIOBJ kSystemFont = reinterpret_cast<HGDIOBJ>(kBrushBase - 1);
}  // namespace

int Simulator::LiveFonts() const {
  return static_cast<int>(s_->fonts.size());
}

const LOGFONTW* Simulator::FontOf(HFONT font) const {
  auto it = s_->fonts.find(font);
  return it == s_->fonts.end() ? nullptr : &it->second;
}

HFONT Simulator::CreateFontIndirectW(const LOGFONTW* font) {
  if (font == nullptr) return nullptr;
  HFONT handle = detail::NewHandle<HFONT>();
  s_->fonts.emplace(handle, *font);
  return handle;
}

BOOL Simulator::DeleteObject(HGDIOBJ object) {
  return s_->fonts.erase(static_cast<HFONT>(object)) == 1 ? TRUE : FALSE;
}

BOOL Simulator::InvalidateRect(HWND hwnd, const RECT*, BOOL) {
  return hwnd == nullptr || find(hwnd) != nullptr ? TRUE : FALSE;
}

HDC Simulator::BeginPaint(HWND hwnd, PAINTSTRUCT* paint) {
  if (paint == nullptr) return nullptr;
  HDC dc = GetDC(hwnd);
  if (dc == nullptr) return nullptr;
  *paint = PAINTSTRUCT{};
  paint->hdc = dc;
  GetClientRect(hwnd, &paint->rcPaint);
  return dc;
}

BOOL Simulator::EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
  if (paint == nullptr) return FALSE;
  return ReleaseDC(hwnd, paint->hdc) == 1 ? TRUE : FALSE;
}

HGDIOBJ Simulator::SelectObject(HDC dc, HGDIOBJ object) {
  if (s_->openDCs.count(dc) == 0) return nullptr;
  if (object != kSystemFont && s_->fonts.count(static_cast<HFONT>(object)) == 0) return nullptr;
  auto it = s_->selected.try_emplace(dc, kSystemFont).first;
  HGDIOBJ previous = it->second;
  it->second = object;
  return previous;
}

int Simulator::SetBkMode(HDC dc, int) {
  return s_->openDCs.count(dc) == 1 ? 2 : 0;
}

int Simulator::DrawTextW(HDC dc, LPCWSTR text, int, RECT*, UINT) {
  // The real call returns the text's height; a line of the default font is 13 pixels at 96 dpi.
  return s_->openDCs.count(dc) == 1 && text != nullptr ? 13 : 0;
}

int Simulator::FrameRect(HDC dc, const RECT* rect, HBRUSH brush) {
  return s_->openDCs.count(dc) == 1 && rect != nullptr && brush != nullptr ? 1 : 0;
}

HBRUSH Simulator::GetSysColorBrush(int index) {
  if (index < 0 || index > 30) return nullptr;
  return reinterpret_cast<HBRUSH>(kBrushBase + static_cast<std::uintptr_t>(index));
}

}  // namespace win32::sim
