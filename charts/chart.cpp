#include "charts/chart.h"

#include <new>

#include "app/oro_application.h"
#include "foundation/percent.h"
#include "geo/projection.h"
#include "geo/scale_list.h"
#include "messages/application.h"

namespace {

constexpr double kLargestWholeZoomScale = 131;

std::unique_ptr<FScaleList> MakeScaleList(const char* text) {
  return std::unique_ptr<FScaleList>(new (std::nothrow) FScaleList(CString(text)));
}

}  // namespace

FChart::FChart(const CString& name) : chartName_(name) {}

FChart::~FChart() = default;

FGridRect FChart::GetGridRect() const {
  return FGridRect(FGridPoint(origin_.GetX(), origin_.GetY() + height_), FGridPoint(origin_.GetX() + width_, origin_.GetY()));
}

const FProjection* FChart::GetProjection() const {
  const ROroApplication* application = GetOroApplication();
  return application ? application->FindProjection(projectionId_) : nullptr;
}

FGeoPoint FChart::GridToGeo(const FGridPoint& point) const {
  const FProjection* projection = GetProjection();
  return projection ? projection->GridToGeo(point) : FGeoPoint::Undefined();
}

void FChart::BuildZoomScales() {
  zoomScalesA_ = MakeScaleList("8,16,32,64,128,256,512,1024,2048");
  zoomScalesB_ = MakeScaleList("1,2,3,4,5,6,8,12,16,24,32,46,64,90,128,182,256,362,512,724,1024,1448,2048");
  if (zoomScalesA_ && zoomScalesB_) {
    zoomScalesA_->InsertAll(FScaleList(CString("16,8,5,4,3,2,1")));
    return;
  }
  if (FApplication* app = GetApplication())
    app->ReportMemoryError(zoomScalesA_ ? "Chrt:BldZoomScls:E001B" : "Chrt:BldZoomScls:E001A", CString());
}

CString FChart::GetZoomText(double value) const {
  FPercent zoom(GetDefaultScale(), value);
  return zoom.GetStringInUnits(CString(), value <= kLargestWholeZoomScale ? "99990" : "9990.99", FALSE);
}

CString FChart::GetZoomText(const FScale& scale) const { return GetZoomText(scale.GetValue()); }

FGridPoint FChart::ToChartGrid(const FGridPoint& point) const {
  if (point.IsUndefined() || origin_.IsUndefined()) return FGridPoint::Undefined();
  return FGridPoint(point.GetX() - origin_.GetX(), point.GetY() - origin_.GetY());
}

FGridPoint FChart::FromChartGrid(const FGridPoint& point) const {
  if (point.IsUndefined() || origin_.IsUndefined()) return FGridPoint::Undefined();
  return FGridPoint(point.GetX() + origin_.GetX(), point.GetY() + origin_.GetY());
}
