#pragma once
// Cursors of the logbook. FLogbookCursor carries running totals: standing on a record, they hold
// every record before it, except that the flight count starts at 1, so it is the serial of the
// record (the number of its first flight). Positioning adds whole blocks' totals for the blocks
// it passes and steps only inside the target block. FLogbookEntryCursor reads two raw fields.
#include "logbook/flight_set.h"
#include "storage/table_cursor.h"

class FLogbook;
class FLogbookEntry;

class FLogbookCursor : public CTableCursor {
 public:
  explicit FLogbookCursor(FLogbook* logbook);

  LONG GetSerial() const { return totals_.GetFlightCount32(); }
  const FFlightSet& GetTotals() const { return totals_; }

  // flag 0 clears the totals (count 1); flag 1 (a walk ran off the end) keeps them.
  void Unposition(int flag) override;
  // Adds the record it leaves.
  BOOL Next() override;
  BOOL EnterNextBlock(int& listPosition) override;
  // Adds the whole current block and moves to the first record of the next one.
  BOOL NextBlock();
  // A new entry of the current record with its serial; none when on no record.
  FLogbookEntry* GetEntry() const;
  // On the record (totals of all before it); 0 walks off the end, leaving the totals of the
  // whole logbook.
  BOOL MoveToRecordOrEnd(LONG number);

 protected:
  // Steps, so that every record passed is added.
  BOOL AdvanceInBlock(LONG n) override { return Advance(n); }
  // Walks, so that every block passed is added.
  BOOL EnterBlockHolding(LONG number) override { return WalkToBlockHolding(number); }

 private:
  void AddCurrentBlock();

  FFlightSet totals_;
};

class FLogbookEntryCursor : public CTableCursor {
 public:
  FLogbookEntryCursor(FLogbook* logbook, LONG recordNumber);
  // 0 on no record.
  LONG GetRecordFlags() const;
  // Empty on no record.
  CString GetGliderType() const;
};

// "<>", or "null" for no cursor.
CString StrDescribeLogbookCursor(const FLogbookCursor* cursor);
