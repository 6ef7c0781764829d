/*
 * Gives the standard window controls an object interface: a call packs its arguments into a
 * message's two parameters, sends it to the window and casts the answer back. Each Create goes
 * through CreateControl, which registers the window classes first. The objects cache nothing here,
 * so the window must exist before other calls are made. Owner-draw work flows the other way:
 * OnChildNotify takes a notification meant for the parent, calls DrawItem or one of its siblings,
 * and leaves the rest to CWnd.
 */
#include "platform/mfc/controls.h"

#include <vector>

#include "platform/win/control_messages.h"
#include "platform/win/control_styles.h"
#include "platform/win/standard_controls.h"

namespace {

// A child window's identifier is passed in the menu argument; the step through UINT_PTR widens it
// to handle size first.
HMENU IdMenu(UINT id) { return reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)); }

// CreateEx wants a size, not corners: a rectangle from (10, 20) to (90, 45) makes a control 80
// wide and 25 high.
BOOL CreateControl(CWnd* wnd, const char* className, LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent,
                   UINT id) {
  // The class must be registered before CreateEx can find it by name.
  platform::RegisterStandardControls();
  return wnd->CreateEx(0, className, text, style, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                       platform::SafeHwnd(parent), IdMenu(id));
}

// Waits for the control's answer, so pointers to locals may be passed. The object must already
// have its window.
LRESULT Send(const CWnd* wnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  return ::SendMessage(wnd->m_hWnd, message, wParam, lParam);
}

// Lets a string travel in LPARAM; the cast also drops const, so it suits messages that just read
// the text.
LPARAM Text(LPCTSTR text) { return reinterpret_cast<LPARAM>(text); }

// The owner-draw notifications a control's object answers itself.
template <class Control>
BOOL OwnerDrawNotify(Control* control, UINT message, LPARAM lParam, LRESULT* result) {
  // Each message carries its own structure in lParam, so the message decides the cast. FALSE tells
  // the caller that nothing was handled and the base class should have it.
  switch (message) {
    case WM_DRAWITEM:
      control->DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
      break;
    case WM_MEASUREITEM:
      control->MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
      break;
    case WM_COMPAREITEM:
      // The comparison is itself the answer, negative, zero or positive, so this case returns at
      // once; falling through to the shared ending would replace it with TRUE.
      if (result) *result = control->CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
      return TRUE;
    case WM_DELETEITEM:
      control->DeleteItem(reinterpret_cast<LPDELETEITEMSTRUCT>(lParam));
      break;
    default:
      return FALSE;
  }
  // A caller that doesn't want the answer may pass null for result.
  if (result) *result = TRUE;
  return TRUE;
}

}  // namespace

// CButton.

BOOL CButton::Create(LPCTSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateControl(this, WC_BUTTON, caption, style, rect, parent, id);
}
// Answers 0 for unchecked, 1 for checked and 2 for the indeterminate state of a three-state
// button.
int CButton::GetCheck() const { return static_cast<int>(Send(this, BM_GETCHECK)); }
void CButton::SetCheck(int check) { Send(this, BM_SETCHECK, static_cast<WPARAM>(check)); }
UINT CButton::GetState() const { return static_cast<UINT>(Send(this, BM_GETSTATE)); }
// Changes the pushed look alone; it does not click the button or alter its check mark.
void CButton::SetState(BOOL pushed) { Send(this, BM_SETSTATE, static_cast<WPARAM>(pushed)); }
// The button's own styles are in the low 16 bits and the general window styles above them:
// 0x50010003 gives 3, an automatic check box.
UINT CButton::GetButtonStyle() const { return GetStyle() & 0xFFFF; }
void CButton::SetButtonStyle(UINT style, BOOL redraw) { Send(this, BM_SETSTYLE, style, redraw); }
// Answers the bitmap shown before, or null. The button does not delete the old one, so that stays
// with whoever owns it.
HBITMAP CButton::SetBitmap(HBITMAP bitmap) {
  return reinterpret_cast<HBITMAP>(Send(this, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
}
HBITMAP CButton::GetBitmap() const { return reinterpret_cast<HBITMAP>(Send(this, BM_GETIMAGE, IMAGE_BITMAP)); }
// Uses the same message as SetBitmap; the image type in wParam tells the two apart.
HICON CButton::SetIcon(HICON icon) {
  return reinterpret_cast<HICON>(Send(this, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon)));
}
HICON CButton::GetIcon() const { return reinterpret_cast<HICON>(Send(this, BM_GETIMAGE, IMAGE_ICON)); }
// Draws nothing by default; an owner-draw button gets its look from a derived class.
void CButton::DrawItem(LPDRAWITEMSTRUCT) {}
// Buttons take part in owner drawing through WM_DRAWITEM alone, so the measure, compare and delete
// cases of the lists are not needed here.
BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_DRAWITEM) {
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    if (result) *result = TRUE;
    return TRUE;
  }
  return CWnd::OnChildNotify(message, wParam, lParam, result);
}

