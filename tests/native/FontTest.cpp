// Fonts of real windows: the font a window answers WM_GETFONT with is a real font of the control's
// size at the screen's density and its face, it follows a font change, and the one it replaced is
// gone from the system.
// clang-format off
#include "win32/native.h"
#include <windows.h>
// clang-format on

#include <gtest/gtest.h>

#include <string>

#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

namespace {

::LOGFONTW RealFontOf(vcl::TWinControl& control, ::HFONT* handle = nullptr) {
  auto font =
      reinterpret_cast<::HFONT>(::SendMessageW(reinterpret_cast<::HWND>(control.Handle()), WM_GETFONT, 0, 0));
  if (handle != nullptr) *handle = font;
  ::LOGFONTW lf{};
  EXPECT_EQ(::GetObjectW(font, sizeof lf, &lf), static_cast<int>(sizeof lf));
  return lf;
}

TEST(RealFonts, AWindowHoldsARealFontOfItsControlAndLetsTheOldOneGo) {
  win32::native::Install();
  vcl::TForm form(nullptr);
  auto* button = new vcl::TButton(&form);
  button->SetParent(&form);
  button->SetText(u"OK");
  form.Font()->SetName(u"Arial");
  form.Show();

  ::HDC screen = ::GetDC(nullptr);
  const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
  ::ReleaseDC(nullptr, screen);

  ::HFONT before = nullptr;
  ::LOGFONTW lf = RealFontOf(*button, &before);
  EXPECT_EQ(lf.lfHeight, -::MulDiv(8, dpi, 72));
  EXPECT_EQ(std::wstring(lf.lfFaceName), L"Arial");

  form.Font()->SetSize(14);
  form.Font()->SetStyle(1u << vcl::fsBold);
  lf = RealFontOf(*button);
  EXPECT_EQ(lf.lfHeight, -::MulDiv(14, dpi, 72));
  EXPECT_EQ(lf.lfWeight, FW_BOLD);
  ::LOGFONTW gone{};
  EXPECT_EQ(::GetObjectW(before, sizeof gone, &gone), 0);
}

}  // namespace
