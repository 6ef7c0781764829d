// The map document the application shows, as the values and tables below the windows read it.
#include "charts/chart.h"
#include "geo/active_map.h"
#include "map/map_document.h"

namespace {

class FActiveMapDocument : public FActiveMap {
 public:
  FGridPoint GeoToGrid(const FGeoPoint& point) const override {
    const ROroDocument* document = GetActiveMapDocument();
    return document ? document->GeoToGrid(point) : FGridPoint::Undefined();
  }
  FGeoPoint GridToGeo(const FGridPoint& point, WORD projectionId) const override {
    const ROroDocument* document = GetActiveMapDocument();
    return document ? document->GridToGeo(point, projectionId) : FGeoPoint::Undefined();
  }
  bool ReadChart(WORD& projectionId, CString& name) const override {
    const FChart* chart = GetActiveMapChart();
    if (!chart) return false;
    projectionId = chart->GetProjectionId();
    name = chart->GetName();
    return true;
  }
};

}  // namespace

void InstallActiveMapDocument() {
  // Never destroyed: a value made while the program ends may still read it.
  static const FActiveMapDocument* const map = new FActiveMapDocument;
  InstallActiveMap(map);
}
