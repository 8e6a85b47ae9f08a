// Builds against the installed package and checks that the component does its work there:
// a form with a TFitscaler, read from form-file text on the simulated desktop, doubled in
// size, must have its button doubled and hear the scales of the pass.
#include <cstdio>
#include <exception>

#include "fitscaler/Fitscaler.h"
#include "vcl/FormFile.h"
#include "vcl/Forms.h"
#include "win32/sim.h"

namespace {

constexpr const char* kForm = R"(object MainForm: TMainForm
  Left = 0
  Top = 0
  ClientWidth = 400
  ClientHeight = 300
  object OkButton: TButton
    Left = 300
    Top = 250
    Width = 80
    Height = 30
    Caption = 'OK'
  end
  object Scaler: TFitscaler
    OnExitResize = ScalerExitResize
    DesignFrmW = 400
    DesignFrmH = 300
    DesignDpiW = 96
    DesignDpiH = 96
  end
end
)";

// The form class a program declares: a field per component, a handler the file binds.
class TMainForm : public vcl::TForm {
 public:
  TMainForm() : TForm(nullptr) {}
  ~TMainForm() override { DestroyHandle(); }
  static const vcl::TClassInfo& StaticClassInfo() {
    static const vcl::TClassInfo info = [] {
      vcl::TClassInfo c;
      c.ClassName = "TMainForm";
      c.Parent = &vcl::TForm::StaticClassInfo();
      c.Fields.push_back({"OkButton", [](vcl::TObject& o) -> void* { return &Self(o).OkButton; }});
      c.Fields.push_back({"Scaler", [](vcl::TObject& o) -> void* { return &Self(o).Scaler; }});
      c.Methods.push_back(
          {"ScalerExitResize", "TExitResizeEvent", vcl::MethodCode<&TMainForm::ScalerExitResize>()});
      return c;
    }();
    return info;
  }
  vcl::TClass ClassType() const override { return &StaticClassInfo(); }

  void ScalerExitResize(vcl::TObject*, double XScale, double YScale) {
    LastX = XScale;
    LastY = YScale;
  }

  vcl::TControl* OkButton = nullptr;
  Fitscaler::TFitscaler* Scaler = nullptr;
  double LastX = 0;
  double LastY = 0;

 private:
  static TMainForm& Self(vcl::TObject& o) { return static_cast<TMainForm&>(o); }
};

int Check(const char* what, long long got, long long wanted) {
  if (got == wanted) return 0;
  std::fprintf(stderr, "consumer: %s is %lld, expected %lld\n", what, got, wanted);
  return 1;
}

}  // namespace

int main() {
  try {
    win32::sim::Install();
    TMainForm form;
    vcl::ReadComponent(form, kForm);
    form.Show();
    win32::RECT r{};
    win32::GetWindowRect(form.Handle(), &r);
    // Twice the client area: the frame stays as thick as it was.
    const int frameW = (r.right - r.left) - 400, frameH = (r.bottom - r.top) - 300;
    win32::MoveWindow(form.Handle(), r.left, r.top, 800 + frameW, 600 + frameH, win32::TRUE);
    int failures = Check("the button's left", form.OkButton->Left(), 600) +
                   Check("the button's top", form.OkButton->Top(), 500) +
                   Check("the button's width", form.OkButton->Width(), 160) +
                   Check("the button's height", form.OkButton->Height(), 60) +
                   Check("the horizontal scale x 100", static_cast<long long>(form.LastX * 100), 200) +
                   Check("the vertical scale x 100", static_cast<long long>(form.LastY * 100), 200);
    if (failures == 0) std::printf("consumer: the form scaled to 800x600\n");
    return failures == 0 ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "consumer: %s\n", e.what());
    return 1;
  }
}
