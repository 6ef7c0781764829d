#pragma once
// FChart: one map product the program can show, a rectangle of grid coordinates in one map
// projection. What is here so far is what the map transform asks of it: the extent, the
// conversion to geographic points through the projection (found by the chart's 16-bit id in
// the application's list), the two zoom scale lists and the zoom texts. Reading a chart's
// definition, its tiles and its backdrop come with the chart manager.
#include <memory>

#include "foundation/item.h"
#include "geo/geo_point.h"
#include "geo/grid_point.h"
#include "geo/grid_rect.h"

class FProjection;
class FScale;
class FScaleList;

class FChart : public FItem {
 public:
  // Its item name stays empty; the chart's own name is the definitions file's section.
  explicit FChart(const CString& name);
  FChart(const FChart&) = delete;
  FChart& operator=(const FChart&) = delete;
  ~FChart() override;

  CString GetName() const override { return chartName_; }

  // The metres per pixel a map transform takes when it is first defined.
  static double GetDefaultScale() { return 32.0; }
  static double GetStandardMetresPerPixel() { return GetDefaultScale(); }

  // First corner (origin easting, origin northing + height), second (origin easting + width,
  // origin northing).
  FGridRect GetGridRect() const;

  // The point relative to the chart's grid origin, and back; undefined when either is.
  FGridPoint ToChartGrid(const FGridPoint& point) const;
  FGridPoint FromChartGrid(const FGridPoint& point) const;

  // The 16-bit id of the chart's projection.
  WORD GetProjectionId() const { return projectionId_; }
  // The projection of the chart's id in the application's list; none without one.
  const FProjection* GetProjection() const;
  // The undefined point without the projection.
  FGeoPoint GridToGeo(const FGridPoint& point) const;

  // List A from "8,16,...,2048" with "16,8,5,4,3,2,1" inserted, list B the finer ladder
  // "1,2,3,4,5,6,8,12,...,2048"; a list that cannot be made is left missing and reported.
  void BuildZoomScales();
  // Either may be missing (none before BuildZoomScales).
  const FScaleList* GetFirstZoomScales() const { return zoomScalesA_.get(); }
  const FScaleList* GetSecondZoomScales() const { return zoomScalesB_.get(); }

  // The zoom as a percentage of the default scale, 32 / value x 100: whole numbers up to a
  // value of 131, two decimals above.
  CString GetZoomText(double value) const;
  CString GetZoomText(const FScale& scale) const;
  CString GetScaleText(const FScale& scale) const { return GetZoomText(scale); }

 protected:
  CString chartName_;
  WORD projectionId_ = 1;
  FGridPoint origin_;
  double width_ = 0;
  double height_ = 0;
  std::unique_ptr<FScaleList> zoomScalesA_;
  std::unique_ptr<FScaleList> zoomScalesB_;
};
