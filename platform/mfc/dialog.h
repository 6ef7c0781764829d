#pragma once
// CDialog: the framework's dialog over the dialog manager (platform/win/dialog.h). The object is
// attached to its dialog window before the items are made, so it sees WM_INITDIALOG
// (OnInitDialog) and every message after it; IDOK and IDCANCEL reach OnOK and OnCancel once the
// controls' own objects had their say (reflection, wnd.h). DoModal runs a nested loop in which
// queued keys and pointer messages pass through PreTranslateMessage (the keyboard interface).
#include "platform/core/cstring.h"
#include "platform/mfc/wnd.h"
#include "platform/win/dialog.h"

class CDataExchange;

class CDialog : public CWnd {
 public:
  CDialog() = default;
  explicit CDialog(UINT templateId, CWnd* parent = nullptr) : templateId_(templateId), m_pParentWnd(parent) {}

  // A template of the program's own (resources/dialogs), or one given whole (tests).
  BOOL InitModalIndirect(const platform::DialogTemplate* dialog, CWnd* parent = nullptr);

  // Modal: the code EndDialog gave (also when it was called in OnInitDialog, in which case the
  // dialog never showed); -1 when the template is missing or its items cannot be made. The
  // window is destroyed through DestroyWindow before DoModal returns.
  virtual INT_PTR DoModal();
  // Modeless, with the template id or the one given at construction (0).
  virtual BOOL Create(UINT templateId = 0, CWnd* parent = nullptr);
  BOOL CreateIndirect(const platform::DialogTemplate* dialog, CWnd* parent = nullptr);
  void EndDialog(int result);

  // TRUE: the dialog manager focuses the first tab stop. The base exchanges the data into the
  // items (UpdateData(FALSE)).
  virtual BOOL OnInitDialog();
  // The base reads the items back (UpdateData(TRUE)) and ends the dialog with IDOK when that
  // succeeds.
  virtual void OnOK();
  virtual void OnCancel();
  virtual void DoDataExchange(CDataExchange* dx);
  // Items to members (TRUE) or members to items (FALSE); FALSE when a check failed.
  BOOL UpdateData(BOOL saveAndValidate = TRUE);

  void NextDlgCtrl() const { ::SendMessage(m_hWnd, WM_NEXTDLGCTL, 0, 0); }
  void PrevDlgCtrl() const { ::SendMessage(m_hWnd, WM_NEXTDLGCTL, 1, 0); }
  void GotoDlgCtrl(CWnd* control) {
    ::SendMessage(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(platform::SafeHwnd(control)), TRUE);
  }
  void SetDefID(UINT id) { ::SendMessage(m_hWnd, DM_SETDEFID, id, 0); }
  DWORD GetDefID() const { return static_cast<DWORD>(::SendMessage(m_hWnd, DM_GETDEFID, 0, 0)); }

  // Keys and pointer messages for the dialog and its items go through IsDialogMessage.
  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  UINT m_nIDHelp = 0;

 protected:
  UINT templateId_ = 0;
  const platform::DialogTemplate* template_ = nullptr;
  CWnd* m_pParentWnd = nullptr;

 private:
  const platform::DialogTemplate* Template(UINT templateId) const;
  HWND OwnerHandle(CWnd* parent) const;
};

// The data exchange of UpdateData: DDX_ functions move a value between a member and an item.
class CDataExchange {
 public:
  CDataExchange(CWnd* dialog, BOOL saveAndValidate) : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}
  // The item of id (the focus goes back to it if a check then fails).
  HWND PrepareCtrl(int id);
  HWND PrepareEditCtrl(int id) { return PrepareCtrl(id); }
  // Gives the focus back to the last item prepared and abandons the exchange.
  [[noreturn]] void Fail();

  BOOL m_bSaveAndValidate;
  CWnd* m_pDlgWnd;

 private:
  HWND last_ = nullptr;
};

// An item's text.
void DDX_Text(CDataExchange* dx, int id, CString& value);
// A check box's state (0, 1, 2).
void DDX_Check(CDataExchange* dx, int id, int& value);
// The index of the checked button of the radio group that starts at id (-1: none).
void DDX_Radio(CDataExchange* dx, int id, int& value);
