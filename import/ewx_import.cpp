/*
 * Reads a text trace into one flight: the first line becomes the header text and gives the date,
 * and each later line is parsed by ReadFix at fixed columns. Bad lines are reported and skipped
 * until the error or warning limit ends the loop. Once the file is open, the outcomes share one
 * way out, which ends the clock step, closes the file and ends the progress.
 */
#include "import/ewx_import.h"

#include <memory>

#include "flight/flight.h"
#include "flight/flight_fix.h"
#include "foundation/item.h"
#include "foundation/p_decimal.h"
#include "foundation/string_ids.h"
#include "foundation/text_file.h"
#include "geo/geo_coordinate.h"
#include "import/string_ids.h"
#include "messages/outside_text.h"
#include "messages/str_build.h"
#include "messages/str_edit.h"
#include "messages/work_progress.h"

namespace {

// Sense letter first, degrees and decimal minutes in fixed widths.
constexpr int kEwxCoordinateFormat = 81;
// ReadFix looks at index 31 for the altitude unit, so a shorter line would be read past its end.
constexpr int kShortestLine = 32;

}  // namespace

// In "DATE: 05/29/16" the month stands 6, the day 9 and the year 12 characters after the label's
// start. Without the label the date is today's.
FEwxDate::FEwxDate(const CString& headerLine) {
  const int at = headerLine.Find("DATE: ");
  if (at < 0) {
    FDate::operator=(FToday());
    return;
  }
  SetFromParts(headerLine.Mid(at + 9, 2), headerLine.Mid(at + 6, 2), headerLine.Mid(at + 12, 2), FALSE);
}

int FEWXImport::Import(CFlight* flight) {
  if (!TakeFlight(flight, kFlightPressureAltitudes)) return kImportLogicError;
  FTextFile file(sourcePath_, kImportBufferSize);
  if (!file.OpenSourceForReading()) return kImportFileError;
  progress_.Begin(kIdsImportingFlight, static_cast<LPARAM>(file.GetLength()));
  int result = kImportLastFlight;
  FItem line;
  if (!file.ReadNumberedLine(line, TRUE)) {
    result = kImportNoHeader;
  } else {
    const CString header = StrFromOutside(line.GetName());
    flight->SetHeaderText(header);
    const FEwxDate date(header);
    if (!date.IsDefined()) ReportError(line, kIdsInvalidDate, kRecordError);
    flight->SetDate(date);
    while (file.ReadNumberedLine(line, TRUE)) {
      if (IsErrorLimitReached()) {
        result = kImportErrorLimit;
        break;
      }
      if (IsWarningLimitReached()) {
        result = kImportWarningLimit;
        break;
      }
      ReadFix(FItem(line.GetId(), StrFromOutside(line.GetName())));
      // Progress counts bytes here: Begin was given the file length.
      progress_.Set(file.GetNextLineOffset());
    }
  }
  EndClockStep();
  if (result == kImportLastFlight) flight->SetImportSource(sourcePath_);
  file.Close();
  progress_.End();
  return result;
}

void FEWXImport::ReadFix(const FItem& line) {
  CString text = line.GetName();
  // The star is dropped before the length test, so that the columns and the minimum of 32 count
  // from the time field.
  if (text.GetLength() > 0 && text[0] == '*') text = text.Mid(1);
  if (text.GetLength() < kShortestLine) {
    ReportError(line, kIdsRecordTooShort, kRecordError);
    return;
  }
  text = StrUpper(text);
  const FTime time = FTime::FromText(text.Mid(0, 6), FALSE);
  if (!time.IsDefined()) {
    ReportError(line, kIdsInvalidTimeOfDay, kRecordError);
    return;
  }
  const FGeoCoordinate latitude = FGeoCoordinate::ParseLatitude(StrTrimmed(text.Mid(7, 8)), kEwxCoordinateFormat);
  const FGeoCoordinate longitude = FGeoCoordinate::ParseLongitude(StrTrimmed(text.Mid(16, 9)), kEwxCoordinateFormat);
  // A coordinate that fails to parse gives an undefined point, which then takes the out-of-range
  // path below.
  const FGeoPoint position = latitude.GetError() || longitude.GetError()
                                 ? FGeoPoint::Undefined()
                                 : FGeoPoint(latitude.GetValue(), longitude.GetValue());
  if (!position.IsInMercatorBounds()) {
    ReportWarning(line, kIdsOutsideRange, kRecordOutsideRange, StrLoad(kIdsCoordinates));
    return;
  }
  double altitude = PDecimal::FromText(text.Mid(26, 5)).GetValue();
  // The line is in upper case by now, so "f" counts too; other letters leave the number unchanged.
  if (text[31] == 'F') altitude /= kFeetPerMetre;
  FFlightFix fix(nullptr, position, altitude, time);
  BOOL stored = 0;
  NoteFixAnswer(line, flight_->AppendFix(fix, -1, stored), time.GetSeconds(), false);
}
