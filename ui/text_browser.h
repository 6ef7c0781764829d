#pragma once
// FTextBrowser: a text file shown one line per row, read once when the dialog opens (template
// 10209 "Log File"); the import-completion dialogs show the log with it. It opens on the last
// page; Home, End, the page and arrow keys and the scroll bar move through the lines.
//
// It stands on the least of the record-table dialogs: its own paging list over the text
// table's records, one column of the line field.
#include "ui/dialog.h"
#include "ui/list_box.h"
#include "ui/text_table.h"

class FTextBrowser;

// The browser's list: a page of lines; the keys that move through the file go to the browser.
class FTextPageListbox : public FListBox {
 public:
  explicit FTextPageListbox(FTextBrowser* browser) : browser_(browser) {}
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  FTextBrowser* browser_;
};

class FTextBrowser : public FDialog {
 public:
  FTextBrowser(const CString& path, CWnd* parent = nullptr);
  ~FTextBrowser() override = default;

  // Closes at once (FALSE) when the file does not open.
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  // The first line shown becomes the line index given, held to the lines there are.
  void ShowFrom(LONG first);
  void GoToFirst() { ShowFrom(0); }
  void GoToLast() { ShowFrom(lineCount_); }
  // A key the list passes on; TRUE when it moved the page.
  BOOL OnPageKey(WPARAM key);

  LONG GetFirstShown() const { return first_; }
  int GetPageRows() const { return pageRows_; }
  FTextTable& GetTable() { return table_; }

  static constexpr int kCloseItem = 9001;
  static constexpr int kScrollItem = 10252;
  static constexpr int kListItem = 10109;

 private:
  void OnScroll(WORD code, int position);

  FTextTable table_;
  FTextPageListbox list_{this};
  LONG lineCount_ = 0;
  LONG first_ = 0;
  int pageRows_ = 1;
};
