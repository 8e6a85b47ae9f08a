// How windowed controls look on a real screen: the HFONT each window gets from the control's
// font, and a plain drawing of the control's frame and text and of its graphic children.
#include "Drawing.h"
#include "vcl/Controls.h"

namespace vcl {

int ScreenPixelsPerInch() {
  win32::HDC dc = win32::GetDC(nullptr);
  if (dc == nullptr) return 96;
  const int dpi = win32::GetDeviceCaps(dc, win32::LOGPIXELSY);
  win32::ReleaseDC(nullptr, dc);
  return dpi > 0 ? dpi : 96;
}

void TWinControl::ApplyFont(bool redraw) {
  const win32::LOGFONTW lf = ToLogFont(*Font(), ScreenPixelsPerInch());
  win32::HFONT font = win32::CreateFontIndirectW(&lf);
  if (font == nullptr) return;
  // The window lets go of the old font before it is deleted.
  win32::SendMessageW(handle_, win32::WM_SETFONT, reinterpret_cast<win32::WPARAM>(font),
                      redraw ? win32::TRUE : win32::FALSE);
  ReleaseFont();
  fontHandle_ = font;
}

void TWinControl::ReleaseFont() {
  if (fontHandle_ == nullptr) return;
  win32::DeleteObject(fontHandle_);
  fontHandle_ = nullptr;
}

namespace {

void DrawCaption(win32::HDC dc, win32::HFONT font, const UnicodeString& text, win32::RECT box,
                 win32::UINT align) {
  if (text.empty()) return;
  FontSelection selected(dc, font);
  win32::DrawTextW(
      dc, text.c_str(), static_cast<int>(text.size()), &box,
      align | win32::DT_VCENTER | win32::DT_SINGLELINE | win32::DT_NOPREFIX | win32::DT_END_ELLIPSIS);
}

}  // namespace

void TWinControl::Paint(win32::HDC dc) {
  win32::SetBkMode(dc, win32::TRANSPARENT);
  win32::HBRUSH shadow = win32::GetSysColorBrush(win32::COLOR_BTNSHADOW);
  if (Parent() != nullptr) {
    const win32::RECT client{0, 0, Width(), Height()};
    win32::FrameRect(dc, &client, shadow);
    DrawCaption(dc, fontHandle_, GetText(), client, win32::DT_CENTER);
  }
  const int dpi = ScreenPixelsPerInch();
  for (TControl* control : controls_) {
    if (dynamic_cast<TWinControl*>(control) != nullptr || !control->Visible()) continue;
    const win32::RECT box{control->Left(), control->Top(), control->Left() + control->Width(),
                          control->Top() + control->Height()};
    if (control->GetText().empty()) {
      win32::FrameRect(dc, &box, shadow);
      continue;
    }
    TemporaryFont font(ToLogFont(*control->Font(), dpi));
    DrawCaption(dc, font.handle, control->GetText(), box, win32::DT_LEFT);
  }
}

}  // namespace vcl
