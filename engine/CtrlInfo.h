// The record of one managed control: its base geometry and font size (at scale 1), what it
// last showed, and where it sits (a frame's child names its frame).
#pragma once

#include <cstdint>

#include "vcl/System.h"

namespace Fitscaler {

using vcl::UnicodeString;

// Laid out for the pass, which reads the name, the font fields, then the four bounds and
// writes the last-seen values: one record is two cache lines at most.
struct TCtrlInfo {
  UnicodeString Name;
  bool HasFont = false;  // the control's class publishes a font (FontSize is its base)
  bool ParentFont = false;
  bool OrgParentFont = false;
  std::int32_t FontSize = 0;
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::int32_t OldLeft = 0;
  std::int32_t OldTop = 0;
  std::int32_t OldWidth = 0;
  std::int32_t OldHeight = 0;
  std::int32_t OldFontSize = 0;
  std::int32_t ChildCtlCnt = 0;
  UnicodeString ParentName;
};
using PCtrlInfo = TCtrlInfo*;

}  // namespace Fitscaler
