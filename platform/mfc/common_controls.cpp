/*
 * Carries calls on tree view and tab control objects to the windows behind them as class messages,
 * and casts the answers back. Creation goes through one helper that registers the window classes
 * before making the window; the other calls reach it through SendTo. Nothing about the items is
 * cached here, so the control is the sole store, and a call has meaning only while the window
 * exists. The convenience overloads fill a record and pass it to the overload that sends it.
 */
#include "platform/mfc/common_controls.h"

#include <vector>

#include "platform/gdi/bitmap_resources.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_object_classes.h"
#include "platform/win/standard_controls.h"
#include "platform/win/text_buffer.h"

namespace {

// Turns the rectangle's corners into the position and size that CreateEx takes: left 10, right 110
// gives x 10 and width 100. The id travels in the menu argument, where Windows expects a child
// window's identifier.
BOOL CreateCommonControl(CWnd* wnd, const char* className, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  // Must come before CreateEx, which can only make a window of a class already registered.
  platform::RegisterStandardControls();
  return wnd->CreateEx(0, className, "", style, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                       platform::SafeHwnd(parent), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)));
}

// Sends synchronously, so records on a caller's stack stay valid until the control has answered.
// Taking a const window lets the const getters use it too.
LRESULT SendTo(const CWnd* wnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  return ::SendMessage(wnd->m_hWnd, message, wParam, lParam);
}

// Puts a record's address into the message's pointer-wide LPARAM. It passes the address alone, so
// the record must outlive the send.
template <class T>
LPARAM Pointer(T* p) {
  return reinterpret_cast<LPARAM>(p);
}

}  // namespace

// CTreeCtrl.

BOOL CTreeCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateCommonControl(this, WC_TREEVIEW, style, rect, parent, id);
}

// The other overloads end here. The answer is the new item's handle, or null when the insertion
// failed.
HTREEITEM CTreeCtrl::InsertItem(LPTVINSERTSTRUCT insert) {
  return reinterpret_cast<HTREEITEM>(SendTo(this, TVM_INSERTITEM, 0, Pointer(insert)));
}

// The mask tells the control which of the fields to read, so arguments whose bit is missing have
// no effect.
HTREEITEM CTreeCtrl::InsertItem(UINT mask, LPCTSTR text, int image, int selectedImage, UINT state, UINT stateMask,
                                LPARAM lParam, HTREEITEM parent, HTREEITEM after) {
  TVINSERTSTRUCT insert;
  insert.hParent = parent;
  insert.hInsertAfter = after;
  insert.item.mask = mask;
  // The record's text field is not const because the same structure also serves for reading text
  // back; an insertion just reads it.
  insert.item.pszText = const_cast<LPSTR>(text);
  insert.item.iImage = image;
  insert.item.iSelectedImage = selectedImage;
  insert.item.state = state;
  insert.item.stateMask = stateMask;
  insert.item.lParam = lParam;
  return InsertItem(&insert);
}

// The zeros are placeholders: with TVIF_TEXT alone in the mask the control does not read them.
HTREEITEM CTreeCtrl::InsertItem(LPCTSTR text, HTREEITEM parent, HTREEITEM after) {
  return InsertItem(TVIF_TEXT, text, 0, 0, 0, 0, 0, parent, after);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR text, int image, int selectedImage, HTREEITEM parent, HTREEITEM after) {
  return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, text, image, selectedImage, 0, 0, 0, parent, after);
}

// Takes the item's whole subtree with it, so handles kept to its descendants become invalid as
// well.
BOOL CTreeCtrl::DeleteItem(HTREEITEM item) {
  return static_cast<BOOL>(SendTo(this, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(item)));
}

// Deleting the root pseudo-item empties the tree in one message.
BOOL CTreeCtrl::DeleteAllItems() { return DeleteItem(TVI_ROOT); }

