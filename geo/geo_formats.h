#pragma once
// FGeoFormats: the coordinate formats a user can choose, each under its format code (see
// geo_coordinate.h) with a pattern and a bracketed description; found by code or by pattern.
// FDatumList: the GPS datums, 100 WGS84 and 32 OSGB36, named from the string table.
#include "foundation/definition_set.h"
#include "foundation/item_list.h"

constexpr LONG kDatumWGS84 = 100;
constexpr LONG kDatumOSGB36 = 32;

class FGeoFormats : public FDefinitionSet {
 public:
  FGeoFormats();
};

class FDatumList : public FItemList {
 public:
  FDatumList();
};
