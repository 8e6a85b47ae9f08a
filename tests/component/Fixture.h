// Forms read from form files on a fresh simulator, and the component found in them.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>

#include "engine/Dynamic.h"
#include "engine/Exclusion.h"
#include "engine/Records.h"
#include "engine/State.h"
#include "fitscaler/Fitscaler.h"
#include "vcl/ExtCtrls.h"
#include "vcl/FormFile.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/Themes.h"
#include "win32/sim.h"
#include "window/Pass.h"

namespace fxtest {

using Fitscaler::PCtrlInfo;
using Fitscaler::TFitscaler;

// The defaulted comparison covers the four members, so one EXPECT_EQ checks a whole rectangle, and
// the stream operator below prints both sides when it fails. The last two values are a size, not a
// right and bottom edge.
struct Bounds {
  int Left, Top, Width, Height;
  bool operator==(const Bounds&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Bounds& b) {
  return os << "(" << b.Left << ", " << b.Top << ", " << b.Width << ", " << b.Height << ")";
}
inline Bounds BoundsOf(const vcl::TControl& c) {
  return {c.Left(), c.Top(), c.Width(), c.Height()};
}
inline Bounds BaseOf(const Fitscaler::TCtrlInfo& r) {
  return {r.Left, r.Top, r.Width, r.Height};
}
// The record holds a second set of bounds beside the one BaseOf reads. After start-up the tests
// expect both to equal the control's converted bounds.
inline Bounds OldOf(const Fitscaler::TCtrlInfo& r) {
  return {r.OldLeft, r.OldTop, r.OldWidth, r.OldHeight};
}

// A form with Panel1 (own font 12) and Button1 (the form's font 9), the component given
// `scalerLines`, the form given `formLines`.
inline std::string SmallForm(const std::string& formLines, const std::string& scalerLines,
                             const std::string& rootClass = "TSmallForm") {
  // The pieces are joined as they stand, so a caller's lines must bring their own indentation (two
  // spaces for the form, four for the component) and a final newline; without it the next property
  // would run on in the same line.
  return "object Form1: " + rootClass + "\n" + formLines +
         "  Font.Size = 9\n"
         "  object Panel1: TPanel\n"
         "    Left = 30\n    Top = 20\n    Width = 75\n    Height = 50\n"
         "    ParentFont = False\n    Font.Size = 12\n"
         "  end\n"
         "  object Button1: TButton\n"
         "    Left = 100\n    Top = 100\n    Width = 64\n    Height = 25\n"
         "  end\n"
         "  object Fitscaler1: TFitscaler\n" +
         scalerLines +
         "  end\n"
         "end\n";
}

inline const std::string kMetrics96 =
    "    DesignFrmW = 400\n    DesignFrmH = 300\n    DesignDpiW = 96\n    DesignDpiH = 96\n";
inline const std::string kClient400x300 = "  ClientWidth = 400\n  ClientHeight = 300\n";

// The window goes first, while the generic form's fields (which Unit().Instances points
// into) still exist to answer its last messages.
struct FormDeleter {
  // unique_ptr does not call its deleter for a null pointer, so no check is needed here.
  void operator()(vcl::TGenericForm* form) const {
    form->DestroyHandle();
    delete form;
  }
};
using FormPtr = std::unique_ptr<vcl::TGenericForm, FormDeleter>;

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override { sim = &win32::sim::Install(); }
  // The style flag is static and would outlast the test that sets it, changing the reference size
  // expected by the next one.
  void TearDown() override { vcl::TStyleManager::SetCustomStyleActive(false); }

  static std::string FormPath(const char* file) {
    // Without the variable the path is relative, so the tests must then run from the source root.
    const char* root = std::getenv("FX_SOURCE_DIR");
    return std::string(root ? root : ".") + "/tests/component/forms/" + file;
  }

  FormPtr LoadFile(const char* file, bool designing = false) {
    // The form has its owner before reading starts, so an exception from the reader still destroys
    // it through FormDeleter.
    FormPtr form(new vcl::TGenericForm(nullptr));
    vcl::TReadOptions options;
    options.Designing = designing;
    vcl::ReadComponentFile(*form, FormPath(file), options);
    return form;
  }

  FormPtr LoadText(const std::string& text, bool designing = false) {
    FormPtr form(new vcl::TGenericForm(nullptr));
    vcl::TReadOptions options;
    options.Designing = designing;
    vcl::ReadComponent(*form, text, options);
    return form;
  }

  template <class T = vcl::TControl>
  static T& Get(const vcl::TComponent& owner, const char16_t* name) {
    // The cast gives null both for a name that is not found and for a component of another type,
    // so either ends in the exception below instead of a null reference.
    auto* c = dynamic_cast<T*>(owner.FindComponent(name));
    if (c == nullptr) throw std::runtime_error("no component " + vcl::ToUtf8(name));
    return *c;
  }

  static TFitscaler& Scaler(const vcl::TComponent& owner) { return Get<TFitscaler>(owner, u"Fitscaler1"); }

  win32::sim::Simulator* sim = nullptr;
};

}  // namespace fxtest
