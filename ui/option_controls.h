#pragma once
// Option controls: one control of a dialog bound to one option item. Bound when the dialog
// opens (the control shows the option's value), put back to the default on request, and
// written to the profile only when the dialog's Save stores it.
#include "platform/core/cstring.h"
#include "ui/button.h"
#include "ui/combo_box.h"
#include "ui/decimal_wnd.h"

class FDialog;
class FItemList;

// A check box whose template text describes its DWORD option: "%P,SECTION,Key,default". An
// empty section is the dialog's title in capitals; the box then shows the key as its label.
class FCheckboxOption : public FButton {
 public:
  // 0 after a definition error: "CbxOpt:Sub:E001" (no such item), "E002" (the text does not
  // start with "%P"), "E003" (no key).
  BOOL Subclass(UINT id, FDialog* dialog);
  // 1 ticked, 0 not.
  BOOL Store() const;
  void Reset();
  const CString& GetDescriptor() const { return descriptor_; }

 private:
  CString descriptor_;
};

// A combo box choosing a DWORD option's value among identified items (the item's id is the
// value).
class FDwordOptionCombo : public FComboBox {
 public:
  // Shows the entry whose id is the option's value; entry 0 for a value no item has.
  BOOL Subclass(UINT id, CWnd* dialog, const FItemList& items, const CString& descriptor);
  // The selected item's id (0 when none is selected or the box is disabled).
  BOOL Store() const;
  void Reset();
  const CString& GetDescriptor() const { return descriptor_; }

 private:
  CString descriptor_;
};

// A combo box choosing one unit of the units list registered under its control id; the choice
// is the unit's index under "UNITS", the list's name.
class FOptionsListWnd : public FComboBox {
 public:
  // index -1 reads the choice from the profile. 0 when no units list has the id.
  BOOL Subclass(UINT id, CWnd* dialog, int index);
  BOOL Store() const;
  const CString& GetUnitsName() const { return unitsName_; }

 private:
  CString unitsName_;
};

// A decimal field bound to a decimal option; the item's own "%D" text gives its picture, units
// and limits.
class FDecimalOptionWnd : public CDecimalWnd {
 public:
  // Every change is reported, so that the dialog can enable Save.
  explicit FDecimalOptionWnd(const CString& descriptor)
      : CDecimalWnd(kElementReportsChange, kElementReportsChange), descriptor_(descriptor) {}

  BOOL Subclass(UINT id, CWnd* dialog);
  // Writes only a changed field (by the person or by Reset), so that opening and saving a
  // dialog never rounds a stored value to the field's picture; 1 otherwise. A field still
  // showing the default Reset put there writes that default exactly, not its shown rounding.
  BOOL Store() const;
  // Shows the default at the index (a list default such as "(10.29559,2.5738975)").
  void Reset(int index);
  const CString& GetDescriptor() const { return descriptor_; }

 private:
  CString descriptor_;
  bool reset_ = false;
  double resetValue_ = 0;
  double resetShown_ = 0;
};
