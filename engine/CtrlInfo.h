// The record of one managed control: its base geometry and font (at scale 1), what it last
// showed, and where it sits (a frame's child names its frame).
#pragma once

#include <cstdint>
#include <memory>

#include "vcl/Graphics.h"
#include "vcl/System.h"

namespace Fitscaler {

using vcl::UnicodeString;

struct TCtrlInfo {
  UnicodeString Name;
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::int32_t OldLeft = 0;
  std::int32_t OldTop = 0;
  std::int32_t OldWidth = 0;
  std::int32_t OldHeight = 0;
  std::int32_t OldFontSize = 0;
  std::unique_ptr<vcl::TFont> Font;  // base font size in Font->Size(); null: font never touched
  bool ParentFont = false;
  bool OrgParentFont = false;
  UnicodeString ParentName;
  std::int32_t ChildCtlCnt = 0;
};
using PCtrlInfo = TCtrlInfo*;

}  // namespace Fitscaler
