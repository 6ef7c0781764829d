#pragma once
// FThermalResult: one segment of a flight's flying range as the thermal analysis cut it: the
// launch, an engine run, a glide or a climb, over a range of fixes whose ends it shares with
// its neighbours. Each draws its own symbol: a ruled box with the kind's shape in it, sized by
// what the segment achieved.
#include "foundation/entity.h"
#include "foundation/index_range.h"
#include "geo/grid_point.h"

class CDC;
class FDecimal;
class FDecPolyline;
class FGridCircle;
class CFlight;
class FPerformance;
class FRect;
class FThermalAnalysis;
class FVector;

// Column codes of a result's figures (shared with the list's column headings).
inline constexpr int kResultColumnGain = 1067;
inline constexpr int kResultColumnClimbRate = 1068;
inline constexpr int kResultColumnWindSpeed = 1069;
inline constexpr int kResultColumnWindDirection = 1070;
inline constexpr int kResultColumnAirDistance = 1071;
inline constexpr int kResultColumnDistance = 1072;
inline constexpr int kResultColumnAirSpeed = 1073;
inline constexpr int kResultColumnSpeed = 1074;

// Column codes of a result's start time and duration.
inline constexpr int kResultColumnStartTime = 1065;
inline constexpr int kResultColumnDuration = 1066;

enum FThermalResultKind : int {
  kResultLaunch = 0, kResultEngine = 1, kResultGlide = 2, kResultClimb = 3, kResultSummary = 4
};

class FThermalResult : public FEntity {
 public:
  // A climb sets its core figures to 0; the other kinds leave every figure at -1 (not worked out).
  FThermalResult(CFlight* flight, const FIndexRange& range, FThermalResultKind kind);
  // A result of the analysis: a climb works out its wind when the analysis' flags ask for it.
  FThermalResult(const FThermalAnalysis* analysis, const FIndexRange& range, FThermalResultKind kind);

  const FThermalAnalysis* GetAnalysis() const { return analysis_; }

  CFlight* GetFlight() const { return flight_; }
  const FIndexRange& GetRange() const { return range_; }
  FIndexRange GetIndexRange() const override { return range_; }
  int GetKind() const override { return kind_; }
  BOOL IsLaunch() const { return kind_ == kResultLaunch; }
  BOOL IsClimb() const { return kind_ == kResultClimb; }
  // Every kind the analysis makes can be inspected; summaries cannot.
  virtual BOOL IsInspectable() const { return TRUE; }
  // The depth of the thermal list at which the result shows: 0 engine runs (and summaries),
  // 1 the launch and climbs, 2 glides.
  virtual int GetListLevel() const;
  virtual char GetTypeLetter() const;
  // The first fix's time in 24-hour form.
  CString GetStartTimeText() const;
  // The start time text and the type letter: "12:34:56C".
  CString GetListText() const;
  // 1065 the first fix's time, 1066 the duration; any other code undefined.
  FTime GetTime(int columnCode) const override;
  FDecimal* GetDecimal(int columnCode) const override { return MakeValue(columnCode); }
  // The symbol in a 33-pixel square 3 pixels in from the cell's top-left corner; printed, both
  // doubled with y upwards.
  void DrawCell(CDC* dc, const RECT& cell) override;
  // A printed table row draws its cell.
  void DrawRowSymbol(CDC* dc, const RECT& row) override { DrawCell(dc, row); }
  // The printed row's symbol.
  void Draw(CDC* dc, const RECT& rect, BOOL selected) override;
  // The flight's task performance, or null.
  FPerformance* GetPerformance() const;
  // The grid point of the fix in the middle of the range (the lower of two); the map symbol
  // stands there. Undefined without a flight or fix.
  FGridPoint GetPosition() const;

  // A new value of the column code, the caller's: 1067 the altitude gain (no offset), 1068 the
  // gain over the whole seconds (0 for none), 1069 and 1070 the climb's wind (empty without
  // core seconds), 1072 and 1074 the distance and speed (a launch's straight distance; a
  // glide's task distance and speed on the task, its straight distance off it), 1071 and 1073
  // a glide's air distance and speed; any other code undefined.
  virtual FDecimal* MakeValue(int code) const;

  // The task leg the range ends in (FFlightRange::GetLegIndex); on the task when above 0.
  int GetTaskLeg() const;
  BOOL IsOnTask() const { return GetTaskLeg() > 0; }
  // A glide's air distance: its task distance along the leg plus the flight's wind over its
  // seconds; -1 off the task or without the wind figures, 0 while the analysis has no wind.
  virtual double GetMeasure() const;
  // The measure over the range's whole seconds; -1 for no measure or no time.
  double GetMeasurePerTime() const;
  double GetCoreGain() const { return coreGain_; }
  double GetCoreSeconds() const { return coreSeconds_; }
  double GetWindSpeed() const { return windSpeed_; }
  double GetWindAngle() const { return windAngle_; }
  FVector GetWindVector() const;
  double GetDistanceFigure() const { return distance_; }
  double GetSpeedFigure() const { return speed_; }

  // The report's column heading line and its width; the result's own line.
  static CString GetReportHeading();
  static int GetReportWidth();
  static void WriteReportHeading();
  CString GetReportLine() const;
  void Trace() const;

  // One full turn of a climb within the range: its first, the one about its middle fix, its
  // last; undefined for other kinds, without an overlap or without the track analysis's rows.
  FGridCircle GetEntryCircle(const FIndexRange& range) const;
  FGridCircle GetMiddleCircle(const FIndexRange& range) const;
  FGridCircle GetExitCircle(const FIndexRange& range) const;

  // Appends this result's share of a three-dimensional tour line (each point's id its altitude
  // in whole metres with the flight's offset): the smooth tour's points of its fixes inside the
  // range after the first, unless a fix lies within the tolerance of the line's last point; 0.
  // A climb instead replaces its turns by its entry, middle and exit points and returns the
  // radius its turns keep clear. The range not met: the tolerance unchanged.
  double AppendTrack(FDecPolyline& polyline, const FIndexRange& range, double tolerance) const;
  double AddToTour(FDecPolyline& tour, const FIndexRange& range, double skip) const {
    return AppendTrack(tour, range, skip);
  }

  // The symbol in the rectangle for a size class (6 in list rows): a ruled box (engine runs a
  // plain one) with the kind's shape inset by its edge.
  virtual void DrawSymbol(CDC* dc, const FRect& rect, BOOL selected, int size) const;
  void DrawSymbolShape(CDC* dc, const FRect& rect, BOOL selected, int size) const;
  COLORREF GetSymbolColour(BOOL selected) const override;

 protected:
  // Adds the pass-2 wind estimates overlapping the range, each weighted over the overlap's
  // seconds, with the overlaps' gain and seconds as the core figures.
  void CalculateWind();

  double coreGain_ = -1;
  double coreSeconds_ = -1;
  double windSpeed_ = -1;
  double windAngle_ = -1;
  double distance_ = -1;
  double speed_ = -1;

 private:
  enum class CircleWalk { kEntry, kMiddle, kExit };
  FGridCircle FindCircle(const FIndexRange& range, CircleWalk walk) const;
  double AppendClimbTrack(FDecPolyline& polyline, const FIndexRange& range) const;

  const FThermalAnalysis* analysis_ = nullptr;
  CFlight* flight_;
  FIndexRange range_;
  FThermalResultKind kind_;
};
