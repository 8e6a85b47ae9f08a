// The soak run: a form of a few hundred controls through a long mix of resize passes, moves from
// monitor to monitor and DynamicAdd/DynamicDelete cycles. At every check it compares the layout
// with that of a fresh form sized directly to the same size on the same monitor, and watches that
// the process's resident memory and the live objects (windows, fonts, components, records) stay
// flat. Prints one line per check and exits 1 at the first difference or growth.
//
//   fitscaler_soak [--cycles N] [--check-every N] [--controls N] [--other-dpi N]
//
// The form starts on the primary monitor (96 dpi); the other monitor has the density --other-dpi
// (144 unless told), so that each move between them is a change of density the form follows.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "engine/State.h"
#include "fitscaler/Fitscaler.h"
#include "vcl/FormFile.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "win32/sim.h"

namespace {

using Fitscaler::TFitscaler;

// Buttons and labels on the form, panels holding buttons, frames holding edits, a few controls
// with fonts of their own and a few excluded from scaling.
std::string FormText(int controls) {
  std::ostringstream f;
  f << "object SoakForm: TSoakForm\n  ClientWidth = 800\n  ClientHeight = 600\n  Font.Size = 9\n";
  int made = 0;
  for (int i = 0; made < controls; ++i) {
    const int left = 8 + (i * 37) % 700, top = 8 + (i * 23) % 540;
    switch (i % 4) {
      case 0:
        f << "  object Button" << i << ": TButton\n    Left = " << left << "\n    Top = " << top
          << "\n    Width = 75\n    Height = 25\n"
          << (i % 8 == 0 ? "    ParentFont = False\n    Font.Size = 12\n" : "") << "  end\n";
        made += 1;
        break;
      case 1:
        f << "  object Label" << i << ": TLabel\n    Left = " << left << "\n    Top = " << top
          << "\n    Width = 40\n    Height = 13\n  end\n";
        made += 1;
        break;
      case 2:
        f << "  object Panel" << i << ": TPanel\n    Left = " << left << "\n    Top = " << top
          << "\n    Width = 120\n    Height = 40\n    object Inner" << i
          << ": TButton\n      Left = 5\n      Top = 5\n      Width = 50\n      Height = 20\n    end\n  "
             "end\n";
        made += 2;
        break;
      default:
        f << "  inline Frame" << i << ": TFrame\n    Left = " << left << "\n    Top = " << top
          << "\n    Width = 150\n    Height = 60\n    object Edit" << i
          << ": TEdit\n      Left = 10\n      Top = 10\n      Width = 75\n      Height = 21\n    end\n  "
             "end\n";
        made += 2;
        break;
    }
  }
  f << "  object Fitscaler1: TFitscaler\n    MonitorAware = True\n    NoResizeCtl = 'Button4;Label5'\n"
       "    NoResizeFntCtl = 'Frame3'\n    DesignFrmW = 800\n    DesignFrmH = 600\n    DesignDpiW = 96\n"
       "    DesignDpiH = 96\n  end\nend\n";
  return f.str();
}

struct FormDeleter {
  void operator()(vcl::TGenericForm* form) const {
    form->DestroyHandle();
    delete form;
  }
};
using FormPtr = std::unique_ptr<vcl::TGenericForm, FormDeleter>;

FormPtr Load(const std::string& text) {
  FormPtr form(new vcl::TGenericForm(nullptr));
  vcl::ReadComponent(*form, text);
  form->Show();
  return form;
}

TFitscaler& Scaler(vcl::TComponent& form) {
  return *dynamic_cast<TFitscaler*>(form.FindComponent(u"Fitscaler1"));
}

void Place(vcl::TGenericForm& form, int left, int top, int width, int height) {
  win32::MoveWindow(form.Handle(), left, top, width, height, win32::TRUE);
}

// Every control's bounds and font size, by name.
std::string Layout(vcl::TComponent& owner, const std::string& path = "") {
  std::string out;
  for (int i = 0; i < owner.ComponentCount(); ++i) {
    vcl::TComponent* c = owner.Components(i);
    const std::string name = path + vcl::ToUtf8(c->Name());
    if (auto* control = dynamic_cast<vcl::TControl*>(c))
      out += name + " " + std::to_string(control->Left()) + "," + std::to_string(control->Top()) + "," +
             std::to_string(control->Width()) + "," + std::to_string(control->Height()) + " " +
             std::to_string(control->Font()->Size()) + "\n";
    out += Layout(*c, name + "/");
  }
  return out;
}

int Components(vcl::TComponent& owner) {
  int n = owner.ComponentCount();
  for (int i = 0; i < owner.ComponentCount(); ++i) n += Components(*owner.Components(i));
  return n;
}

long ResidentKiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

// A small generator of its own, so that every run makes the same moves.
struct Random {
  unsigned long long state = 0x2545F4914F6CDD1DULL;
  int Below(int n) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return static_cast<int>(state % static_cast<unsigned long long>(n));
  }
};

}  // namespace

