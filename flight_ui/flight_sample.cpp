/*
 * Builds a small artificial flight for showing a flight style. Populate stretches a three-point
 * shape into the pixel rectangle, converts the points to the chart's grid, rounds the middle
 * corner with an arc and turns each point of the resulting polyline into a fix. The import
 * analysis runs once all fixes are in, and the header gets its glider number last. Without a
 * chart, a filled rectangle or a positive scale it stops before any fix is added.
 */
#include "flight_ui/flight_sample.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "charts/chart.h"
#include "flight/flight_fix.h"
#include "flight/string_ids.h"
#include "foundation/reporting.h"
#include "foundation/split_lists.h"
#include "geo/oro_transform.h"
#include "graphics/stretch_polygon.h"
#include "messages/str_build.h"
#include "messages/work_progress.h"

namespace {

constexpr const char* kSampleShape = "(0,140),(25,60),(69,30)";
constexpr int kAnchorAtOrigin = 16;
constexpr LONG kLastFixSeconds = 3600;
constexpr LONG kFixSpacingSeconds = 10;
constexpr double kStraightCornerDistance = 1000000.0;

struct Vec {
  double x;
  double y;
};

Vec Unit(const FDecPoint& from, const FDecPoint& to) {
  const double dx = to.GetX() - from.GetX();
  const double dy = to.GetY() - from.GetY();
  const double length = std::hypot(dx, dy);
  // Coinciding points give a zero vector instead of a division by zero.
  return length > 0 ? Vec{dx / length, dy / length} : Vec{0, 0};
}

FGridPoint Along(const FDecPoint& from, const Vec& direction, double distance) {
  return FGridPoint(from.GetX() + direction.x * distance, from.GetY() + direction.y * distance);
}

// The stretched shape's point kept on the rectangle: the shape's start lies below it.
FPoint Inside(const FPoint& point, const FRect& pixels) {
  // The right and bottom edges are exclusive: in a rectangle from 0 to 70 the largest x is 69.
  return FPoint(std::clamp<LONG>(point.x, pixels.left, pixels.right - 1),
                std::clamp<LONG>(point.y, pixels.top, pixels.bottom - 1));
}

}  // namespace

FFlightSample::FFlightSample(const FChart* chart, const FRect& pixels, double metresPerPixel)
    : cornerArc_(FDecPoint(), FDecPoint(), FDecPoint(), kArcAnticlockwise) {
  Populate(chart, pixels, metresPerPixel);
}

FFlightSample::~FFlightSample() = default;

void FFlightSample::Populate(const FChart* chart, const FRect& pixels, double metresPerPixel) {
  if (!chart) {
    ReportLogic("FliSmpl:Pplte:E001", CString());
    return;
  }
  // No track fits an empty sample.
  if (pixels.IsEmpty() || !(metresPerPixel > 0)) return;
  const FGridRect grid(pixels, FDecPoint(0, 0), metresPerPixel, kAnchorAtOrigin);
  const ROroTransform transform(grid, pixels, chart, 0);

  FStretchPolygon shape{CString(kSampleShape)};
  FPoint corners[3];
  shape.StretchInto(corners, pixels);
  FGridPoint p[3];
  for (int i = 0; i < 3; ++i) p[i] = transform.PixelToGrid(Inside(corners[i], pixels));
  const FGridPoint& start = p[0];
  const FGridPoint& corner = p[1];
  const FGridPoint& end = p[2];

  // The corner is rounded by the circle that touches both segments r from the corner.
  const double r = 0.25 * grid.Height();
  const Vec in = Unit(start, corner);
  const Vec out = Unit(corner, end);
  double theta = std::abs(std::atan2(in.y, in.x) - std::atan2(out.y, out.x));
  // The angles may lie either side of the half turn: 170 and -170 degrees differ by 340, but the
  // track turns by only 20.
  if (theta > std::numbers::pi) theta = 2 * std::numbers::pi - theta;
  const double cosine = std::cos((std::numbers::pi - theta) / 2);
  // For a right-angled turn the cosine is that of 45 degrees, so the centre lies about 1.414 * r
  // from the corner. On a straight track it is nearly zero, and the fixed distance gives an almost
  // flat arc.
  const double d = std::abs(cosine) < 1e-12 ? kStraightCornerDistance : r / cosine;
  // The sign tells the side: from (1, 0) to (0, -1) it is -1, a clockwise turn.
  const double turn = in.x * out.y - in.y * out.x;
  const LONG direction = turn < 0 ? kArcClockwise : kArcAnticlockwise;
  // Inside the turn, halfway between the two segments.
  Vec bisector{-in.x + out.x, -in.y + out.y};
  const double length = std::hypot(bisector.x, bisector.y);
  // On a straight track the two directions cancel out, so the perpendicular on the arc's side
  // replaces the bisector.
  bisector = length > 0 ? Vec{bisector.x / length, bisector.y / length}
                        : (direction == kArcClockwise ? Vec{in.y, -in.x} : Vec{-in.y, in.x});
  const FGridPoint centre = Along(corner, bisector, d);
  const FGridPoint arcStart = Along(corner, Vec{-in.x, -in.y}, r);
  const FGridPoint arcEnd = Along(corner, out, r);
  cornerArc_ = FGridArc(FDecLine(arcStart, arcEnd), FGridCircle(centre, centre.DistanceTo(arcStart)), direction);

  sampleTrack_.AddPoint(start, FALSE);
  cornerArc_.ExtendPolylineByCount(sampleTrack_, 1, FALSE);
  sampleTrack_.AddPoint(end, FALSE);

  const int count = sampleTrack_.GetCount();
  for (int i = 0; i < count; ++i) {
    // Times are counted back from the last fix: four points get 3570, 3580, 3590 and 3600 seconds.
    const LONG after = count - 1 - i;
    const FDecPoint point = sampleTrack_.GetAt(i);
    auto fix = std::make_unique<FFlightFix>(this, FGeoPoint(0, 0), 0,
                                            FTime::FromSeconds(kLastFixSeconds - kFixSpacingSeconds * after));
    fix->SetGridPoint(FGridPoint(static_cast<double>(std::lround(point.GetX())),
                                 static_cast<double>(std::lround(point.GetY()))));
    AddFix(std::move(fix));
  }
  FNoProgress unwatched;
  AnalyseImport(0, unwatched);

  FEditboxList lines(GetHeaderText());
  lines.SetLabelValue(StrLoad(kIdsHeaderGliderNumber), CString("406"), FALSE);
  SetHeaderText(lines.JoinWith("\r\n"));
}
