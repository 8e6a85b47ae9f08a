// Standard controls under their usual names: which publish Font and Caption or Text.
// What else designers store of them the model keeps as written (see TClassInfo::Kept).
#pragma once

#include "vcl/Controls.h"

namespace vcl {

// Declares a concrete control class with its class information.
#define FX_VCL_CONTROL(Name, Base)                                   \
  class Name : public Base {                                         \
   public:                                                           \
    explicit Name(TComponent* owner);                                \
    static const TClassInfo& StaticClassInfo();                      \
    TClass ClassType() const override { return &StaticClassInfo(); } \
    const char16_t* WindowClassName() const override;                \
  };

FX_VCL_CONTROL(TButton, TWinControl)       // Caption, Font, ParentFont
FX_VCL_CONTROL(TCheckBox, TWinControl)     // Caption, Font, ParentFont
FX_VCL_CONTROL(TEdit, TWinControl)         // Text, Font, ParentFont
FX_VCL_CONTROL(TMemo, TWinControl)         // Text (Lines), Font, ParentFont
FX_VCL_CONTROL(TListBox, TWinControl)      // Font, ParentFont
FX_VCL_CONTROL(TRadioButton, TWinControl)  // Caption, Font, ParentFont
FX_VCL_CONTROL(TComboBox, TWinControl)     // Text, Font, ParentFont
FX_VCL_CONTROL(TScrollBar, TWinControl)
FX_VCL_CONTROL(TStaticText, TWinControl)  // Caption, Font, ParentFont

// Declares a class without a window of its own (graphic control, non-visual component).
#define FX_VCL_PLAIN(Name, Base)                                     \
  class Name : public Base {                                         \
   public:                                                           \
    explicit Name(TComponent* owner);                                \
    static const TClassInfo& StaticClassInfo();                      \
    TClass ClassType() const override { return &StaticClassInfo(); } \
  };

// A group box's aligned children share the area under its caption.
class TGroupBox : public TWinControl {
 public:
  explicit TGroupBox(TComponent* owner);
  static const TClassInfo& StaticClassInfo();
  TClass ClassType() const override { return &StaticClassInfo(); }
  const char16_t* WindowClassName() const override;

 protected:
  win32::RECT AlignRect() const override;
};

// A label is a graphic control: no window of its own.
class TLabel : public TControl {
 public:
  explicit TLabel(TComponent* owner);
  static const TClassInfo& StaticClassInfo();
  TClass ClassType() const override { return &StaticClassInfo(); }
};

}  // namespace vcl
