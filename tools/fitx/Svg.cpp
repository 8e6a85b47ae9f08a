// SVG drawing of forms. Coordinates are the form's own pixels; a picture's origin is the
// top-left corner of the window's outer rectangle.
#include "tools/fitx/Svg.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace fitx {

std::string XmlEscape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

namespace {

constexpr int kMargin = 16;
constexpr int kLabelHeight = 40;
constexpr int kStripHeight = 420;  // tallest form in a strip, in strip pixels
constexpr int kMinimizedWidth = 220;
constexpr int kMinimizedHeight = 30;

std::string Num(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.4g", v);
  return buffer;
}

struct Style {
  const char* fill;
  const char* stroke;
  const char* extra;
  bool centred;
  bool textOnTop = false;  // a caption on the top edge (group boxes)
  bool textAbove = false;  // a caption in the row above (a tab sheet's tab)
};

Style StyleOf(const std::string& cls) {
  if (cls == "TButton" || cls == "TBitBtn" || cls == "TSpeedButton")
    return {"#e6ebf2", "#4d5a70", " rx=\"3\"", true};
  if (cls == "TPanel") return {"#d8dee8", "#8793a8", "", true};
  if (cls == "TFrame") return {"#f4efe2", "#b08f45", " stroke-dasharray=\"6 3\"", false};
  if (cls == "TEdit" || cls == "TMemo" || cls == "TListBox" || cls == "TComboBox" || cls == "TStringGrid" ||
      cls == "TTreeView" || cls == "TListView" || cls == "TScrollBox")
    return {"#ffffff", "#6f7b90", "", false};
  if (cls == "TLabel" || cls == "TStaticText") return {"none", "#b5bccb", " stroke-dasharray=\"2 2\"", false};
  if (cls == "TCheckBox" || cls == "TRadioButton")
    return {"none", "#b5bccb", " stroke-dasharray=\"2 2\"", false};
  if (cls == "TGroupBox" || cls == "TRadioGroup") return {"none", "#8793a8", " rx=\"3\"", false, true};
  if (cls == "TTabSheet") return {"#e9ecf1", "#8793a8", "", false, false, true};
  if (cls == "TStatusBar" || cls == "TPageControl") return {"#e9ecf1", "#8793a8", "", false};
  if (cls == "TProgressBar" || cls == "TTrackBar" || cls == "TScrollBar" || cls == "TSplitter")
    return {"#c6d2e2", "#6f7b90", "", false};
  if (cls == "TImage") return {"#dfe7d5", "#7d8f69", "", false};
  if (cls == "TShape" || cls == "TBevel") return {"#c6d2e2", "#6f7b90", "", false};
  return {"#eef1f5", "#6f7b90", "", false};
}

double PointsToPixels(int points, int dpi) {
  return points * dpi / 72.0;
}

// One line of text centred on the height `middle`. Renderers disagree on
// dominant-baseline, so the baseline is placed by hand: capitals stand about 0.7 of
// the font size above it.
void Text(std::ostream& out, const std::string& x, double middle, double px, const char* attributes,
          const std::string& content) {
  out << "<text x=\"" << x << "\" y=\"" << Num(middle + 0.35 * px) << "\" font-size=\"" << Num(px) << "\""
      << attributes << ">" << XmlEscape(content) << "</text>\n";
}

// Height of the frame above the client area, and the width of the side borders.
void FrameOf(const FormView& f, int* border, int* top) {
  int w = f.rect.Width(), h = f.rect.Height();
  *border = std::max(0, (w - f.clientWidth) / 2);
  *top = std::max(0, h - f.clientHeight - *border);
}

void DrawControl(std::ostream& out, const ControlView& c, int originX, int originY, int dpi) {
  if (!c.shown) return;
  // A class the model does not know is marked: dashed red, its class name as its text.
  Style st = c.unknownClass.empty() ? StyleOf(c.className)
                                    : Style{"#fbe9e7", "#c0392b", " stroke-dasharray=\"5 3\"", true};
  int x = originX + c.clientLeft, y = originY + c.clientTop;
  out << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << std::max(0, c.width) << "\" height=\""
      << std::max(0, c.height) << "\" fill=\"" << st.fill << "\" stroke=\"" << st.stroke << "\"" << st.extra
      << "/>\n";
  if (c.className == "TCheckBox") {
    int box = std::max(4, std::min(c.height - 4, 13));
    out << "<rect x=\"" << x + 2 << "\" y=\"" << y + (c.height - box) / 2 << "\" width=\"" << box
        << "\" height=\"" << box << "\" fill=\"#ffffff\" stroke=\"#4d5a70\"/>\n";
    x += box + 4;
  }
  if (!c.unknownClass.empty()) {
    Text(out, Num(x + c.width / 2.0), y + c.height / 2.0, 11, " text-anchor=\"middle\" fill=\"#c0392b\"",
         c.unknownClass + (c.text.empty() ? "" : ": " + c.text));
    return;
  }
  if (c.text.empty() || !c.font) return;
  double px = PointsToPixels(*c.font, dpi);
  const double middle = st.textAbove ? y - px * 0.8 : st.textOnTop ? y + px / 2 : y + c.height / 2.0;
  Text(out, st.centred ? Num(x + c.width / 2.0) : std::to_string(x + (st.textAbove ? 8 : 3)), middle, px,
       st.centred ? " text-anchor=\"middle\"" : "", c.text);
}

// The form at the origin of the current coordinates; returns its drawn width and height.
void DrawForm(std::ostream& out, const FormView& f, int* drawnWidth, int* drawnHeight) {
  if (f.state == WindowShow::Minimized) {
    *drawnWidth = kMinimizedWidth;
    *drawnHeight = kMinimizedHeight;
    out << "<rect width=\"" << kMinimizedWidth << "\" height=\"" << kMinimizedHeight
        << "\" fill=\"#3b5b8c\" stroke=\"#1f3350\"/>\n";
    Text(out, "8", kMinimizedHeight / 2.0, 13, " fill=\"#ffffff\"", f.caption + " (minimized)");
    return;
  }
  int w = f.rect.Width(), h = f.rect.Height(), border = 0, top = 0;
  FrameOf(f, &border, &top);
  *drawnWidth = w;
  *drawnHeight = h;
  const char* dash = f.visible ? "" : " stroke-dasharray=\"8 4\"";
  out << "<rect width=\"" << w << "\" height=\"" << h << "\" fill=\"#3b5b8c\" stroke=\"#1f3350\"" << dash
      << "/>\n";
  if (top > border) {
    double px = std::min(PointsToPixels(f.font, f.dpi), (top - border) * 0.7);
    Text(out, std::to_string(border + 6), border + (top - border) / 2.0, px, " fill=\"#ffffff\"",
         f.caption + (f.visible ? "" : " (hidden)"));
  }
  out << "<rect x=\"" << border << "\" y=\"" << top << "\" width=\"" << f.clientWidth << "\" height=\""
      << f.clientHeight << "\" fill=\"#f3f4f7\"/>\n";
  // Parents before their children, so that children are drawn on top.
  std::vector<const ControlView*> order;
  for (const ControlView& c : f.controls) order.push_back(&c);
  std::stable_sort(order.begin(), order.end(),
                   [](const ControlView* a, const ControlView* b) { return a->depth < b->depth; });
  for (const ControlView* c : order) DrawControl(out, *c, border, top, f.dpi);
}

std::string Caption(const Picture& p) {
  const FormView& f = p.form;
  return p.label + " \xC2\xB7 window " + std::to_string(f.rect.Width()) + "\xC3\x97" +
         std::to_string(f.rect.Height()) + ", client " + std::to_string(f.clientWidth) + "\xC3\x97" +
         std::to_string(f.clientHeight) + ", font " + std::to_string(f.font);
}

void Open(std::ostream& out, double width, double height) {
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << Num(width) << "\" height=\"" << Num(height)
      << "\" viewBox=\"0 0 " << Num(width) << ' ' << Num(height)
      << "\" font-family=\"DejaVu Sans, Arial, sans-serif\">\n"
      << "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
}

int DrawnHeight(const FormView& f) {
  return f.state == WindowShow::Minimized ? kMinimizedHeight : std::max(1, f.rect.Height());
}

}  // namespace

