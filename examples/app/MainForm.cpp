// The main form's class information (what the form file binds by name) and its handler.
#include "MainForm.h"

#include <cstdio>

namespace {

TMainForm& Self(vcl::TObject& object) {
  return static_cast<TMainForm&>(object);
}

}  // namespace

TMainForm::TMainForm() : vcl::TForm(nullptr) {}

// The window goes first, while the fields are there to answer its last messages.
TMainForm::~TMainForm() {
  DestroyHandle();
}

const vcl::TClassInfo& TMainForm::StaticClassInfo() {
  static const vcl::TClassInfo info = [] {
    vcl::TClassInfo c;
    c.ClassName = "TMainForm";
    c.Parent = &vcl::TForm::StaticClassInfo();
    c.Fields.push_back({"OkButton", [](vcl::TObject& o) -> void* { return &Self(o).OkButton; }});
    c.Fields.push_back({"Fitscaler1", [](vcl::TObject& o) -> void* { return &Self(o).Fitscaler1; }});
    c.Methods.push_back(
        {"Fitscaler1ExitResize", "TExitResizeEvent", vcl::MethodCode<&TMainForm::Fitscaler1ExitResize>()});
    return c;
  }();
  return info;
}

void TMainForm::Fitscaler1ExitResize(vcl::TObject*, double XScale, double YScale) {
  char caption[96];
  std::snprintf(caption, sizeof caption, "Fitscaler example - x %.2f, y %.2f", XScale, YScale);
  SetText(vcl::FromUtf8(caption));
}
