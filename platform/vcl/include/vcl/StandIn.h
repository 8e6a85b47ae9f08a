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

}  // namespace vcl
