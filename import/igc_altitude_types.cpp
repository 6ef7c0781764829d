/*
 * Fills the list in its constructor with two altitude sources, pressure and GPS, captioned from
 * string resources.
 */
#include "import/igc_altitude_types.h"

#include "messages/str_build.h"

FIgcAltitudeTypes::FIgcAltitudeTypes() {
  AddItem(kPressure, StrLoad(32000), FALSE);
  AddItem(kGps, StrLoad(32001), FALSE);
}
