#pragma once
// FCondition: an item whose id is a word of kind (the low byte) and flags, with a text; the
// download scripts and the XML item matcher test them. FConditionList holds them.
#include "foundation/item_list.h"

class FCondition : public FItem {
 public:
  FCondition(LONG id, const CString& name, const CString& text) : FItem(id, name), text_(text) {}
  FCondition(const FCondition&) = default;
  FCondition& operator=(const FCondition& other) {
    Assign(other);
    return *this;
  }
  ~FCondition() override = default;

  void Assign(const FCondition& other);
  void AddFlags(DWORD bits) { Id = static_cast<LONG>(static_cast<DWORD>(Id) | bits); }
  // The kind is 1, 2, 3, 4, 5, 8 or 16.
  BOOL HasKnownKind() const;
  // A name, a text and a known kind.
  BOOL IsComplete() const { return !Name.IsEmpty() && !text_.IsEmpty() && HasKnownKind(); }
  const CString& GetText() const { return text_; }
  // One trace line: the condition's description.
  CString Dump(const CString& detail) override;

 private:
  CString text_;
};

class FConditionList : public FItemList {
 public:
  FConditionList();
};
