// The example's main form: the class its form file names, with a field for each component
// the program uses and the handler the file binds to the component's OnExitResize.
#pragma once

#include "fitscaler/Fitscaler.h"
#include "vcl/Forms.h"

class TMainForm : public vcl::TForm {
 public:
  TMainForm();
  ~TMainForm() override;
  static const vcl::TClassInfo& StaticClassInfo();
  vcl::TClass ClassType() const override { return &StaticClassInfo(); }

  // Shows the scales of the last resize in the caption.
  void Fitscaler1ExitResize(vcl::TObject* Sender, double XScale, double YScale);

  vcl::TControl* OkButton = nullptr;
  Fitscaler::TFitscaler* Fitscaler1 = nullptr;
};
