// The OpenAir writer. A zone is written whole or not at all: a record without its value is
// rejected or misread by other readers, so a point that cannot be written leaves out the zone
// and a level without a text its AL or AH line.
#include "airspace_formats/openair_export.h"

#include <cmath>
#include <cstdlib>

#include "airspace/airspace.h"
#include "airspace/airspace_definition_sets.h"
#include "airspace/airspace_distance.h"
#include "airspace/airspace_document.h"
#include "airspace/airspace_drawing.h"
#include "airspace/airspace_entity.h"
#include "airspace/airspace_level.h"
#include "airspace_formats/ground_distance.h"
#include "airspace_formats/string_ids.h"
#include "charts/chart_manager.h"
#include "shapes/command_cursor.h"
#include "shapes/command_list.h"
#include "shapes/draw_command_names.h"
#include "shapes/entity_list.h"
#include "foundation/pointer_list.h"
#include "foundation/text_file.h"
#include "foundation/time_stamp.h"
#include "foundation/whole_text_file.h"
#include "map/map_document.h"
#include "graphics/application.h"
#include "messages/message.h"
#include "messages/plural.h"
#include "messages/report_sink.h"
#include "messages/run_log.h"
#include "messages/str_build.h"
#include "messages/work_progress.h"
#include "waypoints/string_ids.h"

namespace {

CString Number(long value) {
  CString text;
  text.Format("%ld", value);
  return text;
}

// Degrees without leading zeros, two-digit minutes and seconds, rounded to the second.
CString Angle(double degrees, char positive, char negative) {
  // Rounding the whole angle to seconds before splitting it lets a carry run through: 52.99999
  // degrees is 190799.964 seconds, rounds to 190800 and prints as 53:00:00, where rounding the
  // parts apart could print 60 seconds. The sign goes into the letter alone, and zero takes the
  // positive one.
  const long seconds = std::lround(std::fabs(degrees) * 3600);
  CString text;
  text.Format("%ld:%02ld:%02ld %c", seconds / 3600, seconds / 60 % 60, seconds % 60, degrees < 0 ? negative : positive);
  return text;
}

// Nautical miles to four decimals (a fifth of a metre), trailing zeros dropped down to one,
// written without the locale's decimal mark: a read-back radius stays within a metre.
CString Miles(double metres) {
  // The value stays one integer until it is split, so rounding carries into the whole miles: 2500
  // m gives 13499 and so "1.3499", 9260 m gives 50000 and so "5.0".
  const long long tenThousandths = std::llround(metres / FAirspaceDistance::kNauticalMile * 10000);
  CString fraction;
  // The padding to four digits keeps the zeros after the point: 123.4 m gives 666, written "0666"
  // and so 0.0666, not 0.666.
  fraction.Format("%04lld", tenThousandths % 10000);
  while (fraction.GetLength() > 1 && fraction.Right(1) == "0") fraction = fraction.Left(fraction.GetLength() - 1);
  CString text;
  text.Format("%lld", tenThousandths / 10000);
  return text + "." + fraction;
}

// Without a chart manager the source is empty, and the file's second header line just ends after
// its colon.
CString NotamSource() {
  const FChartManager* charts = CurrentChartManager();
  return charts ? charts->ReadChartString("NOTAMSource", CString()) : CString();
}

// The first test is a numeric range, so it depends on the order of the draw command constants. A
// drawing that holds nothing but a label has no outline.
BOOL HasOutline(const FCommandList* commands) {
  FCommandCursor cursor(commands);
  while (cursor.Next()) {
    const LONG type = cursor.GetCurrentType();
    if ((type >= kDrawLineto && type <= kDrawCircle) || type == kDrawPolygon || type == kDrawPolyline) return TRUE;
  }
  return FALSE;
}

}  // namespace

// The conversion goes through the active map document, not through the exporter's airspace. With
// no document active every point comes back empty, and ZoneLines then drops the zone.
CString FOpenAirExport::PointText(const FGridPoint& point) {
  const ROroDocument* document = GetActiveMapDocument();
  if (!document || point.IsUndefined()) return CString();
  const FGeoPoint geo = document->GridToGeo(point, 1);
  if (geo.IsUndefined()) return CString();
  return Angle(geo.GetLatitude(), 'N', 'S') + " " + Angle(geo.GetLongitude(), 'E', 'W');
}

