#pragma once
// FFlightSample: the legend flight of the flight style samples, a real flight so that the flight
// layer draws it as any other: a short bent track fitted into the sample's pixel rectangle with
// a rounded corner in the middle, glider "406", fixes 10 s apart up to 01:00:00.
#include "flight/flight.h"
#include "foundation/rect.h"
#include "geo/grid_arc.h"
#include "geo/grid_polyline.h"

class FChart;

class FFlightSample : public CFlight {
 public:
  // The chart is the one the sample's map shows; the track is laid out on its grid.
  FFlightSample(const FChart* chart, const FRect& pixels, double metresPerPixel);
  ~FFlightSample() override;

  // The track, its fixes, the import analysis and the header; without a chart
  // "FliSmpl:Pplte:E001" and no fixes.
  void Populate(const FChart* chart, const FRect& pixels, double metresPerPixel);

  const FGridArc& GetCornerArc() const { return cornerArc_; }
  const FGridPolyline& GetSampleTrack() const { return sampleTrack_; }

 private:
  FGridArc cornerArc_;
  FGridPolyline sampleTrack_;
};
