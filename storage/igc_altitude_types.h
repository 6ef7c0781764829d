#pragma once
// FIgcAltitudeTypes: which altitude of an IGC fix is read, as items (id, name): 0 "pressure",
// 1 "GPS".
#include "foundation/item_list.h"

class FIgcAltitudeTypes : public FItemList {
 public:
  static constexpr LONG kPressure = 0;
  static constexpr LONG kGps = 1;
  FIgcAltitudeTypes();
};
