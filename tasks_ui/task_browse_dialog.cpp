/*
 * Lists the stored task templates of the chart's waypoint file and acts on the selected one.
 * OnInitDialog creates the store that the other methods read, and without one the dialog ends
 * itself. Each action looks the template up by the name in the selected row, so the list has to
 * match the store: it is refilled after an edit and loses its row after a delete.
 */
#include "tasks_ui/task_browse_dialog.h"

#include "platform/win/control_messages.h"

#include "foundation/integer_list.h"
#include "map/map_document.h"
#include "messages/message.h"
#include "platform/mfc/controls.h"
#include "platform/win/command_ids.h"
#include "tasks/string_ids.h"
#include "tasks/task.h"
#include "tasks/task_store.h"
#include "tasks_ui/task_briefing_dialog.h"
#include "tasks_ui/task_document.h"
#include "waypoints/string_ids.h"
#include "waypoints/waypoints.h"

namespace {

constexpr LONG kTaskLayerId = 9348;

}  // namespace

CTaskBrowseDlg::CTaskBrowseDlg() : FDialog(kTemplateId) {
  OnCommandId(kBriefing, [this] { OnBriefing(); });
  OnCommandId(kMap, [this] { OnMap(); });
  OnCommandId(kDelete, [this] { OnDelete(); });
}

CTaskBrowseDlg::~CTaskBrowseDlg() = default;

// Callers test the result for null, which covers both a failed subclassing and a list window that
// no longer exists.
CListBox* CTaskBrowseDlg::TemplateList() const { return list_ && list_->m_hWnd ? list_.get() : nullptr; }

BOOL CTaskBrowseDlg::OnInitDialog() {
  const FWaypointDocument* document = GetWaypointDocument();
  FWaypoints* waypoints = document ? document->GetChartWaypoints() : nullptr;
  if (waypoints && !waypoints->GetFolder().IsEmpty()) {
    store_ = std::make_unique<FTaskStore>(waypoints);
    // A waypoint file without templates yet has an empty store.
    if (!store_->Scan()) store_->ClearIndex();
  }
  const BOOL result = FDialog::OnInitDialog();
  auto list = std::make_unique<CListBox>();
  if (list->SubclassDlgItem(kList, this)) list_ = std::move(list);
  // With no waypoint folder there is no store, so the dialog ends with IDCANCEL before anything is
  // filled.
  if (!store_) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  if (CListBox* list = TemplateList()) list->SetItemHeight(0, static_cast<UINT>(list->GetItemHeight(0) + 1));
  Fill();
  UpdateButtons();
  SetDefID(IDCANCEL);
  return result;
}

void CTaskBrowseDlg::Fill() {
  CListBox* list = TemplateList();
  if (!list || !store_) return;
  list->ResetContent();
  // An empty name marks the end of the store's names, so GetFirstName has to come before the
  // GetNextName calls.
  for (CString name = store_->GetFirstName(); !name.IsEmpty(); name = store_->GetNextName()) list->AddString(name);
}

CString CTaskBrowseDlg::GetSelectedName() const {
  const CListBox* list = TemplateList();
  const int row = list ? list->GetCurSel() : LB_ERR;
  if (row == LB_ERR) return CString();
  CString name;
  list->GetText(row, name);
  return name;
}

// Deleting needs only a selected name, while the briefing and the map also need the chart's
// waypoints. The default button follows: Briefing when it can be used, otherwise Cancel.
void CTaskBrowseDlg::UpdateButtons() {
  const FWaypointDocument* document = GetWaypointDocument();
  const BOOL selected = !GetSelectedName().IsEmpty();
  const BOOL usable = selected && document && document->GetChartWaypoints();
  EnableItem(kBriefing, usable);
  EnableItem(kMap, usable);
  EnableItem(kDelete, selected);
  SetDefaultButton(usable ? kBriefing : IDCANCEL);
}

void CTaskBrowseDlg::OnBriefing() {
  // The template's task in the briefing (a template that gives none does nothing); a new
  // name is saved as the template, the old name's dropped.
  if (!store_ || GetSelectedName().IsEmpty()) return;
  std::unique_ptr<FTask> task = store_->GetTask(GetSelectedName());
  if (!task) return;
  FTaskbriefingDialog briefing(task.get(), FTaskbriefingDialog::kSaveMode, this);
  // The briefing returns IDOK only for a changed name, so closing it unchanged leaves the store
  // and the list as they were.
  if (briefing.DoModal() != IDOK) return;
  store_->StoreEdited(task.get());
  Fill();
}

void CTaskBrowseDlg::OnMap() {
  ROroDocument* map = GetActiveMapDocument();
  FTaskDocument* document = GetTaskDocument();
  if (!map || !document || !store_) return;
  map->ResetItemFlags(FIntegerList::FromValues(kTaskLayerId), TRUE, FALSE);
  // The release gives up this method's ownership of the task, so it survives when the dialog ends.
  document->SetCurrentTask(store_->GetTask(GetSelectedName()).release(), nullptr);
  EndDialog(IDOK);
}

void CTaskBrowseDlg::OnDelete() {
  const CString name = GetSelectedName();
  if (!store_ || name.IsEmpty()) return;
  const CString what = FMessage::WithArgument(kIdsTaskTemplateNamed, name).GetText();
  // Any answer but Yes leaves both the stored template and its row in place.
  if (!FMessage::WithArgument(kIdsDeleteQuestion, what).AskYesNo()) return;
  store_->Delete(name);
  // The row goes only after the store's copy. Removing the selected row leaves nothing selected,
  // so UpdateButtons then disables the three actions.
  if (CListBox* list = TemplateList()) list->DeleteString(static_cast<UINT>(list->GetCurSel()));
  UpdateButtons();
}

BOOL CTaskBrowseDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  if (id == kList) {
    if (code == LBN_DBLCLK) {
      // A double click bypasses the Map button, so the button's state is checked here to apply the
      // same conditions.
      if (IsItemEnabled(kMap)) OnMap();
    } else if (code == LBN_SELCHANGE || code == LBN_SELCANCEL) {
      UpdateButtons();
    }
    return TRUE;
  }
  return FDialog::OnCommand(wParam, lParam);
}