std::string RenderPicture(const Picture& picture) {
  std::ostringstream body;
  int w = 0, h = 0;
  DrawForm(body, picture.form, &w, &h);
  std::ostringstream out;
  Open(out, w + 2 * kMargin, h + kMargin + kLabelHeight);
  out << "<g transform=\"translate(" << kMargin << ' ' << kMargin << ")\">\n" << body.str() << "</g>\n";
  Text(out, std::to_string(kMargin), h + kMargin + kLabelHeight / 2.0, 14, "", Caption(picture));
  out << "</svg>\n";
  return out.str();
}

std::string RenderStrip(const std::vector<Picture>& pictures) {
  int tallest = 1;
  for (const Picture& p : pictures) tallest = std::max(tallest, DrawnHeight(p.form));
  double scale = std::min(1.0, static_cast<double>(kStripHeight) / tallest);
  std::ostringstream body;
  double x = kMargin;
  for (const Picture& p : pictures) {
    std::ostringstream form;
    int w = 0, h = 0;
    DrawForm(form, p.form, &w, &h);
    double shown = std::max(w * scale, 240.0);
    body << "<g transform=\"translate(" << Num(x) << ' ' << kMargin << ") scale(" << Num(scale) << ")\">\n"
         << form.str() << "</g>\n";
    double below = kMargin + tallest * scale + kLabelHeight / 2.0;
    Text(body, Num(x), below, 13, "", p.label);
    Text(body, Num(x), below + 17, 11, " fill=\"#555555\"",
         "client " + std::to_string(p.form.clientWidth) + "\xC3\x97" + std::to_string(p.form.clientHeight) +
             ", font " + std::to_string(p.form.font));
    x += shown + kMargin * 2;
  }
  std::ostringstream out;
  Open(out, x - kMargin, kMargin + tallest * scale + kLabelHeight + 24);
  out << body.str() << "</svg>\n";
  return out.str();
}

}  // namespace fitx
