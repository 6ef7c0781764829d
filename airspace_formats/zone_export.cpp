/*
 * Writes one zone to an XML file that the user chooses. ExportZone checks that there is a zone to
 * write, asks for the path and passes a callback to the whole-file writer. The callback writes the
 * declaration and then calls ExportZoneDrawingCommands, which puts the zone element between
 * explanatory comments. The entity may lie below the zone: the zone is looked up from it, and a
 * segment on the way up adds its cross-sections.
 */
#include "airspace_formats/zone_export.h"

#include "airspace/airspace_document.h"
#include "charts/chart.h"
#include "charts/chart_manager.h"
#include "foundation/pointer_list.h"

#include "airspace/airspace.h"
#include "airspace/airspace_drawing.h"
#include "airspace/airspace_entity.h"
#include "airspace/airspace_segment.h"
#include "airspace/cross_section.h"
#include "airspace_formats/string_ids.h"
#include "airspace_formats/xml_entity.h"
#include "airspace_formats/xml_vocabulary.h"
#include "flight/string_ids.h"
#include "foundation/file_type_ids.h"
#include "foundation/text_file.h"
#include "foundation/time_stamp.h"
#include "foundation/whole_text_file.h"
#include "messages/message.h"
#include "messages/report_sink.h"
#include "messages/str_build.h"
#include "messages/title_case.h"
#include "ui/path_prompts.h"
#include "waypoints/string_ids.h"

namespace {

constexpr char kExportSetting[] = "AirspaceExport";
constexpr UINT kIdsTypeWord = 9968;  // "type"
constexpr char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
constexpr char kAcronyms[] = "EW,IGC,GIS,MID,MIF,CSV,ESRI,XML,JPEG,TIF,KML,CUP";

// The search starts at the entity itself, so a zone gives itself and a segment gives the zone
// around it. Null means there is no entity or no zone above it.
FAirspaceEntity* ZoneOf(FAirspaceEntity* entity) {
  return entity ? FAirspaceEntity::From(entity->FindSelfOrAncestorOfKind(airspace_kinds::kZone)) : nullptr;
}

}  // namespace

// Works on two entities: the zone found from the argument supplies the element and its drawing,
// while the argument itself decides whether cross-sections follow.
BOOL ExportZoneDrawingCommands(FTextFile& file, FAirspaceEntity* entity, const FProjection* projection) {
  FAirspace* airspace = FAirspace::GetChartAirspace();
  FAirspaceEntity* zone = ZoneOf(entity);
  if (!airspace || !zone) return TRUE;
  // The text lines are comments, so that the file reads back as airspace.
  const CString stamp = FTimeStamp().GetText();
  if (!file.WriteLine(XmlCommentTag(FMessage::WithTwoArguments(kIdsZoneExportedAt, zone->GetQualifiedName(), stamp).GetText()), 0))
    return FALSE;
  const CString typeName = airspace->GetAirspaceTypes().GetNameById(static_cast<LONG>(zone->GetEffectiveType()));
  const CString limits =
      zone->GetLevelsText() + "  " + StrTitleCase(StrLoad(kIdsTypeWord), kAcronyms, CString()) + " " + typeName;
  if (!file.WriteLine(XmlCommentTag(limits), 0)) return FALSE;
  const FXMLTagwords tagwords;
  if (!FXMLZone(&tagwords).WriteZone(file, zone)) return FALSE;
  // A boundary drawing is made again from the zones after every merge: not the zone's own.
  FAirspaceEntity* drawing = zone->FindChild(airspace_kinds::kDrawing, 0);
  if (drawing && drawing->GetType() != air_drawing_types::kBoundary) {
    if (!file.WriteLine(XmlCommentTag(StrTitleCase(StrLoad(kIdsDrawingCommandsWord), kAcronyms, CString())), 0)) return FALSE;
    if (!WriteDrawingCommandsAsXml(file, drawing, tagwords)) return FALSE;
  }
  // The entity cannot be null here, because ZoneOf would then have found no zone and the function
  // would have returned. The search again starts at the entity, so exporting the zone itself finds
  // no segment below it and ends after the drawing.
  auto* segment = dynamic_cast<FAirspaceSegment*>(entity->FindSelfOrAncestorOfKind(airspace_kinds::kSegment));
  if (!segment) return TRUE;
  if (!file.WriteBlankLine(TRUE)) return FALSE;
  if (!file.WriteLine(XmlCommentTag(FMessage::WithArgument(kIdsOriginalCrossSections, segment->GetQualifiedName()).GetText()), 0))
    return FALSE;
  FObjectList& sections = segment->GetCrossSections();
  for (POSITION pos = sections.GetHeadPosition(); pos;) {
    const auto* section = static_cast<const FCrossSection*>(sections.GetNext(pos));
    // Each section goes out as a comment, so it informs the person reading the file without
    // becoming airspace when the file is read back. Null entries are skipped.
    if (section && !file.WriteLine(XmlCommentTag(section->GetGeographicText(projection)), 0)) return FALSE;
  }
  return TRUE;
}

// Returns 0 for no entity, no zone or chart airspace, a cancelled prompt and a failed write alike.
// Only the missing zone or airspace gives a warning here.
int ExportZone(FAirspaceEntity* entity, FReportSink& sink) {
  if (!entity) return 0;
  // ExportZoneDrawingCommands treats these same two cases as success with nothing written. Without
  // this test the user would get a file holding only the declaration, and a message that it was
  // saved.
  if (!ZoneOf(entity) || !FAirspace::GetChartAirspace()) {
    sink.Warn(kIdsExportNoZone, {entity->GetQualifiedName()});
    return 0;
  }
  FChartManager* manager = CurrentChartManager();
  const CString start = manager ? manager->ReadChartString(kExportSetting, CString()) : CString();
  const CString path = FOutputPathPrompt(kFileTypeXml, kIdsSelectPathForExport, start).GetPath();
  if (path.IsEmpty()) return 0;
  // The path is stored before the file is written, so it is offered again next time even if this
  // write fails.
  if (manager) manager->WriteChartString(kExportSetting, path);
  const FChart* chart = manager ? manager->GetCurrentChart() : nullptr;
  const FProjection* projection = chart ? chart->GetProjection() : nullptr;
  const BOOL written = WriteWholeTextFile(path, [entity, projection](FTextFile& file) {
    // The declaration must be the first thing in an XML file, and if it cannot be written the zone
    // is not attempted.
    return file.WriteLine(kDeclaration, 0) && ExportZoneDrawingCommands(file, entity, projection);
  });
  if (!written) return 0;
  sink.Inform(kIdsSavedAsFile, {entity->GetQualifiedName(), path});
  return 1;
}
