// Run-time additions and removals on forms of 100 to 100 000 labels read with the component:
// 100 labels made and recorded by DynamicAdd, then freed and forgotten by DynamicDelete, each
// step timed on its own; and the first pass after ten frames (with nine labels each) are
// freed, against the pass before it. DynamicAdd and DynamicDelete should cost in proportion
// to what changed, so their ratios to making and freeing the labels stay the same at every
// size, and the pass after the frames go should cost what a pass does.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench/BenchForms.h"
#include "engine/State.h"
#include "fitscaler/Fitscaler.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"
#include "win32/sim.h"
#include "window/Pass.h"

namespace {

using Clock = std::chrono::steady_clock;
using Fitscaler::TFitscaler;

constexpr int kChanged = 100;

double Us(Clock::duration d) {
  return std::chrono::duration<double, std::micro>(d).count();
}

TFitscaler& ComponentOf(vcl::TForm& form) {
  return *static_cast<TFitscaler*>(form.FindComponent(u"Fitscaler1"));
}

void BM_DynamicAddDelete(benchmark::State& state) {
  win32::sim::Install();
  const int n = static_cast<int>(state.range(0));
  fxbench::FormPtr form = fxbench::ReadForm(fxbench::FormText(n, "TLabel"));
  TFitscaler& fx = ComponentOf(*form);
  const int recorded = StateOf(fx).Records.Ctrls->Count();
  Clock::duration create{}, add{}, free{}, remove{};
  std::vector<vcl::TLabel*> labels(kChanged);
  for (auto _ : state) {
    const auto t0 = Clock::now();
    for (int i = 0; i < kChanged; ++i) {
      labels[i] = new vcl::TLabel(form.get());
      labels[i]->SetName(u"Added" + vcl::FormatInt("%d", i));
      labels[i]->SetParent(form.get());
      labels[i]->SetBounds(i, i, 40, 20);
    }
    const auto t1 = Clock::now();
    fx.DynamicAdd();
    const auto t2 = Clock::now();
    for (vcl::TLabel* label : labels) delete label;
    const auto t3 = Clock::now();
    fx.DynamicDelete();
    const auto t4 = Clock::now();
    create += t1 - t0;
    add += t2 - t1;
    free += t3 - t2;
    remove += t4 - t3;
    state.SetIterationTime(std::chrono::duration<double>(t4 - t0).count());
  }
  if (StateOf(fx).Records.Ctrls->Count() != recorded) state.SkipWithError("the records did not come back");
  const double it = static_cast<double>(state.iterations());
  state.counters["create_us"] = Us(create) / it;
  state.counters["add_us"] = Us(add) / it;
  state.counters["free_us"] = Us(free) / it;
  state.counters["delete_us"] = Us(remove) / it;
  state.counters["add_ratio"] = Us(add) / Us(create);
  state.counters["delete_ratio"] = Us(remove) / Us(free);
  // Per control added or freed: flat across form sizes when the cost follows the change.
  state.counters["add_ns_per_control"] = Us(add) * 1e3 / (it * kChanged);
  state.counters["delete_ns_per_control"] = Us(remove) * 1e3 / (it * kChanged);
}

// Every iteration records ten new frames, lays the form out (a normal pass, timed), frees
// the frames, and lays it out again (the first pass after, timed).
void BM_FirstPassAfterFreeingFrames(benchmark::State& state) {
  win32::sim::Install();
  const int n = static_cast<int>(state.range(0));
  fxbench::FormPtr form = fxbench::ReadForm(fxbench::FormText(n, "TLabel"));
  TFitscaler& fx = ComponentOf(*form);
  Clock::duration normal{}, first{};
  std::vector<vcl::TFrame*> frames(10);
  bool large = false;
  const auto pass = [&] {
    large = !large;
    ResizeCtrls(StateOf(fx), nullptr, win32::SIZE_RESTORED, large ? 1000 : 800, large ? 750 : 600);
  };
  for (auto _ : state) {
    for (std::size_t f = 0; f < frames.size(); ++f) {
      frames[f] = new vcl::TFrame(form.get());
      frames[f]->SetName(u"Frame" + vcl::FormatInt("%d", static_cast<int>(f)));
      frames[f]->SetParent(form.get());
      for (int i = 0; i < 9; ++i) {
        auto* label = new vcl::TLabel(frames[f]);
        label->SetName(u"L" + vcl::FormatInt("%d", i));
        label->SetParent(frames[f]);
      }
    }
    fx.DynamicAdd();
    const auto t0 = Clock::now();
    pass();
    const auto t1 = Clock::now();
    for (vcl::TFrame* frame : frames) delete frame;
    const auto t2 = Clock::now();
    pass();
    const auto t3 = Clock::now();
    normal += t1 - t0;
    first += t3 - t2;
    state.SetIterationTime(std::chrono::duration<double>((t1 - t0) + (t3 - t2)).count());
  }
  const double it = static_cast<double>(state.iterations());
  state.counters["normal_us"] = Us(normal) / it;
  state.counters["first_after_us"] = Us(first) / it;
  state.counters["ratio"] = Us(first) / Us(normal);
  state.counters["ns_per_control"] = Us(first) * 1e3 / (it * n);
}

void DynamicSizes(benchmark::internal::Benchmark* b) {
  fxbench::Sizes(b);
  b->UseManualTime();
}

BENCHMARK(BM_DynamicAddDelete)->Apply(DynamicSizes);
BENCHMARK(BM_FirstPassAfterFreeingFrames)->Apply(DynamicSizes);

}  // namespace
