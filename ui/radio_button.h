#pragma once
// FRadioButton: a toggle button in a group of buttons that clear each other. A click tells the
// other members of its group and then its parent through WM_BUTTON_CLICKED (the parent gets that
// in place of BN_CLICKED); a member told of another's click goes up. A member may disable
// itself while it is checked.
#include "foundation/integer_list.h"
#include "ui/toggle_button.h"

class FRadioButton : public QToggleButton {
 public:
  // QToggleButton::SubclassItem, then the group (the other members' control ids) copied in.
  BOOL SubclassItem(UINT id, CWnd* parent, const FIntegerList& group, int alignment);

  // The toggle's change, then the group and the parent told as by a click.
  int Check() override;
  int Uncheck() override;
  void SetDisableWhenChecked(BOOL disable = TRUE) { disableWhenChecked_ = disable ? 1 : 0; }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  // The reflected click: the group and the parent told, then disabled when so configured.
  void OnClicked();
  // Another member's click (wParam its id): this one goes up, and is enabled again when its
  // check had disabled it.
  LRESULT OnButtonClicked(WPARAM wParam);
  void NotifyGroup();

 private:
  FIntegerList group_;
  DWORD disableWhenChecked_ = 0;
  DWORD disabledByCheck_ = 0;
};
