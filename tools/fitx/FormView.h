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
  // Wider than the coordinates: the difference of any two of them fits.
  long long Width() const { return static_cast<long long>(right) - left; }
  long long Height() const { return static_cast<long long>(bottom) - top; }
};

enum class WindowShow { Normal, Minimized, Maximized };

// A control's text as the window system measured it: the widest line in pixels, in a font of
// `px` pixels.
struct MeasuredText {
  long long width = 0;
  int px = 0;
};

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
  std::string fontName;     // UTF-8, with the font
  bool fontBold = false;
  bool parentFont = false;
  std::string text;   // Caption or Text, whichever the class publishes
  int depth = 0;      // number of parents between the control and the form
  bool shown = true;  // the control and every parent up to the form are visible
  // The form file's class when the model stands in for one it does not know (empty else).
  std::string unknownClass;
  int parentIndex = -1;  // of its parent among the form's controls; -1: the form, or none
  // Where known, pictures draw the text at this width and cut it where the control would.
  std::optional<MeasuredText> measured;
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
  int dpi = 96;  // the window's density, to draw point sizes in pixels
  // Where the scenario names monitors: the name of the one the form is on, and its density.
  std::string monitor;
  int monitorDpi = 0;
  std::vector<ControlView> controls;
};

// The scales of the last OnExitResize.
struct Scales {
  double x = 1.0;
  double y = 1.0;
};

}  // namespace fitx