int main(int argc, char** argv) {
  long cycles = 1000000, checkEvery = 10000;
  int controls = 300, otherDpi = 144;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--cycles") == 0)
      cycles = std::atol(argv[i + 1]);
    else if (std::strcmp(argv[i], "--check-every") == 0)
      checkEvery = std::atol(argv[i + 1]);
    else if (std::strcmp(argv[i], "--controls") == 0)
      controls = std::atoi(argv[i + 1]);
    else if (std::strcmp(argv[i], "--other-dpi") == 0)
      otherDpi = std::atoi(argv[i + 1]);
  }
  if (cycles <= 0 || checkEvery <= 0 || controls <= 0 || otherDpi <= 0) {
    std::fprintf(stderr,
                 "usage: fitscaler_soak [--cycles N] [--check-every N] [--controls N] [--other-dpi N]\n");
    return 2;
  }
  try {
    win32::sim::Simulator& sim = win32::sim::Install();
    sim.SetScreen(1920, 1080);
    sim.AddMonitor({1920, 0, 1920 + 1600, 1200}, otherDpi);
    const std::string text = FormText(controls);
    FormPtr form = Load(text);
    Random random;
    int left = 40, top = 40, width = 800, height = 600;
    long firstRss = 0;
    std::string firstCounts;
    for (long cycle = 1; cycle <= cycles; ++cycle) {
      const int kind = random.Below(100);
      if (kind < 2) {
        left = random.Below(2) == 0 ? 40 : 1960;  // the other monitor, or back
        top = 40;
      } else if (kind < 4) {
        auto* added = new vcl::TButton(form.get());
        added->SetName(u"Added");
        added->SetParent(form.get());
        added->SetBounds(10, 10, 60, 20);
        Scaler(*form).DynamicAdd();
        Place(*form, left, top, width + 1, height + 1);
        delete added;
        Scaler(*form).DynamicDelete();
      } else {
        width = 400 + random.Below(1100);
        height = 300 + random.Below(700);
      }
      Place(*form, left, top, width, height);
      if (cycle % checkEvery != 0) continue;

      // The simulator counts messages and redraws per window for the tests, destroyed windows'
      // too; those counters are the test desktop's, not the program's, and go before measuring.
      sim.ResetCounts();
      FormPtr direct = Load(text);
      Place(*direct, left, top, width, height);
      const bool same = Layout(*form) == Layout(*direct);
      direct.reset();
      const auto& records = StateOf(Scaler(*form)).Records;
      const std::string counts =
          "windows " + std::to_string(sim.LiveWindows()) + " fonts " + std::to_string(sim.LiveFonts()) +
          " components " + std::to_string(Components(*form)) + " records " +
          std::to_string(records.Ctrls->Count()) + "+" + std::to_string(records.ChildCtrls->Count());
      const long rss = ResidentKiB();
      if (firstRss == 0) {
        firstRss = rss;
        firstCounts = counts;
      }
      std::printf("cycle %ld: %dx%d at %d,%d, layout %s, RSS %ld KiB, %s\n", cycle, width, height, left, top,
                  same ? "as direct" : "DIFFERS", rss, counts.c_str());
      std::fflush(stdout);
      if (!same) return 1;
      if (counts != firstCounts) {
        std::fprintf(stderr, "soak: the live objects changed from %s\n", firstCounts.c_str());
        return 1;
      }
      // Flat: a few pages of the allocator's own slack, not growth with the cycles.
      if (rss > firstRss + firstRss / 10 + 1024) {
        std::fprintf(stderr, "soak: resident memory grew from %ld KiB\n", firstRss);
        return 1;
      }
    }
    std::printf("soak: %ld cycles on %d controls, layout as direct at every check, memory flat\n", cycles,
                controls);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "soak: %s\n", e.what());
    return 1;
  }
}
