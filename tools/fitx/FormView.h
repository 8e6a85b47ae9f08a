// What the runner reads off a running form at one moment: the form's window and every
// control, in the order the dump lists them. Plain data, so that the text dump and the
// pictures are written without the model.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace fitx {

struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};

enum class WindowShow { Normal, Minimized, Maximized };

struct ControlView {
  std::string name;  // UTF-8; empty for an unnamed control
  std::string className;
  std::string owner;
  std::optional<std::string> parent;  // none when the control has no parent
  int left = 0;                       // bounds as the control holds them (parent's coordinates)
  int top = 0;
  int width = 0;
  int height = 0;
  int clientLeft = 0;  // left and top within the form's client area
  int clientTop = 0;
  std::optional<int> font;  // none when the class publishes no font
  bool parentFont = false;
  std::string text;      // Caption or Text, whichever the class publishes
  int depth = 0;         // number of parents between the control and the form
  int parentIndex = -1;  // of its parent among the form's controls; -1: the form, or none
};

struct FormView {
  std::string name;
  std::string caption;
  Rect rect;  // outer rectangle, screen coordinates
  int clientWidth = 0;
  int clientHeight = 0;
  int font = 0;
  WindowShow state = WindowShow::Normal;
  bool visible = false;
  int dpi = 96;  // screen density, to draw point sizes in pixels
  std::vector<ControlView> controls;
};

// The scales of the last OnExitResize.
struct Scales {
  double x = 1.0;
  double y = 1.0;
};

}  // namespace fitx
