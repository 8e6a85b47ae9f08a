// Panels (windowed, with Caption and Font) and the graphic shapes and bevels, which
// publish no Font.
#pragma once

#include "vcl/StdCtrls.h"

namespace vcl {

FX_VCL_CONTROL(TPanel, TWinControl)  // Caption, Font, ParentFont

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
