#pragma once
// The pie-zone dialogs: "Zone" (FTaskzoneDialog) edits the zone of a start or turn point of the
// document's current task, "Zone Defaults" (FZoneDefaultsDialog) the stored defaults of start or
// turn-point zones, shown on a sample task of its own. The fields are the orientation, the
// radius and the angle.
#include <array>
#include <memory>

#include "tasks_ui/zone_editor_dialog.h"

class FPiezoneDialog : public FZoneEditorDialog {
 public:
  enum : int {
    kRadiusBar = 223,
    kAngleBar = 224,
    kRadiusEdit = 217,
    kAngleEdit = 218,
    kPreviewPlace = 219,
    kShapeCombo = 1312
  };

  const CSliderDoubleField& GetRadiusSlider() const { return Field(1); }
  const CSliderDoubleField& GetAngleSlider() const { return Field(2); }

 protected:
  FPiezoneDialog(UINT templateId, FTask* task, std::unique_ptr<FTask> sample, int index, CWnd* parent);

  BOOL IsStart() const { return index_ == 0; }
  const char* ShapeDescriptor() const;
  // A start's only fixed shape is the sector; a turn point's also the thistle.
  bool IsOrientedDefault(DWORD shape) const;

  BOOL BindShapes(FDwordOptionCombo& shapes) override;
  void ShowKindTitle() override;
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

class FTaskzoneDialog : public FPiezoneDialog {
 public:
  static constexpr UINT kTemplateId = 152;

  explicit FTaskzoneDialog(int index);
};

class FZoneDefaultsDialog : public FPiezoneDialog {
 public:
  static constexpr UINT kTemplateId = 1082;

  // Index 0 for the start's defaults, 1 for the turn points'.
  FZoneDefaultsDialog(int index, CWnd* parent);
};
