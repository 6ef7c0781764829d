#pragma once
// FIgcImport: the importer of IGC files (also Cambridge ".gps"). What its record readers share
// lives here: the records put back for re-reading and the fix extensions of the I record.
#include <deque>

#include "foundation/item.h"
#include "foundation/item_list.h"
#include "import/flight_import.h"

class FIgcImport : public FFlightImport {
 public:
  explicit FIgcImport(const CString& sourcePath) : FFlightImport(sourcePath) {}

  // Records put back are kept as their items (line number and text) and read again first.
  void PutBack(const FItem& record) { pending_.push_back(record); }
  bool TakePending(FItem& record);
  bool HasPending() const { return !pending_.empty(); }

  // Items: id = start column + finish column × 65536, name = the three-letter code.
  FItemList& GetFixExtensions() { return fixExtensions_; }

 private:
  std::deque<FItem> pending_;
  FItemList fixExtensions_;
};