BOOL CTreeCtrl::Expand(HTREEITEM item, UINT code) {
  return static_cast<BOOL>(SendTo(this, TVM_EXPAND, code, reinterpret_cast<LPARAM>(item)));
}

UINT CTreeCtrl::GetCount() const { return static_cast<UINT>(SendTo(this, TVM_GETCOUNT)); }

// The code picks the relation to follow, such as child, next or parent; null means there is no
// such item. The header's navigation helpers are this call with a fixed code.
HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM item, UINT code) const {
  return reinterpret_cast<HTREEITEM>(SendTo(this, TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(item)));
}

// TVGN_CARET moves the selection, rather than the drop highlight or the first visible item. A null
// item clears the selection.
BOOL CTreeCtrl::SelectItem(HTREEITEM item) {
  return static_cast<BOOL>(SendTo(this, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item)));
}

// The record is otherwise uninitialised, so cChildren may be read only after GetItem has
// succeeded; the order of the && matters.
BOOL CTreeCtrl::ItemHasChildren(HTREEITEM item) const {
  TVITEM record;
  record.mask = TVIF_CHILDREN;
  record.hItem = item;
  return GetItem(&record) && record.cChildren != 0;
}

BOOL CTreeCtrl::GetItem(TVITEM* item) const { return static_cast<BOOL>(SendTo(this, TVM_GETITEM, 0, Pointer(item))); }

BOOL CTreeCtrl::SetItem(TVITEM* item) { return static_cast<BOOL>(SendTo(this, TVM_SETITEM, 0, Pointer(item))); }

CString CTreeCtrl::GetItemText(HTREEITEM item) const {
  // Item texts are the caller's; this one reads them whole, however long.
  std::vector<char> buffer(256);
  // Doubles the buffer until the text fits with room to spare. For 700 characters the sizes 256
  // and 512 come back full, and 1024 passes since 704 is below it.
  for (;;) {
    // Built afresh in each round because resize may move the buffer and leave the old text pointer
    // dangling.
    TVITEM record;
    record.mask = TVIF_TEXT;
    record.hItem = item;
    record.pszText = buffer.data();
    record.cchTextMax = static_cast<int>(buffer.size());
    // An item that can't be read gives an empty string, the same as an item with no text.
    if (!GetItem(&record)) return CString();
    const std::size_t length = std::char_traits<char>::length(buffer.data());
    // A text ending close to the buffer's end may have been cut, so it is read again. With 256
    // bytes, length 251 is accepted (255 < 256) and 252 is not.
    if (length + 4 < buffer.size()) return CString(buffer.data());
    buffer.resize(buffer.size() * 2);
  }
}

// On failure both outputs keep the values the caller had in them.
BOOL CTreeCtrl::GetItemImage(HTREEITEM item, int& image, int& selectedImage) const {
  TVITEM record;
  record.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  record.hItem = item;
  if (!GetItem(&record)) return FALSE;
  image = record.iImage;
  selectedImage = record.iSelectedImage;
  return TRUE;
}

// Zero stands both for a failed read and for a stored zero.
DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM item) const {
  TVITEM record;
  record.mask = TVIF_PARAM;
  record.hItem = item;
  return GetItem(&record) ? static_cast<DWORD_PTR>(record.lParam) : 0;
}

// With TVIF_PARAM alone in the mask, the item's text and images stay as they were.
BOOL CTreeCtrl::SetItemData(HTREEITEM item, DWORD_PTR data) {
  TVITEM record;
  record.mask = TVIF_PARAM;
  record.hItem = item;
  record.lParam = static_cast<LPARAM>(data);
  return SetItem(&record);
}

// The message uses one rectangle both ways: it must hold the item's handle on entry and is
// overwritten with the bounds. textOnly narrows them from the whole row to the label.
BOOL CTreeCtrl::GetItemRect(HTREEITEM item, LPRECT rect, BOOL textOnly) const {
  if (!rect) return FALSE;
  *rect = platform::TreeItemRectQuery(item);
  return static_cast<BOOL>(SendTo(this, TVM_GETITEMRECT, static_cast<WPARAM>(textOnly), Pointer(rect)));
}

