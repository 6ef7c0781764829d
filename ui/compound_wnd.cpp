/*
 * Runs a field made of several sibling windows laid over one subclassed button. The list of
 * element pointers is the shared state: a cursor walks it in the order the elements were added,
 * and layout, focus, read-only state and painting go through that cursor. The field is subclassed
 * first, then given its elements, then centred, because centring measures them together and cuts
 * the field's window region around them. From then on a click or the focus reaching the field is
 * handed to an element, and a change goes to the dialog as a posted command.
 */
#include "ui/compound_wnd.h"

#include <algorithm>
#include <cstring>

#include "platform/core/rect_functions.h"
#include "platform/gdi/gdi.h"
#include "platform/mfc/client_dc.h"
#include "platform/win/control_messages.h"
#include "platform/win/control_styles.h"
#include "platform/win/focus.h"
#include "platform/win/message_box.h"
#include "platform/win/painting.h"
#include "platform/win/system_metrics.h"
#include "platform/win/window_region.h"
#include "ui/paint_dc.h"

namespace {

RECT WindowRectIn(HWND window, HWND parent) {
  RECT r;
  ::GetWindowRect(window, &r);
  ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

}  // namespace

// An exact, case-sensitive comparison. If the class name cannot be read, the zeroed buffer stays
// empty and matches no real class name.
bool IsWindowOfClass(HWND window, const char* className) {
  char name[32] = {};
  ::GetClassName(window, name, sizeof name);
  return std::strcmp(name, className) == 0;
}

// At the end the index stays on the last element, so GetCurrent still answers that element after
// Next has returned FALSE.
BOOL FElementCursor::Next() {
  if (index_ + 1 >= static_cast<int>(elements_->size())) return FALSE;
  ++index_;
  return TRUE;
}

BOOL FElementCursor::Previous() {
  if (index_ == 0) return FALSE;
  // A new cursor (-1) starts from the back: with three elements the index goes 2, 1, 0 and then
  // FALSE. With none it becomes -1 again, which the return below reports as FALSE.
  index_ = index_ < 0 ? static_cast<int>(elements_->size()) - 1 : index_ - 1;
  return index_ >= 0;
}

CWnd* FElementCursor::GetCurrent() const {
  return index_ >= 0 && index_ < static_cast<int>(elements_->size()) ? (*elements_)[static_cast<std::size_t>(index_)]
                                                                     : nullptr;
}

CCompoundWnd::CCompoundWnd(int elementFlags) : elementFlags_(elementFlags) {}

// The elements are members of the concrete field and go with it.
CCompoundWnd::~CCompoundWnd() { elements_.clear(); }

// The command is posted, not sent, so the dialog handles it after the current message is finished.
// Without a window only the flag is set.
void CCompoundWnd::OnElementChanged(UINT) {
  changed_ = TRUE;
  if (HWND parent = m_hWnd ? ::GetParent(m_hWnd) : nullptr)
    ::PostMessage(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), BN_CLICKED),
                  reinterpret_cast<LPARAM>(m_hWnd));
}

void CCompoundWnd::OnElementKillFocus(CWnd*) {}

int CCompoundWnd::SubclassItem(UINT id, CWnd* dialog) {
  // This answer does not look at the id or the dialog; the 0 below means a null dialog or a failed
  // attachment.
  if (!elements_.empty()) return 1;
  return dialog && SubclassDlgItem(id, dialog) ? 1 : 0;
}

