/*
 * Runs one editable part of a compound field, or a dialog's own edit when stand-alone. Create
 * records the owner and, for a compound field, builds the edit window and registers it there.
 * Typed characters and Delete go to the edit control first and are then reported to the field, so
 * the field finds the changed text when it is told. The key handlers are virtual, and WindowProc
 * routes messages to them so that derived elements can step in.
 */
#include "ui/edit_element.h"

#include "foundation/reporting.h"
#include "messages/str_build.h"
#include "messages/trace_text.h"
#include "platform/gdi/gdi.h"
#include "platform/mfc/client_dc.h"
#include "platform/win/control_messages.h"
#include "platform/win/control_styles.h"
#include "platform/win/focus.h"
#include "platform/win/message_box.h"
#include "platform/win/virtual_keys.h"
#include "ui/compound_wnd.h"
#include "ui/window.h"

CEditElement::CEditElement(int flags) : flags_(flags) {}

int CEditElement::Create(UINT id, const CString& picture, CWnd* owner) {
  owner_ = owner;
  picture_ = picture;
  // Owner and picture are already stored here, so GetDialog and GetPicture work even though no
  // window is created on this path.
  if (flags_ & kElementStandAlone) return 1;
  auto* field = dynamic_cast<CCompoundWnd*>(owner);
  if (!field) return 1;
  RECT rect = field->GetElementsRect();
  // Collapsed to the right edge of the present elements, then widened by the measured text: an
  // edge at 60 and a picture 40 wide give 60 to 103.
  rect.left = rect.right;
  const HFONT font = reinterpret_cast<HFONT>(field->SendMessage(WM_GETFONT));
  {
    CClientDC dc(field);
    const HGDIOBJ old = font ? ::SelectObject(dc.GetSafeHdc(), font) : nullptr;
    rect.right = rect.left + dc.GetTextExtent(picture.GetString(), picture.GetLength()).cx + 3;
    if (old) ::SelectObject(dc.GetSafeHdc(), old);
  }
  // Merged before the style is chosen, so a read-only, upper-case or right-aligned field passes
  // that on to its elements.
  flags_ |= field->GetElementFlags();
  DWORD style = WS_CHILD | WS_VISIBLE | ES_MULTILINE;
  if (flags_ & kElementRightAligned) style |= ES_RIGHT;
  if (flags_ & kElementUpperCase) style |= ES_UPPERCASE;
  style |= (flags_ & kElementReadOnly) ? ES_READONLY : WS_TABSTOP;
  // The window is a sibling of the field, not its child, so the rectangle counts in the
  // coordinates of the field's parent.
  CreateEx(0, WC_EDIT, "", style, rect, field->GetParent(), id);
  SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  field->AddElement(this);
  return 1;
}

CString CEditElement::GetText() const {
  CString text;
  if (m_hWnd) GetWindowText(text);
  return text;
}

void CEditElement::FormatText(const CString& text) {
  if (!m_hWnd) {
    ReportLogic("EdtElmt:FmtTxt:E001", StrJoin(StrTraceText(text), StrDescribeWindow(this)));
    return;
  }
  SetWindowText(text.GetString());
  SendMessage(EM_SETSEL, 0, -1);
  SendMessage(EM_SCROLLCARET);
  // A start of -1 drops the selection made above, which had served to bring the caret to the end
  // of the text.
  SendMessage(EM_SETSEL, static_cast<WPARAM>(-1), -1);
  SendMessage(EM_SCROLLCARET);
  CheckFormat();
}

void CEditElement::SetTextAndNotify(const CString& text) {
  FormatText(text);
  NotifyChanged();
}

void CEditElement::SetNull() {
  if (!m_hWnd) {
    ReportLogic("EdtElmt:SetNull:E001", StrDescribeWindow(this));
    return;
  }
  SetWindowText("");
}

void CEditElement::SelectAndFocus(BOOL beep) {
  SendMessage(EM_SETSEL, 0, -1);
  SendMessage(EM_SCROLLCARET);
  ::SetFocus(m_hWnd);
  if (beep) ::MessageBeep(MB_ICONEXCLAMATION);
}

void CEditElement::NotifyChanged() {
  if (!(flags_ & kElementReportsChange)) return;
  if (auto* field = dynamic_cast<CCompoundWnd*>(owner_)) field->OnElementChanged(static_cast<UINT>(GetDlgCtrlID()));
}

void CEditElement::Reject() {
  // An undo can itself be undone, so a second call straight after this one would bring the
  // rejected text back.
  SendMessage(EM_UNDO);
  ::MessageBeep(MB_ICONEXCLAMATION);
  NotifyChanged();
}

CWnd* CEditElement::GetDialog() const {
  if (flags_ & kElementStandAlone) return owner_;
  return owner_ ? owner_->GetParent() : nullptr;
}

int CEditElement::IsFocusInDialog(HWND window) const {
  const CWnd* dialog = GetDialog();
  if (!dialog || !window) return 0;
  return ::IsChild(dialog->m_hWnd, window) ? 1 : 0;
}

BOOL CEditElement::IsReadOnlyStyle() const { return (GetStyle() & ES_READONLY) != 0; }

void CEditElement::OnChar(UINT character, LPARAM lParam) {
  // WM_KEYDOWN comes before its WM_CHAR, so the key noted in OnKeyDown lasts until the character
  // arrives.
  lastKey_ = 0;
  if (IsReadOnlyStyle()) return;
  DefWindowProc(WM_CHAR, character, lParam);
  if (character != '\t') NotifyChanged();
}

void CEditElement::OnKeyDown(UINT key, LPARAM lParam) {
  lastKey_ = static_cast<int>(key);
  DefWindowProc(WM_KEYDOWN, key, lParam);
  // Delete produces no WM_CHAR, so its change is reported here; Backspace does produce one and is
  // reported by OnChar.
  if (key == VK_DELETE) NotifyChanged();
}

void CEditElement::OnKillFocus(HWND newFocus) { DefWindowProc(WM_KILLFOCUS, reinterpret_cast<WPARAM>(newFocus), 0); }

LRESULT CEditElement::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CHAR:
      OnChar(static_cast<UINT>(wParam), lParam);
      return 0;
    case WM_KEYDOWN:
      OnKeyDown(static_cast<UINT>(wParam), lParam);
      return 0;
    case WM_KILLFOCUS:
      OnKillFocus(reinterpret_cast<HWND>(wParam));
      return 0;
  }
  return CEdit::WindowProc(message, wParam, lParam);
}
