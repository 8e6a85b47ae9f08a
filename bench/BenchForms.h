// Forms for the benchmarks: a form file text of n controls with a component, read into a
// generic form (every component gets a field of its name), and freed with its window.
#pragma once

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "vcl/FormFile.h"
#include "vcl/Forms.h"

namespace fxbench {

struct FormDeleter {
  void operator()(vcl::TGenericForm* form) const {
    form->DestroyHandle();
    delete form;
  }
};
using FormPtr = std::unique_ptr<vcl::TGenericForm, FormDeleter>;

// n controls of the class named (labels have no window, buttons have one), ten to a frame
// when framed (the frames count among the n), and the component unless told otherwise.
inline std::string FormText(int n, const char* cls, bool framed = false, bool component = true) {
  std::string text =
      "object BenchForm: TBenchForm\n  ClientWidth = 800\n  ClientHeight = 600\n  Font.Size = 9\n";
  const auto control = [&](const std::string& indent, const std::string& name, int i) {
    text += indent + "object " + name + ": " + cls + "\n" + indent + "  Left = " + std::to_string(i % 700) +
            "\n" + indent + "  Top = " + std::to_string(i % 500) + "\n" + indent + "  Width = 50\n" + indent +
            "  Height = 20\n" + indent + "end\n";
  };
  for (int i = 0; i < n;) {
    if (!framed) {
      control("  ", "C" + std::to_string(i), i);
      ++i;
      continue;
    }
    const std::string frame = "F" + std::to_string(i);
    text += "  inline " + frame + ": TFrame\n    Width = 200\n    Height = 200\n";
    ++i;
    for (int j = 0; j < 9 && i < n; ++j, ++i) control("    ", frame + "C" + std::to_string(j), i);
    text += "  end\n";
  }
  if (component) text += "  object Fitscaler1: TFitscaler\n  end\n";
  return text + "end\n";
}

inline FormPtr ReadForm(const std::string& text) {
  FormPtr form(new vcl::TGenericForm(nullptr));
  vcl::ReadComponent(*form, text);
  return form;
}

// Sizes from 100 to 100 000 controls, times in microseconds.
inline void Sizes(benchmark::internal::Benchmark* b) {
  for (int n : {100, 1000, 10000, 100000}) b->Arg(n);
  b->Unit(benchmark::kMicrosecond);
}

// Time per control in nanoseconds, from a total over all iterations.
inline benchmark::Counter PerControl(double seconds, double controls) {
  return benchmark::Counter(seconds * 1e9 / controls);
}

}  // namespace fxbench
