#pragma once
// Beeps in tests are recorded instead of sounded.
#include <vector>

#include "platform/core/types.h"

namespace platform::testing {

// The MessageBeep types since the test began, in order.
std::vector<UINT> RecordedBeeps();

void InstallBeepRecord();
void ResetBeepRecord();

}  // namespace platform::testing
