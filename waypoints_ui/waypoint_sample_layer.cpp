/*
 * Fills a layer with three fixed waypoints as it is constructed, using the caller's context to
 * place them, and leaves their drawing to the base class.
 */
#include "foundation/reporting.h"
#include "graphics/oro_context.h"
#include "graphics/stretch_polygon.h"
#include "map/map_describers.h"
#include "messages/str_build.h"
#include "waypoints/string_ids.h"
#include "waypoints_ui/waypoint_layer.h"
#include "waypoints_ui/waypoint_map_feature.h"

namespace {

// Where the three sample waypoints stand, in percent of the sample's pixels.
constexpr const char* kSampleWaypointPoints = "(12,33),(37,67),(62,33)";
constexpr const char* kSampleWaypointTypes[] = {"T", "TL", "TA"};

}  // namespace

FWaypointSampleLayer::FWaypointSampleLayer(ROroContext* context) : FWaypointLayer(nullptr) {
  SetLayerFlags(GetLayerFlags() | kLayerNeverHidden);
  Populate(context);
}

void FWaypointSampleLayer::Populate(ROroContext* context) {
  if (!context) {
    ReportLogic("WptSmplLyr:Pplte:E001", StrDescribeMapLayerFields(*this));
    return;
  }
  FStretchPolygon points(kSampleWaypointPoints);
  // Turns percentages into pixels: in a 200 by 100 rectangle at the origin, (12,33) lands at about
  // (24,33).
  points.Stretch(context->GetPixelRect());
  // The count must match both the point string and the type array; a larger one would read past
  // the array.
  for (int i = 0; i < 3; ++i) {
    const CString name = StrLoad(kIdsSampleWaypointPrefix) + kSampleWaypointTypes[i];
    const FGridPoint position = context->PixelToGrid(points.GetPoint(i));
    InsertFeature(new PWaypointFeature(this, FWaypoint(FGeoPoint(), position, name, name), kSampleWaypointTypes[i]), FALSE);
  }
}

int FWaypointSampleLayer::DrawFeatures(ROroContext* context, const FRect& pixels) {
  FWaypointLayer::Prepare(context);
  return FWaypointLayer::DrawFeatures(context, pixels);
}
