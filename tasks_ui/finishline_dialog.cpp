/*
 * Supplies the finish-line side of the shared zone editor, whose hooks fill the fields, build a
 * line from them and store the defaults. A zone passes between an FFinishLine, which holds its
 * orientation as a mathematical angle in radians, and three fields: compass degrees, left length
 * and right length. One dialog works on the last point of the current task, the other on a sample
 * task it is given instead of a real one.
 */
#include "tasks_ui/finishline_dialog.h"

#include "foundation/dword_option.h"
#include "foundation/string_option.h"
#include "geo/directions.h"
#include "platform/mfc/win_app.h"
#include "tasks/task.h"
#include "tasks/task_control.h"
#include "tasks/task_entry.h"
#include "tasks_ui/active_task.h"
#include "tasks_ui/slider_double_field.h"
#include "ui/option_controls.h"

namespace {

// The combo is bound to this option and StoreDefaults reads the shape back from it, so both must
// use the same descriptor.
constexpr const char* kFinishShape = "TASK,FinishShape,4";

double FinishDefault(const char* descriptor) { return FStringOption::FromText(descriptor).GetDefaultAt(0); }

constexpr FZoneEditorDialog::Layout kFinishLayout{FFinishlineDialog::kPreviewPlace, FFinishlineDialog::kStyleCombo,
                                                  FFinishlineDialog::kLeftBar,      FFinishlineDialog::kLeftEdit,
                                                  FFinishlineDialog::kRightBar,     FFinishlineDialog::kRightEdit};

}  // namespace

FFinishlineDialog::FFinishlineDialog(UINT templateId, FTask* task, std::unique_ptr<FTask> sample, CWnd* parent)
    : FZoneEditorDialog(templateId, kFinishLayout, task, std::move(sample), kLastPoint, parent) {
  SetFields(std::make_unique<CSliderDoubleField>(0, 4000, 100, 500),
            std::make_unique<CSliderDoubleField>(0, 4000, 100, 500));
}

BOOL FFinishlineDialog::BindShapes(FDwordOptionCombo& shapes) {
  return shapes.Subclass(kStyleCombo, this, FFinishStyles(), kFinishShape);
}

// The line is laid out from the point before the finish, which MakeProfileZone reads at index_ -
// 1, so a single point is not enough.
bool FFinishlineDialog::IsEditablePoint() const { return task_->GetPointCount() >= 2; }

std::unique_ptr<FTaskControl> FFinishlineDialog::MakeProfileZone(FTaskEntry* entry) const {
  return std::make_unique<FFinishLine>(entry, task_->GetGridPoint(index_ - 1));
}

std::array<double, 3> FFinishlineDialog::FieldValues(const FTaskControl& zone) const {
  // The order must match Field(0) to Field(2), from which ZoneFromFields reads the values back. An
  // orientation of pi/2 is shown as 0 degrees, north.
  return {MathAngleToCompassDegrees(zone.GetOrientation()), zone.GetLeftLength(), zone.GetRightLength()};
}

std::unique_ptr<FTaskControl> FFinishlineDialog::ZoneFromFields(FTaskEntry* entry, DWORD shape) const {
  return std::make_unique<FFinishLine>(entry, CompassDegreesToMathAngle(Field(0).GetValue()), Field(1).GetValue(),
                                       Field(2).GetValue(), shape);
}

bool FFinishlineDialog::IsFixedShape(DWORD shape) const { return shape == kFinishFixedAlignment; }

bool FFinishlineDialog::HasThirdField(DWORD) const { return true; }

std::unique_ptr<FTaskControl> FFinishlineDialog::ZoneWithShape(const FTaskControl& shown, DWORD shape) const {
  // Only the fixed alignment keeps the orientation shown. Changing to another shape turns the line
  // to the track again, while both lengths are carried over.
  const double orientation = IsFixedShape(shape) ? shown.GetOrientation() : TrackDirection();
  return std::make_unique<FFinishLine>(shown.GetOwnerEntry(), orientation, shown.GetLeftLength(),
                                       shown.GetRightLength(), shape);
}

std::unique_ptr<FTaskControl> FFinishlineDialog::StandardZone(const FTaskControl& shown, DWORD shape) const {
  // The default of 1.5707963268 is pi/2 as a mathematical angle, which is north on the compass.
  const double orientation =
      IsFixedShape(shape) ? FinishDefault("TASK,FinishOrientation,1.5707963268") : TrackDirection();
  return std::make_unique<FFinishLine>(shown.GetOwnerEntry(), orientation, FinishDefault("TASK,FinishLeft,1000.0"),
                                       FinishDefault("TASK,FinishRight,1000.0"), shape);
}

void FFinishlineDialog::StoreDefaults(const FTaskControl& shown) const {
  FDecimalOption("TASK,FinishLeft").SetValue(shown.GetLeftLength());
  FDecimalOption("TASK,FinishRight").SetValue(shown.GetRightLength());
  // The shape comes from the option, not from the zone shown. For shapes that follow the track the
  // orientation belongs to this one task, so it is not stored as a default.
  if (IsFixedShape(FDwordOption(kFinishShape).GetValue()))
    FDecimalOption("TASK,FinishOrientation").SetValue(shown.GetOrientation());
}

namespace {

FTask* CurrentDocumentTask() {
  return GetCurrentTask();
}

}  // namespace

// The task is picked up once, at construction; the dialog has no sample of its own.
FTaskfinishDialog::FTaskfinishDialog()
    : FFinishlineDialog(kTemplateId, CurrentDocumentTask(), nullptr, AfxGetMainWnd()) {}

FFinishDefaultsDialog::FFinishDefaultsDialog(CWnd* parent)
    : FFinishlineDialog(kTemplateId, nullptr, MakeZoneSampleTask(40000, -20000, 20000, 0), parent) {}
