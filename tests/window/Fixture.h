// Forms read from form-file text on a fresh simulator, so each component starts exactly as
// in a running program; a recording procedure beneath the component shows what the form's
// own window procedure receives.
#pragma once

#include <gtest/gtest.h>

#include <exception>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Dynamic.h"
#include "engine/Exclusion.h"
#include "engine/Records.h"
#include "engine/State.h"
#include "fitscaler/Fitscaler.h"
#include "vcl/FormFile.h"
#include "vcl/Forms.h"
#include "vcl/Themes.h"
#include "win32/sim.h"
#include "window/Hook.h"
#include "window/Pass.h"
#include "window/Unit.h"
#include "window/WndProc.h"

// Comparison and printing for the structures the tests compare (found by argument lookup).
namespace win32 {
inline bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline bool operator==(const POINT& a, const POINT& b) {
  return a.x == b.x && a.y == b.y;
}
inline std::ostream& operator<<(std::ostream& os, const RECT& r) {
  return os << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}
inline std::ostream& operator<<(std::ostream& os, const POINT& p) {
  return os << "(" << p.x << ", " << p.y << ")";
}

}  // namespace win32

namespace fxtest {

using Fitscaler::TFitscaler;

// What reached the window procedure that the component's procedure passes messages on to.
struct Received {
  win32::HWND Wnd;
  win32::UINT Msg;
  win32::WPARAM WParam;
  win32::MINMAXINFO MinMax{};  // WM_GETMINMAXINFO
  win32::RECT Rect{};          // WM_SIZING
};

// A form class as a program declares one: a published field for each component, and a
// handler for OnExitResize that a test can make throw.
// The order in which the form's handler and the form's own window procedure saw things.
inline std::vector<std::string>& Order() {
  static std::vector<std::string> order;
  return order;
}

class TScaledForm : public vcl::TForm {
 public:
  TScaledForm() : TForm(nullptr) {}
  static const vcl::TClassInfo& StaticClassInfo() {
    static const vcl::TClassInfo info = [] {
      vcl::TClassInfo c;
      c.ClassName = "TScaledForm";
      c.Parent = &vcl::TForm::StaticClassInfo();
      c.Fields.push_back({"Fitscaler1", [](vcl::TObject& o) -> void* { return &As(o).Fitscaler1; }});
      c.Fields.push_back({"Fitscaler2", [](vcl::TObject& o) -> void* { return &As(o).Fitscaler2; }});
      c.Methods.push_back({"ExitResize", "TExitResizeEvent", vcl::MethodCode<&TScaledForm::ExitResize>()});
      return c;
    }();
    return info;
  }
  vcl::TClass ClassType() const override { return &StaticClassInfo(); }

  void ExitResize(vcl::TObject*, double XScale, double YScale) {
    Scales.push_back({XScale, YScale});
    Order().push_back("OnExitResize");
    if (ThrowOnExitResize) throw vcl::Exception(u"handler failed");
  }

  vcl::TComponent* Fitscaler1 = nullptr;
  vcl::TComponent* Fitscaler2 = nullptr;
  std::vector<std::pair<double, double>> Scales;
  bool ThrowOnExitResize = false;

 private:
  static TScaledForm& As(vcl::TObject& o) { return static_cast<TScaledForm&>(o); }
};

// The size limits most of these tests give the form: at most 800x600, at least 400x300.
inline const std::string kLimits =
    "    FormMaxWidth = 800\n    FormMaxHeight = 600\n    FormMinWidth = 400\n    FormMinHeight = 300\n";
// A drag of the bottom-right corner from (100, 100) far past kLimits' maximum.
inline constexpr win32::RECT kWide{100, 100, 1500, 1000};
// That drag held to kLimits' maximum.
inline constexpr win32::RECT kClamped{100, 100, 900, 700};

// Desktop set-ups that several tables of cases share.
inline const auto kNoChange = [](win32::sim::Simulator&) {};
inline const auto kTopBar = [](win32::sim::Simulator& s) { s.SetTaskbar(win32::ABE_TOP, 40, false); };
inline const auto kLeftBar = [](win32::sim::Simulator& s) { s.SetTaskbar(win32::ABE_LEFT, 60, false); };

class WindowTest : public ::testing::Test {
 public:
  // The unit takes the system's state (composition, say) when it is initialized.
  static void Reinitialize() {
    Fitscaler::FinalizeUnit();
    Fitscaler::InitializeUnit();
  }

 protected:
  void SetUp() override {
    sim = &win32::sim::Install();
    Reinitialize();
    vcl::TStyleManager::SetCustomStyleActive(false);
    vcl::Application().OnException = [this](const std::exception_ptr& e) { errors.push_back(e); };
    recording = this;
    Order().clear();
  }

