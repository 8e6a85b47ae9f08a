// SVG drawing of forms. Coordinates are the form's own pixels; a picture's origin is the
// top-left corner of the window's outer rectangle. Sums of coordinates are worked out in
// 64 bits: a control may lie anywhere a 32-bit coordinate reaches.
#include "tools/fitx/Svg.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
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
constexpr int kCaptionSize = 14;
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

// A generous width for a line of text (DejaVu Sans averages about 0.6 of the font size a
// character), so that pictures are made wide enough for their captions.
double TextWidth(const std::string& utf8, double px) {
  std::size_t characters = 0;
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++characters;
  return static_cast<double>(characters) * px * 0.65;
}

// A rectangle in picture coordinates.
struct Box {
  long long x = 0, y = 0, width = 0, height = 0;
};

Box Intersect(const Box& a, const Box& b) {
  const long long left = std::max(a.x, b.x), top = std::max(a.y, b.y);
  const long long right = std::min(a.x + a.width, b.x + b.width);
  const long long bottom = std::min(a.y + a.height, b.y + b.height);
  return {left, top, std::max(0LL, right - left), std::max(0LL, bottom - top)};
}

double PointsToPixels(int points, int dpi) {
  return static_cast<double>(points) * dpi / 72.0;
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
void FrameOf(const FormView& f, long long* border, long long* top) {
  long long w = f.rect.Width(), h = f.rect.Height();
  *border = std::max(0LL, (w - f.clientWidth) / 2);
  *top = std::max(0LL, h - f.clientHeight - *border);
}

// The height a control's caption is centred on: in the row above for a tab, on the top edge for
// a group box, else halfway down the control.
double TextMiddle(const Style& st, long long y, int height, double px) {
  return st.textAbove ? y - px * 0.8 : st.textOnTop ? y + px / 2 : y + height / 2.0;
}

// Text the window system measured: drawn at its measured width and font size, where the control
// draws it, and cut at the edges of the control's caption span as the control would cut it.
void DrawMeasuredText(std::ostream& out, const ControlView& c, const Style& st, long long x, long long y,
                      const std::string& id, std::size_t index) {
  const MeasuredText& m = *c.measured;
  const CaptionSpan span = CaptionSpanOf(c);
  const double px = m.px;
  const double middle = TextMiddle(st, y, c.height, px);
  const long long left = st.textAbove ? x + 8 : x + span.inset;
  std::string attributes =
      " textLength=\"" + std::to_string(m.width) + "\" lengthAdjust=\"spacingAndGlyphs\"";
  if (st.centred) attributes += " text-anchor=\"middle\"";
  if (m.width > span.width) {
    const std::string clipId = id + "text" + std::to_string(index);
    const double top = std::min<double>(y, middle - px), bottom = std::max<double>(y + c.height, middle + px);
    out << "<clipPath id=\"" << clipId << "\"><rect x=\"" << x + span.inset << "\" y=\"" << Num(top)
        << "\" width=\"" << std::max(0LL, span.width) << "\" height=\"" << Num(bottom - top)
        << "\"/></clipPath>\n";
    attributes += " clip-path=\"url(#" + clipId + ")\"";
  }
  std::string shown = c.text;
  std::erase(shown, '&');  // an accelerator's mark is not drawn, nor measured
  Text(out, st.centred ? Num(x + span.inset + span.width / 2.0) : std::to_string(left), middle, px,
       attributes.c_str(), shown);
}

// `id` and `index` name the clip path of a caption cut at the control's edges.
void DrawControl(std::ostream& out, const ControlView& c, long long originX, long long originY, int dpi,
                 const std::string& id, std::size_t index) {
  if (!c.shown) return;
  // A class the model does not know is marked: dashed red, its class name as its text.
  Style st = c.unknownClass.empty() ? StyleOf(c.className)
                                    : Style{"#fbe9e7", "#c0392b", " stroke-dasharray=\"5 3\"", true};
  long long x = originX + c.clientLeft, y = originY + c.clientTop;
  out << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << std::max(0, c.width) << "\" height=\""
      << std::max(0, c.height) << "\" fill=\"" << st.fill << "\" stroke=\"" << st.stroke << "\"" << st.extra
      << "/>\n";
  if (c.className == "TCheckBox") {
    long long box = std::max(4LL, std::min(c.height - 4LL, 13LL));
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
  if (c.measured) {
    DrawMeasuredText(out, c, st, originX + c.clientLeft, y, id, index);
    return;
  }
  double px = PointsToPixels(*c.font, dpi);
  const double middle = TextMiddle(st, y, c.height, px);
  Text(out, st.centred ? Num(x + c.width / 2.0) : std::to_string(x + (st.textAbove ? 8 : 3)), middle, px,
       st.centred ? " text-anchor=\"middle\"" : "", c.text);
}

// Each control is seen only within its parent's client area, as on a screen, and that within its
// own parent's, up to the form's client area. One clip path per parent; `id` keeps the names of
// several forms in one document apart. Controls drawn one after another under the same clip path
// share one group: a form of many controls on one parent is then not as many groups, each of which
// a viewer must lay out and clip on its own.
void DrawControls(std::ostream& out, const FormView& f, long long border, long long top,
                  const std::string& id) {
  // Parents before their children, so that children are drawn on top.
  std::vector<std::size_t> order(f.controls.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return f.controls[a].depth < f.controls[b].depth; });
  // Visible area of each parent (-1: the form), worked out parents first.
  std::map<int, Box> area{{-1, Box{border, top, f.clientWidth, f.clientHeight}}};
  std::map<int, bool> written;
  std::optional<int> group;  // the parent whose clip path the open group has
  for (std::size_t i : order) {
    const ControlView& c = f.controls[i];
    const auto parent = area.find(c.parentIndex);
    const Box visible = parent != area.end() ? parent->second : area[-1];
    area[static_cast<int>(i)] =
        Intersect(Box{border + c.clientLeft, top + c.clientTop, c.width, c.height}, visible);
    const std::string clip =
        id + "clip" + (c.parentIndex < 0 ? std::string("f") : std::to_string(c.parentIndex));
    if (group != c.parentIndex) {
      if (group) out << "</g>\n";
      if (!written[c.parentIndex]) {
        written[c.parentIndex] = true;
        out << "<clipPath id=\"" << clip << "\"><rect x=\"" << visible.x << "\" y=\"" << visible.y
            << "\" width=\"" << visible.width << "\" height=\"" << visible.height << "\"/></clipPath>\n";
      }
      out << "<g clip-path=\"url(#" << clip << ")\">\n";
      group = c.parentIndex;
    }
    DrawControl(out, c, border, top, f.dpi, id, i);
  }
  if (group) out << "</g>\n";
}

// The form at the origin of the current coordinates; returns its drawn width and height.
void DrawForm(std::ostream& out, const FormView& f, const std::string& id, long long* drawnWidth,
              long long* drawnHeight) {
  if (f.state == WindowShow::Minimized) {
    *drawnWidth = kMinimizedWidth;
    *drawnHeight = kMinimizedHeight;
    out << "<rect width=\"" << kMinimizedWidth << "\" height=\"" << kMinimizedHeight
        << "\" fill=\"#3b5b8c\" stroke=\"#1f3350\"/>\n";
    Text(out, "8", kMinimizedHeight / 2.0, 13, " fill=\"#ffffff\"", f.caption + " (minimized)");
    return;
  }
  long long w = f.rect.Width(), h = f.rect.Height(), border = 0, top = 0;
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
  DrawControls(out, f, border, top, id);
}

// ", on NAME (D dpi)" where the scenario names monitors.
std::string OnMonitor(const FormView& f) {
  if (f.monitor.empty()) return "";
  return ", on " + f.monitor + " (" + std::to_string(f.monitorDpi) + " dpi)";
}

std::string Caption(const Picture& p) {
  const FormView& f = p.form;
  return p.label + " \xC2\xB7 window " + std::to_string(f.rect.Width()) + "\xC3\x97" +
         std::to_string(f.rect.Height()) + ", client " + std::to_string(f.clientWidth) + "\xC3\x97" +
         std::to_string(f.clientHeight) + ", font " + std::to_string(f.font) + OnMonitor(f);
}

void Open(std::ostream& out, double width, double height) {
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << Num(width) << "\" height=\"" << Num(height)
      << "\" viewBox=\"0 0 " << Num(width) << ' ' << Num(height)
      << "\" font-family=\"DejaVu Sans, Arial, sans-serif\">\n"
      << "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
}

long long DrawnHeight(const FormView& f) {
  return f.state == WindowShow::Minimized ? kMinimizedHeight : std::max(1LL, f.rect.Height());
}

}  // namespace

