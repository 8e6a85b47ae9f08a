// Benchmark on real windows (run under Wine): the component's resize pass over a form of 500
// windowed controls, against the baseline walk that makes the same setter calls with the
// records at hand (the two alternate, as in the simulator's benchmarks), and against a raw
// SetWindowPos loop that gives the same 500 windows the same rectangles. Google Benchmark is
// not available for this build, so a small harness times batches and reports medians; it is
// a program to run, not a test.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/BaselineWalk.h"
#include "fitscaler/Fitscaler.h"
#include "package/Globals.h"
#include "vcl/FormFile.h"
#include "vcl/Forms.h"
#include "win32/native.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kColumns = 25;
constexpr int kRows = 20;  // 500 buttons in a grid on an 800 x 600 client area
constexpr win32::WORD kSizes[2][2] = {{1200, 900}, {600, 450}};

std::string GridForm() {
  std::string text =
      "object BenchForm: TBenchForm\n  Left = 40\n  Top = 40\n  ClientWidth = 800\n  ClientHeight = 600\n";
  for (int i = 0; i < kColumns * kRows; ++i) {
    const int column = i % kColumns, row = i / kColumns;
    text += "  object Button" + std::to_string(i) +
            ": TButton\n    Left = " + std::to_string(4 + column * 32) +
            "\n    Top = " + std::to_string(4 + row * 29) + "\n    Width = 28\n    Height = 25\n" +
            (i % 2 ? "    Font.Size = 10\n" : "") + "  end\n";
  }
  text +=
      "  object Fitscaler1: TFitscaler\n    DesignFrmW = 800\n    DesignFrmH = 600\n"
      "    DesignDpiW = 96\n    DesignDpiH = 96\n  end\nend\n";
  return text;
}

// Median nanoseconds of one call of `work`, over batches after a warm-up.
template <class Work>
double MedianNanoseconds(Work work, int batches = 7, int perBatch = 4) {
  for (int i = 0; i < 2; ++i) work(i);
  std::vector<double> samples;
  int n = 0;
  for (int b = 0; b < batches; ++b) {
    const auto start = Clock::now();
    for (int i = 0; i < perBatch; ++i) work(n++);
    samples.push_back(std::chrono::duration<double, std::nano>(Clock::now() - start).count() / perBatch);
  }
  std::nth_element(samples.begin(), samples.begin() + batches / 2, samples.end());
  return samples[static_cast<std::size_t>(batches / 2)];
}

// Median nanoseconds per call of `first` and of `second`, run in alternation: each batch
// calls them in turn, the one going first alternating.
template <class First, class Second>
std::pair<double, double> PairedMedians(First first, Second second, int batches = 7, int perBatch = 4) {
  for (int i = 0; i < 2; ++i) first(0), second(1);
  std::vector<double> a, b;
  for (int n = 0; n < batches; ++n) {
    Clock::duration ta{}, tb{};
    for (int i = 0; i < perBatch; ++i) {
      const bool firstFirst = (i & 1) == 0;
      const auto t0 = Clock::now();
      firstFirst ? first(0) : second(0);
      const auto t1 = Clock::now();
      firstFirst ? second(1) : first(1);
      const auto t2 = Clock::now();
      ta += firstFirst ? t1 - t0 : t2 - t1;
      tb += firstFirst ? t2 - t1 : t1 - t0;
    }
    a.push_back(std::chrono::duration<double, std::nano>(ta).count() / perBatch);
    b.push_back(std::chrono::duration<double, std::nano>(tb).count() / perBatch);
  }
  const auto median = [&](std::vector<double>& v) {
    std::nth_element(v.begin(), v.begin() + batches / 2, v.end());
    return v[static_cast<std::size_t>(batches / 2)];
  };
  return {median(a), median(b)};
}

struct Rect {
  int x, y, cx, cy;
};

}  // namespace

int main() {
  win32::native::Install();
  Fitscaler::InitializeUnit();
  auto form = std::make_unique<vcl::TGenericForm>(nullptr);
  vcl::ReadComponent(*form, GridForm());
  form->Show();
  const win32::HWND hwnd = form->Handle();
  auto* fx = dynamic_cast<Fitscaler::TFitscaler*>(form->FindComponent(u"Fitscaler1"));
  if (fx == nullptr) return 1;

  std::vector<vcl::TWinControl*> buttons;
  for (int i = 0; i < form->ControlCount(); ++i)
    if (auto* w = dynamic_cast<vcl::TWinControl*>(form->Controls(i))) buttons.push_back(w);

  // The rectangles the pass gives the buttons at each of the two sizes.
  std::vector<Rect> at[2];
  std::vector<win32::HWND> windows;
  for (vcl::TWinControl* b : buttons) windows.push_back(b->Handle());
  for (int s = 0; s < 2; ++s) {
    fx->ResizeCtrls(hwnd, win32::SIZE_RESTORED, kSizes[s][0], kSizes[s][1]);
    for (vcl::TWinControl* b : buttons) at[s].push_back({b->Left(), b->Top(), b->Width(), b->Height()});
  }

  // The baseline at the scales the pass computes for the same client size.
  std::vector<fxbench::TDirect> direct = fxbench::DirectList(*form, *fx);
  const int formFontBase = fx->FOwnerFont ? fx->FOwnerFont->Size() : form->Font()->Size();
  const auto scale = [&](int s, int axis) {
    const double reference = axis == 0 ? fx->FOwnerWidth : fx->FOwnerHeight;
    const double design = axis == 0 ? fx->FDesignDpiW : fx->FDesignDpiH;
    const double run = axis == 0 ? fx->FRunDpiW : fx->FRunDpiH;
    return kSizes[s][axis] / reference * (design / run);
  };
  const auto [pairedPass, baseline] = PairedMedians(
      [&](int s) { fx->ResizeCtrls(hwnd, win32::SIZE_RESTORED, kSizes[s][0], kSizes[s][1]); },
      [&](int s) { fxbench::BaselineWalk(*form, direct, formFontBase, scale(s, 0), scale(s, 1)); });

  const double pass = MedianNanoseconds(
      [&](int n) { fx->ResizeCtrls(hwnd, win32::SIZE_RESTORED, kSizes[n & 1][0], kSizes[n & 1][1]); });
  const double raw = MedianNanoseconds([&](int n) {
    const std::vector<Rect>& rects = at[n & 1];
    for (std::size_t i = 0; i < windows.size(); ++i)
      win32::SetWindowPos(windows[i], nullptr, rects[i].x, rects[i].y, rects[i].cx, rects[i].cy,
                          win32::SWP_NOZORDER | win32::SWP_NOACTIVATE);
  });

  std::printf("windows: %zu\n", windows.size());
  std::printf("resize pass:         %10.0f us (alternating with the baseline)\n", pairedPass / 1000);
  std::printf("baseline walk:       %10.0f us\n", baseline / 1000);
  std::printf("ratio pass / base:   %10.2f\n", pairedPass / baseline);
  std::printf("resize pass:         %10.0f us (alone)\n", pass / 1000);
  std::printf("raw SetWindowPos:    %10.0f us\n", raw / 1000);
  std::printf("ratio pass / raw:    %10.2f\n", pass / raw);
  form->DestroyHandle();
  form.reset();
  Fitscaler::FinalizeUnit();
  return 0;
}