// CEdit.

BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateControl(this, WC_EDIT, "", style, rect, parent, id);
}
// Has the control write both ends into full DWORDs, so positions beyond 65535 come back whole,
// unlike with the packed overload.
void CEdit::GetSel(int& start, int& end) const {
  DWORD s = 0;
  DWORD e = 0;
  Send(this, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
  start = static_cast<int>(s);
  end = static_cast<int>(e);
}
// Packs the start in the low word and the end in the high word: a selection from 3 to 10 answers
// 0x000A0003. Use the other overload for long texts.
DWORD CEdit::GetSel() const { return static_cast<DWORD>(Send(this, EM_GETSEL)); }
// From 0 to -1 selects the whole text; a start of -1 removes the selection.
void CEdit::SetSel(int start, int end, BOOL noScroll) {
  Send(this, EM_SETSEL, static_cast<WPARAM>(start), end);
  // Setting the selection does not scroll by itself, so the caret is brought into view separately
  // unless the caller declines.
  if (!noScroll) Send(this, EM_SCROLLCARET);
}
// With nothing selected, the text is inserted at the caret. Without canUndo the replacement can't
// be undone.
void CEdit::ReplaceSel(LPCTSTR text, BOOL canUndo) {
  Send(this, EM_REPLACESEL, static_cast<WPARAM>(canUndo), Text(text));
}
BOOL CEdit::SetReadOnly(BOOL readOnly) {
  return static_cast<BOOL>(Send(this, EM_SETREADONLY, static_cast<WPARAM>(readOnly)));
}
// Limits what the user can type or paste; text already there or set by the program is not cut.
// Zero asks for the control's largest limit.
void CEdit::LimitText(int limit) { Send(this, EM_LIMITTEXT, static_cast<WPARAM>(limit)); }
UINT CEdit::GetLimitText() const { return static_cast<UINT>(Send(this, EM_GETLIMITTEXT)); }
BOOL CEdit::Undo() { return static_cast<BOOL>(Send(this, EM_UNDO)); }
BOOL CEdit::CanUndo() const { return static_cast<BOOL>(Send(this, EM_CANUNDO)); }
void CEdit::EmptyUndoBuffer() { Send(this, EM_EMPTYUNDOBUFFER); }
BOOL CEdit::GetModify() const { return static_cast<BOOL>(Send(this, EM_GETMODIFY)); }
// Programs usually clear this flag after loading or saving, so that GetModify reports later edits.
void CEdit::SetModify(BOOL modified) { Send(this, EM_SETMODIFY, static_cast<WPARAM>(modified)); }
// Sets both margins in one message, left in the low word and right in the high word: 4 and 6 pack
// to 0x00060004.
void CEdit::SetMargins(UINT left, UINT right) {
  Send(this, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
       MAKELONG(static_cast<WORD>(left), static_cast<WORD>(right)));
}
void CEdit::GetRect(LPRECT rect) const { Send(this, EM_GETRECT, 0, reinterpret_cast<LPARAM>(rect)); }
void CEdit::SetRect(LPCRECT rect) { Send(this, EM_SETRECT, 0, reinterpret_cast<LPARAM>(rect)); }
int CEdit::GetLineCount() const { return static_cast<int>(Send(this, EM_GETLINECOUNT)); }
// Answers the position of the line's first character, or -1 past the last line. Line -1 means the
// one with the caret.
int CEdit::LineIndex(int line) const { return static_cast<int>(Send(this, EM_LINEINDEX, static_cast<WPARAM>(line))); }
int CEdit::LineLength(int index) const {
  return static_cast<int>(Send(this, EM_LINELENGTH, static_cast<WPARAM>(index)));
}
// Position -1 asks for the line holding the caret, or the line where the selection starts.
int CEdit::LineFromChar(int index) const {
  return static_cast<int>(Send(this, EM_LINEFROMCHAR, static_cast<WPARAM>(index)));
}
int CEdit::GetFirstVisibleLine() const { return static_cast<int>(Send(this, EM_GETFIRSTVISIBLELINE)); }
// The message takes columns first and lines second, the reverse of this method's arguments.
void CEdit::LineScroll(int lines, int chars) { Send(this, EM_LINESCROLL, static_cast<WPARAM>(chars), lines); }
void CEdit::Cut() { Send(this, WM_CUT); }
void CEdit::Copy() { Send(this, WM_COPY); }
void CEdit::Paste() { Send(this, WM_PASTE); }
// Deletes the selected text without touching the clipboard; it does not empty the whole control.
void CEdit::Clear() { Send(this, WM_CLEAR); }

// CListBox.

BOOL CListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateControl(this, WC_LISTBOX, "", style, rect, parent, id);
}
// Answers where the string landed, which in a sorted list need not be the end; use that index to
// attach item data.
int CListBox::AddString(LPCTSTR text) { return static_cast<int>(Send(this, LB_ADDSTRING, 0, Text(text))); }
// Index -1 appends. Unlike AddString, this does not sort even in a sorted list.
int CListBox::InsertString(int index, LPCTSTR text) {
  return static_cast<int>(Send(this, LB_INSERTSTRING, static_cast<WPARAM>(index), Text(text)));
}
// Later items move up by one, so delete several from the highest index down.
int CListBox::DeleteString(UINT index) { return static_cast<int>(Send(this, LB_DELETESTRING, index)); }
void CListBox::ResetContent() { Send(this, LB_RESETCONTENT); }
int CListBox::GetCount() const { return static_cast<int>(Send(this, LB_GETCOUNT)); }
// Nothing tells the control the buffer's size, so it must hold GetTextLen(index) + 1 characters.
int CListBox::GetText(int index, LPTSTR buffer) const {
  return static_cast<int>(Send(this, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer)));
}
void CListBox::GetText(int index, CString& text) const {
  int length = GetTextLen(index);
  // A bad index answers LB_ERR, which is -1; checking it here keeps it from becoming a buffer
  // size.
  if (length < 0) {
    text.Empty();
    return;
  }
  // One more than the length for the terminating null: a text of 5 needs 6 bytes.
  std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
  GetText(index, buffer.data());
  text = CString(buffer.data(), length);
}
int CListBox::GetTextLen(int index) const {
  return static_cast<int>(Send(this, LB_GETTEXTLEN, static_cast<WPARAM>(index)));
}
int CListBox::GetCurSel() const { return static_cast<int>(Send(this, LB_GETCURSEL)); }
// Index -1 clears the selection, and the LB_ERR that comes back then is no failure. For
// single-selection lists; multiple-selection ones use SetSel.
int CListBox::SetCurSel(int index) { return static_cast<int>(Send(this, LB_SETCURSEL, static_cast<WPARAM>(index))); }
// Positive when the item is selected, zero when not, and -1 for a bad index, so compare with > 0
// rather than testing for nonzero.
int CListBox::GetSel(int index) const { return static_cast<int>(Send(this, LB_GETSEL, static_cast<WPARAM>(index))); }
// The message takes the state first and the index second. Index -1 applies the state to the whole
// list.
int CListBox::SetSel(int index, BOOL select) {
  return static_cast<int>(Send(this, LB_SETSEL, static_cast<WPARAM>(select), index));
}
// Meant for multiple-selection lists; a single-selection list answers LB_ERR.
int CListBox::GetSelCount() const { return static_cast<int>(Send(this, LB_GETSELCOUNT)); }
// The array needs room for max integers; the answer is how many were written.
int CListBox::GetSelItems(int max, int* items) const {
  return static_cast<int>(Send(this, LB_GETSELITEMS, static_cast<WPARAM>(max), reinterpret_cast<LPARAM>(items)));
}
// A failed read answers -1 as well, so a stored value of -1 can't be told from an error.
DWORD_PTR CListBox::GetItemData(int index) const {
  return static_cast<DWORD_PTR>(Send(this, LB_GETITEMDATA, static_cast<WPARAM>(index)));
}
int CListBox::SetItemData(int index, DWORD_PTR data) {
  return static_cast<int>(Send(this, LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
}
// The pointer and number forms share one slot per item, so setting either replaces the other. The
// list does not own what the pointer refers to.
void* CListBox::GetItemDataPtr(int index) const { return reinterpret_cast<void*>(GetItemData(index)); }
int CListBox::SetItemDataPtr(int index, void* data) { return SetItemData(index, reinterpret_cast<DWORD_PTR>(data)); }
int CListBox::GetTopIndex() const { return static_cast<int>(Send(this, LB_GETTOPINDEX)); }
int CListBox::SetTopIndex(int index) {
  return static_cast<int>(Send(this, LB_SETTOPINDEX, static_cast<WPARAM>(index)));
}
// The index matters in lists whose items vary in height; elsewhere use 0.
int CListBox::GetItemHeight(int index) const {
  return static_cast<int>(Send(this, LB_GETITEMHEIGHT, static_cast<WPARAM>(index)));
}
// The height goes in the low word of lParam with the high word zero, so it is limited to 16 bits.
int CListBox::SetItemHeight(int index, UINT height) {
  return static_cast<int>(
      Send(this, LB_SETITEMHEIGHT, static_cast<WPARAM>(index), MAKELONG(static_cast<WORD>(height), 0)));
}
int CListBox::GetItemRect(int index, LPRECT rect) const {
  return static_cast<int>(Send(this, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)));
}
// Finds the next item that begins with the text, ignoring case. The search starts after the given
// index and wraps round; -1 starts at the top.
int CListBox::FindString(int after, LPCTSTR text) const {
  return static_cast<int>(Send(this, LB_FINDSTRING, static_cast<WPARAM>(after), Text(text)));
}
// Searches in the same order, but the whole item must match, not just its beginning.
int CListBox::FindStringExact(int after, LPCTSTR text) const {
  return static_cast<int>(Send(this, LB_FINDSTRINGEXACT, static_cast<WPARAM>(after), Text(text)));
}
// Matches by beginning as FindString does and also selects the item found; without a match the
// selection stays.
int CListBox::SelectString(int after, LPCTSTR text) {
  return static_cast<int>(Send(this, LB_SELECTSTRING, static_cast<WPARAM>(after), Text(text)));
}
// Moves the focus rectangle in a multiple-selection list. The scroll argument, when true, lets the
// list stop once the item is partly visible.
int CListBox::SetCaretIndex(int index, BOOL scroll) {
  return static_cast<int>(Send(this, LB_SETCARETINDEX, static_cast<WPARAM>(index), scroll));
}
int CListBox::GetCaretIndex() const { return static_cast<int>(Send(this, LB_GETCARETINDEX)); }
// The answer packs the nearest item in the low word and an outside flag in the high word:
// 0x00010004 means item 4, with the point outside the client area.
UINT CListBox::ItemFromPoint(POINT point, BOOL& outside) const {
  auto answer = static_cast<std::uintptr_t>(
      Send(this, LB_ITEMFROMPOINT, 0, MAKELONG(static_cast<WORD>(point.x), static_cast<WORD>(point.y))));
  outside = HIWORD(answer) != 0;
  return LOWORD(answer);
}
// These empty defaults let a plain list skip owner drawing; a derived class fills in those that
// its style calls for.
void CListBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CListBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
// Zero calls any two items equal, so a sorted owner-draw list without strings needs its own
// comparison to get an order.
int CListBox::CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }
void CListBox::DeleteItem(LPDELETEITEMSTRUCT) {}
// Owner-draw messages are tried first, and what the helper declines goes to the base class.
BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (OwnerDrawNotify(this, message, lParam, result)) return TRUE;
  return CWnd::OnChildNotify(message, wParam, lParam, result);
}

