#pragma once
// FFileTypeList: the file types a file prompt accepts, as ids of the file-type table, in the
// order the dialog lists them. Type 999 (all files) accepts every extension.
#include <initializer_list>

#include "foundation/integer_list.h"
#include "platform/core/cstring.h"

class FFileTypeList : public FIntegerList {
 public:
  FFileTypeList() = default;
  FFileTypeList(std::initializer_list<int> types);

  // Extensions compare without regard to case; an empty extension is accepted only by a
  // type whose extension is empty, or by 999.
  bool AcceptsExtension(const CString& extension) const;
  // "*.fli"; "*.*" for 999.
  CString GetPattern(int typeId) const;
  // "Flight (*.fli)|*.fli|All Files (*.*)|*.*||".
  CString GetFilter() const;
  // The 1-based entry of the path's type; else the entry of 999 when listed; else 1.
  int GetFilterIndex(const CString& path) const;

  bool HoldsType(int typeId) const { return IndexOfValue(typeId) >= 0; }
};
