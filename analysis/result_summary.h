#pragma once
// FResultSummary: the climbs of the thermal analysis added up over a stretch of the flight, a
// header row of the thermal list above the results it holds. FFlightResultSummary covers the
// whole flying range.
#include "analysis/thermal_result.h"

class FThermalAnalysis;
class FThermalAnalysisListbox;

class FResultSummary : public FThermalResult {
 public:
  FResultSummary(const FThermalAnalysis* analysis, const FIndexRange& range);

  BOOL IsInspectable() const override { return FALSE; }
  int GetListLevel() const override { return 0; }
  // 1067 the summed climb gain, 1068 that gain over the climbing seconds; the rest as results.
  FDecimal* MakeValue(int code) const override;
  // 1066 the climbing seconds; the rest as results.
  FTime GetTime(int columnCode) const override;
  double GetClimbGain() const { return gain_; }
  LONG GetClimbSeconds() const { return climbSeconds_; }
  // Adds the analysis' results inside the stretch up to the level; false when the list refused
  // one ("ResSum:LoadLbox:E001").
  virtual BOOL LoadListbox(FThermalAnalysisListbox* list, int level) const;

 protected:
  const FThermalAnalysis* analysis_;
  double gain_ = 0;
  LONG climbSeconds_ = 0;
};

class FFlightResultSummary : public FResultSummary {
 public:
  using FResultSummary::FResultSummary;
  char GetTypeLetter() const override { return 'F'; }
  COLORREF GetSymbolColour(BOOL selected) const override;
  // The flight's triangle on the list's box.
  void DrawSymbol(CDC* dc, const FRect& rect, BOOL selected, int size) const override;
};
