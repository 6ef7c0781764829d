#pragma once
// FInstallPathDialog: the page that asks where to install. Next is offered only while the edit
// holds text; Browse picks a folder and adds "skovln" to it; Next accepts an absolute path (a
// leading "~/" standing for the home folder), which then ends with '/'.
#include "ui/dialog.h"

class FInstallPathDialog : public FDialog {
 public:
  static constexpr UINT kTemplateId = 102;
  static constexpr int kFolderId = 101;
  static constexpr int kBrowseId = 10267;

  FInstallPathDialog(const CString& proposed, CWnd* parent = nullptr);

  // Runs the page: the accepted folder, ending with '/'; empty after Cancel.
  CString GetFolder();
  // What Browse makes of a chosen folder: "skovln" appended unless it ends so already.
  static CString AddProgramFolderName(const CString& chosen);

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

 private:
  void UpdateNext();
  void OnBrowse();

  CString proposed_;
  CString folder_;
};
