// One form file taken through the steps a user and a program take (show, MoveWindow, maximise,
// restore, border drags), with what the form and its controls look like after each step: on
// whichever backend is installed, so that the simulator's run and the real system's can be put
// side by side.
#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "vcl/Forms.h"
#include "win32/win32.h"

namespace fxnative {

// One control (or the form itself) at one step. Window is the window rectangle on the screen
// (empty for a control without a window).
struct ControlState {
  std::string Name;
  int Left, Top, Width, Height;
  int FontSize;
  win32::RECT Window;
  bool operator==(const ControlState& o) const;
};

struct StepState {
  std::string Step;
  std::vector<ControlState> Controls;  // the form first, then its controls depth first
  bool operator==(const StepState&) const = default;
};

std::ostream& operator<<(std::ostream& os, const ControlState& c);
std::ostream& operator<<(std::ostream& os, const StepState& s);

// How a user's border drag reaches the window: the simulator's own drag, or the messages that a
// real drag sends (win32::native::DragBorder).
using DragBorder = std::function<void(win32::HWND, win32::WPARAM edge, const win32::RECT& rect)>;

// The form file read as a running program reads it (the component's unit initialised on the
// installed backend first).
std::unique_ptr<vcl::TGenericForm> LoadForm(const std::string& path);
// Destroys the window while the form's fields still exist, then the form.
void DisposeForm(std::unique_ptr<vcl::TGenericForm>& form);

StepState Capture(const std::string& step, vcl::TForm& form);

// Loads the form and runs: loaded, shown, moved, maximised, restored, dragged larger, dragged
// below the smallest size.
std::vector<StepState> RunScenario(const std::string& path, const DragBorder& drag);

// A form file of the project's examples.
std::string ExampleForm(const std::string& name);

}  // namespace fxnative
