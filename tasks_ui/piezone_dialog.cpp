/*
 * Supplies the parts of the zone editor that are particular to pie-shaped zones at a start or a
 * turn point. IsStart selects the shape list, title and option names. A zone is turned into field
 * values and back, with radians inside and degrees in the fields, and a change of shape builds a
 * new zone instead of altering the shown one. Of the two dialogs at the end, one works on the
 * current task and the other on a sample task made for it.
 */
#include "tasks_ui/piezone_dialog.h"

#include "foundation/dword_option.h"
#include "foundation/string_option.h"
#include "geo/directions.h"
#include "geo/geometry_constants.h"
#include "platform/mfc/win_app.h"
#include "tasks/task.h"
#include "tasks/task_control.h"
#include "tasks/task_entry.h"
#include "tasks_ui/active_task.h"
#include "tasks_ui/slider_double_field.h"
#include "tasks_ui/string_ids.h"
#include "ui/option_controls.h"

namespace {

constexpr double kFullTurn = kTwoPi;
constexpr const char* kStartShape = "TASK,StartShape,4";
constexpr const char* kTurnPointShape = "TASK,TurnPointShape,5";

// Takes the default written in the descriptor's own text, so "TASK,StartRadius,3000.0" gives 3000.
double DescriptorDefault(const char* descriptor) { return FStringOption::FromText(descriptor).GetDefaultAt(0); }

constexpr FZoneEditorDialog::Layout kZoneLayout{FPiezoneDialog::kPreviewPlace, FPiezoneDialog::kShapeCombo,
                                                FPiezoneDialog::kRadiusBar,    FPiezoneDialog::kRadiusEdit,
                                                FPiezoneDialog::kAngleBar,     FPiezoneDialog::kAngleEdit};

}  // namespace

FPiezoneDialog::FPiezoneDialog(UINT templateId, FTask* task, std::unique_ptr<FTask> sample, int index, CWnd* parent)
    : FZoneEditorDialog(templateId, kZoneLayout, task, std::move(sample), index, parent) {
  // The order follows kZoneLayout, radius first and then the angle in degrees. The radius goes up
  // to 10000 for index 0 and to 20000 for later points.
  SetFields(std::make_unique<CSliderDoubleField>(500, index > 0 ? 20000 : 10000, 50, 500),
            std::make_unique<CSliderDoubleField>(0, 360, 1, 10));
}

const char* FPiezoneDialog::ShapeDescriptor() const { return IsStart() ? kStartShape : kTurnPointShape; }

// Tells for which shapes the orientation is an option of its own; the others follow the track, or
// are full circles. At a start the fixed thistle does not count.
bool FPiezoneDialog::IsOrientedDefault(DWORD shape) const {
  return IsStart() ? shape == kZoneFixedSector : IsFixedShape(shape);
}

BOOL FPiezoneDialog::BindShapes(FDwordOptionCombo& shapes) {
  return shapes.Subclass(kShapeCombo, this, FZoneShapes(IsStart()), ShapeDescriptor());
}

void FPiezoneDialog::ShowKindTitle() {
  PrefixTitle(IsStart() ? kIdsStartTitle : kIdsTurnPointTitleWord);
  ShowTitle();
}

// The last point is left out, so in a task of three points 0 and 1 can be edited. This also
// guarantees the next point that MakeProfileZone reads.
bool FPiezoneDialog::IsEditablePoint() const { return index_ >= 0 && index_ < task_->GetPointCount() - 1; }

// A start has no point before it, so its zone is built from the next point alone.
std::unique_ptr<FTaskControl> FPiezoneDialog::MakeProfileZone(FTaskEntry* entry) const {
  if (IsStart()) return std::make_unique<FPieZone>(entry, task_->GetGridPoint(index_ + 1));
  return std::make_unique<FPieZone>(entry, task_->GetGridPoint(index_ - 1), task_->GetGridPoint(index_ + 1));
}

