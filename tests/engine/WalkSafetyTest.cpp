// Code run by a control's setters during the pass (messages, overridden setters) that
// creates or frees components, or drops records: the walk must stay on live objects.
// Run under the address sanitizer, a read of freed memory here fails the test.
#include <functional>
#include <utility>
#include <vector>

#include "Fixture.h"

namespace fxtest {
namespace {

// A button whose bounds setter runs a handler once, after the change, and whose font
// runs another once, when after its bounds it follows the parent's font again: the last
// change a pass makes to a control. That one may free other components, not the button:
// the model's own font notification is still running on it.
class TProbeButton : public vcl::TButton {
 public:
  using vcl::TButton::TButton;
  // Handlers run by any probe, so that a row knows its handler did run.
  static inline int Fired = 0;
  std::function<void()> OnBounds;
  void OnParentFontBack(std::function<void()> handler) {
    fontBack_ = std::move(handler);
    boundsSet_ = false;
  }
  void SetBounds(int left, int top, int width, int height) override {
    vcl::TButton::SetBounds(left, top, width, height);
    boundsSet_ = true;
    // Taken out first: the handler may free this button.
    if (auto handler = std::exchange(OnBounds, nullptr)) {
      ++Fired;
      handler();
    }
  }

 protected:
  void FontChanged() override {
    vcl::TButton::FontChanged();
    if (!boundsSet_ || !ParentFont()) return;
    if (auto handler = std::exchange(fontBack_, nullptr)) {
      ++Fired;
      handler();
    }
  }

 private:
  std::function<void()> fontBack_;
  bool boundsSet_ = false;
};

class WalkSafety : public FormTest {
 public:
  void SetUp() override {
    FormTest::SetUp();
    ReferenceSize(100, 100, 8);
    probe = Add<TProbeButton>(u"Probe", 0, 0, 1, 1);
    before = Add<vcl::TButton>(u"Before", 0, 0, 1, 1);
    frame = Add<vcl::TFrame>(u"Frame1", 0, 0, 1, 1);
    childProbe = Add<TProbeButton>(u"ChildProbe", 0, 0, 1, 1, frame);
    sibling = Add<vcl::TButton>(u"Sibling", 0, 0, 1, 1, frame);
    last = Add<vcl::TButton>(u"Last", 0, 0, 1, 1);
    for (const char16_t* name : {u"Probe", u"Before", u"Frame1", u"Last"}) Record(name, 10, 10, 10, 10, 8);
    for (const char16_t* name : {u"ChildProbe", u"Sibling"})
      Record(name, 10, 10, 10, 10, 8, false, u"Frame1");
    fx->DynamicAdd();  // stores the counts; everything already has a record
  }
  void Pass() { ResizeCtrls(StateOf(*fx), form->Handle(), win32::SIZE_RESTORED, 200, 200); }
  static bool Scaled(const vcl::TControl& c) { return c.Left() == 20 && c.Height() == 20; }

  TProbeButton* probe = nullptr;
  vcl::TButton* before = nullptr;
  vcl::TFrame* frame = nullptr;
  TProbeButton* childProbe = nullptr;
  vcl::TButton* sibling = nullptr;
  vcl::TButton* last = nullptr;
};

TEST_F(WalkSafety, HandlersThatChangeTheFormDuringThePassLeaveTheRestScaled) {
  struct Row {
    const char* what;
    std::function<void(WalkSafety&)> arm;  // sets the handler up
    // Which later controls this pass still reaches: a removal at or before the walk's
    // position shifts the indexes, so the walk can pass over the next component.
    bool siblingScaled;
    bool lastScaled = true;
  };
  const std::vector<Row> rows{
      {"frees a control further on", [](WalkSafety& t) { t.probe->OnBounds = [&t] { delete t.before; }; },
       true},
      {"frees the control being scaled", [](WalkSafety& t) { t.probe->OnBounds = [&t] { delete t.probe; }; },
       true},
      {"creates a control",
       [](WalkSafety& t) { t.probe->OnBounds = [&t] { t.Add<vcl::TButton>(u"Created", 0, 0, 1, 1); }; },
       true},
      {"frees a control and drops its record",
       [](WalkSafety& t) {
         t.probe->OnBounds = [&t] {
           delete t.before;
           t.fx->DynamicDelete();
         };
       },
       true},
      {"frees itself and drops its record",
       [](WalkSafety& t) {
         t.probe->OnBounds = [&t] {
           delete t.probe;
           t.fx->DynamicDelete();
         };
       },
       true},
      {"drops the record of the control being scaled, and nothing else",
       [](WalkSafety& t) {
         t.probe->OnBounds = [&t] {
           StateOf(*t.fx).Records.Ctrls->Dispose(0);
           StateOf(*t.fx).Records.Ctrls->Pack();
         };
       },
       true},
      {"frees the next control when its font follows the form's again",
       [](WalkSafety& t) { t.probe->OnParentFontBack([&t] { delete t.before; }); }, true},
      {"frees the frame further on when its font follows the form's again",
       [](WalkSafety& t) { t.probe->OnParentFontBack([&t] { delete t.frame; }); }, false},
      {"a frame child frees its frame",
       [](WalkSafety& t) { t.childProbe->OnBounds = [&t] { delete t.frame; }; }, false, false},
      {"a frame child frees its sibling when its font follows the frame's again",
       [](WalkSafety& t) { t.childProbe->OnParentFontBack([&t] { delete t.sibling; }); }, false},
      {"a frame child frees a later sibling",
       [](WalkSafety& t) { t.childProbe->OnBounds = [&t] { delete t.sibling; }; }, false},
      {"a frame child frees itself",
       [](WalkSafety& t) { t.childProbe->OnBounds = [&t] { delete t.childProbe; }; }, false},
      {"a frame child gets a new sibling",
       [](WalkSafety& t) {
         t.childProbe->OnBounds = [&t] { t.Add<vcl::TButton>(u"NewChild", 0, 0, 1, 1, t.frame); };
       },
       true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    form.reset();
    SetUp();
    row.arm(*this);
    TProbeButton::Fired = 0;
    Pass();
    EXPECT_EQ(TProbeButton::Fired, 1);
    EXPECT_EQ(Scaled(*last), row.lastScaled);
    if (row.siblingScaled) {
      EXPECT_TRUE(Scaled(*sibling));
    }
    EXPECT_EQ(sim->LockedWindow(), nullptr);
    EXPECT_TRUE(StateOf(*fx).Link.IsResized);
    // The next pass lays out every control that is left.
    ResizeCtrls(StateOf(*fx), form->Handle(), win32::SIZE_RESTORED, 300, 300);
    for (int i = 0; i < form->ComponentCount(); ++i) {
      auto* c = dynamic_cast<vcl::TControl*>(form->Components(i));
      if (c && FindCtrl(StateOf(*fx), c->Name())) {
        EXPECT_EQ(c->Left(), 30) << vcl::ToUtf8(c->Name());
      }
    }
  }
}

}  // namespace
}  // namespace fxtest
