/*
 * Turns scroll bar moves, shape choices and the default buttons into new zones and shows them.
 * Each change has the derived class build a whole zone, gives it to ShowZone, and then Refresh
 * sets the fields, bars and edits from that zone, so the controls follow the zone and not the
 * other way round. The task gets a zone only in OnOK. The derived constructor must call SetFields
 * before the dialog opens, because OnInitDialog reads all three fields.
 */
#include "tasks_ui/zone_editor_dialog.h"

#include "charts/chart.h"
#include "map/map_document.h"
#include "messages/str_build.h"
#include "platform/win/command_ids.h"
#include "platform/win/control_messages.h"
#include "ui/option_controls.h"
#include "tasks_ui/slider_double_field.h"
#include "tasks_ui/string_ids.h"
#include "tasks/task.h"
#include "tasks/task_control.h"
#include "tasks_ui/task_control_window.h"
#include "tasks/task_entry.h"

// The offsets are added to the chart's origin in grid coordinates: with an origin X of 500000 and
// a tpEast of 1000, the turn point lies at X 501000.
std::unique_ptr<FTask> MakeZoneSampleTask(double tpEast, double tpNorth, double finishEast, double finishNorth) {
  auto task = std::make_unique<FTask>(FALSE, 1);
  const ROroDocument* document = GetActiveMapDocument();
  const FChart* chart = document ? document->GetCurrentChart() : nullptr;
  if (!chart) return task;
  const FGridPoint origin = chart->GetOrigin();
  const struct {
    UINT name;
    double east, north;
  } points[] = {
      {kIdsStartTitle, 0, 0}, {kIdsTurnPointWord, tpEast, tpNorth}, {kIdsFinishTitle, finishEast, finishNorth}};
  for (const auto& point : points) {
    const FGridPoint grid(origin.GetX() + point.east, origin.GetY() + point.north);
    const CString name = StrLoad(point.name);
    // Inserting at the current count appends, so the points keep the table's order: indexes 0, 1
    // and 2.
    task->InsertPoint(task->GetPointCount(), FWaypoint(document->GridToGeo(grid, 1), grid, name, name));
  }
  return task;
}

// Members are initialised in the order of their declaration, so task_ takes its pointer from the
// sample before sample_ takes over the ownership. When a sample is given, the task argument is
// ignored.
FZoneEditorDialog::FZoneEditorDialog(UINT templateId, const Layout& layout, FTask* task, std::unique_ptr<FTask> sample,
                                     int index, CWnd* parent)
    : FDialog(templateId, parent),
      task_(sample ? sample.get() : task),
      index_(index),
      layout_(layout),
      sample_(std::move(sample)),
      sliders_{Slider{kOrientationBar, kOrientationEdit, std::make_unique<CSliderDoubleField>(0, 360, 1, 10), {}},
               Slider{layout.secondBar, layout.secondEdit, nullptr, {}},
               Slider{layout.thirdBar, layout.thirdEdit, nullptr, {}}} {
  // For a task of three points kLastPoint becomes index 2. It is settled once here, so the methods
  // below can use index_ directly.
  if (index_ == kLastPoint && task_) index_ = task_->GetPointCount() - 1;
  if (IsDefaultsMode()) {
    OnCommandId(kStandardButton, [this] { OnStandard(); });
    OnCommandId(kSaveButton, [this] { OnSave(); });
  } else {
    OnCommandId(kDefaultButton, [this] { OnDefault(); });
  }
}

FZoneEditorDialog::~FZoneEditorDialog() {
  // The zones shown belong to the task's points.
  preview_.reset();
  unshownZone_.reset();
}

void FZoneEditorDialog::SetFields(std::unique_ptr<CSliderDoubleField> second,
                                  std::unique_ptr<CSliderDoubleField> third) {
  sliders_[1].field = std::move(second);
  sliders_[2].field = std::move(third);
}

FTaskControl* FZoneEditorDialog::GetShownZone() const { return preview_ ? preview_->GetZone() : unshownZone_.get(); }

BOOL FZoneEditorDialog::OnInitDialog() {
  FDialog::OnInitDialog();
  shapes_ = std::make_unique<FDwordOptionCombo>();
  if (!BindShapes(*shapes_)) return CloseDialog();
  const FTaskControl* zone = task_ ? task_->GetZone(index_) : nullptr;
  shapes_->SelectByData(zone ? zone->GetShape() : 0);
  ShowKindTitle();
  // The task is tested first, so the derived class is asked about the point only when there is
  // one.
  if (!task_ || !IsEditablePoint()) return CloseDialog();
  auto preview = std::make_unique<FTaskControlWindow>();
  // A preview whose window can't be created is dropped. preview_ then stays null, ShowZone keeps
  // the zones in unshownZone_, and the dialog still works.
  if (preview->Create(this, layout_.previewPlace, task_, index_)) preview_ = std::move(preview);
  FTaskEntry* entry = task_->GetEntry(index_);
  // The dialog edits a clone, so cancelling leaves the task's zone as it was. A point without a
  // zone starts from the profile's defaults.
  ShowZone(zone ? zone->Clone(entry) : MakeProfileZone(entry));
  for (const Slider& slider : sliders_)
    SetScrollRange(slider.bar, slider.field->GetMinimum(), slider.field->GetMaximum(), FALSE);
  // The ranges are set first, so that Refresh places each bar within its own range.
  Refresh();
  // Nothing has changed yet, so the accepting button starts disabled; EnableAccept turns it on at
  // the first change.
  if (IsDefaultsMode()) {
    DisableAndSwitchDefault(kSaveButton, IDCANCEL);
    SetDefaultButton(kStandardButton);
  } else {
    DisableAndSwitchDefault(IDOK, IDCANCEL);
    SetDefaultButton(kDefaultButton);
  }
  return TRUE;
}

