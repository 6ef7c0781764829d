#pragma once
// FIgcImport: the importer of IGC files (also Cambridge ".gps"). It reads the headers in their
// order, then the body: fixes, the declared task, logbook lines and date restarts. What its
// record readers share lives here: the records put back for re-reading, the fix extensions of
// the I record and the declared points.
#include <deque>
#include <memory>
#include <vector>

#include "foundation/item.h"
#include "foundation/item_list.h"
#include "import/flight_import.h"

class FIgcFix;
class FIgcHeader;
class FIgcRecord;
class FIgcTaskPoint;
class FTextFile;

class FIgcImport : public FFlightImport {
 public:
  // "IMPORT,IgcTask" bits.
  static constexpr DWORD kTaskMatchLabel = 1;
  static constexpr DWORD kTaskMatchPosition = 2;
  static constexpr DWORD kTaskNameFromDeclaration = 4;
  // The longest logbook text an import keeps.
  static constexpr int kLogbookLimit = 4096;

  explicit FIgcImport(const CString& sourcePath);
  ~FIgcImport() override;

  // 1, or 5, 6, 8, 11, 12, 13 (FImportResult); never 3: one flight per file.
  int Import(CFlight* flight) override;
  // The header text to the flight, the base's analysis, then the declared points to its task.
  void PostProcess() override;

  // 0, or 13 without a file.
  int PrepareImport(FTextFile* file);
  // 0 when the body was read to its end; else 6, 8, 11 or 12.
  int ReadRecords(FTextFile* file);

  // The record readers; each returns a record status (FRecordStatus, or 1, 2, 3, 14).
  int ReadRecorderId(FTextFile* file);
  int ReadDateRecord(FTextFile* file);
  int ReadAccuracy(FTextFile* file);
  int ReadTaggedHeaders(FTextFile* file, const CString& expectedCode);
  int ReadDatum(FTextFile* file);
  int ReadFixExtensions(FTextFile* file);
  int ReadAfterExtensions(FTextFile* file);
  int ReadBody(FTextFile* file);
  int ReadFix(FIgcFix& record);
  int ReadTask(FTextFile* file, const FIgcRecord& record);
  int ReadLogbook(const FIgcRecord& record);

  // Records put back are kept as their items (line number and text) and read again first.
  void PutBack(const FItem& record) { pending_.push_back(record); }
  bool TakePending(FItem& record);
  bool HasPending() const { return !pending_.empty(); }

  // Items: id = start column + finish column × 65536, name = the three-letter code.
  FItemList& GetFixExtensions() { return fixExtensions_; }
  // The extension of the three-letter code, case ignored; null when the I record declared none.
  const FItem* FindFixExtension(const char* code) const;
  DWORD GetTaskOption() const { return taskOption_; }
  int GetDeclaredPointCount() const { return static_cast<int>(declaredPoints_.size()); }
  const FIgcTaskPoint& GetDeclaredPoint(int i) const { return *declaredPoints_[static_cast<size_t>(i)]; }

 private:
  // Reads one record of a declaration that must be a C line (take-off or landing): 256 when
  // it was one, 4096 at the end of the file, a limit status, or -4 with the record put back.
  int ReadDeclarationEnd(FTextFile* file);
  // Reads a header, checks its sequence and parses it: its status. What belongs later (1, 3,
  // -4) is put back; the end of the file is 4096.
  int ReadHeader(FIgcHeader& record, FTextFile* file);
  // Appends the declared points' waypoints to the flight's task.
  void AddDeclaredPoints();

  FItemList fixExtensions_;
  DWORD taskOption_ = 0;
  std::deque<FItem> pending_;
  std::vector<std::unique_ptr<FIgcTaskPoint>> declaredPoints_;
};
