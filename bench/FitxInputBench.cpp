// fitx's readers of input text, against the length of the input: a scenario line of many
// words (refused at its second word, after the whole line is split) and a form file whose
// caption holds the event's name followed by a long run of blanks. Both should grow
// linearly (the reported complexity is O(N)).
#include <benchmark/benchmark.h>

#include <string>

#include "tools/fitx/Scenario.h"
#include "tools/fitx/ScenarioForm.h"

namespace {

void BM_ScenarioLineOfManyWords(benchmark::State& state) {
  std::string line = "show";
  for (int i = 0; i < state.range(0); ++i) line += " word";
  for (auto _ : state) {
    try {
      fitx::ParseScenario(line, "bench.fitx");
    } catch (const fitx::InputError& e) {
      benchmark::DoNotOptimize(e.what());
    }
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ScenarioLineOfManyWords)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity();

void BM_BindingSearchInALongCaption(benchmark::State& state) {
  const std::string text = "object F: TF\n  Caption = 'OnExitResize" + std::string(state.range(0), ' ') +
                           "x'\n  OnExitResize = Resized\nend\n";
  for (auto _ : state) benchmark::DoNotOptimize(fitx::ExitResizeHandlers(text));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_BindingSearchInALongCaption)->RangeMultiplier(4)->Range(1 << 10, 1 << 20)->Complexity();

}  // namespace
