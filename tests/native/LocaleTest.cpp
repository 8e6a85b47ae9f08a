// A user whose locale is Japanese (the program started under LC_ALL=ja_JP.UTF-8) gets the size
// setters' Japanese messages on the real system, the same texts as the simulator set to the
// real system's answers, and not the English ones.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "fitscaler/Fitscaler.h"
#include "tests/native/FormScenario.h"
#include "tests/native/SystemFacts.h"
#include "win32/native.h"
#include "window/Unit.h"

namespace fxnative {
namespace {

using Fitscaler::TFitscaler;

TFitscaler& ComponentOf(vcl::TForm& form) {
  for (int i = 0; i < form.ComponentCount(); ++i)
    if (auto* c = dynamic_cast<TFitscaler*>(form.Components(i))) return *c;
  throw std::runtime_error("the form has no TFitscaler");
}

// The message a refused size setter raises on the installed backend.
vcl::UnicodeString Refusal(const std::function<void(TFitscaler&)>& set) {
  std::unique_ptr<vcl::TGenericForm> form = LoadForm(ExampleForm("Orders.dfm"));
  vcl::UnicodeString message;
  try {
    set(ComponentOf(*form));
  } catch (const vcl::EInvalidOperation& e) {
    message = e.Message();
  }
  DisposeForm(form);
  return message;
}

TEST(RealLocale, AJapaneseUserGetsTheJapaneseMessages) {
  win32::native::Install();
  const SystemFacts facts = ReadSystemFacts();
  ASSERT_EQ(facts.Locale, "JPN") << "the test runs with LC_ALL=ja_JP.UTF-8";

  const std::function<void(TFitscaler&)> refusals[] = {
      [](TFitscaler& c) { c.SetFormWidth(-1); },
      [](TFitscaler& c) {
        c.SetFormMaxWidth(500);
        c.SetFormMinWidth(600);
      },
  };
  for (const auto& set : refusals) {
    win32::native::Install();
    const vcl::UnicodeString real = Refusal(set);
    EXPECT_TRUE(Fitscaler::Unit().JapaneseUI);

    InstallSimulatorLike(facts);
    const vcl::UnicodeString simulated = Refusal(set);
    SystemFacts english = facts;
    english.Locale = "ENU";
    InstallSimulatorLike(english);
    const vcl::UnicodeString inEnglish = Refusal(set);

    EXPECT_FALSE(real.empty()) << "the value is refused";
    EXPECT_EQ(vcl::ToUtf8(real), vcl::ToUtf8(simulated));
    EXPECT_NE(vcl::ToUtf8(real), vcl::ToUtf8(inEnglish));
  }
}

}  // namespace
}  // namespace fxnative
