#include "import/igc_import.h"

#include <algorithm>
#include <string_view>

#include "charts/flight_chart.h"
#include "charts/flight_chart_manager.h"
#include "flight/flight.h"
#include "flight/flight_fix.h"
#include "flight/string_ids.h"
#include "foundation/dword_option.h"
#include "foundation/seconds_after.h"
#include "foundation/text_file.h"
#include "import/header_labels.h"
#include "import/igc_body_records.h"
#include "import/igc_record.h"
#include "import/string_ids.h"
#include "geo/waypoint.h"
#include "graphics/application.h"
#include "messages/message.h"
#include "messages/str_build.h"
#include "messages/work_progress.h"
#include "tasks/task.h"

namespace {

// A flight's header text: source, stamp, recorder and a dozen H lines come to a few hundred bytes.
constexpr int kHeaderTextRoom = 1024;

// What a header reader returns when its line could not be read: 4096 at the end of the file, a
// limit as it came; 0 when a record was read.
int HeaderReadFailure(int letter) {
  if (letter == kRecordEndOfFile) return kRecordHeaderEndOfFile;
  if (letter == kRecordErrorLimit || letter == kRecordWarningLimit) return letter;
  return 0;
}

bool IsLimit(int status) { return status == kRecordErrorLimit || status == kRecordWarningLimit; }

int LimitResult(int status) { return status == kRecordErrorLimit ? kImportErrorLimit : kImportWarningLimit; }

// The headers read before the body take a header that belongs later as read.
int LaterIsOk(int status) { return status == kRecordBelongsLater ? kRecordOk : status; }

// The fixes the rest of the file holds when its lines are as long as the first fix's (its text
// and at least a line end): recorders write every B line alike, and other lines are few. Held
// to a million fixes (eleven days at one a second), so a huge file reserves no more than 25 MB.
// A guess short of the fixes costs nothing: the flight adds blocks as it needs them.
LONG FixesInRestOfFile(LONGLONG bytesLeft, int fixLineLength) {
  constexpr LONGLONG kMostReserved = 1000000;
  return static_cast<LONG>(std::clamp<LONGLONG>(bytesLeft / (fixLineLength + 1) + 1, 0, kMostReserved));
}

}  // namespace

FIgcImport::FIgcImport(const CString& sourcePath, FReportSink& reports, FWorkProgress& progress)
    : FFlightImport(sourcePath, reports, progress) {}

FIgcImport::~FIgcImport() = default;

bool FIgcImport::TakePending(FItem& record) {
  if (pending_.empty()) return false;
  record = pending_.front();
  pending_.pop_front();
  return true;
}

const FItem* FIgcImport::FindFixExtension(const char* code) const {
  FoundExtension* free = nullptr;
  for (FoundExtension& found : foundExtensions_) {
    if (found.code[0] == 0) {
      if (!free) free = &found;
    } else if (found.code[0] == code[0] && found.code[1] == code[1] && found.code[2] == code[2]) {
      return found.item;
    }
  }
  // Compared in place, without the list's case-folded copies.
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  const FItem* match = nullptr;
  for (int i = 0; !match && i < static_cast<int>(fixExtensions_.GetCount()); ++i) {
    const FItem* item = fixExtensions_.GetItemAt(i);
    const std::string_view name = item->GetNameRef().view();
    if (name.size() == 3 && lower(name[0]) == lower(code[0]) && lower(name[1]) == lower(code[1]) &&
        lower(name[2]) == lower(code[2])) {
      match = item;
    }
  }
  if (free && code[0] != 0 && code[1] != 0 && code[2] != 0) *free = {{code[0], code[1], code[2]}, match};
  return match;
}

void FIgcImport::FindFixExtensionLookups() const {
  fixLookups_ = {true, FindFixExtension("ENL"), FindFixExtension("LAD"), FindFixExtension("LOD")};
  if (const FItem* enl = fixLookups_.enl) {
    const int start = enl->GetId() & 0xFFFF;
    const int finish = enl->GetId() >> 16;
    const int width = finish - start + 1;
    // The I record declares extensions from column 36 on, so the word never starts before the line.
    if (start >= 1 && width >= 1 && width <= 8 && finish >= 8) {
      fixLookups_.enlEnd = static_cast<std::size_t>(finish);
      // A field of all eight bytes has none before it (and a shift by 64 is no shift at all).
      fixLookups_.enlBefore = width == 8 ? 0 : ~std::uint64_t{0} >> (8 * width);
    }
  }
}

int FIgcImport::Import(CFlight* flight) {
  SetFlight(flight);
  if (!flight_) return kImportLogicError;
  FTextFile file(sourcePath_, kImportBufferSize);
  if (!file.OpenSourceForReading()) return kImportFileError;
  // The length read when the file was opened: asking again costs a system call each time.
  progress_.Begin(kIdsImportingFlight, static_cast<LPARAM>(file.GetStatusSize()));
  reservedFixes_ = 0;
  int status = PrepareImport(&file);
  if (status == 0) status = ReadRecords(&file);
  EndClockStep();
  if (repeatedFixes_ > 0) WriteLogLine(FMessage::WithNumber(kIdsRepeatedFixesDropped, static_cast<int>(repeatedFixes_)).GetText());
  flight_->ReleaseReserve();
  if (!logbookText_.IsEmpty()) {
    headerText_ += "\r\n";
    StrAppendLine(headerText_, ImportLabelledFromId(kIdsLogbookData, CString()));
    headerText_ += logbookText_;
  }
  file.Close();
  progress_.End();
  return status == 0 ? kImportLastFlight : status;
}

