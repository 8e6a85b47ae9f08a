// The four design metrics stored with the form: the owner's client size and the screen's
// pixel density, measured afresh whenever the form is written, read back before Loaded.
#include "component/ScreenDC.h"
#include "engine/State.h"
#include "fitscaler/Fitscaler.h"
#include "vcl/Controls.h"

namespace Fitscaler {

namespace {

// The owner as a control, whose client size is measured; null for an owner without a client
// area, which has none to store.
vcl::TControl* OwnerControl(const vcl::TComponent& Self) {
  return dynamic_cast<vcl::TControl*>(Self.Owner());
}

}  // namespace

void TFitscaler::DefineProperties(vcl::TFiler& Filer) {
  vcl::TComponent::DefineProperties(Filer);
  // Each metric is read into its field of the basis; each is measured afresh when written.
  struct TMetric {
    const char* Name;
    std::int32_t TScaleBasis::*Field;
    std::int32_t (*Measure)(const vcl::TComponent& Self);
  };
  static const TMetric kMetrics[] = {
      {"DesignFrmW", &TScaleBasis::DesignFrmW,
       [](const vcl::TComponent& Self) {
         const vcl::TControl* owner = OwnerControl(Self);
         return owner ? owner->ClientWidth() : 0;
       }},
      {"DesignFrmH", &TScaleBasis::DesignFrmH,
       [](const vcl::TComponent& Self) {
         const vcl::TControl* owner = OwnerControl(Self);
         return owner ? owner->ClientHeight() : 0;
       }},
      {"DesignDpiW", &TScaleBasis::DesignDpiW,
       [](const vcl::TComponent&) { return TScreenDC().Caps(win32::LOGPIXELSX); }},
      {"DesignDpiH", &TScaleBasis::DesignDpiH,
       [](const vcl::TComponent&) { return TScreenDC().Caps(win32::LOGPIXELSY); }},
  };
  // Always written: the stored size and density must come from the same moment.
  for (const TMetric& metric : kMetrics) {
    Filer.DefineProperty(
        metric.Name,
        [this, &metric](vcl::TReader& Reader) { FState->Basis.*metric.Field = Reader.ReadInteger(); },
        [this, &metric](vcl::TWriter& Writer) { Writer.WriteInteger(metric.Measure(*this)); }, true);
  }
}

}  // namespace Fitscaler