CaptionSpan CaptionSpanOf(const ControlView& c) {
  const std::string& cls = c.className;
  const long long width = c.width;
  if (cls == "TCheckBox" || cls == "TRadioButton") return {17, width - 17};
  if (cls == "TButton" || cls == "TBitBtn" || cls == "TSpeedButton") return {4, width - 8};
  if (cls == "TLabel" || cls == "TStaticText") return {0, width};
  return {2, width - 4};
}

std::string RenderPicture(const Picture& picture) {
  std::ostringstream body;
  long long w = 0, h = 0;
  DrawForm(body, picture.form, "", &w, &h);
  long long border = 0, top = 0;
  FrameOf(picture.form, &border, &top);
  for (std::size_t i : picture.outlined) {
    if (i >= picture.form.controls.size()) continue;
    const ControlView& c = picture.form.controls[i];
    body << "<rect x=\"" << border + c.clientLeft - 2 << "\" y=\"" << top + c.clientTop - 2 << "\" width=\""
         << std::max(0, c.width) + 4LL << "\" height=\"" << std::max(0, c.height) + 4LL
         << "\" fill=\"none\" stroke=\"#e01b24\" stroke-width=\"3\"/>\n";
  }
  const std::string caption = Caption(picture);
  std::ostringstream out;
  Open(out, std::max<double>(w, TextWidth(caption, kCaptionSize)) + 2 * kMargin, h + kMargin + kLabelHeight);
  out << "<g transform=\"translate(" << kMargin << ' ' << kMargin << ")\">\n" << body.str() << "</g>\n";
  Text(out, std::to_string(kMargin), h + kMargin + kLabelHeight / 2.0, kCaptionSize, "", caption);
  out << "</svg>\n";
  return out.str();
}

