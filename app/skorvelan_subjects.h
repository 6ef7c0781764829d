#pragma once
// FSkorvelanSubjects: the program's own trace subjects, (number, name), which the library start
// adds to its own; each subject's switch bits come from the profile section "TRACE" under its
// name.
#include "foundation/item_list.h"

class FSkorvelanSubjects : public FItemList {
 public:
  FSkorvelanSubjects();
};
