// Passes between random renames, frees, creations and record refreshes: after every pass,
// each control must sit where its record (found by name, first match, as of that moment)
// puts it. The walk remembers which record it found for which control from one pass to
// the next; a memory kept past a change would lay a control out from another's record.
#include <random>
#include <string>
#include <vector>

#include "Fixture.h"
#include "engine/Rounding.h"

namespace fxtest {
namespace {

class PassAfterChanges : public FormTest {
 public:
  void SetUp() override {
    FormTest::SetUp();
    ReferenceSize(100, 100, 8);
    frame = Add<vcl::TFrame>(u"F0", 5, 5, 90, 90);
    for (int i = 0; i < 8; ++i) Add<vcl::TLabel>(Name(u"L", i).c_str(), 1 + i, 2 + 3 * i, 10 + i, 4 + i);
    for (int i = 0; i < 4; ++i)
      Add<vcl::TLabel>(Name(u"C", i).c_str(), 2 + i, 1 + 2 * i, 6 + i, 3 + i, frame);
    fx->DynamicAdd();
  }

  static std::u16string Name(const char16_t* prefix, int n) { return prefix + vcl::FormatInt("%d", n); }

  // A control of the form or of the frame, by position in their component lists together.
  vcl::TControl* AnyControl(unsigned pick) {
    const int total = form->ComponentCount() + frame->ComponentCount();
    const int at = static_cast<int>(pick % static_cast<unsigned>(total));
    vcl::TComponent* c =
        at < form->ComponentCount() ? form->Components(at) : frame->Components(at - form->ComponentCount());
    auto* control = dynamic_cast<vcl::TControl*>(c);
    return control == frame ? nullptr : control;
  }

  // One random change of names, components or records; refused names are part of the game.
  void Change(std::mt19937& rng) {
    const auto pick = [&](unsigned n) { return static_cast<unsigned>(rng() % n); };
    switch (pick(6)) {
      case 0:
      case 1:
        if (vcl::TControl* c = AnyControl(rng())) {
          try {
            c->SetName(Name(pick(2) ? u"L" : u"C", static_cast<int>(pick(10))));
          } catch (const vcl::EComponentError&) {
          }
        }
        break;
      case 2:
        if (vcl::TControl* c = AnyControl(rng())) delete c;
        break;
      case 3: {
        vcl::TWinControl* owner = pick(2) ? static_cast<vcl::TWinControl*>(form.get()) : frame;
        auto* label = new vcl::TLabel(owner);
        try {
          label->SetName(Name(pick(2) ? u"L" : u"C", static_cast<int>(pick(10))));
          label->SetParent(owner);
          label->SetBounds(static_cast<int>(pick(50)), static_cast<int>(pick(50)),
                           1 + static_cast<int>(pick(20)), 1 + static_cast<int>(pick(9)));
        } catch (const vcl::EComponentError&) {
          delete label;
        }
        break;
      }
      case 4:
        try {
          frame->SetName(pick(2) ? u"F0" : u"F1");
        } catch (const vcl::EComponentError&) {
        }
        break;
      default:
        if (pick(2)) {
          fx->DynamicAdd();
        } else {
          fx->DynamicDelete();
        }
        break;
    }
  }

  // Every control with a record is where that record puts it at scale x = y = s.
  void ExpectLaidOut(double s, const std::string& when) {
    const auto expect = [&](const vcl::TControl& c, const TCtrlInfo& r) {
      const auto at = [&](double base) {
        const int v = Fitscaler::HalfUp(base * s);
        return v == 0 ? 1 : v;
      };
      EXPECT_EQ(c.Left(), at(r.Left)) << when << ", " << vcl::ToUtf8(c.Name());
      EXPECT_EQ(c.Top(), at(r.Top)) << when << ", " << vcl::ToUtf8(c.Name());
      EXPECT_EQ(c.Width(), at(r.Width)) << when << ", " << vcl::ToUtf8(c.Name());
      EXPECT_EQ(c.Height(), at(r.Height)) << when << ", " << vcl::ToUtf8(c.Name());
    };
    for (int i = 0; i < form->ComponentCount(); ++i) {
      auto* c = dynamic_cast<vcl::TControl*>(form->Components(i));
      const PCtrlInfo r = c ? FindCtrl(StateOf(*fx), c->Name()) : nullptr;
      if (!r) continue;
      expect(*c, *r);
      for (int j = 0; j < c->ComponentCount(); ++j) {
        auto* child = dynamic_cast<vcl::TControl*>(c->Components(j));
        if (const PCtrlInfo cr = child ? FindChildCtrl(StateOf(*fx), c->Name(), child->Name()) : nullptr)
          expect(*child, *cr);
      }
    }
  }

  vcl::TFrame* frame = nullptr;
};

TEST_F(PassAfterChanges, EveryControlFollowsTheRecordItsNameFindsNow) {
  for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    form.reset();
    SetUp();
    std::mt19937 rng(seed);
    const win32::WORD sizes[] = {200, 300, 150};
    for (int step = 0; step < 120; ++step) {
      // Several passes in a row with nothing changed in between are what lets the walk
      // answer from its memory; a change then follows.
      if (rng() % 3 == 0) Change(rng);
      const win32::WORD size = sizes[rng() % 3];
      ResizeCtrls(StateOf(*fx), form->Handle(), win32::SIZE_RESTORED, size, size);
      ExpectLaidOut(size / 100.0, "seed " + std::to_string(seed) + ", step " + std::to_string(step));
      if (HasFailure()) return;
    }
  }
}

}  // namespace
}  // namespace fxtest
