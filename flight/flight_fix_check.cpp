// A flight file's fixes checked on load as an importer checks its records: a position or a time
// no recorder gives is a corrupt fix.
#include <cmath>

#include "flight/fix_cursor.h"
#include "flight/flight.h"
#include "flight/flight_fix.h"
#include "flight/string_ids.h"
#include "foundation/item.h"
#include "foundation/reporting.h"
#include "messages/run_log.h"
#include "messages/message.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"

namespace {

// Times of day, and of the day after for a flight past midnight.
constexpr LONG kLatestFixSeconds = 2 * 86400 - 1;

bool IsGeographic(const FGeoPoint& position) {
  return std::fabs(position.GetLatitude()) <= 90 && std::fabs(position.GetLongitude()) <= 180;
}

}  // namespace

BOOL CFlight::CheckFixes() {
  FRunLog* runLog = GetRunLog();
  LONG corrupt = 0;
  FFixCursor cursor(this, 0);
  while (cursor.Next()) {
    const FFlightFix fix(cursor);
    const LONG seconds = fix.GetFixTime().GetSeconds();
    const UINT what = !IsGeographic(fix.GetPosition())             ? kIdsCoordinates
                      : seconds < 0 || seconds > kLatestFixSeconds ? kIdsTime
                                                                   : 0;
    if (!what) continue;
    ++corrupt;
    const FItem line(fix.GetRecordNumber(), fix.GetPosition().Format() + " " + StrFromInt(seconds));
    if (runLog) runLog->LogRecordWarning(&line, FMessage::WithArgument(kIdsOutsideRange, StrLoad(what)).GetText());
  }
  if (corrupt) ReportCorrupt("Fli:ChkFixes:E001", GetPathName() + " " + StrFromInt(corrupt), nullptr);
  return corrupt == 0;
}