void FZoneEditorDialog::ShowZone(std::unique_ptr<FTaskControl> zone) {
  if (preview_) {
    preview_->SetZone(std::move(zone));
  } else {
    unshownZone_ = std::move(zone);
  }
}

void FZoneEditorDialog::Refresh() {
  const FTaskControl* zone = GetShownZone();
  if (!zone) return;
  const std::array<double, 3> values = FieldValues(*zone);
  for (size_t i = 0; i < sliders_.size(); ++i) {
    Slider& slider = sliders_[i];
    slider.field->SetValue(values[i]);
    SetScrollPos(slider.bar, slider.field->GetPosition(), TRUE);
    // Read back after SetValue, so the edit shows the value as the field holds it.
    slider.text = slider.field->GetText();
  }
  const DWORD shape = zone->GetShape();
  const bool fixed = IsFixedShape(shape);
  const bool third = HasThirdField(shape);
  // A shape that isn't turned by hand shows no orientation: the text is emptied here, and the bar
  // and edit are disabled below.
  if (!fixed) sliders_[0].text.Empty();
  // In the order of sliders_: orientation, second field, third field. The second applies to every
  // shape.
  const bool enabled[] = {fixed, true, third};
  for (size_t i = 0; i < sliders_.size(); ++i) {
    EnableItem(sliders_[i].edit, enabled[i]);
    EnableItem(sliders_[i].bar, enabled[i]);
  }
  for (const Slider& slider : sliders_) SetItemText(slider.edit, slider.text);
}

void FZoneEditorDialog::OnHScroll(UINT code, UINT position, CWnd* bar) {
  const int id = bar ? bar->GetDlgCtrlID() : 0;
  Slider* moved = nullptr;
  for (Slider& slider : sliders_) {
    if (slider.bar == id) moved = &slider;
  }
  if (!moved) return;
  // Scroll changes only the field. Windows doesn't move the thumb of a scroll bar control by
  // itself; the SetScrollPos in Refresh does.
  moved->field->Scroll(code, static_cast<int>(position));
  const FTaskControl* shown = GetShownZone();
  // The shape is read from the old zone while the arguments are evaluated. ShowZone then replaces
  // that zone, so the pointer must not be used after this call.
  ShowZone(ZoneFromFields(task_ ? task_->GetEntry(index_) : nullptr, shown ? shown->GetShape() : 0));
  Refresh();
  EnableAccept();
}

double FZoneEditorDialog::TrackDirection() const {
  const FTaskEntry* entry = task_ ? task_->GetEntry(index_) : nullptr;
  return entry ? entry->GetZoneDirection() : 0;
}

void FZoneEditorDialog::OnShapeChange() {
  const FTaskControl* shown = GetShownZone();
  if (!shown || !shapes_) return;
  ShowZone(ZoneWithShape(*shown, static_cast<DWORD>(shapes_->GetSelectedItemData())));
  Refresh();
  EnableAccept();
}

BOOL FZoneEditorDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == layout_.shapeCombo && HIWORD(wParam) == CBN_SELCHANGE) {
    OnShapeChange();
    return TRUE;
  }
  return FDialog::OnCommand(wParam, lParam);
}

void FZoneEditorDialog::EnableAccept() { EnableAndMakeDefault(IsDefaultsMode() ? kSaveButton : IDOK); }

// --- The task mode.

void FZoneEditorDialog::OnDefault() {
  FTaskEntry* entry = task_ ? task_->GetEntry(index_) : nullptr;
  if (!entry) return;
  std::unique_ptr<FTaskControl> zone = MakeProfileZone(entry);
  // The shape is read here because the next call moves the zone away.
  if (shapes_) shapes_->SelectByData(zone->GetShape());
  ShowZone(std::move(zone));
  Refresh();
  EnableAccept();
}

void FZoneEditorDialog::OnOK() {
  if (!IsDefaultsMode()) {
    // The zone is taken out of its holder, since the task becomes its owner. In the defaults mode
    // OK hands nothing over.
    std::unique_ptr<FTaskControl> zone = preview_ ? preview_->TakeZone() : std::move(unshownZone_);
    if (task_ && zone) task_->SetZoneAt(index_, std::move(zone));
  }
  FDialog::OnOK();
}

// --- The defaults mode.

void FZoneEditorDialog::OnStandard() {
  const FTaskControl* shown = GetShownZone();
  if (!shown || !shapes_) return;
  // The reset comes first, because the shape for the new zone is read from the box in the next
  // line.
  shapes_->Reset();
  ShowZone(StandardZone(*shown, static_cast<DWORD>(shapes_->GetSelectedItemData())));
  Refresh();
  EnableAccept();
}

void FZoneEditorDialog::OnSave() {
  const FTaskControl* shown = GetShownZone();
  if (shown && shapes_) {
    // The shape box is stored before the values, as StoreDefaults expects.
    shapes_->Store();
    StoreDefaults(*shown);
  }
  // Ends with the button's own id, so the caller can tell saving from OK and Cancel.
  EndDialog(kSaveButton);
}
