// The two questions every subsystem asks of a component: is it a frame (whose children are
// recorded and scaled with it), and is it being designed (the component then stays passive).
#pragma once

#include "vcl/Classes.h"
#include "vcl/Forms.h"

namespace Fitscaler {

// Asked through the class information, as the model's own "is" tests are.
inline bool IsFrame(const vcl::TComponent& Component) {
  return Component.InheritsFrom(&vcl::TFrame::StaticClassInfo());
}

inline bool IsDesigning(const vcl::TComponent& Component) {
  return Component.ComponentState().Contains(vcl::TComponentStateItem::csDesigning);
}

}  // namespace Fitscaler
