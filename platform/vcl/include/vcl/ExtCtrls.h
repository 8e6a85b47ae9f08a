// Panels and radio groups (windowed, with Caption and Font), the graphic shapes, bevels,
// images and splitters, which publish no Font, and the timer.
#pragma once

#include "vcl/StdCtrls.h"

namespace vcl {

FX_VCL_CONTROL(TPanel, TWinControl)  // Caption, Font, ParentFont

// Caption, Font, ParentFont; its buttons (Items) are kept as written.
class TRadioGroup : public TGroupBox {
 public:
  explicit TRadioGroup(TComponent* owner);
  static const TClassInfo& StaticClassInfo();
  TClass ClassType() const override { return &StaticClassInfo(); }
};

FX_VCL_PLAIN(TImage, TControl)
// Its rows and columns are kept as written; its controls keep the bounds the file gives.
FX_VCL_CONTROL(TGridPanel, TWinControl)  // Caption, Font, ParentFont

// Sits at the left unless told otherwise.
class TSplitter : public TControl {
 public:
  explicit TSplitter(TComponent* owner);
  static const TClassInfo& StaticClassInfo();
  TClass ClassType() const override { return &StaticClassInfo(); }
};

class TShape : public TControl {
 public:
  explicit TShape(TComponent* owner);
  static const TClassInfo& StaticClassInfo();
  TClass ClassType() const override { return &StaticClassInfo(); }
};

class TBevel : public TControl {
 public:
  explicit TBevel(TComponent* owner);
  static const TClassInfo& StaticClassInfo();
  TClass ClassType() const override { return &StaticClassInfo(); }
};

// A non-visual component (no control), to show that such components are counted but
// not scaled.
class TTimer : public TComponent {
 public:
  explicit TTimer(TComponent* owner);
  static const TClassInfo& StaticClassInfo();
  TClass ClassType() const override { return &StaticClassInfo(); }
};

}  // namespace vcl
