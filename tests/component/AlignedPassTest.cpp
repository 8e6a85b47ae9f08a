// A resize pass over a form with an alClient and an alBottom panel: the form's own handling
// of the size message, after the component's, aligns them again, so the pass's bounds for
// aligned panels give way to alignment while their scaled heights stay.
#include "tests/component/Fixture.h"

namespace fxtest {
namespace {

using AlignedPass = StartupTest;

// The button panel left out of the pass (noResize) keeps its height; alignment still puts
// it at the bottom, full width, and gives the client panel the rest, which scaling alone
// would not.
std::string AlignedForm(const std::string& noResize) {
  return "object Form1: TAlignedForm\n" + kClient400x300 +
         "  object ClientPanel: TPanel\n    Left = 0\n    Top = 0\n    Width = 400\n    Height = 260\n"
         "    Align = alClient\n  end\n"
         "  object ButtonPanel: TPanel\n    Left = 0\n    Top = 260\n    Width = 400\n    Height = 40\n"
         "    Align = alBottom\n"
         "    object OkButton: TButton\n      Left = 310\n      Top = 8\n      Width = 80\n      Height = "
         "25\n    "
         "end\n"
         "  end\n"
         "  object Fitscaler1: TFitscaler\n    NoResizeCtl = '" +
         noResize + "'\n" + kMetrics96 +
         "  end\n"
         "end\n";
}

TEST_F(AlignedPass, PanelsStayAlignedAfterEveryPass) {
  for (const std::string noResize : {"", "ButtonPanel"}) {
    SCOPED_TRACE("NoResizeCtl '" + noResize + "'");
    FormPtr form = LoadText(AlignedForm(noResize));
    form->Show();
    auto& client = Get(*form, u"ClientPanel");
    auto& bottom = Get(*form, u"ButtonPanel");
    struct Case {
      int width, height;
    };
    for (const Case& c : {Case{700, 600}, Case{300, 200}, Case{900, 350}}) {
      SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
      win32::MoveWindow(form->Handle(), 0, 0, c.width, c.height, win32::TRUE);
      const int cw = form->ClientWidth();
      const int ch = form->ClientHeight();
      if (noResize.empty())
        EXPECT_NEAR(bottom.Height(), 40.0 * ch / 300, 1.0);
      else
        EXPECT_EQ(bottom.Height(), 40);
      EXPECT_EQ(BoundsOf(bottom), (Bounds{0, ch - bottom.Height(), cw, bottom.Height()}));
      EXPECT_EQ(BoundsOf(client), (Bounds{0, 0, cw, ch - bottom.Height()}));
    }
  }
}

}  // namespace
}  // namespace fxtest