CString FOpenAirExport::LevelText(const FAirspaceLevel& level) {
  switch (level.GetLevelType()) {
    // Units and datums spelt as OpenAir readers take them; "5000ALT" is no OpenAir level.
    case level_types::kSurface:
      return "GND";
    case level_types::kAltitude:
      return Number(level.GetStoredValue()) + "ft MSL";
    case level_types::kAboveAerodrome:
    case level_types::kAboveGround:
      // Both datums share one spelling, so a height above an aerodrome is read back as one above
      // ground: "1500,AAL" returns as "1500,AGL".
      return Number(level.GetStoredValue()) + "ft AGL";
    case level_types::kMetresAboveSea:
      return Number(level.GetStoredValue()) + "m MSL";
    case level_types::kMetresAboveGround:
      return Number(level.GetStoredValue()) + "m AGL";
    case level_types::kFlightLevel:
      return "FL" + Number(level.GetStoredValue());
    case level_types::kUnlimited:
      return "UNL";
    default:
      // The empty text is the signal for ZoneLines to leave out the AL or AH line and log it; the
      // zone itself is still written.
      return CString();
  }
}

// Builds the records in the order a reader needs: title comment, class, name, label place, levels,
// colours, then the outline. An empty list tells Export to skip the zone, so no partial list may
// be returned.
FStringList FOpenAirExport::ZoneLines(FAirspaceEntity* zone) {
  FStringList lines;
  const FCommandList* commands = zone ? zone->GetCommandList() : nullptr;
  if (!commands || !HasOutline(commands)) {
    if (FRunLog* log = GetRunLog()) log->ReportLogicError("OpnAirShpe:Expt:E001", CString());
    return lines;
  }
  BOOL pointsWritten = TRUE;
  // A failed point is remembered rather than ending the work at once. The record is built with a
  // gap, and the check at the end throws the whole list away, so each coordinate has to be written
  // through this lambda.
  const auto point = [&](const FGridPoint& at) {
    const CString text = PointText(at);
    if (text.IsEmpty()) pointsWritten = FALSE;
    return text;
  };
  const CString title = zone->GetInheritedTitle();
  lines.AddTail(title.IsEmpty() ? CString("*") : "* " + title);
  // The reader starts a new zone at a class record once the current zone has records of its own,
  // so this line comes before them. The title comment above it is carried over to this zone.
  lines.AddTail("AC Q");
  CString name = zone->GetQualifiedName();
  // The name is cut at the first slash, so "A0001/16" is written as "AN A0001".
  if (name.Find('/') >= 0) name = name.Left(name.Find('/'));
  lines.AddTail("AN " + name);
  const FGridRect bounds = zone->GetBounds();
  lines.AddTail("AT " + point(bounds.GetCentre()));
  const struct {
    const char* keyword;
    FAirspaceLevel level;
  } levels[] = {{"AL", zone->GetEffectiveBase()}, {"AH", zone->GetEffectiveTop()}};
  for (const auto& [keyword, level] : levels) {
    // An unset level is left out silently; a level that is set but has no OpenAir text is logged
    // below.
    if (level.IsEmpty()) continue;
    const CString text = LevelText(level);
    if (!text.IsEmpty()) {
      lines.AddTail(CString(keyword) + " " + text);
    } else {
      WriteLogLine(FMessage::WithArgument(kIdsLevelNotWritten, name).GetText());
    }
  }
  lines.AddTail("SP 0,3,128,0,0");
  lines.AddTail("SB 0,128,0");
  // Starts clockwise for each zone, because the reader's direction lasts for one zone. A zone
  // whose first arc is clockwise therefore needs no "V D=" line.
  BOOL anticlockwise = FALSE;
  FCommandCursor cursor(commands);
  while (cursor.Next()) {
    const LONG type = cursor.GetCurrentType();
    FGridPoint start = cursor.GetCurrentStartPoint();
    // A command that continues from the pen has no start of its own, yet a DB record must name
    // both ends of its arc, so the pen point stands in.
    if (start.IsUndefined()) start = cursor.GetPenPoint();
    const BOOL ownStart = type == kDrawLine || type == kDrawClockwiseArc || type == kDrawAnticlockwiseArc;
    // A command with its own start may begin away from the last written point, so the start gets a
    // record first. A Lineto or Arcto goes on from where the previous record ended.
    if (ownStart) lines.AddTail("DP " + point(start));
    switch (type) {
      case kDrawLineto:
      case kDrawLine:
        lines.AddTail("DP " + point(cursor.GetCurrentEndPoint()));
        break;
      case kDrawClockwiseArcto:
      case kDrawClockwiseArc:
      case kDrawAnticlockwiseArcto:
      case kDrawAnticlockwiseArc: {
        // The reader keeps a direction for the rest of the zone, so a clockwise arc after an
        // anticlockwise one says so.
        const BOOL wantAnticlockwise = type == kDrawAnticlockwiseArcto || type == kDrawAnticlockwiseArc;
        if (wantAnticlockwise != anticlockwise) lines.AddTail(wantAnticlockwise ? "V D=-" : "V D=+");
        anticlockwise = wantAnticlockwise;
        // The centre must come before the DB record, which carries the two ends but no centre.
        lines.AddTail("V X=" + point(cursor.GetCurrentCentre()));
        lines.AddTail("DB " + point(start) + ", " + point(cursor.GetCurrentEndPoint()));
        break;
      }
      case kDrawCircle:
        lines.AddTail("V X=" + point(cursor.GetCurrentCentre()));
        // The stored radius is in grid units, and its length on the ground depends on the place,
        // so it is converted at the circle's own centre.
        lines.AddTail("DC " + Miles(GridToGroundAt(cursor.GetCurrentCentre(), cursor.GetCurrentRadius())));
        break;
      default:
        break;
    }
  }
  if (!pointsWritten) {
    WriteLogLine(FMessage::WithArgument(kIdsPointNotWritten, name).GetText());
    lines.RemoveAll();
  }
  return lines;
}

