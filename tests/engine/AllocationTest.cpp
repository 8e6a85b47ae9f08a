// Once the records exist, a resize pass allocates nothing on the heap: no copies of the
// component list, no temporary strings for lookups, also with exclusion lists in use.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/State.h"
#include "fitscaler/Fitscaler.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "win32/sim.h"
#include "window/Pass.h"

namespace {
// Counts the allocations of the whole test program, gtest's own included, so only the difference
// between two readings says something about a pass.
std::atomic<long> gAllocations{0};
}  // namespace

// Replaces the global allocator for the whole program. The default array and nothrow forms forward
// here and are counted too.
void* operator new(std::size_t size) {
  ++gAllocations;
  // malloc(0) may return null, which would be taken for exhausted memory, so an empty request asks
  // for one byte.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
// The sized form must also go to free, because the memory came from malloc above.
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

using Fitscaler::TFitscaler;

struct TReceiver {
  int calls = 0;
  void ExitResize(vcl::TObject*, double, double) { ++calls; }
};

TEST(Allocation, APassOverRecordedControlsAllocatesNothing) {
  win32::sim::Install();
  vcl::TForm form(nullptr);
  form.SetName(u"MainFormWithALongName");
  auto* fx = new TFitscaler(&form);
  // Against this 400 x 300 reference, the passes below ask for 1.5 x 1.5, then 2 x 1.67, then 0.75
  // x 0.67.
  StateOf(*fx).Basis.ReferenceWidth = 400;
  StateOf(*fx).Basis.ReferenceHeight = 300;
  StateOf(*fx).Basis.DesignDpiW = StateOf(*fx).Basis.DesignDpiH = StateOf(*fx).Basis.RunDpiW =
      StateOf(*fx).Basis.RunDpiH = 96;
  StateOf(*fx).Records.OwnerFont = std::make_unique<vcl::TFont>();
  StateOf(*fx).Records.OwnerFont->SetSize(9);
  TReceiver receiver;
  fx->SetOnExitResize(Fitscaler::TExitResizeEvent::Of<&TReceiver::ExitResize>(&receiver));
  // Names longer than a short string's inline buffer, so that any copy would allocate.
  fx->SetNoResizeCtl(u"ExcludedControlName;SomethingElseEntirely");
  fx->SetNoResizeFntCtl(u"LabelWithALongName0;AnotherLongName");
  for (int i = 0; i < 20; ++i) {
    auto* label = new vcl::TLabel(&form);
    label->SetName(u"LabelWithALongName" + vcl::FormatInt("%d", i));
    label->SetParent(&form);
    label->SetBounds(i, i, 10, 10);
    // Sizes cycle through 8, 9 and 10, so the fonts are not all equal to the owner font's 9.
    label->Font()->SetSize(8 + i % 3);
  }
  auto* frame = new vcl::TFrame(&form);
  frame->SetName(u"FrameWithALongName");
  for (int i = 0; i < 5; ++i) {
    auto* label = new vcl::TLabel(frame);
    label->SetName(u"ChildLabelWithALongName" + vcl::FormatInt("%d", i));
    label->SetParent(frame);
    label->SetBounds(i, i, 10, 10);
  }
  // Its name is on the exclusion list, so it gets no record: the 21 expected below are 20 labels
  // and the frame.
  auto* excluded = new vcl::TLabel(&form);
  excluded->SetName(u"ExcludedControlName");
  fx->DynamicAdd();
  ASSERT_EQ(StateOf(*fx).Records.Ctrls->Count(), 21);
  ASSERT_EQ(StateOf(*fx).Records.ChildCtrls->Count(), 5);

  // The first pass may fill what later passes reuse.
  ResizeCtrls(StateOf(*fx), nullptr, win32::SIZE_RESTORED, 600, 450);
  const long before = gAllocations.load();
  ResizeCtrls(StateOf(*fx), nullptr, win32::SIZE_RESTORED, 800, 500);
  ResizeCtrls(StateOf(*fx), nullptr, win32::SIZE_RESTORED, 300, 200);
  EXPECT_EQ(gAllocations.load() - before, 0);
  // The warm-up pass fires the event too, hence three calls.
  EXPECT_EQ(receiver.calls, 3);
  EXPECT_EQ(form.Components(1)->Name(), u"LabelWithALongName0");
  // Component 0 is the TFitscaler, so component 2 is the label placed at left 1; 1 x 300 / 400 is
  // 0.75, nearest to 1.
  EXPECT_EQ(static_cast<vcl::TControl*>(form.Components(2))->Left(), 1);
}

}  // namespace
