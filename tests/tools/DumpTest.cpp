// The dump's lines, byte for byte: tests and people read them.
#include <gtest/gtest.h>

#include "tools/fitx/Dump.h"

namespace fitx {
namespace {

// Views are filled in by hand and the text made from them is compared exactly, with no form file
// or fitx process involved. SampleForm returns a fresh view each time, so a test can change one
// field without affecting the others. Its rect holds edges, not a size: from -8 to 652 is 660
// wide, around a client width of 644. The formatting of names and scales is also tested directly,
// through DumpName and FormatScale.
FormView SampleForm() {
  FormView f;
  f.name = "Orders";
  f.rect = {-8, 12, 652, 512};
  f.clientWidth = 644;
  f.clientHeight = 461;
  f.font = 14;
  f.state = WindowShow::Maximized;
  ControlView panel;
  panel.name = "Panel1";
  panel.className = "TPanel";
  panel.owner = "Orders";
  panel.parent = "Orders";
  panel.left = 1;
  panel.top = 1;
  panel.width = 300;
  panel.height = 40;
  panel.font = 13;
  panel.parentFont = false;
  // Top and height are left at ControlView's defaults, which the expected bounds=-14,0,0,0 relies
  // on.
  ControlView shape;  // unnamed, no parent, no published font
  shape.className = "TShape";
  shape.owner = "Frame1";
  shape.left = -14;
  shape.width = 0;
  shape.parentFont = true;
  f.controls = {panel, shape};
  return f;
}

TEST(Dump, FormControlsAndScalesLines) {
  EXPECT_EQ(FormatDump(SampleForm(), Scales{1.5, 2.0 / 3.0}),
            "form Orders rect=-8,12,652,512 client=644x461 font=14 state=maximized\n"
            "ctl Panel1 owner=Orders parent=Orders bounds=1,1,300,40 font=13 parentfont=0\n"
            "ctl '' owner=Frame1 parent=- bounds=-14,0,0,0 font=- parentfont=1\n"
            "scales x=1.5 y=0.666667\n");
}

TEST(Dump, NoScalesLineBeforeTheFirstPassAndStatesByName) {
  FormView f = SampleForm();
  f.controls.clear();
  f.state = WindowShow::Normal;
  EXPECT_EQ(FormatDump(f, std::nullopt),
            "form Orders rect=-8,12,652,512 client=644x461 font=14 state=normal\n");
  f.state = WindowShow::Minimized;
  // The space before and newline after pin the state as a whole field at the end of its line.
  EXPECT_NE(FormatDump(f, std::nullopt).find(" state=minimized\n"), std::string::npos);
}

// A name that is not one plain word must not split its line or start a made-up one.
TEST(Dump, NamesThatAreNotOnePlainWordAreQuotedAsFormFilesQuoteStrings) {
  struct Case {
    const char* name;
    const char* shown;
  };
  // A bare dash means no parent, so a control really named "-" is quoted. Control characters stand
  // outside the quotes as #10 or #9, and a quote inside is doubled.
  for (const Case& c : {Case{"OkButton", "OkButton"}, Case{"\xC3\x96l", "\xC3\x96l"}, Case{"", "''"},
                        Case{"-", "'-'"}, Case{" ", "' '"}, Case{"a b owner=X", "'a b owner=X'"},
                        Case{"it's", "'it''s'"}, Case{"x\nctl Fake", "'x'#10'ctl Fake'"}, Case{"\t", "#9"},
                        Case{"a#b", "'a#b'"}, Case{"k=v", "'k=v'"}}) {
    EXPECT_EQ(DumpName(c.name), c.shown) << c.name;
  }
  // Written raw, this name would start a second line that reads like another control's.
  FormView f = SampleForm();
  f.controls[0].name = "x\nctl Fake";
  EXPECT_EQ(FormatDump(f, std::nullopt),
            "form Orders rect=-8,12,652,512 client=644x461 font=14 state=maximized\n"
            "ctl 'x'#10'ctl Fake' owner=Orders parent=Orders bounds=1,1,300,40 font=13 parentfont=0\n"
            "ctl '' owner=Frame1 parent=- bounds=-14,0,0,0 font=- parentfont=1\n");
}

TEST(Dump, TheFormLineNamesItsMonitorWhereMonitorsAreNamed) {
  FormView f = SampleForm();
  f.controls.clear();
  // SampleForm sets no monitor, which is why the other form lines end at the state.
  f.monitor = "side";
  f.monitorDpi = 144;
  EXPECT_EQ(FormatDump(f, std::nullopt),
            "form Orders rect=-8,12,652,512 client=644x461 font=14 state=maximized monitor=side dpi=144\n");
}

TEST(Dump, ScalesHaveSixSignificantDigits) {
  struct Case {
    double value;
    const char* text;
  };
  // Digits are counted from the first significant one, not after the point: 333.333 but 0.666667.
  // Trailing zeros go, and 1234567 needs an exponent.
  for (const Case& c :
       {Case{1.0, "1"}, Case{1.5, "1.5"}, Case{2.0 / 3.0, "0.666667"}, Case{1000.0 / 640.0, "1.5625"},
        Case{1.0 / 3.0 * 1000.0, "333.333"}, Case{1234567.0, "1.23457e+06"}, Case{0.0, "0"}}) {
    EXPECT_EQ(FormatScale(c.value), c.text) << c.value;
  }
}

}  // namespace
}  // namespace fitx
