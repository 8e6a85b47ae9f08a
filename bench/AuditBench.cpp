// fitx audit over a folder of generated forms of about 50 controls each (panels of labels, edits,
// check boxes and buttons, as dialogs are made), at the default densities, sizes and MonitorAware
// settings, with two worker processes. Reports forms per second and the time per form × control:
// the second should stay flat from 100 to 1 000 forms, and as forms grow from 25 to 100 controls.
#include <benchmark/benchmark.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>

#include "tools/fitx/Audit.h"

namespace {

namespace fs = std::filesystem;

// A form of `controls` controls: panels of up to ten, each a column of label and edit pairs
// with a check box and a button, the captions of varied lengths so that text is measured.
std::string GeneratedForm(int index, int controls) {
  static const char* const captions[] = {"Name", "Customer number:", "Street", "Delivery date",
                                         "Notes on it"};
  std::ostringstream f;
  const int panels = (controls + 9) / 10;
  f << "object Form" << index << ": TForm\n  ClientWidth = " << 220 * panels + 8
    << "\n  ClientHeight = 260\n  Font.Name = 'Tahoma'\n  Font.Size = " << 8 + index % 3
    << "\n  PixelsPerInch = 96\n";
  for (int p = 0, made = 0; p < panels; ++p) {
    f << "  object Panel" << p << ": TPanel\n    Left = " << 8 + 220 * p
      << "\n    Top = 8\n    Width = 212\n    Height = 244\n";
    ++made;
    for (int c = 0; c < 9 && made < controls; ++c, ++made) {
      const int row = c / 2;
      f << "    object P" << p << "C" << c << ": ";
      if (c == 8)
        f << "TButton\n      Left = 124\n      Top = 208\n      Width = 80\n      Height = 25\n      Caption "
             "= 'OK'\n";
      else if (c == 7)
        f << "TCheckBox\n      Left = 8\n      Top = 180\n      Width = 196\n      Height = 17\n"
          << "      Caption = 'Remember this'\n";
      else if (c % 2 == 0)
        f << "TLabel\n      Left = 8\n      Top = " << 12 + 44 * row
          << "\n      Width = 100\n      Height = 13\n"
          << "      Caption = '" << captions[(index + c + p) % 5] << "'\n";
      else
        f << "TEdit\n      Left = 8\n      Top = " << 28 + 44 * row
          << "\n      Width = 196\n      Height = 21\n";
      f << "    end\n";
    }
    f << "  end\n";
  }
  return f.str() + "end\n";
}

// A folder made new for the run (mkdtemp), holding only the generated forms; removed after.
class FormFolder {
 public:
  FormFolder(int forms, int controls) {
    std::string name = (fs::temp_directory_path() / "fx-bench-audit-XXXXXX").string();
    if (::mkdtemp(name.data()) == nullptr) throw std::system_error(errno, std::generic_category(), name);
    path_ = name;
    for (int i = 0; i < forms; ++i) {
      std::ofstream out(path_ / ("Form" + std::to_string(i) + ".dfm"), std::ios::binary);
      out << GeneratedForm(i, controls);
      if (!out) throw std::runtime_error("cannot write the benchmark's forms in " + name);
    }
  }
  FormFolder(const FormFolder&) = delete;
  FormFolder& operator=(const FormFolder&) = delete;
  ~FormFolder() {
    std::error_code error;
    fs::remove_all(path_, error);
  }
  std::string Path() const { return path_.string(); }

 private:
  fs::path path_;
};

// Arguments: forms, controls per form. The audit runs in worker processes, so the time is wall
// clock; one iteration, as a run of 1 000 forms takes about a minute.
void BM_Audit(benchmark::State& state) {
  const int forms = static_cast<int>(state.range(0));
  const int controls = static_cast<int>(state.range(1));
  const FormFolder folder(forms, controls);
  std::size_t reported = 0;
  std::chrono::steady_clock::duration spent{};
  for (auto _ : state) {
    std::ostringstream out, err;
    const auto start = std::chrono::steady_clock::now();
    const int status = fitx::AuditCommand({"-j", "2", "--format", "json", folder.Path()}, out, err);
    spent += std::chrono::steady_clock::now() - start;
    if (status == 2) state.SkipWithError(("the audit failed: " + err.str()).c_str());
    reported = out.str().size();
  }
  benchmark::DoNotOptimize(reported);
  const double seconds = std::chrono::duration<double>(spent).count();
  const double audited = static_cast<double>(forms) * static_cast<double>(state.iterations());
  state.counters["forms_per_second"] = audited / seconds;
  state.counters["us_per_form_control"] = seconds * 1e6 / (audited * controls);
}
BENCHMARK(BM_Audit)
    ->Args({100, 50})
    ->Args({1000, 50})
    ->Args({100, 25})
    ->Args({100, 100})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

}  // namespace