// CComboBox.

BOOL CComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  // The style decides whether the box has an edit field or a fixed selection, and so which of the
  // edit calls below have an effect.
  return CreateControl(this, WC_COMBOBOX, "", style, rect, parent, id);
}
int CComboBox::AddString(LPCTSTR text) { return static_cast<int>(Send(this, CB_ADDSTRING, 0, Text(text))); }
// As in the list box, -1 appends and no sorting takes place.
int CComboBox::InsertString(int index, LPCTSTR text) {
  return static_cast<int>(Send(this, CB_INSERTSTRING, static_cast<WPARAM>(index), Text(text)));
}
int CComboBox::DeleteString(UINT index) { return static_cast<int>(Send(this, CB_DELETESTRING, index)); }
void CComboBox::ResetContent() { Send(this, CB_RESETCONTENT); }
int CComboBox::GetCount() const { return static_cast<int>(Send(this, CB_GETCOUNT)); }
// Answers -1 when no item is selected, which is also the case when the user has typed a text of
// their own.
int CComboBox::GetCurSel() const { return static_cast<int>(Send(this, CB_GETCURSEL)); }
// Index -1 clears the selection and the edit field. The parent gets no selection-change
// notification for a change made this way.
int CComboBox::SetCurSel(int index) { return static_cast<int>(Send(this, CB_SETCURSEL, static_cast<WPARAM>(index))); }
// The buffer must hold GetLBTextLen(index) + 1 characters, as the message carries no size.
int CComboBox::GetLBText(int index, LPTSTR buffer) const {
  return static_cast<int>(Send(this, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer)));
}
void CComboBox::GetLBText(int index, CString& text) const {
  int length = GetLBTextLen(index);
  // Covers CB_ERR, -1, for a bad index; the caller's string is emptied rather than left with an
  // old text.
  if (length < 0) {
    text.Empty();
    return;
  }
  std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
  GetLBText(index, buffer.data());
  text = CString(buffer.data(), length);
}
int CComboBox::GetLBTextLen(int index) const {
  return static_cast<int>(Send(this, CB_GETLBTEXTLEN, static_cast<WPARAM>(index)));
}
// As with the list box, -1 is also the error answer.
DWORD_PTR CComboBox::GetItemData(int index) const {
  return static_cast<DWORD_PTR>(Send(this, CB_GETITEMDATA, static_cast<WPARAM>(index)));
}
int CComboBox::SetItemData(int index, DWORD_PTR data) {
  return static_cast<int>(Send(this, CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
}
int CComboBox::FindString(int after, LPCTSTR text) const {
  return static_cast<int>(Send(this, CB_FINDSTRING, static_cast<WPARAM>(after), Text(text)));
}
int CComboBox::FindStringExact(int after, LPCTSTR text) const {
  return static_cast<int>(Send(this, CB_FINDSTRINGEXACT, static_cast<WPARAM>(after), Text(text)));
}
// Also copies the item found into the edit field or selection field.
int CComboBox::SelectString(int after, LPCTSTR text) {
  return static_cast<int>(Send(this, CB_SELECTSTRING, static_cast<WPARAM>(after), Text(text)));
}
BOOL CComboBox::LimitText(int limit) { return static_cast<BOOL>(Send(this, CB_LIMITTEXT, static_cast<WPARAM>(limit))); }
// Both ends share lParam, 16 bits each: 2 and 5 pack to 0x00050002. An end of -1 becomes 0xFFFF,
// which selects to the end of the text.
BOOL CComboBox::SetEditSel(int start, int end) {
  return static_cast<BOOL>(Send(this, CB_SETEDITSEL, 0, MAKELONG(static_cast<WORD>(start), static_cast<WORD>(end))));
}
// The start is in the low word and the end in the high word, so this too is limited to 16-bit
// positions.
DWORD CComboBox::GetEditSel() const { return static_cast<DWORD>(Send(this, CB_GETEDITSEL)); }
void CComboBox::ShowDropDown(BOOL show) { Send(this, CB_SHOWDROPDOWN, static_cast<WPARAM>(show)); }
BOOL CComboBox::GetDroppedState() const { return static_cast<BOOL>(Send(this, CB_GETDROPPEDSTATE)); }
// Index -1 sets the height of the selection field instead of the items in the list.
int CComboBox::SetItemHeight(int index, UINT height) {
  return static_cast<int>(
      Send(this, CB_SETITEMHEIGHT, static_cast<WPARAM>(index), MAKELONG(static_cast<WORD>(height), 0)));
}
int CComboBox::GetItemHeight(int index) const {
  return static_cast<int>(Send(this, CB_GETITEMHEIGHT, static_cast<WPARAM>(index)));
}
void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
int CComboBox::CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }
void CComboBox::DeleteItem(LPDELETEITEMSTRUCT) {}
// Shares the list box's dispatch, so all four owner-draw messages reach the object's own methods.
BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (OwnerDrawNotify(this, message, lParam, result)) return TRUE;
  return CWnd::OnChildNotify(message, wParam, lParam, result);
}

