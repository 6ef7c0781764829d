#pragma once
// String-table ids of the airspace.
#include "platform/core/types.h"

inline constexpr UINT kIdsLayerSaved = 10197;         // "Layer '%1' saved to file '%2'"
inline constexpr UINT kIdsSelectAirspacePath = 10205; // "Select Path for Airspace"
inline constexpr UINT kIdsSaveChangedAirspace = 37000; // "Q0440  Changed '%1' reference data for chart '%2'\n\nDo you want to save the changes?"