RECT CCompoundWnd::GetElementsRect() const {
  const HWND parent = ::GetParent(m_hWnd);
  FElementCursor cursor(*this);
  if (cursor.Next()) {
    RECT all = WindowRectIn(cursor.GetCurrent()->m_hWnd, parent);
    while (cursor.Next()) {
      const RECT r = WindowRectIn(cursor.GetCurrent()->m_hWnd, parent);
      all = RECT{std::min(all.left, r.left), std::min(all.top, r.top), std::max(all.right, r.right),
                 std::max(all.bottom, r.bottom)};
    }
    return all;
  }
  RECT r = WindowRectIn(m_hWnd, parent);
  CClientDC dc(const_cast<CCompoundWnd*>(this));
  const HGDIOBJ old = ::SelectObject(dc.GetSafeHdc(), reinterpret_cast<HGDIOBJ>(::SendMessage(m_hWnd, WM_GETFONT, 0, 0)));
  TEXTMETRIC metrics{};
  dc.GetTextMetrics(&metrics);
  if (old) ::SelectObject(dc.GetSafeHdc(), old);
  // Half the difference goes to each side: a field 10 high with a font 16 high grows by 3 above
  // and 3 below. A font smaller than the field gives a negative value and shrinks the rectangle
  // instead.
  const int grow = (metrics.tmHeight - (r.bottom - r.top)) / 2;
  r.top -= grow;
  r.bottom += grow;
  r.right = r.left;
  return r;
}

