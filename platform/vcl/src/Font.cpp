// Fonts: every setter notifies only on a real change; Assign copies all and notifies once.
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <limits>

#include "PropBuilders.h"
#include "Saturate.h"
#include "vcl/Graphics.h"

namespace vcl {

void TFont::SetSize(int size) {
  // Cleared even when the size is the same, because from here on Size, not Height, is the property
  // to be stored and Height() is derived again.
  heightGiven_ = false;
  if (size == size_) return;
  size_ = size;
  Changed();
}

int TFont::Height() const {
  // A given height comes back exactly, sign included. Otherwise it is derived as a negative
  // number: size 10 at 96 pixels per inch gives 13.33, so -13.
  return heightGiven_ ? height_ : -win32::MulDiv(size_, pixelsPerInch_, 72);
}

void TFont::SetHeight(int height) {
  // The most negative integer has no positive counterpart for std::abs below.
  if (height == std::numeric_limits<int>::min()) throw EPropertyError(u"Value out of range for Height");
  height_ = height;
  heightGiven_ = true;
  // The sign is dropped and the result rounded: -13 at 96 pixels per inch gives 9.75, so size 10.
  // The exact height is already recorded, even if the size turns out unchanged.
  const int size = win32::MulDiv(std::abs(height), 72, pixelsPerInch_);
  if (size == size_) return;
  size_ = size;
  Changed();
}

void TFont::SetPixelsPerInch(int pixelsPerInch) {
  // SetHeight divides by this value, so zero must not get in.
  if (pixelsPerInch <= 0) throw EPropertyError(u"PixelsPerInch must be positive");
  pixelsPerInch_ = pixelsPerInch;
  // A given height stays and the size follows: -16 is size 12 at 96 and size 6 at 192. Without one
  // the size stays and Height() follows, with no notification.
  if (heightGiven_) SetHeight(height_);
}

void TFont::SetName(const UnicodeString& name) {
  if (name == name_) return;
  name_ = name;
  Changed();
}

void TFont::SetStyle(TFontStyles style) {
  if (style == style_) return;
  style_ = style;
  Changed();
}

void TFont::SetColor(int color) {
  if (color == color_) return;
  color_ = color;
  Changed();
}

// Fields are copied directly, since going through the setters could notify several times. OnChange
// is not copied, so each font keeps its own listener, which is called even if nothing differed.
void TFont::Assign(const TFont& other) {
  size_ = other.size_;
  height_ = other.height_;
  heightGiven_ = other.heightGiven_;
  pixelsPerInch_ = other.pixelsPerInch_;
  name_ = other.name_;
  style_ = other.style_;
  color_ = other.color_;
  Changed();
}

// Works from Size() and the density passed in, not from Height() or the font's own density: size
// 10 at 144 gives a height of -20.
win32::LOGFONTW ToLogFont(const TFont& font, int pixelsPerInch) {
  win32::LOGFONTW lf{};
  // Negated in 64 bits: the size may be the most negative integer.
  lf.lfHeight = detail::Saturate(-static_cast<long long>(win32::MulDiv(font.Size(), pixelsPerInch, 72)));
  lf.lfWeight = (font.Style() & (1u << fsBold)) != 0 ? win32::FW_BOLD : win32::FW_NORMAL;
  lf.lfItalic = (font.Style() & (1u << fsItalic)) != 0 ? 1 : 0;
  lf.lfUnderline = (font.Style() & (1u << fsUnderline)) != 0 ? 1 : 0;
  lf.lfStrikeOut = (font.Style() & (1u << fsStrikeOut)) != 0 ? 1 : 0;
  lf.lfCharSet = win32::DEFAULT_CHARSET;
  // The system reads at most 31 characters and a terminating zero.
  const std::size_t length = std::min<std::size_t>(font.Name().size(), std::size(lf.lfFaceName) - 1);
  // The structure starts zeroed and the last element is never written, so a cut name still ends in
  // a zero.
  std::copy_n(font.Name().begin(), length, lf.lfFaceName);
  return lf;
}

bool TFont::SameAs(const TFont& other) const {
  // Height and density are left out, in line with ToLogFont: a font given height -13 at 96 equals
  // one given size 10 if the rest matches.
  return size_ == other.size_ && name_ == other.name_ && style_ == other.style_ && color_ == other.color_;
}

void TFont::Changed() {
  if (OnChange) OnChange();
}

const TClassInfo& TFont::StaticClassInfo() {
  static const TClassInfo info = [] {
    using detail::As;
    TClassInfo c;
    c.ClassName = "TFont";
    c.Parent = &TPersistent::StaticClassInfo();
    c.Props.push_back(detail::ColorProp(
        "Color", [](const TObject& o) { return As<const TFont>(o).Color(); },
        [](TObject& o, int v) { As<TFont>(o).SetColor(v); }));
    TPropInfo height = detail::IntProp(
        "Height", [](const TObject& o) { return As<const TFont>(o).Height(); },
        [](TObject& o, int v) { As<TFont>(o).SetHeight(v); });
    // Height and Size have opposite storage rules, so just one of them is written, the one last
    // given.
    height.IsStored = [](const TObject& o) { return As<const TFont>(o).HeightGiven(); };
    c.Props.push_back(std::move(height));
    c.Props.push_back(detail::StrProp(
        "Name", [](const TObject& o) { return As<const TFont>(o).Name(); },
        [](TObject& o, const UnicodeString& v) { As<TFont>(o).SetName(v); }));
    TPropInfo size = detail::IntProp(
        "Size", [](const TObject& o) { return As<const TFont>(o).Size(); },
        [](TObject& o, int v) { As<TFont>(o).SetSize(v); });
    size.IsStored = [](const TObject& o) { return !As<const TFont>(o).HeightGiven(); };
    c.Props.push_back(std::move(size));
    TPropInfo style;
    style.Name = "Style";
    style.Kind = TTypeKind::tkSet;
    style.TypeName = "TFontStyles";
    style.EnumNames = {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};
    style.HasDefault = true;
    style.Default = 0;
    style.GetOrd = [](const TObject& o) -> std::int64_t { return As<const TFont>(o).Style(); };
    style.SetOrd = [](TObject& o, std::int64_t v) {
      // Four style names take bits 0 to 3, so 15 is accepted and 16 raises the error before the
      // cast.
      if (v < 0 || v > 0xF) throw EPropertyError(u"Value out of range for Style");
      As<TFont>(o).SetStyle(static_cast<TFontStyles>(v));
    };
    c.Props.push_back(std::move(style));
    return c;
  }();
  return info;
}

}  // namespace vcl