// Appends pointers in the order of the airspace's entities; the airspace keeps the drawings. A
// NOTAM that lacks the wanted kind of drawing gives nothing, even if it has the other kind.
void FOpenAirExport::ChooseDrawings(FPointerList& chosen) const {
  if (!airspace_) return;
  const FEntityOblist& entities = airspace_->GetEntities();
  for (POSITION pos = entities.GetHeadPosition(); pos;) {
    FAirspaceEntity* notam = FAirspaceEntity::From(FEntityList::EntityAt(entities.GetNext(pos)));
    if (!notam || notam->GetEffectiveType() != airspace_types::kNotam || notam->IsHidden()) continue;
    const DWORD wanted = (notam->GetFlags() & FAirspaceEntity::kFlagNoCoordinates) ? air_drawing_types::kNotamCircle
                                                                                     : air_drawing_types::kNotamCoordinates;
    const FEntityOblist& children = notam->GetChildList();
    for (POSITION child = children.GetHeadPosition(); child;) {
      FAirspaceEntity* drawing = FAirspaceEntity::From(FEntityList::EntityAt(children.GetNext(child)));
      if (drawing && drawing->GetEntityKind() == airspace_kinds::kDrawing && drawing->GetEffectiveType() == wanted)
        chosen.AddTail(drawing);
    }
  }
}

int FOpenAirExport::Export() {
  if (path_.IsEmpty() || !airspace_) return 0;
  FPointerList chosen;
  ChooseDrawings(chosen);
  // This is settled before the file is opened, so an existing file is not replaced by an empty
  // export.
  if (chosen.IsEmpty()) {
    sink_.Warn(kIdsNoNotamsToExport);
    return 1;
  }
  const CString zones = StrPluralFromIds(kIdsNotamWord, kIdsZoneWord);
  int written = 0;
  progress_.Begin(kIdsExportingDefinitions, static_cast<LPARAM>(airspace_->GetEntities().GetCount()));
  const BOOL whole = WriteWholeTextFile(path_, [&](FTextFile& file) {
    if (!file.WriteLine("* " + FMessage::WithArgument(kIdsExportFromAt, FTimeStamp().GetText()).GetText(), 0) ||
        !file.WriteLine("* " + FMessage::WithTwoArguments(kIdsCountFromSource, zones, NotamSource()).GetText(), 0))
      return FALSE;
    for (POSITION pos = chosen.GetHeadPosition(); pos;) {
      auto* drawing = static_cast<FAirspaceEntity*>(chosen.GetNext(pos));
      // ChooseDrawings looks at whether the NOTAM is hidden; a drawing can be hidden by itself as
      // well.
      if (drawing->IsHidden()) continue;
      progress_.Step(1);
      const FStringList lines = ZoneLines(drawing);
      // A zone that cannot be written is passed over without failing the file, and stays out of
      // the count reported at the end.
      if (lines.IsEmpty()) continue;
      if (!file.WriteBlankLine(TRUE)) return FALSE;
      for (POSITION line = lines.GetHeadPosition(); line;)
        if (!file.WriteLine(lines.GetNext(line), 0)) return FALSE;
      ++written;
    }
    return TRUE;
  });
  // Runs before the result is looked at, so the progress is closed after a failed write too.
  progress_.End();
  if (!whole) return 0;
  // Just one zone takes the singular: "1 NOTAM zone", but "0 NOTAM zones" and "3 NOTAM zones".
  const CString noun = StrLoad(kIdsNotamWord) + " " + (written == 1 ? StrLoad(kIdsZoneWord) : StrPluralFromId(kIdsZoneWord));
  sink_.Inform(kIdsExportedToFile, {Number(written) + " " + noun, path_});
  return 1;
}
