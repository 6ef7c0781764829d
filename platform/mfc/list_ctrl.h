#pragma once
// The framework's list control (CListCtrl) over "SysListView32" and its column header; the
// control shows its small images from an image list (image_list.h). An owner-drawn list control draws its rows
// in DrawItem, which the parent's WM_DRAWITEM reaches by reflection (wnd.h).
#include "platform/core/cstring.h"
#include "platform/mfc/image_list.h"
#include "platform/mfc/wnd.h"
#include "platform/win/list_view.h"

class CDC;

// A list control's column header; GetHeaderCtrl hands out the control's own.
class CHeaderCtrl {
 public:
  int GetItemCount() const;

  HWND m_hWnd = nullptr;
};

class CListCtrl : public CWnd {
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  // A width or sub-item of -1 is left unset.
  int InsertColumn(int column, LPCTSTR heading, int format = LVCFMT_LEFT, int width = -1, int subItem = -1);
  int InsertColumn(int column, const LVCOLUMN* definition);
  BOOL DeleteColumn(int column);
  BOOL GetColumn(int column, LVCOLUMN* definition) const;
  BOOL SetColumn(int column, const LVCOLUMN* definition);
  int GetColumnWidth(int column) const;
  BOOL SetColumnWidth(int column, int width);
  // Null without a header (a control not in report mode).
  CHeaderCtrl* GetHeaderCtrl();

  int InsertItem(const LVITEM* item);
  int InsertItem(int item, LPCTSTR text);
  int InsertItem(int item, LPCTSTR text, int image);
  int InsertItem(UINT mask, int item, LPCTSTR text, UINT state, UINT stateMask, int image, LPARAM param);
  BOOL GetItem(LVITEM* item) const;
  BOOL SetItem(const LVITEM* item);
  BOOL SetItemText(int item, int subItem, LPCTSTR text);
  CString GetItemText(int item, int subItem) const;
  BOOL SetItemData(int item, DWORD_PTR data);
  DWORD_PTR GetItemData(int item) const;
  BOOL SetItemState(int item, UINT state, UINT mask);
  UINT GetItemState(int item, UINT mask) const;
  int GetNextItem(int item, int flags) const;
  int FindItem(LVFINDINFO* find, int start = -1) const;
  BOOL DeleteItem(int item);
  BOOL DeleteAllItems();
  int GetItemCount() const;
  void SetItemCount(int count);
  UINT GetSelectedCount() const;
  BOOL GetItemRect(int item, LPRECT rect, UINT code) const;
  BOOL GetSubItemRect(int item, int subItem, int code, RECT& rect) const;
  int GetTopIndex() const;
  int GetCountPerPage() const;
  BOOL EnsureVisible(int item, BOOL partialOk);
  // The list that was set before (its object is the caller's).
  HIMAGELIST SetImageList(CImageList* list, int kind);
  HIMAGELIST GetImageList(int kind) const;

  virtual void DrawItem(LPDRAWITEMSTRUCT item);
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  CHeaderCtrl header_;
};
