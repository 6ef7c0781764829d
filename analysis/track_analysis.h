#pragma once
// FTrackAnalysis: the track analysis of a flight's flying range: per-fix turn geometry in two
// passes, direction classes, smoothing over the averager period, turn centres, the track
// interpolated about once a second and the 120-second smooth tour. Row r of every per-fix
// array belongs to fix first + r of the range.
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "analysis/grid_polyline_list.h"
#include "analysis/structure_array.h"
#include "analysis/wind_average_list.h"
#include "analysis/wind_estimate_list.h"
#include "flight/flight_range.h"
#include "flight/turn_bisector.h"
#include "geo/grid_polyline.h"
#include "geo/vector.h"

class FFixCursor;
class FGridCircle;
class FStringList;
class FBinaryFile;
class FBuffer;
class FFieldList;
class FIntegerList;
class FReportSink;
class FWorkProgress;

// Where a run of the analysis (or a load with its reports) reports and shows its progress;
// nothing outside one.
struct FTrackRun {
  FReportSink* reports = nullptr;
  FWorkProgress* progress = nullptr;
};

// Row sizes of the working "Calculation" array and of the kept "Analysis" and "Tour" arrays.
inline constexpr LONG kCalculationRowSize = 140;
inline constexpr LONG kAnalysisRowSize = 20;
inline constexpr LONG kTourRowSize = 24;
inline constexpr LONG kCalibrationRowSize = 24;

// Completion flags: tour, pass 1, pass 2 and interpolation; all four make a complete analysis.
inline constexpr DWORD kTrackTourDone = 0x01;
inline constexpr DWORD kTrackPass1Done = 0x02;
inline constexpr DWORD kTrackPass2Done = 0x04;
inline constexpr DWORD kTrackInterpolated = 0x08;
inline constexpr DWORD kTrackAnalysisComplete = 0x0F;
inline constexpr DWORD kTrackSaved = 0x10;
inline constexpr DWORD kTrackLoaded = 0x20;

// Bits of the flag words of the "Analysis" row (offset 0 for pass 1, 10 for pass 2).
inline constexpr WORD kTurnRawRight = 0x0001;
inline constexpr WORD kTurnRawLeft = 0x0002;
inline constexpr WORD kTurnRight = 0x0004;
inline constexpr WORD kTurnLeft = 0x0008;
inline constexpr WORD kCurveSBend = 0x1000;
inline constexpr WORD kCurveArcBlend = 0x2000;
inline constexpr WORD kCurveStraight = 0x4000;
inline constexpr WORD kCurveFar = 0x8000;

// Columns of the "Analysis" row.
inline constexpr LONG kPass1Flags = 0;
inline constexpr LONG kPass1Angle = 2;
inline constexpr LONG kPass1Rate = 6;
inline constexpr LONG kPass2Flags = 10;
inline constexpr LONG kPass2Angle = 12;
inline constexpr LONG kPass2Rate = 16;
// Columns of the "Tour" row.
inline constexpr LONG kTourPoint = 0;
inline constexpr LONG kTourAltitude = 16;

class FTrackAnalysis {
 public:
  explicit FTrackAnalysis(const FFlightRange& range);

