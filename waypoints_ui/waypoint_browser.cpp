/*
 * Runs a modal list over one waypoint table, either to manage its records (Run) or to pick one
 * (SelectWaypoint). The list box handles the type-ahead search, while the dialog keeps the
 * selected record's position in current_, with 0 for none. UpdateButtons derives the buttons from
 * current_ and the mode, so handlers that change current_ and leave the dialog open call it
 * afterwards. Changes to the table or the task are gathered in changes_, and the map views hear of
 * them only when Finish ends the dialog.
 */
#include "waypoints_ui/waypoint_browser.h"

#include <cctype>
#include <functional>
#include <memory>
#include <utility>

#include "map/map_document.h"
#include "graphics/application.h"
#include "messages/message.h"
#include "messages/plural.h"
#include "messages/private_messages.h"
#include "messages/update_hints.h"
#include "platform/mfc/win_app.h"
#include "platform/win/command_ids.h"
#include "platform/win/control_messages.h"
#include "platform/win/message_box.h"
#include "platform/win/system_metrics.h"
#include "shell/tool_manager.h"
#include "storage/string_ids.h"
#include "storage/table_cursor.h"
#include "ui/window_helpers.h"
#include "waypoints/string_ids.h"
#include "waypoints_ui/task_builder.h"
#include "waypoints_ui/waypoint_document.h"
#include "waypoints/waypoint_record.h"
#include "waypoints_ui/waypoint_record_dialog.h"
#include "waypoints/waypoints.h"

