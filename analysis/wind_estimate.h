#pragma once
// FWindEstimate: the wind of one circling stretch, from the drift of its turning-circle
// centres: a direction when the centres lie on a line, a speed when their progress along it
// keeps time, or calm air when they stay within a small circle for two turns. Stored after
// the "wind estimate" record format: the nested "wind vector", the angle and speed
// correlations, the duration and the flags; the rest reads back at the owner-only defaults.
#include "analysis/wind_vector.h"
#include "foundation/string_list.h"

class FRegressionList;
class FWindAverageList;

// Flags of an estimate: the letters "ASZ" of the reports.
inline constexpr DWORD kWindDirectionFound = 1;
inline constexpr DWORD kWindSpeedFound = 2;
inline constexpr DWORD kWindCalm = 4;
// Bits of the "Analysis" flag word that mark a circling span: its first row and the rest.
inline constexpr WORD kSpanFirstRow = 0x0100;
inline constexpr WORD kSpanFurtherRow = 0x0200;

class FWindEstimate : public FWindVector {
 public:
  explicit FWindEstimate(FTrackAnalysis* owner = nullptr);
  // Estimates the wind of the circling span from the start row on (averages: the previous
  // pass's, or none); the estimate is complete when the constructor returns.
  FWindEstimate(FTrackAnalysis* owner, const FWindAverageList* averages, LONG timeColumn, LONG flagColumn,
                LONG turnColumn, LONG radiusColumn, LONG centreColumn, LONG startRow, double spanRadius,
                double zeroWindFactor);
  FWindEstimate(const FWindEstimate&) = delete;
  FWindEstimate& operator=(const FWindEstimate&) = delete;
  ~FWindEstimate() override;

  // With no override (0) the duration: flag 4 the duration, flags 1 and 2 the duration times
  // both correlations, else 0.
  double GetWeight(LONG durationOverride) const;
  DWORD GetFlags() const { return flags_; }
  LONG GetDuration() const { return duration_; }
  double GetAngleCorrelation() const { return angleCorrelation_; }
  double GetSpeedCorrelation() const { return speedCorrelation_; }
  double GetSpanRadius() const { return spanRadius_; }
  double GetMeanRadius() const { return meanRadius_; }
  double GetBestRadius() const { return bestRadius_; }
  double GetFirstAngleCorrelation() const { return firstAngleCorrelation_; }
  double GetSpread() const { return spread_; }
  double GetZeroWindThreshold() const { return zeroWindThreshold_; }
  FIntegerRange GetCircleRange() const { return circleRange_; }
  LONG GetTurnColumn() const { return turnColumn_; }
  LONG GetCentreColumn() const { return centreColumn_; }
  const FStringList& GetCalculationLines() const { return calculationLines_; }
  // The turn angles of the row range, or of the rows given; 0 without the owner's array.
  double GetTurn() const;
  double GetTurnBetween(LONG firstRow, LONG lastRow) const;
  // The time of the last row less that of the first, from the owner's "Calculation" array
  // while it holds memory; else the duration stays.
  void ComputeDuration();
  void WriteCalculationLines() const;
  // The wind estimate table of the reports: its heading's length, heading and this line.
  static int GetReportWidth();
  static void WriteReportHeading();
  CString GetReportLine() const;
  int GetHeadingWidth() const override { return GetReportWidth(); }
  void TraceHeading(INT_PTR) override { WriteReportHeading(); }
  void Trace(int width, INT_PTR value) override;

  int GetBufferLength(FBuffer* buffer, const FFieldList* format) override;
  int AssignTo(FBuffer* buffer, const FFieldList* format) override;
  int ExtractFrom(FBuffer* buffer, const FFieldList* format) override;

 private:
  // The steps of the estimating constructor.
  FRegressionList CollectCircle(LONG startRow);
  // The turn bisector and the time of each fix of the circle: a trial radius above 0 changes
  // only how far along the bisector the centre lies.
  struct CircleTurns;
  // visit(current, previous, next, same, wind, row) for the circle's fixes; false when there is
  // no circle to walk.
  template <typename Visit>
  bool WalkCircle(const FWindAverageList* averages, Visit visit) const;
  CircleTurns FindCircleTurns(const FWindAverageList* averages) const;
  // With traced, a line for the calculation report (the option is read once per search).
  void RecomputeCentres(FRegressionList& centres, const FWindAverageList* averages, const CircleTurns& turns,
                        double trialRadius, bool traced);
  void EstimateSpeed(FRegressionList& centres, LONG endRow);
  BOOL FindSteadyCircles(LONG startRow);
  void SearchRadius(FRegressionList& centres, const FWindAverageList* averages);
  WORD GetRowFlags(LONG row) const;
  // The circle centre of the row, its fix time as the point's id.
  FDecPoint GetCentre(LONG row) const;

  LONG timeColumn_ = 0;
  LONG flagColumn_ = 0;
  LONG turnColumn_ = 12;
  LONG radiusColumn_ = 0;
  LONG centreColumn_ = 0;
  double angleCorrelation_ = -1.0;
  double speedCorrelation_ = -1.0;
  DWORD flags_ = 0;
  LONG duration_ = 0;
  double spanRadius_ = -1.0;
  double meanRadius_ = -1.0;
  double bestRadius_ = -1.0;
  double firstAngleCorrelation_ = -1.0;
  double spread_ = 0.0;
  double zeroWindThreshold_ = 0.0;
  FIntegerRange circleRange_;
  FStringList calculationLines_;
};

// The heading lines of the wind estimate, wind average and radius-search tables.
CString MakeWindEstimateHeading();
CString MakeWindAverageHeading();
CString MakeWindCalculationHeading();
