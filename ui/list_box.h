#pragma once
// FListBox: the system's list box wrapper: loads string and item lists (the item's id as item
// data), selects by index or data, measures and grows itself to its rows, paints its
// background with a brush of its own, and keeps its selected text and data for reading after
// the window has gone.
#include "foundation/item.h"
#include "platform/gdi/gdi_object_classes.h"
#include "platform/mfc/controls.h"
#include "platform/win/control_messages.h"
#include "ui/alignment.h"

class FItemList;
class FStringList;

class FListBox : public CListBox {
 public:
  explicit FListBox(int minimumRows = 0) : minimumRows_(minimumRows) {}
  ~FListBox() override = default;

  // Attaches to the dialog's item, without an alignment.
  BOOL Attach(UINT id, CWnd* parent);
  // A colour of -1 keeps the parent's colours; a positive extra height adds to the row height.
  BOOL SubclassWithStrings(UINT id, CWnd* dialog, const FStringList& strings, COLORREF colour, int extraHeight);
  // The content width becomes the sample's width in the list box's font.
  BOOL SubclassWithItems(UINT id, CWnd* dialog, const FItemList& items, COLORREF colour, const CString& sample);
  BOOL SubclassWithItemsIfAny(UINT id, CWnd* dialog, const FItemList* items, COLORREF colour, const CString& sample);

  BOOL AddItem(const CString& text, DWORD_PTR data);
  // The first failure ends the load; what was added stays.
  BOOL LoadStrings(const FStringList& strings);
  BOOL LoadItems(const FItemList& items);

  // "LstBox:Sel1:E001" on a box of several or no selections. -1 clears the selection.
  BOOL SetCurSel(int index);
  BOOL SelectByData(DWORD_PTR value);
  BOOL HasEntries() const { return m_hWnd && GetCount() > 0; }
  BOOL HasSelection() const { return m_hWnd && GetCurSel() != LB_ERR; }
  int GetLastIndex() const { return GetCount() - 1; }
  DWORD_PTR GetItemDataAt(int index) const;
  CString GetText(int index) const;
  // From the cache once the window has gone.
  CString GetSelectedText() const;
  DWORD_PTR GetSelectedValue() const;
  DWORD_PTR UpdateCache();
  // The rows' height (at least the minimum rows), at most 32767.
  int GetContentHeight() const;
  // Grows (never shrinks) to show every row; the growth in pixels.
  int FitHeight(BOOL repaint);
  BOOL IsSelecting() const { return selecting_; }
  int GetContentWidth() const { return contentWidth_; }

  virtual CString GetDisplayName() const { return item_.GetDisplayName(); }
  FAlignment& GetAlignment() { return alignment_; }
  HBRUSH GetBackgroundBrush() const { return static_cast<HBRUSH>(background_.GetSafeHandle()); }

  // The entry's text, black on the row, one line, left and centred vertically; nothing else.
  void DrawItem(LPDRAWITEMSTRUCT item) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  void SetBackground(COLORREF colour);

  FAlignment alignment_;
  int contentWidth_ = 0;
  CBrush background_;
  int minimumRows_ = 0;
  CString cachedText_;
  DWORD_PTR cachedData_ = 0;
  BOOL selecting_ = FALSE;
  FItem item_;
};

// The height of the box's rows: each row's own with LBS_OWNERDRAWVARIABLE, else the common
// height per row and at least minimumRows of them; at most 32767, 0 without a window.
int GetListRowsHeight(const CListBox& box, int minimumRows);

// Entries shown as "name : " and the item data as an unsigned number at the right of the content
// width.
class FItemListbox : public FListBox {
 public:
  using FListBox::FListBox;
  void DrawItem(LPDRAWITEMSTRUCT item) override;
};

// A list box in error details: "<" control id, item count, selected text ">"; "<null>" for none.
CString StrDescribeListBoxFields(const FListBox& box);
CString StrDescribeListBox(const FListBox* box);

