#pragma once
// FEwtTime: a time of day from the packed word of an EW recorder: hours in the low byte,
// minutes in the next, seconds in the third. A part out of range leaves it undefined.
#include "foundation/time_of_day.h"

class FEwtTime : public FTime {
 public:
  explicit FEwtTime(DWORD packed);
};
