// Benchmark on real windows (run under Wine): the component's resize pass over a form of 500
// windowed controls, against what the same moves cost when the program makes them itself: one
// DeferWindowPos batch to the same final bounds, and the moves the bound setters made one by one
// when every setter moved its window (four SetWindowPos per window, one per bound, and a
// WM_SETFONT that redraws); and against the baseline walk (the pass's setter calls with the
// records at hand). Two forms: 500 buttons, and 500 panels. The variants take turns in one run,
// the one going first rotating, so that drift on a shared machine reaches all of them alike.
// Google Benchmark is not available for this build, so a small harness reports medians; it is a
// program to run, not a test.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/BaselineWalk.h"
#include "fitscaler/Fitscaler.h"
#include "vcl/FormFile.h"
#include "vcl/Forms.h"
#include "win32/native.h"
#include "window/Pass.h"
#include "window/Unit.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kColumns = 25;
constexpr int kRows = 20;  // 500 controls in a grid on an 800 x 600 client area
// The two sizes the variants alternate between, and a third that the pass visits before each
// timed call, untimed, so that every timed call moves every window.
constexpr win32::WORD kSizes[3][2] = {{1200, 900}, {600, 450}, {1000, 750}};
constexpr int kRounds = 5;

std::string GridForm(const std::string& controlClass) {
  std::string text =
      "object BenchForm: TBenchForm\n  Left = 40\n  Top = 40\n  ClientWidth = 800\n  ClientHeight = 600\n";
  for (int i = 0; i < kColumns * kRows; ++i) {
    const int column = i % kColumns, row = i / kColumns;
    text += "  object Control" + std::to_string(i) + ": " + controlClass +
            "\n    Left = " + std::to_string(4 + column * 32) +
            "\n    Top = " + std::to_string(4 + row * 29) + "\n    Width = 28\n    Height = 25\n" +
            (i % 2 ? "    Font.Size = 10\n" : "") + "  end\n";
  }
  text +=
      "  object Fitscaler1: TFitscaler\n    DesignFrmW = 800\n    DesignFrmH = 600\n"
      "    DesignDpiW = 96\n    DesignDpiH = 96\n  end\nend\n";
  return text;
}

struct Rect {
  int x, y, cx, cy;
};

struct Variant {
  const char* name;
  std::function<void(int size)> run;
  std::vector<double> samples{};
};

