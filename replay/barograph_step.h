#pragma once
// FBarographStep: one 30-second column of a barograph trace being sampled. Values of the fixes
// in the step give its range; the fix that ends the step waits as the first value of the next,
// and a step ended by a fix several columns on fills each column it skips with the same values.
// FEngineStep samples the fixes' engine noise instead of their altitude.
#include "foundation/delay_timer.h"
#include "foundation/index_range.h"
#include "foundation/point.h"

class FFixCursor;
class FTime;

class FBarographStep : public FDelayTimer {
 public:
  static constexpr LONG kSeconds = 30;

  FBarographStep(double base, double switchLevel, double scale);
  ~FBarographStep() override = default;

  void Start(LONG seconds, double value, DWORD fix);
  // False without a change when the gap is 43200 s or more; true when the step ended, and then
  // the value waits for the next step.
  BOOL AddSample(LONG seconds, double value, DWORD fix);
  // After the ended step was stored: true while it is still ended (the waiting fix lies a
  // further column on), else the next step starts from the waiting fix.
  BOOL NextStep();
  // The maximum from the switch level up, else the minimum.
  virtual double GetPlotValue() const;
  LONG GetPlotPixels() const { return ToPixels(GetPlotValue()); }
  LONG GetMaxPixels() const { return ToPixels(maximum_); }
  LONG GetMinPixels() const { return ToPixels(minimum_); }
  // From the minimum's height above the column's base point to one pixel above the maximum's.
  void GetSpanLine(const FPoint& base, FPoint& low, FPoint& high) const;

  virtual void StartAtFix(const FFixCursor& fix, const FTime& columnTime);
  virtual BOOL AddFix(const FFixCursor& leading, const FFixCursor& trailing);

  double GetMaximum() const { return maximum_; }
  double GetMinimum() const { return minimum_; }
  double GetNextValue() const { return nextValue_; }
  const FIndexRange& GetFixes() const { return fixes_; }
  DWORD GetNextFix() const { return nextFix_; }
  // The engine graph report's row of the column: the column, the step's fixes, its minimum,
  // maximum, next and plotted value.
  CString GetReportRow(LONG column) const;

 protected:
  // Rounded half away from zero; a zero scale gives 1000000 pixels with the value's sign.
  LONG ToPixels(double value) const;
  void IncludeFix(DWORD fix);

  double maximum_ = -999999;
  double minimum_ = 999999;
  double nextValue_ = 0;
  FIndexRange fixes_;
  DWORD nextFix_ = 0;
  double base_;
  double switch_;
  double scale_;
};

class FEngineStep : public FBarographStep {
 public:
  using FBarographStep::FBarographStep;
  // The fix's engine noise; nothing (and no end) for a flight without an engine-noise analysis.
  void StartAtFix(const FFixCursor& fix, const FTime& columnTime) override;
  BOOL AddFix(const FFixCursor& leading, const FFixCursor& trailing) override;
};
