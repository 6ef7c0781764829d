/*
 * Holds what the flight importers share: choosing a file type, counting and logging faults,
 * watching the order of times, settling the datum and starting the final analysis. An importer
 * first takes the flight, then sets its source, and passes the answer to each appended fix to
 * NoteFixAnswer. The error and warning counts grow with the reports and are weighed against the
 * limits, so that a badly damaged file ends the import. EndClockStep has to follow the last fix,
 * and PostProcess runs on the flight that was taken.
 */
#include "import/flight_import.h"

#include "flight/flight.h"
#include "flight/string_ids.h"
#include "foundation/digit_picture.h"
#include "foundation/dword_option.h"
#include "foundation/file_definitions.h"
#include "foundation/item.h"
#include "foundation/last_made.h"
#include "foundation/paths.h"
#include "foundation/string_option.h"
#include "geo/geo_formats.h"
#include "import/source_datum_dialog.h"
#include "import/string_ids.h"
#include "messages/run_log.h"
#include "messages/message.h"
#include "messages/str_build.h"
#include "messages/str_edit.h"
#include "messages/trace_format.h"
#include "messages/work_progress.h"

int GetFlightFileKind(const CString& path) {
  const CString extension = StrLower(PathGetExtension(path));
  if (extension == "fli") return kFlightKindFlight;
  for (const FFlightFormat& format : GetFlightFormats()) {
    if (extension == format.extension) return format.fileTypeId;
  }
  return kFlightKindOther;
}

// The path's own extension decides if it names a type in the importable range. Otherwise the
// extension in the option IMPORT,TextFile is looked up, igc by default. 0 means that neither gave
// an importable type. The range tests rely on the importable ids lying between the two constants.
int GetImportType(const CString& path) {
  const int kind = GetFlightFileKind(path);
  if (kind >= kFlightKindEwTrace && kind <= kFlightKindGarmin) return kind;
  const CString named = StrLower(FStringOption("IMPORT", "TextFile", "igc").GetValue());
  const FFileDefinitions* types = GetFileDefinitions();
  const int type = types ? types->FindByExtension(named) : 0;
  return type >= kFlightKindEwTrace && type <= kFlightKindGarmin ? type : 0;
}

CString PathLowered(const CString& path) { return StrLower(path); }

// Keeps the order of the format table, with the entry for all files last.
FImportTypeList::FImportTypeList() {
  for (const FFlightFormat& format : GetFlightFormats()) AddValue(format.fileTypeId);
  AddValue(kFileTypeAllFiles);
}

FFlightImport::FFlightImport(const CString& sourcePath, FReportSink& reports, FWorkProgress& progress)
    : sourcePath_(sourcePath), reports_(reports), progress_(progress) {
  ResetCounts();
}

void FFlightImport::ResetCounts() {
  skippedFixes_ = 0;
  // -1 stands for no fix stored yet; 0 would be midnight, a valid time.
  lastStoredSeconds_ = -1;
  steppedBackFixes_ = 0;
  errors_ = 0;
  warnings_ = 0;
}

CString FFlightImport::GetSourceFileName() const { return StrLower(PathGetFileName(sourcePath_)); }

CString FFlightImport::GetSourceName(const CString& path) const {
  // Only the second and later flights of a file get a number: day.flx becomes day [2].flx for
  // flight 2.
  if (flightNumber_ < 2) return path;
  const CString title = PathGetTitle(path) + " [" + FormatByPicture(flightNumber_, kIntegerPicture) + "]";
  // Case kept, as on disk.
  return PathMake(PathGetFolder(path), title, PathGetExtension(path));
}

bool FFlightImport::TakeFlight(CFlight* flight, DWORD altitudeFlag) {
  // Stored even when null, so that a flight of an earlier import is not written to by mistake. The
  // flag is added to those the flight already has.
  flight_ = flight;
  if (!flight) return false;
  flight->SetFlightFlags(flight->GetFlightFlags() | altitudeFlag);
  return true;
}

