// A change of density against a plain resize of the same size change, on forms of 100 to
// 100 000 windowed controls whose component follows its monitor. The density change is the
// whole of what the component does for it (the size for the new density, the window placed
// with it, the pass that follows); the plain resize is the pass a border drag between the same
// two client sizes causes. Their ratio is the price of following the monitor.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "fitscaler/Fitscaler.h"
#include "vcl/FormFile.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "win32/sim.h"

namespace {

// The form's design client size at 96 dpi, and at 144 dpi (1.5 times).
constexpr int kWidth = 800;
constexpr int kHeight = 600;

std::string BenchFormText(int controls, int left) {
  std::string text = "object BenchForm: TBenchForm\n  Left = " + std::to_string(left) +
                     "\n  Top = 100\n  ClientWidth = 800\n  ClientHeight = 600\n  Font.Size = 9\n";
  for (int i = 0; i < controls; ++i) {
    text += "  object C" + std::to_string(i) + ": TButton\n    Left = " + std::to_string(i % 700) +
            "\n    Top = " + std::to_string(i % 500) + "\n    Width = " + std::to_string(50 + i % 30) +
            "\n    Height = 20\n";
    if (i % 2) text += "    ParentFont = False\n    Font.Size = " + std::to_string(8 + i % 5) + "\n";
    text += "  end\n";
  }
  return text +
         "  object Fitscaler1: TFitscaler\n    MonitorAware = True\n"
         "    DesignFrmW = 800\n    DesignFrmH = 600\n    DesignDpiW = 96\n    DesignDpiH = 96\n  end\n"
         "end\n";
}

struct FormDeleter {
  void operator()(vcl::TGenericForm* form) const {
    form->DestroyHandle();
    delete form;
  }
};
using FormPtr = std::unique_ptr<vcl::TGenericForm, FormDeleter>;

FormPtr LoadBenchForm(int controls, int left) {
  FormPtr form(new vcl::TGenericForm(nullptr));
  vcl::ReadComponent(*form, BenchFormText(controls, left));
  return form;
}

// Two equal forms: one on the primary, whose density goes from 96 to 144 dpi and back, and
// one on a second 96-dpi monitor, sized between the same two client sizes. Each iteration
// does one step of each, in alternating order, each timed on its own, so that both see the
// same drift of a shared machine; reports both times per step and their ratio.
void BM_DensityChangeVsResize(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  win32::sim::Simulator& sim = win32::sim::Install();
  sim.AddMonitor({1920, 0, 4520, 1800}, 96);
  win32::SetThreadDpiAwarenessContext(win32::DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  const int controls = static_cast<int>(state.range(0));
  FormPtr moving = LoadBenchForm(controls, 100);
  FormPtr sized = LoadBenchForm(controls, 2020);
  win32::RECT window{};
  win32::GetWindowRect(sized->Handle(), &window);
  const int frameX = window.right - window.left - kWidth;
  const int frameY = window.bottom - window.top - kHeight;

  int dpi = 96;
  const auto densityChange = [&] {
    dpi = dpi == 96 ? 144 : 96;
    sim.SetMonitorDpi(sim.PrimaryMonitor(), dpi);
  };
  bool large = false;
  const auto resize = [&] {
    large = !large;
    const int w = large ? kWidth * 3 / 2 : kWidth;
    const int h = large ? kHeight * 3 / 2 : kHeight;
    win32::SetWindowPos(sized->Handle(), nullptr, 0, 0, w + frameX, h + frameY,
                        win32::SWP_NOMOVE | win32::SWP_NOZORDER | win32::SWP_NOACTIVATE);
  };

  Clock::duration densityTime{};
  Clock::duration resizeTime{};
  bool densityFirst = true;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    densityFirst ? densityChange() : resize();
    const auto t1 = Clock::now();
    densityFirst ? resize() : densityChange();
    const auto t2 = Clock::now();
    densityTime += densityFirst ? t1 - t0 : t2 - t1;
    resizeTime += densityFirst ? t2 - t1 : t1 - t0;
    densityFirst = !densityFirst;
    state.SetIterationTime(std::chrono::duration<double>(t2 - t0).count());
  }
  if (moving->ClientWidth() != (dpi == 144 ? kWidth * 3 / 2 : kWidth) ||
      sized->ClientWidth() != (large ? kWidth * 3 / 2 : kWidth))
    state.SkipWithError("a form did not take the size it was meant to");
  const auto us = [&](Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count() / static_cast<double>(state.iterations());
  };
  state.counters["density_us"] = us(densityTime);
  state.counters["resize_us"] = us(resizeTime);
  state.counters["ratio"] = us(densityTime) / us(resizeTime);
  state.counters["density_ns_per_control"] = us(densityTime) * 1e3 / controls;
}

BENCHMARK(BM_DensityChangeVsResize)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->MinTime(3);

}  // namespace
