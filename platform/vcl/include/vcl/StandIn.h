// The plain control that a lenient read puts where a form names a class the model does not
// know: it keeps the bounds, the caption and every other value of the file, and is written
// back under the file's class name.
#pragma once

#include "vcl/Controls.h"

namespace vcl {

class TStandIn : public TWinControl {
 public:
  explicit TStandIn(TComponent* owner);
  static const TClassInfo& StaticClassInfo();
  TClass ClassType() const override { return &StaticClassInfo(); }
  // The class name the file gave.
  std::string FileClassName() const;
};

// The stand-in for a class the model does not know whose values give no size (data sets,
// connections, dialogs of other libraries): a non-visual component that keeps every value
// and what its block holds, and is written back under the file's class name.
class TComponentStandIn : public TNestingComponent {
 public:
  explicit TComponentStandIn(TComponent* owner);
  static const TClassInfo& StaticClassInfo();
  TClass ClassType() const override { return &StaticClassInfo(); }
  // Its place on the design surface too is kept as the file wrote it, in its place among
  // the values, not taken as a place of the model's.
  void DefineProperties(TFiler&) override {}
};

}  // namespace vcl
