/*
 * Puts object types over CWnd on the standard controls. None of these classes adds a data member,
 * so the state stays in the window: a getter asks it and a setter changes it. An object gets its
 * window either from its own Create or by subclassing an item that a dialog template made, and the
 * calls mean something only while it holds one. Traffic the other way, from the control back to
 * its object, arrives through OnChildNotify, which the four classes with a DrawItem override; the
 * edit, scroll bar and slider use the one they inherit.
 */
#pragma once
// The framework's control objects: thin wrappers that send the class messages of "Button",
// "Edit", "ListBox", "ComboBox", "Static", "ScrollBar" and "msctls_trackbar32". Owner-drawn
// controls draw, measure, compare and delete their items in DrawItem, MeasureItem, CompareItem
// and DeleteItem, which their parent's notifications reach by reflection (wnd.h).
#include "platform/core/cstring.h"
#include "platform/mfc/wnd.h"
#include "platform/win/scroll_codes.h"

class CButton : public CWnd {
 public:
  BOOL Create(LPCTSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id);
  int GetCheck() const;
  void SetCheck(int check);
  UINT GetState() const;
  void SetState(BOOL pushed);
  UINT GetButtonStyle() const;
  void SetButtonStyle(UINT style, BOOL redraw = TRUE);
  // The handle that comes back is the picture shown before, as BM_SETIMAGE reports it, so a caller
  // that replaces a bitmap of its own can still get hold of the old one.
  HBITMAP SetBitmap(HBITMAP bitmap);
  HBITMAP GetBitmap() const;
  HICON SetIcon(HICON icon);
  HICON GetIcon() const;

  virtual void DrawItem(LPDRAWITEMSTRUCT item);
  // Runs when the parent hands a notification back. TRUE means the object took it and the parent's
  // own handling is skipped; FALSE lets the parent go on. An override should pass on what it does
  // not handle, or DrawItem is no longer reached.
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

class CEdit : public CWnd {
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  void GetSel(int& start, int& end) const;
  // Both ends are packed into one DWORD, start in the low word and end in the high word, so
  // positions above 65535 need the overload with two references.
  DWORD GetSel() const;
  void SetSel(int start, int end, BOOL noScroll = FALSE);
  void ReplaceSel(LPCTSTR text, BOOL canUndo = FALSE);
  BOOL SetReadOnly(BOOL readOnly = TRUE);
  void LimitText(int limit = 0);
  void SetLimitText(UINT limit) { LimitText(static_cast<int>(limit)); }
  UINT GetLimitText() const;
  BOOL Undo();
  BOOL CanUndo() const;
  void EmptyUndoBuffer();
  BOOL GetModify() const;
  void SetModify(BOOL modified = TRUE);
  void SetMargins(UINT left, UINT right);
  void GetRect(LPRECT rect) const;
  void SetRect(LPCRECT rect);
  int GetLineCount() const;
  int LineIndex(int line = -1) const;
  // The argument is a character index, not a line number. With "ab\r\ncdef", LineIndex(1) gives 4,
  // and LineLength(4) gives 4, the length of "cdef". To measure a line by its number, go through
  // LineIndex first.
  int LineLength(int index = -1) const;
  int LineFromChar(int index = -1) const;
  int GetFirstVisibleLine() const;
  void LineScroll(int lines, int chars = 0);
  void Cut();
  void Copy();
  void Paste();
  void Clear();
};

class CListBox : public CWnd {
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  int AddString(LPCTSTR text);
  int InsertString(int index, LPCTSTR text);
  int DeleteString(UINT index);
  void ResetContent();
  int GetCount() const;
  // This overload has no size argument: the buffer must already hold GetTextLen(index) characters
  // and the terminating null. The CString overload spares the caller that sum.
  int GetText(int index, LPTSTR buffer) const;
  void GetText(int index, CString& text) const;
  int GetTextLen(int index) const;
  int GetCurSel() const;
  int SetCurSel(int index);
  int GetSel(int index) const;
  // Meant for lists with multiple selection, where each row has its own state; a single-selection
  // list uses SetCurSel instead.
  int SetSel(int index, BOOL select = TRUE);
  int GetSelCount() const;
  int GetSelItems(int max, int* items) const;
  DWORD_PTR GetItemData(int index) const;
  int SetItemData(int index, DWORD_PTR data);
  void* GetItemDataPtr(int index) const;
  // Shares the row's one data value with SetItemData, so writing through either replaces what the
  // other stored.
  int SetItemDataPtr(int index, void* data);
  int GetTopIndex() const;
  int SetTopIndex(int index);
  int GetItemHeight(int index) const;
  int SetItemHeight(int index, UINT height);
  int GetItemRect(int index, LPRECT rect) const;
  // The search begins at the row behind the given one and wraps round, so -1 starts it at the
  // first row.
  int FindString(int after, LPCTSTR text) const;
  int FindStringExact(int after, LPCTSTR text) const;
  int SelectString(int after, LPCTSTR text);
  int SetCaretIndex(int index, BOOL scroll = TRUE);
  int GetCaretIndex() const;
  UINT ItemFromPoint(POINT point, BOOL& outside) const;

