// The scenario shared by the simulator's run and the real system's.
#include "tests/native/FormScenario.h"

#include <cstdlib>
#include <stdexcept>

#include "vcl/FormFile.h"
#include "window/Unit.h"

namespace fxnative {

// Compares the rectangle side by side because RECT is a plain struct without an equality operator.
// The defaulted comparison of StepState goes through this one for each element of its vector.
bool ControlState::operator==(const ControlState& o) const {
  return Name == o.Name && Left == o.Left && Top == o.Top && Width == o.Width && Height == o.Height &&
         FontSize == o.FontSize && Window.left == o.Window.left && Window.top == o.Window.top &&
         Window.right == o.Window.right && Window.bottom == o.Window.bottom;
}

std::ostream& operator<<(std::ostream& os, const ControlState& c) {
  os << c.Name << " (" << c.Left << ", " << c.Top << ", " << c.Width << "x" << c.Height << ") font "
     << c.FontSize;
  // A control without a window keeps the zero rectangle, and its line then ends after the font
  // size.
  if (c.Window.right != c.Window.left || c.Window.bottom != c.Window.top)
    os << " window {" << c.Window.left << ", " << c.Window.top << ", " << c.Window.right << ", "
       << c.Window.bottom << "}";
  return os;
}

std::ostream& operator<<(std::ostream& os, const StepState& s) {
  os << s.Step << ":";
  for (const ControlState& c : s.Controls) os << "\n  " << c;
  return os;
}

std::unique_ptr<vcl::TGenericForm> LoadForm(const std::string& path) {
  // Finalizing first makes each load set the unit up again, so a backend installed since the
  // previous load is the one it starts on.
  Fitscaler::FinalizeUnit();
  Fitscaler::InitializeUnit();
  auto form = std::make_unique<vcl::TGenericForm>(nullptr);
  vcl::ReadComponentFile(*form, path);
  return form;
}

void DisposeForm(std::unique_ptr<vcl::TGenericForm>& form) {
  // A null pointer is accepted, and the reset below leaves one behind, so a second call does
  // nothing.
  if (!form) return;
  form->DestroyHandle();
  form.reset();
}

namespace {

void CaptureControl(vcl::TControl& control, std::vector<ControlState>& out) {
  ControlState state{
      vcl::ToUtf8(control.Name()), control.Left(), control.Top(), control.Width(), control.Height(),
      control.Font()->Size(),      win32::RECT{}};
  auto* windowed = dynamic_cast<vcl::TWinControl*>(&control);
  // The loaded step is captured before Show, so a control may have no handle yet; its rectangle
  // then stays zero.
  if (windowed != nullptr && windowed->HandleAllocated())
    win32::GetWindowRect(windowed->Handle(), &state.Window);
  // Pushed before the recursion, so a parent precedes its children and the form comes first.
  out.push_back(state);
  if (windowed != nullptr)
    for (int i = 0; i < windowed->ControlCount(); ++i) CaptureControl(*windowed->Controls(i), out);
}

}  // namespace

StepState Capture(const std::string& step, vcl::TForm& form) {
  StepState state{step, {}};
  CaptureControl(form, state.Controls);
  return state;
}

std::vector<StepState> RunScenario(const std::string& path, const DragBorder& drag) {
  // Declared outside the try block so that the handler can still dispose of it.
  std::unique_ptr<vcl::TGenericForm> form = LoadForm(path);
  std::vector<StepState> steps;
  try {
    steps.push_back(Capture("loaded", *form));
    form->Show();
    win32::HWND hwnd = form->Handle();
    steps.push_back(Capture("shown", *form));
    // Position and size, not corners: the requested rectangle is {60, 40, 780, 560}.
    win32::MoveWindow(hwnd, 60, 40, 720, 520, win32::TRUE);
    steps.push_back(Capture("moved to 720x520", *form));
    win32::ShowWindow(hwnd, win32::SW_MAXIMIZE);
    steps.push_back(Capture("maximised", *form));
    win32::ShowWindow(hwnd, win32::SW_RESTORE);
    steps.push_back(Capture("restored", *form));
    win32::RECT r{};
    win32::GetWindowRect(hwnd, &r);
    drag(hwnd, win32::WMSZ_BOTTOMRIGHT, {r.left, r.top, r.right + 150, r.bottom + 90});
    steps.push_back(Capture("dragged larger", *form));
    // Read again, since the drag before this has changed the window.
    win32::GetWindowRect(hwnd, &r);
    // The right and bottom edges stay put while the top left corner is pulled in, asking for a
    // window of 40x30.
    drag(hwnd, win32::WMSZ_TOPLEFT, {r.right - 40, r.bottom - 30, r.right, r.bottom});
    steps.push_back(Capture("dragged below the smallest size", *form));
  } catch (...) {
    // The window is destroyed before the exception travels on; the steps gathered so far are lost.
    DisposeForm(form);
    throw;
  }
  DisposeForm(form);
  return steps;
}

std::string ExampleForm(const std::string& name) {
  const char* root = std::getenv("FX_SOURCE_DIR");
  if (root == nullptr) throw std::runtime_error("FX_SOURCE_DIR is not set");
  return std::string(root) + "/examples/forms/" + name;
}

}  // namespace fxnative
