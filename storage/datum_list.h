#pragma once
// FDatumList: the GPS datums a flight's fixes can be read in, 100 WGS84 and 32 OSGB36, named
// from the string table; the import options keep the choice.
#include "foundation/item_list.h"

constexpr LONG kDatumWGS84 = 100;
constexpr LONG kDatumOSGB36 = 32;

class FDatumList : public FItemList {
 public:
  FDatumList();
};
