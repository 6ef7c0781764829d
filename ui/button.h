#pragma once
// FButton: the system's wrapper of a dialog's button (push button, check box, radio button).
// So far attaching to a template's item (recording its alignment) and the check state.
#include "foundation/item.h"
#include "ui/alignment.h"
#include "platform/mfc/controls.h"
#include "platform/win/control_messages.h"

class FButton : public CButton {
 public:
  // Attaches the wrapper to the dialog's item; "Btn:Sub1:E001" (definition) when there is none.
  BOOL SubclassItemAligned(UINT id, CWnd* parent, int alignment);

  BOOL IsTicked() const { return GetCheck() == BST_CHECKED; }
  void Tick() { SetCheck(static_cast<int>(BST_CHECKED)); }
  void Untick() { SetCheck(static_cast<int>(BST_UNCHECKED)); }

  virtual CString GetDisplayName() const { return Item.GetDisplayName(); }
  // Answers WM_APPLY_ALIGNMENT by its alignment.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  FAlignment Alignment;
  FItem Item;
};
