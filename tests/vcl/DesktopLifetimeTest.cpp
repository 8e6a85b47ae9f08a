// The desktop's lifetime as a program meets it: reading a form before any desktop is installed
// names the call that is missing (not a fault of the file), and installing a second desktop while
// forms of the first are alive is refused without harm to them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "vcl/FormFile.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "win32/backend.h"
#include "win32/sim.h"

namespace fxtest {
namespace {

constexpr const char* kForm =
    "object Form1: TForm1\n  ClientWidth = 400\n  ClientHeight = 300\n"
    "  object Button1: TButton\n    Left = 10\n    Top = 10\n  end\nend\n";

TEST(DesktopLifetime, ReadingAFormWithoutADesktopSaysWhatToCall) {
  win32::sim::Install();
  win32::SetBackend(nullptr);
  vcl::TGenericForm form(nullptr);
  vcl::TReadOptions options;
  options.FileName = "Form1.dfm";
  try {
    vcl::ReadComponent(form, kForm, options);
    FAIL() << "read without a desktop";
  } catch (const win32::NoBackendError& e) {
    EXPECT_EQ(
        std::string(e.what()),
        "win32: no backend is installed: call win32::sim::Install() to create the simulated desktop (or "
        "win32::native::Install() for the real one on Windows) before creating or loading a form");
  }
  EXPECT_EQ(form.ComponentCount(), 0) << "what the failed read made is freed";
  win32::sim::Install();
}

TEST(DesktopLifetime, ASecondInstallWhileFormsLiveIsRefused) {
  win32::sim::Simulator& first = win32::sim::Install();
  auto form = std::make_unique<vcl::TGenericForm>(nullptr);
  vcl::ReadComponent(*form, kForm);
  form->Show();
  const win32::HWND window = form->Handle();
  try {
    win32::sim::Install();
    FAIL() << "a second desktop under a live form";
  } catch (const std::logic_error& e) {
    EXPECT_EQ(std::string(e.what()),
              "win32::sim::Install: 2 windows of the simulated desktop installed before still belong to live "
              "forms or controls; free the forms first, then install a fresh desktop");
  }
  EXPECT_EQ(&win32::sim::Current(), &first);
  EXPECT_EQ(win32::IsWindow(window), win32::TRUE);
  form->DestroyHandle();
  form.reset();
  EXPECT_NE(&win32::sim::Install(), nullptr) << "allowed once the form is gone";
}

}  // namespace
}  // namespace fxtest
