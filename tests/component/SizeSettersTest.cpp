// The six size properties: their three tests in order, zero always accepted, inclusive
// bounds, and the refusal messages in English or Japanese by the locale of the moment.
#include <string>
#include <vector>

#include "tests/engine/Fixture.h"
#include "window/Unit.h"

namespace fxtest {
namespace {

// The message of the EInvalidOperation that action raises; a failure, and no text, when it
// raises none.
template <class Action>
vcl::UnicodeString Refusal(Action action) {
  try {
    action();
  } catch (const vcl::EInvalidOperation& e) {
    // Another exception type is not caught here and fails the test by itself.
    return e.Message();
  }
  // This failure is not fatal: the function goes on to return an empty text, which the caller's
  // comparison then reports too.
  ADD_FAILURE() << "accepted";
  return {};
}

// The values 0, 1 and 2 index the field and setter arrays of Dimension, so their order must match
// the initialisers of kWidth and kHeight.
enum Which { Size, Max, Min };

// One dimension's three fields and setters.
struct Dimension {
  const char* name;
  // Through these pointers the tests read and write a limit directly, without the checks that the
  // setters run.
  std::int32_t Fitscaler::TSizeLimits::*field[3];
  void (TFitscaler::*setter[3])(std::int32_t);
};
const Dimension kWidth{
    "Width",
    {&Fitscaler::TSizeLimits::Width, &Fitscaler::TSizeLimits::MaxWidth, &Fitscaler::TSizeLimits::MinWidth},
    {&TFitscaler::SetFormWidth, &TFitscaler::SetFormMaxWidth, &TFitscaler::SetFormMinWidth}};
const Dimension kHeight{
    "Height",
    {&Fitscaler::TSizeLimits::Height, &Fitscaler::TSizeLimits::MaxHeight, &Fitscaler::TSizeLimits::MinHeight},
    {&TFitscaler::SetFormHeight, &TFitscaler::SetFormMaxHeight, &TFitscaler::SetFormMinHeight}};

// Written for the width; the height's texts name FormHeight, FormMaxHeight, FormMinHeight.
struct Case {
  const char* what;
  Which setter;
  std::int32_t size, max, min;  // the partners before the assignment
  std::int32_t value;
  // This pointer alone decides whether RunCases expects acceptance; an accepted case does not read
  // the Japanese text.
  const char16_t* english;  // null: accepted
  const char16_t* japanese;
};

const char16_t* const kEnZero = u"Set this value equal to or greater than 0";
const char16_t* const kJaZero = u"0 以上の値を入れてください";
const char16_t* const kEnAboveMin = u"Set this value equal to or greater than the FormMinWidth";
const char16_t* const kJaAboveMin = u"FormMinWidth 以上の値を入れてください";
const char16_t* const kEnBelowMax = u"Set this value equal to or less than the FormMaxWidth";
const char16_t* const kJaBelowMax = u"FormMaxWidth 以下の値を入れてください";
const char16_t* const kEnAboveSize = u"Set this value equal to or greater than the FormWidth";
const char16_t* const kJaAboveSize = u"FormWidth 以上の値を入れてください";
const char16_t* const kEnBelowSize = u"Set this value equal to or less than the FormWidth";
const char16_t* const kJaBelowSize = u"FormWidth 以下の値を入れてください";

// Some rows break two rules at once to fix the order of the tests. A maximum of 300 with minimum
// 400 and size 500 is below both, and the expected text names the minimum, so that test comes
// first; -300 breaks the same rules but must report the zero test. A partner of 0 means no limit:
// size 100000 passes with maximum 0.
const std::vector<Case> kCases{
    {"size at the minimum", Size, 0, 800, 200, 200, nullptr, nullptr},
    {"size at the maximum", Size, 0, 800, 200, 800, nullptr, nullptr},
    {"size below the minimum", Size, 0, 800, 200, 199, kEnAboveMin, kJaAboveMin},
    {"size above the maximum", Size, 0, 800, 200, 801, kEnBelowMax, kJaBelowMax},
    {"negative size, whatever else", Size, 0, 800, 200, -1, kEnZero, kJaZero},
    {"size without a maximum", Size, 0, 0, 0, 100000, nullptr, nullptr},
    {"size changed within limits", Size, 300, 800, 200, 500, nullptr, nullptr},
    {"maximum below minimum before below size", Max, 500, 0, 400, 300, kEnAboveMin, kJaAboveMin},
    {"maximum below size", Max, 500, 0, 0, 300, kEnAboveSize, kJaAboveSize},
    {"maximum at minimum and size", Max, 400, 0, 400, 400, nullptr, nullptr},
    {"negative maximum", Max, 500, 0, 400, -300, kEnZero, kJaZero},
    {"minimum with no partners", Min, 0, 0, 0, 100000, nullptr, nullptr},
    {"minimum above maximum before above size", Min, 500, 800, 0, 900, kEnBelowMax, kJaBelowMax},
    {"minimum above size", Min, 500, 0, 0, 501, kEnBelowSize, kJaBelowSize},
    {"minimum at size and maximum", Min, 500, 500, 0, 500, nullptr, nullptr},
    {"negative minimum", Min, 0, 0, 0, -1, kEnZero, kJaZero},
    {"largest value without partners", Max, 0, 0, 0, INT32_MAX, nullptr, nullptr},
    {"smallest value", Min, 0, 0, 0, INT32_MIN, kEnZero, kJaZero},
};

std::u16string ForDimension(std::u16string text, const Dimension& d) {
  if (std::string(d.name) == "Height") {
    // The search resumes at the replaced position and ends because "Height" does not contain
    // "Width". For example, FormMinWidth becomes FormMinHeight; a text without the word, such as
    // kEnZero, comes back unchanged.
    for (auto pos = text.find(u"Width"); pos != std::u16string::npos; pos = text.find(u"Width", pos)) {
      text.replace(pos, 5, u"Height");
    }
  }
  return text;
}

// RunCases takes its expected language from the caller, which must have set a matching locale
// beforehand.
class SizeSetters : public FormTest {
 protected:
  // Runs every case in both dimensions under the given locale.
  void RunCases(TFitscaler& target, bool japanese) {
    for (const Dimension* d : {&kWidth, &kHeight}) {
      for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(d->name) + ": " + c.what);
        // Writing the fields directly sets up the partners without triggering a refusal, and
        // overwrites what the previous case left behind.
        StateOf(target).Limits.*d->field[Size] = c.size;
        StateOf(target).Limits.*d->field[Max] = c.max;
        StateOf(target).Limits.*d->field[Min] = c.min;
        // The setter under test may be any of the three, so the old value is read from the field
        // that belongs to it.
        const std::int32_t before = StateOf(target).Limits.*d->field[c.setter];
        if (!c.english) {
          // The inner parentheses are required, because a call binds more tightly than the .*
          // operator.
          EXPECT_NO_THROW((target.*d->setter[c.setter])(c.value));
          EXPECT_EQ(StateOf(target).Limits.*d->field[c.setter], c.value);
          continue;
        }
        EXPECT_EQ(Refusal([&] { (target.*d->setter[c.setter])(c.value); }),
                  ForDimension(japanese ? c.japanese : c.english, *d));
        // A refused value must leave the field as it was, so the check has to come before the
        // store.
        EXPECT_EQ(StateOf(target).Limits.*d->field[c.setter], before);
        // The setter itself must have refreshed this shared flag from the locale.
        EXPECT_EQ(Fitscaler::Unit().JapaneseUI, japanese);
      }
    }
  }
};