// CStatic.

BOOL CStatic::Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateControl(this, WC_STATIC, text, style, rect, parent, id);
}
// Answers the bitmap shown before. The static needs the SS_BITMAP style to show the new one.
HBITMAP CStatic::SetBitmap(HBITMAP bitmap) {
  return reinterpret_cast<HBITMAP>(Send(this, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
}
HBITMAP CStatic::GetBitmap() const { return reinterpret_cast<HBITMAP>(Send(this, STM_GETIMAGE, IMAGE_BITMAP)); }
// This message takes the icon in wParam and no image type, unlike SetBitmap above.
HICON CStatic::SetIcon(HICON icon) {
  return reinterpret_cast<HICON>(Send(this, STM_SETICON, reinterpret_cast<WPARAM>(icon)));
}
HICON CStatic::GetIcon() const { return reinterpret_cast<HICON>(Send(this, STM_GETICON)); }
void CStatic::DrawItem(LPDRAWITEMSTRUCT) {}
// Like a button, a static has just the drawing notification to answer.
BOOL CStatic::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_DRAWITEM) {
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    if (result) *result = TRUE;
    return TRUE;
  }
  return CWnd::OnChildNotify(message, wParam, lParam, result);
}

// CScrollBar.

BOOL CScrollBar::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateControl(this, WC_SCROLLBAR, "", style, rect, parent, id);
}
int CScrollBar::GetScrollPos() const { return static_cast<int>(Send(this, SBM_GETPOS)); }
// Answers the position before the change. The control keeps the new one within its range.
int CScrollBar::SetScrollPos(int pos, BOOL redraw) {
  return static_cast<int>(Send(this, SBM_SETPOS, static_cast<WPARAM>(pos), redraw));
}
void CScrollBar::GetScrollRange(int* min, int* max) const {
  Send(this, SBM_GETRANGE, reinterpret_cast<WPARAM>(min), reinterpret_cast<LPARAM>(max));
}
// Both message parameters are taken up by the limits, so the wish to redraw is expressed by the
// choice of message.
void CScrollBar::SetScrollRange(int min, int max, BOOL redraw) {
  Send(this, redraw ? SBM_SETRANGEREDRAW : SBM_SETRANGE, static_cast<WPARAM>(min), max);
}
BOOL CScrollBar::SetScrollInfo(LPSCROLLINFO info, BOOL redraw) {
  Send(this, SBM_SETSCROLLINFO, static_cast<WPARAM>(redraw), reinterpret_cast<LPARAM>(info));
  // The message answers the thumb's position, where 0 is a valid value, so it can't serve as a
  // success flag.
  return TRUE;
}
BOOL CScrollBar::GetScrollInfo(LPSCROLLINFO info, UINT mask) {
  // Overwrites the caller's mask to choose which fields come back. The caller still fills in
  // cbSize beforehand.
  info->fMask = mask;
  return static_cast<BOOL>(Send(this, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)));
}
BOOL CScrollBar::EnableScrollBar(UINT arrows) { return static_cast<BOOL>(Send(this, SBM_ENABLE_ARROWS, arrows)); }
// The scroll bar is a window of its own here, so showing or hiding it is plain window visibility.
void CScrollBar::ShowScrollBar(BOOL show) { ::ShowWindow(m_hWnd, show ? SW_SHOW : SW_HIDE); }

