// A small Windows program built on the component: its main form comes from the form file
// compiled into it, the component scales the form while the user resizes it, and the program
// runs until the form is closed. The palette registration (Register) is a designer's business
// and is not called: reading the form file is all a program needs.
#include <cstdio>
#include <exception>

#include "FormResource.h"
#include "MainForm.h"
#include "vcl/FormFile.h"
#include "win32/native.h"

int main() {
  try {
    win32::native::Install();
    TMainForm form;
    vcl::ReadComponent(form, FormResource(L"MAINFORM"));
    form.Show();
    return win32::native::MessageLoop(form.Handle());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "fitscaler example: %s\n", e.what());
    return 1;
  }
}
