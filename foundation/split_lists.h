#pragma once
// Lists cut from texts at fixed separators.
#include "foundation/string_list.h"

// The lines of an edit box: the text cut at each CR LF pair, each line trimmed, empty lines
// dropped.
class FEditboxList : public FStringList {
 public:
  explicit FEditboxList(const CString& text);
};

// The TAB-separated parts of a text, empty ones included; a TAB at the very end gives no empty
// last part.
class FTabbedList : public FStringList {
 public:
  explicit FTabbedList(const CString& text);
};
