// The resize pass over forms of 100 to 100 000 controls, flat and in frames, against a
// baseline walk that makes the same setter calls with the base values at hand by position
// (no name lookups, no exclusion tests, no change detection). The ratio of the two is the
// cost of finding records by name and of watching for changes under the walk; the paired
// benchmarks report it directly.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "bench/BaselineWalk.h"
#include "engine/State.h"
#include "fitscaler/Fitscaler.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "win32/sim.h"
#include "window/Pass.h"

namespace {

using Fitscaler::TFitscaler;
using fxbench::BaselineWalk;
using fxbench::TDirect;

constexpr int kPerFrame = 10;
constexpr int kFormFontSize = 9;

enum class TShape { Flat, Framed };
enum class TKind { Labels, Windowed };

// A form of `controls` controls, either directly on the form or ten to a frame (the frames
// count among the controls), recorded by the component. Labels have no window, so their
// timings are the component's and the model's work alone: the hardest case for the pass
// against the baseline. Windowed controls (buttons with windows on the simulator) add the
// window manager's work that a real form has.
struct TBenchForm {
  // fresh: on a newly installed simulated desktop; false puts a second form beside the first.
  TBenchForm(int controls, TShape shape, TKind kind, bool fresh = true) {
    const bool framed = shape == TShape::Framed;
    if (fresh) win32::sim::Install();
    form = std::make_unique<vcl::TForm>(nullptr);
    form->SetName(u"BenchForm");
    form->Font()->SetSize(kFormFontSize);
    fx = new TFitscaler(form.get());
    fx->SetName(u"Fitscaler1");
    StateOf(*fx).Basis.ReferenceWidth = 800;
    StateOf(*fx).Basis.ReferenceHeight = 600;
    StateOf(*fx).Basis.DesignDpiW = StateOf(*fx).Basis.DesignDpiH = StateOf(*fx).Basis.RunDpiW =
        StateOf(*fx).Basis.RunDpiH = 96;
    StateOf(*fx).Records.OwnerFont = std::make_unique<vcl::TFont>();
    StateOf(*fx).Records.OwnerFont->SetSize(kFormFontSize);
    vcl::TWinControl* frame = nullptr;
    for (int i = 0; i < controls; ++i) {
      vcl::TComponent* owner = form.get();
      if (framed) {
        if (i % (kPerFrame + 1) == 0) {
          frame = new vcl::TFrame(form.get());
          frame->SetName(u"Frame" + vcl::FormatInt("%d", i));
          frame->SetParent(form.get());
          frame->SetBounds(i % 700, i % 500, 100, 100);
          continue;
        }
        owner = frame;
      }
      vcl::TControl* control = kind == TKind::Labels ? static_cast<vcl::TControl*>(new vcl::TLabel(owner))
                                                     : new vcl::TButton(owner);
      control->SetName(u"BenchControl" + vcl::FormatInt("%d", i));
      control->SetParent(framed ? frame : form.get());
      control->SetBounds(i % 700, i % 500, 50 + i % 30, 20);
      if (i % 2) control->Font()->SetSize(8 + i % 5);
    }
    if (kind == TKind::Windowed) form->Handle();
    fx->DynamicAdd();
  }

