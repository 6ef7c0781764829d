#pragma once
// FFolderSelectionDialog: asks once for a folder that the system then remembers under "PATHS"
// (the caller's key), with the choice of not being asked again ("NO PROMPTS", the same key).
// The caller constructs it, calls SelectFolder once and destroys it.
#include "platform/core/cstring.h"
#include "ui/dialog.h"
#include "ui/edit.h"

class FFolderSelectionDialog : public FDialog {
 public:
  FFolderSelectionDialog(const CString& purpose, const CString& key);
  ~FFolderSelectionDialog() override = default;

  // The stored folder without a dialog when one is stored and "NO PROMPTS" is set for the key;
  // otherwise the dialog's folder after OK (stored with the tick), or an empty text.
  CString SelectFolder();

  CString GetFolder() const { return folder_; }
  CString GetPurpose() const { return purpose_; }
  CString GetKey() const { return key_; }

  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  // OK and the tick only with a folder in the edit (not blanks alone); run at start, after
  // Browse and as the person types, so a typed folder can be taken with OK.
  void UpdateButtons();
  void OnBrowse();

  static constexpr int kGroupItem = 10265;
  static constexpr int kEditItem = 10266;
  static constexpr int kBrowseItem = 10267;
  static constexpr int kNoPromptItem = 10269;

 private:
  CString purpose_;
  CString key_;
  CString folder_;
  int dontPrompt_ = 0;
  FEdit edit_;
};
