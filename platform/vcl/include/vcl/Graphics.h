// Fonts: size in points, name, style and colour, with a change notification that the
// owning control uses for its ParentFont rules.
#pragma once

#include <functional>

#include "vcl/Classes.h"
#include "win32/win32.h"

namespace vcl {

enum TFontStyle : unsigned { fsBold = 0, fsItalic = 1, fsUnderline = 2, fsStrikeOut = 3 };
using TFontStyles = unsigned;  // bit (1 << TFontStyle)

class TFont : public TPersistent {
 public:
  TFont() = default;
  TFont(const TFont&) = delete;
  TFont& operator=(const TFont&) = delete;

  static const TClassInfo& StaticClassInfo();
  TClass ClassType() const override { return &StaticClassInfo(); }

  int Size() const { return size_; }
  void SetSize(int size);
  const UnicodeString& Name() const { return name_; }
  void SetName(const UnicodeString& name);
  TFontStyles Style() const { return style_; }
  void SetStyle(TFontStyles style);
  int Color() const { return color_; }
  void SetColor(int color);
  // The size as a character height in pixels at PixelsPerInch (negative, as designers
  // write it). A font given by its height keeps that height for writing back, and its
  // size follows the density it is worked out at; setting the size forgets the height.
  int Height() const;
  void SetHeight(int height);
  bool HeightGiven() const { return heightGiven_; }
  int PixelsPerInch() const { return pixelsPerInch_; }
  void SetPixelsPerInch(int pixelsPerInch);
  // Copies every attribute; one change notification.
  void Assign(const TFont& other);
  bool SameAs(const TFont& other) const;

  // Called after every change (set by the control that owns the font).
  std::function<void()> OnChange;

 private:
  void Changed();
  int size_ = 8;
  UnicodeString name_ = u"Tahoma";
  TFontStyles style_ = 0;
  int color_ = 0;
  int height_ = 0;
  bool heightGiven_ = false;
  int pixelsPerInch_ = 96;
};

// The system's description of `font` on a screen of `pixelsPerInch`: the size in points as a
// character height in pixels (negative, as the system wants it), face name, weight and styles.
win32::LOGFONTW ToLogFont(const TFont& font, int pixelsPerInch);

}  // namespace vcl
