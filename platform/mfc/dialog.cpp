/*
 * Runs dialogs made from templates and moves data between their items and the object's members.
 * DoModal and CreateIndirect both attach the object from a callback during creation, so OnWndMsg
 * already receives WM_INITDIALOG and OnInitDialog can fill the items. On IDOK, OnCommand leads to
 * OnOK, which reads the items back through UpdateData, DoDataExchange and the DDX functions, and
 * then ends the dialog. A failed check leaves that path by an exception that UpdateData turns into
 * FALSE.
 */
#include "platform/mfc/dialog.h"

#include "platform/mfc/user_exception.h"
#include "platform/mfc/win_app.h"
#include "platform/win/command_ids.h"
#include "platform/win/control_messages.h"
#include "platform/win/control_styles.h"

namespace {

bool IsKeyOrPointer(UINT message) {
  return (message >= WM_KEYFIRST && message <= WM_KEYLAST) || (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST);
}

// The framework's pre-translation without an application object: from the message's window up
// to the dialog.
bool WalkPreTranslate(HWND stop, MSG* msg) {
  for (HWND hwnd = msg->hwnd; hwnd; hwnd = ::GetParent(hwnd)) {
    if (CWnd* wnd = CWnd::FromHandlePermanent(hwnd)) {
      if (wnd->PreTranslateMessage(msg)) return true;
    }
    // Tested after the call above, so the dialog itself still gets its turn while its owner does
    // not.
    if (hwnd == stop) break;
  }
  return false;
}

}  // namespace

const platform::DialogTemplate* CDialog::Template(UINT templateId) const {
  // A template given whole wins only while no id is asked for; an explicit id is looked up even
  // when template_ is set.
  if (template_ && !templateId) return template_;
  return platform::FindDialogTemplate(static_cast<int>(templateId ? templateId : templateId_));
}

// Order of preference: the argument, the parent stored earlier, then the main window. With none of
// them the dialog has no owner.
HWND CDialog::OwnerHandle(CWnd* parent) const {
  if (parent) return parent->m_hWnd;
  if (m_pParentWnd) return m_pParentWnd->m_hWnd;
  CWnd* main = AfxGetMainWnd();
  return main ? main->m_hWnd : nullptr;
}

BOOL CDialog::InitModalIndirect(const platform::DialogTemplate* dialog, CWnd* parent) {
  template_ = dialog;
  if (parent) m_pParentWnd = parent;
  return dialog != nullptr;
}

INT_PTR CDialog::DoModal() {
  const platform::DialogTemplate* t = Template(0);
  // An object that already holds a window is refused, since it can be attached to only one at a
  // time.
  if (!t || m_hWnd) return -1;
  platform::ModalDialogHooks hooks;
  hooks.created = [this](HWND hwnd) { SubclassWindow(hwnd); };
  // With an application object the message takes the application's own filter; otherwise the
  // windows are walked here, so the keyboard interface works in both cases.
  hooks.filter = [](HWND dialog, MSG* msg) {
    return AfxGetApp() ? platform::CallApplicationMessageFilter(msg) : WalkPreTranslate(dialog, msg);
  };
  // Goes through the virtual DestroyWindow, so a derived class's override runs for modal dialogs
  // too.
  hooks.destroy = [this](HWND) { DestroyWindow(); };
  return platform::RunModalDialog(*t, OwnerHandle(nullptr), nullptr, 0, hooks);
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
  if (templateId) templateId_ = templateId;
  if (parent) m_pParentWnd = parent;
  return CreateIndirect(Template(templateId), parent);
}

BOOL CDialog::CreateIndirect(const platform::DialogTemplate* dialog, CWnd* parent) {
  if (!dialog || m_hWnd) return FALSE;
  if (parent) m_pParentWnd = parent;
  HWND hwnd = platform::CreateDialogFromTemplate(*dialog, OwnerHandle(parent), nullptr, 0,
                                                 [this](HWND created) { SubclassWindow(created); });
  return hwnd != nullptr;
}

