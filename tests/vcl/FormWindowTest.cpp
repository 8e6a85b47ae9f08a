// Forms and controls with windows on the simulator: client size per border style, bounds
// and windows kept in step both ways, window state (followed only while the window is
// visible), the window tree and its freeing, and exceptions stopped at the window procedure.
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <string>

#include "vcl/ExtCtrls.h"
#include "vcl/FormFile.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "win32/sim.h"

namespace {

using namespace vcl;

win32::RECT WindowRect(win32::HWND hwnd) {
  win32::RECT r{};
  EXPECT_TRUE(win32::GetWindowRect(hwnd, &r));
  return r;
}

win32::RECT ClientRect(win32::HWND hwnd) {
  win32::RECT r{};
  EXPECT_TRUE(win32::GetClientRect(hwnd, &r));
  return r;
}

struct WindowTest : testing::Test {
  ~WindowTest() override { Application().OnException = nullptr; }
  win32::sim::Simulator& sim = win32::sim::Install();
};

struct StyleCase {
  TFormBorderStyle border;
  win32::DWORD style;
  win32::DWORD exStyle;
};

class BorderStyles : public WindowTest, public testing::WithParamInterface<StyleCase> {};

// A client size near the largest integer leaves no room for the frame: the outer size
// stops at the largest integer instead of wrapping around.
TEST_P(BorderStyles, AClientSizeAtTheLimitHoldsTheOuterSizeThere) {
  const StyleCase& c = GetParam();
  TForm form(nullptr);
  form.SetBorderStyle(c.border);
  form.SetBounds(0, 0, 100, 100);
  form.SetClientWidth(INT_MAX);
  form.SetClientHeight(INT_MAX - 1);
  EXPECT_EQ(form.Width(), INT_MAX);
  EXPECT_EQ(form.Height(), c.border == bsNone ? INT_MAX - 1 : INT_MAX);
}

// The size computed without a window is the size the window then has.
TEST_P(BorderStyles, ClientSizeWithoutAWindowMatchesTheWindow) {
  const StyleCase& c = GetParam();
  TForm form(nullptr);
  form.SetBorderStyle(c.border);
  EXPECT_EQ(form.WindowStyle(), c.style);
  EXPECT_EQ(form.WindowExStyle(), c.exStyle);
  form.SetBounds(50, 60, 100, 100);
  form.SetClientWidth(400);
  form.SetClientHeight(300);
  EXPECT_EQ(form.ClientWidth(), 400);
  EXPECT_EQ(form.ClientHeight(), 300);
  if (c.border == bsNone) {
    EXPECT_EQ(form.Width(), 400);
    EXPECT_EQ(form.Height(), 300);
  } else {
    EXPECT_GT(form.Width(), 400);
    EXPECT_GT(form.Height(), 300);
  }
  const int width = form.Width();
  const int height = form.Height();

  const win32::HWND hwnd = form.Handle();
  const win32::RECT client = ClientRect(hwnd);
  EXPECT_EQ(client.right - client.left, 400);
  EXPECT_EQ(client.bottom - client.top, 300);
  const win32::RECT outer = WindowRect(hwnd);
  EXPECT_EQ(outer.left, 50);
  EXPECT_EQ(outer.top, 60);
  EXPECT_EQ(outer.right - outer.left, width);
  EXPECT_EQ(outer.bottom - outer.top, height);
  EXPECT_EQ(form.Width(), width);
  EXPECT_EQ(form.ClientWidth(), 400);

  // With a window, the client size is set through the window.
  form.SetClientWidth(500);
  EXPECT_EQ(ClientRect(hwnd).right, 500);
  EXPECT_EQ(form.Width(), width + 100);
}

using namespace win32;
INSTANTIATE_TEST_SUITE_P(
    Forms, BorderStyles,
    testing::Values(StyleCase{bsNone, WS_POPUP, 0},
                    StyleCase{bsSingle, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_BORDER,
                              0},
                    StyleCase{bsSizeable, WS_OVERLAPPEDWINDOW, 0},
                    StyleCase{bsDialog, WS_CAPTION | WS_SYSMENU | WS_DLGFRAME, WS_EX_DLGMODALFRAME},
                    StyleCase{bsToolWindow, WS_CAPTION | WS_SYSMENU, WS_EX_TOOLWINDOW},
                    StyleCase{bsSizeToolWin, WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, WS_EX_TOOLWINDOW}));

TEST_F(WindowTest, FramesDifferByStyle) {
  auto outerFor = [](TFormBorderStyle border) {
    TForm form(nullptr);
    form.SetBorderStyle(border);
    form.SetClientWidth(300);
    form.SetClientHeight(200);
    return std::pair{form.Width(), form.Height()};
  };
  // A thick frame is wider than a fixed one; a tool window's caption is lower.
  EXPECT_GT(outerFor(bsSizeable).first, outerFor(bsSingle).first);
  EXPECT_LT(outerFor(bsToolWindow).second, outerFor(bsSingle).second);
}

TEST_F(WindowTest, AClientSizeReadBeforeTheBorderStyleIsKept) {
  TForm form(nullptr);
  form.ComponentStateRef().Include(TComponentStateItem::csLoading);
  form.SetClientWidth(300);
  form.SetClientHeight(200);
  form.SetBorderStyle(bsDialog);
  form.Loaded();
  form.ComponentStateRef().Exclude(TComponentStateItem::csLoading);
  EXPECT_EQ(form.ClientWidth(), 300);
  EXPECT_EQ(form.ClientHeight(), 200);
  // Outside loading a style change keeps the outer size.
  const int width = form.Width();
  form.SetBorderStyle(bsNone);
  EXPECT_EQ(form.Width(), width);
  EXPECT_EQ(form.ClientWidth(), width);
}

// form (window) -> panel -> button, a label and a frame with an edit on the form.
struct FormTree : WindowTest {
  FormTree() {
    form.SetBounds(100, 80, 640, 480);
    panel = new TPanel(&form);
    panel->SetParent(&form);
    panel->SetBounds(10, 20, 300, 200);
    button = new TButton(&form);
    button->SetParent(panel);
    button->SetBounds(5, 6, 75, 25);
    button->SetText(u"Ok");
    label = new TLabel(&form);
    label->SetParent(&form);
    frame = new TFrame(&form);
    frame->SetParent(&form);
    frame->SetBounds(320, 20, 200, 100);
    edit = new TEdit(frame);
    edit->SetParent(frame);
    edit->SetVisible(false);
  }
  TForm form{nullptr};
  TPanel* panel;
  TButton* button;
  TLabel* label;
  TFrame* frame;
  TEdit* edit;
};

TEST_F(FormTree, CreatingTheFormsWindowCreatesTheWindowedDescendants) {
  EXPECT_FALSE(button->HandleAllocated());
  const HWND hwnd = form.Handle();
  ASSERT_TRUE(panel->HandleAllocated());
  ASSERT_TRUE(button->HandleAllocated());
  ASSERT_TRUE(edit->HandleAllocated());
  EXPECT_EQ(GetParent(panel->Handle()), hwnd);
  EXPECT_EQ(GetParent(button->Handle()), panel->Handle());
  EXPECT_EQ(GetParent(edit->Handle()), frame->Handle());
  EXPECT_EQ(sim.Children(hwnd), (std::vector<HWND>{panel->Handle(), frame->Handle()}));
  EXPECT_EQ(sim.WindowClass(hwnd), u"FxForm");
  EXPECT_EQ(sim.WindowClass(button->Handle()), u"FxButton");
  EXPECT_EQ(sim.WindowText(button->Handle()), u"Ok");
  EXPECT_FALSE(IsWindowVisible(hwnd));

  form.Show();
  EXPECT_TRUE(IsWindowVisible(button->Handle()));
  EXPECT_FALSE(IsWindowVisible(edit->Handle()));
  edit->SetVisible(true);
  EXPECT_TRUE(IsWindowVisible(edit->Handle()));
  button->SetText(u"Cancel");
  form.SetText(u"Orders");
  EXPECT_EQ(sim.WindowText(button->Handle()), u"Cancel");
  EXPECT_EQ(sim.WindowText(hwnd), u"Orders");
}

TEST_F(FormTree, AChildWindowIsPlacedInItsParentsClientArea) {
  form.Handle();
  const RECT panelRect = WindowRect(panel->Handle());
  const RECT buttonRect = WindowRect(button->Handle());
  EXPECT_EQ(buttonRect.left - panelRect.left, 5);
  EXPECT_EQ(buttonRect.top - panelRect.top, 6);
  EXPECT_EQ(buttonRect.right - buttonRect.left, 75);
}

TEST_F(FormTree, EachBoundsSetterMovesTheWindow) {
  form.Handle();
  const RECT before = WindowRect(button->Handle());
  button->SetLeft(button->Left() + 7);
  button->SetTop(button->Top() + 3);
  button->SetWidth(90);
  button->SetHeight(30);
  const RECT after = WindowRect(button->Handle());
  EXPECT_EQ(after.left, before.left + 7);
  EXPECT_EQ(after.top, before.top + 3);
  EXPECT_EQ(after.right - after.left, 90);
  EXPECT_EQ(after.bottom - after.top, 30);

  form.SetLeft(150);
  form.SetWidth(700);
  const RECT formRect = WindowRect(form.Handle());
  EXPECT_EQ(formRect.left, 150);
  EXPECT_EQ(formRect.right - formRect.left, 700);
  EXPECT_EQ(form.Left(), 150);
  EXPECT_EQ(form.Width(), 700);
}

TEST_F(FormTree, TheWindowsOwnMovesComeBackIntoTheModel) {
  const HWND hwnd = form.Handle();
  form.Show();
  sim.ResetCounts();
  MoveWindow(hwnd, 30, 40, 800, 600, TRUE);
  EXPECT_EQ(form.Left(), 30);
  EXPECT_EQ(form.Top(), 40);
  EXPECT_EQ(form.Width(), 800);
  EXPECT_EQ(form.Height(), 600);
  const RECT client = ClientRect(hwnd);
  EXPECT_EQ(form.ClientWidth(), client.right);
  EXPECT_EQ(form.ClientHeight(), client.bottom);
  EXPECT_LT(form.ClientWidth(), 800);
  // The model did not move the window a second time.
  EXPECT_EQ(sim.MessageCount(hwnd, WM_WINDOWPOSCHANGED), 1);

  // A user's drag too.
  sim.DragBorder(hwnd, WMSZ_RIGHT, RECT{30, 40, 900, 640});
  EXPECT_EQ(form.Width(), 870);
  EXPECT_EQ(form.Height(), 600);
}

TEST_F(FormTree, WindowStateFollowsTheWindowAndDrivesIt) {
  const HWND hwnd = form.Handle();
  form.Show();
  ShowWindow(hwnd, SW_MAXIMIZE);
  EXPECT_EQ(form.WindowState(), wsMaximized);
  const RECT maximized = WindowRect(hwnd);
  EXPECT_EQ(form.Width(), maximized.right - maximized.left);
  EXPECT_EQ(form.Left(), maximized.left);

  ShowWindow(hwnd, SW_RESTORE);
  EXPECT_EQ(form.WindowState(), wsNormal);
  EXPECT_EQ(form.Left(), 100);
  EXPECT_EQ(form.Width(), 640);

  // Minimised, the bounds still describe the restored form.
  ShowWindow(hwnd, SW_MINIMIZE);
  EXPECT_EQ(form.WindowState(), wsMinimized);
  EXPECT_EQ(form.Left(), 100);
  EXPECT_EQ(form.Width(), 640);

  form.SetWindowState(wsNormal);
  EXPECT_FALSE(IsIconic(hwnd));
  form.SetWindowState(wsMaximized);
  EXPECT_TRUE(IsZoomed(hwnd));
  EXPECT_EQ(form.WindowState(), wsMaximized);
}

TEST_F(WindowTest, AFormStoredMaximisedShowsMaximised) {
  TForm form(nullptr);
  form.SetWindowState(wsMaximized);
  EXPECT_FALSE(form.HandleAllocated());
  form.Show();
  EXPECT_TRUE(IsZoomed(form.Handle()));
  EXPECT_TRUE(form.Visible());
  form.Hide();
  EXPECT_FALSE(IsWindowVisible(form.Handle()));
  EXPECT_FALSE(form.Visible());
}

// A hidden window's size messages (a pop-up gets one when it is created, any window when
// its bounds are set) leave the state the form is to be shown in.
class HiddenWindowState : public WindowTest, public testing::WithParamInterface<TFormBorderStyle> {};

TEST_P(HiddenWindowState, AFormStoredMaximisedStaysSoUntilShown) {
  TForm form(nullptr);
  form.SetBorderStyle(GetParam());
  form.SetWindowState(wsMaximized);
  const HWND hwnd = form.Handle();
  EXPECT_EQ(form.WindowState(), wsMaximized);
  form.SetBounds(10, 20, 500, 400);
  EXPECT_GT(sim.MessageCount(hwnd, WM_SIZE), 0);
  EXPECT_EQ(form.WindowState(), wsMaximized);

  form.Show();
  EXPECT_TRUE(IsZoomed(hwnd));
  EXPECT_EQ(form.WindowState(), wsMaximized);
  // Visible, the window's own changes count again.
  ShowWindow(hwnd, SW_RESTORE);
  EXPECT_EQ(form.WindowState(), wsNormal);
  EXPECT_EQ(form.Width(), 500);
  // Shown by someone else, the state follows too.
  form.Hide();
  ShowWindow(hwnd, SW_MAXIMIZE);
  EXPECT_EQ(form.WindowState(), wsMaximized);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, HiddenWindowState, testing::Values(bsNone, bsSizeable, bsDialog),
    [](const testing::TestParamInfo<TFormBorderStyle>& info) {
      return GetPropInfo(&TForm::StaticClassInfo(), "BorderStyle")->EnumNames.at(info.param);
    });

TEST_F(WindowTest, ABorderlessFormReadMaximisedShowsMaximised) {
  TForm form(nullptr);
  ReadComponent(form, "object Form1: TForm\n  BorderStyle = bsNone\n  WindowState = wsMaximized\nend\n");
  form.Handle();
  EXPECT_EQ(form.WindowState(), wsMaximized);
  form.Show();
  EXPECT_TRUE(IsZoomed(form.Handle()));
}

TEST_F(FormTree, AControlPlacedOnAWindowGetsItsWindowAtOnce) {
  const HWND hwnd = form.Handle();
  auto* late = new TCheckBox(&form);
  EXPECT_FALSE(late->HandleAllocated());
  late->SetParent(&form);
  ASSERT_TRUE(late->HandleAllocated());
  EXPECT_EQ(GetParent(late->Handle()), hwnd);
  // Moving it to another parent moves its window there.
  late->SetParent(panel);
  EXPECT_EQ(GetParent(late->Handle()), panel->Handle());
}

TEST_F(FormTree, FreeingAControlDestroysItsWindowAndThoseOfItsChildren) {
  form.Handle();
  const HWND panelWnd = panel->Handle();
  const HWND buttonWnd = button->Handle();
  delete panel;
  EXPECT_FALSE(IsWindow(panelWnd));
  EXPECT_FALSE(IsWindow(buttonWnd));
  EXPECT_EQ(form.FindComponent(u""), nullptr);
  EXPECT_EQ(form.ComponentCount(), 2);  // the label and the frame

  const HWND editWnd = edit->Handle();
  form.DestroyHandle();
  EXPECT_FALSE(IsWindow(editWnd));
  EXPECT_FALSE(edit->HandleAllocated());
  EXPECT_TRUE(sim.TopLevelWindows().empty());
}

TEST_F(WindowTest, AWindowedControlNeedsAParent) {
  TButton button(nullptr);
  EXPECT_THROW(button.Handle(), EInvalidOperation);
}

// A form whose window procedure fails on one message.
class TFailingForm : public TForm {
 public:
  using TForm::TForm;

