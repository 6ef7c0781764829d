/*
 * Reads comma-separated recorder text, one flight per call of Import. ReadRecord fetches a line
 * and lets the record classify it by its key; ReadFlight then hands it to the reader for that
 * kind, which takes the remaining fields off the front in file order. A FLIGHT record ends the
 * current flight, and the offset behind it is kept so that the next Import resumes there.
 * NextFlight has to be called between the two imports, since it makes the number read from that
 * record the current one. Task points are gathered during the flight and given to its task only at
 * the end.
 */
#include "import/filser_import.h"

#include <memory>

#include "flight/flight.h"
#include "flight/flight_fix.h"
#include "foundation/csv_list.h"
#include "foundation/dword_option.h"
#include "foundation/p_decimal.h"
#include "foundation/reporting.h"
#include "foundation/string_ids.h"
#include "foundation/text_file.h"
#include "import/string_ids.h"
#include "geo/waypoint.h"
#include "messages/outside_text.h"
#include "messages/str_build.h"
#include "messages/work_progress.h"
#include "tasks/task.h"
#include "waypoints_ui/waypoint_document.h"
#include "waypoints/waypoints.h"

namespace {

// Task-point names are matched down to this many characters.
constexpr int kShortestTaskPointName = 4;

bool StartsWith(const CString& text, const char* start) { return text.Find(start) == 0; }

// The prefix is the length of the key word, so FLIGHT2 with 6 gives 2. The cast keeps only the low
// 16 bits of a larger number.
WORD NumberAfter(const CString& key, int prefix) {
  return static_cast<WORD>(PDecimal::FromText(key.Mid(prefix)).ToInt());
}

}  // namespace

// One record object serves all lines of a flight, so the old fields are removed first. The item is
// kept whole for the reports, as the fields are used up while reading. The record number changes
// only with flight and task-point records and otherwise keeps its last value.
int FFilserRecord::Classify(const FItem& line) {
  item_ = line;
  RemoveAll();
  AssignCopies(FCSVList(line.GetName(), TRUE));
  const CString key = TakeField();
  // Must be tested before FLIGHT, which is a prefix of it; otherwise statistics would start a new
  // flight.
  if (StartsWith(key, "FLIGHTSTAT")) return kFilserStatistics;
  if (StartsWith(key, "FLIGHT")) {
    recordNumber_ = NumberAfter(key, 6);
    return kFilserFlight;
  }
  if (StartsWith(key, "STATPNT")) {
    recordNumber_ = NumberAfter(key, 7);
    return kFilserTaskPoint;
  }
  if (StartsWith(key, "DATE")) return kFilserDate;
  if (StartsWith(key, "GPS")) return kFilserGps;
  if (StartsWith(key, "BAD")) return kFilserBad;
  return kFilserOther;
}

int FFilserImport::ReadRecord(FTextFile& file, FFilserRecord& record) {
  // The limits are tested before a line is read, so the line at which the import stops is not
  // consumed.
  if (IsErrorLimitReached()) return kRecordErrorLimit;
  if (IsWarningLimitReached()) return kRecordWarningLimit;
  FItem line;
  if (!file.ReadNumberedLine(line, TRUE)) return kFilserEndOfFile;
  // The text is converted before it is split, and the line keeps its id, which the reports show as
  // the line number.
  const int kind = record.Classify(FItem(line.GetId(), StrFromOutside(line.GetName())));
  progress_.Set(file.GetNextLineOffset());
  return kind;
}

int FFilserImport::Import(CFlight* flight) {
  if (!TakeFlight(flight, kFlightPressureAltitudes)) return kImportLogicError;
  options_ = FDwordOption("IMPORT", "Filser", 1).GetValue();
  FTextFile file(sourcePath_, kImportBufferSize);
  if (!file.OpenSourceForReading()) return kImportFileError;
  const int result = ReadFlight(file);
  // A run of refused fixes may last to the end of the flight; this writes its total, whatever the
  // result was.
  EndClockStep();
  file.Close();
  return result;
}

int FFilserImport::ReadFlight(FTextFile& file) {
  FFilserRecord record;
  if (resumeOffset_ == -1) {
    // Whatever comes before the first flight record is skipped.
    for (;;) {
      // Nothing is reported in this loop, so a VERSION line or an unknown key before the first
      // flight counts as no error.
      const int kind = ReadRecord(file, record);
      if (kind == kFilserFlight) break;
      if (kind == kFilserEndOfFile) return kImportNoHeader;
    }
    flightNumber_ = record.GetRecordNumber();
  } else {
    // Reading up to the offset keeps the log's line numbers those of the file.
    if (!file.SkipToOffset(resumeOffset_)) return kImportFileError;
    // Each flight starts with its own counts and without a last stored time; its first fix is not
    // measured against the flight before.
    ResetCounts();
  }
  // Comes after the flight number is known, because the source name of a second or later flight
  // contains it.
  SetFlightSource(sourcePath_);
  taskPoints_.clear();
  taskPointRead_ = false;
  tooManyTaskPoints_ = false;
  progress_.Begin(kIdsImportingFlight, static_cast<LPARAM>(file.GetLength() - file.GetNextLineOffset()));
  int result = 0;
  WORD lastNumber = static_cast<WORD>(flightNumber_);
  while (result == 0) {
    const int kind = ReadRecord(file, record);
    switch (kind) {
      case kFilserFlight:
        lastNumber = record.GetRecordNumber();
        result = kImportMoreFlights;
        break;
      case kFilserStatistics:
        break;
      case kFilserTaskPoint:
        lastNumber = record.GetRecordNumber();
        ReadTaskPoint(record);
        break;
      case kFilserDate:
        ReadDate(record);
        break;
      case kFilserGps:
      // BAD records are read like GPS records: a BAD,POS line gives a fix too.
      case kFilserBad:
        ReadPositionRecord(record);
        break;
      case kFilserEndOfFile:
        result = kImportLastFlight;
        break;
      case kRecordErrorLimit:
        result = kImportErrorLimit;
        break;
      case kRecordWarningLimit:
        result = kImportWarningLimit;
        break;
      default:
        // One unknown record never costs the flight read so far.
        ReportError(record.GetItem(), kIdsRecordTypeUnknown, kRecordError);
        break;
    }
  }
  // The existing task is used if there is one, and ReplaceTask is asked only without it.
  if (taskPointRead_ && !tooManyTaskPoints_ && (flight_->GetTask() || flight_->ReplaceTask()))
    flight_->GetTask()->AppendWaypoints(taskPoints_);
  taskPoints_.clear();
  progress_.End();
  nextFlight_ = lastNumber;
  // The FLIGHT record that ended this flight has been read already, so the next import starts with
  // the line after it.
  resumeOffset_ = file.GetNextLineOffset();
  return result;
}