  void TearDown() override {
    forms.clear();
    // Every test ends with no component alive: nothing may stay hooked.
    EXPECT_EQ(Fitscaler::ThreadHook().Handle, nullptr);
    EXPECT_EQ(sim->HookCount(), 0);
    vcl::Application().OnException = nullptr;
    vcl::TStyleManager::SetCustomStyleActive(false);
    recording = nullptr;
  }

  // A sizeable form at (left, top) of width x height with one component "Fitscaler1"
  // carrying `props` (form-file lines, OnExitResize bound), read as a running program
  // reads it. `more` adds further components.
  TScaledForm& Load(int left, int top, int width, int height, const std::string& props = "",
                    const std::string& more = "") {
    const std::string text = "object Form" + std::to_string(forms.size() + 1) +
                             ": TScaledForm\n  Left = " + std::to_string(left) +
                             "\n  Top = " + std::to_string(top) + "\n  Width = " + std::to_string(width) +
                             "\n  Height = " + std::to_string(height) +
                             "\n  object Fitscaler1: TFitscaler\n    OnExitResize = ExitResize\n" + props +
                             "  end\n" + more + "end\n";
    forms.push_back(std::make_unique<TScaledForm>());
    TScaledForm& form = *forms.back();
    // The window exists before the file is read, so the recorder sits beneath whatever the
    // component installs.
    Record(form.Handle());
    vcl::ReadComponent(form, text);
    return form;
  }

  static TFitscaler& Scaler(vcl::TComponent& form, const char16_t* name = u"Fitscaler1") {
    auto* scaler = dynamic_cast<TFitscaler*>(form.FindComponent(name));
    if (scaler == nullptr) throw std::logic_error("no component of that name");
    return *scaler;
  }

  // Puts the recording procedure in the window's slot in front of the form's own.
  void Record(win32::HWND wnd) {
    formProcs[wnd] = win32::SetWindowLongPtrW(wnd, win32::GWLP_WNDPROC, Recorder());
  }
  static win32::LONG_PTR Recorder() { return reinterpret_cast<win32::LONG_PTR>(&RecordingProc); }

  std::vector<Received> ReceivedOf(win32::HWND wnd, win32::UINT msg) const {
    std::vector<Received> out;
    for (const Received& r : received)
      if (r.Wnd == wnd && r.Msg == msg) out.push_back(r);
    return out;
  }

  // The size query as the system sends it, with the proposal and the track sizes given (by
  // default those of the 1920x1080 desktop); returns the structure as it came back.
  static win32::MINMAXINFO Query(win32::HWND wnd, win32::POINT size, win32::POINT position,
                                 win32::POINT minTrack = {136, 39}, win32::POINT maxTrack = {1940, 1100}) {
    win32::MINMAXINFO info{};
    info.ptMaxSize = size;
    info.ptMaxPosition = position;
    info.ptMinTrackSize = minTrack;
    info.ptMaxTrackSize = maxTrack;
    win32::SendMessageW(wnd, win32::WM_GETMINMAXINFO, 0, reinterpret_cast<win32::LPARAM>(&info));
    return info;
  }

  // Puts the window at (100, 100), 500x400, and drags its bottom-right corner to `to`;
  // returns the window's rectangle after.
  static win32::RECT DragTo(win32::HWND wnd, win32::RECT to = kWide) {
    win32::MoveWindow(wnd, 100, 100, 500, 400, win32::TRUE);
    win32::sim::Current().DragBorder(wnd, win32::WMSZ_BOTTOMRIGHT, to);
    return WindowRect(wnd);
  }

  static win32::RECT WindowRect(win32::HWND wnd) {
    win32::RECT r{};
    win32::GetWindowRect(wnd, &r);
    return r;
  }

  win32::sim::Simulator* sim = nullptr;
  std::vector<std::unique_ptr<TScaledForm>> forms;
  std::vector<std::exception_ptr> errors;
  std::vector<Received> received;
  std::map<win32::HWND, win32::LONG_PTR> formProcs;

 private:
  static win32::LRESULT FX_WINAPI RecordingProc(win32::HWND wnd, win32::UINT msg, win32::WPARAM wParam,
                                                win32::LPARAM lParam) {
    Received r{wnd, msg, wParam};
    if (msg == win32::WM_GETMINMAXINFO) r.MinMax = *reinterpret_cast<win32::MINMAXINFO*>(lParam);
    if (msg == win32::WM_SIZING) r.Rect = *reinterpret_cast<win32::RECT*>(lParam);
    recording->received.push_back(r);
    if (msg == win32::WM_SIZE) Order().push_back("WM_SIZE");
    return win32::CallWindowProcW(reinterpret_cast<win32::WNDPROC>(recording->formProcs.at(wnd)), wnd, msg,
                                  wParam, lParam);
  }
  static inline WindowTest* recording = nullptr;
};

}  // namespace fxtest
