#pragma once
// FGraphicCombo: an owner-drawn combo box whose entries show a sample drawn by the object held
// as their item data (an FObject the dialog owns; 0 for none) in a square at the left, beside
// their text.
#include "ui/combo_box.h"

class FGraphicCombo : public FComboBox {
 public:
  // Nothing for a box without entries. Without a record ("GphcCmbo:DrwItm:E001"), for the empty
  // selection field ("E002") or without a DC ("E003") the system reporter is told and nothing
  // is drawn.
  void DrawItem(LPDRAWITEMSTRUCT item) override;
};