std::array<double, 3> FPiezoneDialog::FieldValues(const FTaskControl& zone) const {
  return {MathAngleToCompassDegrees(zone.GetOrientation()), zone.GetRadius(), zone.GetAngle() * 180 / kPi};
}

// The inverse of FieldValues, with the fields in the same order: orientation, radius, angle. An
// angle of 90 degrees becomes half of pi.
std::unique_ptr<FTaskControl> FPiezoneDialog::ZoneFromFields(FTaskEntry* entry, DWORD shape) const {
  return std::make_unique<FPieZone>(entry, CompassDegreesToMathAngle(Field(0).GetValue()), Field(1).GetValue(),
                                    Field(2).GetValue() * kPi / 180, shape);
}

bool FPiezoneDialog::IsFixedShape(DWORD shape) const { return shape == kZoneFixedSector || shape == kZoneFixedThistle; }

bool FPiezoneDialog::HasThirdField(DWORD shape) const { return shape != kZoneCylinder; }

// The radius is kept whatever the shape. A cylinder gets the full turn and a set orientation, a
// fixed shape keeps the orientation shown, and the rest turn to the track.
std::unique_ptr<FTaskControl> FPiezoneDialog::ZoneWithShape(const FTaskControl& shown, DWORD shape) const {
  double angle = shown.GetAngle();
  double orientation = shown.GetOrientation();
  if (shape == kZoneCylinder) {
    angle = kFullTurn;
    orientation = -kHalfPi;
  } else if (!IsFixedShape(shape)) {
    orientation = TrackDirection();
  }
  return std::make_unique<FPieZone>(shown.GetOwnerEntry(), orientation, shown.GetRadius(), angle, shape);
}

// Only the owner entry is taken from the shown zone. A fixed sector at a start gets radius 3000, a
// quarter turn and orientation 2.3561945, while a cylinder at a turn point gets radius 5000 and
// the full turn.
std::unique_ptr<FTaskControl> FPiezoneDialog::StandardZone(const FTaskControl& shown, DWORD shape) const {
  double orientation = TrackDirection();
  double angle = DescriptorDefault(IsStart() ? "TASK,StartAngle,1.5707963268" : "TASK,TurnPointAngle,1.5707963268");
  if (shape == kZoneCylinder) {
    orientation = -kHalfPi;
    angle = kFullTurn;
  } else if (IsOrientedDefault(shape)) {
    orientation = DescriptorDefault(IsStart() ? "TASK,StartOrientation,2.3561945" : "TASK,TurnPointOrientation,0.0");
  }
  const double radius = DescriptorDefault(IsStart() ? "TASK,StartRadius,3000.0" : "TASK,TurnPointRadius,5000.0");
  return std::make_unique<FPieZone>(shown.GetOwnerEntry(), orientation, radius, angle, shape);
}

void FPiezoneDialog::StoreDefaults(const FTaskControl& shown) const {
  const CString prefix = IsStart() ? "TASK,Start" : "TASK,TurnPoint";
  FDecimalOption(prefix + "Radius").SetValue(shown.GetRadius());
  FDecimalOption(prefix + "Angle").SetValue(shown.GetAngle());
  // The shape is read from the stored option and not from the shown zone, so a newly chosen shape
  // counts here only once it has been stored.
  if (IsOrientedDefault(FDwordOption(ShapeDescriptor()).GetValue()))
    FDecimalOption(prefix + "Orientation").SetValue(shown.GetOrientation());
}

namespace {

FTask* DocumentTask() {
  return GetCurrentTask();
}

}  // namespace

FTaskzoneDialog::FTaskzoneDialog(int index)
    : FPiezoneDialog(kTemplateId, DocumentTask(), nullptr, index, AfxGetMainWnd()) {}

// No document task is passed; the sample is handed over through its unique_ptr.
FZoneDefaultsDialog::FZoneDefaultsDialog(int index, CWnd* parent)
    : FPiezoneDialog(kTemplateId, nullptr, MakeZoneSampleTask(60000, -30000, 30000, 0), index, parent) {}
