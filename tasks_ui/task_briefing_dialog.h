#pragma once
// FTaskbriefingDialog: the task's points in a table the pilot can drill into their
// descriptions, the task's name to rename and Print for the task briefing. Mode 1 for the
// current task or a task dialog, 10172 for the template browser (OK then reads "Save").
#include "ui/data_table_listbox.h"
#include "ui/table_dialog.h"

class FTask;

// 'A' rows (00A, 01A ...) per point; at level 1 each is followed by its 'B' description row.
class FTaskbriefingListbox : public FDataTableListbox {
 public:
  FTaskbriefingListbox() : FDataTableListbox(1, 0, 0) {}
  BOOL Fill(int level) override;
  void DrawItem(LPDRAWITEMSTRUCT item) override;
  // Draws the entry's description framed under the columns from the top; the text's height.
  int DrawDescription(CDC* dc, FObject* entry, int top, BOOL measureOnly);
};

class FTaskbriefingDialog : public FTableDialog {
 public:
  static constexpr UINT kTemplateId = 1072;
  static constexpr int kNameItem = 291;
  static constexpr int kLengthItem = 293;
  static constexpr int kCancelItem = 1292;
  static constexpr int kPrintItem = 9268;
  static constexpr int kDescriptionField = 1119;
  static constexpr int kSaveMode = 10172;

  FTaskbriefingDialog(FTask* task, int mode, CWnd* parent = nullptr);
  FTask* GetTask() const { return task_; }
  int GetMode() const { return mode_; }

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void SubclassListbox(int id) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnPrint();

 private:
  void OnNameChange();
  void OnListSelection();

  FTask* task_;
  int mode_;
  int nameChanged_ = 0;
  BOOL filling_ = FALSE;
  CString name_;
  CString length_;
};
