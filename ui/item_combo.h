#pragma once
// FItemCombo: an owner-drawn combo box whose entries show an item's name with its number (the
// item data) at the right; FItemDefinitionCombo: one whose entries show the parts of a
// definition (a nested CSV text) in aligned columns.
#include "foundation/integer_list.h"
#include "ui/combo_box.h"

class FDefinitionSet;

class FItemCombo : public FComboBox {
 public:
  // Nothing without a record, for the empty selection field or without a DC. An entry with
  // data 0 shows no number.
  void DrawItem(LPDRAWITEMSTRUCT item) override;
};

class FItemDefinitionCombo : public FItemCombo {
 public:
  // Attaches with the set's definitions loaded (false without a set or an item), makes the
  // selection field and the rows the box's client height plus 2, and measures the columns in
  // the box's font.
  BOOL SubclassItem(UINT id, CWnd* dialog, const FDefinitionSet* set);
  using FComboBox::SubclassItem;

  void DrawItem(LPDRAWITEMSTRUCT item) override;
  const FIntegerList& GetColumnWidths() const { return columnWidths_; }

 private:
  FIntegerList columnWidths_;
};
