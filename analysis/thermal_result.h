#pragma once
// FThermalResult: one segment of a flight's flying range as the thermal analysis cut it: the
// launch, an engine run, a glide or a climb, over a range of fixes whose ends it shares with
// its neighbours.
#include "foundation/index_range.h"
#include "foundation/object.h"

enum FThermalResultKind : int { kResultLaunch = 0, kResultEngine = 1, kResultGlide = 2, kResultClimb = 3 };

class FThermalResult : public FObject {
 public:
  FThermalResult(const FIndexRange& range, FThermalResultKind kind) : range_(range), kind_(kind) {}

  const FIndexRange& GetRange() const { return range_; }
  FThermalResultKind GetKind() const { return kind_; }
  BOOL IsLaunch() const { return kind_ == kResultLaunch; }
  BOOL IsClimb() const { return kind_ == kResultClimb; }

 private:
  FIndexRange range_;
  FThermalResultKind kind_;
};
