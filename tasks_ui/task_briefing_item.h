#pragma once
// FTaskbriefingItem: a turn point's row of the task briefing: rows tinted with the task colour
// (document colour 11 mixed 60 per cent with light grey) and the point's symbol in the square
// at the row's left.
#include "ui/listbox_item.h"

class FTaskbriefingItem : public FListboxItem {
 public:
  FTaskbriefingItem(const RECT& row, FObject* entry, FColumnHeadingList* headings);
  void DrawSymbol(CDC* dc, BOOL selected) override;

 private:
  COLORREF symbolBack_;
};
