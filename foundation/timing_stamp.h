#pragma once
// The millisecond timing stamp of the trace: the universal time of day as text, and the
// milliseconds since the previous stamp and since the base mark. Each stamp is recorded in
// the application's timing record.
#include "platform/core/cstring.h"

struct FTimingStamp {
  CString Text;
  int MsSincePrevious = 0;
  int MsSinceBase = 0;
};

// marks: a 'B' sets the base mark to the previous stamp. separator joins hours (no leading
// zero), minutes, seconds and milliseconds: "14:03:22:045".
FTimingStamp MakeTimingStamp(const CString& marks, char separator);
