#pragma once
// FTrackFeature: a child of a flight feature that belongs to its flight's track: the stretches
// of the track, its thermals, its selected fixes and its task-point fixes. The flight feature
// talks to every child through these operations; each child answers the ones it has.
//
// FTrackPolylineFeature: one stretch of the track, the fixes of one run through the view as a
// pixel polyline, one point for the fixes that fall in one pixel one after another. Consecutive
// stretches share their boundary fix. A stretch is drawn only through
// its flight feature, which walks the stretches from the end during a replay.
#include <memory>
#include <vector>

#include "flight/flight_range.h"
#include "map/oro_feature.h"

class CFlight;
class FFlightFeature;
class FIndexRangeList;
class FThermalResult;
class FTrackArea;
class FTrackPolyline;

// Where a walk over a flight's fixes starts: a block and the number of its first record.
struct FFixWalkStart {
  int block = 0;
  DWORD number = 1;
};

// Where the stretches of one track are gathered, one after another, before each keeps its own
// copy: room for a point for every fix walked, the points' fixes, and where the last walk
// stopped.
struct FStretchScratch {
  explicit FStretchScratch(int fixes);
  ~FStretchScratch();
  // The points it has room for: 0 when they could not be had.
  int GetRoom() const;

  std::unique_ptr<FTrackPolyline> points;
  std::vector<DWORD> fixes;
  FFixWalkStart start;
};

class FTrackFeature : public ROroFeature {
 public:
  FTrackFeature(ROroLayer* layer, FFlightFeature* flightFeature);
  ~FTrackFeature() override = default;

  FFlightFeature* GetFlightFeature() const { return flightFeature_; }
  CFlight* GetFlight() const;
  // The display name, a blank and the flight's file name.
  CString GetTraceName() const;

  // The part of the stretch inside the drawn range; StartsBefore of the drawn range.
  virtual BOOL DrawStretch(const FIndexRange& drawn, ROroContext* context, const FRect& pixels);
  // A fix nearer the rectangle's centre than best (squared metres) updates both; true when
  // the walk of the flight feature is to stop here.
  virtual BOOL FindNearestFix(DWORD& index, double& best, const FIndexRange& drawn, const FGridRect& rect);
  virtual ROroFeature* FindFeatureOfResult(const FThermalResult* result) { (void)result; return nullptr; }
  virtual ROroFeature* FeatureAt(ROroContext* context, const FPoint& pixel) { (void)context, (void)pixel; return nullptr; }
  // Two points at least and the first fix below the drawn range's high end.
  virtual BOOL StartsBefore(const FIndexRange& drawn) const { (void)drawn; return FALSE; }
  virtual void ShowSelection(ROroContext* context) { (void)context; }
  virtual void RefreshPerformance(ROroContext* context) { (void)context; }
  virtual void OnThermalsChanged(ROroContext* context, LPARAM hint) { (void)context, (void)hint; }
  virtual void OnThermalsHint(LPARAM hint) { (void)hint; }
  // The non-empty overlap with the drawn range appended; StartsBefore of the drawn range.
  virtual BOOL AppendDrawnRange(const FIndexRange& drawn, FIndexRangeList& ranges);
  virtual FFlightRange GetRange() const;

 private:
  FFlightFeature* flightFeature_;
};

class FTrackPolylineFeature : public FTrackFeature {
 public:
  FTrackPolylineFeature(ROroLayer* layer, FFlightFeature* flightFeature);
  ~FTrackPolylineFeature() override;

  // Fills the stretch from the flight's fix on: the fixes of one run through the area, led by
  // the fix before it and closed by the fix after it, gathered in the scratch (room for every
  // fix from first on) and kept at their own size. The last fix index of the stretch (the
  // first when nothing was added).
  DWORD Build(CFlight* flight, DWORD first, const FTrackArea& area, FStretchScratch& scratch);
  int GetPointCount() const;

  void Draw(ROroContext* context, const FRect& pixels) override { (void)context, (void)pixels; }
  BOOL DrawStretch(const FIndexRange& drawn, ROroContext* context, const FRect& pixels) override;
  BOOL FindNearestFix(DWORD& index, double& best, const FIndexRange& drawn, const FGridRect& rect) override;
  BOOL StartsBefore(const FIndexRange& drawn) const override;
  BOOL AppendDrawnRange(const FIndexRange& drawn, FIndexRangeList& ranges) override;
  FFlightRange GetRange() const override { return range_; }

 private:
  // Curves of the overlap, split where the turn rate crosses a quarter turn a second.
  void DrawSmooth(ROroContext* context, const FIndexRange& overlap);
  // The point that draws the fix: the last point made from it or from a fix before it.
  int PointOfFix(DWORD fix) const;

  FFlightRange range_;
  // The fix each point of the polyline was made from, rising.
  std::vector<DWORD> pointFixes_;
  std::unique_ptr<FTrackPolyline> polyline_;
};