int FIgcImport::PrepareImport(FTextFile* file) {
  if (!file || !flight_) return kImportLogicError;
  // Section, key and default given apart: a descriptor text would be split anew on every import.
  const DWORD altitudeFlag =
      FDwordOption("IMPORT", "IgcAltitude", 0).GetValue() != 0 ? kFlightGpsAltitudes : kFlightPressureAltitudes;
  flight_->SetFlightFlags((flight_->GetFlightFlags() & ~(kFlightGpsAltitudes | kFlightPressureAltitudes)) | altitudeFlag);
  taskOption_ = FDwordOption("IMPORT", "IgcTask", 2).GetValue();
  declaredPoints_.clear();
  SetFlightSource(file->GetPath());
  // Room for the header lines of most files at once, not grown line by line.
  headerText_.Preallocate(kHeaderTextRoom);
  AppendImportLabelledFromId(headerText_, kIdsHeaderSource, file->GetPath());
  headerText_ += "\r\n";
  // The flight's own stamp of its import: one clock reading for both.
  AppendImportLabelledFromId(headerText_, kIdsHeaderImported, flight_->GetAuditTimeStamp());
  headerText_ += "\r\n";
  return 0;
}

int FIgcImport::ReadRecords(FTextFile* file) {
  if (!file) return kImportLogicError;
  // The result a header reader's status ends the import with; 0 to go on.
  const auto ended = [](int status) -> int {
    if (status == kRecordHeaderEndOfFile) return kImportNoHeader;
    if (status == kRecordCancelled) return kImportCancelled;
    if (IsLimit(status)) return LimitResult(status);
    return 0;
  };
  if (const int result = ended(ReadRecorderId(file))) return result;
  if (const int result = ended(ReadHeaders(file))) return result;
  for (;;) {
    const int status = ReadBody(file);
    if (status == kRecordEndOfFile || status == kRecordHeaderEndOfFile) {
      UseGpsWhenPressureIsMissing();
      return 0;
    }
    if (IsLimit(status)) {
      // Cut short, the flight keeps the pressure altitudes as read.
      ZeroTheRunsAltitudes();
      return LimitResult(status);
    }
  }
}

int FIgcImport::ReadRecorderId(FTextFile* file) {
  FIgcRecorderID record(this);
  if (const int failed = HeaderReadFailure(record.ReadNext(file))) return failed;
  const int status = record.CheckRecordType(true);
  if (status == kRecordOk) record.AddToHeaderText();
  if (status == kRecordBelongsLater) record.PutBack();
  return LaterIsOk(status);
}

int FIgcImport::ReadBody(FTextFile* file) {
  if (!bodyRecord_) bodyRecord_ = std::make_unique<FIgcFix>(this);
  FIgcFix& record = *bodyRecord_;
  // A run of fixes is read here rather than one call a fix: a flight's body is nearly all fixes,
  // and the way back to the caller cost about as much as a fix's own bookkeeping.
  int letter;
  while ((letter = record.ReadNext(file)) == 'B') {
    if (reservedFixes_ == 0) ReserveFixes(file, record);
    const int status = ReadFix(record);
    if (status == kRecordEndOfFile || status == kRecordHeaderEndOfFile || IsLimit(status)) return status;
  }
  if (letter == kRecordEndOfFile || IsLimit(letter)) return letter;
  switch (letter) {
    case 'C':
      return ReadTask(file, record);
    case 'D':
    case 'E':
    case 'F':
    case 'G':
    case 'K':
      return kRecordOk;
    case 'L':
      return ReadLogbook(record);
    case 'H':
      if (record.Cols(3, 5) == "DTE") {
        if (ReadHeaderLine(record.GetItem()) == kRecordOk) {
          flight_->RemoveAllFixes();
          zeroPressure_ = {};
          pressureSeen_ = false;
          return ReportWarning(record.GetItem(), kIdsDateRestartsFlight, kRecordOk,
                               flight_->GetDate().FormatDayMonthYear('/'));
        }
      }
      [[fallthrough]];
    case 'A':
    case 'I':
    case 'J':
      return ReportWarning(record.GetItem(), kIdsRecordOutOfSequence, kRecordOutOfSequence, record.GetOwnTypeName());
    default:
      return ReportError(record.GetItem(), kIdsRecordTypeUnknown, kRecordUnknownType);
  }
}

void FIgcImport::ReserveFixes(FTextFile* file, const FIgcRecord& firstFix) {
  // From the start of the last line read, which is the fix's also when it was put back.
  const LONGLONG bytesLeft = file->GetStatusSize() - file->GetLastLineOffset();
  reservedFixes_ = FixesInRestOfFile(bytesLeft, static_cast<int>(firstFix.GetLine().size()));
  flight_->ReserveRecords(reservedFixes_);
}

