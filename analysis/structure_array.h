#pragma once
// FStructureArray: rows of a fixed byte size in one block of memory, read and written by byte
// offset within a row (the analyses keep their per-fix columns so).
#include "foundation/virtual_block.h"

class FStructureArray : public FVirtual {
 public:
  FStructureArray(const CString& name, LONG rowSize);

  LONG GetRowSize() const { return rowSize_; }
  LONG GetRowCount() const { return rowCount_; }
  // Zero-filled rows; the old contents go. 0 when the block cannot be had.
  BOOL SetRowCount(LONG rows);
  // The float at the place; a place outside the array is a logic error and gives 0.
  double GetFloat(LONG row, LONG byteOffset) const;
  BOOL SetFloat(LONG row, LONG byteOffset, float value);

 private:
  // The address of 4 bytes at the place; null outside.
  BYTE* Place(LONG row, LONG byteOffset) const;

  LONG rowSize_;
  LONG rowCount_ = 0;
};
