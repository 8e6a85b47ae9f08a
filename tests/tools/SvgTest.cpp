// Pictures: controls land in the client area at their place and size, text at its font
// size in pixels of the screen, and a strip keeps the forms' relative sizes.
#include <gtest/gtest.h>

#include "tools/fitx/Svg.h"

namespace fitx {
namespace {

FormView Form(int width, int height, int dpi) {
  FormView f;
  f.name = "Form1";
  f.caption = "Orders & <Co>";
  f.rect = {100, 50, 100 + width, 50 + height};
  f.clientWidth = width - 16;    // 8-pixel borders
  f.clientHeight = height - 39;  // 31 above, 8 below
  f.font = 9;
  f.visible = true;
  f.dpi = dpi;
  ControlView panel;
  panel.name = "Panel1";
  panel.className = "TPanel";
  panel.left = panel.clientLeft = 10;
  panel.top = panel.clientTop = 20;
  panel.width = 200;
  panel.height = 100;
  panel.font = 9;
  panel.text = "Totals";
  ControlView button;  // on the panel
  button.name = "OK";
  button.className = "TButton";
  button.left = 5;
  button.top = 6;
  button.clientLeft = 15;
  button.clientTop = 26;
  button.width = 75;
  button.height = 25;
  button.font = 12;
  button.text = "OK";
  button.depth = 1;
  f.controls = {button, panel};  // the child first: drawing must still put it on top
  return f;
}

std::size_t Find(const std::string& svg, const std::string& part) {
  std::size_t at = svg.find(part);
  EXPECT_NE(at, std::string::npos) << "missing: " << part;
  return at;
}

TEST(Svg, ControlsSitInTheClientAreaWithTheirFontInPixels) {
  std::string svg = RenderPicture({"size 640 480", Form(640, 480, 144)});
  EXPECT_EQ(svg.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\"", 0), 0u);
  // Client area at (8, 31) inside the frame; the panel at 8+10, 31+20.
  Find(svg, "<rect x=\"8\" y=\"31\" width=\"624\" height=\"441\"");
  std::size_t panel = Find(svg, "<rect x=\"18\" y=\"51\" width=\"200\" height=\"100\"");
  std::size_t button = Find(svg, "<rect x=\"23\" y=\"57\" width=\"75\" height=\"25\"");
  EXPECT_LT(panel, button);
  // 12 points at 144 dpi are 24 pixels; 9 points 18.
  Find(svg, "<text x=\"60.5\" y=\"77.9\" font-size=\"24\" text-anchor=\"middle\">OK</text>");
  Find(svg, ">OK</text>");
  Find(svg, "font-size=\"18\"");
  Find(svg, "Orders &amp; &lt;Co&gt;");
  Find(svg, "size 640 480");
  EXPECT_EQ(svg.find("<Co>"), std::string::npos);
}

TEST(Svg, StripDrawsEveryPictureAtOneScale) {
  std::vector<Picture> pictures = {{"small", Form(400, 300, 96)}, {"maximised", Form(1920, 1080, 96)}};
  std::string svg = RenderStrip(pictures);
  // The tallest form is drawn 420 pixels high: 420 / 1080.
  // The small one takes at least 240 pixels of width, with 32 between pictures.
  std::size_t first = Find(svg, "<g transform=\"translate(16 16) scale(0.3889)\">");
  std::size_t second = Find(svg, "<g transform=\"translate(288 16) scale(0.3889)\">");
  EXPECT_LT(first, second);
  std::size_t small = Find(svg, ">small</text>");
  std::size_t maximised = Find(svg, ">maximised</text>");
  EXPECT_LT(small, maximised);
}

TEST(Svg, PicturesNameTheMonitorOnlyWhereMonitorsAreNamed) {
  FormView on = Form(400, 300, 144);
  on.monitor = "side";
  on.monitorDpi = 144;
  const std::string strip = RenderStrip({{"moved", on}, {"plain", Form(400, 300, 96)}});
  EXPECT_EQ(strip.find("on side (144 dpi)"), strip.rfind("on side (144 dpi)"));
  Find(strip, "font 9, on side (144 dpi)</text>");
  Find(RenderPicture({"moved", on}), "font 9, on side (144 dpi)</text>");
  EXPECT_EQ(RenderPicture({"plain", Form(400, 300, 96)}).find(" on "), std::string::npos);
}

TEST(Svg, MinimizedAndHiddenFormsAreMarked) {
  FormView f = Form(640, 480, 96);
  f.visible = false;
  Find(RenderPicture({"hidden", f}), " (hidden)</text>");
  f.visible = true;
  f.state = WindowShow::Minimized;
  f.rect = {-32000, -32000, -31840, -31969};
  std::string svg = RenderPicture({"min", f});
  Find(svg, " (minimized)</text>");
  EXPECT_EQ(svg.find("-32000"), std::string::npos);
}

double Attribute(const std::string& svg, const std::string& name) {
  std::size_t at = Find(svg, " " + name + "=\"");
  return std::stod(svg.substr(at + name.size() + 3));
}

// A narrow form with a long label: the picture is made wide enough for its caption (at the
// caption's 14 pixels, no font fits a character in less than half its size).
TEST(Svg, CaptionFitsTheCanvas) {
  const std::string label = "first shown: the designed pixel size, before any resize";
  std::string svg = RenderPicture({label, Form(120, 100, 96)});
  const std::size_t caption = Find(svg, label + " \xC2\xB7 window 120");
  const std::size_t end = svg.find("</text>", caption);
  std::size_t characters = 0;
  for (std::size_t i = caption; i < end; ++i)
    if ((static_cast<unsigned char>(svg[i]) & 0xC0) != 0x80) ++characters;
  EXPECT_GE(Attribute(svg, "width"), 16 + characters * 14 * 0.5);
  std::string strip = RenderStrip({{label, Form(120, 100, 96)}, {"b", Form(120, 100, 96)}});
  // The second picture starts after the first one's label.
  Find(strip, ">b</text>");
  const std::size_t second = Find(strip, "<g transform=\"translate(");
  const std::size_t next = strip.find("<g transform=\"translate(", second + 1);
  ASSERT_NE(next, std::string::npos);
  EXPECT_GE(std::stod(strip.substr(next + 24)), 16 + label.size() * 13 * 0.5);
}

// A control beyond its parent's client area is cut at its edge, as on a screen: the button on the
// panel at the panel's rectangle, the panel (and a control off the form) at the form's client area.
TEST(Svg, ControlsAreClippedToTheirParentsClientArea) {
  FormView f = Form(640, 480, 144);
  f.controls[0].parentIndex = 1;  // the button lies on the panel
  ControlView outside;
  outside.name = "Logo";
  outside.className = "TShape";
  outside.left = outside.clientLeft = 600;
  outside.top = outside.clientTop = 400;
  outside.width = 90;
  outside.height = 90;
  f.controls.push_back(outside);
  std::string svg = RenderPicture({"clipped", f});
  Find(svg, "<clipPath id=\"clipf\"><rect x=\"8\" y=\"31\" width=\"624\" height=\"441\"/></clipPath>");
  Find(svg, "<clipPath id=\"clip1\"><rect x=\"18\" y=\"51\" width=\"200\" height=\"100\"/></clipPath>");
  const std::size_t button = Find(svg, "<rect x=\"23\" y=\"57\" width=\"75\"");
  EXPECT_EQ(svg.rfind("<g clip-path=\"url(#clip1)\">", button), svg.rfind("<g ", button));
  const std::size_t logo = Find(svg, "<rect x=\"608\" y=\"431\" width=\"90\" height=\"90\"");
  EXPECT_EQ(svg.rfind("<g clip-path=\"url(#clipf)\">", logo), svg.rfind("<g ", logo));
  // In a strip, each form's clip paths have names of their own.
  std::string strip = RenderStrip({{"a", f}, {"b", f}});
  Find(strip, "id=\"p1-clipf\"");
  Find(strip, "id=\"p2-clipf\"");
}

// Controls drawn one after another under one clip path are one group, in the order they are
// drawn; a control of another parent between them closes it, and the next opens a group again.
TEST(Svg, ControlsOfOneParentInARowShareOneGroup) {
  FormView f = Form(640, 480, 96);
  f.controls.clear();
  const auto add = [&f](int left, int parentIndex, int depth) {
    ControlView c;
    c.className = "TShape";
    c.left = c.clientLeft = left;
    c.width = c.height = 5;
    c.parentIndex = parentIndex;
    c.depth = depth;
    f.controls.push_back(c);
  };
  add(100, -1, 0);
  add(200, -1, 0);
  add(300, 0, 1);
  add(400, 0, 1);
  std::string svg = RenderPicture({"grouped", f});
  const std::size_t first = Find(svg, "<rect x=\"108\"");
  const std::size_t second = Find(svg, "<rect x=\"208\"");
  const std::size_t third = Find(svg, "<rect x=\"308\"");
  const std::size_t fourth = Find(svg, "<rect x=\"408\"");
  EXPECT_LT(first, second);
  EXPECT_LT(second, third);
  EXPECT_LT(third, fourth);
  const std::size_t formGroup = svg.rfind("<g clip-path=\"url(#clipf)\">", first);
  ASSERT_NE(formGroup, std::string::npos);
  EXPECT_EQ(svg.find("</g>", formGroup), svg.find("</g>", second));
  EXPECT_LT(svg.find("</g>", second), third);
  const std::size_t panelGroup = svg.rfind("<g clip-path=\"url(#clip0)\">", third);
  ASSERT_NE(panelGroup, std::string::npos);
  EXPECT_GT(panelGroup, second);
  EXPECT_EQ(svg.find("<g ", panelGroup + 1), std::string::npos);
  EXPECT_LT(fourth, svg.find("</g>", third));
}

// Text the window system measured is drawn at that width and size, where the control draws its
// caption (a label from its edge, a check box past its box, a button centred inside its edges),
// and cut at the edges of that span only when it is wider than the span.
TEST(Svg, MeasuredTextIsDrawnAtItsWidthAndCutWhereTheControlCutsIt) {
  struct Case {
    const char* className;
    int width;
    long long measured;
    const char* text;  // the text element expected
    const char* clip;  // the clip path expected before it, or nothing
  };
  const Case cases[] = {
      {"TLabel", 60, 80,
       "<text x=\"18\" y=\"66.6\" font-size=\"16\" textLength=\"80\" lengthAdjust=\"spacingAndGlyphs\" "
       "clip-path=\"url(#text0)\">Name</text>",
       "<clipPath id=\"text0\"><rect x=\"18\" y=\"45\" width=\"60\" height=\"32\"/></clipPath>"},
      {"TLabel", 60, 60,
       "<text x=\"18\" y=\"66.6\" font-size=\"16\" textLength=\"60\" "
       "lengthAdjust=\"spacingAndGlyphs\">Name</text>",
       nullptr},
      {"TButton", 60, 52,
       "<text x=\"48\" y=\"66.6\" font-size=\"16\" textLength=\"52\" lengthAdjust=\"spacingAndGlyphs\" "
       "text-anchor=\"middle\">Name</text>",
       nullptr},
      {"TButton", 60, 53,
       "<text x=\"48\" y=\"66.6\" font-size=\"16\" textLength=\"53\" lengthAdjust=\"spacingAndGlyphs\" "
       "text-anchor=\"middle\" clip-path=\"url(#text0)\">Name</text>",
       "<clipPath id=\"text0\"><rect x=\"22\" y=\"45\" width=\"52\" height=\"32\"/></clipPath>"},
      {"TCheckBox", 100, 90,
       "<text x=\"35\" y=\"66.6\" font-size=\"16\" textLength=\"90\" lengthAdjust=\"spacingAndGlyphs\" "
       "clip-path=\"url(#text0)\">Name</text>",
       "<clipPath id=\"text0\"><rect x=\"35\" y=\"45\" width=\"83\" height=\"32\"/></clipPath>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.className) + " measured " + std::to_string(c.measured));
    FormView f = Form(640, 480, 96);
    ControlView control;
    control.name = "Caption";
    control.className = c.className;
    control.left = control.clientLeft = 10;
    control.top = control.clientTop = 20;
    control.width = c.width;
    control.height = 20;
    control.font = 9;  // 12 px at 96 dpi: the measured size wins
    control.text = "&Name";
    control.measured = MeasuredText{c.measured, 16};
    f.controls = {control};
    const std::string svg = RenderPicture({"measured", f});
    const std::size_t text = Find(svg, c.text);
    if (c.clip != nullptr)
      EXPECT_LT(Find(svg, c.clip), text);
    else
      EXPECT_EQ(svg.find("id=\"text0\""), std::string::npos);
  }
}

TEST(Svg, EscapesEveryXmlSpecialCharacter) {
  EXPECT_EQ(XmlEscape("a<b>&\"c'"), "a&lt;b&gt;&amp;&quot;c&apos;");
  EXPECT_EQ(XmlEscape("\xE6\x97\xA5\xE6\x9C\xAC"), "\xE6\x97\xA5\xE6\x9C\xAC");
}

}  // namespace
}  // namespace fitx