  std::unique_ptr<vcl::TForm> form;
  TFitscaler* fx = nullptr;
};

// Alternates between two client sizes so that every iteration changes every value.
constexpr win32::WORD kSizes[2][2] = {{1200, 900}, {600, 450}};

void BM_Pass(benchmark::State& state, TShape shape, TKind kind) {
  TBenchForm b(static_cast<int>(state.range(0)), shape, kind);
  int n = 0;
  for (auto _ : state) {
    const auto* size = kSizes[n++ & 1];
    ResizeCtrls(StateOf(*b.fx), b.form->HandleAllocated() ? b.form->Handle() : nullptr, win32::SIZE_RESTORED,
                size[0], size[1]);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Baseline(benchmark::State& state, TShape shape, TKind kind) {
  TBenchForm b(static_cast<int>(state.range(0)), shape, kind);
  std::vector<TDirect> direct = fxbench::DirectList(*b.form, *b.fx);
  int n = 0;
  for (auto _ : state) {
    const auto* size = kSizes[n++ & 1];
    const double x = size[0] / 800.0;
    const double y = size[1] / 600.0;
    BaselineWalk(*b.form, direct, kFormFontSize, x, y);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The pass and the baseline on one form, one after the other in every iteration, each
// timed on its own: a shared machine's speed drifts by tens of per cent between runs, and
// alternating this finely exposes both to the same drift, so their ratio holds steady
// where two separate runs do not. Reports the two times per pass and their ratio.
void BM_PassVsBaseline(benchmark::State& state, TShape shape, TKind kind) {
  using Clock = std::chrono::steady_clock;
  TBenchForm b(static_cast<int>(state.range(0)), shape, kind);
  std::vector<TDirect> direct = fxbench::DirectList(*b.form, *b.fx);
  win32::HWND wnd = b.form->HandleAllocated() ? b.form->Handle() : nullptr;
  const auto pass = [&](const win32::WORD* size) {
    ResizeCtrls(StateOf(*b.fx), wnd, win32::SIZE_RESTORED, size[0], size[1]);
  };
  const auto baseline = [&](const win32::WORD* size) {
    BaselineWalk(*b.form, direct, kFormFontSize, size[0] / 800.0, size[1] / 600.0);
  };
  Clock::duration passTime{};
  Clock::duration baselineTime{};
  bool passFirst = true;
  for (auto _ : state) {
    // The first of the two lays the form out at the first size, the second at the other,
    // each from where the one before left it, so both change every value; which one goes
    // first alternates, so that neither always finds the caches as the other left them.
    const auto t0 = Clock::now();
    passFirst ? pass(kSizes[0]) : baseline(kSizes[0]);
    const auto t1 = Clock::now();
    passFirst ? baseline(kSizes[1]) : pass(kSizes[1]);
    const auto t2 = Clock::now();
    passTime += passFirst ? t1 - t0 : t2 - t1;
    baselineTime += passFirst ? t2 - t1 : t1 - t0;
    passFirst = !passFirst;
    state.SetIterationTime(std::chrono::duration<double>(t2 - t0).count());
  }
  const auto us = [&](Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count() / static_cast<double>(state.iterations());
  };
  state.counters["pass_us"] = us(passTime);
  state.counters["baseline_us"] = us(baselineTime);
  state.counters["ratio"] = us(passTime) / us(baselineTime);
}

// How the time per control grows from the smallest form to the largest, measured in turns on
// two forms that live side by side: a block of passes over the small form, then as many
// controls' worth of passes over the large one, each block timed on its own and the order
// swapped every turn. A shared machine's speed drifts by tens of per cent from one second to
// the next, so separate runs at each size can show any growth; blocks of a few tens of
// milliseconds taken in turns see the same drift, and the median of the turns' ratios leaves
// out the turns that a stall of the machine fell into. The small form's first pass of a block
// finds the caches as the large form left them: one pass in a thousand, too few to count.
void BM_PassGrowth(benchmark::State& state, TShape shape, TKind kind) {
  using Clock = std::chrono::steady_clock;
  constexpr int kSmall = 100;
  constexpr int kLarge = 100000;
  TBenchForm small(kSmall, shape, kind);
  TBenchForm large(kLarge, shape, kind, false);
  const auto passes = [](TBenchForm& b, int count, int& n) {
    win32::HWND wnd = b.form->HandleAllocated() ? b.form->Handle() : nullptr;
    const auto t0 = Clock::now();
    for (int i = 0; i < count; ++i, ++n) {
      const auto* size = kSizes[n & 1];
      ResizeCtrls(StateOf(*b.fx), wnd, win32::SIZE_RESTORED, size[0], size[1]);
    }
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / kLarge;
  };
  std::vector<double> smallUs;
  std::vector<double> largeUs;
  int smallN = 0;
  int largeN = 0;
  for (auto _ : state) {
    // Which form goes first alternates, so that neither always follows the other.
    if (smallUs.size() % 2 == 0) {
      smallUs.push_back(passes(small, kLarge / kSmall, smallN));
      largeUs.push_back(passes(large, 1, largeN));
    } else {
      largeUs.push_back(passes(large, 1, largeN));
      smallUs.push_back(passes(small, kLarge / kSmall, smallN));
    }
    state.SetIterationTime((smallUs.back() + largeUs.back()) * kLarge / 1e6);
  }
  std::vector<double> ratios;
  for (std::size_t i = 0; i < smallUs.size(); ++i) ratios.push_back(largeUs[i] / smallUs[i]);
  const auto median = [](std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
  };
  state.counters["small_us_per_control"] = median(smallUs);
  state.counters["large_us_per_control"] = median(largeUs);
  state.counters["growth"] = median(ratios);
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (int n : {100, 1000, 10000, 100000}) b->Arg(n);
  b->Unit(benchmark::kMicrosecond);
}

// Paired runs are timed by hand, and given a few seconds each so that even the largest
// forms are laid out several times.
void PairedSizes(benchmark::internal::Benchmark* b) {
  Sizes(b);
  b->UseManualTime()->MinTime(3);
}

BENCHMARK_CAPTURE(BM_Pass, flat, TShape::Flat, TKind::Labels)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Baseline, flat, TShape::Flat, TKind::Labels)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Pass, frames, TShape::Framed, TKind::Labels)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Baseline, frames, TShape::Framed, TKind::Labels)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Pass, windowed_flat, TShape::Flat, TKind::Windowed)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Baseline, windowed_flat, TShape::Flat, TKind::Windowed)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Pass, windowed_frames, TShape::Framed, TKind::Windowed)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Baseline, windowed_frames, TShape::Framed, TKind::Windowed)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_PassVsBaseline, flat, TShape::Flat, TKind::Labels)->Apply(PairedSizes);
BENCHMARK_CAPTURE(BM_PassVsBaseline, frames, TShape::Framed, TKind::Labels)->Apply(PairedSizes);
BENCHMARK_CAPTURE(BM_PassVsBaseline, windowed_flat, TShape::Flat, TKind::Windowed)->Apply(PairedSizes);
BENCHMARK_CAPTURE(BM_PassVsBaseline, windowed_frames, TShape::Framed, TKind::Windowed)->Apply(PairedSizes);
BENCHMARK_CAPTURE(BM_PassGrowth, flat, TShape::Flat, TKind::Labels)->UseManualTime()->MinTime(5);
BENCHMARK_CAPTURE(BM_PassGrowth, windowed_flat, TShape::Flat, TKind::Windowed)->UseManualTime()->MinTime(5);
BENCHMARK_CAPTURE(BM_PassGrowth, windowed_frames, TShape::Framed, TKind::Windowed)
    ->UseManualTime()
    ->MinTime(5);

}  // namespace