void CCompoundWnd::CentreElements() {
  RECT client;
  GetClientRect(&client);
  const RECT used = GetElementsRect();
  // The offset is added to where the elements stand now, so a second call would shift them again.
  // Integer division leaves an odd pixel on the right: 7 spare gives 3 left and 4 right.
  const int offset = ((client.right - client.left) - (used.right - used.left)) / 2;
  const HWND parent = ::GetParent(m_hWnd);
  FElementCursor cursor(*this);
  // Each element is placed directly behind the field, pushing back those placed before it. Walking
  // from right to left therefore leaves the leftmost one next to the field.
  while (cursor.Previous()) {
    const HWND element = cursor.GetCurrent()->m_hWnd;
    const RECT r = WindowRectIn(element, parent);
    ::SetWindowPos(element, m_hWnd, r.left + offset, r.top, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
  }
  // The field lies above its elements; they show (and take clicks) through its frame.
  RECT window;
  GetWindowRect(&window);
  // Measured again because the elements have just moved. A window region counts from the window's
  // own corner, hence the change to screen coordinates and then the offset.
  RECT inner = GetElementsRect();
  ::MapWindowPoints(parent, nullptr, reinterpret_cast<POINT*>(&inner), 2);
  ::OffsetRect(&inner, -window.left, -window.top);
  // SetWindowRgn hands this region over to the system, so only the hole is deleted here.
  HRGN frame = ::CreateRectRgn(0, 0, window.right - window.left, window.bottom - window.top);
  HRGN hole = ::CreateRectRgnIndirect(&inner);
  ::CombineRgn(frame, frame, hole, RGN_DIFF);
  ::DeleteObject(hole);
  ::SetWindowRgn(m_hWnd, frame, TRUE);
}

void CCompoundWnd::FocusFirstElement(BOOL beep) {
  FElementCursor cursor(*this);
  if (!cursor.Next()) return;
  const HWND first = cursor.GetCurrent()->m_hWnd;
  if (IsWindowOfClass(first, WC_EDIT)) {
    ::SendMessage(first, EM_SETSEL, 0, -1);
    ::SetFocus(first);
  } else if (IsWindowOfClass(first, WC_COMBOBOX)) {
    ::SendMessage(first, CB_SETEDITSEL, 0, MAKELPARAM(0, 0xFFFF));
    ::SetFocus(first);
  }
  // The beep does not depend on the element's class, but a field without elements has already
  // returned silently.
  if (beep) ::MessageBeep(MB_ICONEXCLAMATION);
}

int CCompoundWnd::IsReadOnly() const {
  if (!IsWindowEnabled()) return 1;
  FElementCursor cursor(*this);
  while (cursor.Next()) {
    const CWnd* element = cursor.GetCurrent();
    // One read-only edit is enough to make the whole field count as read-only.
    if (IsWindowOfClass(element->m_hWnd, WC_EDIT) && (element->GetStyle() & ES_READONLY)) return 1;
  }
  return 0;
}

void CCompoundWnd::SetReadOnly(int readOnly) {
  FElementCursor cursor(*this);
  while (cursor.Next()) {
    CWnd* element = cursor.GetCurrent();
    if (!IsWindowOfClass(element->m_hWnd, WC_EDIT)) continue;
    element->SendMessage(EM_SETREADONLY, readOnly ? TRUE : FALSE);
    // Without WS_TABSTOP the Tab key passes over a read-only edit; making it editable puts the
    // style back.
    element->ModifyStyle(readOnly ? WS_TABSTOP : 0, readOnly ? 0 : WS_TABSTOP);
  }
  // The first cursor is used up, so a new one is needed. The field is repainted too, as its
  // background colour follows IsReadOnly.
  FElementCursor all(*this);
  while (all.Next()) ::InvalidateRect(all.GetCurrent()->m_hWnd, nullptr, TRUE);
  ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

// A null window never matches, not even an element that has no window yet.
int CCompoundWnd::HasElement(HWND window) const {
  FElementCursor cursor(*this);
  while (cursor.Next())
    if (window && cursor.GetCurrent()->m_hWnd == window) return 1;
  return 0;
}

CWnd* CCompoundWnd::FindElement(UINT id) const {
  FElementCursor cursor(*this);
  while (cursor.Next())
    if (static_cast<UINT>(cursor.GetCurrent()->GetDlgCtrlID()) == id) return cursor.GetCurrent();
  return nullptr;
}

// Expects x from the field's left edge. The limit between two neighbours is the middle of the gap
// between them: with edges at 40 and 60 it is 50, so 49 stays with the left one and 50 goes on to
// the right one. Statics after the first element are skipped, so the gap may span them.
void CCompoundWnd::FocusElementNear(int x) {
  FElementCursor cursor(*this);
  if (!cursor.Next()) return;
  RECT field;
  GetWindowRect(&field);
  CWnd* candidate = cursor.GetCurrent();
  while (cursor.Next()) {
    CWnd* element = cursor.GetCurrent();
    if (IsWindowOfClass(element->m_hWnd, WC_STATIC)) continue;
    RECT left;
    RECT right;
    candidate->GetWindowRect(&left);
    element->GetWindowRect(&right);
    if (x < ((right.left - field.left) + (left.right - field.left)) / 2) break;
    candidate = element;
  }
  ::SetFocus(candidate->m_hWnd);
}

void CCompoundWnd::Paint() {
  FPaintDC dc(this);
  RECT client;
  GetClientRect(&client);
  if (IsWindowEnabled()) {
    RECT inner = GetElementsRect();
    ::MapWindowPoints(::GetParent(m_hWnd), m_hWnd, reinterpret_cast<POINT*>(&inner), 2);
    dc.ExcludeClipRect(&inner);
  }
  dc.FillSolidRect(&client, IsReadOnly() ? ::GetSysColor(COLOR_BTNFACE) : RGB(255, 255, 255));
  // Lifts the exclusion, which is meant for the background fill and not for the frame.
  dc.SelectClipRgn(nullptr);
  ::FrameRect(dc.GetSafeHdc(), &client, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
}

LRESULT CCompoundWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETFOCUS: {
      FElementCursor cursor(*this);
      // Without elements the focus simply stays on the field.
      if (cursor.Next()) ::SetFocus(cursor.GetCurrent()->m_hWnd);
      return 0;
    }
    case WM_LBUTTONDOWN:
      // The cast to short keeps the sign of the coordinate. The button's own handling is left out,
      // so a click only moves the focus.
      FocusElementNear(static_cast<short>(LOWORD(lParam)));
      return 0;
    case WM_PAINT:
      Paint();
      return 0;
  }
  return CButton::WindowProc(message, wParam, lParam);
}
