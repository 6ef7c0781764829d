/*
 * Builds the bracketed texts by which flights, record ranges and fix cursors appear in traces. A
 * flight's text includes that of its range, which in turn gives only the flight's file name, so
 * the two do not call each other endlessly.
 */
#include "flight/fix_cursor.h"
#include "flight/flight.h"
#include "flight/flight_range.h"
#include "messages/object_describers.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "messages/trace_text.h"
#include "messages/value_describers.h"

CString StrDescribeFlight(CFlight* flight) {
  if (!flight) return StrDescribeNull();
  return StrAngleBracket(StrJoin(StrTraceText(flight->GetFileName()), flight->GetDate().FormatDayMonthYear('/'),
                                 StrDescribeFlightRange(flight->GetFlightRange())),
                         CString());
}

CString StrDescribeFlightRange(const FFlightRange& range) {
  const CFlight* flight = range.GetFlight();
  // A range may have no flight, as that of a flight without fixes; an empty name then takes its
  // place.
  return StrAngleBracket(
      StrJoin(StrDescribeIndexRange(range), StrTraceText(flight ? flight->GetFileName() : CString())), CString());
}

CString StrDescribeFixCursor(const FFixCursor& cursor) {
  CString number;
  // The cast makes the argument match %ld whatever integer type the record number has.
  number.Format("[%ld]", static_cast<long>(cursor.GetRecordNumber()));
  return StrAngleBracket(StrJoin(number, StrDescribeGridPoint(cursor.GetGridPoint()), StrTraceDouble(cursor.GetAltitude(0)),
                                 cursor.GetTime().Format24Hour()),
                         CString());
}
