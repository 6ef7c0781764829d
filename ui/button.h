#pragma once
// FButton: the system's wrapper of a dialog's button (push button, check box, radio button).
// So far only attaching to a template's item and its check state.
#include "foundation/item.h"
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

 protected:
  FItem Item;
};
