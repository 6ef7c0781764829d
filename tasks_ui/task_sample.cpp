/*
 * Builds a small task to fit a pixel rectangle, starting in the constructor. A fixed shape is
 * stretched to the rectangle, each of its pixels becomes a grid point through a transform anchored
 * at the grid's origin, and each grid point becomes a geographic position through the chart's
 * projection. An active map document with a current chart is needed first.
 */
#include "tasks_ui/task_sample.h"

#include "charts/chart.h"
#include "foundation/rect.h"
#include "foundation/reporting.h"
#include "geo/grid_polyline.h"
#include "geo/oro_transform.h"
#include "geo/projection.h"
#include "geo/projection_list.h"
#include "graphics/stretch_polygon.h"
#include "map/map_document.h"
#include "geo/waypoint.h"

namespace {

constexpr char kSampleShape[] = "(0,180),(50,60),(110,50)";
// Grid rectangles of this code are anchored at (0, 0).
constexpr int kAnchoredAtOrigin = 1;

}  // namespace

FTaskSample::FTaskSample(const FRect& pixels, double scale)
    : FTask(FALSE, 1), polyline_(std::make_unique<FGridPolyline>(CString())) {
  Populate(pixels, scale);
}

FTaskSample::~FTaskSample() = default;

void FTaskSample::Populate(const FRect& pixels, double scale) {
  const ROroDocument* document = GetActiveMapDocument();
  const FChart* chart = document ? document->GetCurrentChart() : nullptr;
  if (!chart) {
    ReportLogic("TskSmpl:Pplte:E001", CString());
    return;
  }
  const FGridRect grid(pixels, FGridPoint(0, 0), scale, kAnchoredAtOrigin);
  const ROroTransform transform(grid, pixels, chart, 0);
  const FProjection* projection = FindProgramProjection(chart->GetProjectionId());
  FStretchPolygon shape{CString(kSampleShape)};
  shape.Stretch(pixels);
  const char* labels[] = {"TPA", "TPX", "TPC"};
  // The second bound keeps i inside the three labels, whatever number of points the shape holds.
  for (int i = 0; i < shape.GetCount() && i < 3; ++i) {
    const FGridPoint point = transform.PixelToGrid(shape.GetPoint(i));
    // Without a projection the point is still added, with its grid coordinates but an undefined
    // geographic position.
    const FGeoPoint position = projection ? projection->GridToGeo(point) : FGeoPoint::Undefined();
    AppendPoint(FWaypoint(position, point, labels[i], labels[i]));
  }
}
