// Freeing controls: all the labels of a form freed one by one in the order they were made
// and last first, and a form of buttons (each with a window on the simulator) closed whole,
// on forms of 100 to 100 000 controls. Reports the time per control freed, which stays the
// same at every size when freeing costs what it frees.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "bench/BenchForms.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "win32/sim.h"

namespace {

using Clock = std::chrono::steady_clock;

enum class TOrder { Creation, LastFirst };

void BM_FreeLabels(benchmark::State& state, TOrder order) {
  win32::sim::Install();
  const int n = static_cast<int>(state.range(0));
  Clock::duration total{};
  for (auto _ : state) {
    vcl::TForm form(nullptr);
    std::vector<vcl::TLabel*> labels;
    labels.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
      auto* label = new vcl::TLabel(&form);
      label->SetParent(&form);
      labels.push_back(label);
    }
    const auto t0 = Clock::now();
    if (order == TOrder::Creation) {
      for (vcl::TLabel* label : labels) delete label;
    } else {
      for (auto it = labels.rbegin(); it != labels.rend(); ++it) delete *it;
    }
    const auto t1 = Clock::now();
    total += t1 - t0;
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    if (form.ComponentCount() != 0 || form.ControlCount() != 0)
      state.SkipWithError("labels left on the form");
  }
  state.counters["ns_per_control"] = fxbench::PerControl(std::chrono::duration<double>(total).count(),
                                                         static_cast<double>(state.iterations()) * n);
}

// The form's window and its n buttons' windows are made first; the close is the form's
// window destroyed and the form freed with everything it owns.
void BM_CloseButtons(benchmark::State& state) {
  win32::sim::Install();
  const int n = static_cast<int>(state.range(0));
  Clock::duration total{};
  for (auto _ : state) {
    auto* form = new vcl::TForm(nullptr);
    for (int i = 0; i < n; ++i) {
      auto* button = new vcl::TButton(form);
      button->SetParent(form);
    }
    form->Handle();
    const auto t0 = Clock::now();
    form->DestroyHandle();
    delete form;
    const auto t1 = Clock::now();
    total += t1 - t0;
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
  state.counters["ns_per_control"] = fxbench::PerControl(std::chrono::duration<double>(total).count(),
                                                         static_cast<double>(state.iterations()) * n);
}

void FreeSizes(benchmark::internal::Benchmark* b) {
  fxbench::Sizes(b);
  b->UseManualTime();
}

BENCHMARK_CAPTURE(BM_FreeLabels, creation_order, TOrder::Creation)->Apply(FreeSizes);
BENCHMARK_CAPTURE(BM_FreeLabels, last_first, TOrder::LastFirst)->Apply(FreeSizes);
BENCHMARK(BM_CloseButtons)->Apply(FreeSizes);

}  // namespace
