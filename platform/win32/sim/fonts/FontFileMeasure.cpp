// The simulator's text measured from font files through FreeType, faces found through fontconfig.
#include "FontFileMeasure.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace win32::sim {

namespace {

// Folders of faces that stored forms name most and that Debian installs outside fontconfig's.
constexpr const char* kExtraFontFolders[] = {"/usr/share/wine/fonts"};

// Faces of the same widths that stand in for common faces that are not installed.
struct StandIn {
  const char* face;
  const char* by;
};
constexpr StandIn kStandIns[] = {
    {"arial", "Liberation Sans"},
    {"times new roman", "Liberation Serif"},
    {"courier new", "Liberation Mono"},
};
constexpr const char* kLastFallback = "DejaVu Sans";
// The names the system gives its dialog face, which it resolves to an installed face.
constexpr StandIn kAliases[] = {{"ms shell dlg 2", "Tahoma"}, {"ms shell dlg", "MS Sans Serif"}};

std::string Utf8(std::u16string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::u16string FaceName(const LOGFONTW& font) {
  std::u16string name;
  for (WCHAR c : font.lfFaceName) {
    if (c == 0) break;
    name += static_cast<char16_t>(c);
  }
  return name.empty() ? u"MS Sans Serif" : name;
}

// The faces of the extra folders, read once: fontconfig's own configuration may reject some of
// them (the bitmap faces among them), which a form names all the same.
struct ExtraFace {
  std::string family;
  bool bold = false;
  bool italic = false;
  std::string file;
};

const std::vector<ExtraFace>& ExtraFaces() {
  static const std::vector<ExtraFace> faces = [] {
    std::vector<ExtraFace> found;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return found;
    for (const char* folder : kExtraFontFolders) {
      std::error_code error;
      for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        FT_Face face = nullptr;
        if (!entry.is_regular_file(error) || FT_New_Face(library, entry.path().c_str(), 0, &face) != 0)
          continue;
        if (face->family_name != nullptr)
          found.push_back({face->family_name, (face->style_flags & FT_STYLE_FLAG_BOLD) != 0,
                           (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0, entry.path().string()});
        FT_Done_Face(face);
      }
    }
    FT_Done_FreeType(library);
    // The folder's order is the file system's: sorted, the same face answers on every machine.
    std::sort(found.begin(), found.end(),
              [](const ExtraFace& a, const ExtraFace& b) { return a.file < b.file; });
    return found;
  }();
  return faces;
}

// A face of the extra folders of that family, the one closest in weight and slant.
bool MatchExtra(const std::string& family, bool bold, bool italic, ResolvedFace& into) {
  const ExtraFace* best = nullptr;
  int bestScore = -1;
  for (const ExtraFace& face : ExtraFaces()) {
    if (Lower(face.family) != Lower(family)) continue;
    const int score = (face.bold == bold ? 2 : 0) + (face.italic == italic ? 1 : 0);
    if (score > bestScore) best = &face, bestScore = score;
  }
  if (best == nullptr) return false;
  into.used = best->family;
  into.file = best->file;
  into.index = 0;
  return true;
}

// fontconfig's best match for a family; its family name and file.
bool Match(const std::string& family, bool bold, bool italic, ResolvedFace& into) {
  if (MatchExtra(family, bold, italic, into)) return true;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  bool found = false;
  FcChar8* name = nullptr;
  FcChar8* file = nullptr;
  if (match != nullptr && FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch &&
      FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    // fontconfig always answers with something; only the family asked for counts as found.
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
      if (Lower(reinterpret_cast<const char*>(name)) == Lower(family)) {
        found = true;
        break;
      }
    if (found) {
      into.used = reinterpret_cast<const char*>(name);
      into.file = reinterpret_cast<const char*>(file);
      int index = 0;
      FcPatternGetInteger(match, FC_INDEX, 0, &index);
      into.index = index;
    }
  }
  if (match != nullptr) FcPatternDestroy(match);
  return found;
}

}  // namespace

struct FontFileMeasure::Library {
  FT_Library ft = nullptr;
};

struct FontFileMeasure::Loaded {
  ResolvedFace resolved;
  FT_Face face = nullptr;
  int sizeSet = 0;  // the em pixels (the strike, for a bitmap face) the face is set to now
  // Advances by em pixels and character: measuring is a lookup once a character was seen.
  std::unordered_map<long long, int> advances;
};

FontFileMeasure::FontFileMeasure() : library_(std::make_unique<Library>()) {
  static std::once_flag setUp;
  std::call_once(setUp, [] {
    FcInit();
    // fontconfig's configuration lives as long as the process; given back at its end.
    std::atexit(FcFini);
    for (const char* folder : kExtraFontFolders)
      FcConfigAppFontAddDir(nullptr, reinterpret_cast<const FcChar8*>(folder));
  });
  if (FT_Init_FreeType(&library_->ft) != 0) throw std::runtime_error("FreeType cannot start");
}

FontFileMeasure::~FontFileMeasure() {
  for (auto& [key, loaded] : faces_)
    if (loaded->face != nullptr) FT_Done_Face(loaded->face);
  FT_Done_FreeType(library_->ft);
}

FontFileMeasure::Loaded& FontFileMeasure::Load(const LOGFONTW& font) {
  const bool bold = font.lfWeight >= 600, italic = font.lfItalic != 0;
  auto key = std::make_tuple(FaceName(font), bold, italic);
  if (auto it = faces_.find(key); it != faces_.end()) return *it->second;
  auto loaded = std::make_unique<Loaded>();
  ResolvedFace& r = loaded->resolved;
  r.requested = Utf8(std::get<0>(key));
  std::string family = r.requested;
  for (const StandIn& alias : kAliases)
    if (Lower(family) == alias.face) family = alias.by;
  if (!Match(family, bold, italic, r)) {
    r.standIn = true;
    std::string by = kLastFallback;
    for (const StandIn& s : kStandIns)
      if (Lower(family) == s.face) by = s.by;
    if (!Match(by, bold, italic, r) && !Match(kLastFallback, bold, italic, r))
      throw std::runtime_error("no font for '" + r.requested + "' and no " + kLastFallback + " to stand in");
  }
  if (FT_New_Face(library_->ft, r.file.c_str(), r.index, &loaded->face) != 0)
    throw std::runtime_error("cannot read the font file " + r.file);
  return *faces_.emplace(std::move(key), std::move(loaded)).first->second;
}

const ResolvedFace& FontFileMeasure::Resolve(const LOGFONTW& font) {
  return Load(font).resolved;
}

int FontFileMeasure::EmPixels(const LOGFONTW& font) {
  if (font.lfHeight < 0)
    return static_cast<int>(std::min<long long>(-static_cast<long long>(font.lfHeight), 4096));
  if (font.lfHeight == 0) return 13;
  // A positive height is the cell (ascent and descent), of which the em square is a part.
  FT_Face face = Load(font).face;
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  const double cell =
      os2 != nullptr ? os2->usWinAscent + os2->usWinDescent : face->ascender - face->descender;
  const double em = std::min<double>(font.lfHeight, 4096) * face->units_per_EM / std::max(cell, 1.0);
  return std::max(1, static_cast<int>(std::lround(em)));
}

int FontFileMeasure::SetSize(Loaded& loaded, const LOGFONTW& font) {
  FT_Face face = loaded.face;
  int key = 0;
  if (FT_IS_SCALABLE(face)) {
    key = EmPixels(font);
  } else {
    // A bitmap face has a few sizes only: the largest whose characters (a negative height) or
    // cells (a positive one) are no higher than asked, else the smallest, as the real system picks.
    int chosen = 0;
    for (int i = 0; i < face->num_fixed_sizes; ++i) {
      FT_Select_Size(face, i);
      const long measure =
          font.lfHeight < 0 ? face->size->metrics.ascender >> 6 : face->available_sizes[i].height;
      const long wanted = font.lfHeight == 0 ? 13 : std::labs(static_cast<long>(font.lfHeight));
      if (measure <= wanted && face->available_sizes[i].height >= face->available_sizes[chosen].height)
        chosen = i;
    }
    key = -1 - chosen;
    // Looking selected every strike in turn: the one chosen is selected again below.
    loaded.sizeSet = 0;
  }
  if (loaded.sizeSet != key) {
    if (key > 0)
      FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(key));
    else
      FT_Select_Size(face, -1 - key);
    loaded.sizeSet = key;
  }
  return key;
}

