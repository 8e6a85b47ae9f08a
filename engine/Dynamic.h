// Controls created or freed at run time: recording the new ones, dropping the records of
// vanished ones, and the count comparison that decides when to do either by itself.
#pragma once

#include <cstdint>

#include "engine/State.h"

namespace Fitscaler {

// The total of the form's components' own component counts.
std::int32_t OwnerChildTotal(const TFitscalerState& State);
// Adds or removes records when the form's counts differ from the recorded ones.
void RefreshCtrls(TFitscalerState& State);
// Records every control without a record among the first TopCount components (0: all), and
// takes TopCount and ChildTotal (0: the present figures) as the recorded counts.
void AddNewCtrls(TFitscalerState& State, std::int32_t TopCount, std::int32_t ChildTotal);
// Drops the records of controls no longer on the form, and of frame children no longer on
// their frame; the counts as above.
void RemoveGoneCtrls(TFitscalerState& State, std::int32_t TopCount, std::int32_t ChildTotal);

}  // namespace Fitscaler
