// The widths of strings in the faces forms use most, at pixel heights, in one table for two tests:
// the simulator's text measured from the font files (Linux) must give `fileWidth`, the real
// GetTextExtentPoint32W under Wine (Windows build) `realWidth`. Where the two differ, `why` names
// the cause, and the Linux test checks that the cause accounts for the difference exactly.
#pragma once

namespace text_widths {

enum class Differs {
  No,
  // The file holds a bitmap strike of this size (Tahoma from 8 to 16 px): FreeType's default load
  // takes the strike's advances, the real system measures the outlines (auto-hinted, as FreeType
  // gives them with FT_LOAD_NO_BITMAP).
  EmbeddedStrike,
  // A bitmap face without a bold (MS Sans Serif): the real system makes it bold itself, one pixel
  // wider per character; the font file has no bold to measure.
  SyntheticBold,
  // A bitmap face asked for far above its largest strike (MS Sans Serif's is 20 px high; Wine
  // draws it as it is up to 27 px and twice as large at 32): the file has nothing larger.
  DoubledStrike,
};

struct Row {
  const char16_t* face;  // as a form names it
  int weight;            // 400 or 700
  int pixels;            // the character height (a LOGFONT height of -pixels)
  const char* text;      // ASCII
  int fileWidth;
  int realWidth;
  Differs why;
  const char16_t* realFace;  // the face the real system says it used
};

// Measured with Debian 12's fonts-wine 8.0 and fonts-liberation2 2.1.5 and Wine 8.0.
inline constexpr Row kRows[] = {
    {u"Tahoma", 400, 8, "Cancel", 23, 23, Differs::No, u"Tahoma"},
    {u"Tahoma", 400, 11, "Customer name:", 79, 85, Differs::EmbeddedStrike, u"Tahoma"},
    {u"Tahoma", 400, 13, "Customer name:", 96, 100, Differs::EmbeddedStrike, u"Tahoma"},
    {u"Tahoma", 400, 14, "Customer name:", 107, 107, Differs::No, u"Tahoma"},
    {u"Tahoma", 400, 16, "Customer name:", 118, 125, Differs::EmbeddedStrike, u"Tahoma"},
    {u"Tahoma", 400, 16, "iiiiWWWW", 72, 72, Differs::No, u"Tahoma"},
    {u"Tahoma", 400, 17, "Save all changes", 134, 134, Differs::No, u"Tahoma"},
    {u"Tahoma", 400, 21, "OK", 28, 28, Differs::No, u"Tahoma"},
    {u"Tahoma", 400, 24, "The quick brown fox jumps over", 351, 351, Differs::No, u"Tahoma"},
    {u"Tahoma", 700, 11, "Invoice total (EUR)", 108, 110, Differs::EmbeddedStrike, u"Tahoma"},
    {u"Tahoma", 700, 13, "Save all changes", 96, 111, Differs::EmbeddedStrike, u"Tahoma"},
    {u"Tahoma", 700, 14, "Save all changes", 118, 118, Differs::No, u"Tahoma"},
    {u"Tahoma", 700, 19, "0123456789", 120, 120, Differs::No, u"Tahoma"},
    {u"MS Sans Serif", 400, 11, "Cancel", 33, 33, Differs::No, u"MS Sans Serif"},
    {u"MS Sans Serif", 400, 14, "Customer name:", 97, 97, Differs::No, u"MS Sans Serif"},
    {u"MS Sans Serif", 400, 18, "Invoice total (EUR)", 134, 134, Differs::No, u"MS Sans Serif"},
    {u"MS Sans Serif", 400, 32, "OK", 22, 44, Differs::DoubledStrike, u"MS Sans Serif"},
    {u"MS Sans Serif", 700, 11, "Cancel", 33, 39, Differs::SyntheticBold, u"MS Sans Serif"},
    {u"MS Sans Serif", 700, 16, "Save all changes", 120, 136, Differs::SyntheticBold, u"MS Sans Serif"},
    // Not installed: Liberation Sans, of the same widths, stands in on both.
    {u"Arial", 400, 12, "Invoice total (EUR)", 102, 102, Differs::No, u"Liberation Sans"},
    {u"Arial", 400, 16, "Customer name:", 117, 117, Differs::No, u"Liberation Sans"},
    {u"Arial", 700, 13, "Save all changes", 105, 105, Differs::No, u"Liberation Sans"},
    {u"Arial", 700, 24, "0123456789", 130, 130, Differs::No, u"Liberation Sans"},
};

}  // namespace text_widths
