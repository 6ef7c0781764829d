/*
 * Lets the user choose the active map layer with radio buttons, show or hide layers with check
 * boxes and open a profile dialog for a layer. The radio choice lives in activeIndex_, a position
 * in layers_, and moves to and from the controls through UpdateData; the boxes are held by the
 * option objects in options_. Opening fills both from the active map document. Saving stores the
 * boxes, hands the active layer to the document and posts hints to the main frame.
 */
#include "app/map_layers_dialog.h"

#include "airspace_ui/airspace_detail_dialog.h"
#include "app/skorvelan_doc.h"
#include "flight_ui/flight_detail_dialog.h"
#include "foundation/reporting.h"
#include "map/backdrop_detail_dialog.h"
#include "map/map_document.h"
#include "messages/private_messages.h"
#include "messages/trace_format.h"
#include "messages/update_hints.h"
#include "platform/mfc/win_app.h"
#include "platform/win/command_ids.h"
#include "platform/win/control_messages.h"
#include "platform/win/control_styles.h"
#include "shell/tool_manager.h"
#include "tasks_ui/task_detail_dialog.h"
#include "ui/option_controls.h"
#include "ui/window_helpers.h"
#include "waypoints_ui/waypoint_detail_dialog.h"

namespace {

constexpr UINT kFlightProfileButton = 158;
constexpr UINT kTaskProfileButton = 1317;
constexpr UINT kWaypointProfileButton = 1318;
constexpr UINT kAirspaceProfileButton = 1314;
constexpr UINT kBackdropProfileButton = 1315;
constexpr UINT kFirstLayerButton = 1103;
constexpr UINT kLastLayerButton = 1108;
// Set in the button types BS_CHECKBOX (2) and BS_AUTOCHECKBOX (3) but not in BS_PUSHBUTTON (0) or
// BS_AUTORADIOBUTTON (9), so the radio buttons are passed over.
constexpr DWORD kCheckBoxBit = 0x2;

// Ties a profile button to the hint and hint object posted when its dialog is saved.
struct ProfileButton {
  UINT id;
  WPARAM hint;
  LPARAM layer;
};

constexpr ProfileButton kProfileButtons[] = {
    {kFlightProfileButton, kHintLayerStyle, kLayerFlight},
    {kTaskProfileButton, kHintTaskEdited, 0},
    {kWaypointProfileButton, kHintLayerStyle, kLayerWaypoints},
    {kAirspaceProfileButton, kHintLayerStyle, kLayerAirspace},
    {kBackdropProfileButton, kHintLayerStyle, kLayerBackdrop},
};

const ProfileButton* FindProfileButton(UINT id) {
  for (const ProfileButton& button : kProfileButtons)
    if (button.id == id) return &button;
  return nullptr;
}

// The hint is posted, so it is handled after the calling handler has gone on; without a main
// window it is dropped.
void PostToMainFrame(WPARAM hint, LPARAM object) {
  if (CWnd* main = AfxGetMainWnd(); main && main->GetSafeHwnd()) main->PostMessage(WM_POST_UPDATE_HINT, hint, object);
}

// Builds the text for the error reports: index 7 with layers 1 and 2 gives "7 (1,2)".
CString DescribeList(int index, const FIntegerList& layers) {
  CString detail = StrTraceInt(index) + " (";
  for (int i = 0; i < layers.GetCount(); ++i) detail.AppendFormat(i ? ",%ld" : "%ld", static_cast<long>(layers.GetValueAt(i)));
  return detail + ")";
}

}  // namespace

