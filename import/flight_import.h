#pragma once
// FFlightImport: the base of every importer that reads a recorder file into flights. The
// document picks the importer class from the file's extension, then for each flight of the file
// creates an empty CFlight and calls NextFlight, Import and, when the flight has fixes,
// PostProcess. The importer counts the errors and warnings it logs against line-numbered
// records, checks the limits of the "IMPORT" options and collects the flight's header text.
// It owns neither the flight nor the file it reads. It reports into the sink and shows its
// progress on the progress its maker hands it, both of which outlive it.
#include <memory>
#include <vector>

#include "foundation/object.h"
#include "foundation/time_of_day.h"
#include "geo/geo_point.h"
#include "platform/core/cstring.h"
#include "platform/core/types.h"
#include "storage/datum_list.h"
#include "storage/file_type_list.h"

class CFlight;
class FFlightChartManager;
class FFlightImport;
class FItem;
class FReportSink;
class FWorkProgress;

// Results of Import that cross to the document.
enum FImportResult : int {
  kImportLastFlight = 1,
  kImportMoreFlights = 3,
  kImportFileError = 5,
  kImportNoHeader = 6,
  kImportUnsupported = 7,
  kImportCancelled = 8,
  kImportOutsideChart = 9,
  kImportNoFixes = 10,
  kImportErrorLimit = 11,
  kImportWarningLimit = 12,
  kImportLogicError = 13,
  kImportSystemError = 14,
};

// Statuses the record readers return to their callers; they never reach the document.
enum FRecordStatus : int {
  kRecordOk = 256,
  kRecordEndOfFile = 257,
  kRecordSkippedFix = 258,
  kRecordHeaderEndOfFile = 4096,
  kRecordError = 4097,
  kRecordErrorLimit = 4098,
  kRecordWarningLimit = 4099,
  kRecordOutsideRange = 4100,
  kRecordCompanionMissing = 4101,
  kRecordCancelled = 4102,
  kRecordUnsupportedUnits = 4103,
  kRecordUnsupportedHeader = 4104,
  kRecordNoSource = 4105,
  kRecordOutOfSequence = -3,
  kRecordBelongsLater = -4,
  kRecordUnknownType = -5,
};

// Kinds of flight files by extension.
enum FFlightFileKind : int {
  kFlightKindFlight = 0,
  kFlightKindEwTrace = 1,
  kFlightKindEwText = 2,
  kFlightKindFilser = 3,
  kFlightKindIgc = 4,
  kFlightKindCambridge = 5,
  kFlightKindGarmin = 6,
  kFlightKindOther = 7,
};

// The buffer the importers read their text files with.
inline constexpr int kImportBufferSize = 8190;
// What CheckSourceDatum's dialog gives for Cancel.
inline constexpr WORD kNoDatumChosen = 0xFFFF;

// 0 to 7 from the extension of the file-name component (case ignored).
int GetFlightFileKind(const CString& path);
// The kind when it is 1 to 6; else the type whose extension "IMPORT,TextFile,igc" names (0
// when it names none).
int GetImportType(const CString& path);
CString PathLowered(const CString& path);

// One flight format the importer reads: its extension, its file type (which is also its
// import kind) and the maker of its importer (null when the importer cannot be allocated).
struct FFlightFormat {
  const char* extension;
  int fileTypeId;
  FFlightImport* (*make)(const CString& path, FReportSink& reports, FWorkProgress& progress);
};

// The formats in the order the import prompt offers them.
const std::vector<FFlightFormat>& GetFlightFormats();
// A new importer for an import kind (GetImportType); null for a kind no format reads.
FFlightImport* MakeFlightImporter(int kind, const CString& path, FReportSink& reports, FWorkProgress& progress);

// The file types the import prompt offers, in its order.
class FImportTypeList : public FFileTypeList {
 public:
  FImportTypeList();
};

class FFlightImport : public FObject {
 public:
  FFlightImport(const CString& sourcePath, FReportSink& reports, FWorkProgress& progress);
  ~FFlightImport() override = default;

  // Sets the flight first; the result is one of FImportResult.
  virtual int Import(CFlight* flight) = 0;
  // After Import, with the flight read. The document hands in its chart manager (null without
  // one) and whether the flight comes to it empty, where a flight chooses its own chart.
  virtual void PostProcess(FFlightChartManager* charts, bool firstFlight);
  virtual bool FindTakeOffAndLanding() { return true; }
  virtual void NextFlight() { flightNumber_ = 0; }

