#pragma once
// CTaskBrowseDlg: the modal "Task Templates" browser of the templates kept beside the chart's
// waypoint file: a template is briefed, made the current task and shown on the map, or deleted.
// Without a waypoint file there are no templates and the browser closes at once.
#include <memory>

#include "ui/dialog.h"

class CListBox;
class FTaskStore;

class CTaskBrowseDlg : public FDialog {
 public:
  static constexpr UINT kTemplateId = 150;
  static constexpr UINT kCommand = 32872;  // Task > Browse Templates
  static constexpr int kList = 9346;
  static constexpr int kBriefing = 5;
  static constexpr int kMap = 153;
  static constexpr int kDelete = 9002;

  CTaskBrowseDlg();
  ~CTaskBrowseDlg() override;

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void UpdateButtons();
  CString GetSelectedName() const;
  FTaskStore* GetStore() const { return store_.get(); }

 private:
  void Fill();
  void OnBriefing();
  void OnMap();
  void OnDelete();

  // The template list: null until the dialog's item is subclassed.
  CListBox* TemplateList() const;

  std::unique_ptr<FTaskStore> store_;
  std::unique_ptr<CListBox> list_;
};