ROroLayersDialog::ROroLayersDialog()
    : FDialog(kTemplate),
      layers_(FIntegerList::FromValues(kLayerFlight, kLayerTask, kThermalsLayer, kLayerWaypoints, kLayerAirspace)) {
  // The order of layers_ must match the order of the radio buttons, because the index of the
  // chosen button is used as the position here. The backdrop comes last, at index 5.
  layers_.AddValue(kLayerBackdrop);
  OnCommandId(kSaveButton, [this] { OnOK(); });
  OnCommandId(kDefaultButton, [this] { OnDefaults(); });
  for (const ProfileButton& button : kProfileButtons) {
    // The handler runs long after this loop, so it captures its own copy of the id.
    const UINT id = button.id;
    OnCommandId(id, [this, id] { OnProfileButton(id); });
  }
  OnCommandRange(kFirstLayerButton, kLastLayerButton, [this](UINT) { OnLayerButton(); });
}

ROroLayersDialog::~ROroLayersDialog() = default;

// An index out of range, such as the -1 that DDX_Radio gives when no button is checked, is
// reported and answered with the first layer, so a caller gets a real layer id.
LONG ROroLayersDialog::GetActiveLayer() const {
  if (activeIndex_ < 0) {
    ReportLogic("MapLyrDlg:GetActveLyr:E001A", DescribeList(activeIndex_, layers_));
    return layers_.GetValueAt(0);
  }
  if (activeIndex_ >= layers_.GetCount()) {
    ReportLogic("MapLyrDlg:GetActveLyr:E001B", DescribeList(activeIndex_, layers_));
    return layers_.GetValueAt(0);
  }
  return layers_.GetValueAt(activeIndex_);
}

// An id that is not in layers_ is reported and leaves the current choice as it was.
void ROroLayersDialog::SetActiveLayer(LONG id) {
  const int index = layers_.IndexOfValue(id);
  if (index < 0) {
    ReportLogic("MapLyrDlg:SetActveLyr:E001", StrTraceInt(activeIndex_) + " " + StrTraceLong(id));
    return;
  }
  activeIndex_ = index;
}

void ROroLayersDialog::DoDataExchange(CDataExchange* dx) { DDX_Radio(dx, kFirstRadio, activeIndex_); }

void ROroLayersDialog::BindShowBoxes() {
  options_.clear();
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    const DWORD style = static_cast<DWORD>(::GetWindowLong(child, GWL_STYLE));
    if (!(style & WS_TABSTOP) || GetControlKind(child) != kControlButton || !(style & kCheckBoxBit)) continue;
    auto option = std::make_unique<FCheckboxOption>();
    // A box that cannot be subclassed is not kept, and its option object is freed at the end of
    // the pass.
    if (option->Subclass(static_cast<UINT>(::GetDlgCtrlID(child)), this)) options_.push_back(std::move(option));
  }
  ROroDocument* document = GetActiveMapDocument();
  if (!document) return;
  const FItemList& layers = document->GetLayerFlags().GetItems();
  for (int i = 0; i < layers.GetCount(); ++i) {
    const LONG id = layers.GetItemAt(i)->GetId();
    // A layer's id is also the control id of its show box; layers without a box are skipped.
    if (!GetControl(static_cast<int>(id), FALSE)) continue;
    if (document->IsLayerHidden(id))
      UncheckButton(static_cast<int>(id));
    else
      CheckButton(static_cast<int>(id));
  }
}

void ROroLayersDialog::DisableLockedBoxes() {
  const FSkorvelanDoc* document = GetSkorvelanDoc();
  const FProcessManager* processes = document ? document->GetProcessManager() : nullptr;
  if (!processes) return;
  const FIntegerList locked = processes->GetLockedLayers();
  for (int i = 0; i < locked.GetCount(); ++i)
    if (GetControl(static_cast<int>(locked.GetValueAt(i)), FALSE)) DisableItem(static_cast<int>(locked.GetValueAt(i)));
  // Task definition draws no thermals.
  if (processes->GetProcessKind() == FProcessManager::kProcessTaskDefinition) {
    UncheckButton(kThermalsLayer);
    DisableItem(kThermalsLayer);
  }
}