std::string RenderStrip(const std::vector<Picture>& pictures) {
  long long tallest = 1;
  for (const Picture& p : pictures) tallest = std::max(tallest, DrawnHeight(p.form));
  double scale = std::min(1.0, static_cast<double>(kStripHeight) / tallest);
  std::ostringstream body;
  double x = kMargin;
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const Picture& p = pictures[i];
    std::ostringstream form;
    long long w = 0, h = 0;
    DrawForm(form, p.form, "p" + std::to_string(i + 1) + "-", &w, &h);
    const std::string details = "client " + std::to_string(p.form.clientWidth) + "\xC3\x97" +
                                std::to_string(p.form.clientHeight) + ", font " +
                                std::to_string(p.form.font) + OnMonitor(p.form);
    double shown = std::max({w * scale, 240.0, TextWidth(p.label, 13), TextWidth(details, 11)});
    body << "<g transform=\"translate(" << Num(x) << ' ' << kMargin << ") scale(" << Num(scale) << ")\">\n"
         << form.str() << "</g>\n";
    double below = kMargin + tallest * scale + kLabelHeight / 2.0;
    Text(body, Num(x), below, 13, "", p.label);
    Text(body, Num(x), below + 17, 11, " fill=\"#555555\"", details);
    x += shown + kMargin * 2;
  }
  std::ostringstream out;
  Open(out, x - kMargin, kMargin + tallest * scale + kLabelHeight + 24);
  out << body.str() << "</svg>\n";
  return out.str();
}

}  // namespace fitx
