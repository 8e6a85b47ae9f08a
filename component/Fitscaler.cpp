// TFitscaler's life (construction and destruction in both modes), the checks of the six
// size properties with their bilingual messages, the plain setters and the locale test.
#include "fitscaler/Fitscaler.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "engine/CtrlList.h"
#include "package/Globals.h"
#include "window/WndProc.h"

namespace Fitscaler {

namespace {

bool Designing(const vcl::TComponent& c) {
  return c.ComponentState().Contains(vcl::TComponentStateItem::csDesigning);
}

// The six size properties, in the order of SetSizeProperty's Which.
enum TSizeProp { spWidth, spHeight, spMaxWidth, spMaxHeight, spMinWidth, spMinHeight };

// One test of a size property against a partner of the same dimension. A test with
// SkipZero is not made while the partner is 0.
struct TSizeTest {
  enum TKind { NotNegative, NotBelow, NotAbove } Kind;
  std::int32_t TFitscaler::*Partner;
  const char16_t* PartnerName;
  bool SkipZero;
};

// The three tests of each property, in the order they are made.
constexpr TSizeTest kNonNegative{TSizeTest::NotNegative, nullptr, nullptr, false};
const std::array<std::array<TSizeTest, 3>, 6> kSizeTests{{
    {{kNonNegative,
      {TSizeTest::NotBelow, &TFitscaler::FFormMinWidth, u"FormMinWidth", false},
      {TSizeTest::NotAbove, &TFitscaler::FFormMaxWidth, u"FormMaxWidth", true}}},
    {{kNonNegative,
      {TSizeTest::NotBelow, &TFitscaler::FFormMinHeight, u"FormMinHeight", false},
      {TSizeTest::NotAbove, &TFitscaler::FFormMaxHeight, u"FormMaxHeight", true}}},
    {{kNonNegative,
      {TSizeTest::NotBelow, &TFitscaler::FFormMinWidth, u"FormMinWidth", true},
      {TSizeTest::NotBelow, &TFitscaler::FFormWidth, u"FormWidth", true}}},
    {{kNonNegative,
      {TSizeTest::NotBelow, &TFitscaler::FFormMinHeight, u"FormMinHeight", true},
      {TSizeTest::NotBelow, &TFitscaler::FFormHeight, u"FormHeight", true}}},
    {{kNonNegative,
      {TSizeTest::NotAbove, &TFitscaler::FFormMaxWidth, u"FormMaxWidth", true},
      {TSizeTest::NotAbove, &TFitscaler::FFormWidth, u"FormWidth", true}}},
    {{kNonNegative,
      {TSizeTest::NotAbove, &TFitscaler::FFormMaxHeight, u"FormMaxHeight", true},
      {TSizeTest::NotAbove, &TFitscaler::FFormHeight, u"FormHeight", true}}},
}};

UnicodeString SizeMessage(const TSizeTest& test, bool japanese) {
  if (test.Kind == TSizeTest::NotNegative) {
    return japanese ? u"0 以上の値を入れてください" : u"Set this value equal to or greater than 0";
  }
  const UnicodeString partner = test.PartnerName;
  if (test.Kind == TSizeTest::NotBelow) {
    return japanese ? partner + u" 以上の値を入れてください"
                    : u"Set this value equal to or greater than the " + partner;
  }
  return japanese ? partner + u" 以下の値を入れてください"
                  : u"Set this value equal to or less than the " + partner;
}

}  // namespace

TFitscaler::TFitscaler(vcl::TComponent* AOwner) : vcl::TComponent(AOwner) {
  FFormPos = rpDefault;
  FResizeFont = true;
  FEnabled = true;
  FValidTaskbar = true;
  // A component placed on a form in the designer is in the designer from its construction:
  // the reader marks what it creates only afterwards.
  if (AOwner && Designing(*AOwner)) SetDesigning(true);
  if (Designing(*this)) return;

  if (!InstanceList) InitializeUnit();
  JapaneseUI = CheckJapan();
  FIsResized = false;
  FAddCnt = 0;
  FCtlCnt = 0;
  FPrevScaleX = 1.0;
  FPrevScaleY = 1.0;
  FPrevScaleF = 1.0;
  FCtrls = std::make_unique<TCtrlList>(TCtrlList::TKey::Name);
  FNoResizeFntCtls = std::make_unique<vcl::TStringList>();
  SetNoResizeFntCtls();
  FNoResizeCtls = std::make_unique<vcl::TStringList>();
  SetNoResizeCtls();
  lpPrevWndProc = 0;
  FChildCtrls = std::make_unique<TCtrlList>(TCtrlList::TKey::ParentAndName);
  FChildCtlCnt = 0;
  if (vcl::Win32MajorVersion() == 4) HoldHook(true);
}

TFitscaler::~TFitscaler() {
  if (!Designing(*this)) {
    FCtrls.reset();
    FOwnerFont.reset();
    FNoResizeFntCtls.reset();
    FNoResizeCtls.reset();
    if (FSelfPointer && InstanceList) {
      const auto it = std::find(InstanceList->begin(), InstanceList->end(), FSelfPointer);
      if (it != InstanceList->end()) InstanceList->erase(it);
    }
    FChildCtrls.reset();
    DetachWindowProc(*this);
  }
  HoldHook(false);
}

vcl::TForm* TFitscaler::OwnerForm() const {
  return dynamic_cast<vcl::TForm*>(Owner());
}

bool TFitscaler::CheckJapan() {
  // Four bytes with the fourth cleared: at most three letters take part.
  std::array<char, 4> name{};
  win32::GetLocaleInfoA(win32::LOCALE_USER_DEFAULT, win32::LOCALE_SABBREVLANGNAME, name.data(),
                        static_cast<int>(name.size()));
  name[3] = '\0';
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return win32::lstrcmpA(name.data(), "JPN") == 0;
}

void TFitscaler::SetSizeProperty(std::int32_t& Field, std::int32_t Value, int Which) {
  JapaneseUI = CheckJapan();
  if (Value == 0) {
    Field = 0;
    return;
  }
  for (const TSizeTest& test : kSizeTests.at(static_cast<std::size_t>(Which))) {
    bool fails = false;
    if (test.Kind == TSizeTest::NotNegative) {
      fails = Value < 0;
    } else {
      const std::int32_t partner = this->*test.Partner;
      if (test.SkipZero && partner == 0) continue;
      fails = test.Kind == TSizeTest::NotBelow ? Value < partner : Value > partner;
    }
    if (fails) throw vcl::EInvalidOperation(SizeMessage(test, JapaneseUI));
  }
  Field = Value;
}

void TFitscaler::SetFormWidth(std::int32_t Value) {
  SetSizeProperty(FFormWidth, Value, spWidth);
}
void TFitscaler::SetFormHeight(std::int32_t Value) {
  SetSizeProperty(FFormHeight, Value, spHeight);
}
void TFitscaler::SetFormMaxWidth(std::int32_t Value) {
  SetSizeProperty(FFormMaxWidth, Value, spMaxWidth);
}
void TFitscaler::SetFormMaxHeight(std::int32_t Value) {
  SetSizeProperty(FFormMaxHeight, Value, spMaxHeight);
}
void TFitscaler::SetFormMinWidth(std::int32_t Value) {
  SetSizeProperty(FFormMinWidth, Value, spMinWidth);
}
void TFitscaler::SetFormMinHeight(std::int32_t Value) {
  SetSizeProperty(FFormMinHeight, Value, spMinHeight);
}

void TFitscaler::SetResizeFont(bool Value) {
  FResizeFont = Value;
}

void TFitscaler::SetValidTaskbar(bool Value) {
  FValidTaskbar = Value;
}

// The lists are parsed again on every assignment at run time, also for an equal text.
void TFitscaler::SetNoResizeFntCtl(const UnicodeString& Value) {
  FNoResizeFntCtl = Value;
  if (!Designing(*this)) SetNoResizeFntCtls();
}

void TFitscaler::SetNoResizeCtl(const UnicodeString& Value) {
  FNoResizeCtl = Value;
  if (!Designing(*this)) SetNoResizeCtls();
}

}  // namespace Fitscaler
