// Text helpers: case folding and the string list's IndexOf, UTF-8 conversion, Trim and
// integer formatting.
#include <gtest/gtest.h>

#include <string>

#include "vcl/Classes.h"

namespace {

using namespace vcl;

TEST(FoldCase, SimpleFoldingAcrossScripts) {
  struct {
    const char16_t* in;
    const char16_t* out;
  } const cases[] = {
      {u"ABCxyz09_", u"abcxyz09_"},
      {u"ÀÉÎÕÜÞ", u"àéîõüþ"},  // Latin-1
      {u"ĀĂĄŁŃŽ", u"āăąłńž"},  // Latin Extended-A, every other code point
      {u"ǄǅǆƁ", u"ǆǆǆɓ"},      // titlecase digraphs and a distant lower case
      {u"ẞß", u"ßß"},          // simple folding keeps sharp s one character
      {u"ΣΑΣ", u"σασ"},
      {u"ς", u"σ"},  // final sigma
      {u"ЖЁЪ", u"жёъ"},
      {u"ԱՖ", u"աֆ"},  // Armenian
      {u"ＡＺ", u"ａｚ"},
      {u"\uAB70\u13A0", u"\u13A0\u13A0"},                  // Cherokee folds to its capitals
      {u"\U00010400\U00010427", u"\U00010428\U0001044F"},  // Deseret (surrogate pairs)
      {u"\xD800x", u"\xD800x"},                            // a lone surrogate stays
      {u"İ", u"İ"},                                        // no simple folding
  };
  for (const auto& c : cases) EXPECT_EQ(FoldCase(c.in), c.out) << ToUtf8(c.in);
  EXPECT_TRUE(SameText(u"ΚΑΛΗΜΕΡΑ", u"καλημερα"));
  EXPECT_FALSE(SameText(u"Straße", u"STRASSE"));
}

TEST(StringList, IndexOfIgnoresCaseAndFindsTheFirstMatch) {
  TStringList list;
  for (const char16_t* s : {u"Panel1", u"Ärmel", u"ПАНЕЛЬ", u"panel1", u"ＢＵＴＴＯＮ"}) list.Add(s);
  EXPECT_EQ(list.IndexOf(u"PANEL1"), 0);
  EXPECT_EQ(list.IndexOf(u"äRMEL"), 1);
  EXPECT_EQ(list.IndexOf(u"панель"), 2);
  EXPECT_EQ(list.IndexOf(u"ｂｕｔｔｏｎ"), 4);
  EXPECT_EQ(list.IndexOf(u"Panel"), -1);
  EXPECT_EQ(list.IndexOf(u""), -1);

  // Index kept in step with changes.
  list.Delete(0);
  EXPECT_EQ(list.IndexOf(u"Panel1"), 2);
  EXPECT_EQ(list.Add(u""), 4);
  EXPECT_EQ(list.IndexOf(u""), 4);
  EXPECT_EQ(list.Add(u"ärmel"), 5);
  EXPECT_EQ(list.IndexOf(u"ÄRMEL"), 0);
  EXPECT_THROW(list.Delete(6), EInvalidOperation);

  list.SetCaseSensitive(true);
  EXPECT_EQ(list.IndexOf(u"ärmel"), 5);
  EXPECT_EQ(list.IndexOf(u"PANEL1"), -1);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.IndexOf(u"panel1"), -1);
  list.Add(u"x");
  EXPECT_EQ(list.IndexOf(u"x"), 0);
}

// The index folds what it looks up as it hashes and compares it, without a folded copy: it
// must agree with FoldCase wherever folding is out of the ordinary.
TEST(StringList, IndexOfFoldsLikeFoldCase) {
  struct Case {
    const char16_t* stored;
    const char16_t* probe;
    bool found;
  };
  const Case cases[] = {
      {u"𐐨x", u"𐐀X", true},                                      // Deseret, a surrogate pair either side
      {u"Ø00x", u"Ø00X", true},                                  // a lone surrogate stays as it is
      {u"Ø00x", u"Ü00X", false},      {u"ᎠᎠ", u"ꭰᎠ", true},  // Cherokee small letters fold to capitals
      {u"σας", u"ΣΑΣ", true},         {u"ẞ", u"ß", true},
      {u"Straße", u"STRASSE", false}, {u"Panel1", u"Panel12", false},  // longer than the key
      {u"Panel12", u"Panel1", false},                                  // shorter
      {u"KELVIN", u"Kelvin", true},                                    // the Kelvin sign folds to an ASCII k
  };
  for (const Case& c : cases) {
    TStringList list;
    list.Add(c.stored);
    EXPECT_EQ(list.IndexOf(c.probe), c.found ? 0 : -1) << ToUtf8(c.stored) << " / " << ToUtf8(c.probe);
    EXPECT_EQ(FoldCase(c.stored) == FoldCase(c.probe), c.found)
        << ToUtf8(c.stored) << " / " << ToUtf8(c.probe);
  }
}

TEST(Utf8, RoundTripsEveryPlane) {
  const UnicodeString text = u"A\u00E9\u0416\u20AC\uFFFD\U0001F600\U0010FFFF";
  const std::string utf8 = ToUtf8(text);
  EXPECT_EQ(utf8, "A\xC3\xA9\xD0\x96\xE2\x82\xAC\xEF\xBF\xBD\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF");
  EXPECT_EQ(FromUtf8(utf8), text);
  EXPECT_EQ(ToUtf8(u"\xDC00!"), "\xEF\xBF\xBD!");  // a lone surrogate cannot be encoded
}

TEST(Utf8, MalformedInputIsRefused) {
  const char* const bad[] = {
      "\x80",              // stray continuation byte
      "\xC3",              // truncated
      "\xE2\x82",          // truncated
      "\xC0\x80",          // overlong NUL
      "\xE0\x80\x80",      // overlong
      "\xF0\x80\x80\x80",  // overlong
      "\xED\xA0\x80",      // encoded surrogate
      "\xF4\x90\x80\x80",  // above U+10FFFF
      "\xF8\x88\x80\x80\x80",
      "\xFF",
      "ok\xE2\x28\xA1",  // bad continuation after good text
  };
  for (const char* s : bad) EXPECT_THROW(FromUtf8(s), EConvertError) << s;
  EXPECT_EQ(FromUtf8(std::string_view("a\0b", 3)), UnicodeString(u"a\0b", 3));
}

TEST(Text, TrimAndFormatInt) {
  EXPECT_EQ(Trim(u" \t\r\n Name\x01 "), u"Name");
  EXPECT_EQ(Trim(UnicodeString(u"\x20\x1F\x00", 3)), u"");
  EXPECT_EQ(Trim(u"\u00A0x\u00A0"), u"\u00A0x\u00A0");  // only code units up to U+0020
  EXPECT_EQ(FormatInt("%.4d", 7), u"0007");
  EXPECT_EQ(FormatInt("%.4d", 12345), u"12345");
  EXPECT_EQ(FormatInt("FitxAdd%.4d", 42), u"FitxAdd0042");
  EXPECT_EQ(FormatInt("%d", -3), u"-3");
}

}  // namespace
