#pragma once
// FStructureArray: rows of a fixed byte size in one block of memory, read and written by byte
// offset within a row (the analyses keep their per-fix columns so).
#include "foundation/virtual_block.h"
#include "geo/grid_point.h"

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
  // The same for the other column types; outside the array a read gives 0 (or the undefined
  // point) and a write does nothing.
  LONG GetInt(LONG row, LONG byteOffset) const;
  BOOL SetInt(LONG row, LONG byteOffset, LONG value);
  WORD GetWord(LONG row, LONG byteOffset) const;
  BOOL OrWord(LONG row, LONG byteOffset, WORD bits);
  double GetDouble(LONG row, LONG byteOffset) const;
  BOOL SetDouble(LONG row, LONG byteOffset, double value);
  FGridPoint GetGridPoint(LONG row, LONG byteOffset) const;
  BOOL SetGridPoint(LONG row, LONG byteOffset, const FGridPoint& point);
  // The column of every row set to the undefined point (-2147483647, -2147483647).
  BOOL SetAllGridPoints(LONG byteOffset);

 private:
  // The address of width bytes at the place; null outside.
  BYTE* Place(LONG row, LONG byteOffset, LONG width = 4) const;
  // Outside the array: the site reported, and the zero value.
  template <typename T>
  T Get(LONG row, LONG byteOffset, const char* site) const;
  template <typename T>
  BOOL Set(LONG row, LONG byteOffset, T value);

  LONG rowSize_;
  LONG rowCount_ = 0;
};
