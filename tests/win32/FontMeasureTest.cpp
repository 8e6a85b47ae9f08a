// Text measured from font files: the simulator's answers with the font-file measure installed,
// checked against FreeType's own advances read straight from each face's file.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "FontFileMeasure.h"
#include "tests/win32/TextWidthTable.h"

namespace {

using namespace win32;

LOGFONTW Font(const std::u16string& face, LONG height, LONG weight = FW_NORMAL) {
  LOGFONTW font{};
  font.lfHeight = height;
  font.lfWeight = weight;
  std::copy(face.begin(), face.end(), font.lfFaceName);
  return font;
}

// A face read straight from its file with FreeType, for the duration of a test.
class FileFace {
 public:
  explicit FileFace(const std::string& file) {
    EXPECT_EQ(FT_Init_FreeType(&library_), 0);
    EXPECT_EQ(FT_New_Face(library_, file.c_str(), 0, &face_), 0) << file;
  }
  ~FileFace() {
    if (face_ != nullptr) FT_Done_Face(face_);
    FT_Done_FreeType(library_);
  }
  FileFace(const FileFace&) = delete;
  FileFace& operator=(const FileFace&) = delete;

  // The width of ASCII text at the em's pixel size, by the load flags given (by default hinted,
  // from a bitmap strike of that size where the file has one).
  long Width(int em, const std::string& text, FT_Int32 flags = FT_LOAD_DEFAULT) {
    FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(em));
    long width = 0;
    for (unsigned char c : text) {
      FT_Fixed advance = 0;
      FT_Get_Advance(face_, FT_Get_Char_Index(face_, c), flags, &advance);
      width += static_cast<long>((advance + 0x8000) >> 16);
    }
    return width;
  }
  bool HasStrike(int pixels) const {
    for (int i = 0; i < face_->num_fixed_sizes; ++i)
      if (face_->available_sizes[i].y_ppem >> 6 == pixels) return true;
    return false;
  }
  int LargestStrikeHeight() const {
    int largest = 0;
    for (int i = 0; i < face_->num_fixed_sizes; ++i)
      largest = std::max<int>(largest, face_->available_sizes[i].height);
    return largest;
  }
  bool Scalable() const { return FT_IS_SCALABLE(face_); }
  bool Bold() const { return (face_->style_flags & FT_STYLE_FLAG_BOLD) != 0; }

 private:
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
};

long Reference(const std::string& file, int em, const std::string& text) {
  return FileFace(file).Width(em, text);
}

struct Fixture {
  sim::Simulator& sim = sim::Install();
  sim::FontFileMeasure measure;
  HDC dc = GetDC(nullptr);
  Fixture() { sim.SetTextMeasure(&measure); }
  ~Fixture() {
    ReleaseDC(nullptr, dc);
    sim.SetTextMeasure(nullptr);
  }
  // Selects a font made from `font` for the duration of `f`.
  template <class F>
  void With(const LOGFONTW& font, F f) {
    HFONT handle = CreateFontIndirectW(&font);
    HGDIOBJ old = SelectObject(dc, handle);
    f();
    SelectObject(dc, old);
    DeleteObject(handle);
  }
};

TEST(FontFileMeasure, WidthsAreFreeTypesAdvancesFromTheFaceFile) {
  struct Case {
    std::u16string face;
    LONG weight;
    int em;
    std::string text;
    std::string file;    // the file that must answer
    int filePixels = 0;  // the size the file is read at, when not the em's (a bitmap face's strike)
  };
  const std::string wine = "/usr/share/wine/fonts/", liberation = "/usr/share/fonts/truetype/liberation2/";
  const Case cases[] = {
      {u"Tahoma", FW_NORMAL, 11, "Customer name:", wine + "tahoma.ttf"},
      {u"Tahoma", FW_NORMAL, 16, "Customer name:", wine + "tahoma.ttf"},
      {u"Tahoma", FW_NORMAL, 21, "OK", wine + "tahoma.ttf"},
      {u"Tahoma", FW_BOLD, 13, "Save all changes", wine + "tahomabd.ttf"},
      {u"MS Sans Serif", FW_NORMAL, 11, "Cancel", wine + "ms_sans_serif.ttf", 13},
      {u"MS Sans Serif", FW_NORMAL, 14, "Cancel", wine + "ms_sans_serif.ttf", 16},
      {u"Arial", FW_NORMAL, 12, "Invoice total (EUR)", liberation + "LiberationSans-Regular.ttf"},
      {u"Times New Roman", FW_NORMAL, 16, "Remarks", liberation + "LiberationSerif-Regular.ttf"},
      {u"Courier New", FW_NORMAL, 13, "ABC-123", liberation + "LiberationMono-Regular.ttf"},
  };
  Fixture f;
  for (const Case& k : cases) {
    const LOGFONTW font = Font(k.face, -k.em, k.weight);
    EXPECT_EQ(f.measure.Resolve(font).file, k.file);
    f.With(font, [&] {
      const std::u16string text(k.text.begin(), k.text.end());
      SIZE size{};
      ASSERT_TRUE(GetTextExtentPoint32W(f.dc, text.c_str(), static_cast<int>(text.size()), &size));
      EXPECT_EQ(size.cx, Reference(k.file, k.filePixels != 0 ? k.filePixels : k.em, k.text))
          << k.text << " at " << k.em << " px in " << k.file;
      EXPECT_GT(size.cx, 0);
      TEXTMETRICW metrics{};
      ASSERT_TRUE(GetTextMetricsW(f.dc, &metrics));
      EXPECT_EQ(size.cy, metrics.tmHeight);
      EXPECT_GE(metrics.tmHeight, k.filePixels != 0 ? k.filePixels : k.em);
      RECT calc{10, 20, 10, 20};
      EXPECT_EQ(DrawTextW(f.dc, text.c_str(), -1, &calc, DT_CALCRECT | DT_SINGLELINE), metrics.tmHeight);
      EXPECT_EQ(calc.right - calc.left, size.cx);
      EXPECT_EQ(calc.bottom - calc.top, metrics.tmHeight);
    });
  }
}

