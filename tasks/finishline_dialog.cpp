/*
 * Lets the user shape a finish line with scroll bars and a style box, working on a line of the
 * dialog's own until it is accepted. A change builds a new FFinishLine, ShowZone puts it in place
 * of the old one, Refresh reads it back into sliders, bars and texts, and EnableAccept then
 * enables the accepting button. On OK, FTaskfinishDialog hands the line to the task; on save,
 * FFinishDefaultsDialog writes its values to the options. Both rely on the base OnInitDialog for
 * the first line and the style list.
 */
#include "tasks/finishline_dialog.h"

#include "app/skorvelan_doc.h"
#include "geo/directions.h"
#include "platform/mfc/win_app.h"
#include "platform/win/command_ids.h"
#include "platform/win/control_messages.h"
#include "storage/dword_option.h"
#include "storage/option_controls.h"
#include "storage/string_option.h"
#include "tasks/piezone_dialog.h"
#include "tasks/slider_double_field.h"
#include "tasks/task.h"
#include "tasks/task_control.h"
#include "tasks/task_control_window.h"
#include "tasks/task_entry.h"

namespace {

constexpr const char* kFinishShape = "TASK,FinishShape,4";

double FinishDefault(const char* descriptor) { return FStringOption::FromText(descriptor).GetDefaultAt(0); }

}  // namespace

// The task may be null here: the defaults dialog sets task_ in its own constructor, before
// OnInitDialog needs it.
FFinishlineDialog::FFinishlineDialog(UINT templateId, FTask* task, CWnd* parent)
    : FDialog(templateId, parent),
      task_(task),
      orientation_(std::make_unique<CSliderDoubleField>(0, 360, 1, 10)),
      left_(std::make_unique<CSliderDoubleField>(0, 4000, 100, 500)),
      right_(std::make_unique<CSliderDoubleField>(0, 4000, 100, 500)) {}

FFinishlineDialog::~FFinishlineDialog() = default;

// Also -1 for a task without points; with 5 points it is 4.
int FFinishlineDialog::LastIndex() const { return task_ ? task_->GetPointCount() - 1 : -1; }

// The line lives in the preview if there is one, otherwise in unshownZone_. Do not keep the
// pointer across ShowZone, which replaces the line.
FTaskControl* FFinishlineDialog::GetShownZone() const { return preview_ ? preview_->GetZone() : unshownZone_.get(); }

BOOL FFinishlineDialog::OnInitDialog() {
  FDialog::OnInitDialog();
  styles_ = std::make_unique<FDwordOptionCombo>();
  if (!styles_->Subclass(kStyleCombo, this, FFinishStyles(), kFinishShape)) return CloseDialog();
  const FTaskControl* zone = task_ ? task_->GetZone(LastIndex()) : nullptr;
  styles_->SelectByData(zone ? zone->GetShape() : 0);
  // A finish line needs a leg to end: the default line below is built from the point before the
  // last, which does not exist with fewer than two.
  if (!task_ || task_->GetPointCount() < 2) return CloseDialog();
  auto preview = std::make_unique<FTaskControlWindow>();
  // Without a preview window preview_ stays null and the dialog goes on with unshownZone_.
  if (preview->Create(this, kPreviewPlace, task_, LastIndex())) preview_ = std::move(preview);
  FTaskEntry* last = task_->GetEntry(LastIndex());
  if (zone) {
    // Editing a clone leaves the task's own line untouched, so cancelling has nothing to undo.
    ShowZone(zone->Clone(last));
  } else {
    ShowZone(std::make_unique<FFinishLine>(last, task_->GetGridPoint(LastIndex() - 1)));
  }
  // The ranges come before Refresh, since Windows holds a scroll position within the range set at
  // that time.
  SetScrollRange(kOrientationBar, orientation_->GetMinimum(), orientation_->GetMaximum(), FALSE);
  SetScrollRange(kLeftBar, left_->GetMinimum(), left_->GetMaximum(), FALSE);
  SetScrollRange(kRightBar, right_->GetMinimum(), right_->GetMaximum(), FALSE);
  Refresh();
  return TRUE;
}

void FFinishlineDialog::ShowZone(std::unique_ptr<FTaskControl> zone) {
  if (preview_) {
    preview_->SetZone(std::move(zone));
  } else {
    unshownZone_ = std::move(zone);
  }
}

