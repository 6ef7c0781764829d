#pragma once
// CFileDialog: the framework's open and save dialog over GetOpenFileName and GetSaveFileName.
// The filter is given as "text|patterns|...||"; m_ofn may be changed before DoModal (a larger
// file-name buffer for a multiple selection, for example).
#include <vector>

#include "platform/core/cstring.h"
#include "platform/mfc/dialog.h"
#include "platform/win/common_dialogs.h"

class CFileDialog : public CDialog {
 public:
  explicit CFileDialog(BOOL openFileDialog, LPCTSTR defaultExtension = nullptr, LPCTSTR fileName = nullptr,
                       DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR filter = nullptr,
                       CWnd* parent = nullptr);

  // IDOK when the person chose, IDCANCEL otherwise (CommDlgExtendedError tells a failure).
  INT_PTR DoModal() override;

  // The single choice.
  CString GetPathName() const;
  CString GetFileName() const;
  CString GetFileExt() const;
  CString GetFileTitle() const;
  // The choices in the dialog's order.
  POSITION GetStartPosition() const;
  CString GetNextPathName(POSITION& position) const;

  OPENFILENAME m_ofn;

 private:
  BOOL open_;
  std::vector<char> filter_;
  std::vector<char> fileName_;
  std::vector<char> fileTitle_;
  CString defaultExtension_;
};
