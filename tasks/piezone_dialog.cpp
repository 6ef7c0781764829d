/*
 * Edits one pie zone, chosen by its index in a task, with three scroll bars and a shape box. The
 * shown zone is the working state: opening clones the point's own zone or builds one from its
 * neighbours, and later changes build a fresh zone, pass it to ShowZone and let Refresh set the
 * sliders, bars and texts from it. The task keeps its own zone until OnOK moves the shown one into
 * it; the defaults dialog works on a sample task and writes to the options in OnSave instead. Both
 * classes unlock their accept button through EnableAccept, which the change handlers call last.
 */
#include "tasks/piezone_dialog.h"

#include <new>

#include "app/skorvelan_doc.h"
#include "charts/chart.h"
#include "geo/directions.h"
#include "geo/geometry_constants.h"
#include "map/map_document.h"
#include "messages/str_build.h"
#include "platform/mfc/win_app.h"
#include "platform/win/command_ids.h"
#include "platform/win/control_messages.h"
#include "storage/dword_option.h"
#include "storage/option_controls.h"
#include "storage/string_option.h"
#include "tasks/slider_double_field.h"
#include "tasks/string_ids.h"
#include "tasks/task.h"
#include "tasks/task_control.h"
#include "tasks/task_control_window.h"
#include "tasks/task_entry.h"

namespace {

constexpr double kFullTurn = kTwoPi;
constexpr const char* kStartShape = "TASK,StartShape,4";
constexpr const char* kTurnPointShape = "TASK,TurnPointShape,5";

// Takes the default out of the descriptor text itself, not the stored value:
// "TASK,StartRadius,3000.0" gives 3000.
double DescriptorDefault(const char* descriptor) { return FStringOption::FromText(descriptor).GetDefaultAt(0); }

}  // namespace

// InsertPoint renames the task and rebuilds its zones on each call, so after the third point the
// start and the turn point have zones, and OnInitDialog finds one to clone.
std::unique_ptr<FTask> MakeZoneSampleTask(double tpEast, double tpNorth, double finishEast, double finishNorth) {
  auto task = std::make_unique<FTask>(FALSE, 1);
  const ROroDocument* document = GetActiveMapDocument();
  const FChart* chart = document ? document->GetCurrentChart() : nullptr;
  if (!chart) return task;
  const FGridPoint origin = chart->GetOrigin();
  const struct {
    UINT name;
    double east, north;
  } points[] = {{kIdsStartTitle, 0, 0}, {kIdsTurnPointWord, tpEast, tpNorth}, {kIdsFinishTitle, finishEast, finishNorth}};
  for (const auto& point : points) {
    const FGridPoint grid(origin.GetX() + point.east, origin.GetY() + point.north);
    const CString name = StrLoad(point.name);
    task->InsertPoint(task->GetPointCount(), FWaypoint(document->GridToGeo(grid, 1), grid, name, name));
  }
  return task;
}

// The sliders hold compass degrees, radius and opening degrees, while the zone keeps its angles in
// radians; Refresh and OnHScroll convert between them. A start's radius ends at 10000, a turn
// point's at 20000. The task must not be read here, since FZoneDefaultsDialog passes null and sets
// task_ in its own constructor body.
FPiezoneDialog::FPiezoneDialog(UINT templateId, FTask* task, int index, CWnd* parent)
    : FDialog(templateId, parent),
      task_(task),
      index_(index),
      orientation_(std::make_unique<CSliderDoubleField>(0, 360, 1, 10)),
      radius_(std::make_unique<CSliderDoubleField>(500, index > 0 ? 20000 : 10000, 50, 500)),
      angle_(std::make_unique<CSliderDoubleField>(0, 360, 1, 10)) {}

FPiezoneDialog::~FPiezoneDialog() = default;

const char* FPiezoneDialog::ShapeDescriptor() const { return IsStart() ? kStartShape : kTurnPointShape; }

FTaskControl* FPiezoneDialog::GetShownZone() const { return preview_ ? preview_->GetZone() : unshownZone_.get(); }

BOOL FPiezoneDialog::BindShapes() {
  shapes_ = std::make_unique<FDwordOptionCombo>();
  return shapes_->Subclass(kShapeCombo, this, FZoneShapes(IsStart()), ShapeDescriptor());
}