int FIgcImport::ReadFix(FIgcFix& record) {
  const int status = record.Parse();
  if (status != kRecordOk) return status;
  const std::string_view line = record.GetLine();
  if (lastFixLine_.Repeats(line)) {
    ++repeatedFixes_;
    return status;
  }
  const FGeoPoint& position = record.GetPosition();
  const FTime& time = record.GetTime();
  if (position.GetLatitude() == previousLatitude_ && position.GetLongitude() == previousLongitude_ &&
      time.IsDefined() && previousTimeDefined_ && SecondsAfter(time.GetSeconds(), previousSeconds_) == 1)
    return status;
  previousLatitude_ = position.GetLatitude();
  previousLongitude_ = position.GetLongitude();
  previousSeconds_ = time.GetSeconds();
  previousTimeDefined_ = time.IsDefined();
  const bool pressure = (flight_->GetFlightFlags() & kFlightPressureAltitudes) != 0;
  const double altitude = static_cast<double>(pressure ? record.GetPressureAltitude() : record.GetGpsAltitude());
  // Parse leaves the time defined.
  FFlightFix& fix = appendedFix_;
  fix.SetImported(flight_, position.GetLatitude(), position.GetLongitude(), altitude, time.GetSeconds());
  if (pressure && !pressureSeen_) fix.SetAltitude(static_cast<double>(AltitudeWhilePressureIsZero(record)));
  BOOL stored = 0;
  const LONG refused = flight_->AppendFix(fix, static_cast<int>(record.GetEngineNoise()), stored);
  NoteFixAnswer(record.GetItem(), refused, time.GetSeconds(), true);
  return status;
}

int FIgcImport::ReadDeclarationEnd(FTextFile* file) {
  FIgcRecord record(this, 'C');
  const int letter = record.ReadNext(file);
  if (letter == kRecordEndOfFile) return kRecordHeaderEndOfFile;
  if (IsLimit(letter)) return letter;
  if (letter == 'C') return kRecordOk;
  // A short declaration: the record is the body's, never part of the declaration.
  record.PutBack();
  return ReportWarning(record.GetItem(), kIdsRecordTypeExpected, kRecordBelongsLater,
                       FIgcRecord::GetTypeName('C'));
}

int FIgcImport::ReadTask(FTextFile* file, const FIgcRecord& record) {
  FIgcTaskID declaration(record);
  declaration.Parse();
  declaration.AddToHeaderText();
  const int takeOff = ReadDeclarationEnd(file);
  if (takeOff == kRecordHeaderEndOfFile || IsLimit(takeOff)) return takeOff;
  if (!flight_ || !flight_->ReplaceTask()) return kImportSystemError;
  for (int i = 0; i < declaration.GetTurnPoints() + 2; ++i) {
    FIgcTaskPoint point(this);
    const int letter = point.ReadNext(file);
    if (letter == kRecordEndOfFile) return kRecordHeaderEndOfFile;
    if (IsLimit(letter)) return letter;
    const int status = point.Parse();
    // Only C lines belong to the declaration: a fix or a header after a short one is the body's.
    if (status == kRecordBelongsLater || status == kRecordOutOfSequence) point.PutBack();
    if (status == kRecordOk) declaredPoints_.push_back(std::make_unique<FIgcTaskPoint>(point));
  }
  if (taskOption_ & kTaskNameFromDeclaration) flight_->GetTask()->SetName(declaration.GetTaskText());
  const int landing = ReadDeclarationEnd(file);
  return landing == kRecordHeaderEndOfFile || IsLimit(landing) ? landing : kRecordOk;
}

int FIgcImport::ReadLogbook(const FIgcRecord& record) {
  const CString& text = record.GetItem().GetNameRef();
  if (text.GetLength() + logbookText_.GetLength() > kLogbookLimit) return kRecordOk;
  StrAppendLine(logbookText_, text.Mid(4));
  return kRecordOk;
}

void FIgcImport::PostProcess(FFlightChartManager* charts, bool firstFlight) {
  if (!flight_) return;
  flight_->SetHeaderText(headerText_);
  FFlightImport::PostProcess(charts, firstFlight);
  AddDeclaredPoints(charts, firstFlight);
}

void FIgcImport::AddDeclaredPoints(FFlightChartManager* charts, bool firstFlight) {
  // A first flight chooses its chart before its points are matched, not the chart open before;
  // a flight without a position is left to the document's own check.
  if (charts && firstFlight && !declaredPoints_.empty() &&
      !flight_->GetBoundingGeoRect().IsUndefined())
    charts->SelectChartForFlight(flight_);
  const FFlightChart* chart = charts ? charts->GetCurrentFlightChart() : nullptr;
  if (!chart || !chart->DoesProjectFlight(flight_)) return;
  for (const auto& point : declaredPoints_) {
    FWaypoint waypoint = point->MatchWaypoint(taskOption_);
    if (waypoint.IsUndefined()) waypoint = point->MakeWaypoint();
    if (FTask* task = flight_->GetTask()) task->AppendWaypoint(waypoint);
  }
}