// The line is the source and the controls follow it, so this has to run after each ShowZone.
// Without a line the controls stay as they are.
void FFinishlineDialog::Refresh() {
  const FTaskControl* zone = GetShownZone();
  if (!zone) return;
  orientation_->SetValue(MathAngleToCompassDegrees(zone->GetOrientation()));
  left_->SetValue(zone->GetLeftLength());
  right_->SetValue(zone->GetRightLength());
  SetScrollPos(kOrientationBar, orientation_->GetPosition(), TRUE);
  SetScrollPos(kLeftBar, left_->GetPosition(), TRUE);
  SetScrollPos(kRightBar, right_->GetPosition(), TRUE);
  leftText_ = left_->GetText();
  rightText_ = right_->GetText();
  orientationText_ = orientation_->GetText();
  for (int id : {kLeftEdit, kLeftBar, kRightEdit, kRightBar}) EnableItem(id, TRUE);
  // Only a fixed line has a direction of its own to edit. For other styles the text is blank and
  // the bar disabled, though the slider still takes the line's angle.
  const bool fixed = zone->GetShape() == kFinishFixedAlignment;
  if (!fixed) orientationText_.Empty();
  EnableItem(kOrientationEdit, fixed);
  EnableItem(kOrientationBar, fixed);
  SetItemText(kLeftEdit, leftText_);
  SetItemText(kRightEdit, rightText_);
  SetItemText(kOrientationEdit, orientationText_);
}

void FFinishlineDialog::OnHScroll(UINT code, UINT position, CWnd* bar) {
  CSliderDoubleField* slider = nullptr;
  // A null bar gives id 0 and ends in the default case, so slider is set whenever the code goes
  // on.
  switch (bar ? bar->GetDlgCtrlID() : 0) {
    case kOrientationBar:
      slider = orientation_.get();
      break;
    case kLeftBar:
      slider = left_.get();
      break;
    case kRightBar:
      slider = right_.get();
      break;
    default:
      return;
  }
  slider->Scroll(code, static_cast<int>(position));
  const FTaskControl* shown = GetShownZone();
  // All three values come from the sliders although one moved; the other two still hold what the
  // last Refresh read. The shape is carried over from the old line, and the compass degrees are
  // turned back into a math angle.
  ShowZone(std::make_unique<FFinishLine>(task_ ? task_->GetEntry(LastIndex()) : nullptr,
                                         CompassDegreesToMathAngle(orientation_->GetValue()), left_->GetValue(),
                                         right_->GetValue(), shown ? shown->GetShape() : 0));
  Refresh();
  EnableAccept();
}

double FFinishlineDialog::TrackDirection() const {
  const FTaskEntry* last = task_ ? task_->GetEntry(LastIndex()) : nullptr;
  return last ? last->GetZoneDirection() : 0;
}

void FFinishlineDialog::OnStyleChange() {
  const FTaskControl* shown = GetShownZone();
  if (!shown || !styles_) return;
  const auto style = static_cast<DWORD>(styles_->GetSelectedItemData());
  // Changing to the fixed style starts from the angle now shown, so the line does not jump; the
  // other styles turn it to the last leg.
  const double orientation = style == kFinishFixedAlignment ? shown->GetOrientation() : TrackDirection();
  // The new line is complete before ShowZone lets go of the old one, so reading from shown is fine
  // here but not after this call.
  ShowZone(std::make_unique<FFinishLine>(shown->GetOwnerEntry(), orientation, shown->GetLeftLength(),
                                         shown->GetRightLength(), style));
  Refresh();
  EnableAccept();
}

BOOL FFinishlineDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kStyleCombo && HIWORD(wParam) == CBN_SELCHANGE) {
    OnStyleChange();
    return TRUE;
  }
  return FDialog::OnCommand(wParam, lParam);
}

// --- The finish of the current task.

namespace {

FTask* CurrentDocumentTask() {
  const FSkorvelanDoc* document = GetSkorvelanDoc();
  return document ? document->GetCurrentTask() : nullptr;
}

}  // namespace

FTaskfinishDialog::FTaskfinishDialog() : FFinishlineDialog(kTemplateId, CurrentDocumentTask(), AfxGetMainWnd()) {}

