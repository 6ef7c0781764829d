#include "storage/igc_altitude_types.h"

#include "import/string_ids.h"
#include "messages/str_build.h"

FIgcAltitudeTypes::FIgcAltitudeTypes() {
  AddItem(kPressure, StrLoad(kIdsPressureAltitude), FALSE);
  AddItem(kGps, StrLoad(kIdsGpsAltitude), FALSE);
}
