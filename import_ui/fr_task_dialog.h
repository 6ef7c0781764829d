#pragma once
// FFRTaskDialog: the recorder window's task page (template 1138). The document's current task
// stands beside the task staged for the recorder, which starts as the recorder's own: "&Copy >>"
// stages a copy of the document's, "<< C&opy" makes the staged one the document's, "&Transfer"
// writes it into the recorder (once "&Copy >>" was used).
#include <memory>

#include "import_ui/fr_modeless_dialog.h"
#include "ui/list_ctrl.h"

class FTask;

// The page's two lists: report lists of task points.
class FTaskListCtrl : public FListCtrl {};

class FFRTaskDialog : public FFRModelessDialog {
 public:
  explicit FFRTaskDialog(FFlightRecorderView* view);
  ~FFRTaskDialog() override;

  BOOL OnInitDialog() override;

  void ReloadDocumentList();
  void ReloadRecorderList();
  void UpdateButtons();
  void OnCopyToStage();
  void OnCopyToDocument();
  void OnTransfer();

  // Null until read or copied, and when the recorder's task could not be read.
  FTask* GetStagedTask() const { return staged_.get(); }
  FTaskListCtrl& GetDocumentList() { return documentList_; }
  FTaskListCtrl& GetRecorderList() { return recorderList_; }

  static constexpr UINT kTemplateId = 1138;
  static constexpr int kDocumentListId = 1204;
  static constexpr int kRecorderListId = 1205;
  static constexpr int kCopyToDocumentId = 1206;
  static constexpr int kCopyToStageId = 1207;
  static constexpr int kTransferId = 1196;
  static constexpr int kDocumentDistanceId = 1211;
  static constexpr int kRecorderDistanceId = 1212;

 private:
  FTask* GetDocumentTask() const;
  // The task's points into the list (the "empty" row for fewer than two) and its distance into
  // the static.
  void ReloadList(FListCtrl& list, const FTask* task, int distanceId);

  FTaskListCtrl documentList_;
  FTaskListCtrl recorderList_;
  std::unique_ptr<FTask> staged_;
};
