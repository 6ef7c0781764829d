#pragma once
// FLogbookBlock: a record block of the logbook that keeps the totals of its records, so that a
// running-totals cursor passes a whole block with one addition.
#include "logbook/flight_set.h"
#include "storage/record_block.h"

class FLogbookBlock : public FRecordBlock {
 public:
  using FRecordBlock::FRecordBlock;

  void Refresh() override;
  CString GetRecordKey(int i) const override;
  // The totals of the records in use.
  const FFlightSet& GetTotals() const;

 private:
  mutable FFlightSet totals_;
  // The count the totals were made for: a block filled by appending is not refreshed.
  mutable int totalled_ = 0;
};
