#pragma once
// FFlagList: one item per flag, id = the flag's bit value, name = its name; flag words are
// written as their names and names read back into flag words.
#include "foundation/item_list.h"

class FFlagList : public FItemList {
 public:
  FFlagList() = default;
  // Groups of a number and a name in brackets separated by commas: «(1,Open),(2,Closed)».
  explicit FFlagList(const CString& text);

  // The names of the items whose bits are all set in flags (an item of id 0 always is),
  // joined by commas, in brackets when asked.
  CString GetNames(DWORD flags, BOOL bracket) const;
  // The text cut as CSV; the or of the ids of the names (unknown names add nothing).
  DWORD ParseFlags(const CString& text, BOOL exactCase) const;
};
