// Fonts and drawing of the simulator: fonts are remembered so that tests can read what a window
// was given and see that none leak; drawing only checks its handles; text is measured by the
// installed TextMeasure or by the fixed rule.
#include <algorithm>

#include "State.h"

namespace win32::sim {

namespace {
// A system colour brush stands for its index: the real ones are shared and never deleted either.
constexpr std::uintptr_t kBrushBase = 0x10000;
// The font a fresh device context holds; never deleted.
const HGDIOBJ kSystemFont = reinterpret_cast<HGDIOBJ>(kBrushBase - 1);

// The system font as a LOGFONTW: what a device context measures with before a font is selected.
LOGFONTW SystemFont() {
  LOGFONTW font{};
  font.lfHeight = -13;
  font.lfWeight = FW_NORMAL;
  const char16_t face[] = u"System";
  std::copy(std::begin(face), std::end(face), font.lfFaceName);
  return font;
}

int RuleHeight(const LOGFONTW& font) {
  const long long h = font.lfHeight < 0 ? -static_cast<long long>(font.lfHeight) : font.lfHeight;
  return h == 0 ? 13 : static_cast<int>(std::min<long long>(h, 1 << 20));
}

std::u16string_view TextOf(LPCWSTR text, int length) {
  return length < 0 ? std::u16string_view(text) : std::u16string_view(text, static_cast<std::size_t>(length));
}
}  // namespace

void Simulator::SetTextMeasure(TextMeasure* measure) {
  s_->textMeasure = measure;
}

namespace {
// The font a device context measures with: the one selected into it, else the system font.
LOGFONTW SelectedFont(const detail::State& s, HDC dc) {
  auto it = s.selected.find(dc);
  if (it == s.selected.end() || it->second == kSystemFont) return SystemFont();
  const LOGFONTW* font = s.fonts.Find(it->second);
  return font == nullptr ? SystemFont() : *font;
}

SIZE Measure(detail::State& s, const LOGFONTW& font, std::u16string_view line) {
  if (s.textMeasure != nullptr) return s.textMeasure->Extent(font, line);
  const int h = RuleHeight(font);
  return SIZE{
      static_cast<LONG>(std::min<long long>(static_cast<long long>(line.size()) * ((h + 1) / 2), 1 << 30)),
      h};
}
}  // namespace

BOOL Simulator::GetTextExtentPoint32W(HDC dc, LPCWSTR text, int length, SIZE* size) {
  if (s_->openDCs.count(dc) == 0 || text == nullptr || size == nullptr || length < 0) return FALSE;
  *size = Measure(*s_, SelectedFont(*s_, dc), TextOf(text, length));
  return TRUE;
}

BOOL Simulator::GetTextMetricsW(HDC dc, TEXTMETRICW* metrics) {
  if (s_->openDCs.count(dc) == 0 || metrics == nullptr) return FALSE;
  const LOGFONTW font = SelectedFont(*s_, dc);
  if (s_->textMeasure != nullptr) {
    *metrics = s_->textMeasure->Metrics(font);
    return TRUE;
  }
  const int h = RuleHeight(font);
  *metrics = TEXTMETRICW{};
  metrics->tmHeight = h;
  metrics->tmAscent = h - h / 5;
  metrics->tmDescent = h / 5;
  metrics->tmAveCharWidth = (h + 1) / 2;
  metrics->tmMaxCharWidth = h;
  metrics->tmWeight = font.lfWeight == 0 ? FW_NORMAL : font.lfWeight;
  metrics->tmDigitizedAspectX = metrics->tmDigitizedAspectY = 96;
  metrics->tmLastChar = 0xFFFF;
  metrics->tmBreakChar = u' ';
  return TRUE;
}

int Simulator::LiveFonts() const {
  return static_cast<int>(s_->fonts.Size());
}

const LOGFONTW* Simulator::FontOf(HFONT font) const {
  return s_->fonts.Find(font);
}

HFONT Simulator::CreateFontIndirectW(const LOGFONTW* font) {
  if (font == nullptr) return nullptr;
  HFONT handle = detail::NewHandle<HFONT>();
  s_->fonts.Insert(handle) = *font;
  return handle;
}

BOOL Simulator::DeleteObject(HGDIOBJ object) {
  return s_->fonts.Erase(object) ? TRUE : FALSE;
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
  if (object != kSystemFont && s_->fonts.Find(object) == nullptr) return nullptr;
  auto it = s_->selected.try_emplace(dc, kSystemFont).first;
  HGDIOBJ previous = it->second;
  it->second = object;
  return previous;
}

int Simulator::SetBkMode(HDC dc, int) {
  return s_->openDCs.count(dc) == 1 ? 2 : 0;
}

int Simulator::DrawTextW(HDC dc, LPCWSTR text, int length, RECT* rect, UINT format) {
  if (s_->openDCs.count(dc) == 0 || text == nullptr) return 0;
  // The real call returns the text's height; a line of the default font is 13 pixels at 96 dpi.
  if ((format & DT_CALCRECT) == 0 || rect == nullptr) return 13;
  const LOGFONTW font = SelectedFont(*s_, dc);
  const std::u16string_view all = TextOf(text, length);
  long long width = 0, height = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t end =
        (format & DT_SINGLELINE) != 0 ? std::u16string_view::npos : all.find(u'\n', start);
    std::u16string_view line = all.substr(start, end == std::u16string_view::npos ? all.npos : end - start);
    if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
    const SIZE size = Measure(*s_, font, line);
    width = std::max<long long>(width, size.cx);
    height += size.cy;
    if (end == std::u16string_view::npos) break;
    start = end + 1;
  }
  rect->right = static_cast<LONG>(std::min<long long>(rect->left + width, 0x7FFFFFFF));
  rect->bottom = static_cast<LONG>(std::min<long long>(rect->top + height, 0x7FFFFFFF));
  return static_cast<int>(std::min<long long>(height, 0x7FFFFFFF));
}

int Simulator::FrameRect(HDC dc, const RECT* rect, HBRUSH brush) {
  return s_->openDCs.count(dc) == 1 && rect != nullptr && brush != nullptr ? 1 : 0;
}

HBRUSH Simulator::GetSysColorBrush(int index) {
  if (index < 0 || index > 30) return nullptr;
  return reinterpret_cast<HBRUSH>(kBrushBase + static_cast<std::uintptr_t>(index));
}

}  // namespace win32::sim