// The table shared with the Windows build's test under Wine: the widths measured here, and for each
// row where the real system's width differs, the cause shown to account for it to the pixel.
TEST(FontFileMeasure, TheSharedWidthTableAndWhyTheRealSystemDiffers) {
  using text_widths::Differs;
  Fixture f;
  for (const text_widths::Row& row : text_widths::kRows) {
    const LOGFONTW font = Font(row.face, -row.pixels, row.weight);
    const std::string file = f.measure.Resolve(font).file;
    SCOPED_TRACE(row.text + std::string(" at ") + std::to_string(row.pixels) + " px, weight " +
                 std::to_string(row.weight) + ", in " + file);
    f.With(font, [&] {
      const std::u16string text(row.text, row.text + std::strlen(row.text));
      SIZE size{};
      ASSERT_TRUE(GetTextExtentPoint32W(f.dc, text.c_str(), static_cast<int>(text.size()), &size));
      EXPECT_EQ(size.cx, row.fileWidth);
    });
    FileFace face(file);
    switch (row.why) {
      case Differs::No:
        EXPECT_EQ(row.realWidth, row.fileWidth);
        break;
      case Differs::EmbeddedStrike:
        EXPECT_TRUE(face.Scalable());
        EXPECT_TRUE(face.HasStrike(row.pixels));
        EXPECT_EQ(face.Width(row.pixels, row.text, FT_LOAD_NO_BITMAP), row.realWidth);
        break;
      case Differs::SyntheticBold:
        EXPECT_FALSE(face.Scalable());
        EXPECT_FALSE(face.Bold());
        EXPECT_EQ(row.realWidth, row.fileWidth + static_cast<int>(std::strlen(row.text)));
        break;
      case Differs::DoubledStrike:
        EXPECT_FALSE(face.Scalable());
        EXPECT_GT(row.pixels, face.LargestStrikeHeight());
        EXPECT_EQ(row.realWidth, 2 * row.fileWidth);
        break;
    }
  }
}

// Choosing a bitmap face's strike looks at every strike; measuring afterwards must still use the
// strike chosen, whatever was measured or asked before.
TEST(FontFileMeasure, ABitmapFaceKeepsTheStrikeChosenWhateverCameBefore) {
  const LOGFONTW font = Font(u"MS Sans Serif", -11);
  sim::FontFileMeasure fresh;
  const SIZE alone = fresh.Extent(font, u"Customer name:");
  sim::FontFileMeasure used;
  used.Extent(font, u"OK");
  EXPECT_EQ(used.Metrics(font).tmHeight, 13);
  used.Extent(Font(u"MS Sans Serif", -18), u"OK");
  EXPECT_EQ(used.Extent(font, u"Customer name:").cx, alone.cx);
  EXPECT_EQ(used.Metrics(font).tmHeight, alone.cy);
  EXPECT_EQ(alone.cy, 13);
}

TEST(FontFileMeasure, FacesThatAreNotInstalledAreStoodInForAndSaySo) {
  struct Case {
    std::u16string face;
    std::string used;
    bool standIn;
  };
  const Case cases[] = {
      {u"Tahoma", "Tahoma", false},
      {u"tahoma", "Tahoma", false},
      {u"MS Shell Dlg 2", "Tahoma", false},
      {u"Arial", "Liberation Sans", true},
      {u"Times New Roman", "Liberation Serif", true},
      {u"Courier New", "Liberation Mono", true},
      {u"No Such Face 123", "DejaVu Sans", true},
  };
  Fixture f;
  for (const Case& k : cases) {
    const sim::ResolvedFace& r = f.measure.Resolve(Font(k.face, -12));
    EXPECT_EQ(r.used, k.used) << r.requested;
    EXPECT_EQ(r.standIn, k.standIn) << r.requested;
  }
}

TEST(FontFileMeasure, HeightsAsCellOrCharacterAndLinesOfDrawText) {
  Fixture f;
  // A positive height is the whole cell: the em is smaller, and the cell is the line's height.
  const LOGFONTW cell = Font(u"Tahoma", 20);
  EXPECT_LT(f.measure.EmPixels(cell), 20);
  EXPECT_EQ(f.measure.Metrics(cell).tmHeight, 20);
  EXPECT_EQ(f.measure.EmPixels(Font(u"Tahoma", -20)), 20);
  f.With(Font(u"Tahoma", -11), [&] {
    TEXTMETRICW m{};
    ASSERT_TRUE(GetTextMetricsW(f.dc, &m));
    SIZE wide{};
    ASSERT_TRUE(GetTextExtentPoint32W(f.dc, u"Longer line", 11, &wide));
    RECT r{0, 0, 0, 0};
    // Two lines: as high as two, as wide as the wider.
    EXPECT_EQ(DrawTextW(f.dc, u"Short\r\nLonger line", -1, &r, DT_CALCRECT), 2 * m.tmHeight);
    EXPECT_EQ(r.right, wide.cx);
    EXPECT_EQ(r.bottom, 2 * m.tmHeight);
  });
}

}  // namespace
