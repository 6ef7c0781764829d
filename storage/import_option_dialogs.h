#pragma once
// The import option dialogs: how text logs and IGC files are read. Each writes its options
// only on Save (10172); Cancel (2) writes nothing; there is no Default button.
#include "storage/option_controls.h"
#include "ui/combo_box.h"
#include "ui/dialog.h"

// "Text File Import Options": the default file type ("IMPORT,TextFile,igc") and the Filser
// options ("IMPORT","Filser", default 1: bit 0 altitudes in feet, bit 1 match waypoint names).
class FTextImportOptionsDialog : public FDialog {
 public:
  static constexpr UINT kTemplate = 208;
  static constexpr int kFileType = 305;
  static constexpr int kAltitudeUnits = 306;
  static constexpr int kMatchNames = 307;

  explicit FTextImportOptionsDialog(CWnd* parent = nullptr) : FDialog(kTemplate, parent) {}

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnSave();

 private:
  FComboBox fileType_;
  FComboBox altitudeUnits_;
  int matchNames_ = 0;
};

// "IGC Options": the altitude read ("IMPORT,IgcAltitude,0") and how the turn points of a
// declared task are matched ("IMPORT,IgcTask,2": bit 0 waypoint number, bit 1 coordinates,
// bit 2 use the imported task's name).
class FIgcOptionsDialog : public FDialog {
 public:
  static constexpr UINT kTemplate = 212;
  static constexpr int kAltitude = 333;
  static constexpr int kByNumber = 332;
  static constexpr int kUseTaskName = 334;
  static constexpr int kByCoordinates = 335;

  explicit FIgcOptionsDialog(CWnd* parent = nullptr) : FDialog(kTemplate, parent) {}

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnSave();

 private:
  FDwordOptionCombo altitude_;
  int byNumber_ = 0;
  int byCoordinates_ = 0;
  int useTaskName_ = 0;
};
