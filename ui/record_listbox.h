#pragma once
// FRecordListbox: pages through a record table of any size. It holds one screenful of
// entries (item data: record numbers), refills from a table cursor whenever the view moves, and
// keeps the dialog's scroll bar standing for the whole table. It receives the application's
// captured keys while it exists.
#include "ui/data_table_listbox.h"

class FRecordTable;
class FExtensionListbox;

class FRecordListbox : public FDataTableListbox {
 public:
  explicit FRecordListbox(int scrollBarId);

  // Attaches without filling and registers for the captured keys.
  virtual BOOL Attach(UINT id, FDialog* dialog, FRecordTable* table);
  using FDataTableListbox::Attach;
  // Appends the key to the search; nothing here.
  virtual void TypeAhead(UINT key) { (void)key; }
  BOOL Fill(int level) override;

  // The first record number: 1 with a table, 0 without.
  virtual LONG GetFirst() const;
  // The greatest top record.
  LONG GetLastTop() const;
  // Rows the table has beyond one page, 0 when it fits.
  LONG GetScrollLimit() const;
  LONG GetTopRecord() const { return topRecord_; }
  FRecordTable* GetTable() const;

  void GoTo(LONG top);
  void Refresh() { GoTo(topRecord_); }
  void GoToFirst() { GoTo(GetFirst()); }
  void GoToLast() { GoTo(GetLastTop()); }
  void LineUp() { GoTo(topRecord_ - 1); }
  void LineDown() { GoTo(topRecord_ + 1); }
  void PageUp();
  void PageDown();
  void ScrollTo(int position);
  void SelectRecord(LONG recordNumber);
  void SelectAndNotify(int row);
  void NotifySelection();
  BOOL IsAtFirstPage() const { return topRecord_ <= GetFirst(); }
  BOOL IsAtLastPage() const { return topRecord_ >= GetLastTop(); }
  // The scroll bar's range and position; false without the item.
  BOOL UpdateScrollBar();
  CWnd* GetExtensionDialog() const;
  FDataTableListbox* GetExtensionListbox() const;
  void OnKeyDown(UINT key);
  const CString& GetTypeAheadText() const { return typeAhead_; }

  void DrawItem(LPDRAWITEMSTRUCT item) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  static constexpr UINT kTypeAheadTimer = 998;
  static constexpr UINT kTypeAheadInterval = 500;

 protected:
  // For the subclasses' TypeAhead: the key's character joins the search text (up to 8) and
  // the type-ahead timer starts when none runs; the text after the key.
  CString AppendTypeAhead(char c);

  int scrollBarId_;
  LONG topRecord_ = 0;
  CString typeAhead_;
  int typeAheadLength_ = 0;
  UINT typeAheadTimer_ = 0;
};