BOOL FPiezoneDialog::OnInitDialog() {
  FDialog::OnInitDialog();
  if (!BindShapes()) return CloseDialog();
  // Can run before the index check below, because GetZone answers null for an index outside the
  // task.
  const FTaskControl* zone = task_ ? task_->GetZone(index_) : nullptr;
  shapes_->SelectByData(zone ? zone->GetShape() : 0);
  PrefixTitle(IsStart() ? kIdsStartTitle : kIdsTurnPointTitleWord);
  ShowTitle();
  // A start or turn point needs a point after it, so the finish is refused: with three points, 0
  // and 1 pass and 2 closes the dialog. The neighbours read further down therefore exist.
  if (!task_ || index_ < 0 || index_ >= task_->GetPointCount() - 1) return CloseDialog();
  auto preview = std::make_unique<FTaskControlWindow>();
  // Comes before the first ShowZone, which picks the zone's owner by whether preview_ is set. If
  // the window can't be created, the dialog goes on with unshownZone_.
  if (preview->Create(this, kPreviewPlace, task_, index_)) preview_ = std::move(preview);
  FTaskEntry* entry = task_->GetEntry(index_);
  if (zone) {
    // A clone, so that Cancel leaves the task's zone as it was.
    ShowZone(zone->Clone(entry));
  } else if (IsStart()) {
    ShowZone(std::make_unique<FPieZone>(entry, task_->GetGridPoint(1)));
  } else {
    ShowZone(std::make_unique<FPieZone>(entry, task_->GetGridPoint(index_ - 1), task_->GetGridPoint(index_ + 1)));
  }
  // The ranges are set without a redraw and before Refresh, which then sets positions inside them
  // and draws the bars.
  SetScrollRange(kOrientationBar, orientation_->GetMinimum(), orientation_->GetMaximum(), FALSE);
  SetScrollRange(kRadiusBar, radius_->GetMinimum(), radius_->GetMaximum(), FALSE);
  SetScrollRange(kAngleBar, angle_->GetMinimum(), angle_->GetMaximum(), FALSE);
  Refresh();
  return TRUE;
}

// Takes ownership. The old zone may be destroyed here, so a pointer from GetShownZone must not be
// used after the call; callers read what they carry over while building the argument.
void FPiezoneDialog::ShowZone(std::unique_ptr<FTaskControl> zone) {
  if (preview_) {
    preview_->SetZone(std::move(zone));
  } else {
    unshownZone_ = std::move(zone);
  }
}

void FPiezoneDialog::Refresh() {
  const FTaskControl* zone = GetShownZone();
  if (!zone) return;
  orientation_->SetValue(MathAngleToCompassDegrees(zone->GetOrientation()));
  radius_->SetValue(zone->GetRadius());
  // Radians to degrees: kHalfPi shows as 90, a full turn as 360.
  angle_->SetValue(zone->GetAngle() * 180 / kPi);
  SetScrollPos(kOrientationBar, orientation_->GetPosition(), TRUE);
  SetScrollPos(kRadiusBar, radius_->GetPosition(), TRUE);
  SetScrollPos(kAngleBar, angle_->GetPosition(), TRUE);
  angleText_ = angle_->GetText();
  orientationText_ = orientation_->GetText();
  radiusText_ = radius_->GetText();
  EnableItem(kRadiusEdit, TRUE);
  EnableItem(kRadiusBar, TRUE);
  const DWORD shape = zone->GetShape();
  // Only the two fixed shapes let the user turn the zone. For the others the orientation text is
  // blanked and its edit and bar are disabled; a cylinder loses the angle controls too. The radius
  // stays open for all shapes.
  const bool fixed = shape == kZoneFixedSector || shape == kZoneFixedThistle;
  if (shape != kZoneCylinder && !fixed) orientationText_.Empty();
  if (shape == kZoneCylinder) {
    orientationText_.Empty();
    for (int id : {kAngleEdit, kOrientationEdit, kAngleBar, kOrientationBar}) EnableItem(id, FALSE);
  } else {
    for (int id : {kAngleEdit, kAngleBar}) EnableItem(id, TRUE);
    for (int id : {kOrientationEdit, kOrientationBar}) EnableItem(id, fixed);
  }
  SetItemText(kAngleEdit, angleText_);
  SetItemText(kOrientationEdit, orientationText_);
  SetItemText(kRadiusEdit, radiusText_);
}

