#pragma once
// FTextBrowser: a text file shown one line per row, read once when the dialog opens (template
// 10209 "Log File"); the import-completion dialogs show the log with it. It opens on the last
// page; the record list's keys and the scroll bar move through the lines, Close ends it.
#include "ui/table_dialog.h"
#include "ui/text_table.h"

class FTextBrowser : public FRecordTableDialog {
 public:
  FTextBrowser(const CString& path, CWnd* parent = nullptr);

  // Closes at once (FALSE) when the file does not open.
  BOOL OnInitDialog() override;

  FTextTable& GetTextTable() { return textTable_; }

 private:
  FTextTable textTable_;
};
