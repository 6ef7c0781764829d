/*
 * Turns circles, arcs and polylines on the map grid into pixel shapes. Circles and arcs go through
 * their widened bounds, an arc also through its chord and direction. The polyline functions size
 * the shape from the point count and then share FillPoints; the GDI+ shapes take the fast
 * conversion, the plain polygon the other one.
 */
#include "graphics/transform_shapes.h"

#include "geo/dec_polyline.h"
#include "geo/geo_describers.h"
#include "geo/grid_arc.h"
#include "geo/oro_transform.h"
#include "graphics/plus_polyline.h"
#include "graphics/application.h"
#include "messages/str_build.h"

namespace {

// The polyline's points converted into the shape's buffer in place; the bounds (and a GDI+
// copy) follow once at the end. Nothing for no points.
void FillPoints(FPolyline& shape, const FDecPolyline& polyline, const ROroTransform& transform, bool fast) {
  // Returns before PointsWritten too, so an empty shape keeps the state it was constructed with.
  if (polyline.GetCount() <= 0 || shape.GetCount() <= 0) return;
  if (fast) {
    transform.GridToPixelsFast(polyline, shape.GetPoints(), shape.GetCount());
  } else {
    transform.GridToPixels(polyline, shape.GetPoints(), shape.GetCount());
  }
  // The conversion wrote through the raw buffer, which the shape cannot notice; without this call
  // its bounds would not match the points.
  shape.PointsWritten();
}

}  // namespace

FCircle GridCircleToPixel(const ROroTransform& transform, const FGridCircle& circle) {
  return FCircle(transform.GridRectToPixel(transform.GetWidenedCircleBounds(circle)));
}

FArc GridArcToPixel(const ROroTransform& transform, const FGridArc& arc) {
  return FArc(transform.GridRectToPixel(transform.GetWidenedCircleBounds(arc)),
              transform.GridLineToPixel(arc.GetChord()), arc.GetDirection());
}

FPolygon MakePixelPolygon(const ROroTransform& transform, const FDecPolyline& polyline) {
  FPolygon polygon(polyline.GetCount());
  FillPoints(polygon, polyline, transform, false);
  return polygon;
}

std::unique_ptr<GPolyline> MakePolyline(const ROroTransform& transform, const FDecPolyline& polyline) {
  auto shape = std::make_unique<GPolyline>(polyline.GetCount(), 0);
  // Tested before filling, so a shape without GDI+ points is reported and dropped, and the caller
  // gets null.
  if (!shape->HasPlusPoints()) {
    // The map document's scales are out of reach here: the scale's index shows as -1.
    if (FApplication* app = GetApplication())
      app->ReportLogicError("MapXfm:MkeCliPolyln1:E001",
                            StrJoin(StrDescribeMapTransformFields(transform, nullptr), StrDescribeDecPolyline(&polyline)));
    return nullptr;
  }
  FillPoints(*shape, polyline, transform, true);
  return shape;
}

std::unique_ptr<GPolygon> MakePolygon(const ROroTransform& transform, const FDecPolyline& polyline) {
  auto shape = std::make_unique<GPolygon>(polyline.GetCount());
  // Null is the only sign of failure here; nothing is reported.
  if (!shape->HasPlusPoints()) return nullptr;
  FillPoints(*shape, polyline, transform, true);
  return shape;
}
