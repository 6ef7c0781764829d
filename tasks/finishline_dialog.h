#pragma once
// The finish-line dialogs, modal, each with a live preview of the line on a small map: "Finish
// Line" (FTaskfinishDialog) edits the finish of the document's current task, "Finish Defaults"
// (FFinishDefaultsDialog) the stored defaults of finish lines, shown on a sample task of its
// own. Values change only through the scroll bars, the style box and the buttons.
#include <memory>

#include "ui/dialog.h"

class CSliderDoubleField;
class FDwordOptionCombo;
class FTask;
class FTaskControl;
class FTaskControlWindow;

class FFinishlineDialog : public FDialog {
 public:
  enum : int {
    kOrientationBar = 220, kLeftBar = 230, kRightBar = 232,
    kOrientationEdit = 216, kLeftEdit = 229, kRightEdit = 231,
    kPreviewPlace = 226, kStyleCombo = 1151,
  };

  FFinishlineDialog(UINT templateId, FTask* task, CWnd* parent);
  ~FFinishlineDialog() override;

  BOOL OnInitDialog() override;
  void OnHScroll(UINT code, UINT position, CWnd* bar) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  FTask* GetTask() const { return task_; }
  FTaskControl* GetShownZone() const;
  FTaskControlWindow* GetPreview() const { return preview_.get(); }
  const CSliderDoubleField& GetOrientationSlider() const { return *orientation_; }
  const CSliderDoubleField& GetLeftSlider() const { return *left_; }
  const CSliderDoubleField& GetRightSlider() const { return *right_; }

 protected:
  int LastIndex() const;
  void ShowZone(std::unique_ptr<FTaskControl> zone);
  void Refresh();
  virtual void EnableAccept() = 0;
  // The last leg's direction, which a track-aligned line takes.
  double TrackDirection() const;
  void OnStyleChange();

  FTask* task_;
  std::unique_ptr<CSliderDoubleField> orientation_;
  std::unique_ptr<CSliderDoubleField> left_;
  std::unique_ptr<CSliderDoubleField> right_;
  std::unique_ptr<FTaskControlWindow> preview_;
  std::unique_ptr<FTaskControl> unshownZone_;
  std::unique_ptr<FDwordOptionCombo> styles_;
  CString leftText_;
  CString rightText_;
  CString orientationText_;
};

class FTaskfinishDialog : public FFinishlineDialog {
 public:
  static constexpr UINT kTemplateId = 162;
  static constexpr int kDefaultButton = 113;

  FTaskfinishDialog();
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // The line shown becomes the task's finish.
  void OnOK() override;
  void OnDefault();

 protected:
  void EnableAccept() override;
};

class FFinishDefaultsDialog : public FFinishlineDialog {
 public:
  static constexpr UINT kTemplateId = 1085;
  static constexpr int kStandardButton = 1149;
  static constexpr int kSaveButton = 10172;

  explicit FFinishDefaultsDialog(CWnd* parent);
  ~FFinishDefaultsDialog() override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnStandard();
  void OnSave();

 protected:
  void EnableAccept() override;

 private:
  std::unique_ptr<FTask> sample_;
};
