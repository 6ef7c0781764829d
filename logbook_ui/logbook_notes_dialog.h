#pragma once
// FLogbookNotesDlg: the pilot's notes of a logbook entry in a multi-line edit with undo, cut,
// copy and paste. It edits a copy and writes the caller's text back only on OK.
#include "platform/mfc/controls.h"
#include "ui/dialog.h"

class FLogbookNotesDlg;

// The notes edit: tells its dialog after each key and click, so the edit buttons follow the
// selection.
class CNoteEdit : public CEdit {
 public:
  FLogbookNotesDlg* dialog_ = nullptr;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class FLogbookNotesDlg : public FDialog {
 public:
  static constexpr UINT kTemplateId = 109;
  static constexpr int kEditId = 158;
  static constexpr int kUndoId = 160;
  static constexpr int kCutId = 159;
  static constexpr int kCopyId = 10231;
  static constexpr int kPasteId = 162;
  // Mode 1 from the entry dialog, 2 from the browser (OK reads "Save").
  FLogbookNotesDlg(CString* notes, CWnd* parent, int mode);

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;
  void UpdateEditButtons();

 private:
  CString* notes_;
  CNoteEdit edit_;
  int mode_;
  CString text_;
};