 protected:
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == WM_SIZE) throw EInvalidOperation(u"size refused");
    return TForm::WndProc(msg, wParam, lParam);
  }
};

TEST_F(WindowTest, ExceptionsStopAtTheWindowProcedure) {
  TFailingForm form(nullptr);
  const HWND hwnd = form.Handle();
  std::string seen;
  Application().OnException = [&](const std::exception_ptr& e) {
    try {
      std::rethrow_exception(e);
    } catch (const Exception& ex) {
      seen = ToUtf8(ex.Message());
    }
  };
  EXPECT_NO_THROW(MoveWindow(hwnd, 0, 0, 500, 400, TRUE));
  EXPECT_EQ(seen, "size refused");

  // Without a handler the message goes to the error stream.
  Application().OnException = nullptr;
  testing::internal::CaptureStderr();
  EXPECT_NO_THROW(MoveWindow(hwnd, 0, 0, 520, 400, TRUE));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("size refused"), std::string::npos);

  // A failing handler does not let the exception out either.
  Application().OnException = [](const std::exception_ptr&) { throw std::runtime_error("handler failed"); };
  testing::internal::CaptureStderr();
  EXPECT_NO_THROW(MoveWindow(hwnd, 0, 0, 540, 400, TRUE));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("handler failed"), std::string::npos);
}

}  // namespace
