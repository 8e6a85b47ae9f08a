// Standard controls under their usual names: which publish Font and Caption or Text.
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

FX_VCL_CONTROL(TButton, TWinControl)    // Caption, Font, ParentFont
FX_VCL_CONTROL(TCheckBox, TWinControl)  // Caption, Font, ParentFont
FX_VCL_CONTROL(TEdit, TWinControl)      // Text, Font, ParentFont
FX_VCL_CONTROL(TMemo, TWinControl)      // Text (Lines), Font, ParentFont
FX_VCL_CONTROL(TListBox, TWinControl)   // Font, ParentFont

// A label is a graphic control: no window of its own.
class TLabel : public TControl {
 public:
  explicit TLabel(TComponent* owner);
  static const TClassInfo& StaticClassInfo();
  TClass ClassType() const override { return &StaticClassInfo(); }
};

}  // namespace vcl
