#include "analysis/structure_array.h"

#include <cstring>

#include "foundation/reporting.h"
#include "messages/trace_format.h"

FStructureArray::FStructureArray(const CString& name, LONG rowSize) : rowSize_(rowSize > 0 ? rowSize : 0) {
  Name = name;
}

BOOL FStructureArray::SetRowCount(LONG rows) {
  rowCount_ = 0;
  Free();
  if (rows <= 0 || rowSize_ == 0) return rows == 0;
  if (!Allocate(static_cast<DWORD>(rowSize_) * static_cast<DWORD>(rows))) {
    CString detail;
    detail.Format(" %ld %ld", static_cast<long>(rowSize_), static_cast<long>(rows));
    ReportMemory("StrctArry:Alloc:E002", Name + detail);
    return 0;
  }
  rowCount_ = rows;
  return 1;
}

BYTE* FStructureArray::Place(LONG row, LONG byteOffset, LONG width) const {
  if (row < 0 || row >= rowCount_ || byteOffset < 0 || byteOffset + width > rowSize_ || !GetBlock()) return nullptr;
  return GetBlock() + static_cast<size_t>(row) * static_cast<size_t>(rowSize_) + static_cast<size_t>(byteOffset);
}

double FStructureArray::GetFloat(LONG row, LONG byteOffset) const { return Get<float>(row, byteOffset, "StrctArry:GetFlot:E001"); }

BOOL FStructureArray::SetFloat(LONG row, LONG byteOffset, float value) {
  BYTE* at = Place(row, byteOffset);
  if (!at) return 0;
  std::memcpy(at, &value, sizeof value);
  return 1;
}

template <typename T>
T FStructureArray::Get(LONG row, LONG byteOffset, const char* site) const {
  T value{};
  const BYTE* at = Place(row, byteOffset, sizeof(T));
  if (!at) {
    CString detail;
    detail.Format("row %ld offset %ld of %ld rows", static_cast<long>(row), static_cast<long>(byteOffset),
                  static_cast<long>(rowCount_));
    ReportLogic(site, Name + " " + detail);
    return value;
  }
  std::memcpy(&value, at, sizeof value);
  return value;
}

template <typename T>
BOOL FStructureArray::Set(LONG row, LONG byteOffset, T value) {
  BYTE* at = Place(row, byteOffset, sizeof(T));
  if (!at) return 0;
  std::memcpy(at, &value, sizeof value);
  return 1;
}

LONG FStructureArray::GetInt(LONG row, LONG byteOffset) const { return Get<LONG>(row, byteOffset, "StrctArry:GetInt:E001"); }
BOOL FStructureArray::SetInt(LONG row, LONG byteOffset, LONG value) { return Set(row, byteOffset, value); }
WORD FStructureArray::GetWord(LONG row, LONG byteOffset) const { return Get<WORD>(row, byteOffset, "StrctArry:GetWrd:E001"); }

BOOL FStructureArray::OrWord(LONG row, LONG byteOffset, WORD bits) {
  return Place(row, byteOffset, sizeof bits) && Set(row, byteOffset, static_cast<WORD>(GetWord(row, byteOffset) | bits));
}

double FStructureArray::GetDouble(LONG row, LONG byteOffset) const {
  return Get<double>(row, byteOffset, "StrctArry:GetDec:E001");
}
BOOL FStructureArray::SetDouble(LONG row, LONG byteOffset, double value) { return Set(row, byteOffset, value); }

FGridPoint FStructureArray::GetGridPoint(LONG row, LONG byteOffset) const {
  if (!Place(row, byteOffset, 16)) {
    Get<char>(-1, byteOffset, "StrctArry:GetGpnt:E001");
    return FGridPoint();
  }
  return FGridPoint(GetDouble(row, byteOffset), GetDouble(row, byteOffset + 8));
}

BOOL FStructureArray::SetGridPoint(LONG row, LONG byteOffset, const FGridPoint& point) {
  return Place(row, byteOffset, 16) && SetDouble(row, byteOffset, point.GetX()) &&
         SetDouble(row, byteOffset + 8, point.GetY());
}

BOOL FStructureArray::SetAllGridPoints(LONG byteOffset) {
  if (rowCount_ > 0 && !Place(0, byteOffset, 16)) {
    ReportLogic("StrctArry:SetAll2:E001", Name + " " + StrTraceInt(byteOffset));
    return 0;
  }
  const FGridPoint undefined;
  for (LONG row = 0; row < rowCount_; ++row) SetGridPoint(row, byteOffset, undefined);
  return 1;
}