BOOL ROroLayersDialog::OnInitDialog() {
  FDialog::OnInitDialog();
  BindShowBoxes();
  // The index has to be set before UpdateData(FALSE) copies it to the radio buttons.
  if (ROroDocument* document = GetActiveMapDocument()) SetActiveLayer(document->GetActiveLayer());
  UpdateData(FALSE);
  changed_ = FALSE;
  // This runs after BindShowBoxes, which would otherwise check the thermals box again from the
  // document's flags.
  DisableLockedBoxes();
  DisableItem(kSaveButton);
  SetDefaultButton(IDCANCEL);
  return TRUE;
}

BOOL ROroLayersDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
    const UINT id = LOWORD(wParam);
    // A click on a show box means there is something to save. It is reported as handled and does
    // not reach the base class; other messages do.
    for (const auto& option : options_) {
      if (::GetDlgCtrlID(option->m_hWnd) != static_cast<int>(id)) continue;
      EnableAndMakeDefault(kSaveButton);
      *result = 0;
      return TRUE;
    }
  }
  return FDialog::OnWndMsg(message, wParam, lParam, result);
}

void ROroLayersDialog::OnLayerButton() {
  UpdateData(TRUE);
  if (activeIndex_ >= 0 && activeIndex_ < layers_.GetCount()) {
    const int box = static_cast<int>(layers_.GetValueAt(activeIndex_));
    // An active layer is a shown one.
    if (GetControl(box, FALSE) && IsItemEnabled(box)) CheckButton(box);
  }
  changed_ = TRUE;
  EnableAndMakeDefault(kSaveButton);
}

void ROroLayersDialog::OnDefaults() {
  // The boxes and the radio choice change on screen here; nothing reaches the document until OnOK.
  for (const auto& option : options_) option->Reset();
  if (ROroDocument* document = GetActiveMapDocument()) SetActiveLayer(document->GetDefaultLayer());
  UpdateData(FALSE);
  EnableAndMakeDefault(kSaveButton);
}

void ROroLayersDialog::OnOK() {
  // The boxes are stored before the document is told to load its layer visibility.
  for (const auto& option : options_) option->Store();
  UpdateData(TRUE);
  ROroDocument* document = GetActiveMapDocument();
  if (document) {
    document->SetActiveLayer(GetActiveLayer());
    const LONG changedLayer = document->LoadLayerVisibility();
    // -1 means there is no layer to announce.
    if (changedLayer != -1) PostToMainFrame(kHintLayerShown, changedLayer);
    FToolManager* tools = document->GetToolManager();
    // The inspect tool is selected if a layer button was clicked while the dialog was open and the
    // active layer is shown.
    if (tools && changed_ && !document->IsLayerHidden(document->GetActiveLayer()))
      tools->SelectTool(FToolManager::kToolInspect, -1, FALSE);
    if (tools) tools->CheckToolWindow();
  }
  EndDialog(IDOK);
}

std::unique_ptr<FLayerProfileDialog> ROroLayersDialog::MakeProfileDialog(UINT id, CWnd* parent) {
  switch (id) {
    case kFlightProfileButton:
      return std::make_unique<FFlightDetailDialog>(parent);
    case kTaskProfileButton:
      return std::make_unique<FTaskDetailDialog>(parent);
    case kWaypointProfileButton:
      return std::make_unique<FWaypointDetailDialog>(parent);
    case kAirspaceProfileButton:
      return std::make_unique<FAirspaceDetailDialog>(parent);
    // Takes the backdrop button and any id not named above; OnProfileButton lets through the ids
    // of its table alone.
    default:
      return std::make_unique<FBackdropDetailDialog>(parent);
  }
}

void ROroLayersDialog::OnProfileButton(UINT id) {
  const ProfileButton* button = FindProfileButton(id);
  if (!button) return;
  const INT_PTR result = MakeProfileDialog(id, this)->DoModal();
  // Any other way of closing the profile dialog posts nothing.
  if (result == kSaveButton) PostToMainFrame(button->hint, button->layer);
  // Sets this dialog's default button again after the modal one: Save while it is enabled, meaning
  // changes are waiting, else Cancel.
  SetDefaultButton(IsItemEnabled(kSaveButton) ? kSaveButton : IDCANCEL);
}
