// TFitscaler's life (construction and destruction in both modes), its published properties
// with the checks of the six size properties and their bilingual messages, and the public
// methods for controls made or freed at run time.
#include "fitscaler/Fitscaler.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "engine/ComponentKind.h"
#include "engine/Dynamic.h"
#include "engine/Exclusion.h"
#include "engine/Rounding.h"
#include "engine/State.h"
#include "window/Enabled.h"
#include "window/Hook.h"
#include "window/Placement.h"
#include "window/Unit.h"
#include "window/WndProc.h"

namespace Fitscaler {

namespace {

// The six size properties, in the order of SetSizeProperty's Which.
enum TSizeProp { spWidth, spHeight, spMaxWidth, spMaxHeight, spMinWidth, spMinHeight };

// One test of a size property against a partner of the same dimension. A test with
// SkipZero is not made while the partner is 0.
struct TSizeTest {
  // NotBelow and NotAbove both accept a value equal to the partner, so a form may have the same
  // minimum, starting and maximum width.
  enum TKind { NotNegative, NotBelow, NotAbove } Kind;
  // Null for NotNegative, which has no partner, so Kind is checked before this is dereferenced.
  std::int32_t TSizeLimits::*Partner;
  const char16_t* PartnerName;
  bool SkipZero;
};

// The three tests of each property, in the order they are made.
constexpr TSizeTest kNonNegative{TSizeTest::NotNegative, nullptr, nullptr, false};
// Indexed by TSizeProp, so the rows must keep the order of that enum. The minimum needs no
// SkipZero in the first two rows: the value is already known not to be negative, so a minimum of 0
// cannot fail it. The maximum does need it, because a width of 500 would otherwise fail against a
// maximum of 0.
const std::array<std::array<TSizeTest, 3>, 6> kSizeTests{{
    {{kNonNegative,
      {TSizeTest::NotBelow, &TSizeLimits::MinWidth, u"FormMinWidth", false},
      {TSizeTest::NotAbove, &TSizeLimits::MaxWidth, u"FormMaxWidth", true}}},
    {{kNonNegative,
      {TSizeTest::NotBelow, &TSizeLimits::MinHeight, u"FormMinHeight", false},
      {TSizeTest::NotAbove, &TSizeLimits::MaxHeight, u"FormMaxHeight", true}}},
    {{kNonNegative,
      {TSizeTest::NotBelow, &TSizeLimits::MinWidth, u"FormMinWidth", true},
      {TSizeTest::NotBelow, &TSizeLimits::Width, u"FormWidth", true}}},
    {{kNonNegative,
      {TSizeTest::NotBelow, &TSizeLimits::MinHeight, u"FormMinHeight", true},
      {TSizeTest::NotBelow, &TSizeLimits::Height, u"FormHeight", true}}},
    {{kNonNegative,
      {TSizeTest::NotAbove, &TSizeLimits::MaxWidth, u"FormMaxWidth", true},
      {TSizeTest::NotAbove, &TSizeLimits::Width, u"FormWidth", true}}},
    {{kNonNegative,
      {TSizeTest::NotAbove, &TSizeLimits::MaxHeight, u"FormMaxHeight", true},
      {TSizeTest::NotAbove, &TSizeLimits::Height, u"FormHeight", true}}},
}};

UnicodeString SizeMessage(const TSizeTest& test, bool japanese) {
  if (test.Kind == TSizeTest::NotNegative) {
    return japanese ? u"0 以上の値を入れてください" : u"Set this value equal to or greater than 0";
  }
  // Read only after the NotNegative case has returned, since that test carries a null name.
  const UnicodeString partner = test.PartnerName;
  if (test.Kind == TSizeTest::NotBelow) {
    return japanese ? partner + u" 以上の値を入れてください"
                    : u"Set this value equal to or greater than the " + partner;
  }
  return japanese ? partner + u" 以下の値を入れてください"
                  : u"Set this value equal to or less than the " + partner;
}

}  // namespace

TFitscaler::TFitscaler(vcl::TComponent* AOwner)
    : vcl::TComponent(AOwner), FState(std::make_unique<TFitscalerState>(*this)) {
  // A component placed on a form in the designer is in the designer from its construction:
  // the reader marks what it creates only afterwards.
  if (AOwner && IsDesigning(*AOwner)) SetDesigning(true);
  // In the designer the record lists stay null and the unit is not started; the destructor and the
  // setters that parse lists make the same check before they touch them.
  if (IsDesigning(*this)) return;

  // The registry is shared by all instances, so only an instance that finds none starts the unit.
  if (!Unit().Instances) InitializeUnit();
  UpdateMessageLanguage();
  FState->Basis.PrevScaleX = 1.0;
  FState->Basis.PrevScaleY = 1.0;
  FState->Basis.PrevScaleF = 1.0;
  TRecords& records = FState->Records;
  records.Ctrls = std::make_unique<TCtrlList>(TCtrlList::TKey::Name);
  // Each exclusion list is created before its parse runs on the state. The property setters parse
  // again when the form file supplies the texts.
  records.NoResizeFntCtls = std::make_unique<vcl::TStringList>();
  SetNoResizeFntCtls(*FState);
  records.NoResizeCtls = std::make_unique<vcl::TStringList>();
  SetNoResizeCtls(*FState);
  // Keyed by the frame's name as well, because children of two frames may bear the same name.
  records.ChildCtrls = std::make_unique<TCtrlList>(TCtrlList::TKey::ParentAndName);
  // Systems of major version 4 get the hook here; from version 5 on, Loaded attaches a window
  // procedure instead.
  if (vcl::Win32MajorVersion() == 4) HoldHook(FState->Link, true);
}

TFitscaler::~TFitscaler() {
  if (!IsDesigning(*this)) {
    TRecords& records = FState->Records;
    records.Ctrls.reset();
    records.OwnerFont.reset();
    records.NoResizeFntCtls.reset();
    records.NoResizeCtls.reset();
    TInstanceList* instances = Unit().Instances.get();
    // Entry is null when Loaded never joined the registry, for example without an owner form. The
    // search compares the address of the form's field, not the component the field refers to.
    if (FState->Link.Entry && instances) {
      const auto it = std::find(instances->begin(), instances->end(), FState->Link.Entry);
      if (it != instances->end()) instances->erase(it);
    }
    records.ChildCtrls.reset();
    DetachWindowProc(*this);
  }
  // Runs in both modes, while FState is still alive: members are destroyed only after this body.
  HoldHook(FState->Link, false);
}

TResizeFormPos TFitscaler::FormPos() const {
  return FState->Settings.FormPos;
}
std::int32_t TFitscaler::FormWidth() const {
  return FState->Limits.Width;
}
std::int32_t TFitscaler::FormHeight() const {
  return FState->Limits.Height;
}
std::int32_t TFitscaler::FormMaxWidth() const {
  return FState->Limits.MaxWidth;
}
std::int32_t TFitscaler::FormMaxHeight() const {
  return FState->Limits.MaxHeight;
}
std::int32_t TFitscaler::FormMinWidth() const {
  return FState->Limits.MinWidth;
}
std::int32_t TFitscaler::FormMinHeight() const {
  return FState->Limits.MinHeight;
}
bool TFitscaler::ResizeFont() const {
  return FState->Settings.ResizeFont;
}
// The reference points into the component's state, so it shows later assignments and must not
// outlive the component.
const UnicodeString& TFitscaler::NoResizeFntCtl() const {
  return FState->Settings.NoResizeFntCtl;
}
const UnicodeString& TFitscaler::NoResizeCtl() const {
  return FState->Settings.NoResizeCtl;
}
bool TFitscaler::Enabled() const {
  return FState->Settings.Enabled;
}
bool TFitscaler::ValidTaskbar() const {
  return FState->Settings.ValidTaskbar;
}
bool TFitscaler::MonitorAware() const {
  return FState->Monitor.Aware;
}
const TExitResizeEvent& TFitscaler::OnExitResize() const {
  return FState->Settings.OnExitResize;
}

// Field and Which must name the same property. Field is written only after every test passes, so a
// throw leaves the old value. The tests use the partners' present values, so order counts: with
// limits 400 and 800, a width of 900 throws until the maximum is raised, say to 1000.
void TFitscaler::SetSizeProperty(std::int32_t& Field, std::int32_t Value, int Which) {
  // Needed on each call, as an instance in the designer skipped the constructor's update.
  UpdateMessageLanguage();
  const bool japanese = Unit().JapaneseUI;
  // Zero is accepted before any test, so a width can be reset to 0 even while the minimum is 400.
  if (Value == 0) {
    Field = 0;
    return;
  }
  for (const TSizeTest& test : kSizeTests.at(static_cast<std::size_t>(Which))) {
    bool fails = false;
    if (test.Kind == TSizeTest::NotNegative) {
      fails = Value < 0;
    } else {
      const std::int32_t partner = FState->Limits.*test.Partner;
      if (test.SkipZero && partner == 0) continue;
      fails = test.Kind == TSizeTest::NotBelow ? Value < partner : Value > partner;
    }
    if (fails) throw vcl::EInvalidOperation(SizeMessage(test, japanese));
  }
  Field = Value;
}

void TFitscaler::SetFormWidth(std::int32_t Value) {
  SetSizeProperty(FState->Limits.Width, Value, spWidth);
}
void TFitscaler::SetFormHeight(std::int32_t Value) {
  SetSizeProperty(FState->Limits.Height, Value, spHeight);
}
void TFitscaler::SetFormMaxWidth(std::int32_t Value) {
  SetSizeProperty(FState->Limits.MaxWidth, Value, spMaxWidth);
}
void TFitscaler::SetFormMaxHeight(std::int32_t Value) {
  SetSizeProperty(FState->Limits.MaxHeight, Value, spMaxHeight);
}
void TFitscaler::SetFormMinWidth(std::int32_t Value) {
  SetSizeProperty(FState->Limits.MinWidth, Value, spMinWidth);
}
void TFitscaler::SetFormMinHeight(std::int32_t Value) {
  SetSizeProperty(FState->Limits.MinHeight, Value, spMinHeight);
}

void TFitscaler::SetResizeFont(bool Value) {
  FState->Settings.ResizeFont = Value;
}

void TFitscaler::SetValidTaskbar(bool Value) {
  FState->Settings.ValidTaskbar = Value;
}

void TFitscaler::SetMonitorAware(bool Value) {
  FState->Monitor.Aware = Value;
}

void TFitscaler::SetOnExitResize(const TExitResizeEvent& Value) {
  FState->Settings.OnExitResize = Value;
}

// The lists are parsed again on every assignment at run time, also for an equal text.
void TFitscaler::SetNoResizeFntCtl(const UnicodeString& Value) {
  FState->Settings.NoResizeFntCtl = Value;
  // The list to fill exists only at run time; the designer just keeps the text.
  if (!IsDesigning(*this)) SetNoResizeFntCtls(*FState);
}

void TFitscaler::SetNoResizeCtl(const UnicodeString& Value) {
  FState->Settings.NoResizeCtl = Value;
  if (!IsDesigning(*this)) SetNoResizeCtls(*FState);
}

// Places the form at once.
void TFitscaler::SetFormPos(TResizeFormPos Value) {
  TSettings& settings = FState->Settings;
  // Assigning the present position again does not move the form back, even if it has been moved
  // since.
  if (Value == settings.FormPos) return;
  settings.FormPos = Value;
  if (IsDesigning(*this)) return;
  vcl::TForm* form = FState->OwnerForm();
  if (form == nullptr) return;
  win32::RECT window{};
  win32::GetWindowRect(form->Handle(), &window);
  // The 0LL makes the subtraction 64-bit: edges at -2000000000 and 2000000000 give 4000000000,
  // which a 32-bit result could not hold. ValidTaskbar and MonitorAware count as they stand now;
  // their own setters place nothing.
  PlaceForm(*form, settings.FormPos, settings.ValidTaskbar, Saturate(0LL + window.right - window.left),
            Saturate(0LL + window.bottom - window.top), FState->Monitor.Aware);
}

void TFitscaler::SetEnabled(bool Value) {
  if (Value == FState->Settings.Enabled) return;
  FState->Settings.Enabled = Value;
  // Called after the new value is stored, so that FollowEnabled finds it in the settings.
  if (!IsDesigning(*this)) FollowEnabled(*this);
}

void TFitscaler::DynamicAdd() {
  AddNewCtrls(*FState, 0, 0);
}

void TFitscaler::DynamicDelete() {
  RemoveGoneCtrls(*FState, 0, 0);
}

}  // namespace Fitscaler
