/*
 * Copies, classifies and traces conditions, whose id holds the kind in its low byte and flags
 * above it.
 */
#include "foundation/condition.h"

#include "messages/object_describers.h"
#include "messages/plural.h"
#include "messages/str_edit.h"
#include "messages/trace_text.h"
#include "foundation/string_ids.h"

void FCondition::Assign(const FCondition& other) {
  // Assigning a condition to itself changes nothing.
  if (&other == this) return;
  FItem::operator=(other);
  text_ = other.text_;
}

BOOL FCondition::HasKnownKind() const {
  // Flags are masked off first: an id of 0x0103 is kind 3 and known, 0x0106 is kind 6 and not.
  switch (Id & 0xFF) {
    case 1: case 2: case 3: case 4: case 5: case 8: case 16:
      return TRUE;
    default:
      return FALSE;
  }
}

CString FCondition::Dump(const CString& detail) {
  CString description = StrDescribeItem(this);
  StrStripAngleBrackets(description);
  WriteTraceLine(description);
  return detail;
}

FConditionList::FConditionList() { Item.SetName(StrPluralFromId(kIdsConditionWord)); }
