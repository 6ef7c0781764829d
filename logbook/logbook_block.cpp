/*
 * Sums a block's records on first request and caches the result, summing again once the record
 * count differs or Refresh has run.
 */
#include "logbook/logbook_block.h"

#include "storage/record_table.h"

void FLogbookBlock::Refresh() {
  FRecordBlock::Refresh();
  totalled_ = -1;
}

CString FLogbookBlock::GetRecordKey(int i) const { return GetRecordText(i, 28, 8); }

const FFlightSet& FLogbookBlock::GetTotals() const {
  if (totalled_ != GetCount()) {
    totals_.Clear();
    for (int i = 0; i < GetCount(); ++i) totals_.AddRecord(AddressRecord(i));
    totalled_ = GetCount();
  }
  return totals_;
}
