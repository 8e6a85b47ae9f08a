// Freeing a form whose window procedure someone else replaced: the window's last messages
// reach that procedure while everything it reads of the form still exists.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <new>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "win32/backend.h"
#include "win32/sim.h"

namespace {

using namespace vcl;
using namespace win32;

// What the replacing procedure saw. On every message it reads the watched slot, as a
// component does with the address of its form's field, and the component found there:
// the window goes before the form's storage and before the components the form owns.
struct Watch {
  WNDPROC previous = nullptr;
  TComponent* const* slot = nullptr;
  TComponent* expected = nullptr;
  int messages = 0;
  int mismatches = 0;
  bool destroySeen = false;
  bool destroyingAtDestroy = false;
  TForm* form = nullptr;
};
Watch* watch = nullptr;

LRESULT FX_WINAPI ReadingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  ++watch->messages;
  if (*watch->slot != watch->expected || (*watch->slot)->Name() != u"Button1") ++watch->mismatches;
  if (msg == WM_DESTROY) {
    watch->destroySeen = true;
    watch->destroyingAtDestroy = watch->form->ComponentState().Contains(TComponentStateItem::csDestroying);
  }
  return CallWindowProcW(watch->previous, hwnd, msg, wParam, lParam);
}

void Replace(Watch& w, TForm& form, TComponent* const* slot, TComponent* expected) {
  watch = &w;
  w.form = &form;
  w.slot = slot;
  w.expected = expected;
  w.previous = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(form.Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ReadingProc)));
  ASSERT_NE(w.previous, nullptr);
}

// A form class with storage of its own on the heap that the replacing procedure reads.
class TListForm : public TGenericForm {
 public:
  using TGenericForm::TGenericForm;
  std::vector<TComponent*> Watched;
};

// A generic form with a button whose field the procedure watches.
TGenericForm& Populate(TGenericForm& form, Watch& w) {
  auto* button = new TButton(&form);
  button->SetName(u"Button1");
  button->SetParent(&form);
  form.AddField(u"Button1");
  const auto* slot = static_cast<TComponent* const*>(form.FieldAddress(u"Button1"));
  EXPECT_EQ(*slot, button);
  Replace(w, form, slot, button);
  return form;
}

struct Ending {
  std::string name;
  std::function<void(Watch&)> run;  // creates a form, replaces its procedure, frees it
};

void PrintTo(const Ending& ending, std::ostream* os) {
  *os << ending.name;
}

class FormEndings : public testing::TestWithParam<Ending> {
 protected:
  void SetUp() override { sim = &sim::Install(); }
  void TearDown() override { watch = nullptr; }
  sim::Simulator* sim = nullptr;
};

TEST_P(FormEndings, TheLastMessagesFindTheFormWhole) {
  Watch w;
  GetParam().run(w);
  EXPECT_TRUE(w.destroySeen);
  EXPECT_TRUE(w.destroyingAtDestroy);
  EXPECT_GT(w.messages, 0);
  EXPECT_EQ(w.mismatches, 0);
  EXPECT_TRUE(sim->TopLevelWindows().empty());
}

INSTANTIATE_TEST_SUITE_P(Forms, FormEndings,
                         testing::Values(Ending{"GenericFormOnTheStack",
                                                [](Watch& w) {
                                                  TGenericForm form(nullptr);
                                                  Populate(form, w).Show();
                                                }},
                                         Ending{"GenericFormDeleted",
                                                [](Watch& w) {
                                                  auto* form = new TGenericForm(nullptr);
                                                  Populate(*form, w).Show();
                                                  delete form;
                                                }},
                                         Ending{"GenericFormFreedByItsOwner",
                                                [](Watch& w) {
                                                  auto owner = std::make_unique<TComponent>(nullptr);
                                                  Populate(*new TGenericForm(owner.get()), w).Show();
                                                  owner.reset();
                                                }},
                                         Ending{"DerivedFormDeletedThroughABasePointer",
                                                [](Watch& w) {
                                                  auto* form = new TListForm(nullptr);
                                                  auto* button = new TButton(form);
                                                  button->SetName(u"Button1");
                                                  form->Watched.push_back(button);
                                                  Replace(w, *form, form->Watched.data(), button);
                                                  form->Show();
                                                  delete static_cast<TComponent*>(form);
                                                }}),
                         [](const testing::TestParamInfo<Ending>& info) { return info.param.name; });

// A windowed control whose own constructor throws after the model's have run: the model's
// destructors take it out of its owner and parent, and the memory is freed (the sanitizer
// build reports it as leaked otherwise).
class TThrowingButton : public TButton {
 public:
  explicit TThrowingButton(TForm* form) : TButton(form) {
    SetParent(form);
    throw std::runtime_error("refused");
  }
};

TEST(WindowLifetime, ControlWhoseConstructorThrowsLeavesNothingBehind) {
  TGenericForm form(nullptr);
  EXPECT_THROW(new TThrowingButton(&form), std::runtime_error);
  EXPECT_EQ(form.ComponentCount(), 0);
  EXPECT_EQ(form.ControlCount(), 0);
}

// A system whose window creation fails with an exception once (the simulator's does when its own
// memory runs out): the control whose window it was to be is not taken for the next window's.
class RefusingDesktop : public sim::Simulator {
 public:
  HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                       int width, int height, HWND parent, void* menu, HINSTANCE instance,
                       void* param) override {
    if (std::exchange(refuse, false)) throw std::bad_alloc();
    return Simulator::CreateWindowExW(exStyle, className, windowName, style, x, y, width, height, parent,
                                      menu, instance, param);
  }
  bool refuse = false;
};

TEST(WindowLifetime, WindowCreationThatThrowsLeavesNothingForTheNextWindows) {
  Backend* before = nullptr;
  try {
    before = &CurrentBackend();
  } catch (const NoBackendError&) {
  }
  RefusingDesktop desktop;
  SetBackend(&desktop);
  struct Reinstall {
    Backend* before;
    ~Reinstall() { SetBackend(before); }
  } reinstall{before};
  {
    TGenericForm refused(nullptr);
    desktop.refuse = true;
    EXPECT_THROW(refused.Handle(), std::bad_alloc);
  }
  {
    TGenericForm form(nullptr);
    auto* button = new TButton(&form);
    button->SetParent(&form);
    form.Show();
    EXPECT_EQ(desktop.HeldWindows(), 2u);
  }
  EXPECT_EQ(desktop.HeldWindows(), 0u);
  EXPECT_EQ(desktop.LiveWindows(), 0u);
}

}  // namespace
