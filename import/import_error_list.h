#pragma once
// FImportErrorList: the reason texts of failed imports, one item per failure code 5 to 14.
#include "foundation/item_list.h"
#include "platform/core/cstring.h"

class FImportErrorList : public FItemList {
 public:
  FImportErrorList();
  // "I0112  Flight import terminated - " and the code's text; a code without text is a logic
  // error and gives an empty text.
  CString GetLogText(int code) const;
  // The code's text; empty for a code without one.
  CString GetReason(int code) const;
};
