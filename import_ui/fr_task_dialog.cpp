/*
 * Shows the document's task beside a staged one and copies between them. The staged task starts as
 * the one read from the recorder and is the only one written back. Each list reload also refreshes
 * the buttons, which depend on both tasks and on changed_, set when the document's task is staged.
 */
#include "import_ui/fr_task_dialog.h"

#include "foundation/string_map.h"
#include "import_ui/flight_recorder_view.h"
#include "import/fr_transfer_message.h"
#include "import/string_ids.h"
#include "platform/mfc/document.h"
#include "import/volkslogger_dll.h"
#include "platform/win/control_messages.h"
#include "platform/win/window_messages.h"
#include "tasks/current_task.h"
#include "tasks/task.h"
#include "tasks_ui/task_document.h"
#include "tasks/task_entry.h"

namespace {

constexpr char kDocumentColumns[] = "(Label,Label,6,L),(Lat/Long,GeoCoords,24,L),(Name,Name,6,L)";
constexpr char kRecorderColumns[] = "(Short Name,Label,6,L)";

// A null task counts as too short, so callers can pass the result of GetDocumentTask or
// staged_.get() unchecked.
bool HasTwoPoints(const FTask* task) { return task && task->GetPointCount() >= 2; }

}  // namespace

FFRTaskDialog::FFRTaskDialog(FFlightRecorderView* view) : FFRModelessDialog(kTemplateId, view) {
  OnCommandId(kCopyToStageId, [this] { OnCopyToStage(); });
  OnCommandId(kCopyToDocumentId, [this] { OnCopyToDocument(); });
  OnCommandId(kTransferId, [this] { OnTransfer(); });
}

// Defined here because the header only forward-declares FTask, and unique_ptr needs the complete
// type to delete it.
FFRTaskDialog::~FFRTaskDialog() = default;

FTask* FFRTaskDialog::GetDocumentTask() const {
  const auto* document = dynamic_cast<const FTaskHolder*>(view_->GetDocument());
  return document ? document->GetCurrentTask() : nullptr;
}

BOOL FFRTaskDialog::OnInitDialog() {
  FFRModelessDialog::OnInitDialog();
  if (!SubclassList(documentList_, kDocumentListId, kDocumentColumns) ||
      !SubclassList(recorderList_, kRecorderListId, kRecorderColumns))
    return TRUE;
  // Must come before the reloads, which read staged_. changed_ is still 0, so a recorder task with
  // three points can be copied to the document but not transferred.
  staged_ = view_->GetRecorder()->ReadTask();
  ReloadDocumentList();
  ReloadRecorderList();
  return TRUE;
}

void FFRTaskDialog::ReloadList(FListCtrl& list, const FTask* task, int distanceId) {
  // The reload methods are public and may be called when the list has no window.
  if (!list.m_hWnd) return;
  list.DeleteAllItems();
  if (HasTwoPoints(task)) {
    for (int i = 0; i < task->GetPointCount(); ++i) list.AddRow(i, task->GetEntry(i)->GetFields());
  } else {
    list.AddEmptyRow();
  }
  // Only null is tested here: a task with one point shows the empty row but still gets its
  // distance, while a null task clears the text.
  SetStaticTextFitted(distanceId, task ? task->FormatDistance() : CString(), FALSE);
  UpdateButtons();
}

void FFRTaskDialog::ReloadDocumentList() { ReloadList(documentList_, GetDocumentTask(), kDocumentDistanceId); }

void FFRTaskDialog::ReloadRecorderList() { ReloadList(recorderList_, staged_.get(), kRecorderDistanceId); }

void FFRTaskDialog::UpdateButtons() {
  const bool staged = HasTwoPoints(staged_.get());
  EnableItem(kCopyToStageId, HasTwoPoints(GetDocumentTask()));
  EnableItem(kCopyToDocumentId, staged);
  EnableItem(kTransferId, staged && changed_ != 0);
}

void FFRTaskDialog::OnCopyToStage() {
  const FTask* task = GetDocumentTask();
  if (!HasTwoPoints(task)) return;
  // A separate copy, so replacing the document's task later leaves the staged one alone.
  staged_ = std::make_unique<FTask>(*task);
  changed_ = 1;
  ReloadRecorderList();
}

void FFRTaskDialog::OnCopyToDocument() {
  auto* document = dynamic_cast<FTaskDocument*>(view_->GetDocument());
  // The document's hint reloads its list here.
  if (document && HasTwoPoints(staged_.get())) document->SetCurrentTask(new FTask(*staged_), nullptr);
}

void FFRTaskDialog::OnTransfer() {
  if (!HasTwoPoints(staged_.get())) return;
  ShowTransferResult(view_->GetRecorder()->WriteTask(staged_.get()), kIdsIgcRecordTask);
}
