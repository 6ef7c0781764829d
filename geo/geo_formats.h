#pragma once
// FGeoFormats: the coordinate formats a user can choose, each under its format code (see
// geo_coordinate.h) with a pattern and a bracketed description; found by code or by pattern.
// The GPS datums are storage's FDatumList (the import options keep the choice).
#include "foundation/definition_set.h"
#include "storage/datum_list.h"

class FGeoFormats : public FDefinitionSet {
 public:
  FGeoFormats();
};
