// The typed attribute readers of an XML airspace tag: positions, levels and distances.
#include "airspace/airspace.h"
#include "airspace/airspace_distance.h"
#include "airspace/airspace_geo_point.h"
#include "airspace/airspace_level.h"
#include "airspace/string_ids.h"
#include "airspace_formats/string_ids.h"
#include "airspace_formats/xml_tag_item.h"
#include "airspace_formats/xml_vocabulary.h"
#include "charts/chart.h"
#include "foundation/csv_list.h"
#include "foundation/import_status.h"
#include "geo/grid_point.h"
#include "geo/projection.h"
#include "map/map_document.h"
#include "messages/message.h"
#include "waypoints/string_ids.h"

// Works without a status, so a missing attribute raises no message. The caller gets an empty text
// both for a missing attribute and for one that is present but empty.
CString FXMLItem::PeekAttribute(const CString& name) const {
  return attributes_.HasKey(name) ? attributes_.GetValue(name) : CString();
}

// NAME is taken first and is optional even where the position is required, so it is consumed
// whether or not a position follows. An empty position gives the undefined point. A bad latitude
// or longitude adds a line error quoting the whole value, and the point is still returned with its
// name, so callers must test it before use.
FGeoPoint FXMLItem::TakeGeoPointAttribute(const CString& name, FImportStatus& status, BOOL required) {
  const CString pointName = TakeAttribute("NAME", status, FALSE);
  const CString value = TakeAttribute(name, status, required);
  if (value.IsEmpty()) return FGeoPoint::Undefined();
  FAirspaceGeoPoint point(FCSVList(value, TRUE), 0);
  const DWORD error = point.GetError();
  if (error == kIdsInvalidLatitudeText || error == kIdsInvalidLongitudeText)
    status.AddLineError(*this, FMessage::WithArgument(error, value).GetText());
  return FGeoPoint(point, pointName);
}

// Goes from text to geographic point to chart grid. An undefined geographic point ends here
// without the chart warning, since nothing could be projected.
FGridPoint FXMLItem::TakeGridPointAttribute(const CString& name, FImportStatus& status, BOOL required) {
  const FGeoPoint geo = TakeGeoPointAttribute(name, status, required);
  if (geo.IsUndefined()) return FGridPoint();
  const ROroDocument* document = GetActiveMapDocument();
  const FChart* chart = document ? document->GetCurrentChart() : nullptr;
  const FProjection* projection = chart ? chart->GetProjection() : nullptr;
  // Outside the projection's world (at or beyond a pole) a point is none of the chart's, as
  // the OpenAir reader finds.
  const FGridPoint grid = projection ? projection->ToGrid(geo) : FGridPoint();
  // No document, no chart and no projection end here too, with the same warning as a point that
  // the projection cannot place.
  if (grid.IsUndefined()) {
    status.AddLineWarning(*this, FMessage::WithTwoArguments(kIdsOutsideChart, geo.Format(),
                                                            FAirspace::CurrentChartName())
                                     .GetText());
    return FGridPoint();
  }
  // The projected point is built again with the geographic point's name, which would otherwise be
  // lost between the two forms.
  return FGridPoint(grid, geo.GetName(), 0);
}

// A missing level gives a default level without parsing. A level that fails to parse is reported
// and still returned, message id included, so the caller can tell the two apart.
FAirspaceLevel FXMLItem::TakeLevelAttribute(const CString& name, FImportStatus& status, BOOL required) {
  const CString value = TakeAttribute(name, status, required);
  if (value.IsEmpty()) return FAirspaceLevel();
  FAirspaceLevel level(value, 0);
  if (level.GetMessageId() != 0)
    status.AddLineError(*this, FMessage::WithArgument(static_cast<UINT>(level.GetMessageId()), value).GetText());
  return level;
}

// Adds to the levels the caller already holds and does not clear them. The text
// "(3500,ALT),(FL,65)" is parsed as two separate levels; a bad entry is reported and passed over,
// and the rest are still added.
void FXMLItem::TakeLevelListAttribute(const CString& name, FLevelList& levels, FImportStatus& status,
                                      BOOL required) {
  const CString value = TakeAttribute(name, status, required);
  const FStringList entries = XmlValueTexts(value);
  for (POSITION pos = entries.GetHeadPosition(); pos;) {
    const CString entry = entries.GetNext(pos);
    const FAirspaceLevel level(entry, 0);
    if (level.GetMessageId() != 0) {
      status.AddLineError(*this, FMessage::WithArgument(static_cast<UINT>(level.GetMessageId()), entry).GetText());
      continue;
    }
    levels.AddLevel(level);
  }
}

double FXMLItem::TakeDistanceAttribute(const CString& name, FImportStatus& status, BOOL required) {
  const CString value = TakeAttribute(name, status, required);
  // The negative value marks a missing distance, which a caller can tell from a distance of 0.
  if (value.IsEmpty()) return -1;
  const FAirspaceDistance distance(value);
  if (distance.GetMessageId() != 0)
    status.AddLineError(*this,
                        FMessage::WithTwoArguments(static_cast<UINT>(distance.GetMessageId()), name, value).GetText());
  return distance.GetValue();
}
