// The one walk over a form's controls, which start-up, run-time additions and the resize pass
// share: the form's components in order, and right after a frame the frame's own components,
// each control once, those that NoResizeCtl names left out.
//
// The walk reads the component lists afresh at every step (no index goes past the present
// count), so a visitor whose calls create or free components stays safe as long as it says
// when the control it was handed, or the frame, has gone: a visitor returns false from Control
// when the frame's components are not to be walked (or the control is gone), and false from
// Child when the frame has gone.
#pragma once

#include <typeinfo>

#include "engine/ComponentKind.h"
#include "engine/State.h"
#include "vcl/Controls.h"

namespace Fitscaler {

// What the walk needs to know of a component's class: whether it is a control, and a
// frame. Tested through the class information (what the model's own "is" tests mean); a
// form holds few classes, so the answers for the last C++ type seen are kept. Measured with
// PassVsBaseline (labels, flat and framed, 100 and 1 000 controls): the pass takes 1.1 to 1.3
// times the baseline walk with the kept answers, 1.3 to 1.5 times asking for each component.
class TClassTest {
 public:
  struct TAnswer {
    vcl::TControl* Control;  // null when the component is no control
    bool Frame;
  };
  TAnswer operator()(vcl::TComponent* Component) {
    const std::type_info& type = typeid(*Component);
    if (&type != last_) {
      last_ = &type;
      isControl_ = Component->InheritsFrom(&vcl::TControl::StaticClassInfo());
      isFrame_ = IsFrame(*Component);
    }
    return {isControl_ ? static_cast<vcl::TControl*>(Component) : nullptr, isFrame_};
  }

 private:
  const std::type_info* last_ = nullptr;
  bool isControl_ = false;
  bool isFrame_ = false;
};

// Whether NoResizeCtl names the control; asked as the walk reaches it, since a visitor's calls
// may change the list.
inline bool IsExcluded(const TFitscalerState& State, const vcl::TControl& Control) {
  const vcl::TStringList* excluded = State.Records.NoResizeCtls.get();
  return excluded != nullptr && excluded->Count() != 0 && excluded->IndexOf(Control.Name()) != -1;
}

// Walks the first Count components of Owner (fewer when there are fewer now). The visitor:
//   bool Control(vcl::TControl& Control, bool IsFrame)  true: walk the frame's components next
//   bool Child(vcl::TControl& Frame, vcl::TControl& Child)  false: the frame has gone
//   void FrameDone()  after a frame's components, or once Child said the frame has gone
template <class TVisitor>
void WalkControls(const TFitscalerState& State, const vcl::TComponent& Owner, int Count, TVisitor& Visitor) {
  TClassTest classOf;
  for (int i = 0; i < Count && i < Owner.ComponentCount(); ++i) {
    const auto [control, isFrame] = classOf(Owner.Components(i));
    if (control == nullptr || IsExcluded(State, *control)) continue;
    if (!Visitor.Control(*control, isFrame)) continue;
    const int childCount = control->ComponentCount();
    for (int j = 0; j < childCount && j < control->ComponentCount(); ++j) {
      vcl::TControl* child = classOf(control->Components(j)).Control;
      if (child == nullptr || IsExcluded(State, *child)) continue;
      if (!Visitor.Child(*control, *child)) break;
    }
    Visitor.FrameDone();
  }
}

}  // namespace Fitscaler