void FPiezoneDialog::OnHScroll(UINT code, UINT position, CWnd* bar) {
  CSliderDoubleField* slider = nullptr;
  switch (bar ? bar->GetDlgCtrlID() : 0) {
    case kOrientationBar:
      slider = orientation_.get();
      break;
    case kRadiusBar:
      slider = radius_.get();
      break;
    case kAngleBar:
      slider = angle_.get();
      break;
    default:
      return;
  }
  slider->Scroll(code, static_cast<int>(position));
  const FTaskControl* shown = GetShownZone();
  // One bar moved, but the zone is rebuilt from all three sliders; the other two still hold what
  // the last Refresh read from the zone. The shape is carried over, and degrees go back to
  // radians, 90 giving kHalfPi.
  ShowZone(std::make_unique<FPieZone>(task_ ? task_->GetEntry(index_) : nullptr,
                                      CompassDegreesToMathAngle(orientation_->GetValue()), radius_->GetValue(),
                                      angle_->GetValue() * kPi / 180, shown ? shown->GetShape() : 0));
  Refresh();
  EnableAccept();
}

double FPiezoneDialog::TrackDirection() const {
  const FTaskEntry* entry = task_ ? task_->GetEntry(index_) : nullptr;
  return entry ? entry->GetZoneDirection() : 0;
}

// The radius is kept in all cases. A cylinder gets a full turn and a set orientation, a fixed
// shape keeps angle and orientation, and the remaining shapes keep the angle but turn to the
// track.
void FPiezoneDialog::OnShapeChange() {
  const FTaskControl* shown = GetShownZone();
  if (!shown || !shapes_) return;
  const auto code = static_cast<DWORD>(shapes_->GetSelectedItemData());
  double angle = shown->GetAngle();
  double orientation = shown->GetOrientation();
  if (code == kZoneCylinder) {
    angle = kFullTurn;
    orientation = -kHalfPi;
  } else if (code != kZoneFixedSector && code != kZoneFixedThistle) {
    orientation = TrackDirection();
  }
  ShowZone(std::make_unique<FPieZone>(shown->GetOwnerEntry(), orientation, shown->GetRadius(), angle, code));
  Refresh();
  EnableAccept();
}

BOOL FPiezoneDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kShapeCombo && HIWORD(wParam) == CBN_SELCHANGE) {
    OnShapeChange();
    return TRUE;
  }
  return FDialog::OnCommand(wParam, lParam);
}

// --- The zone of a point of the current task.

namespace {

// Null without a document; the base OnInitDialog then closes the dialog.
FTask* DocumentTask() {
  const FSkorvelanDoc* document = GetSkorvelanDoc();
  return document ? document->GetCurrentTask() : nullptr;
}

}  // namespace

// The task is fetched once and not owned, so it has to outlive the dialog.
FTaskzoneDialog::FTaskzoneDialog(int index) : FPiezoneDialog(kTemplateId, DocumentTask(), index, AfxGetMainWnd()) {}

BOOL FTaskzoneDialog::OnInitDialog() {
  if (!FPiezoneDialog::OnInitDialog()) return FALSE;
  // OK stays disabled until the first change, since the Refresh done while opening does not call
  // EnableAccept.
  DisableAndSwitchDefault(IDOK, IDCANCEL);
  SetDefaultButton(kDefaultButton);
  return TRUE;
}

void FTaskzoneDialog::EnableAccept() { EnableAndMakeDefault(IDOK); }

BOOL FTaskzoneDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kDefaultButton && HIWORD(wParam) == BN_CLICKED) {
    OnDefault();
    return TRUE;
  }
  return FPiezoneDialog::OnCommand(wParam, lParam);
}

void FTaskzoneDialog::OnDefault() {
  FTaskEntry* entry = task_ ? task_->GetEntry(index_) : nullptr;
  if (!entry) return;
  std::unique_ptr<FTaskControl> zone =
      IsStart() ? std::make_unique<FPieZone>(entry, task_->GetGridPoint(index_ + 1))
                : std::make_unique<FPieZone>(entry, task_->GetGridPoint(index_ - 1), task_->GetGridPoint(index_ + 1));
  // The shape is read before the move on the next line empties the pointer.
  if (shapes_) shapes_->SelectByData(zone->GetShape());
  ShowZone(std::move(zone));
  Refresh();
  EnableAccept();
}

