// The audit's text measured by the real system (Windows, or Wine): its own GDI answers, whichever
// backend the form ran on, and names the face it used.
#include <algorithm>
#include <cwctype>

#include "tools/fitx/AuditMeasure.h"
// After the project's headers: its macros would rewrite their names.
#include <windows.h>

namespace fitx {

namespace {

std::string Utf8(const std::wstring& text) {
  const int n = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                      nullptr, nullptr);
  std::string out(static_cast<std::size_t>(std::max(n, 0)), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr,
                        nullptr);
  return out;
}

bool SameName(const std::wstring& a, const std::wstring& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](wchar_t x, wchar_t y) { return std::towlower(x) == std::towlower(y); });
}

// A screen DC with a real font made from the LOGFONTW selected, for one measurement.
class RealFont {
 public:
  explicit RealFont(const win32::LOGFONTW& font) {
    static_assert(sizeof(win32::LOGFONTW) == sizeof(::LOGFONTW));
    dc_ = ::GetDC(nullptr);
    font_ = ::CreateFontIndirectW(reinterpret_cast<const ::LOGFONTW*>(&font));
    old_ = ::SelectObject(dc_, font_);
  }
  ~RealFont() {
    ::SelectObject(dc_, old_);
    ::DeleteObject(font_);
    ::ReleaseDC(nullptr, dc_);
  }
  RealFont(const RealFont&) = delete;
  RealFont& operator=(const RealFont&) = delete;
  ::HDC Dc() const { return dc_; }

 private:
  ::HDC dc_;
  ::HFONT font_;
  ::HGDIOBJ old_;
};

class RealSystem final : public AuditTextMeasure {
 public:
  // A form run on the simulator (the design density the real screen is not at) keeps its fixed
  // rule: the layout does not depend on text, and the checks measure with the real system.
  win32::sim::TextMeasure* ForSimulator() override { return nullptr; }

  long long Width(const win32::LOGFONTW& font, std::u16string_view line) override {
    const RealFont real(font);
    ::SIZE size{};
    ::GetTextExtentPoint32W(real.Dc(), reinterpret_cast<const wchar_t*>(line.data()),
                            static_cast<int>(line.size()), &size);
    return size.cx;
  }

  std::string Face(const win32::LOGFONTW& font) override {
    const RealFont real(font);
    wchar_t used[LF_FACESIZE] = {};
    ::GetTextFaceW(real.Dc(), LF_FACESIZE, used);
    const std::wstring requested(reinterpret_cast<const wchar_t*>(font.lfFaceName));
    const std::wstring answered(used);
    return Utf8(answered) + " " + std::to_string(-font.lfHeight) + " px" +
           (SameName(requested, answered) || requested.empty() ? std::string() : " for " + Utf8(requested));
  }
};

}  // namespace

std::unique_ptr<AuditTextMeasure> RealTextMeasure() {
  return std::make_unique<RealSystem>();
}

std::pair<int, int> RealScreenDpi() {
  ::HDC screen = ::GetDC(nullptr);
  const std::pair<int, int> dpi{::GetDeviceCaps(screen, LOGPIXELSX), ::GetDeviceCaps(screen, LOGPIXELSY)};
  ::ReleaseDC(nullptr, screen);
  return dpi;
}

}  // namespace fitx
