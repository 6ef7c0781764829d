#pragma once
// FIgcImport: the importer of IGC files (also Cambridge ".gps"). It reads the headers in any
// order, then the body: fixes, the declared task, logbook lines and date restarts. What its
// record readers share lives here: the records put back for re-reading, the fix extensions of
// the I record and the declared points.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "flight/flight_fix.h"
#include "foundation/item.h"
#include "foundation/item_list.h"
#include "import/flight_import.h"
#include "import/repeated_line.h"

class FFlightFix;
class FIgcFix;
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

  FIgcImport(const CString& sourcePath, FReportSink& reports, FWorkProgress& progress);
  ~FIgcImport() override;

  // 1, or 5, 6, 8, 11, 12, 13 (FImportResult); never 3: one flight per file.
  int Import(CFlight* flight) override;
  // The header text to the flight, the base's analysis, then the declared points to its task,
  // matched on the charts' current chart (a first flight chooses it first).
  void PostProcess(FFlightChartManager* charts, bool firstFlight) override;

  // 0, or 13 without a file.
  int PrepareImport(FTextFile* file);
  // 0 when the body was read to its end; else 6, 8, 11 or 12.
  int ReadRecords(FTextFile* file);

  // The record readers; each returns a record status (FRecordStatus, or 1, 2, 3, 14).
  int ReadRecorderId(FTextFile* file);
  // The header block after the A record: H, L, I and J records in any order, up to the first
  // record of the body, which is put back. Each header is read by its code; a missing one
  // that every recorder writes is warned of once at the end. 256, 4096 at the end of the file,
  // a limit, or 4102 when the datum choice was cancelled.
  int ReadHeaders(FTextFile* file);
  // One H line by its code: the date, the fix accuracy, the datum or a tagged header.
  int ReadHeaderLine(const FItem& line);
  int ReadHeaderLine(const FIgcRecord& line);
  // The next record of the body, or a run of fixes up to the next record that is not one: the
  // status of the last record read.
  int ReadBody(FTextFile* file);
  int ReadFix(FIgcFix& record);
  // At the first fix: the flight's record blocks for the fixes the rest of the file can hold.
  void ReserveFixes(FTextFile* file, const FIgcRecord& firstFix);
  int ReadTask(FTextFile* file, const FIgcRecord& record);
  int ReadLogbook(const FIgcRecord& record);

  // Records put back are kept as their items (line number and text) and read again first.
  void PutBack(const FItem& record) { pending_.push_back(record); }
  bool TakePending(FItem& record);
  bool HasPending() const { return !pending_.empty(); }

  // Items: id = start column + finish column × 65536, name = the three-letter code.
  // Handing the list out for change forgets the last lookup.
  FItemList& GetFixExtensions() {
    for (FoundExtension& found : foundExtensions_) found = {};
    fixLookups_.valid = false;
    return fixExtensions_;
  }
  // The extension of the three-letter code, case ignored; null when the I record declared none.
  const FItem* FindFixExtension(const char* code) const;
  // The extensions every fix reads, found together once rather than one by one on every fix.
  struct FixExtensionLookups {
    bool valid = false;
    const FItem* enl = nullptr;
    const FItem* lad = nullptr;
    const FItem* lod = nullptr;
    // The ENL field as the word of eight characters that ends with it: the length of line it
    // needs and the mask of the bytes before the field. 0 when the field is not read that way.
    std::size_t enlEnd = 0;
    std::uint64_t enlBefore = 0;
  };
  const FixExtensionLookups& GetFixExtensionLookups() const {
    if (!fixLookups_.valid) FindFixExtensionLookups();
    return fixLookups_;
  }
  DWORD GetTaskOption() const { return taskOption_; }
  int GetDeclaredPointCount() const { return static_cast<int>(declaredPoints_.size()); }
  const FIgcTaskPoint& GetDeclaredPoint(int i) const { return *declaredPoints_[static_cast<size_t>(i)]; }

 private:
  void FindFixExtensionLookups() const;
  // Reads one record of a declaration that must be a C line (take-off or landing): 256 when
  // it was one, 4096 at the end of the file, a limit status, or -4 with the record put back.
  int ReadDeclarationEnd(FTextFile* file);
  // The altitude a fix is stored with while every fix before it had pressure altitude 0: its GPS
  // altitude while its pressure altitude is 0 too, as the flight will want them if no fix has
  // another; at the first that has, the fixes before it go back to 0 and its pressure is taken.
  LONG AltitudeWhilePressureIsZero(const FIgcFix& record);
  // A recorder without a pressure sensor writes 0: when every fix has it and the GPS altitudes
  // vary, the flight keeps them, with one warning; else the fixes go back to 0.
  void UseGpsWhenPressureIsMissing();
  // The fixes stored with their GPS altitudes while the pressure read 0 back at 0.
  void ZeroTheRunsAltitudes();
  // Appends the declared points' waypoints to the flight's task.
  void AddDeclaredPoints(FFlightChartManager* charts, bool firstFlight);

  FItemList fixExtensions_;
  // The codes FindFixExtension was asked for on every fix (ENL, LAD, LOD) and what it found.
  struct FoundExtension {
    char code[3] = {};
    const FItem* item = nullptr;
  };
  mutable FoundExtension foundExtensions_[4];
  mutable FixExtensionLookups fixLookups_;
  DWORD taskOption_ = 0;
  std::deque<FItem> pending_;
  std::vector<std::unique_ptr<FIgcTaskPoint>> declaredPoints_;
  // The fixes read since the flight was empty while every one had pressure altitude 0: stored
  // with their GPS altitudes, so that a flight of them needs no second pass.
  struct ZeroPressureRun {
    bool started = false;
    // The flight's fixes before the run.
    LONG from = 0;
    LONG firstGpsAltitude = 0;
    bool gpsVaries = false;
    FItem firstLine;
  };
  ZeroPressureRun zeroPressure_;
  bool pressureSeen_ = false;
  // Fixes the flight's blocks were reserved for; 0 until the first fix.
  LONG reservedFixes_ = 0;
  // The body's record, kept from line to line so that one line's storage serves the next.
  std::unique_ptr<FIgcFix> bodyRecord_;
  // The fix handed to the flight, given anew for each line rather than made and ended.
  FFlightFix appendedFix_;
  // Some recorders write every second twice: a B line the same as the last one read is dropped
  // and only counted, so that a whole flight of them stays below the warning limit.
  FRepeatedLine lastFixLine_;
  LONG repeatedFixes_ = 0;
};
