// Converting a form's layout to another screen density, as a designer's open does.
#include "tools/fitx/DesignDensity.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace fitx {

namespace {

// Rescales a form's pixel layout from one density to another. See has to be fed the file's
// integers before Of is asked, since Of prefers the stored value to the form's own. ConvertLayout
// passes each size through Convert, which works in double and clamps to int: 10 at 96 is 12.5 at
// 120 and becomes 13, and -10 becomes -13.
int Convert(int value, int design, int screen) {
  const double scaled = std::round(static_cast<double>(value) * screen / design);
  return static_cast<int>(std::clamp(scaled, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

void ConvertOwned(vcl::TComponent& owner, int design, int screen) {
  for (int i = 0; i < owner.ComponentCount(); ++i) {
    vcl::TComponent* component = owner.Components(i);
    if (auto* control = dynamic_cast<vcl::TControl*>(component))
      control->SetBounds(Convert(control->Left(), design, screen), Convert(control->Top(), design, screen),
                         Convert(control->Width(), design, screen),
                         Convert(control->Height(), design, screen));
    // Components that are not controls are descended into as well, since they may own controls.
    ConvertOwned(*component, design, screen);
  }
}

}  // namespace

void DesignDensity::See(const std::string& path, int value) {
  // Without a dot, rfind gives npos and adding 1 wraps to 0, so the whole path is compared.
  const std::string last = path.substr(path.rfind('.') + 1);
  if (last == "DesignDpiW" && value > 0) stored_ = value;
}

std::optional<int> DesignDensity::Of(const vcl::TForm& form) const {
  if (stored_) return stored_;
  if (form.PixelsPerInch() > 0) return form.PixelsPerInch();
  return std::nullopt;
}

void ConvertLayout(vcl::TForm& form, int design, int screen) {
  if (design <= 0 || screen <= 0 || design == screen) return;
  form.SetClientWidth(Convert(form.ClientWidth(), design, screen));
  form.SetClientHeight(Convert(form.ClientHeight(), design, screen));
  ConvertOwned(form, design, screen);
  form.SetPixelsPerInch(screen);
}

}  // namespace fitx
