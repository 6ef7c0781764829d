#pragma once
// FTaskInspectDialog: the small modeless "Inspect Task" window the task layer opens on a point
// of the task: the point in one row of columns (label, name, length and percentage, track and
// bisector) and the task briefing. Inspecting another point of the task shows that one; a point
// not in the task closes it. It is the layer window of the task layer while open.
#include "ui/data_table_listbox.h"
#include "ui/table_dialog.h"

class FTask;
class FTaskEntry;

// The one-row list of the inspect dialog.
class FTaskInspectListbox : public FDataTableListbox {
 public:
  FTaskInspectListbox() : FDataTableListbox(0, 0, 1) {}
};

class FTaskInspectDialog : public FTableDialog {
 public:
  static constexpr UINT kTemplateId = 1288;
  static constexpr int kBriefing = 1356;
  static constexpr LONG kTaskLayerId = 9348;

  // The entry is kept only when it belongs to the task; the side code places the window (2 at
  // the top, 8 at the bottom). Created modeless.
  FTaskInspectDialog(FTask* task, FTaskEntry* entry, DWORD sideCode);

  BOOL OnInitDialog() override;
  // Opens the task's briefing.
  void OnBriefing();
  void SubclassListbox(int id) override;
  void SizeListbox() override {}
  void PlaceButtons() override {}
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  FTaskEntry* GetEntry() const { return entry_; }
  // The point becomes the one shown; a point not in the task closes the dialog.
  void ShowEntry(FTaskEntry* entry);

 private:
  FTaskEntry* entry_;
  FTask* task_;
};
