/*
 * Changes and tests the flag word of an item, directly or through a cursor that passes each call
 * to its current item.
 */
#include "foundation/flags_item.h"

#include "messages/object_describers.h"
#include "messages/str_build.h"
#include "messages/str_edit.h"
#include "messages/trace_format.h"
#include "messages/trace_text.h"

BOOL FFlagsItem::SetFlags(DWORD mask) {
  // Flags 2 with mask 6 lack bit 4, so this counts as a change.
  const BOOL changes = (Flags & mask) != mask;
  Flags |= mask;
  return changes;
}

BOOL FFlagsItem::ClearFlags(DWORD mask) {
  // Must be worked out before the next line clears the bits.
  const BOOL hadAll = mask != 0 && (Flags & mask) == mask;
  Flags &= ~mask;
  return hadAll;
}

CString FFlagsItem::Dump(const CString& detail) {
  CString description = StrDescribeItem(this);
  StrStripAngleBrackets(description);
  WriteTraceLine(StrJoin(description, StrTraceHex(Flags)));
  return detail;
}

BOOL FFlagsItemCursor::SetCurrentFlags(DWORD mask) {
  FFlagsItem* item = GetCurrent();
  return item ? item->SetFlags(mask) : FALSE;
}

BOOL FFlagsItemCursor::ClearCurrentFlags(DWORD mask) {
  FFlagsItem* item = GetCurrent();
  return item ? item->ClearFlags(mask) : FALSE;
}

BOOL FFlagsItemCursor::CurrentHasFlags(DWORD mask) const {
  const FFlagsItem* item = GetCurrent();
  // A zero mask is true on a current item, but still false without one.
  return item && (item->GetFlags() & mask) == mask;
}
