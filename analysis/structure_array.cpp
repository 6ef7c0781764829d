#include "analysis/structure_array.h"

#include <cstring>

#include "foundation/reporting.h"

FStructureArray::FStructureArray(const CString& name, LONG rowSize) : rowSize_(rowSize > 0 ? rowSize : 0) {
  Name = name;
}

BOOL FStructureArray::SetRowCount(LONG rows) {
  rowCount_ = 0;
  Free();
  if (rows <= 0 || rowSize_ == 0) return rows == 0;
  if (!Allocate(static_cast<DWORD>(rowSize_) * static_cast<DWORD>(rows))) return 0;
  rowCount_ = rows;
  return 1;
}

BYTE* FStructureArray::Place(LONG row, LONG byteOffset) const {
  if (row < 0 || row >= rowCount_ || byteOffset < 0 || byteOffset + 4 > rowSize_ || !GetBlock()) return nullptr;
  return GetBlock() + static_cast<size_t>(row) * static_cast<size_t>(rowSize_) + static_cast<size_t>(byteOffset);
}

double FStructureArray::GetFloat(LONG row, LONG byteOffset) const {
  const BYTE* at = Place(row, byteOffset);
  if (!at) {
    CString detail;
    detail.Format("row %ld offset %ld of %ld rows", static_cast<long>(row), static_cast<long>(byteOffset),
                  static_cast<long>(rowCount_));
    ReportLogic("StrctArry:GetFlot:E001", Name + " " + detail);
    return 0;
  }
  float value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

BOOL FStructureArray::SetFloat(LONG row, LONG byteOffset, float value) {
  BYTE* at = Place(row, byteOffset);
  if (!at) return 0;
  std::memcpy(at, &value, sizeof value);
  return 1;
}