  const FFlightRange& GetRange() const { return range_; }
  FIndexRange GetFlyingRange() const { return FIndexRange(range_.GetLow(), range_.GetHigh()); }
  // Runs the whole analysis with the averager period (s), the two pass spreads (percent) and
  // the zero-wind factor, which it keeps. Leaves "Analysis", "Tour" and the interpolations
  // filled, "Calculation" without memory and flags 0x0F set. 0 without a flight, and when the
  // progress asked the run to stop (flags clear then, so a later run starts afresh).
  int Analyse(LONG averagerPeriod, double pass1Spread, double pass2Spread, double zeroWindFactor, FReportSink& reports,
              FWorkProgress& progress);
  // Interpolation and smooth tour, with the turn centres only for the track report (the
  // interpolation works out the circles of the rows it curves); 1 when done or already done.
  int EnrichTrack(bool withTurnCentres);
  LONG GetAveragerPeriod() const { return averagerPeriod_; }
  double GetPass1Spread() const { return pass1Spread_; }
  double GetPass2Spread() const { return pass2Spread_; }
  double GetZeroWindFactor() const { return zeroWindFactor_; }
  // All the bits set, or with any at least one of them (no bits: whether the flags are 0).
  BOOL TestFlags(DWORD bits, BOOL any) const;
  DWORD GetFlags() const { return flags_; }
  void SetFlags(DWORD bits) { flags_ |= bits; }
  // The fix number of an "Analysis" row, 0 outside; the row of a fix number, -1 outside.
  DWORD GetFixIndex(LONG row) const;
  LONG GetRow(DWORD fixIndex) const;
  // The pass-2 wind average that applies to the row; null without averages.
  FVector* GetWindVector(int rangeOffset);
  // The wind of the passes: pass 1 is emptied at the end of Analyse, pass 2 kept.
  const FWindEstimateList& GetPass1Estimates() const { return pass1Estimates_; }
  const FWindEstimateList& GetPass2Estimates() const { return pass2Estimates_; }
  const FWindAverageList& GetPass2Averages() const { return pass2Averages_; }
  FWindAverageList& GetPass2Averages() { return pass2Averages_; }
  // While Analyse runs: the bisector of the row's turn in the pass whose flags lie at the
  // column, as FindTurnBisector finds it from the row's previous and next fixes; none for row 0
  // (whose previous fix the passes do not take) or a row the pass has not reached.
  std::optional<FTurnBisector> GetPassTurnBisector(LONG flagsColumn, LONG row, BOOL direction) const;
  // The pass-2 turn rate and turn angle at the range offset; 0 outside the analysed fixes.
  double GetTurnRate(int rangeOffset) const;
  double GetTurnAngle(int rangeOffset) const;
  FStructureArray& GetCalculation() { return calculation_; }
  const FStructureArray& GetCalculation() const { return calculation_; }
  FStructureArray& GetAnalysis() { return analysis_; }
  const FStructureArray& GetAnalysis() const { return analysis_; }
  FStructureArray& GetTour() { return tour_; }
  const FStructureArray& GetTour() const { return tour_; }
  const FStructureArray& GetCalibration() const { return calibration_; }
  // The flight file's four blocks. Save writes all of them unless the analysis was already
  // saved to or read from this file; Load answers 1 when all four were read, and writes the
  // reports the options ask for into the report file under the progress.
  int Save(FBinaryFile* file);
  int Load(FBinaryFile* file, FReportSink& reports, FWorkProgress& progress);
  int GetBufferLength(FBuffer* buffer, const FFieldList* format);
  int SaveAnalysis(FBinaryFile* file);
  int SaveWindEstimates(FBinaryFile* file);
  int SaveTour(FBinaryFile* file);
  int SaveInterpolations(FBinaryFile* file);
  int LoadAnalysis(FBinaryFile* file);
  int LoadWindEstimates(FBinaryFile* file);
  int LoadTour(FBinaryFile* file);
  int LoadInterpolations(FBinaryFile* file);
  // One polyline per row: from the row's fix up to one step before the next fix. A linked list:
  // walk it by position.
  const FGridPolylineList& GetInterpolations() const { return interpolations_; }
  FGridPolylineList& GetInterpolations() { return interpolations_; }

  // The diagnostic reports, each written to the report file when it exists.
  void ReportTrackAnalysis(LONG smoother, LONG averagerPeriod);
  void ReportTurnAnalysis(LONG smoother, LONG averagerPeriod);
  void ReportWindCalculation();
  void ReportWindAnalysis(LONG averagerPeriod, double pass1Spread, double pass2Spread, double zeroWindFactor);
  void ReportInterpolations();
  static CString GetTrackReportHeader();
  static CString GetTurnReportHeader();
  static CString GetInterpolationReportHeader();
  // Ground speed along the tour and airspeed with each pass's averages, for the track report.
  int PopulateCalibrationArray();

 private:
  struct PassColumns;