double Median(std::vector<double> v) {
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

// One form of 500 controls of `controlClass`, its variants and their medians.
void Measure(const std::string& controlClass) {
  auto form = std::make_unique<vcl::TGenericForm>(nullptr);
  vcl::ReadComponent(*form, GridForm(controlClass));
  form->Show();
  const win32::HWND hwnd = form->Handle();
  auto* fx = dynamic_cast<Fitscaler::TFitscaler*>(form->FindComponent(u"Fitscaler1"));
  if (fx == nullptr) return;
  const auto pass = [&](int s) {
    ResizeCtrls(StateOf(*fx), hwnd, win32::SIZE_RESTORED, kSizes[s][0], kSizes[s][1]);
  };

  std::vector<vcl::TWinControl*> controls;
  for (int i = 0; i < form->ControlCount(); ++i)
    if (auto* w = dynamic_cast<vcl::TWinControl*>(form->Controls(i))) controls.push_back(w);
  // The rectangles the pass gives the controls at each of the two sizes.
  std::vector<Rect> at[2];
  std::vector<win32::HWND> windows;
  for (vcl::TWinControl* c : controls) windows.push_back(c->Handle());
  for (int s = 0; s < 2; ++s) {
    pass(s);
    for (vcl::TWinControl* c : controls) at[s].push_back({c->Left(), c->Top(), c->Width(), c->Height()});
  }
  // A font per size, as the setters' WM_SETFONT would hand over.
  win32::LOGFONTW lf{};
  win32::HFONT fonts[2];
  for (int s = 0; s < 2; ++s) {
    lf.lfHeight = -12 - 4 * s;
    fonts[s] = win32::CreateFontIndirectW(&lf);
  }

  std::vector<fxbench::TDirect> direct = fxbench::DirectList(*form, *fx);
  const int formFontBase =
      StateOf(*fx).Records.OwnerFont ? StateOf(*fx).Records.OwnerFont->Size() : form->Font()->Size();
  const auto scale = [&](int s, int axis) {
    const double reference =
        axis == 0 ? StateOf(*fx).Basis.ReferenceWidth : StateOf(*fx).Basis.ReferenceHeight;
    const double design = axis == 0 ? StateOf(*fx).Basis.DesignDpiW : StateOf(*fx).Basis.DesignDpiH;
    const double run = axis == 0 ? StateOf(*fx).Basis.RunDpiW : StateOf(*fx).Basis.RunDpiH;
    return kSizes[s][axis] / reference * (design / run);
  };
  constexpr win32::UINT flags = win32::SWP_NOZORDER | win32::SWP_NOACTIVATE;

  std::vector<Variant> variants{
      {"resize pass", pass},
      {"baseline walk",
       [&](int s) { fxbench::BaselineWalk(*form, direct, formFontBase, scale(s, 0), scale(s, 1)); }},
      {"one DeferWindowPos batch",
       [&](int s) {
         win32::HDWP batch = win32::BeginDeferWindowPos(static_cast<int>(windows.size()));
         for (std::size_t i = 0; i < windows.size() && batch != nullptr; ++i)
           batch = win32::DeferWindowPos(batch, windows[i], nullptr, at[s][i].x, at[s][i].y, at[s][i].cx,
                                         at[s][i].cy, flags);
         if (batch != nullptr) win32::EndDeferWindowPos(batch);
       }},
      {"per-setter moves",
       [&](int s) {
         for (std::size_t i = 0; i < windows.size(); ++i) {
           const Rect& from = at[1 - s][i];
           const Rect& to = at[s][i];
           win32::SetWindowPos(windows[i], nullptr, from.x, to.y, from.cx, from.cy, flags);
           win32::SetWindowPos(windows[i], nullptr, to.x, to.y, from.cx, from.cy, flags);
           win32::SetWindowPos(windows[i], nullptr, to.x, to.y, to.cx, from.cy, flags);
           win32::SetWindowPos(windows[i], nullptr, to.x, to.y, to.cx, to.cy, flags);
           win32::SendMessageW(windows[i], win32::WM_SETFONT, reinterpret_cast<win32::WPARAM>(fonts[s]),
                               win32::TRUE);
         }
       }},
  };
  const std::size_t count = variants.size();
  for (Variant& v : variants) pass(2), v.run(0);
  int size = 0;
  for (int round = 0; round < kRounds; ++round)
    for (std::size_t k = 0; k < count; ++k) {
      Variant& v = variants[(k + static_cast<std::size_t>(round)) % count];
      pass(2);
      const auto start = Clock::now();
      v.run(size);
      v.samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
      size ^= 1;
    }

  const double batch = Median(variants[2].samples);
  std::printf("%zu %s windows, medians of %d turns:\n", windows.size(), controlClass.c_str(), kRounds);
  for (const Variant& v : variants)
    std::printf("  %-26s %9.0f us  %5.2f x the batch\n", v.name, Median(v.samples),
                Median(v.samples) / batch);
  std::printf("  %-26s %9.2f\n", "pass / baseline walk",
              Median(variants[0].samples) / Median(variants[1].samples));
  std::fflush(stdout);
  for (win32::HFONT f : fonts) win32::DeleteObject(f);
  form->DestroyHandle();
}

}  // namespace

// Both forms, or the one whose control class is given ("TButton", "TPanel").
int main(int argc, char** argv) {
  win32::native::Install();
  Fitscaler::InitializeUnit();
  for (const char* controlClass : {"TButton", "TPanel"})
    if (argc < 2 || std::string(argv[1]) == controlClass) Measure(controlClass);
  Fitscaler::FinalizeUnit();
  return 0;
}
