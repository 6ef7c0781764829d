#pragma once
// FDialog: the base of the system's dialogs over the framework's CDialog. So far: the stored
// title, the typed item getters and the item operations that the option dialogs use (enable,
// focus, the default button).
#include "platform/core/cstring.h"
#include "platform/mfc/dialog.h"

class CButton;

class FDialog : public CDialog {
 public:
  // The parent defaults to the application's main window.
  explicit FDialog(UINT templateId, CWnd* parent = nullptr);

  CString GetTitle() const { return Title; }
  void SetTitle(const CString& title);

  // The template's caption becomes the title (an empty caption shows the stored one).
  BOOL OnInitDialog() override;
  // Closes through OnCancel.
  virtual int CloseDialog();

  // The item, reporting "Dlg:Ctrl:E001" (definition) when it is missing and report is set.
  CWnd* GetControl(int id, BOOL report) const;
  // Any "Button"; "Dlg:Btn:E001" when missing or of another class.
  CWnd* GetButton(int id) const;
  BOOL HasControl(int id) const { return GetControl(id, FALSE) != nullptr; }

  void EnableItem(int id, BOOL enable);
  // A disabled item that had the focus hands it to the next enabled tab stop.
  void DisableItem(int id);
  BOOL IsItemEnabled(int id) const;
  void FocusItem(int id);
  // Makes the button the default one, taking the default look off a push button that has the
  // focus and giving the focus to this one.
  void SetDefaultButton(int id);
  void EnableAndMakeDefault(int id);
  void DisableAndSwitchDefault(int id, int otherId);

  // Option dialogs (Save 10172): the first change of a bound control enables Save and makes it
  // the default button.
  virtual void OnOptionChanged();

  static constexpr int kSaveButton = 10172;
  static constexpr int kDefaultButton = 113;

 protected:
  CString Title;
};