// The point is in the tree's client coordinates. The flags say which part was hit, or on which
// side the point missed.
HTREEITEM CTreeCtrl::HitTest(POINT point, UINT* flags) const {
  TVHITTESTINFO info;
  info.pt = point;
  auto item = reinterpret_cast<HTREEITEM>(SendTo(this, TVM_HITTEST, 0, Pointer(&info)));
  if (flags) *flags = info.flags;
  return item;
}

// The tree gets the bare handle and does not own it, so the CImageList must outlive its use there.
// A null list detaches the current one.
CImageList* CTreeCtrl::SetImageList(CImageList* list, int type) {
  auto old = reinterpret_cast<HIMAGELIST>(
      SendTo(this, TVM_SETIMAGELIST, static_cast<WPARAM>(type), reinterpret_cast<LPARAM>(list ? list->m_hImageList : nullptr)));
  return CImageList::FromHandlePermanent(old);
}

HIMAGELIST CTreeCtrl::GetImageList(int type) const {
  return reinterpret_cast<HIMAGELIST>(SendTo(this, TVM_GETIMAGELIST, static_cast<WPARAM>(type)));
}

// CTabCtrl.

BOOL CTabCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateCommonControl(this, WC_TABCONTROL, style, rect, parent, id);
}

// The index is the position wanted for the new tab; the answer is the position it got.
LONG CTabCtrl::InsertItem(int index, TCITEM* item) {
  return static_cast<LONG>(SendTo(this, TCM_INSERTITEM, static_cast<WPARAM>(index), Pointer(item)));
}

// As in the tree, the mask decides which of text, image and lParam the control reads.
LONG CTabCtrl::InsertItem(UINT mask, int index, LPCTSTR text, int image, LPARAM lParam) {
  TCITEM item;
  item.mask = mask;
  item.pszText = const_cast<LPSTR>(text);
  item.iImage = image;
  item.lParam = lParam;
  return InsertItem(index, &item);
}

LONG CTabCtrl::InsertItem(int index, LPCTSTR text) { return InsertItem(TCIF_TEXT, index, text, 0, 0); }

BOOL CTabCtrl::DeleteItem(int index) {
  return static_cast<BOOL>(SendTo(this, TCM_DELETEITEM, static_cast<WPARAM>(index)));
}

BOOL CTabCtrl::DeleteAllItems() { return static_cast<BOOL>(SendTo(this, TCM_DELETEALLITEMS)); }

// The caller sets the mask first and, to read text, also supplies a buffer and its size in the
// record.
BOOL CTabCtrl::GetItem(int index, TCITEM* item) const {
  return static_cast<BOOL>(SendTo(this, TCM_GETITEM, static_cast<WPARAM>(index), Pointer(item)));
}

BOOL CTabCtrl::SetItem(int index, TCITEM* item) {
  return static_cast<BOOL>(SendTo(this, TCM_SETITEM, static_cast<WPARAM>(index), Pointer(item)));
}

int CTabCtrl::GetItemCount() const { return static_cast<int>(SendTo(this, TCM_GETITEMCOUNT)); }

BOOL CTabCtrl::GetItemRect(int index, LPRECT rect) const {
  return static_cast<BOOL>(SendTo(this, TCM_GETITEMRECT, static_cast<WPARAM>(index), Pointer(rect)));
}

// Answers -1 when no tab is selected.
int CTabCtrl::GetCurSel() const { return static_cast<int>(SendTo(this, TCM_GETCURSEL)); }

int CTabCtrl::SetCurSel(int index) {
  return static_cast<int>(SendTo(this, TCM_SETCURSEL, static_cast<WPARAM>(index)));
}
