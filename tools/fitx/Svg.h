// Pictures of a form as SVG text: the window's frame and client area, every control as a
// box with its text at its font size, and a strip of several moments side by side.
#pragma once

#include <string>
#include <vector>

#include "tools/fitx/FormView.h"

namespace fitx {

struct Picture {
  std::string label;  // the step that took it, shown under the form
  FormView form;
  std::vector<std::size_t> outlined = {};  // controls (indexes into form.controls) drawn with a red outline
};

// The part of a control's width its caption has: past a check box's box and gap, inside a
// button's edges, the whole of a label, inside the border of anything else.
struct CaptionSpan {
  long long inset = 0;  // from the control's left edge
  long long width = 0;
};
CaptionSpan CaptionSpanOf(const ControlView& control);

// One picture as a whole SVG document, at the form's own pixel size.
std::string RenderPicture(const Picture& picture);

// All pictures side by side at one common scale, so their sizes can be compared.
std::string RenderStrip(const std::vector<Picture>& pictures);

// Text made safe for XML content and attribute values.
std::string XmlEscape(const std::string& text);

}  // namespace fitx
