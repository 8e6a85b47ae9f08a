// The designer's registration of the component.
#include "package/Register.h"

#include "fitscaler/Fitscaler.h"
#include "vcl/Classes.h"

namespace Fitscaler {

void Register() {
  vcl::RegisterComponents(u"ZnCtrl", {&TFitscaler::StaticClassInfo()});
}

}  // namespace Fitscaler
