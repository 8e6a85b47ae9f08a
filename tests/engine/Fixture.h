// A form on the simulator with one TFitscaler, and helpers to place controls and records.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/Dynamic.h"
#include "engine/Exclusion.h"
#include "engine/Records.h"
#include "engine/State.h"
#include "fitscaler/Fitscaler.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "win32/sim.h"
#include "window/Pass.h"

namespace fxtest {

using Fitscaler::PCtrlInfo;
using Fitscaler::TCtrlInfo;
using Fitscaler::TFitscaler;

class FormTest : public ::testing::Test {
 public:
  void SetUp() override {
    sim = &win32::sim::Install();
    form = std::make_unique<vcl::TForm>(nullptr);
    form->SetName(u"Form1");
    fx = new TFitscaler(form.get());
    fx->SetName(u"Fitscaler1");
  }

  // Scales measured from an owner client size of ownerWidth x ownerHeight, at 96 dpi at design
  // and at run time, with the form's font based on fontSize: a pass's scale is then its
  // client size over the owner's.
  void ReferenceSize(int ownerWidth, int ownerHeight, int fontSize) {
    StateOf(*fx).Basis.ReferenceWidth = ownerWidth;
    StateOf(*fx).Basis.ReferenceHeight = ownerHeight;
    StateOf(*fx).Basis.DesignDpiW = StateOf(*fx).Basis.DesignDpiH = StateOf(*fx).Basis.RunDpiW =
        StateOf(*fx).Basis.RunDpiH = 96;
    StateOf(*fx).Records.OwnerFont = std::make_unique<vcl::TFont>();
    StateOf(*fx).Records.OwnerFont->SetSize(fontSize);
  }

  // A control owned by `owner` (the form by default) and placed on `parent` (the form,
  // or the owner when that is a windowed control).
  template <class T>
  T* Add(const char16_t* name, int left, int top, int width, int height, vcl::TComponent* owner = nullptr) {
    if (!owner) owner = form.get();
    auto* c = new T(owner);
    c->SetName(name);
    auto* parent = dynamic_cast<vcl::TWinControl*>(owner);
    c->SetParent(parent ? parent : form.get());
    c->SetBounds(left, top, width, height);
    return c;
  }

  // A record with the given base geometry, appended as a start-up record would be.
  PCtrlInfo Record(const char16_t* name, int left, int top, int width, int height, int fontSize = 0,
                   bool parentFont = false, const char16_t* parentName = u"") {
    TCtrlInfo r;
    r.Name = name;
    r.Left = left;
    r.Top = top;
    r.Width = width;
    r.Height = height;
    r.ParentName = parentName;
    r.ParentFont = r.OrgParentFont = true;
    if (fontSize != 0) {
      r.HasFont = true;
      r.FontSize = fontSize;
      r.ParentFont = r.OrgParentFont = parentFont;
    }
    return (r.ParentName.empty() ? StateOf(*fx).Records.Ctrls : StateOf(*fx).Records.ChildCtrls)
        ->Add(std::move(r));
  }

  win32::sim::Simulator* sim = nullptr;
  std::unique_ptr<vcl::TForm> form;
  TFitscaler* fx = nullptr;  // owned by the form
};

}  // namespace fxtest
