// Start-up on forms of 100 to 100 000 labels: the component's Loaded alone (records, the
// first conversion, the window procedure), timed around that one call. The form is read
// without the component and the component added to it untimed, so that reading the file and
// freeing the form stay out of the figure; each run checks that Loaded recorded every control.
// Reports the wall-clock time and the processor time of the call per control: on a shared
// machine the second holds better.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <string>

#include "bench/BenchForms.h"
#include "engine/State.h"
#include "fitscaler/Fitscaler.h"
#include "win32/sim.h"

namespace {

using Clock = std::chrono::steady_clock;

void BM_Startup(benchmark::State& state) {
  win32::sim::Install();
  const int n = static_cast<int>(state.range(0));
  const std::string text = fxbench::FormText(n, "TLabel", false, false);
  Clock::duration total{};
  std::clock_t cpu = 0;
  for (auto _ : state) {
    fxbench::FormPtr form = fxbench::ReadForm(text);
    // The field the form file would have given the component: start-up enters the instance
    // through it, and without it does no per-control work at all.
    form->AddField(u"Fitscaler1");
    auto* fx = new Fitscaler::TFitscaler(form.get());
    fx->SetName(u"Fitscaler1");
    const std::clock_t c0 = std::clock();
    const auto t0 = Clock::now();
    fx->Loaded();
    const auto t1 = Clock::now();
    const std::clock_t c1 = std::clock();
    const int recorded = Fitscaler::StateOf(*fx).Records.Ctrls->Count();
    if (recorded != n) {
      state.SkipWithError(("start-up recorded " + std::to_string(recorded) + " controls of " +
                           std::to_string(n) + ": it did not do the per-control work")
                              .c_str());
      break;
    }
    total += t1 - t0;
    cpu += c1 - c0;
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
  const double controls = static_cast<double>(state.iterations()) * n;
  state.counters["startup_ns_per_control"] =
      std::chrono::duration<double, std::nano>(total).count() / controls;
  state.counters["startup_cpu_ns_per_control"] = static_cast<double>(cpu) * 1e9 / CLOCKS_PER_SEC / controls;
}

BENCHMARK(BM_Startup)->Apply(fxbench::Sizes)->UseManualTime();

}  // namespace
