// The common controls: page controls with their tab sheets, status bars, progress and
// track bars, tree and list views.
#pragma once

#include "vcl/StdCtrls.h"

namespace vcl {

class TTabSheet;

// Shows one of its tab sheets at a time (ActivePage, the first one when the form names
// none); the sheets fill the area under the tabs.
class TPageControl : public TWinControl {
 public:
  explicit TPageControl(TComponent* owner);
  static const TClassInfo& StaticClassInfo();
  TClass ClassType() const override { return &StaticClassInfo(); }
  const char16_t* WindowClassName() const override { return u"FxPageControl"; }

  TTabSheet* ActivePage() const;
  // Shows sheet (one of this control's) and hides the others.
  void SetActivePage(TTabSheet* sheet);
  void Loaded() override;
  // The area under the tabs: every sheet fills it, shown or not.
  win32::RECT DisplayRect() const { return AlignRect(); }
  // Gives every sheet the display area (a change of size or tabs does).
  void PlaceSheets();

 protected:
  win32::RECT AlignRect() const override;
  void BoundsChanged() override;
  void FontChanged() override;
};

// A page of a page control: fills it (its bounds and visibility are the page control's
// business, so neither is written).
class TTabSheet : public TWinControl {
 public:
  explicit TTabSheet(TComponent* owner);
  static const TClassInfo& StaticClassInfo();
  TClass ClassType() const override { return &StaticClassInfo(); }
  const char16_t* WindowClassName() const override { return u"FxTabSheet"; }

 protected:
  // On a page control, whatever bounds it is given, it goes back to the display area: a
  // hidden sheet takes no part in the alignment that keeps the shown one there.
  void BoundsChanged() override;
};

// Sits at the bottom unless told otherwise; its panels are kept as written.
class TStatusBar : public TWinControl {
 public:
  explicit TStatusBar(TComponent* owner);
  static const TClassInfo& StaticClassInfo();
  TClass ClassType() const override { return &StaticClassInfo(); }
  const char16_t* WindowClassName() const override { return u"FxStatusBar"; }
};

FX_VCL_CONTROL(TProgressBar, TWinControl)
FX_VCL_CONTROL(TTrackBar, TWinControl)
FX_VCL_CONTROL(TTreeView, TWinControl)  // Font, ParentFont
FX_VCL_CONTROL(TListView, TWinControl)  // Font, ParentFont

}  // namespace vcl
