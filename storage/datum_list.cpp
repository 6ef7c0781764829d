/*
 * Pairs names with ids by position: the string's first entry is WGS84, the second OSGB36.
 */
#include "storage/datum_list.h"

#include "foundation/csv_list.h"
#include "storage/string_ids.h"

FDatumList::FDatumList() {
  const FCSVList names = FCSVList::FromId(kIdsDatumNames);
  AddItem(kDatumWGS84, names.GetAt(0), FALSE);
  AddItem(kDatumOSGB36, names.GetAt(1), FALSE);
}
