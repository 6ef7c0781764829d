#pragma once
// FTraceSubjects: the library's trace subjects, (number, name). The name is the key under
// which the profile section "TRACE" holds the subject's switch bits.
#include "foundation/item_list.h"

class FTraceSubjects : public FItemList {
 public:
  FTraceSubjects();
};