namespace {

constexpr int kTypeAheadLimit = 8;
constexpr int kLabelHeading = 351, kLabelField = 9164;
constexpr int kLatLongHeading = 1243, kLatLongField = 1242;
constexpr int kNameHeading = 353, kNameField = 9165;

// Empty text does not count as a number. The cast matters because isdigit is not defined for the
// negative values a signed char can hold.
bool AllDigits(const CString& text) {
  for (int i = 0; i < text.GetLength(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  return !text.IsEmpty();
}

// The record number of the first record whose key matches: over the key's length, or the whole
// name when exact.
LONG SeekKey(FWaypoints* table, const CString& key, bool exact) {
  // An empty key would match over no characters at all, so it is a miss, also when a number lookup
  // yields a waypoint without a name.
  if (key.IsEmpty()) return 0;
  CTableCursor cursor(table, 0);
  if (!cursor.FindKey(key, exact ? FWaypoint::kNameLength : key.GetLength(), exact ? TRUE : FALSE)) return 0;
  return cursor.GetRecordNumber();
}

void ShowInViews(LPARAM hint, CObject* object) {
  if (ROroDocument* document = GetActiveMapDocument()) document->UpdateAllViews(nullptr, hint, object);
}

}  // namespace

FWaypointListbox::FWaypointListbox() : FRecordListbox(FRecordTableDialog::kVerticalBar) {}

FWaypoints* FWaypointListbox::GetWaypoints() const { return dynamic_cast<FWaypoints*>(GetTable()); }

void FWaypointListbox::TypeAhead(UINT key) {
  FWaypoints* table = GetWaypoints();
  // The range test stands before isalnum, which is defined only for values that fit an unsigned
  // char. Once the search holds eight characters, further keys are dropped without a beep.
  if (!table || typeAhead_.GetLength() >= kTypeAheadLimit || key > 0xFF ||
      !std::isalnum(static_cast<unsigned char>(key)))
    return;
  const CString search = AppendTypeAhead(static_cast<char>(key));
  LONG found = 0;
  if (AllDigits(search)) {
    // A number is resolved in two steps: to its waypoint, then by that waypoint's full name to the
    // record position.
    const FWaypoint waypoint = table->GetWaypointByNumber(search);
    found = SeekKey(table, waypoint.GetName(), true);
  } else {
    found = SeekKey(table, search, false);
  }
  if (found == 0) {
    ::MessageBeep(MB_ICONEXCLAMATION);
    return;
  }
  // GoTo comes first because it can move topRecord_, on which the row depends: record 120 with
  // record 115 at the top is row 5.
  GoTo(found);
  SelectAndNotify(static_cast<int>(found - topRecord_));
}

FWaypointBrowser::FWaypointBrowser(FWaypoints* table, CWnd* parent)
    : FRecordTableDialog(kTemplateId, table, parent), waypoints_(table) {
  placementCode_ = kPlaceTopLeft;
  // Without a table the buttons do nothing.
  const std::pair<int, std::function<void()>> buttons[] = {{kNewId, [this] { OnNew(); }},
                                                           {kEditId, [this] { OnEdit(); }},
                                                           {kDeleteId, [this] { OnDelete(); }},
                                                           {kMapId, [this] { Finish(kMapId); }},
                                                           {kTaskId, [this] { OnTask(); }}};
  for (const auto& [id, handler] : buttons) {
    // The handler is captured by value, since the array is gone once the constructor returns.
    // FALSE without a table reports the command as not handled.
    OnCommandEx(id, [this, handler](UINT) {
      if (!waypoints_) return FALSE;
      handler();
      return TRUE;
    });
  }
}

void FWaypointBrowser::OnClose() {
  if (!waypoints_) {
    FRecordTableDialog::OnClose();
    return;
  }
  // The row selected when Close was pressed, whether or not its change was told.
  current_ = SelectedPosition();
  Finish(kCloseId);
}

FWaypointListbox* FWaypointBrowser::GetWaypointList() const { return dynamic_cast<FWaypointListbox*>(listbox_); }

void FWaypointBrowser::SubclassListbox(int id) {
  auto* list = new FWaypointListbox;
  listbox_ = list;
  list->Attach(static_cast<UINT>(id), this, table_);
}

BOOL FWaypointBrowser::OnInitDialog() {
  // Without a table the dialog is set up only as far as it takes to close it again; no list,
  // headings or caption are made.
  if (!waypoints_) {
    FDialog::OnInitDialog();
    CloseDialog();
    return TRUE;
  }
  buttonBandHeight_ = GetHeightBelowItemTop(kCloseId) + 4 * ::GetSystemMetrics(SM_CXDLGFRAME);
  rightItemId_ = kVerticalBar;
  bottomItemId_ = kCloseId;
  FRecordTableDialog::OnInitDialog();
  columns_.Add(new FColumnHeading(this, kLabelHeading, FIntegerList::FromValues(kLabelField), kListId));
  columns_.Add(new FColumnHeading(this, kLatLongHeading, FIntegerList::FromValues(kLatLongField), kListId));
  columns_.Add(new FColumnHeading(this, kNameHeading, FIntegerList::FromValues(kNameField), kListId));
  caption_ = GetWindowTextOrEmpty(m_hWnd);
  ShowCaption();
  if (FRecordListbox* list = GetRecordList()) list->GoToFirst();
  UpdateButtons();
  return FALSE;
}

// Starts from the saved template title each time; appending to the present caption would pile up
// file names and counts.
void FWaypointBrowser::ShowCaption() {
  SetWindowText(caption_.GetString());
  AppendToCaption(waypoints_->GetFileName() + " (" +
                  StrCountPhraseFromId(static_cast<int>(waypoints_->CountRecords()), kIdsRecordLabel, 0, false) + ")");
}

FWaypoint FWaypointBrowser::CurrentWaypoint() const {
  return waypoints_ && current_ > 0 ? waypoints_->GetWaypointAt(current_) : FWaypoint();
}

void FWaypointBrowser::UpdateButtons() {
  if (!waypoints_ || !m_hWnd) return;
  // In selection mode these four stay disabled whatever row is selected, and Close, which confirms
  // the choice, is the default. New is not touched here.
  if (mode_ != kModeBrowse || current_ == 0) {
    for (int id : {kEditId, kDeleteId, kMapId, kTaskId}) DisableItem(id);
    SetDefaultButton(kCloseId);
    return;
  }
  EnableItem(kEditId, TRUE);
  EnableItem(kMapId, TRUE);
  // Only while a task is being defined is there a task to add the waypoint to.
  const BOOL defining = FTaskBuilder::FindOpen() != nullptr;
  EnableItem(kTaskId, defining);
  const FWaypointDocument* document = GetWaypointDocument();
  // A waypoint the current task uses cannot be deleted.
  EnableItem(kDeleteId, !(document && document->IsTaskWaypoint(CurrentWaypoint().GetLabel())));
  SetDefaultButton(defining ? kTaskId : kEditId);
}

void FWaypointBrowser::Reshow() {
  if (FRecordListbox* list = GetRecordList()) list->Refresh();
  ShowCaption();
}

// The row's item data holds the record position. The row number alone would not do, as the list
// shows only one screenful of the table.
LONG FWaypointBrowser::SelectedPosition() const {
  FRecordListbox* list = GetRecordList();
  const int row = list ? list->GetCurSel() : LB_ERR;
  return row == LB_ERR ? 0 : static_cast<LONG>(list->GetItemDataAt(row));
}

void FWaypointBrowser::RegisterListAgain() {
  if (FApplication* app = GetApplication()) app->SetRecordListbox(GetRecordList());
}

void FWaypointBrowser::OnNew() {
  const LONG before = waypoints_->CountRecords();
  FWaypointEditDialog dialog(FWaypoint(), FWaypointRecordDialog::kModeNew, this);
  const INT_PTR result = dialog.DoModal();
  RegisterListAgain();
  if (result == FWaypointRecordDialog::kSaveId) {
    const LONG placed = dialog.GetRecord() ? SeekKey(waypoints_, dialog.GetRecord()->GetWaypoint().GetName(), true) : 0;
    // Keeps current_ on the same record when the new one lands at or before it: with current_ at 5
    // and the new record placed at 3, the old fifth record is now the sixth. The count is compared
    // so that a save that adds no record shifts nothing.
    if (current_ > 0 && placed > 0 && current_ >= placed && waypoints_->CountRecords() > before) ++current_;
    changes_ |= kTableChanged;
    Reshow();
  }
  UpdateButtons();
}

void FWaypointBrowser::OnEdit() {
  const FWaypoint waypoint = CurrentWaypoint();
  if (waypoint.IsUndefined()) return;
  FWaypointEditDialog dialog(waypoint, FWaypointRecordDialog::kModeEdit, this);
  const INT_PTR result = dialog.DoModal();
  RegisterListAgain();
  if (result == FWaypointRecordDialog::kSaveId) {
    // A new name can move the record in key order, so its position is sought again; if it is not
    // found, current_ becomes 0 and the record buttons go dead.
    if (dialog.GetRecord()) current_ = SeekKey(waypoints_, dialog.GetRecord()->GetWaypoint().GetName(), true);
    changes_ |= kTableChanged;
    Reshow();
  }
  UpdateButtons();
}

void FWaypointBrowser::OnDelete() {
  const FWaypoint waypoint = CurrentWaypoint();
  if (!waypoint.IsUndefined()) {
    const CString what = FMessage::WithArgument(kIdsRecordFor, waypoint.GetName()).GetText();
    // Nothing is deleted without a yes, and if the deletion fails, the selection and the change
    // flags stay as they were.
    if (FMessage::WithArgument(kIdsDeleteQuestion, what).AskYesNo() && waypoints_->DeleteRecord(current_)) {
      current_ = 0;
      changes_ |= kTableChanged;
      Reshow();
    }
  }
  UpdateButtons();
}

void FWaypointBrowser::OnTask() {
  FTaskBuilder* dialog = FTaskBuilder::FindOpen();
  if (!dialog) return;
  dialog->AddWaypoint(CurrentWaypoint());
  // Windows sends no selection notice for a change made by code, so current_ is cleared by hand.
  // The next waypoint has to be selected before it can be added.
  if (FRecordListbox* list = GetRecordList()) list->SetCurSel(-1);
  current_ = 0;
  changes_ |= kTaskChanged;
  UpdateButtons();
}

// Each kind of change is told once, however many edits were made, and also on Cancel, which undoes
// none of them. The cancel branch names the base class on purpose: this class's own OnCancel would
// call Finish again without end.
void FWaypointBrowser::Finish(int result) {
  if (changes_ & kTableChanged) ShowInViews(kHintWaypointsChanged, nullptr);
  if (changes_ & kTaskChanged) ShowInViews(kHintTaskChanged, nullptr);
  if (result == IDCANCEL)
    FRecordTableDialog::OnCancel();
  else
    EndDialog(result);
  if (CWnd* main = AfxGetMainWnd()) main->PostMessage(WM_ACTIVATE_PREFERRED_CHILD, 0, 0);
}

void FWaypointBrowser::OnCancel() { Finish(IDCANCEL); }

BOOL FWaypointBrowser::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (id == kListId) {
    switch (code) {
      case LBN_SELCHANGE:
        current_ = SelectedPosition();
        UpdateButtons();
        return TRUE;
      case LBN_SELCANCEL:
        current_ = 0;
        UpdateButtons();
        return TRUE;
      case LBN_DBLCLK:
        // A double click takes the first enabled action, the task before the map. In selection
        // mode both are disabled, so it does nothing.
        if (IsItemEnabled(kTaskId))
          OnTask();
        else if (IsItemEnabled(kMapId))
          Finish(kMapId);
        return TRUE;
      default: break;
    }
  }
  return FRecordTableDialog::OnCommand(wParam, lParam);
}

int FWaypointBrowser::Run() {
  if (!waypoints_) return 2;
  // Map is enabled only while a record is selected, so current_ is set here. The hint carries the
  // position itself in its object argument, and a receiver must read it as a number, not follow it
  // as a pointer.
  if (DoModal() != kMapId) return 1;
  // The layer that holds the record zooms the map to it.
  ShowInViews(kHintOfferRecord, reinterpret_cast<CObject*>(static_cast<INT_PTR>(current_)));
  return 1;
}

FWaypoint FWaypointBrowser::SelectWaypoint() {
  if (!waypoints_) return FWaypoint();
  // Set before DoModal, because UpdateButtons reads the mode while the dialog is being set up. Any
  // end other than Close gives an undefined waypoint.
  mode_ = kModeSelect;
  return DoModal() == kCloseId ? CurrentWaypoint() : FWaypoint();
}
