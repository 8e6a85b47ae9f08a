// The component under faults: an allocation that fails at every point a pass, the start-up, a
// DynamicAdd or a DynamicDelete reaches, and handlers that throw during the pass. Each operation
// either completes or ends in a clean exception, and then: no window is left locked, every window
// stands where its control says (the layout batch closed), the records are those of an undisturbed
// run, and the next pass gives the undisturbed layout. The sanitizer build checks that nothing leaks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <new>
#include <sstream>
#include <string>

#include "engine/State.h"
#include "fitscaler/Fitscaler.h"
#include "tests/component/Fixture.h"
#include "vcl/ExtCtrls.h"
#include "vcl/FormFile.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "win32/backend.h"
#include "win32/sim.h"

namespace {
// The allocation that fails (counted from when it is armed); 0: none. Only the program's own
// allocations count: the system's work keeps its memory, as a real system answers its own shortage
// with a failure return.
long gFailAt = 0;
long gAllocations = 0;
}  // namespace

void* operator new(std::size_t size) {
  if (gFailAt != 0 && win32::SystemWorkDepth() == 0 && ++gAllocations == gFailAt) throw std::bad_alloc();
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// Out of line, so that the compiler does not pair a free it sees with a new it sees.
[[gnu::noinline]] void operator delete(void* p) noexcept {
  std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace fxtest {
namespace {

// Frames (one with its own font), controls with fonts of their own, both kinds of exclusion.
const std::string kForm = R"(object FaultForm: TFaultForm
  ClientWidth = 400
  ClientHeight = 300
  Font.Size = 9
  inline Frame1: TFrame
    Left = 10
    Top = 20
    Width = 200
    Height = 100
    object Edit1: TEdit
      Left = 30
      Top = 20
      Width = 75
      Height = 21
      ParentFont = False
      Font.Size = 12
    end
    object Label1: TLabel
      Left = 5
      Top = 7
      Width = 40
      Height = 13
    end
  end
  inline Frame2: TFrame
    Left = 220
    Top = 20
    Width = 160
    Height = 100
    ParentFont = False
    Font.Size = 12
    object Edit2: TEdit
      Left = 30
      Top = 20
      Width = 75
      Height = 21
    end
  end
  object Panel1: TPanel
    Left = 30
    Top = 150
    Width = 150
    Height = 40
    object Inner: TButton
      Left = 5
      Top = 5
      Width = 60
      Height = 20
    end
  end
  object Button1: TButton
    Left = 30
    Top = 200
    Width = 75
    Height = 25
    ParentFont = False
    Font.Size = 12
  end
  object Button2: TButton
    Left = 120
    Top = 200
    Width = 75
    Height = 25
  end
  object Fitscaler1: TFitscaler
    NoResizeCtl = 'Button2'
    NoResizeFntCtl = 'Edit2;Frame1'
    DesignFrmW = 400
    DesignFrmH = 300
    DesignDpiW = 96
    DesignDpiH = 96
  end
end
)";

// A button whose handler of its own bounds changing throws while armed.
class TThrowingButton : public vcl::TButton {
 public:
  using vcl::TButton::TButton;
  void BoundsChanged() override {
    vcl::TButton::BoundsChanged();
    if (armed) throw std::runtime_error("the button's handler failed");
  }
  static inline bool armed = false;
};

// Everything a pass decides, by component, and the records behind it.
std::string Layout(vcl::TComponent& root, TFitscaler* scaler) {
  std::ostringstream out;
  std::function<void(vcl::TComponent&, const std::string&)> walk = [&](vcl::TComponent& owner,
                                                                       const std::string& path) {
    for (int i = 0; i < owner.ComponentCount(); ++i) {
      vcl::TComponent* c = owner.Components(i);
      const std::string name = path + vcl::ToUtf8(c->Name());
      if (auto* control = dynamic_cast<vcl::TControl*>(c)) {
        out << name << " " << control->Left() << "," << control->Top() << "," << control->Width() << ","
            << control->Height() << " font " << control->Font()->Size() << "\n";
      }
      walk(*c, name + "/");
    }
  };
  walk(root, "");
  if (scaler != nullptr) {
    const auto& records = StateOf(*scaler).Records;
    for (const auto* list : {records.Ctrls.get(), records.ChildCtrls.get()})
      for (int i = 0; list != nullptr && i < list->Count(); ++i) {
        const auto* r = list->Items(i);
        out << "record " << vcl::ToUtf8(r->ParentName) << "/" << vcl::ToUtf8(r->Name) << " " << r->Left << ","
            << r->Top << "," << r->Width << "," << r->Height << " was " << r->OldLeft << "," << r->OldTop
            << "," << r->OldWidth << "," << r->OldHeight << "\n";
      }
  }
  return out.str();
}

// Every window of the form has its control's size: nothing is held back in a layout batch.
void ExpectWindowsInPlace(vcl::TComponent& owner) {
  for (int i = 0; i < owner.ComponentCount(); ++i) {
    vcl::TComponent* c = owner.Components(i);
    auto* control = dynamic_cast<vcl::TWinControl*>(c);
    if (control != nullptr && control->HandleAllocated() && control->Parent() != nullptr) {
      win32::RECT r{};
      win32::GetWindowRect(control->Handle(), &r);
      EXPECT_EQ(r.right - r.left, control->Width()) << vcl::ToUtf8(c->Name());
      EXPECT_EQ(r.bottom - r.top, control->Height()) << vcl::ToUtf8(c->Name());
    }
    ExpectWindowsInPlace(*c);
  }
}

class Faults : public ::testing::Test {
 protected:
  void SetUp() override {
    vcl::Application().OnException = [this](const std::exception_ptr&) { ++handled; };
  }
  void TearDown() override {
    gFailAt = 0;
    TThrowingButton::armed = false;
    vcl::Application().OnException = nullptr;
  }

  // A fresh desktop and the form read, shown and given its start-up pass; `throwing` puts a
  // TThrowingButton first on the form, so that the pass meets it before the other controls.
  void Start(bool throwing = false) {
    form.reset();
    win32::sim::Install();
    form.reset(new vcl::TGenericForm(nullptr));
    if (throwing) {
      auto* button = new TThrowingButton(form.get());
      button->SetName(u"Throwing");
      button->SetParent(form.get());
      button->SetBounds(300, 260, 60, 20);
    }
    vcl::ReadComponent(*form, kForm);
    form->Show();
  }
  TFitscaler* Scaler() { return dynamic_cast<TFitscaler*>(form->FindComponent(u"Fitscaler1")); }
  void Resize(int width, int height) {
    win32::RECT r{};
    win32::GetWindowRect(form->Handle(), &r);
    win32::MoveWindow(form->Handle(), r.left, r.top, width, height, win32::TRUE);
  }
  // Controls created and freed at run time, for DynamicAdd and DynamicDelete.
  void AddControls() {
    auto* added = new vcl::TButton(form.get());
    added->SetName(u"Added");
    added->SetParent(form.get());
    added->SetBounds(300, 250, 60, 20);
    auto* frame = new vcl::TFrame(form.get());
    frame->SetName(u"AddedFrame");
    frame->SetParent(form.get());
    frame->SetBounds(200, 150, 100, 60);
    auto* child = new vcl::TEdit(frame);
    child->SetName(u"AddedEdit");
    child->SetParent(frame);
    child->SetBounds(5, 5, 50, 20);
  }
  void FreeControls() {
    delete form->FindComponent(u"Button1");
    delete form->FindComponent(u"Frame2");
  }

  // Runs `operation` with the k-th allocation failing, for every k it reaches; `prepare` comes
  // first and `recover` after a failure (the program's retry), both without faults. The layout
  // after a pass that follows must be the undisturbed one each time.
  void EveryAllocationFails(const std::function<void()>& prepare, const std::function<void()>& operation,
                            const std::function<void()>& recover) {
    Start();
    prepare();
    operation();
    Resize(700, 500);
    const std::string undisturbed = Layout(*form, Scaler());
    long k = 1;
    for (;; ++k) {
      Start();
      prepare();
      handled = 0;
      gAllocations = 0;
      gFailAt = k;
      bool threw = false;
      try {
        operation();
      } catch (const std::exception&) {
        threw = true;
      }
      const bool reached = gAllocations >= k;
      gFailAt = 0;
      if (!reached) break;
      SCOPED_TRACE("allocation " + std::to_string(k) + " failed" + (threw ? ", thrown" : "") +
                   (handled ? ", handled by the application" : ""));
      EXPECT_EQ(win32::sim::Current().LockedWindow(), nullptr);
      ExpectWindowsInPlace(*form);
      if (threw || handled) recover();
      Resize(700, 500);
      ASSERT_EQ(Layout(*form, Scaler()), undisturbed);
    }
    // A pass after additions reaches 7 allocations, DynamicAdd and the removals more.
    EXPECT_GT(k, 5) << "the operation allocates hardly at all: is the allocator in use?";
  }

  FormPtr form;
  int handled = 0;
};

// A pass allocates only where it records controls made or drops those freed since the last one
// (once the program's first pass has set up what lasts): a pass after each.
TEST_F(Faults, APassAfterAdditionsSurvivesEveryFailedAllocation) {
  EveryAllocationFails([this] { AddControls(); }, [this] { Resize(600, 450); }, [] {});
}

TEST_F(Faults, APassAfterRemovalsSurvivesEveryFailedAllocation) {
  EveryAllocationFails([this] { FreeControls(); }, [this] { Resize(600, 450); }, [] {});
}

TEST_F(Faults, DynamicAddSurvivesEveryFailedAllocation) {
  EveryAllocationFails([this] { AddControls(); }, [this] { Scaler()->DynamicAdd(); },
                       [this] { Scaler()->DynamicAdd(); });
}

TEST_F(Faults, DynamicDeleteSurvivesEveryFailedAllocation) {
  EveryAllocationFails([this] { FreeControls(); }, [this] { Scaler()->DynamicDelete(); },
                       [this] { Scaler()->DynamicDelete(); });
}

// The start-up: reading the form and the component's Loaded. A failed read frees what it made;
// reading the form again then gives the undisturbed form.
TEST_F(Faults, StartUpSurvivesEveryFailedAllocation) {
  Start();
  Resize(700, 500);
  const std::string undisturbed = Layout(*form, Scaler());
  long k = 1;
  for (;; ++k) {
    form.reset();
    win32::sim::Install();
    form.reset(new vcl::TGenericForm(nullptr));
    gAllocations = 0;
    gFailAt = k;
    bool threw = false;
    try {
      vcl::ReadComponent(*form, kForm);
      form->Show();
    } catch (const std::exception&) {
      threw = true;
    }
    const bool reached = gAllocations >= k;
    gFailAt = 0;
    if (!reached) break;
    SCOPED_TRACE("allocation " + std::to_string(k) + " failed");
    EXPECT_EQ(win32::sim::Current().LockedWindow(), nullptr);
    if (threw) {
      Start();
    }
    Resize(700, 500);
    ASSERT_EQ(Layout(*form, Scaler()), undisturbed);
  }
  EXPECT_GT(k, 100);
}

// Handlers that throw: the application's handler hears each exception, and the form keeps working.
// OnExitResize comes when the pass is done, so each pass still gives the layout of a form without
// it; a control's own handler stops the pass where it stands, and the next pass is right again.
struct Receiver {
  void ExitResize(vcl::TObject*, double, double) { throw std::runtime_error("OnExitResize failed"); }
};

class ThrowingHandlers : public Faults, public ::testing::WithParamInterface<bool> {};

TEST_P(ThrowingHandlers, LeaveTheFormWorking) {
  const bool exitResize = GetParam();
  const std::vector<std::pair<int, int>> sizes{{600, 450}, {500, 400}, {800, 600}, {640, 480}, {700, 500}};
  std::vector<std::string> undisturbed;
  Start(true);
  for (auto [w, h] : sizes) {
    Resize(w, h);
    undisturbed.push_back(Layout(*form, Scaler()));
  }
  Start(true);
  Receiver receiver;
  if (exitResize)
    Scaler()->SetOnExitResize(Fitscaler::TExitResizeEvent::Of<&Receiver::ExitResize>(&receiver));
  for (std::size_t pass = 0; pass < sizes.size(); ++pass) {
    // The control's handler throws at every other pass.
    TThrowingButton::armed = !exitResize && pass % 2 == 0;
    handled = 0;
    Resize(sizes[pass].first, sizes[pass].second);
    const bool threw = exitResize || TThrowingButton::armed;
    TThrowingButton::armed = false;
    EXPECT_EQ(handled, threw ? 1 : 0) << "pass " << pass;
    EXPECT_EQ(win32::sim::Current().LockedWindow(), nullptr);
    ExpectWindowsInPlace(*form);
    if (!threw || exitResize) {
      EXPECT_EQ(Layout(*form, Scaler()), undisturbed[pass]) << "pass " << pass;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Handlers, ThrowingHandlers, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "OnExitResize" : "ControlsOwnHandler";
                         });

}  // namespace
}  // namespace fxtest