void FTaskzoneDialog::OnOK() {
  // Ownership leaves the dialog here, so closing it does not destroy the zone handed to the task.
  std::unique_ptr<FTaskControl> zone = preview_ ? preview_->TakeZone() : std::move(unshownZone_);
  if (task_ && zone) task_->SetZoneAt(index_, std::move(zone));
  FPiezoneDialog::OnOK();
}

// --- The stored defaults.

FZoneDefaultsDialog::FZoneDefaultsDialog(int index, CWnd* parent) : FPiezoneDialog(kTemplateId, nullptr, index, parent) {
  // The turn point lies 60000 east and 30000 south of the start, the finish 30000 due east of it.
  // Without a chart the sample is empty and OnInitDialog closes the dialog.
  sample_ = MakeZoneSampleTask(60000, -30000, 30000, 0);
  task_ = sample_.get();
}

// Members of this class are destroyed before those of the base, so sample_ would go before
// preview_ and unshownZone_ without the resets.
FZoneDefaultsDialog::~FZoneDefaultsDialog() {
  // The zones shown belong to the sample's points.
  preview_.reset();
  unshownZone_.reset();
}

BOOL FZoneDefaultsDialog::OnInitDialog() {
  if (!FPiezoneDialog::OnInitDialog()) return FALSE;
  DisableAndSwitchDefault(kSaveButton, IDCANCEL);
  SetDefaultButton(kStandardButton);
  return TRUE;
}

void FZoneDefaultsDialog::EnableAccept() { EnableAndMakeDefault(kSaveButton); }

BOOL FZoneDefaultsDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == kStandardButton) {
    OnStandard();
    return TRUE;
  }
  if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == kSaveButton) {
    OnSave();
    return TRUE;
  }
  return FPiezoneDialog::OnCommand(wParam, lParam);
}

void FZoneDefaultsDialog::OnStandard() {
  const FTaskControl* shown = GetShownZone();
  if (!shown || !shapes_) return;
  // The box is reset first, because the shape code that decides angle and orientation is read from
  // its selection.
  shapes_->Reset();
  const auto code = static_cast<DWORD>(shapes_->GetSelectedItemData());
  double orientation = TrackDirection();
  double angle = DescriptorDefault(IsStart() ? "TASK,StartAngle,1.5707963268" : "TASK,TurnPointAngle,1.5707963268");
  if (code == kZoneCylinder) {
    orientation = -kHalfPi;
    angle = kFullTurn;
  } else if (IsStart() ? code == kZoneFixedSector : (code == kZoneFixedSector || code == kZoneFixedThistle)) {
    // A start has a default orientation for the fixed sector only, turn points for both fixed
    // shapes. OnSave applies the same test, so the two must change together.
    orientation = DescriptorDefault(IsStart() ? "TASK,StartOrientation,2.3561945" : "TASK,TurnPointOrientation,0.0");
  }
  const double radius = DescriptorDefault(IsStart() ? "TASK,StartRadius,3000.0" : "TASK,TurnPointRadius,5000.0");
  ShowZone(std::make_unique<FPieZone>(shown->GetOwnerEntry(), orientation, radius, angle, code));
  Refresh();
  EnableAccept();
}

void FZoneDefaultsDialog::OnSave() {
  const FTaskControl* shown = GetShownZone();
  if (shown && shapes_) {
    // Stored before the shape is read back through the same descriptor below, which decides
    // whether the orientation is written; otherwise the old shape would decide.
    shapes_->Store();
    const CString prefix = IsStart() ? "TASK,Start" : "TASK,TurnPoint";
    // The prefix and the word form the key OnStandard also names: "TASK,TurnPoint" and "Radius"
    // give "TASK,TurnPointRadius". The angles are written in radians, as the zone holds them.
    FDecimalOption(prefix + "Radius").SetValue(shown->GetRadius());
    FDecimalOption(prefix + "Angle").SetValue(shown->GetAngle());
    const DWORD shape = FDwordOption(ShapeDescriptor()).GetValue();
    const bool oriented = IsStart() ? shape == kZoneFixedSector : (shape == kZoneFixedSector || shape == kZoneFixedThistle);
    if (oriented) FDecimalOption(prefix + "Orientation").SetValue(shown->GetOrientation());
  }
  EndDialog(kSaveButton);
}
