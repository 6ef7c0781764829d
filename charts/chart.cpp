/*
 * Answers questions about one chart's geometry, zoom scales and folders from its stored fields.
 * The chart's rectangle comes from its origin and size, and conversions to and from latitude and
 * longitude go through a projection looked up by id on each call, giving undefined or default
 * results when none is found. Shifts to the chart's own origin or to its grid reference share one
 * helper. Paths are put together on demand from the owner's charts folder downwards, so a change
 * of folder shows in the next call.
 */
#include "charts/chart.h"

#include <cmath>
#include <new>

#include "charts/chart_backdrop.h"
#include "charts/chart_manager.h"
#include "charts/chart_tile_manager.h"
#include "charts/charts_describers.h"
#include "charts/decoded_tile_cache.h"
#include "charts/string_ids.h"
#include "foundation/heap.h"
#include "foundation/paths.h"
#include "foundation/percent.h"
#include "foundation/rounded_division.h"
#include "geo/geo_rect.h"
#include "geo/projection.h"
#include "geo/projection_list.h"
#include "geo/scale_list.h"
#include "graphics/application.h"
#include "messages/str_build.h"

namespace {

constexpr double kLargestWholeZoomScale = 131;
constexpr double kResolutionLimit = 1000000;
constexpr double kPhotoThresholdDivisor = 6250;

// Returns null when the list object cannot be allocated, which BuildZoomScales tests for.
std::unique_ptr<FScaleList> MakeScaleList(const char* text) {
  return std::unique_ptr<FScaleList>(new (std::nothrow) FScaleList(CString(text)));
}

// A sign of -1 takes the offset away and 1 adds it. If either point is undefined the result is
// undefined too, never a shifted point that looks real.
FGridPoint Offset(const FGridPoint& point, const FGridPoint& offset, double sign) {
  if (point.IsUndefined() || offset.IsUndefined()) return FGridPoint::Undefined();
  return FGridPoint(point.GetX() + sign * offset.GetX(), point.GetY() + sign * offset.GetY());
}

}  // namespace

const int FChart::kTileReductions[7] = {1, 2, 4, 8, 16, 32, 64};

// A chart made this way has no owner, so its charts folder is the empty string and its paths start
// from that.
FChart::FChart(const CString& name) : FChart(nullptr, name) {}

// The tile manager receives this while the chart is still under construction, so its constructor
// must not rely on the chart being complete. Members are initialised in the order the class
// declares them, not in the order of this list.
FChart::FChart(FChartManager* owner, const CString& name)
    : owner_(owner), chartName_(name), heap_(std::make_unique<FHeap>(name)),
      pieceCache_(std::make_unique<FDecodedTileCache>(kDecodedPixelBudget)),
      tileManager_(std::make_unique<FChartTileManager>(this)) {}

// Defined here because deleting what the unique_ptr members hold needs the complete types, which
// this file includes.
FChart::~FChart() = default;

// The default chart is known by its name alone, compared without regard to case with a loaded
// string, so renaming a chart can change the answer.
BOOL FChart::IsDefault() const { return chartName_.CompareNoCase(StrLoad(kIdsDefaultChart)) == 0; }

// The origin is the bottom left corner, while the rectangle takes top left and then bottom right.
// Origin (100000, 200000) with width 600000 and height 300000 gives (100000, 500000) and (700000,
// 200000).
FGridRect FChart::GetGridRect() const {
  return FGridRect(FGridPoint(origin_.GetX(), origin_.GetY() + height_), FGridPoint(origin_.GetX() + width_, origin_.GetY()));
}

FGeoRect FChart::GetGeoRect() const {
  const FProjection* projection = GetProjection();
  return projection ? projection->GridRectToGeo(GetGridRect()) : FGeoRect();
}

FGridRect FChart::GetProjectionGridRect() const {
  const FProjection* projection = GetProjection();
  return projection ? projection->GetGridBounds() : FGridRect(FGridPoint::Undefined(), FGridPoint::Undefined());
}

const FProjection* FChart::GetProjection() const {
  return FindProgramProjection(projectionId_);
}

FGeoPoint FChart::GridToGeo(const FGridPoint& point) const {
  const FProjection* projection = GetProjection();
  return projection ? projection->GridToGeo(point) : FGeoPoint::Undefined();
}

FGridPoint FChart::GeoToGrid(const FGeoPoint& point) const {
  const FProjection* projection = GetProjection();
  return projection ? projection->GeoToGrid(point) : FGridPoint::Undefined();
}

void FChart::BuildZoomScales() {
  zoomScalesA_ = MakeScaleList("8,16,32,64,128,256,512,1024,2048");
  // From 8 upwards there are about two steps to each doubling, where the first list has one.
  zoomScalesB_ = MakeScaleList("1,2,3,4,5,6,8,12,16,24,32,46,64,90,128,182,256,362,512,724,1024,1448,2048");
  if (zoomScalesA_ && zoomScalesB_) {
    zoomScalesA_->InsertScales(FScaleList(CString("16,8,5,4,3,2,1")));
    return;
  }
  // The code names the list that failed: E001B if only the second is missing, E001A if the first
  // is, whether or not the second was made. A list that was made stays set, but the first then
  // lacks its extra fine scales.
  if (FApplication* app = GetApplication())
    app->ReportMemoryError(zoomScalesA_ ? "Chrt:BldZoomScls:E001B" : "Chrt:BldZoomScls:E001A", CString());
}

CString FChart::GetZoomText(double value) const {
  // The picture depends on the scale value, not on the percentage: 131 is shown without decimals,
  // 131.5 with two.
  FPercent zoom(GetDefaultScale(), value);
  return zoom.GetStringInUnits(CString(), value <= kLargestWholeZoomScale ? "99990" : "9990.99", FALSE);
}

CString FChart::GetZoomText(const FScale& scale) const { return GetZoomText(scale.GetValue()); }

double FChart::GetTileResolution() const { return SafeDivide(tileHeight_, tilePixelHeight_, kResolutionLimit); }

double FChart::GetPhotoThreshold() const { return SafeDivide(tileWidth_, kPhotoThresholdDivisor, kResolutionLimit); }

// With the origin at (400000, 200000), the point (450000, 230000) becomes (50000, 30000);
// FromChartGrid reverses this.
FGridPoint FChart::ToChartGrid(const FGridPoint& point) const { return Offset(point, origin_, -1); }

FGridPoint FChart::FromChartGrid(const FGridPoint& point) const { return Offset(point, origin_, 1); }

// This pair uses its own offset, separate from the origin, so its results must not be mixed with
// those of ToChartGrid.
FGridPoint FChart::ToGridReference(const FGridPoint& point) const { return Offset(point, gridReferenceOffset_, -1); }

FGridPoint FChart::FromGridReference(const FGridPoint& point) const { return Offset(point, gridReferenceOffset_, 1); }

CString FChart::GetChartsFolder() const { return owner_ ? owner_->GetChartsFolder() : CString(); }

CString FChart::Describe() const { return StrDescribeChartFields(*this); }

CString FChart::GetFolder() const { return PathCombine(GetChartsFolder(), folder_); }

CString FChart::GetFolderPath(const CString& name) const { return PathCombine(GetFolder(), name); }

CString FChart::GetTilesFolder() const { return GetFolderPath("Tiles"); }

CString FChart::GetBackdropPath() const { return PathCombine(GetTilesFolder(), "backdrop Z230b.lyr"); }
