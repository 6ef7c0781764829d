/*
 * Declares window objects for two common controls that differ in how they address their contents:
 * the tree by item handle, the tab control by zero-based index. Neither class adds a field to
 * CWnd, so the control's window holds the state. Create must succeed before the other members are
 * used.
 */
#pragma once
// The framework's objects for the tree view and the tab control, thin wrappers that send their
// class messages; they draw from image lists (image_list.h).
#include "platform/core/cstring.h"
#include "platform/mfc/image_list.h"
#include "platform/mfc/wnd.h"
#include "platform/win/tab_control.h"
#include "platform/win/tree_view_control.h"

// Navigation, reading and changing of items all work on HTREEITEM handles, which stop being valid
// once their item is deleted.
class CTreeCtrl : public CWnd {
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  HTREEITEM InsertItem(LPTVINSERTSTRUCT insert);
  HTREEITEM InsertItem(UINT mask, LPCTSTR text, int image, int selectedImage, UINT state, UINT stateMask,
                       LPARAM lParam, HTREEITEM parent, HTREEITEM after);
  // The defaults append the item at the end of the top level.
  HTREEITEM InsertItem(LPCTSTR text, HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST);
  HTREEITEM InsertItem(LPCTSTR text, int image, int selectedImage, HTREEITEM parent = TVI_ROOT,
                       HTREEITEM after = TVI_LAST);
  BOOL DeleteItem(HTREEITEM item);
  BOOL DeleteAllItems();
  BOOL Expand(HTREEITEM item, UINT code);
  UINT GetCount() const;

  HTREEITEM GetNextItem(HTREEITEM item, UINT code) const;
  // The root, caret and first-visible lookups start from no item, hence the null.
  HTREEITEM GetRootItem() const { return GetNextItem(nullptr, TVGN_ROOT); }
  // To visit an item's children, start here and follow GetNextSiblingItem until it answers null.
  HTREEITEM GetChildItem(HTREEITEM item) const { return GetNextItem(item, TVGN_CHILD); }
  HTREEITEM GetNextSiblingItem(HTREEITEM item) const { return GetNextItem(item, TVGN_NEXT); }
  HTREEITEM GetPrevSiblingItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PREVIOUS); }
  HTREEITEM GetParentItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PARENT); }
  HTREEITEM GetSelectedItem() const { return GetNextItem(nullptr, TVGN_CARET); }
  HTREEITEM GetFirstVisibleItem() const { return GetNextItem(nullptr, TVGN_FIRSTVISIBLE); }
  HTREEITEM GetNextVisibleItem(HTREEITEM item) const { return GetNextItem(item, TVGN_NEXTVISIBLE); }
  BOOL SelectItem(HTREEITEM item);
  BOOL ItemHasChildren(HTREEITEM item) const;

  // The caller fills in hItem and the mask before the call, and the mask limits which fields are
  // valid afterwards.
  BOOL GetItem(TVITEM* item) const;
  BOOL SetItem(TVITEM* item);
  CString GetItemText(HTREEITEM item) const;
  BOOL GetItemImage(HTREEITEM item, int& image, int& selectedImage) const;
  DWORD_PTR GetItemData(HTREEITEM item) const;
  BOOL SetItemData(HTREEITEM item, DWORD_PTR data);
  BOOL GetItemRect(HTREEITEM item, LPRECT rect, BOOL textOnly) const;
  // Flags may be left out when the item alone matters; null means that no item was hit.
  HTREEITEM HitTest(POINT point, UINT* flags = nullptr) const;

  // The list set before (when an image list object holds it), else null.
  CImageList* SetImageList(CImageList* list, int type);
  // Answers the raw handle, so it also reports a list that no CImageList object holds, for which
  // SetImageList would answer null.
  HIMAGELIST GetImageList(int type) const;
};

// Indexes shift when a tab before them is inserted or deleted, so an index kept across such a
// change must be adjusted.
class CTabCtrl : public CWnd {
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // -1 on failure.
  LONG InsertItem(int index, TCITEM* item);
  LONG InsertItem(UINT mask, int index, LPCTSTR text, int image, LPARAM lParam);
  LONG InsertItem(int index, LPCTSTR text);
  BOOL DeleteItem(int index);
  BOOL DeleteAllItems();
  BOOL GetItem(int index, TCITEM* item) const;
  BOOL SetItem(int index, TCITEM* item);
  int GetItemCount() const;
  BOOL GetItemRect(int index, LPRECT rect) const;
  int GetCurSel() const;
  // The tab selected before; -1 for a bad index.
  int SetCurSel(int index);
};
