#pragma once
// FBlockDescriptor: what a block of a block file is, stored after its link: a kind (the item's
// id) and a name. It takes at most 64 bytes stored, so a name has at most 55 characters.
#include "foundation/item.h"

class FBlockDescriptor : public FItem {
 public:
  static constexpr int kMaxStoredLength = 64;
  // The kind of the blocks that hold record formats.
  static constexpr LONG kFormatKind = 1;

  // A name too long to store is cut from its end, with a logic error.
  FBlockDescriptor(LONG kind, const CString& name);
};
