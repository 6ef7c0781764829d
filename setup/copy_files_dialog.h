#pragma once
// FCopyFilesDialog: copies a list of files from one folder to another while showing which one
// and a progress bar over all their bytes. It starts by itself once it is shown and closes
// itself: IDOK when every file was copied, IDCANCEL at the first that could not be.
#include "foundation/definition_list.h"
#include "setup/progress_bar.h"
#include "ui/dialog.h"

class FCopyFilesDialog : public FDialog {
 public:
  static constexpr UINT kTemplateId = 105;
  static constexpr int kEntryId = 110;
  static constexpr int kProgressId = 10281;

  // Each entry is a source name, optionally followed by a comma and the destination name.
  FCopyFilesDialog(const FStringList& files, const CString& source, const CString& destination, const CString& title,
                   CWnd* parent = nullptr);

  // True when every file was copied.
  BOOL RunModal();

  BOOL OnInitDialog() override;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  void OnCopyFiles();

  FDefinitionList files_;
  CString source_;
  CString destination_;
  CString title_;
  FProgressBar progress_{0xFFFFFF, 0x808000};
  BOOL failed_ = FALSE;
};