TEST_F(SizeSetters, TestsInOrderWithEnglishTextsOutsideJapan) {
  sim->SetLocale("ENU");
  RunCases(*fx, false);
}

TEST_F(SizeSetters, JapaneseTextsUnderJpnInAnyLetterCase) {
  for (const char* locale : {"JPN", "jpn", "jPn"}) {
    SCOPED_TRACE(locale);
    sim->SetLocale(locale);
    // The flag is cleared for each spelling; otherwise the true left by "JPN" would hide a failure
    // to recognise "jpn".
    Fitscaler::Unit().JapaneseUI = false;
    RunCases(*fx, true);
  }
}

TEST_F(SizeSetters, DesignerChecksTheSame) {
  fx->SetDesigning(true);
  RunCases(*fx, false);
}

TEST_F(SizeSetters, ZeroIsAcceptedWhateverThePartnersHold) {
  TFitscaler& target = *fx;
  for (const Dimension* d : {&kWidth, &kHeight}) {
    for (Which w : {Size, Max, Min}) {
      SCOPED_TRACE(std::string(d->name) + " setter " + std::to_string(w));
      // Zero lies below the minimum of 400 and, for the maximum, below the size of 500, so it
      // would be refused if the partner tests ran. The three fields are written again for each
      // setter because the previous one left a zero.
      StateOf(target).Limits.*d->field[Size] = 500;
      StateOf(target).Limits.*d->field[Max] = 600;
      StateOf(target).Limits.*d->field[Min] = 400;
      EXPECT_NO_THROW((target.*d->setter[w])(0));
      EXPECT_EQ(StateOf(target).Limits.*d->field[w], 0);
    }
  }
}

TEST_F(SizeSetters, LanguageFollowsTheLocaleAtEachAssignment) {
  fx->SetFormMaxWidth(800);
  sim->SetLocale("JPN");
  // The refusal leaves the maximum of 800 in place, so the same value of 900 fails again after the
  // locale changes and just the language differs.
  EXPECT_EQ(Refusal([&] { fx->SetFormWidth(900); }), u"FormMaxWidth 以下の値を入れてください");
  sim->SetLocale("ENU");
  EXPECT_EQ(Refusal([&] { fx->SetFormWidth(900); }),
            u"Set this value equal to or less than the FormMaxWidth");
  // An accepted value refreshes the language too.
  sim->SetLocale("JPN");
  // Zero passes whatever the maximum is, which shows that the refresh does not depend on a
  // refusal.
  fx->SetFormWidth(0);
  EXPECT_TRUE(Fitscaler::Unit().JapaneseUI);
}

TEST_F(SizeSetters, TheOtherDimensionIsNeverAPartner) {
  StateOf(*fx).Limits.MaxHeight = 100;
  StateOf(*fx).Limits.MinHeight = 50;
  // A width of 1000 is far above the maximum height of 100. The later values also fit their own
  // partners at each step: minimum 900 is not above size 1000, and maximum 2000 is below neither.
  EXPECT_NO_THROW(fx->SetFormWidth(1000));
  EXPECT_NO_THROW(fx->SetFormMinWidth(900));
  EXPECT_NO_THROW(fx->SetFormMaxWidth(2000));
}

}  // namespace
}  // namespace fxtest