int FontFileMeasure::Advance(Loaded& loaded, int sizeKey, char32_t c) {
  const long long key = (static_cast<long long>(sizeKey) << 32) | c;
  if (auto it = loaded.advances.find(key); it != loaded.advances.end()) return it->second;
  int advance = 0;
  if (FT_Load_Char(loaded.face, c, FT_LOAD_DEFAULT) == 0)
    advance = static_cast<int>((loaded.face->glyph->advance.x + 32) >> 6);
  loaded.advances.emplace(key, advance);
  return advance;
}

SIZE FontFileMeasure::Extent(const LOGFONTW& font, std::u16string_view text) {
  Loaded& loaded = Load(font);
  const int sizeKey = SetSize(loaded, font);
  long long width = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    width += Advance(loaded, sizeKey, c);
  }
  return SIZE{static_cast<LONG>(std::min<long long>(width, 1 << 30)), Metrics(font).tmHeight};
}

TEXTMETRICW FontFileMeasure::Metrics(const LOGFONTW& font) {
  Loaded& loaded = Load(font);
  FT_Face face = loaded.face;
  TEXTMETRICW m{};
  if (SetSize(loaded, font) < 0) {
    const FT_Size_Metrics& size = face->size->metrics;
    m.tmAscent = static_cast<LONG>(size.ascender >> 6);
    m.tmDescent = static_cast<LONG>(-size.descender >> 6);
    m.tmHeight = m.tmAscent + m.tmDescent;
    m.tmAveCharWidth = static_cast<LONG>(Advance(loaded, loaded.sizeSet, U'x'));
    m.tmMaxCharWidth = static_cast<LONG>(size.max_advance >> 6);
  } else {
    const int em = EmPixels(font);
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    const double ascent = os2 != nullptr ? os2->usWinAscent : face->ascender;
    const double descent = os2 != nullptr ? os2->usWinDescent : -face->descender;
    if (font.lfHeight > 0) {
      // The cell asked for is the line's height; the ascent is its share of it.
      m.tmHeight = static_cast<LONG>(std::min<LONG>(font.lfHeight, 4096));
      m.tmAscent = static_cast<LONG>(std::lround(m.tmHeight * ascent / std::max(ascent + descent, 1.0)));
      m.tmDescent = m.tmHeight - m.tmAscent;
    } else {
      const double scale = static_cast<double>(em) / face->units_per_EM;
      m.tmAscent = static_cast<LONG>(std::lround(ascent * scale));
      m.tmDescent = static_cast<LONG>(std::lround(descent * scale));
      m.tmHeight = m.tmAscent + m.tmDescent;
    }
    const double scale = static_cast<double>(em) / face->units_per_EM;
    m.tmAveCharWidth =
        static_cast<LONG>(std::lround((os2 != nullptr ? os2->xAvgCharWidth : em / 2.0) * scale));
    m.tmMaxCharWidth = static_cast<LONG>(std::lround(face->max_advance_width * scale));
  }
  m.tmInternalLeading =
      std::max<LONG>(0, m.tmHeight - (SetSize(loaded, font) < 0 ? m.tmAscent : EmPixels(font)));
  m.tmWeight = font.lfWeight >= 600 ? FW_BOLD : FW_NORMAL;
  m.tmDigitizedAspectX = m.tmDigitizedAspectY = 96;
  m.tmLastChar = 0xFFFF;
  m.tmBreakChar = u' ';
  m.tmItalic = font.lfItalic;
  return m;
}

}  // namespace win32::sim