void CDialog::EndDialog(int result) { ::EndDialog(m_hWnd, result); }

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  // When the exchange fails the dialog stays open, so the user can correct the entry.
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::UpdateData(BOOL saveAndValidate) {
  CDataExchange dx(this, saveAndValidate);
  try {
    DoDataExchange(&dx);
  } catch (const CUserException&) {
    return FALSE;
  }
  return TRUE;
}

BOOL CDialog::PreTranslateMessage(MSG* msg) {
  if (!m_hWnd || !IsKeyOrPointer(msg->message)) return FALSE;
  return ::IsDialogMessage(m_hWnd, msg);
}

BOOL CDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_INITDIALOG) {
    *result = OnInitDialog();
    return TRUE;
  }
  return CWnd::OnWndMsg(message, wParam, lParam, result);
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The base comes first so that a control's object can take its own notification; OnOK and
  // OnCancel see only what is left.
  if (CWnd::OnCommand(wParam, lParam)) return TRUE;
  // A button's click, a menu or an accelerator.
  WORD code = HIWORD(wParam);
  // The id alone does not decide: EN_CHANGE from an edit whose id is IDOK stops here and does not
  // close the dialog.
  if (code != BN_CLICKED && code != 1) return FALSE;
  switch (LOWORD(wParam)) {
    case IDOK:
      OnOK();
      return TRUE;
    case IDCANCEL:
      OnCancel();
      return TRUE;
  }
  return FALSE;
}

HWND CDataExchange::PrepareCtrl(int id) {
  // Also overwritten when the id is not found, so Fail then moves no focus.
  last_ = ::GetDlgItem(m_pDlgWnd->m_hWnd, id);
  return last_;
}

void CDataExchange::Fail() {
  // Focus moves only while reading items back, when there is an entry to correct; the exchange is
  // abandoned either way.
  if (m_bSaveAndValidate && last_)
    ::SendMessage(m_pDlgWnd->m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(last_), TRUE);
  AfxThrowUserException();
}

void DDX_Text(CDataExchange* dx, int id, CString& value) {
  HWND item = dx->PrepareEditCtrl(id);
  if (!item) return;
  if (dx->m_bSaveAndValidate) {
    CWnd::FromHandle(item)->GetWindowText(value);
  } else {
    ::SetWindowText(item, value);
  }
}

void DDX_Check(CDataExchange* dx, int id, int& value) {
  HWND item = dx->PrepareCtrl(id);
  if (!item) return;
  if (dx->m_bSaveAndValidate) {
    value = static_cast<int>(::SendMessage(item, BM_GETCHECK, 0, 0));
  } else {
    ::SendMessage(item, BM_SETCHECK, static_cast<WPARAM>(value), 0);
  }
}

void DDX_Radio(CDataExchange* dx, int id, int& value) {
  HWND item = dx->PrepareCtrl(id);
  if (!item) return;
  // Stays -1 when no button in the group is checked.
  if (dx->m_bSaveAndValidate) value = -1;
  // The group: from this button to the next item with WS_GROUP, radio buttons only.
  int index = 0;
  for (HWND button = item; button; button = ::GetWindow(button, GW_HWNDNEXT)) {
    DWORD style = static_cast<DWORD>(::GetWindowLong(button, GWL_STYLE));
    // The first button normally carries WS_GROUP itself, so it is exempt; otherwise the loop would
    // end before reading anything.
    if (button != item && (style & WS_GROUP)) break;
    DWORD type = style & BS_TYPEMASK;
    // Other items inside the group are passed over without using up an index. With radio, label,
    // radio, the second radio button has index 1.
    if (type != BS_RADIOBUTTON && type != BS_AUTORADIOBUTTON) continue;
    if (dx->m_bSaveAndValidate) {
      if (::SendMessage(button, BM_GETCHECK, 0, 0) == BST_CHECKED) value = index;
    } else {
      ::SendMessage(button, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    ++index;
  }
}
