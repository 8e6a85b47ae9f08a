// Fonts of windows on the simulator: the system's description made from a control's font, the
// HFONT each window is given and takes back, no font left behind, and painting that gives back
// everything it takes.
#include <gtest/gtest.h>

#include <climits>
#include <initializer_list>
#include <stdexcept>
#include <string>

#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "win32/sim.h"

namespace {

using namespace vcl;

// Checks how a control's font becomes the system's, first as a plain conversion and then on the
// windows of a simulated desktop. The table of cases goes through ToLogFont and its fields are
// compared. The later tests build forms with child controls, let Handle() or Show() create the
// windows, and follow the fonts through WM_SETFONT, WM_GETFONT and the simulator's count of live
// ones. The simulator has to be installed before a form is made.
struct LogFontCase {
  int size;
  int dpi;
  TFontStyles style;
  win32::LONG height;
  win32::LONG weight;
  int italic, underline, strike;
};

class ToLogFontTable : public testing::TestWithParam<LogFontCase> {};

TEST_P(ToLogFontTable, SizeInPointsBecomesANegativePixelHeightAndStylesTheirFields) {
  const LogFontCase& c = GetParam();
  TFont font;
  font.SetSize(c.size);
  font.SetStyle(c.style);
  const win32::LOGFONTW lf = ToLogFont(font, c.dpi);
  EXPECT_EQ(lf.lfHeight, c.height);
  EXPECT_EQ(lf.lfWeight, c.weight);
  EXPECT_EQ(lf.lfItalic, c.italic);
  EXPECT_EQ(lf.lfUnderline, c.underline);
  EXPECT_EQ(lf.lfStrikeOut, c.strike);
  EXPECT_EQ(std::u16string(lf.lfFaceName), u"Tahoma");
}

// The height is points times dpi over 72, rounded and negated: 10 at 120 dpi is 16.67, so -17,
// while a size of -12 at 96 dpi comes out as +16. INT_MIN negated would not fit a LONG, hence
// INT_MAX.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToLogFontTable,
    testing::Values(LogFontCase{8, 96, 0, -11, win32::FW_NORMAL, 0, 0, 0},  // 10.67 rounds up
                    LogFontCase{8, 144, 0, -16, win32::FW_NORMAL, 0, 0, 0},
                    LogFontCase{10, 120, 1u << fsBold, -17, win32::FW_BOLD, 0, 0, 0},
                    LogFontCase{9, 96, (1u << fsItalic) | (1u << fsUnderline) | (1u << fsStrikeOut), -12,
                                win32::FW_NORMAL, 1, 1, 1},
                    LogFontCase{-12, 96, 0, 16, win32::FW_NORMAL, 0, 0, 0},
                    // At the ends of the range: the negated height saturates.
                    LogFontCase{INT_MIN, 72, 0, INT_MAX, win32::FW_NORMAL, 0, 0, 0},
                    LogFontCase{INT_MAX, 72, 0, -INT_MAX, win32::FW_NORMAL, 0, 0, 0}));

// The name field holds 32 characters with its terminator, so 31 of the 40 are left.
TEST(ToLogFont, ALongFaceNameIsCutToWhatTheSystemReadsAndStaysTerminated) {
  TFont font;
  font.SetName(std::u16string(40, u'x'));
  const win32::LOGFONTW lf = ToLogFont(font, 96);
  EXPECT_EQ(std::u16string(lf.lfFaceName), std::u16string(31, u'x'));
}

struct WindowFonts : testing::Test {
  WindowFonts() {
    panel = new TPanel(&form);
    panel->SetParent(&form);
    button = new TButton(&form);
    button->SetParent(panel);
    label = new TLabel(&form);
    label->SetParent(panel);
    label->SetText(u"Name");
  }
  // Handle() creates the window if there is none yet. The throw makes a deleted or missing font
  // fail the test instead of being read through a null pointer.
  const win32::LOGFONTW& FontOfWindow(TWinControl* control) {
    auto font =
        reinterpret_cast<win32::HFONT>(win32::SendMessageW(control->Handle(), win32::WM_GETFONT, 0, 0));
    const win32::LOGFONTW* lf = sim.FontOf(font);
    if (lf == nullptr) throw std::logic_error("the window's font is not a live font");
    return *lf;
  }
  // Declared before form, so that the simulator is in place when the form is constructed.
  win32::sim::Simulator& sim = win32::sim::Install();
  TForm form{nullptr};
  TPanel* panel;
  TButton* button;
  TLabel* label;
};

