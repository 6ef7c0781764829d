/*
 * Offers the two altitudes under fixed ids, with names loaded from string resources.
 */
#include "storage/igc_altitude_types.h"

#include "messages/str_build.h"
#include "storage/string_ids.h"

FIgcAltitudeTypes::FIgcAltitudeTypes() {
  AddItem(kPressure, StrLoad(kIdsPressureAltitude), FALSE);
  AddItem(kGps, StrLoad(kIdsGpsAltitude), FALSE);
}
