// Control records: a component's published font, the record of a control found at run time,
// and the two first-match lookups.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/State.h"

namespace Fitscaler {

// The component's published Font, or null when its class publishes none.
const vcl::TFont* PublishedFontOf(const vcl::TComponent& Component);
// A copy of it, or null.
std::unique_ptr<vcl::TFont> PublishedFont(const vcl::TComponent& Component);
// Records a control met at run time (named automatically when it has no name), taking its
// present bounds and font back to scale 1 with the last pass's scales.
void AddCtrlInfo(TFitscalerState& State, vcl::TComponent* Component, const UnicodeString& ParentName,
                 std::int32_t ChildCount);
PCtrlInfo FindCtrl(const TFitscalerState& State, const UnicodeString& Name);
PCtrlInfo FindChildCtrl(const TFitscalerState& State, const UnicodeString& ParentName,
                        const UnicodeString& Name);

}  // namespace Fitscaler
