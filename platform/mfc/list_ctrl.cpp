/*
 * Turns list control calls into LVM_ messages to the control's window, which holds the rows,
 * columns and selection; the class adds only the header wrapper. Plain values travel in wParam and
 * lParam, while text and requests of several fields go through a structure on the stack, which
 * works because SendMessage returns only once the message is handled. Row painting comes the
 * opposite way: a reflected WM_DRAWITEM enters OnChildNotify and ends in DrawItem.
 */
#include "platform/mfc/list_ctrl.h"

#include <vector>

#include "platform/gdi/cdc.h"
#include "platform/win/dialog.h"
#include "platform/win/standard_controls.h"

namespace {

LRESULT SendTo(const CWnd* wnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  return ::SendMessage(wnd->m_hWnd, message, wParam, lParam);
}

// Widens through a signed type, so -1 (FindItem's default start) becomes all one bits and reads as
// -1 again when cast back to int.
WPARAM Index(int index) { return static_cast<WPARAM>(static_cast<INT_PTR>(index)); }

}  // namespace

// CHeaderCtrl.

int CHeaderCtrl::GetItemCount() const {
  return m_hWnd ? static_cast<int>(::SendMessage(m_hWnd, HDM_GETITEMCOUNT, 0, 0)) : -1;
}

// CListCtrl.

BOOL CListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  platform::RegisterStandardControls();
  // For a child window the menu argument carries the control id. The edges become a size: left 10
  // and right 110 give a width of 100.
  return CreateEx(0, WC_LISTVIEW, "", style, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                  platform::SafeHwnd(parent), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)));
}

int CListCtrl::InsertColumn(int column, LPCTSTR heading, int format, int width, int subItem) {
  LVCOLUMN definition;
  // The mask names the valid fields, so cx and iSubItem are flagged only when the caller gave
  // them: width 80 with subItem -1 sends LVCF_TEXT, LVCF_FMT and LVCF_WIDTH.
  definition.mask = LVCF_TEXT | LVCF_FMT;
  definition.pszText = const_cast<char*>(heading ? heading : "");
  definition.fmt = format;
  if (width != -1) {
    definition.mask |= LVCF_WIDTH;
    definition.cx = width;
  }
  if (subItem != -1) {
    definition.mask |= LVCF_SUBITEM;
    definition.iSubItem = subItem;
  }
  return InsertColumn(column, &definition);
}

int CListCtrl::InsertColumn(int column, const LVCOLUMN* definition) {
  return static_cast<int>(SendTo(this, LVM_INSERTCOLUMN, Index(column), reinterpret_cast<LPARAM>(definition)));
}
BOOL CListCtrl::DeleteColumn(int column) { return static_cast<BOOL>(SendTo(this, LVM_DELETECOLUMN, Index(column))); }
BOOL CListCtrl::GetColumn(int column, LVCOLUMN* definition) const {
  return static_cast<BOOL>(SendTo(this, LVM_GETCOLUMN, Index(column), reinterpret_cast<LPARAM>(definition)));
}
BOOL CListCtrl::SetColumn(int column, const LVCOLUMN* definition) {
  return static_cast<BOOL>(SendTo(this, LVM_SETCOLUMN, Index(column), reinterpret_cast<LPARAM>(definition)));
}
int CListCtrl::GetColumnWidth(int column) const {
  return static_cast<int>(SendTo(this, LVM_GETCOLUMNWIDTH, Index(column)));
}
BOOL CListCtrl::SetColumnWidth(int column, int width) {
  // The width is sent as a 16-bit low word: -1 goes out as 0xFFFF, and a larger number keeps only
  // its low 16 bits.
  return static_cast<BOOL>(SendTo(this, LVM_SETCOLUMNWIDTH, Index(column), MAKELPARAM(static_cast<WORD>(width), 0)));
}

CHeaderCtrl* CListCtrl::GetHeaderCtrl() {
  // Asked afresh on each call, so the wrapper follows the header window the control has now. The
  // pointer returned is to a member and lives only as long as this object.
  header_.m_hWnd = reinterpret_cast<HWND>(SendTo(this, LVM_GETHEADER));
  return header_.m_hWnd ? &header_ : nullptr;
}