void FFilserImport::PostProcess(FFlightChartManager* charts, bool firstFlight) {
  if (flight_) flight_->SetHeaderText(headerText_);
  FFlightImport::PostProcess(charts, firstFlight);
}

void FFilserImport::ReadPositionRecord(FFilserRecord& record) {
  // The key is off already, so five fields must remain: kind, longitude, latitude, altitude and
  // time. GPS,POS,-1.0,52.0 leaves three and is an error. The count is tested before the kind, so
  // a short FSTART is reported as well.
  if (record.GetCount() <= 4) {
    ReportError(record.GetItem(), kIdsRecordTooShort, kRecordError);
    return;
  }
  // FSTART, FSTOP, TPn and the other kinds carry no fix.
  if (StartsWith(record.TakeField(), "POS")) ReadFix(record);
}

void FFilserImport::ReadFix(FFilserRecord& record) {
  // The file gives longitude first, while FGeoPoint takes latitude first.
  const double longitude = PDecimal::FromText(record.TakeField()).GetValue();
  const double latitude = PDecimal::FromText(record.TakeField()).GetValue();
  const FGeoPoint position(latitude, longitude);
  if (!position.IsInMercatorBounds()) {
    ReportWarning(record.GetItem(), kIdsOutsideRange, kRecordOutsideRange, StrLoad(kIdsCoordinates));
    return;
  }
  double altitude = PDecimal::FromText(record.TakeField()).GetValue();
  if (options_ & kAltitudesInFeet) altitude /= kFeetPerMetre;
  // A fix without a time would escape the flight's order checks.
  const FTime time = FTime::FromText(record.TakeField(), TRUE);
  if (!time.IsDefined()) {
    ReportError(record.GetItem(), kIdsInvalidTimeOfDay, kRecordError);
    return;
  }
  FFlightFix fix(nullptr, position, altitude, time);
  BOOL stored = 0;
  // Answer 0 means stored. A repeated timestamp is dropped without a warning here.
  NoteFixAnswer(record.GetItem(), flight_->AppendFix(fix, -1, stored), time.GetSeconds(), false);
}

void FFilserImport::ReadDate(FFilserRecord& record) {
  const CString text = record.TakeField();
  // Day, month and year are taken by position, 29.05.16 as 29, 05 and 16; the separators are not
  // looked at. An empty field goes the same way as an invalid date, and the flight's date is then
  // left as it was.
  const FDate date = text.IsEmpty() ? FDate() : FDate::FromParts(text.Mid(0, 2), text.Mid(3, 2), text.Mid(6, 2));
  if (!date.IsDefined()) {
    ReportError(record.GetItem(), kIdsInvalidDate, kRecordError);
    return;
  }
  flight_->SetDate(date);
}

void FFilserImport::ReadTaskPoint(FFilserRecord& record) {
  if (record.GetCount() <= 4) {
    ReportError(record.GetItem(), kIdsRecordTooShort, kRecordError);
    return;
  }
  const CString label = record.TakeField();
  const CString name = record.TakeField();
  FWaypoint waypoint;
  FWaypoints* chart = (options_ & kChartTaskPoints) ? GetChartWaypoints() : nullptr;
  // A waypoint found on the chart replaces the file's point entirely, and the coordinates in the
  // record are not read.
  if (chart) waypoint = chart->FindByName(name, kShortestTaskPointName, TRUE);
  if (waypoint.IsUndefined()) {
    const double longitude = PDecimal::FromText(record.TakeField()).GetValue();
    const double latitude = PDecimal::FromText(record.TakeField()).GetValue();
    FGeoPoint position(latitude, longitude);
    if (!position.IsInMercatorBounds()) {
      ReportWarning(record.GetItem(), kIdsOutsideRange, kRecordOutsideRange, StrLoad(kIdsCoordinates));
      position = FGeoPoint::Undefined();
    }
    waypoint = FWaypoint(position, name, label);
  }
  // Set even for a point that is left out below, so the flight still gets a task object.
  taskPointRead_ = true;
  // A point without position is left out, as the task leaves it out.
  if (waypoint.GetGeoPoint().IsUndefined() || tooManyTaskPoints_) return;
  if (taskPoints_.size() >= static_cast<size_t>(FTask::kMostPoints)) {
    // The flag makes later points return above, so the damage is reported once per flight.
    tooManyTaskPoints_ = true;
    taskPoints_.clear();
    ReportCorrupt("FlsrImp:RdTskPt:E001", record.GetItem().GetName(), nullptr);
    return;
  }
  taskPoints_.push_back(waypoint);
}

FWaypoints* FFilserImport::GetChartWaypoints() const {
  const FWaypointDocument* document = GetWaypointDocument();
  return document ? document->GetChartWaypoints() : nullptr;
}
