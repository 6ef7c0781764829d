#pragma once
// FResultSummary: the climbs of the thermal analysis added up over a stretch of the flight, a
// header row of the thermal list above the results it holds. FFlightResultSummary covers the
// whole flying range, FTaskResultSummary the task from the start to the last point achieved,
// FLegResultSummary one leg (or the stretch before the start or after the last point).
#include "analysis/thermal_result.h"

class FThermalAnalysis;
class FThermalAnalysisListbox;

class FResultSummary : public FThermalResult {
 public:
  FResultSummary(const FThermalAnalysis* analysis, const FIndexRange& range);

  BOOL IsInspectable() const override { return FALSE; }
  int GetListLevel() const override { return 0; }
  // 1067 the summed climb gain, 1068 that gain over the climbing seconds, 1071 and 1073 the
  // air distance and speed (empty for none); the rest as results.
  FDecimal* MakeValue(int code) const override;
  // 1066 the climbing seconds, its text their share of the stretch's; the rest as results.
  FTime GetTime(int columnCode) const override;
  double GetMeasure() const override { return -1; }
  double GetClimbGain() const { return gain_; }
  LONG GetClimbSeconds() const { return climbSeconds_; }
  // Unselected text mixes 60 % of the list's grey into the symbol colour.
  COLORREF GetTextColour(BOOL selected) const override;
  // The second colour of the task's map layer style; its selected form brighter.
  static COLORREF GetTaskColour(BOOL selected);
  // Adds the analysis' results inside the stretch up to the level; false when the list refused
  // one ("ResSum:LoadLbox:E001").
  virtual BOOL LoadListbox(FThermalAnalysisListbox* list, int level) const;

 protected:
  // The flight's first colour; its selected form brighter.
  COLORREF GetFlightColour(BOOL selected) const;
  // The square at the cell's left as high as the cell, inset; y may run upwards (printing).
  static FRect RowSquare(CDC* dc, const RECT& cell, LONG inset);
  // A percent polygon in the square, filled and outlined in black; the leg's arrows turned.
  void DrawShape(CDC* dc, const FRect& square, const CString& points, COLORREF fill, int turn) const;
  // The flight's triangle (the task's points downwards) in the colour, hollow, in the cell's
  // square.
  void DrawHollowTriangle(CDC* dc, const RECT& cell, COLORREF fill, BOOL downwards) const;

  double gain_ = 0;
  LONG climbSeconds_ = 0;
};

class FFlightResultSummary : public FResultSummary {
 public:
  using FResultSummary::FResultSummary;
  char GetTypeLetter() const override { return 'F'; }
  COLORREF GetSymbolColour(BOOL selected) const override { return GetFlightColour(selected); }
  // Bitmap 1059 in the flight colour.
  void DrawSymbol(CDC* dc, const FRect& rect, BOOL selected, int size) const override;
  // The flight's hollow triangle at the row's left (a printed row).
  void DrawCell(CDC* dc, const RECT& cell) override;
};

class FLegResultSummary : public FResultSummary {
 public:
  FLegResultSummary(const FThermalAnalysis* analysis, const FIndexRange& range);
  char GetTypeLetter() const override { return IsOnTask() ? 'L' : '-'; }
  COLORREF GetSymbolColour(BOOL selected) const override;
  // The direction's bitmap with the leg's number on the task, bitmap 1058 off it.
  void DrawSymbol(CDC* dc, const FRect& rect, BOOL selected, int size) const override;
  // The same as polygons at the row's left: the leg's arrow with its number, or a cross.
  void DrawCell(CDC* dc, const RECT& cell) override;
  // The air distance: the leg's achievement along its direction plus the flight's wind over
  // the leg's seconds; -1 off the task or without wind figures, 0 while there is no wind.
  double GetMeasure() const override;
  // Eighths of a turn from north, clockwise, of the leg's direction: 0 north … 7 north-west.
  int GetDirectionOctant() const;
  // The bitmap id of that direction.
  int GetDirectionBitmap() const;
};

class FTaskResultSummary : public FResultSummary {
 public:
  FTaskResultSummary(const FThermalAnalysis* analysis, const FIndexRange& range);
  char GetTypeLetter() const override { return 'T'; }
  COLORREF GetSymbolColour(BOOL selected) const override { return GetTaskColour(selected); }
  // Bitmap 1060 in the task colour.
  void DrawSymbol(CDC* dc, const FRect& rect, BOOL selected, int size) const override;
  // The task's inverted hollow triangle at the row's left.
  void DrawCell(CDC* dc, const RECT& cell) override;
  // The legs' air distances that are above 0; -1 without wind figures, 0 without wind.
  double GetMeasure() const override;
  // Each leg summary and its results; a refused leg row answers false without a report.
  BOOL LoadListbox(FThermalAnalysisListbox* list, int level) const override;
};
