// Start-up on forms of 100 to 100 000 labels: reading the form file with the component
// against reading the same form without it, alternately, each timed on its own. The
// difference is the component's start-up (Loaded: records, the first conversion, the window
// procedure), reported per control with the reading itself for scale.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/BenchForms.h"
#include "fitscaler/Fitscaler.h"
#include "win32/sim.h"

namespace {

using Clock = std::chrono::steady_clock;

void BM_Startup(benchmark::State& state) {
  win32::sim::Install();
  // The component's class is registered with the code that defines it: keep it linked in.
  benchmark::DoNotOptimize(&Fitscaler::TFitscaler::StaticClassInfo());
  const int n = static_cast<int>(state.range(0));
  const std::string with = fxbench::FormText(n, "TLabel");
  const std::string without = fxbench::FormText(n, "TLabel", false, false);
  Clock::duration withTime{}, withoutTime{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    fxbench::FormPtr a = fxbench::ReadForm(with);
    const auto t1 = Clock::now();
    a.reset();
    const auto t2 = Clock::now();
    fxbench::FormPtr b = fxbench::ReadForm(without);
    const auto t3 = Clock::now();
    withTime += t1 - t0;
    withoutTime += t3 - t2;
    state.SetIterationTime(std::chrono::duration<double>((t1 - t0) + (t3 - t2)).count());
  }
  const double controls = static_cast<double>(state.iterations()) * n;
  const auto ns = [&](Clock::duration d) { return std::chrono::duration<double, std::nano>(d).count(); };
  state.counters["read_ns_per_control"] = ns(withoutTime) / controls;
  state.counters["startup_ns_per_control"] = (ns(withTime) - ns(withoutTime)) / controls;
}

BENCHMARK(BM_Startup)->Apply(fxbench::Sizes)->UseManualTime();

}  // namespace