BOOL FTaskfinishDialog::OnInitDialog() {
  if (!FFinishlineDialog::OnInitDialog()) return FALSE;
  // Nothing has changed yet, so there is nothing to accept; EnableAccept enables OK again at the
  // first change.
  DisableAndSwitchDefault(IDOK, IDCANCEL);
  SetDefaultButton(kDefaultButton);
  return TRUE;
}

void FTaskfinishDialog::EnableAccept() { EnableAndMakeDefault(IDOK); }

BOOL FTaskfinishDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kDefaultButton && HIWORD(wParam) == BN_CLICKED) {
    OnDefault();
    return TRUE;
  }
  return FFinishlineDialog::OnCommand(wParam, lParam);
}

void FTaskfinishDialog::OnDefault() {
  FTaskEntry* last = task_ ? task_->GetEntry(LastIndex()) : nullptr;
  if (!last) return;
  // The same line that OnInitDialog builds for a task without a finish zone; whatever was shown is
  // dropped.
  auto line = std::make_unique<FFinishLine>(last, task_->GetGridPoint(LastIndex() - 1));
  // The shape has to be read before the move, which leaves line null.
  if (styles_) styles_->SelectByData(line->GetShape());
  ShowZone(std::move(line));
  Refresh();
  EnableAccept();
}

void FTaskfinishDialog::OnOK() {
  // Takes the line out of its holder, so the dialog has none from here on and the task becomes its
  // owner.
  std::unique_ptr<FTaskControl> line = preview_ ? preview_->TakeZone() : std::move(unshownZone_);
  if (task_ && line) task_->SetLastZone(std::move(line));
  FFinishlineDialog::OnOK();
}

// --- The stored defaults.

FFinishDefaultsDialog::FFinishDefaultsDialog(CWnd* parent) : FFinishlineDialog(kTemplateId, nullptr, parent) {
  // The base was given a null task because sample_ is not yet constructed while the base
  // constructor runs.
  sample_ = MakeZoneSampleTask(40000, -20000, 20000, 0);
  task_ = sample_.get();
}

// Members of this class are destroyed before those of the base, so without the resets sample_
// would go while the base still held lines on it.
FFinishDefaultsDialog::~FFinishDefaultsDialog() {
  // The lines shown belong to the sample's points.
  preview_.reset();
  unshownZone_.reset();
}

BOOL FFinishDefaultsDialog::OnInitDialog() {
  if (!FFinishlineDialog::OnInitDialog()) return FALSE;
  DisableAndSwitchDefault(kSaveButton, IDCANCEL);
  SetDefaultButton(kStandardButton);
  return TRUE;
}

void FFinishDefaultsDialog::EnableAccept() { EnableAndMakeDefault(kSaveButton); }

BOOL FFinishDefaultsDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == kStandardButton) {
    OnStandard();
    return TRUE;
  }
  if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == kSaveButton) {
    OnSave();
    return TRUE;
  }
  return FFinishlineDialog::OnCommand(wParam, lParam);
}

void FFinishDefaultsDialog::OnStandard() {
  const FTaskControl* shown = GetShownZone();
  if (!shown || !styles_) return;
  styles_->Reset();
  // Read after Reset, so that the orientation below fits the style just restored.
  const auto style = static_cast<DWORD>(styles_->GetSelectedItemData());
  const double orientation =
      style == kFinishFixedAlignment ? FinishDefault("TASK,FinishOrientation,1.5707963268") : TrackDirection();
  ShowZone(std::make_unique<FFinishLine>(shown->GetOwnerEntry(), orientation, FinishDefault("TASK,FinishLeft,1000.0"),
                                         FinishDefault("TASK,FinishRight,1000.0"), style));
  Refresh();
  EnableAccept();
}

void FFinishDefaultsDialog::OnSave() {
  const FTaskControl* shown = GetShownZone();
  if (shown && styles_) {
    // The shape goes first, because the test below reads it back from the option and not from the
    // line.
    styles_->Store();
    FDecimalOption("TASK,FinishLeft").SetValue(shown->GetLeftLength());
    FDecimalOption("TASK,FinishRight").SetValue(shown->GetRightLength());
    // Other styles take their angle from the track, so saving one of them leaves the stored
    // orientation as it was.
    if (FDwordOption(kFinishShape).GetValue() == kFinishFixedAlignment)
      FDecimalOption("TASK,FinishOrientation").SetValue(shown->GetOrientation());
  }
  // The result is the save button's id even when there was no line to store.
  EndDialog(kSaveButton);
}
