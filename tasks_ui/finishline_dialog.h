#pragma once
// The finish-line dialogs: "Finish Line" (FTaskfinishDialog) edits the finish of the document's
// current task, "Finish Defaults" (FFinishDefaultsDialog) the stored defaults of finish lines,
// shown on a sample task of its own. The fields are the orientation and the two lengths.
#include <array>
#include <memory>

#include "tasks_ui/zone_editor_dialog.h"

class FFinishlineDialog : public FZoneEditorDialog {
 public:
  enum : int {
    kLeftBar = 230,
    kRightBar = 232,
    kLeftEdit = 229,
    kRightEdit = 231,
    kPreviewPlace = 226,
    kStyleCombo = 1151
  };

  const CSliderDoubleField& GetLeftSlider() const { return Field(1); }
  const CSliderDoubleField& GetRightSlider() const { return Field(2); }

 protected:
  FFinishlineDialog(UINT templateId, FTask* task, std::unique_ptr<FTask> sample, CWnd* parent);

  BOOL BindShapes(FDwordOptionCombo& shapes) override;
  bool IsEditablePoint() const override;
  std::unique_ptr<FTaskControl> MakeProfileZone(FTaskEntry* entry) const override;
  std::array<double, 3> FieldValues(const FTaskControl& zone) const override;
  std::unique_ptr<FTaskControl> ZoneFromFields(FTaskEntry* entry, DWORD shape) const override;
  bool IsFixedShape(DWORD shape) const override;
  bool HasThirdField(DWORD shape) const override;
  std::unique_ptr<FTaskControl> ZoneWithShape(const FTaskControl& shown, DWORD shape) const override;
  std::unique_ptr<FTaskControl> StandardZone(const FTaskControl& shown, DWORD shape) const override;
  void StoreDefaults(const FTaskControl& shown) const override;
};

class FTaskfinishDialog : public FFinishlineDialog {
 public:
  static constexpr UINT kTemplateId = 162;

  FTaskfinishDialog();
};

class FFinishDefaultsDialog : public FFinishlineDialog {
 public:
  static constexpr UINT kTemplateId = 1085;

  explicit FFinishDefaultsDialog(CWnd* parent);
};
