#pragma once
// The import option dialogs: where a flight's take-off is found and in which datum its fixes
// are read, and how text logs and IGC files are read. Each writes its options only on Save
// (10172); Cancel (2) writes nothing.
#include "ui/option_controls.h"
#include "ui/combo_box.h"
#include "ui/dialog.h"

// "Import Options": the periods and thresholds of ground speed and climb that find the take-off
// (in base units: seconds, metres per second) and the GPS datum of imported fixes. The glider
// kind is no option: it only chooses which defaults Default (113) puts back.
class FImportOptionsDialog : public FDialog {
 public:
  static constexpr UINT kTemplate = 215;
  static constexpr int kSpeedPeriod = 1284;
  static constexpr int kSpeedThreshold = 1285;
  static constexpr int kClimbPeriod = 1286;
  static constexpr int kClimbInitial = 1287;
  static constexpr int kClimbAverage = 1288;
  static constexpr int kDatum = 330;
  static constexpr int kGliderKind = 331;

  explicit FImportOptionsDialog(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // Binds the fields and lists; false after reporting the first that cannot be bound.
  BOOL GetProfileValues();
  void OnDefault();
  void OnSave();

 private:
  // In the order 1284 to 1288.
  FDecimalOptionWnd fields_[5];
  FComboBox gliderKind_;
  FDwordOptionCombo datum_;
};

// "Text File Import Options": the default file type ("IMPORT,TextFile,igc") and the Filser
// options ("IMPORT","Filser", default 1: bit 0 altitudes in feet, bit 1 match waypoint names).
class FTextImportOptionsDialog : public FDialog {
 public:
  static constexpr UINT kTemplate = 208;
  static constexpr int kFileType = 305;
  static constexpr int kAltitudeUnits = 306;
  static constexpr int kMatchNames = 307;

  explicit FTextImportOptionsDialog(CWnd* parent = nullptr);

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

  explicit FIgcOptionsDialog(CWnd* parent = nullptr);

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
