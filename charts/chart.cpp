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

FChart::FChart(const CString& name) : ChartName(name) {}

FChart::~FChart() = default;

FGridRect FChart::GetGridRect() const {
  return FGridRect(FGridPoint(Origin.GetX(), Origin.GetY() + Height), FGridPoint(Origin.GetX() + Width, Origin.GetY()));
}

const FProjection* FChart::GetProjection() const {
  const ROroApplication* application = GetOroApplication();
  return application ? application->FindProjection(ProjectionId) : nullptr;
}

FGeoPoint FChart::GridToGeo(const FGridPoint& point) const {
  const FProjection* projection = GetProjection();
  return projection ? projection->GridToGeo(point) : FGeoPoint::Undefined();
}

void FChart::BuildZoomScales() {
  ZoomScalesA = MakeScaleList("8,16,32,64,128,256,512,1024,2048");
  ZoomScalesB = MakeScaleList("1,2,3,4,5,6,8,12,16,24,32,46,64,90,128,182,256,362,512,724,1024,1448,2048");
  if (ZoomScalesA && ZoomScalesB) {
    ZoomScalesA->InsertAll(FScaleList(CString("16,8,5,4,3,2,1")));
    return;
  }
  if (FApplication* app = GetApplication())
    app->ReportMemoryError(ZoomScalesA ? "Chrt:BldZoomScls:E001B" : "Chrt:BldZoomScls:E001A", CString());
}

CString FChart::GetZoomText(double value) const {
  FPercent zoom(GetDefaultScale(), value);
  return zoom.GetStringInUnits(CString(), value <= kLargestWholeZoomScale ? "99990" : "9990.99", FALSE);
}

CString FChart::GetZoomText(const FScale& scale) const { return GetZoomText(scale.GetValue()); }
