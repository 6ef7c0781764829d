#include "ui/dialog.h"

#include "messages/application.h"
#include "messages/trace_format.h"
#include "platform/mfc/win_app.h"
#include "platform/win/control_messages.h"
#include "platform/win/control_styles.h"
#include "platform/win/focus.h"

namespace {

bool IsPushButton(HWND window) {
  if (!window) return false;
  char name[64] = {};
  ::GetClassName(window, name, sizeof name);
  const DWORD type = static_cast<DWORD>(::GetWindowLong(window, GWL_STYLE)) & 0xFFFF;
  return CString(name) == "Button" && (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON);
}

void SetDefaultLook(HWND button, bool on) {
  DWORD style = static_cast<DWORD>(::GetWindowLong(button, GWL_STYLE)) & 0xFFFF;
  style = on ? (style | BS_DEFPUSHBUTTON) : (style & ~BS_DEFPUSHBUTTON);
  ::SendMessage(button, BM_SETSTYLE, style, TRUE);
}

}  // namespace

FDialog::FDialog(UINT templateId, CWnd* parent) : CDialog(templateId, parent ? parent : AfxGetMainWnd()) {}

void FDialog::SetTitle(const CString& title) {
  Title = title;
  if (m_hWnd) SetWindowText(title.GetString());
}

BOOL FDialog::OnInitDialog() {
  BOOL result = CDialog::OnInitDialog();
  CString caption;
  GetWindowText(caption);
  SetTitle(caption.IsEmpty() ? Title : caption);
  return result;
}

int FDialog::CloseDialog() {
  OnCancel();
  return 0;
}

CWnd* FDialog::GetControl(int id, BOOL report) const {
  HWND item = m_hWnd ? ::GetDlgItem(m_hWnd, id) : nullptr;
  if (!item && report) {
    if (FApplication* app = GetApplication()) app->ReportDefinitionError("Dlg:Ctrl:E001", StrFromInt(id));
  }
  return item ? CWnd::FromHandle(item) : nullptr;
}

CWnd* FDialog::GetButton(int id) const {
  CWnd* control = GetControl(id, TRUE);
  char name[64] = {};
  if (control) ::GetClassName(control->m_hWnd, name, sizeof name);
  if (control && CString(name) == "Button") return control;
  if (FApplication* app = GetApplication()) app->ReportDefinitionError("Dlg:Btn:E001", CString());
  return nullptr;
}

void FDialog::EnableItem(int id, BOOL enable) {
  if (!enable) {
    DisableItem(id);
    return;
  }
  if (CWnd* item = GetControl(id, TRUE)) item->EnableWindow(TRUE);
}

void FDialog::DisableItem(int id) {
  CWnd* item = GetControl(id, TRUE);
  if (!item) return;
  const bool hadFocus = ::GetFocus() == item->m_hWnd;
  item->EnableWindow(FALSE);
  if (!hadFocus) return;
  HWND next = item->m_hWnd;
  for (HWND candidate = ::GetNextDlgTabItem(m_hWnd, item->m_hWnd, FALSE); candidate && candidate != item->m_hWnd;
       candidate = ::GetNextDlgTabItem(m_hWnd, candidate, FALSE)) {
    if (::IsWindowEnabled(candidate)) {
      next = candidate;
      break;
    }
  }
  ::SetFocus(next);
}

BOOL FDialog::IsItemEnabled(int id) const {
  CWnd* item = GetControl(id, TRUE);
  return item && item->IsWindowEnabled();
}

void FDialog::FocusItem(int id) {
  if (CWnd* item = GetControl(id, TRUE)) GotoDlgCtrl(item);
}

void FDialog::SetDefaultButton(int id) {
  CWnd* button = GetButton(id);
  if (!button) return;
  HWND focus = ::GetFocus();
  const bool otherPushButton = focus != button->m_hWnd && IsPushButton(focus);
  if (otherPushButton) SetDefaultLook(focus, false);
  SetDefID(static_cast<UINT>(id));
  SetDefaultLook(button->m_hWnd, true);
  if (otherPushButton) ::SetFocus(button->m_hWnd);
}

void FDialog::EnableAndMakeDefault(int id) {
  EnableItem(id, TRUE);
  SetDefaultButton(id);
}

void FDialog::DisableAndSwitchDefault(int id, int otherId) {
  DisableItem(id);
  SetDefaultButton(otherId);
}

void FDialog::OnOptionChanged() { EnableAndMakeDefault(kSaveButton); }