// CSliderCtrl.

BOOL CSliderCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateControl(this, TRACKBAR_CLASS, "", style, rect, parent, id);
}
int CSliderCtrl::GetPos() const { return static_cast<int>(Send(this, TBM_GETPOS)); }
// TRUE has the slider redraw, so the thumb moves at once.
void CSliderCtrl::SetPos(int pos) { Send(this, TBM_SETPOS, TRUE, pos); }
int CSliderCtrl::GetRangeMin() const { return static_cast<int>(Send(this, TBM_GETRANGEMIN)); }
int CSliderCtrl::GetRangeMax() const { return static_cast<int>(Send(this, TBM_GETRANGEMAX)); }
void CSliderCtrl::GetRange(int& min, int& max) const {
  min = GetRangeMin();
  max = GetRangeMax();
}
// The first message asks for no redraw, so the slider does not paint with a new minimum and an old
// maximum; the second carries the caller's choice.
void CSliderCtrl::SetRange(int min, int max, BOOL redraw) {
  Send(this, TBM_SETRANGEMIN, FALSE, min);
  Send(this, TBM_SETRANGEMAX, static_cast<WPARAM>(redraw), max);
}
void CSliderCtrl::SetRangeMin(int min, BOOL redraw) { Send(this, TBM_SETRANGEMIN, static_cast<WPARAM>(redraw), min); }
void CSliderCtrl::SetRangeMax(int max, BOOL redraw) { Send(this, TBM_SETRANGEMAX, static_cast<WPARAM>(redraw), max); }
// Automatic ticks need the TBS_AUTOTICKS style. With a range of 0 to 100, a frequency of 10 puts
// one at every tenth position.
void CSliderCtrl::SetTicFreq(int frequency) { Send(this, TBM_SETTICFREQ, static_cast<WPARAM>(frequency)); }
BOOL CSliderCtrl::SetTic(int position) { return static_cast<BOOL>(Send(this, TBM_SETTIC, 0, position)); }
void CSliderCtrl::ClearTics(BOOL redraw) { Send(this, TBM_CLEARTICS, static_cast<WPARAM>(redraw)); }
// The count includes the ticks at both ends of the range.
UINT CSliderCtrl::GetNumTics() const { return static_cast<UINT>(Send(this, TBM_GETNUMTICS)); }
// Sends both ends but redraws just once, after the second. The slider shows a selection if it has
// the TBS_ENABLESELRANGE style.
void CSliderCtrl::SetSelection(int start, int end) {
  Send(this, TBM_SETSELSTART, FALSE, start);
  Send(this, TBM_SETSELEND, TRUE, end);
}
void CSliderCtrl::GetSelection(int& start, int& end) const {
  start = static_cast<int>(Send(this, TBM_GETSELSTART));
  end = static_cast<int>(Send(this, TBM_GETSELEND));
}
void CSliderCtrl::ClearSel(BOOL redraw) { Send(this, TBM_CLEARSEL, static_cast<WPARAM>(redraw)); }
// The page is the step for a click in the channel or Page Up and Page Down. Answers the size
// before.
int CSliderCtrl::SetPageSize(int size) { return static_cast<int>(Send(this, TBM_SETPAGESIZE, 0, size)); }
int CSliderCtrl::GetPageSize() const { return static_cast<int>(Send(this, TBM_GETPAGESIZE)); }
// The line is the step for the arrow keys; again the previous size comes back.
int CSliderCtrl::SetLineSize(int size) { return static_cast<int>(Send(this, TBM_SETLINESIZE, 0, size)); }
int CSliderCtrl::GetLineSize() const { return static_cast<int>(Send(this, TBM_GETLINESIZE)); }
void CSliderCtrl::GetThumbRect(LPRECT rect) const { Send(this, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(rect)); }
// The channel is the groove that the thumb slides in. For a vertical slider the rectangle still
// comes back laid out as if horizontal, so the caller swaps the axes.
void CSliderCtrl::GetChannelRect(LPRECT rect) const {
  Send(this, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(rect));
}
