#pragma once
// FZoneEditorDialog: the base of the zone and finish-line dialogs. Three scroll bars (the first
// the orientation) and a shape box make the zone; each change builds a new zone and hands it to
// the preview, a small map of the point and its neighbours. In the task mode the zone is one of
// the document's current task and OK gives it back; in the defaults mode it is a zone of a
// sample task of the dialog's own, "S&tandard" shows the built-in defaults and "&Save" writes
// the stored ones. The edit fields only display.
#include <array>
#include <memory>

#include "platform/core/cstring.h"
#include "ui/dialog.h"

class CSliderDoubleField;
class FDwordOptionCombo;
class FTask;
class FTaskControl;
class FTaskControlWindow;
class FTaskEntry;

class FZoneEditorDialog : public FDialog {
 public:
  static constexpr int kStandardButton = 1149;
  static constexpr int kOrientationBar = 220;
  static constexpr int kOrientationEdit = 216;
  // The index of a dialog that edits the task's last point, whichever that is.
  static constexpr int kLastPoint = -1;

  ~FZoneEditorDialog() override;

  BOOL OnInitDialog() override;
  void OnHScroll(UINT code, UINT position, CWnd* bar) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // Task mode: the zone shown becomes the point's.
  void OnOK() override;
  // Task mode: a new zone of the "TASK" defaults for the point.
  void OnDefault();
  // Defaults mode: the built-in defaults, whatever the profile holds.
  void OnStandard();
  // Defaults mode: the shown zone's values written to the "TASK" options; ends with 10172.
  void OnSave();

  FTask* GetTask() const { return task_; }
  int GetIndex() const { return index_; }
  // The zone the preview shows; null before the preview is made.
  FTaskControl* GetShownZone() const;
  FTaskControlWindow* GetPreview() const { return preview_.get(); }
  const CSliderDoubleField& GetOrientationSlider() const { return *sliders_[0].field; }

  // The ids of a template's items; the orientation's bar and edit are the same in every one.
  struct Layout {
    int previewPlace;
    int shapeCombo;
    int secondBar, secondEdit;
    int thirdBar, thirdEdit;
  };

 protected:
  // A scroll bar, the edit that shows its value and the field between them.
  struct Slider {
    int bar;
    int edit;
    std::unique_ptr<CSliderDoubleField> field;
    CString text;
  };
  // Task mode over the task (null: the dialog closes); with a sample, defaults mode over it.
  FZoneEditorDialog(UINT templateId, const Layout& layout, FTask* task, std::unique_ptr<FTask> sample, int index,
                    CWnd* parent);
  // The second and third fields; the constructor of the kind sets them.
  void SetFields(std::unique_ptr<CSliderDoubleField> second, std::unique_ptr<CSliderDoubleField> third);
  const CSliderDoubleField& Field(int slot) const { return *sliders_[slot].field; }
  bool IsDefaultsMode() const { return sample_ != nullptr; }
  // The direction a track shape takes.
  double TrackDirection() const;

  // What a kind of zone fills in.
  // Binds the shape box to its option; false closes the dialog.
  virtual BOOL BindShapes(FDwordOptionCombo& shapes) = 0;
  virtual void ShowKindTitle() {}
  // Whether the point has a zone of this kind.
  virtual bool IsEditablePoint() const = 0;
  // The zone the "TASK" options give the point.
  virtual std::unique_ptr<FTaskControl> MakeProfileZone(FTaskEntry* entry) const = 0;
  // The fields' values for a zone, and a zone of the shape from the fields' values.
  virtual std::array<double, 3> FieldValues(const FTaskControl& zone) const = 0;
  virtual std::unique_ptr<FTaskControl> ZoneFromFields(FTaskEntry* entry, DWORD shape) const = 0;
  // The orientation is turned by hand; the third field applies.
  virtual bool IsFixedShape(DWORD shape) const = 0;
  virtual bool HasThirdField(DWORD shape) const = 0;
  // The shown zone with another shape.
  virtual std::unique_ptr<FTaskControl> ZoneWithShape(const FTaskControl& shown, DWORD shape) const = 0;
  // The shown zone with the built-in defaults of the shape.
  virtual std::unique_ptr<FTaskControl> StandardZone(const FTaskControl& shown, DWORD shape) const = 0;
  // Writes the zone's values to the "TASK" options (the shape box is stored already).
  virtual void StoreDefaults(const FTaskControl& shown) const = 0;

  FTask* task_;
  int index_;

 private:
  // The zone replaces the one the preview shows (or is kept, without a preview).
  void ShowZone(std::unique_ptr<FTaskControl> zone);
  void Refresh();
  void OnShapeChange();
  // OK in the task mode, Save in the defaults mode.
  void EnableAccept();

  Layout layout_;
  // Declared before the zones, which belong to its points.
  std::unique_ptr<FTask> sample_;
  std::array<Slider, 3> sliders_;
  std::unique_ptr<FTaskControlWindow> preview_;
  // Kept here while there is no preview to own it.
  std::unique_ptr<FTaskControl> unshownZone_;
  std::unique_ptr<FDwordOptionCombo> shapes_;
};

// A three-point task "Start", "TP", "Finish" from the current chart's origin, the turn point and
// the finish at the offsets (metres east and north); empty without a current chart.
std::unique_ptr<FTask> MakeZoneSampleTask(double tpEast, double tpNorth, double finishEast, double finishNorth);
