#pragma once
// The thermal dialogs over template 1086: a table of a flight's thermal results with their
// symbols and five two-line columns. The Thermal List (modal) shows the flight summary and the
// results down to a depth chosen with Drill, inspects one and prints the table; the Thermal
// Inspect (modeless, opened from the map) shows one result and follows the map's picks and
// the replay.
#include "ui/table_dialog.h"

class CFlight;
class FThermalAnalysis;
class FThermalAnalysisListbox;
class FThermalResult;

// The flight's current thermal analysis; null without one.
const FThermalAnalysis* FlightThermals(const CFlight* flight);

class FThermalAnalysisDialog : public FTableDialog {
 public:
  static constexpr UINT kTemplateId = 1086;
  static constexpr LONG kThermalsLayer = 1095;
  enum : int { kInspectId = 1240, kListId = 1152, kPrintId = 9268 };

  FThermalAnalysisDialog(const FThermalAnalysis* analysis, FThermalResult* result, CWnd* parent);

  // The current result's flight, else the analysis' flight, else none.
  CFlight* GetSubjectFlight() const;
  const FThermalAnalysis* GetAnalysis() const { return analysis_; }
  FThermalResult* GetCurrentResult() const { return result_; }
  FThermalAnalysisListbox* GetThermalList() const;

  BOOL OnInitDialog() override;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 protected:
  // Creates the list box over 10109, reporting the site when it cannot be had.
  FThermalAnalysisListbox* MakeListbox(int id, const char* site);
  void ShowCaption();

  const FThermalAnalysis* analysis_;
  FThermalResult* result_;
};

class FThermalListDialog : public FThermalAnalysisDialog {
 public:
  explicit FThermalListDialog(const FThermalAnalysis* analysis, CWnd* parent = nullptr);

  // 2 without an analysis; else the dialog, then the map told of the inspected result (hints 9
  // and 44) or of none (44); 1.
  INT_PTR DoModal() override;
  BOOL OnInitDialog() override;
  void SubclassListbox(int id) override;
  void UpdateButtons();
  void OnInspect();
  void OnPrint();
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

class FThermalInspectDialog : public FThermalAnalysisDialog {
 public:
  static constexpr UINT kHelpId = 1180;
  // Placed at the side the map gives (2 top, 8 bottom).
  FThermalInspectDialog(FThermalResult* result, int side);
  // A new one, modeless, deleting itself when its window goes; null when it could not be made.
  static FThermalInspectDialog* Open(FThermalResult* result, int side);

  BOOL OnInitDialog() override;
  void SubclassListbox(int id) override;
  void PlaceButtons() override;
  // A picked thermal: none or the shown one closes the dialog, another is shown.
  void OnShowResult(FThermalResult* result);
  void OnUpdateHint(WPARAM hint);
  void OnList();
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

// File > Analysis > Thermals: the Thermal List of the flight's thermal analysis.
void RunThermalList(CFlight* flight);
