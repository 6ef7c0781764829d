#pragma once
// FFieldEditList: the edits of a tab page that are bound to field names, not owned (the page's
// dialog owns its control wrappers).
#include "foundation/void_list.h"

class FFieldEditList : public FMFCList {
 public:
  FFieldEditList() = default;
};