  // The columns one wind pass reads and writes.
  struct WindColumns {
    LONG flags, angle;                                 // "Analysis"
    LONG smoothFullTurn, radius, spanRadius, centre;  // "Calculation"
  };
  // A row's turn as its pass's geometry found it: the fix and the bearings of the legs into and
  // out of it, so that the circles later fitted about the fix (whose corners are the same) find
  // their bisector without the legs worked out again. Not found where the fix has no turn.
  struct RowTurn {
    double x = 0, y = 0, in = 0, out = 0;
    bool found = false;
  };
  // The bisector of the row's turn, as FindTurnBisector finds it from the row's fixes.
  static FTurnBisector GetTurnBisector(const std::vector<RowTurn>& turns, LONG row, BOOL direction);
  // Per-fix steps; each does nothing without a flight. SetFixTimes keeps the times it writes
  // in rowTimes_ as well.
  void SetFixTimes();
  // Pass 2 corrects the track by the pass-1 averages. Each row's turn is kept in turns.
  void SetTurnGeometry(const PassColumns& pass, const FWindAverageList* averages, std::vector<RowTurn>& turns);
  // The circling spans of a pass (flag bits 0x0100 and 0x0200, the span's mean radius), their
  // circle centres, and the wind estimates made from them.
  void SetWindEstimates(const FWindAverageList* averages, const std::vector<RowTurn>& turns,
                        FWindEstimateList* estimates, const WindColumns& columns, double spread, double maxFullTurn,
                        double zeroFactor);
  void SetCircleCentres(const FWindAverageList* averages, const std::vector<RowTurn>& turns, LONG flagsCol,
                        LONG spanRadiusCol, LONG centreCol);
  // Runs of consecutive estimates, each from a counting estimate up to the weight cap of 200.
  void SetWindAverages(const FWindEstimateList& estimates, FWindAverageList& averages);
  void ClassifyDirections(const PassColumns& pass);
  void SmoothTurns(const PassColumns& pass, LONG period);
  void SetTurnCentres();
  void DoInterpolation();
  void SetSmoothTour();
  void SetTourSpeeds(LONG sincePreviousCol, LONG pointCol, LONG speedCol);
  void SetArcSpeeds(const FWindAverageList& averages, LONG speedCol);
  // The rows' report lines through one opening of the report file, with a progress step each.
  void WriteReportRows(const FStringList& rows, BOOL oneCallEach) const;
  // The progress of the run under way; one nobody watches outside a run.
  FWorkProgress& RunProgress() const;
  CString GetTrackReportLine(LONG row) const;
  // The tour and interpolation blocks: a point array (field 3) and an integer list (field 4).
  static int SavePointsAndList(FBinaryFile* file, LONG descriptorId, const char* name, const FGridPolyline& points,
                               const FIntegerList& list, const char* pointsSite, const char* listSite);
  static int LoadPointsAndList(FBinaryFile* file, LONG descriptorId, const char* name, FGridPolyline& points,
                               FIntegerList& list, const std::array<const char*, 3>& sites);
  LONG RowsOfRange() const;
  struct RowInterval;
  // Each row's time and the interval from its previous to its next fix, also within the
  // window of half-width half about the row; from the times SetFixTimes kept.
  std::vector<RowInterval> GetRowIntervals(LONG half) const;
  // Hands add(j, weight) the rows around row r that weigh in its window (half-width half): row r,
  // then down, then up; the walk each way ends after the first row of no weight.
  template <typename Add>
  static void ForWindowRows(const std::vector<RowInterval>& rows, LONG row, LONG half, Add add);
  // The same for rows r and r + 1 (r + 1 in the array), their walks interleaved.
  template <typename AddA, typename AddB>
  static void ForWindowRowPair(const std::vector<RowInterval>& rows, LONG row, LONG half, AddA addA, AddB addB);
  // The tour's sums of x, y and altitude (each times its weight) and of the weights per row.
  using TourValues = std::array<double, 3>;
  using TourSums = std::array<double, 4>;
  static bool SlideTourWindows(const std::vector<RowInterval>& rows, const std::vector<TourValues>& values, LONG half,
                               std::vector<TourSums>& sums);
  static void WalkTourWindows(const std::vector<RowInterval>& intervals, const std::vector<TourValues>& values,
                              std::vector<TourSums>& sums);
  FGridCircle GetTurnCircleOfRow(LONG row) const;
  // Polylines a row's curve is stepped into, kept from row to row so their room is reused.
  struct CurveRoom {
    FGridPolyline first;
    FGridPolyline second;
  };
  // The curve between the fixes; none when it cannot be made.
  std::unique_ptr<FGridPolyline> MakeArcCurve(CurveRoom& room, const FFixCursor& from, const FGridCircle& fromCircle,
                                              const FFixCursor& to, const FGridCircle& toCircle, BOOL clockwise) const;
  std::unique_ptr<FGridPolyline> MakeSmoothCurve(CurveRoom& room, const FFixCursor& from, const FGridCircle& fromCircle,
                                                 const FFixCursor& to, const FGridCircle& toCircle) const;

  // The working rows and pass-1 lists go once a run ends.
  void ReleaseWorkingRows();

  FFlightRange range_;
  // What the run under way was handed.
  FTrackRun run_;
  DWORD flags_ = 0;
  FGridPolylineList interpolations_;
  FWindEstimateList pass1Estimates_{this};
  FWindAverageList pass1Averages_;
  FWindEstimateList pass2Estimates_{this};
  FWindAverageList pass2Averages_;
  FStructureArray calculation_;
  FStructureArray analysis_;
  FStructureArray tour_;
  FStructureArray calibration_;
  // Each row's time, seconds since its previous fix and span, as written into "Calculation",
  // side by side for the smoothing windows (a row of "Calculation" is 140 bytes wide); and the
  // rows' turns of each pass. All held while "Calculation" is.
  using RowTimes = std::array<LONG, 3>;
  std::vector<RowTimes> rowTimes_;
  std::vector<RowTurn> pass1Turns_;
  std::vector<RowTurn> pass2Turns_;
  LONG averagerPeriod_ = -1;
  double pass1Spread_ = 0;
  double pass2Spread_ = 0;
  double zeroWindFactor_ = 0;
  // The file the analysis was last saved to or read from.
  CString filePath_;
};
