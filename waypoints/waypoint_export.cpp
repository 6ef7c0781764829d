/*
 * Writes a waypoint table as lines of text, keeping the walk over the records apart from the
 * making of a line. Export builds the header and a function that turns one record into a line;
 * WriteRecords writes the header and then calls that function record by record until one fails.
 * The CSV heading and rows both follow the dictionary's field list, so their columns stay in step.
 */
#include "waypoints/waypoint_export.h"

#include "foundation/dictionary.h"
#include "foundation/record_format.h"
#include "foundation/string_list.h"
#include "foundation/text_file.h"
#include "foundation/units_definitions.h"
#include "foundation/whole_text_file.h"
#include "messages/run_tables.h"
#include "messages/work_progress.h"
#include "waypoints/string_ids.h"
#include "waypoints/waypoint_record.h"
#include "waypoints/waypoint_table_cursor.h"
#include "waypoints/waypoints.h"

BOOL FWaypointExport::WriteRecords(const FStringList& headerLines, const MakeLine& makeLine) {
  if (path_.IsEmpty() || !table_) return 0;
  return WriteWholeTextFile(path_, [&](FTextFile& file) -> BOOL {
    for (POSITION at = headerLines.GetHeadPosition(); at;)
      if (!file.WriteLine(headerLines.GetNext(at), 0)) return 0;
    // Begun after the header lines, so their early return leaves no progress open. From here a
    // failure only ends the loop, and End is still reached.
    progress_.Begin(kIdsExportingWaypoints, table_->CountRecords());
    BOOL written = 1;
    FWaypointTableCursor cursor(table_);
    while (written && cursor.Next()) {
      progress_.Step(1);
      // A record that cannot be made fails the export rather than cutting it short unseen.
      const std::unique_ptr<CWaypointRecord> record = cursor.GetWaypointRecord();
      CString line;
      const LineResult made = record ? makeLine(*record, line) : kLineFailed;
      // A skipped record counts as written and the walk goes on.
      written = made == kLineSkipped || (made == kLineMade && file.WriteLine(line, 0));
    }
    progress_.End();
    return written;
  });
}

BOOL FCSVWaypointExport::Export() {
  if (path_.IsEmpty() || !table_) return 0;
  const FRunTables* tables = GetRunTables();
  const FDictionary* dictionary = tables ? tables->GetDictionary() : nullptr;
  const FFieldList* format = dictionary ? dictionary->FindFormat("waypoint record") : nullptr;
  if (!format) return 0;
  FStringList header;
  for (int i = 0; i < format->GetFieldCount(); ++i) {
    const FFieldItem* field = format->GetField(i);
    CString name = field->GetDisplayName();
    const CString unitsName = field->GetPart5();
    // The unit follows without a blank and is upper-cased with the name: "Elevation" in "ft"
    // becomes "ELEVATION(FT)".
    if (const FUnitsDefinition* units = unitsName.IsEmpty() ? nullptr : dictionary->FindUnits(unitsName))
      name += "(" + units->GetUnitsName() + ")";
    name.MakeUpper();
    header.AddTail(name);
  }
  FStringList lines;
  lines.AddTail(header.GetCSVLine(FALSE, FALSE));
  return WriteRecords(lines, [format](const CWaypointRecord& record, CString& line) {
    FStringList columns;
    for (int i = 0; i < format->GetFieldCount(); ++i)
      columns.AddTail(record.GetDetailText(static_cast<int>(format->GetField(i)->GetId())));
    line = columns.GetCSVLine(FALSE, TRUE);
    return kLineMade;
  });
}