TEST_F(WindowFonts, EachWindowGetsItsFontAtCreationAtTheScreensDensity) {
  // Has to come before the first Handle(), since the fonts are made along with the windows: 8
  // points at 144 dpi give the -16 expected below.
  sim.SetDpi(144, 144);
  sim.StartLog();
  win32::HWND hwnd = form.Handle();
  int setFonts = 0;
  for (const auto& m : sim.TakeLog())
    if (m.msg == win32::WM_SETFONT) {
      ++setFonts;
      ASSERT_NE(sim.FontOf(reinterpret_cast<win32::HFONT>(m.wParam)), nullptr);
    }
  EXPECT_EQ(setFonts, 3);  // form, panel, button; the label has no window
  EXPECT_EQ(sim.LiveFonts(), 3);
  EXPECT_EQ(FontOfWindow(&form).lfHeight, -16);
  EXPECT_EQ(FontOfWindow(button).lfHeight, -16);
  // Equal fonts but separate handles, so either window can delete its own without taking the
  // other's away.
  EXPECT_NE(win32::SendMessageW(hwnd, win32::WM_GETFONT, 0, 0),
            win32::SendMessageW(button->Handle(), win32::WM_GETFONT, 0, 0));
}

TEST_F(WindowFonts, AFontChangeReachesTheChildWindowsAndTheOldFontsAreDeleted) {
  form.Show();
  const auto before = win32::SendMessageW(button->Handle(), win32::WM_GETFONT, 0, 0);
  sim.StartLog();
  // What a resize pass does to a form whose children take its font.
  form.Font()->SetSize(12);
  // Stays 0, and fails the check, if no WM_SETFONT reaches the button; 12 points at 96 dpi are
  // -16.
  win32::LONG sentToButton = 0;
  for (const auto& m : sim.TakeLog())
    if (m.msg == win32::WM_SETFONT && m.hwnd == button->Handle())
      sentToButton = sim.FontOf(reinterpret_cast<win32::HFONT>(m.wParam))->lfHeight;
  EXPECT_EQ(sentToButton, -16);
  EXPECT_EQ(FontOfWindow(button).lfHeight, -16);
  EXPECT_EQ(sim.FontOf(reinterpret_cast<win32::HFONT>(before)), nullptr);
  EXPECT_EQ(sim.LiveFonts(), 3);

  // A change on the child does not travel up to the panel, and the bold font takes the place of
  // the button's old one.
  button->Font()->SetStyle(1u << fsBold);
  EXPECT_EQ(FontOfWindow(button).lfWeight, win32::FW_BOLD);
  EXPECT_EQ(FontOfWindow(panel).lfWeight, win32::FW_NORMAL);
  EXPECT_EQ(sim.LiveFonts(), 3);
}

TEST(WindowFontsFreed, NoFontOutlivesItsWindowWhicheverWayTheWindowGoes) {
  win32::sim::Simulator& sim = win32::sim::Install();
  auto* form = new TForm(nullptr);
  auto* button = new TButton(form);
  button->SetParent(form);
  form->Show();
  EXPECT_EQ(sim.LiveFonts(), 2);
  delete form;
  EXPECT_EQ(sim.LiveFonts(), 0);

  // Destroyed by the system with its parent, behind the model's back.
  TForm other(nullptr);
  auto* edit = new TEdit(&other);
  edit->SetParent(&other);
  win32::DestroyWindow(other.Handle());
  EXPECT_FALSE(edit->HandleAllocated());
  EXPECT_EQ(sim.LiveFonts(), 0);
  // Handle() makes the windows again, the edit's along with the form's, so two fonts are live once
  // more.
  other.Handle();
  EXPECT_EQ(sim.LiveFonts(), 2);
}

TEST_F(WindowFonts, PaintingGivesBackItsDeviceContextAndTheFontsItMadeForGraphicChildren) {
  form.Show();
  // Counted after Show(), so the windows' own fonts are included and a font left over by painting
  // would raise the number.
  const int fonts = sim.LiveFonts();
  // The label has no window, so it is drawn during its parent panel's WM_PAINT.
  for (TWinControl* control : std::initializer_list<TWinControl*>{&form, panel, button})
    EXPECT_EQ(win32::SendMessageW(control->Handle(), win32::WM_PAINT, 0, 0), 0);
  EXPECT_EQ(sim.OpenDCs(), 0);
  EXPECT_EQ(sim.LiveFonts(), fonts);
}

}  // namespace