  virtual void DrawItem(LPDRAWITEMSTRUCT item);
  virtual void MeasureItem(LPMEASUREITEMSTRUCT item);
  // Gives the order of two items in a sorted owner-drawn list that holds no strings: negative,
  // zero or positive, as the first belongs before, level with or behind the second.
  virtual int CompareItem(LPCOMPAREITEMSTRUCT item);
  virtual void DeleteItem(LPDELETEITEMSTRUCT item);
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

class CComboBox : public CWnd {
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  int AddString(LPCTSTR text);
  int InsertString(int index, LPCTSTR text);
  int DeleteString(UINT index);
  void ResetContent();
  int GetCount() const;
  int GetCurSel() const;
  int SetCurSel(int index);
  int GetLBText(int index, LPTSTR buffer) const;
  void GetLBText(int index, CString& text) const;
  int GetLBTextLen(int index) const;
  DWORD_PTR GetItemData(int index) const;
  int SetItemData(int index, DWORD_PTR data);
  int FindString(int after, LPCTSTR text) const;
  int FindStringExact(int after, LPCTSTR text) const;
  int SelectString(int after, LPCTSTR text);
  BOOL LimitText(int limit);
  BOOL SetEditSel(int start, int end);
  DWORD GetEditSel() const;
  void ShowDropDown(BOOL show = TRUE);
  BOOL GetDroppedState() const;
  // Index -1 addresses the selection field rather than a row of the list.
  int SetItemHeight(int index, UINT height);
  int GetItemHeight(int index) const;

  virtual void DrawItem(LPDRAWITEMSTRUCT item);
  virtual void MeasureItem(LPMEASUREITEMSTRUCT item);
  virtual int CompareItem(LPCOMPAREITEMSTRUCT item);
  virtual void DeleteItem(LPDELETEITEMSTRUCT item);
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

class CStatic : public CWnd {
 public:
  // The default id suits labels that are never looked up; pass a distinct one when the item must
  // be found by GetDlgItem.
  BOOL Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xFFFF);
  HBITMAP SetBitmap(HBITMAP bitmap);
  HBITMAP GetBitmap() const;
  HICON SetIcon(HICON icon);
  HICON GetIcon() const;

  virtual void DrawItem(LPDRAWITEMSTRUCT item);
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

class CScrollBar : public CWnd {
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  int GetScrollPos() const;
  int SetScrollPos(int pos, BOOL redraw = TRUE);
  void GetScrollRange(int* min, int* max) const;
  void SetScrollRange(int min, int max, BOOL redraw = TRUE);
  BOOL SetScrollInfo(LPSCROLLINFO info, BOOL redraw = TRUE);
  BOOL GetScrollInfo(LPSCROLLINFO info, UINT mask = SIF_ALL);
  BOOL EnableScrollBar(UINT arrows = ESB_ENABLE_BOTH);
  void ShowScrollBar(BOOL show = TRUE);
};

// A trackbar reports movement to its parent as WM_HSCROLL or WM_VSCROLL, not WM_COMMAND, so a
// subclass that wants its own moves must catch the reflected scroll message.
class CSliderCtrl : public CWnd {
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  int GetPos() const;
  void SetPos(int pos);
  int GetRangeMin() const;
  int GetRangeMax() const;
  void GetRange(int& min, int& max) const;
  void SetRange(int min, int max, BOOL redraw = FALSE);
  void SetRangeMin(int min, BOOL redraw = FALSE);
  void SetRangeMax(int max, BOOL redraw = FALSE);
  void SetTicFreq(int frequency);
  BOOL SetTic(int position);
  void ClearTics(BOOL redraw = FALSE);
  UINT GetNumTics() const;
  void SetSelection(int start, int end);
  void GetSelection(int& start, int& end) const;
  void ClearSel(BOOL redraw = FALSE);
  int SetPageSize(int size);
  int GetPageSize() const;
  int SetLineSize(int size);
  int GetLineSize() const;
  void GetThumbRect(LPRECT rect) const;
  void GetChannelRect(LPRECT rect) const;
};
