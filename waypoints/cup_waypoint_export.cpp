// The CUP writer.
#include "foundation/digit_picture.h"
#include "foundation/import_status.h"
#include "foundation/string_list.h"
#include "geo/geo_coordinate.h"
#include "messages/message.h"
#include "messages/plural.h"
#include "messages/run_log.h"
#include "messages/str_build.h"
#include "platform/core/text_format.h"
#include "waypoints/cup_header.h"
#include "waypoints/string_ids.h"
#include "waypoints/waypoint_export.h"
#include "waypoints/waypoint_record.h"
#include "waypoints/waypoint_type.h"
#include "waypoints/waypoints.h"

namespace {

// In double quotes. Inner quotes are doubled and line breaks made blanks, so that the merge
// reads the field back whole and on its own line.
CString CupQuoted(const CString& text) {
  CString inner(text);
  inner.Replace("\"", "\"\"");
  inner.Replace("\r\n", " ");
  inner.Replace('\r', ' ');
  inner.Replace('\n', ' ');
  return "\"" + inner + "\"";
}

// The elevation in the pilot's height unit. Feet are written as the format reads them back,
// 0.3048 m each: the unit's factor 3.2808 keeps a decimetre only below 7,500 m.
CString CupElevation(const CWaypointRecord& record) {
  constexpr const char* kPicture = "999990.0";
  CString text = record.ElevationInHeightUnits(kPicture, TRUE);
  text.Remove(' ');
  if (text.Right(2).CompareNoCase("ft") != 0) return text;
  CString feet = FormatByPicture(platform::ParseDouble(record.GetElevation().view()) / 0.3048, kPicture);
  feet.Remove(' ');
  return feet + text.Right(2);
}

}  // namespace

BOOL FWaypointExportCUP::Export() {
  if (path_.IsEmpty() || !table_) return 0;
  FImportStatus status(CString(), FImportStatus::kErrors | FImportStatus::kWarnings);
  if (FRunLog* log = GetRunLog())
    log->WriteLog(FMessage::WithTwoArguments(kIdsExportingFromTo, table_->GetFileName(), path_).GetText(), 0, FALSE);
  FStringList header;
  header.AddTail(kCupHeader);
  const BOOL written = WriteRecords(header, [&status](const CWaypointRecord& record, CString& line) {
    const FWaypoint& waypoint = record.GetWaypoint();
    for (const char* column : {"NAME", "LABEL"}) {
      const CString& text = CString(column) == "NAME" ? waypoint.GetName() : waypoint.GetLabel();
      if (text.IsEmpty()) {
        status.AddError(FMessage::WithArgument(kIdsEmptyColumnRejected, column).GetText());
        return kLineSkipped;
      }
    }
    const CString elevation = CupElevation(record);
    const CString description = StrJoin(record.GetExactPoint(), record.GetDescription());
    FStringList fields;
    fields.AddTail(CupQuoted(waypoint.GetName()));
    fields.AddTail(CupQuoted(waypoint.GetLabel()));
    fields.AddTail(CString());
    fields.AddTail(waypoint.GetLatitudeCoordinate().FormatAs(kGeoFormatPacked));
    fields.AddTail(waypoint.GetLongitudeCoordinate().FormatAs(kGeoFormatPacked));
    fields.AddTail(elevation);
    fields.AddTail(FWaypointType(record.GetType()).GetCUPStyle(TRUE));
    for (int i = 0; i < 3; ++i) fields.AddTail(CString());
    fields.AddTail(description.IsEmpty() ? CString() : CupQuoted(description));
    line = fields.GetCSVLine(FALSE, FALSE);
    return kLineMade;
  });
  if (written) status.LogCounts(StrPluralFromIds(kIdsWaypointWord, kIdsMessageWord));
  return written;
}
