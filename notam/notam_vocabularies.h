#pragma once
// The fixed NOTAM vocabularies: Q-code categories (the first subject letter) and selection
// criteria (the two condition letters) as "code,text" definitions found by their code; the NOTAM
// types a bulletin groups its NOTAMs under; the reasons the filter hides a NOTAM. One shared copy
// of each lives for the program's lifetime.
#include "foundation/definition_set.h"
#include "foundation/item_list.h"

class FNotamQCategories : public FDefinitionSet {
 public:
  FNotamQCategories();
};

class FNotamQCriteria : public FDefinitionSet {
 public:
  FNotamQCriteria();
};

namespace notam_types {
constexpr LONG kAga = 3;
constexpr LONG kCom = 4;
constexpr LONG kRac = 5;
constexpr LONG kNavw = 6;
constexpr LONG kOth = 7;
}  // namespace notam_types

class FNotamTypes : public FItemList {
 public:
  FNotamTypes();
};

class FNotamReasons : public FItemList {
 public:
  FNotamReasons();
};

const FNotamQCategories& GetNotamQCategories();
const FNotamQCriteria& GetNotamQCriteria();
const FNotamTypes& GetNotamTypes();
const FNotamReasons& GetNotamReasons();
