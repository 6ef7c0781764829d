#pragma once
// The pie-zone dialogs, modal, each with a live preview of the zone on a small map: "Zone"
// (FTaskzoneDialog) edits the zone of a start or turn point of the document's current task,
// "Zone Defaults" (FZoneDefaultsDialog) the stored defaults of start or turn-point zones, shown
// on a sample task of its own. Values change only through the scroll bars, the shape box and
// the buttons; each change builds a new zone and shows it. The edit fields only display.
#include <memory>

#include "ui/dialog.h"

class CSliderDoubleField;
class FDwordOptionCombo;
class FTask;
class FTaskControl;
class FTaskControlWindow;

class FPiezoneDialog : public FDialog {
 public:
  enum : int {
    kOrientationBar = 220, kRadiusBar = 223, kAngleBar = 224,
    kOrientationEdit = 216, kRadiusEdit = 217, kAngleEdit = 218,
    kPreviewPlace = 219, kShapeCombo = 1312,
  };

  FPiezoneDialog(UINT templateId, FTask* task, int index, CWnd* parent);
  ~FPiezoneDialog() override;

  BOOL OnInitDialog() override;
  void OnHScroll(UINT code, UINT position, CWnd* bar) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  FTask* GetTask() const { return task_; }
  int GetIndex() const { return index_; }
  // The zone the preview shows; null before the preview is made.
  FTaskControl* GetShownZone() const;
  FTaskControlWindow* GetPreview() const { return preview_.get(); }
  const CSliderDoubleField& GetOrientationSlider() const { return *orientation_; }
  const CSliderDoubleField& GetRadiusSlider() const { return *radius_; }
  const CSliderDoubleField& GetAngleSlider() const { return *angle_; }

 protected:
  // Binds the shape box to its option; false closes the dialog.
  BOOL BindShapes();
  // The zone replaces the one the preview shows (or is kept, without a preview).
  void ShowZone(std::unique_ptr<FTaskControl> zone);
  void Refresh();
  BOOL IsStart() const { return index_ == 0; }
  const char* ShapeDescriptor() const;
  // OK in the task dialog, Save in the defaults dialog.
  virtual void EnableAccept() = 0;
  // The direction a track shape takes.
  virtual double TrackDirection() const;
  void OnShapeChange();

  FTask* task_;
  int index_;
  std::unique_ptr<CSliderDoubleField> orientation_;
  std::unique_ptr<CSliderDoubleField> radius_;
  std::unique_ptr<CSliderDoubleField> angle_;
  std::unique_ptr<FTaskControlWindow> preview_;
  // Kept here while there is no preview to own it.
  std::unique_ptr<FTaskControl> unshownZone_;
  std::unique_ptr<FDwordOptionCombo> shapes_;
  CString angleText_;
  CString orientationText_;
  CString radiusText_;
};

class FTaskzoneDialog : public FPiezoneDialog {
 public:
  static constexpr UINT kTemplateId = 152;
  static constexpr int kDefaultButton = 113;

  explicit FTaskzoneDialog(int index);
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // The zone shown becomes the point's.
  void OnOK() override;
  // A new zone of the "TASK" defaults for the point.
  void OnDefault();

 protected:
  void EnableAccept() override;
};

class FZoneDefaultsDialog : public FPiezoneDialog {
 public:
  static constexpr UINT kTemplateId = 1082;
  static constexpr int kStandardButton = 1149;
  static constexpr int kSaveButton = 10172;

  // Index 0 for the start's defaults, 1 for the turn points'.
  FZoneDefaultsDialog(int index, CWnd* parent);
  ~FZoneDefaultsDialog() override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // The built-in defaults, whatever the profile holds.
  void OnStandard();
  // The shown zone's values written to the "TASK" options; the dialog ends with 10172.
  void OnSave();

 protected:
  void EnableAccept() override;

 private:
  std::unique_ptr<FTask> sample_;
};

// A three-point task "Start", "TP", "Finish" from the current chart's origin, the turn point and
// the finish at the offsets (metres east and north); empty without a current chart.
std::unique_ptr<FTask> MakeZoneSampleTask(double tpEast, double tpNorth, double finishEast, double finishNorth);
