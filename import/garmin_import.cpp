/*
 * Turns track text into flights, one for each call of Import on the same importer. The first call
 * reads the header; a later one restores the saved point and skips to resumeOffset_. ReadTrack
 * then adds points until the date changes or the file ends, and at a change it saves the point
 * already read for the next call. FGarminRecord carries the current line between these steps: its
 * state is the type letter, or a reader status from kRecordOk up.
 */
#include "import/garmin_import.h"

#include <chrono>
#include <memory>

#include "flight/flight.h"
#include "flight/flight_fix.h"
#include "foundation/p_decimal.h"
#include "foundation/text_file.h"
#include "geo/geo_coordinate.h"
#include "geo/geo_point.h"
#include "import/string_ids.h"
#include "messages/labelled_text.h"
#include "messages/outside_text.h"
#include "messages/str_build.h"
#include "messages/str_edit.h"
#include "foundation/string_ids.h"
#include "messages/work_progress.h"

namespace {

// Hemisphere letter first, degrees and decimal minutes in fixed widths.
constexpr int kGarminCoordinateFormat = 81;
// Each name with its comma takes four characters, which the month arithmetic in FGarminDate relies
// on.
constexpr char kMonthNames[] = "JAN,FEB,MAR,APR,MAY,JUN,JUL,AUG,SEP,OCT,NOV,DEC";
constexpr double kNoAltitude = -9999;

bool IsWordSeparator(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Appends to the list, so the caller empties it first. Runs of separators give no empty words,
// which means a word missing in mid-line moves the later ones down a place.
void SplitWords(const CString& line, FStringList& words) {
  const int n = line.GetLength();
  for (int at = 0; at < n;) {
    while (at < n && IsWordSeparator(line[at])) ++at;
    const int start = at;
    while (at < n && !IsWordSeparator(line[at])) ++at;
    if (at > start) words.AddTail(line.Mid(start, at - start));
  }
}

// Days since 1970 of a defined date.
long DayNumber(const FDate& date) {
  namespace chrono = std::chrono;
  // Counting real days makes month and year ends plain neighbours: 31 December 1999 is 10956 and 1
  // January 2000 is 10957.
  const chrono::year_month_day civil{chrono::year{date.GetYear()}, chrono::month{static_cast<unsigned>(date.GetMonth())},
                                     chrono::day{static_cast<unsigned>(date.GetDay())}};
  return static_cast<long>(chrono::sys_days(civil).time_since_epoch().count());
}

// A track point on the next day within this many seconds of the last one flies on in the same
// flight: the dates of a track are UTC, and where midnight UTC falls in the day a flight passes it.
constexpr LONG kLongestMidnightGap = 3600;

// Whether the point (its date, its time word) follows the last point of the track (its date, its
// time of day; -1 for none) across midnight without a gap.
bool ContinuesOverMidnight(const FDate& lastDate, LONG lastSeconds, const FDate& date, const CString& timeText) {
  // Undefined dates must be turned away before DayNumber, which needs a real calendar day.
  if (lastSeconds < 0 || !lastDate.IsDefined() || !date.IsDefined() || timeText.IsEmpty()) return false;
  const FTime time = FClockTime(timeText, ':');
  if (!time.IsDefined() || DayNumber(date) != DayNumber(lastDate) + 1) return false;
  // Both times are times of day, so the new one gets a day added: from 23:59:59 to 00:00:01 is 1 +
  // 86400 - 86399 = 2 seconds.
  return time.GetSeconds() + 86400 - lastSeconds <= kLongestMidnightGap;
}

}  // namespace

FGarminDate::FGarminDate(const CString& text) {
  const CString name = StrUpper(text.Mid(3, 3));
  CString month = "00";
  // Without the length test a cut-off "JU" would be found at 20 and pass for June.
  if (name.GetLength() == 3) {
    const CString names(kMonthNames);
    const int at = names.Find(name);
    // Only a match at the start of a name counts: "JUL" at 24 gives 24 / 4 + 1 = 7, while "AN," at
    // 1 is turned down and leaves month "00".
    if (at >= 0 && at % 4 == 0) month.Format("%02d", at / 4 + 1);
  }
  SetFromParts(text.Mid(0, 2), month, text.Mid(7, 2), FALSE);
}

int FGarminRecord::ReadNext() {
  if (!importer_ || !file_) return state_ = kImportLogicError;
  // The limits are tested before reading, so a message reported for the last line can end the
  // import here.
  if (importer_->IsErrorLimitReached()) return state_ = kRecordErrorLimit;
  if (importer_->IsWarningLimitReached()) return state_ = kRecordWarningLimit;
  RemoveAll();
  state_ = kRecordOk;
  if (!file_->ReadNumberedLine(item_, TRUE)) return state_ = kRecordEndOfFile;
  // The item keeps its line number, which later messages about this line use.
  item_ = FItem(item_.GetId(), StrFromOutside(item_.GetName()));
  SplitWords(item_.GetNameRef(), *this);
  importer_->Progress().Set(file_->GetNextLineOffset());
  const CString first = GetHead();
  // The unsigned cast keeps bytes above 127 from turning negative, so a letter stays below
  // kRecordOk. A line without words gives 0.
  return state_ = first.IsEmpty() ? 0 : static_cast<unsigned char>(first[0]);
}

// Makes a saved line current again, state included, without touching the file.
void FGarminRecord::Restore(const FStringList& words, const FItem& item) {
  AssignCopies(words);
  item_ = item;
  const CString first = GetHead();
  state_ = first.IsEmpty() ? 0 : static_cast<unsigned char>(first[0]);
}

// The line is consumed even when the type is wrong and stays the current record, so ReadHeader can
// handle it next. The end of the file also counts as a wrong type.
int FGarminRecord::ExpectType(char letter) {
  if (ReadNext() == static_cast<unsigned char>(letter)) return 1;
  if (importer_) importer_->ReportWarning(item_, kIdsRecordTypeExpected, 0, StrFromChar(letter));
  return 0;
}

int FGarminRecord::CheckCoordinateUnits() {
  static constexpr const char* kUnits[] = {"LAT", "LON", "DM"};
  // Word 0 is the record type, so the units start at word 1. The first mismatch ends the check,
  // which gives one error for a line.
  for (int i = 0; i < 3; ++i) {
    const CString word = GetAt(i + 1);
    if (word != kUnits[i]) {
      if (importer_) importer_->ReportError(item_, kIdsParameterNotRecognized, 0, word);
      return 0;
    }
  }
  return 1;
}

std::unique_ptr<FFlightFix> FGarminRecord::MakeFlightFix() {
  const FGeoCoordinate latitude = FGeoCoordinate::ParseLatitude(GetAt(1), kGarminCoordinateFormat);
  const FGeoCoordinate longitude = FGeoCoordinate::ParseLongitude(GetAt(2), kGarminCoordinateFormat);
  // One unreadable half makes the whole position undefined, so a good latitude is not stored with
  // a bad longitude.
  const FGeoPoint position = latitude.GetError() || longitude.GetError()
                                 ? FGeoPoint::Undefined()
                                 : FGeoPoint(latitude.GetValue(), longitude.GetValue());
  if (!position.IsInMercatorBounds()) {
    if (importer_) {
      importer_->ReportWarning(FItem(item_.GetId(), position.Format()), kIdsOutsideRange, kRecordOutsideRange,
                               StrLoad(kIdsCoordinates));
    }
    return nullptr;
  }
  // A missing time word is no time at all, never midnight.
  const CString timeText = GetAt(4);
  const FTime time = timeText.IsEmpty() ? FTime() : FClockTime(timeText, ':');
  if (!time.IsDefined()) {
    if (importer_) importer_->ReportError(item_, kIdsInvalidTimeOfDay, kRecordError);
    return nullptr;
  }
  double altitude = PDecimal::FromText(GetAt(5)).GetValue();
  // The mark -9999 becomes 0, so that it does not enter the flight as a depth.
  if (altitude == kNoAltitude) altitude = 0;
  return std::make_unique<FFlightFix>(nullptr, position, altitude, time);
}

FDate FGarminRecord::GetDate() {
  const FGarminDate date(GetAt(3));
  // The zero date is still returned after the error, and ReadTrack treats it as a date like
  // others.
  if (date.CompareToZeroDate() && importer_) importer_->ReportError(item_, kIdsInvalidDate, kRecordError);
  return date;
}

int FGarminImport::Import(CFlight* flight) {
  if (!TakeFlight(flight, kFlightGpsAltitudes)) return kImportLogicError;
  // The file is opened anew for each flight; between calls only the offset and the saved line are
  // kept.
  FTextFile file(sourcePath_, kImportBufferSize);
  if (!file.OpenSourceForReading()) return kImportFileError;
  const int result = ReadFile(file);
  EndClockStep();
  file.Close();
  return result;
}

int FGarminImport::ReadFile(FTextFile& file) {
  FGarminRecord record(this, &file);
  // -1 means that no earlier call stopped at a change of date.
  if (resumeOffset_ == -1) {
    SetFlightSource(sourcePath_);
    switch (ReadHeader(record)) {
      case 'T':
        break;
      case kRecordEndOfFile:
        return kImportNoFixes;
      case kRecordErrorLimit:
        return kImportErrorLimit;
      case kRecordWarningLimit:
        return kImportWarningLimit;
      case kRecordCancelled:
        return kImportCancelled;
      case kRecordUnsupportedUnits:
        return kImportNoHeader;
      default:
        return kImportLogicError;
    }
    // Kept for the later flights, whose imports do not read the header.
    datum_ = flight_->GetGpsDatum();
  } else {
    ResetCounts();
    // ReadTrack handles the current record before it reads a line, so the saved point has to be in
    // place first.
    record.Restore(savedWords_, savedItem_);
    // Reading up to the offset keeps the log's line numbers those of the file.
    if (!file.SkipToOffset(resumeOffset_)) return kImportFileError;
    SetFlightSource(sourcePath_);
    flight_->SetGpsDatum(datum_);
  }
  progress_.Begin(kIdsImportingFlight, static_cast<LPARAM>(file.GetLength()));
  const int status = ReadTrack(record);
  // Ended before the status is looked at, so each outcome closes the progress begun above.
  progress_.End();
  switch (status) {
    case kRecordOk:
      return kImportMoreFlights;
    case kRecordEndOfFile:
      // A file with a single date ends unnumbered. With several dates the last flight keeps its
      // number.
      if (flightNumber_ == 1) flightNumber_ = 0;
      return kImportLastFlight;
    case kRecordErrorLimit:
      return kImportErrorLimit;
    case kRecordWarningLimit:
      return kImportWarningLimit;
    default:
      return kImportLogicError;
  }
}

void FGarminImport::PostProcess(FFlightChartManager* charts, bool firstFlight) {
  if (flight_) flight_->SetHeaderText(headerText_);
  FFlightImport::PostProcess(charts, firstFlight);
}

int FGarminImport::ReadHeader(FGarminRecord& record) {
  bool handleAgain = false;
  for (;;) {
    // A line read in place of a missing companion line is the next record.
    const int state = handleAgain ? record.GetState() : record.ReadNext();
    handleAgain = false;
    if (state == 'T') return 'T';
    if (state == 'H') {
      const int status = ReadHeaderRecord(record);
      if (status == kRecordCompanionMissing) {
        handleAgain = true;
      } else if (status != kRecordOk && status != kRecordUnsupportedHeader) {
        return status;
      }
      continue;
    }
    // Tested before the warning, so a reader status ends the header while a stray letter is
    // reported and skipped.
    if (state >= kRecordOk) return state;
    ReportWarning(record.GetItem(), kIdsRecordTypeExpected, 0, "H");
  }
}

int FGarminImport::ReadHeaderRecord(FGarminRecord& record) {
  const CString word1 = record.GetAt(1);
  const CString word2 = record.GetAt(2);
  if (word1 == StrLoadUpper(kIdsSoftware)) {
    if (!record.ExpectType('I')) return kRecordCompanionMissing;
    CString software = record.GetAt(1);
    StrAppendWord(software, record.GetAt(2));
    StrAppendLabelledLine(headerText_, kIdsSoftware, software);
    return kRecordOk;
  }
  // The datum line is "H R DATUM", so its keyword is word 2, not word 1 as for software and
  // coordinates.
  if (word2 == StrLoadUpper(kIdsDatum)) {
    if (!record.ExpectType('M')) return kRecordCompanionMissing;
    // The name is split by a blank in the file: "WGS" and "84" are joined to "WGS84" for the
    // lookup.
    return CheckSourceDatum(record.GetAt(2) + record.GetAt(3));
  }
  if (word1 == StrLoadUpper(kIdsCoordinate)) {
    if (!record.ExpectType('U')) return kRecordCompanionMissing;
    return record.CheckCoordinateUnits() ? kRecordOk : kRecordUnsupportedUnits;
  }
  if (word1 == StrLoadUpper(kIdsLatitude) && word2 == StrLoadUpper(kIdsLongitude)) return kRecordOk;
  return ReportWarning(record.GetItem(), kIdsHeaderNotSupported, kRecordUnsupportedHeader);
}

// Expects a track point as the current record, from ReadHeader or from Restore.
int FGarminImport::ReadTrack(FGarminRecord& record) {
  FDate trackDate = record.GetDate();
  flight_->SetDate(trackDate);
  LONG lastSeconds = -1;
  for (;;) {
    std::unique_ptr<FFlightFix> fix = record.MakeFlightFix();
    // Set before the fix is offered to the flight, so a refused fix also moves the time that the
    // midnight test uses. A bad point leaves it as it was.
    if (fix) lastSeconds = fix->GetFixTime().GetSeconds();
    // A fix the flight refuses for a repeated time is dropped without a message; a step back
    // of the clock is said once for its run.
    if (fix) {
      BOOL stored = 0;
      NoteFixAnswer(record.GetItem(), flight_->AppendFix(*fix, -1, stored), lastSeconds, false);
    }
    int state = 0;
    do {
      state = record.ReadNext();
      if (state >= kRecordOk) return state;
    } while (state != 'T');
    const FDate date = record.GetDate();
    if (date.GetDigits() == trackDate.GetDigits()) continue;
    if (ContinuesOverMidnight(trackDate, lastSeconds, date, record.GetAt(4))) {
      // Moves on to the new day so that its further points match. The flight itself keeps the date
      // of its first point.
      trackDate = date;
      continue;
    }
    // The offset saved below lies behind this line, so its words must be kept as well or the next
    // flight would lose its first point.
    savedWords_.AssignCopies(record);
    savedItem_ = record.GetItem();
    resumeOffset_ = record.GetFile()->GetNextLineOffset();
    return kRecordOk;
  }
}