int CListCtrl::InsertItem(const LVITEM* item) {
  return static_cast<int>(SendTo(this, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(item)));
}
int CListCtrl::InsertItem(int item, LPCTSTR text) { return InsertItem(LVIF_TEXT, item, text, 0, 0, 0, 0); }
int CListCtrl::InsertItem(int item, LPCTSTR text, int image) {
  return InsertItem(LVIF_TEXT | LVIF_IMAGE, item, text, 0, 0, image, 0);
}
// The shorter overloads end here, passing zeros for the fields their mask leaves out; the control
// reads only what the mask names. The result is the new row's index, or -1 on failure.
int CListCtrl::InsertItem(UINT mask, int item, LPCTSTR text, UINT state, UINT stateMask, int image, LPARAM param) {
  LVITEM row;
  row.mask = mask;
  row.iItem = item;
  row.pszText = const_cast<char*>(text);
  row.state = state;
  row.stateMask = stateMask;
  row.iImage = image;
  row.lParam = param;
  return InsertItem(&row);
}
BOOL CListCtrl::GetItem(LVITEM* item) const {
  return static_cast<BOOL>(SendTo(this, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(item)));
}
BOOL CListCtrl::SetItem(const LVITEM* item) {
  return static_cast<BOOL>(SendTo(this, LVM_SETITEM, 0, reinterpret_cast<LPARAM>(item)));
}
BOOL CListCtrl::SetItemText(int item, int subItem, LPCTSTR text) {
  LVITEM cell;
  // The row goes in wParam, so the structure needs only the sub-item and the text.
  cell.iSubItem = subItem;
  cell.pszText = const_cast<char*>(text);
  return static_cast<BOOL>(SendTo(this, LVM_SETITEMTEXT, Index(item), reinterpret_cast<LPARAM>(&cell)));
}
CString CListCtrl::GetItemText(int item, int subItem) const {
  // Grows the buffer until the text fits with room to spare.
  std::vector<char> buffer(256);
  for (;;) {
    LVITEM cell;
    cell.iSubItem = subItem;
    cell.pszText = buffer.data();
    cell.cchTextMax = static_cast<int>(buffer.size());
    buffer[0] = '\0';
    const auto length =
        static_cast<std::size_t>(SendTo(this, LVM_GETITEMTEXT, Index(item), reinterpret_cast<LPARAM>(&cell)));
    // A length that fills the buffer may be a cut-off text, so one spare character is required:
    // 254 is accepted in 256, while 255 doubles the buffer to 512 and asks again.
    if (length + 1 < buffer.size()) return CString(buffer.data(), static_cast<int>(length));
    buffer.resize(buffer.size() * 2);
  }
}
BOOL CListCtrl::SetItemData(int item, DWORD_PTR data) {
  LVITEM row;
  row.mask = LVIF_PARAM;
  row.iItem = item;
  row.lParam = static_cast<LPARAM>(data);
  return SetItem(&row);
}
DWORD_PTR CListCtrl::GetItemData(int item) const {
  LVITEM row;
  row.mask = LVIF_PARAM;
  row.iItem = item;
  // A result of 0 stands for a failed read as well as for a stored 0.
  return GetItem(&row) ? static_cast<DWORD_PTR>(row.lParam) : 0;
}
BOOL CListCtrl::SetItemState(int item, UINT state, UINT mask) {
  LVITEM row;
  row.state = state;
  row.stateMask = mask;
  return static_cast<BOOL>(SendTo(this, LVM_SETITEMSTATE, Index(item), reinterpret_cast<LPARAM>(&row)));
}
UINT CListCtrl::GetItemState(int item, UINT mask) const {
  return static_cast<UINT>(SendTo(this, LVM_GETITEMSTATE, Index(item), static_cast<LPARAM>(mask)));
}
int CListCtrl::GetNextItem(int item, int flags) const {
  return static_cast<int>(SendTo(this, LVM_GETNEXTITEM, Index(item), MAKELPARAM(static_cast<WORD>(flags), 0)));
}
int CListCtrl::FindItem(LVFINDINFO* find, int start) const {
  return static_cast<int>(SendTo(this, LVM_FINDITEM, Index(start), reinterpret_cast<LPARAM>(find)));
}
BOOL CListCtrl::DeleteItem(int item) { return static_cast<BOOL>(SendTo(this, LVM_DELETEITEM, Index(item))); }
BOOL CListCtrl::DeleteAllItems() { return static_cast<BOOL>(SendTo(this, LVM_DELETEALLITEMS)); }
int CListCtrl::GetItemCount() const { return static_cast<int>(SendTo(this, LVM_GETITEMCOUNT)); }
void CListCtrl::SetItemCount(int count) { SendTo(this, LVM_SETITEMCOUNT, Index(count)); }
UINT CListCtrl::GetSelectedCount() const { return static_cast<UINT>(SendTo(this, LVM_GETSELECTEDCOUNT)); }
BOOL CListCtrl::GetItemRect(int item, LPRECT rect, UINT code) const {
  if (!rect) return FALSE;
  // The rectangle is input as well as output: left carries the code of the part wanted until the
  // control overwrites it.
  rect->left = static_cast<LONG>(code);
  return static_cast<BOOL>(SendTo(this, LVM_GETITEMRECT, Index(item), reinterpret_cast<LPARAM>(rect)));
}
BOOL CListCtrl::GetSubItemRect(int item, int subItem, int code, RECT& rect) const {
  rect.top = subItem;
  rect.left = code;
  return static_cast<BOOL>(SendTo(this, LVM_GETSUBITEMRECT, Index(item), reinterpret_cast<LPARAM>(&rect)));
}
int CListCtrl::GetTopIndex() const { return static_cast<int>(SendTo(this, LVM_GETTOPINDEX)); }
int CListCtrl::GetCountPerPage() const { return static_cast<int>(SendTo(this, LVM_GETCOUNTPERPAGE)); }
BOOL CListCtrl::EnsureVisible(int item, BOOL partialOk) {
  return static_cast<BOOL>(SendTo(this, LVM_ENSUREVISIBLE, Index(item), partialOk));
}
HIMAGELIST CListCtrl::SetImageList(CImageList* list, int kind) {
  // A null list sends a null handle, which leaves the control without images of that kind. The
  // previous handle is handed back, not destroyed.
  return reinterpret_cast<HIMAGELIST>(SendTo(this, LVM_SETIMAGELIST, Index(kind),
                                             reinterpret_cast<LPARAM>(list ? list->GetSafeHandle() : nullptr)));
}
HIMAGELIST CListCtrl::GetImageList(int kind) const {
  return reinterpret_cast<HIMAGELIST>(SendTo(this, LVM_GETIMAGELIST, Index(kind)));
}

void CListCtrl::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_DRAWITEM) {
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    // Reported as handled even when DrawItem is not overridden and draws nothing, so CWnd does not
    // see the message.
    if (result) *result = TRUE;
    return TRUE;
  }
  return CWnd::OnChildNotify(message, wParam, lParam, result);
}
