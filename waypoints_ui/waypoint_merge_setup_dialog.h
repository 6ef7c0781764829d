#pragma once
// FWptMergeSetupDialog: before a CSV file is merged, the pilot gives each of its fields a
// waypoint column and chooses the coordinate format, the unit of bare elevations, a source
// text, a type scheme and the first line to merge. Merge stores the choice in the current
// chart's "WaypointMergeColumns" and "WaypointMergeParms"; the dialog keeps the first line's
// offset and the coordinate format for the merge.
#include <memory>

#include "ui/option_controls.h"
#include "ui/combo_box.h"
#include "ui/dialog.h"
#include "ui/item_combo.h"
#include "waypoints_ui/merge_column_window.h"

class FGeoFormats;

class FWptMergeSetupDialog : public FDialog {
 public:
  static constexpr UINT kTemplate = 1110;
  static constexpr int kMerge = 10233;
  static constexpr int kSkip = 4;
  static constexpr int kSourcePathStatic = 1187;
  static constexpr int kTablePathStatic = 1188;
  static constexpr int kColumnsPlace = 1183;
  static constexpr int kCoordinates = 1184;
  static constexpr int kType = 1177;
  static constexpr int kElevationUnit = 10080;
  static constexpr int kSourceText = 1175;
  static constexpr int kColumnWindow = 1189;

  FWptMergeSetupDialog(const CString& sourcePath, const CString& tablePath, CWnd* parent = nullptr);
  ~FWptMergeSetupDialog() override;

  BOOL OnInitDialog() override;

  LONG GetStartOffset() const { return startOffset_; }
  int GetCoordinateFormat() const { return coordinateFormat_; }
  FColumnNamesDefnWindow& GetColumnWindow() { return columns_; }

 private:
  void OnSkip();
  void OnMerge();

  CString tablePath_;
  FColumnNamesDefnWindow columns_;
  std::unique_ptr<FGeoFormats> formats_;
  FItemDefinitionCombo coordinates_;
  FComboBox type_;
  FOptionsListWnd elevationUnit_;
  CString source_;
  LONG startOffset_ = 0;
  int coordinateFormat_ = 0;
};