int FFlightImport::SetFlightSource(const CString& textFilePath) {
  // The header text is gathered anew for each flight. The flight number must be set before this
  // call, as GetSourceName puts it in the name.
  headerText_.Empty();
  if (flight_) flight_->SetImportSource(GetSourceName(textFilePath));
  return 0;
}

namespace {

// Both a count and a rate per thousand fixes. Tested before every line: nothing is looked up
// while nothing was counted, and the fixes are counted only past the limit.
bool IsImportLimitReached(int count, long long limit, const CFlight* flight) {
  // With a limit of 10, 10 errors never stop the import. 11 errors stop it at 1000 fixes, since
  // 11000 > 10000, but not at 2000, since 11000 < 20000. Without fixes the count alone decides.
  if (count <= 0 || count <= limit) return false;
  const long long fixes = flight ? flight->CountRecords() : 0;
  return count * 1000LL > fixes * limit;
}

}  // namespace

// The limits are read from the profile once per import, at the first message counted, never on
// every line after it.
long long FFlightImport::ErrorLimit() const {
  if (errorLimit_ < 0) errorLimit_ = FImportErrorLimit().GetValue();
  return errorLimit_;
}

long long FFlightImport::WarningLimit() const {
  if (warningLimit_ < 0) warningLimit_ = FImportWarningLimit().GetValue();
  return warningLimit_;
}

bool FFlightImport::IsCountAtLimit(int count, long long limit) const { return IsImportLimitReached(count, limit, flight_); }

int FFlightImport::ReportError(const FItem& record, UINT messageId, int result, const CString& argument) {
  // The text is built only for a log that will hold it.
  if (FRunLog* runLog = GetRunLog(); runLog && runLog->HasLog()) {
    runLog->LogRecordError(&record, FMessage::WithArgument(messageId, argument).GetText());
  }
  // Counted with or without a log, because the limits depend on it.
  ++errors_;
  return result;
}

int FFlightImport::ReportWarning(const FItem& record, UINT messageId, int result, const CString& argument) {
  // The text is built only for a log that will hold it.
  if (FRunLog* runLog = GetRunLog(); runLog && runLog->HasLog()) {
    runLog->LogRecordWarning(&record, FMessage::WithArgument(messageId, argument).GetText());
  }
  ++warnings_;
  return result;
}

// Sorts the flight's answer to an appended fix into three cases: stored, repeated timestamp, and
// anything else, which is taken as a step back in time. A stored fix closes the current run and
// becomes the time that later steps are measured from.
void FFlightImport::NoteFixAnswer(const FItem& record, LONG refused, LONG seconds, bool warnRepeats) {
  if (refused == 0) {
    EndClockStep();
    lastStoredSeconds_ = seconds;
    return;
  }
  // A repeat neither ends a run of stepped-back fixes nor adds to it.
  if (refused == static_cast<LONG>(kIdsDuplicateTimestamp)) {
    if (warnRepeats) ReportWarning(record, kIdsDuplicateTimestamp, kRecordError);
    return;
  }
  // Every refused fix of the run is counted, but only the first one is reported.
  if (steppedBackFixes_++ > 0) return;
  // Nothing has been stored that the step could be measured from, so the general sequence error is
  // used.
  if (lastStoredSeconds_ < 0) {
    ReportError(record, kIdsTimeSequenceError, kRecordError);
    return;
  }
  constexpr LONG kDay = 86400;
  // The remainder is taken twice because it can be negative in C++. Stored 10:00:10 and refused
  // 10:00:05 give 5. Over midnight, stored 00:00:10 and refused 23:59:55 give -86385 first and
  // then 15.
  const LONG gap = ((lastStoredSeconds_ - seconds) % kDay + kDay) % kDay;
  if (FRunLog* runLog = GetRunLog(); runLog && runLog->HasLog()) {
    runLog->LogRecordError(&record, FMessage::WithThreeArguments(kIdsClockSteppedBack, StrFromInt(gap),
                                                                 FTime::FromSeconds(seconds % kDay).Format24Hour(),
                                                                 FTime::FromSeconds(lastStoredSeconds_ % kDay).Format24Hour())
                                        .GetText());
  }
  ++errors_;
}

