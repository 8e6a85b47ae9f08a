// The four design metrics stored with the form: the owner's client size and the screen's
// pixel density, measured afresh whenever the form is written, read back before Loaded.
#include "component/ScreenDC.h"
#include "fitscaler/Fitscaler.h"
#include "vcl/Controls.h"

namespace Fitscaler {

namespace {

// The owner's client size; an owner without a client area has none to store.
vcl::TControl* OwnerControl(const vcl::TComponent& Self) {
  return dynamic_cast<vcl::TControl*>(Self.Owner());
}

}  // namespace

void TFitscaler::DefineProperties(vcl::TFiler& Filer) {
  vcl::TComponent::DefineProperties(Filer);
  // Always written: the stored size and density must come from the same moment.
  Filer.DefineProperty(
      "DesignFrmW", [this](vcl::TReader& Reader) { ReadDesignFrmW(Reader); },
      [this](vcl::TWriter& Writer) { WriteDesignFrmW(Writer); }, true);
  Filer.DefineProperty(
      "DesignFrmH", [this](vcl::TReader& Reader) { ReadDesignFrmH(Reader); },
      [this](vcl::TWriter& Writer) { WriteDesignFrmH(Writer); }, true);
  Filer.DefineProperty(
      "DesignDpiW", [this](vcl::TReader& Reader) { ReadDesignDpiW(Reader); },
      [this](vcl::TWriter& Writer) { WriteDesignDpiW(Writer); }, true);
  Filer.DefineProperty(
      "DesignDpiH", [this](vcl::TReader& Reader) { ReadDesignDpiH(Reader); },
      [this](vcl::TWriter& Writer) { WriteDesignDpiH(Writer); }, true);
}

void TFitscaler::ReadDesignFrmW(vcl::TReader& Reader) {
  FDesignFrmW = Reader.ReadInteger();
}
void TFitscaler::ReadDesignFrmH(vcl::TReader& Reader) {
  FDesignFrmH = Reader.ReadInteger();
}
void TFitscaler::ReadDesignDpiW(vcl::TReader& Reader) {
  FDesignDpiW = Reader.ReadInteger();
}
void TFitscaler::ReadDesignDpiH(vcl::TReader& Reader) {
  FDesignDpiH = Reader.ReadInteger();
}

void TFitscaler::WriteDesignFrmW(vcl::TWriter& Writer) {
  const vcl::TControl* Owner = OwnerControl(*this);
  Writer.WriteInteger(Owner ? Owner->ClientWidth() : 0);
}

void TFitscaler::WriteDesignFrmH(vcl::TWriter& Writer) {
  const vcl::TControl* Owner = OwnerControl(*this);
  Writer.WriteInteger(Owner ? Owner->ClientHeight() : 0);
}

void TFitscaler::WriteDesignDpiW(vcl::TWriter& Writer) {
  TScreenDC Screen;
  Writer.WriteInteger(Screen.Caps(win32::LOGPIXELSX));
}

void TFitscaler::WriteDesignDpiH(vcl::TWriter& Writer) {
  TScreenDC Screen;
  Writer.WriteInteger(Screen.Caps(win32::LOGPIXELSY));
}

}  // namespace Fitscaler