  void ResetCounts();
  const CString& GetSourcePath() const { return sourcePath_; }
  // The file name in lower case.
  CString GetSourceFileName() const;
  // The path itself for flight numbers below 2; else folder, title, " [n]" and extension, lower
  // case.
  CString GetSourceName(const CString& path) const;
  // Empties the header text and stamps the flight with the import source; 0.
  int SetFlightSource(const CString& textFilePath);

  // Asked before every line: the common case, no message yet, answered inline.
  bool IsErrorLimitReached() const { return errors_ > 0 && IsCountAtLimit(errors_, ErrorLimit()); }
  bool IsWarningLimitReached() const { return warnings_ > 0 && IsCountAtLimit(warnings_, WarningLimit()); }
  // Log the message (id, %1 = argument) against the record, count it; give back result.
  int ReportError(const FItem& record, UINT messageId, int result, const CString& argument = CString());
  int ReportWarning(const FItem& record, UINT messageId, int result, const CString& argument = CString());
  int CountSkippedFix();
  // The flight's answer (AppendFix) to a fix of that time of day. A step back of the clock
  // (10367) opens a run of refused fixes that ends at the next fix stored: its first fix is one
  // error naming the gap, so a dense log that steps back minutes does not reach the error limit
  // a fix at a time; the others are counted, and logged when the run ends (or the flight does).
  // A repeated time (10366) is a warning when warnRepeats is set.
  void NoteFixAnswer(const FItem& record, LONG refused, LONG seconds, bool warnRepeats);
  void EndClockStep();
  // 256, or 4102 when the user cancels the datum choice.
  int CheckSourceDatum(const CString& datumName);
  int CheckSourceDatumCode(LONG datumCode);

  CFlight* GetFlight() const { return flight_; }
  FReportSink& Reports() const { return reports_; }
  FWorkProgress& Progress() const { return progress_; }
  // Sets the flight first and marks its altitudes with the flag; false for no flight.
  bool TakeFlight(CFlight* flight, DWORD altitudeFlag);
  void SetFlight(CFlight* flight) { flight_ = flight; }
  int GetErrors() const { return errors_; }
  int GetWarnings() const { return warnings_; }
  int GetSkippedFixes() const { return skippedFixes_; }
  int GetFlightNumber() const { return flightNumber_; }
  // Where the next flight of the file starts; -1 before the file has been read.
  LONG GetResumeOffset() const { return resumeOffset_; }
  void SetFlightNumber(int number) { flightNumber_ = number; }
  CString& HeaderText() { return headerText_; }
  const CString& GetHeaderText() const { return headerText_; }
  CString& LogbookText() { return logbookText_; }

 protected:
  // Shows the source datum dialog; the chosen code or kNoDatumChosen.
  virtual WORD AskSourceDatum(const CString& datumName);
  bool IsCountAtLimit(int count, long long limit) const;
  long long ErrorLimit() const;
  long long WarningLimit() const;

  // The last fix kept, as numbers: copying a point and a time with their texts cost every fix.
  double previousLatitude_ = -2147483647.0;
  double previousLongitude_ = -2147483647.0;
  LONG previousSeconds_ = 0;
  bool previousTimeDefined_ = false;
  CString sourcePath_;
  FReportSink& reports_;
  FWorkProgress& progress_;
  LONG resumeOffset_ = -1;
  int skippedFixes_ = 0;
  // The time of day of the last fix stored; the fixes refused since the clock stepped back.
  LONG lastStoredSeconds_ = -1;
  LONG steppedBackFixes_ = 0;
  int errors_ = 0;
  int warnings_ = 0;
  CFlight* flight_ = nullptr;
  int flightNumber_ = 0;
  CString headerText_;
  CString logbookText_;
  // The "IMPORT" limits once read; -1 before.
  mutable long long errorLimit_ = -1;
  mutable long long warningLimit_ = -1;

 private:
  // The program's datums, named from its compiled-in string table: made once for the run, not at
  // each import (nor at each datum line: a damaged file repeats the line thousands of times).
  static const FDatumList& Datums();
};