// Writes how many fixes the run lost, the first included, and makes ready for the next run. Does
// nothing without an open run, so it can be called after each stored fix and again at the end.
void FFlightImport::EndClockStep() {
  if (steppedBackFixes_ == 0) return;
  WriteLogLine(FMessage::WithNumber(kIdsSteppedBackFixesRefused, static_cast<int>(steppedBackFixes_)).GetText());
  steppedBackFixes_ = 0;
}

int FFlightImport::CountSkippedFix() {
  ++skippedFixes_;
  return kRecordSkippedFix;
}

const FDatumList& FFlightImport::Datums() {
  // Built at the first call and then shared by all importers.
  static const FDatumList datums;
  return datums;
}

namespace {

// Nearly every file names the same datum: its line is kept beside the name it was made for.
const CString& SourceDatumLine(const CString& datumName) {
  thread_local FLastMade<CString, CString> line;
  return line.Get(datumName, [&] { return FMessage::WithArgument(kIdsSourceDatum, datumName).GetText(); });
}

}  // namespace

// Looks for the datum in three steps: by the name in the file, by the option IMPORT,DefaultDatum,
// and last by asking the user. The code found goes to the flight, and the name from the file goes
// into the header text in each case.
int FFlightImport::CheckSourceDatum(const CString& datumName) {
  const FDatumList& datums = Datums();
  LONG code = 0;
  bool chosen = false;
  if (const FItem* named = datums.FindByName(datumName, TRUE)) {
    code = named->GetId();
  } else {
    const LONG fallback = static_cast<LONG>(FDwordOption("IMPORT", "DefaultDatum", 0).GetValue());
    if (datums.FindById(fallback)) {
      code = fallback;
    } else {
      const WORD answer = AskSourceDatum(datumName);
      // Left before the flight or the header text is changed.
      if (answer == kNoDatumChosen) return kRecordCancelled;
      code = answer;
      chosen = true;
    }
  }
  if (flight_) flight_->SetGpsDatum(static_cast<WORD>(code));
  StrAppendWithBlank(headerText_, SourceDatumLine(datumName));
  // Only an answer from the user adds a second note, which names the datum taken in place of the
  // file's.
  if (chosen) {
    const FItem* taken = datums.FindById(code);
    StrAppendWithBlank(headerText_,
                       FMessage::WithArgument(kIdsImportedAsDatum, taken ? taken->GetName() : CString()).GetText());
  }
  StrAppendLine(headerText_, CString());
  return kRecordOk;
}

int FFlightImport::CheckSourceDatumCode(LONG datumCode) {
  const FDatumList& datums = Datums();
  const FItem* named = datums.FindById(datumCode);
  // An unknown code is turned into a text with its number and passed on as the name, so the
  // question and the header can still show it.
  return CheckSourceDatum(named ? named->GetName()
                                : FMessage::WithArgument(kIdsIgcDatumCode, FormatByPicture(datumCode, kIntegerPicture))
                                      .GetText());
}

WORD FFlightImport::AskSourceDatum(const CString& datumName) { return FSourceDatumDialog(datumName).Run(); }

void FFlightImport::PostProcess(FFlightChartManager*, bool) {
  if (!flight_) return;
  // The range is the number of fixes, and the analysis reports its progress within it.
  // FindTakeOffAndLanding lets an importer decide whether the flight is cut out of the recording;
  // the Filser one answers false.
  progress_.Begin(kIdsAnalysingFlight, flight_->CountRecords());
  flight_->AnalyseImport(FindTakeOffAndLanding() ? 1 : 0, progress_);
  progress_.End();
}
