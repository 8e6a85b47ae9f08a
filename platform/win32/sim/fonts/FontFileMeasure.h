// Text measured from real font files: the simulator's TextMeasure answered through FreeType, with
// faces found by fontconfig, so that a simulated control's text is as wide as on a real system.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>

#include "win32/sim.h"

namespace win32::sim {

// A face as it was looked up: the name asked for, the family that answers and its file.
struct ResolvedFace {
  std::string requested;  // UTF-8
  std::string used;       // the family whose file is read
  std::string file;
  int index = 0;         // of the face within its file
  bool standIn = false;  // the face asked for is not installed: `used` stands in for it
};

// One instance per thread: FreeType's library and faces are not shared between threads. A face that
// is not installed falls back to a face of the same metrics where there is one (Liberation Sans for
// Arial, Liberation Serif for Times New Roman, Liberation Mono for Courier New), else to DejaVu
// Sans; the fonts that Debian's fonts-wine package keeps outside fontconfig's folders (Tahoma, MS
// Sans Serif) are added to the lookup. Widths are the sums of the hinted advances of the glyphs at
// the font's pixel size, without kerning, as a line of text is measured on the real system.
class FontFileMeasure final : public TextMeasure {
 public:
  FontFileMeasure();
  ~FontFileMeasure() override;
  FontFileMeasure(const FontFileMeasure&) = delete;
  FontFileMeasure& operator=(const FontFileMeasure&) = delete;

  SIZE Extent(const LOGFONTW& font, std::u16string_view text) override;
  TEXTMETRICW Metrics(const LOGFONTW& font) override;

  // The face that answers for a LOGFONTW's face name, weight and slant. Throws std::runtime_error
  // when not even the last fallback is installed.
  const ResolvedFace& Resolve(const LOGFONTW& font);
  // The pixel size of the em square that a LOGFONTW's height asks for in its (scalable) face.
  int EmPixels(const LOGFONTW& font);

 private:
  struct Loaded;
  Loaded& Load(const LOGFONTW& font);
  // Sets the face to the font's size; returns its key: the em pixels, or -1 - the strike's index
  // for a bitmap face.
  int SetSize(Loaded& loaded, const LOGFONTW& font);
  int Advance(Loaded& loaded, int sizeKey, char32_t c);

  struct Library;
  std::unique_ptr<Library> library_;
  std::map<std::tuple<std::u16string, bool, bool>, std::unique_ptr<Loaded>> faces_;
};

}  // namespace win32::sim
