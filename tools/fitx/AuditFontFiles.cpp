// The audit's text measured from the font files: the simulator's text calls answered through
// FreeType while a form runs on it, and the same calls made by the checks afterwards.
#include <algorithm>

#include "FontFileMeasure.h"
#include "tools/fitx/AuditMeasure.h"

namespace fitx {

namespace {

class FontFiles final : public AuditTextMeasure {
 public:
  win32::sim::TextMeasure* ForSimulator() override { return &measure_; }

  // Asked of the Win32 subset, which the simulator answers from the font files while this measure
  // is installed on it.
  long long Width(const win32::LOGFONTW& font, std::u16string_view line) override {
    win32::HDC dc = win32::GetDC(nullptr);
    win32::HFONT handle = win32::CreateFontIndirectW(&font);
    win32::HGDIOBJ old = win32::SelectObject(dc, handle);
    win32::SIZE size{};
    win32::GetTextExtentPoint32W(dc, line.data(), static_cast<int>(line.size()), &size);
    win32::SelectObject(dc, old);
    win32::DeleteObject(handle);
    win32::ReleaseDC(nullptr, dc);
    return size.cx;
  }

  std::string Face(const win32::LOGFONTW& font) override {
    const win32::sim::ResolvedFace& resolved = measure_.Resolve(font);
    return resolved.used + " " + std::to_string(-font.lfHeight) + " px" +
           (resolved.standIn ? " for " + resolved.requested : std::string());
  }

 private:
  win32::sim::FontFileMeasure measure_;
};

}  // namespace

std::unique_ptr<AuditTextMeasure> FontFileTextMeasure() {
  return std::make_unique<FontFiles>();
}

}  // namespace fitx
