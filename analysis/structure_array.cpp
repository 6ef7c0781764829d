/*
 * Keeps a table as one raw byte block held by FVirtual, in rows of rowSize_ bytes, and finds a
 * cell by its row and byte offset. Typed reads and writes go through Load and Store, which ask
 * AddressFor for the cell's place; a cell outside the block is reported, the write returns FALSE
 * and the read yields a default value. A block must come from Allocate or from a buffer first,
 * since without one no cell is inside. Column fills and sums build on these accesses, and a single
 * field walk both writes the table to a buffer and reads it back.
 */
#include "analysis/structure_array.h"

#include <algorithm>
#include <cstring>

#include "analysis/analysis_describers.h"
#include "analysis/decimal_list.h"
#include "foundation/block_buffer.h"
#include "foundation/record_format.h"
#include "foundation/reporting.h"
#include "foundation/time_of_day.h"
#include "foundation/value_kinds.h"
#include "geo/grid_circle.h"
#include "geo/grid_polyline.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "messages/value_describers.h"
#include "storage/field_io.h"

namespace {

// Ids by which a format's fields are matched to the block, the row size and the name.
// GetBufferLength and WalkFields both switch on them, so a field treated specially in one needs
// its counterpart in the other.
constexpr LONG kFieldBlock = 3;
constexpr LONG kFieldRowSize = 4;
constexpr LONG kFieldArrayName = 5;

}  // namespace

// The sites and the width of one kind of value.
struct FStructureArrayKind {
  // Bytes the bounds test reserves for a value. Store and Load copy sizeof their type instead, so
  // the two must agree for each kind.
  LONG width;
  // Reported for a row below 0; beyondSite covers rows from 0 up that are not whole in the block,
  // which includes any such row while there is no block.
  const char* belowSite;
  const char* beyondSite;
  const char* setSite;
  const char* getSite;
};

namespace {

using Kind = FStructureArrayKind;
const Kind kFloat{4, "StrctArry:AddrFlot:E001", "StrctArry:AddrFlot:E002", "StrctArry:SetAt0:E001",
                  "StrctArry:GetFlot:E001"};
const Kind kDecimal{8, "StrctArry:AddrDec:E001", "StrctArry:AddrDec:E002", "StrctArry:SetAt1:E001",
                    "StrctArry:GetDec:E001"};
const Kind kInteger{4, "StrctArry:AddrInt:E001", "StrctArry:AddrInt:E002", "StrctArry:SetAt3:E001",
                    "StrctArry:GetInt:E001"};
const Kind kWord{2, "StrctArry:AddrWrd:E001", "StrctArry:AddrWrd:E002", "StrctArry:SetAt4A:E001",
                 "StrctArry:GetWrd:E001"};
const Kind kGridPoint{16, "StrctArry:AddrGpnt:E001", "StrctArry:AddrGpnt:E002", "StrctArry:SetAt5:E001",
                      "StrctArry:GetGpnt:E001"};

}  // namespace

// Takes no memory: the row size given here is what a later SetRowCount multiplies by.
FStructureArray::FStructureArray(const CString& name, LONG rowSize) : rowSize_(rowSize), arrayName_(name) {}

// The two argument tests return before anything changes, so the former block, row size and name
// survive them. A refusal by FVirtual comes later: the new row size and name then stay, but the
// block is gone.
BOOL FStructureArray::Allocate(LONG rowSize, LONG rowCount, const CString& name) {
  const CString detail = StrJoin(name, StrTraceLong(rowSize), StrTraceLong(rowCount));
  if (rowSize == 0) {
    ReportLogic("StrctArry:Alloc:E001A", detail);
    return FALSE;
  }
  if (rowCount <= 0) {
    ReportLogic("StrctArry:Alloc:E001B", detail);
    return FALSE;
  }
  rowSize_ = rowSize;
  // An empty name keeps the present one, which is how SetRowCount resizes without renaming.
  if (!name.IsEmpty()) arrayName_ = name;
  // A product past the 32 bits (or a negative row size) is refused like any size too large.
  const LONGLONG bytes = static_cast<LONGLONG>(rowSize) * rowCount;
  // 70000 rows of 70000 bytes make 4,900,000,000, which would wrap to 605,032,704 in a DWORD and
  // pass for a valid size. The 64-bit product is compared first, and anything out of range becomes
  // kMaxSize + 1 for FVirtual to refuse.
  const DWORD size = bytes > 0 && bytes <= static_cast<LONGLONG>(kMaxSize) ? static_cast<DWORD>(bytes) : kMaxSize + 1;
  if (!FVirtual::Allocate(size)) {
    Free();
    ReportMemory("StrctArry:Alloc:E002", StrJoin(arrayName_, StrTraceLong(rowSize), StrTraceLong(rowCount)));
    return FALSE;
  }
  return TRUE;
}

// Zero rows is a valid request that frees the block but keeps rowSize_, so the table can be given
// rows again later. A negative count goes on to Allocate, which reports it and leaves the block
// alone.
BOOL FStructureArray::SetRowCount(LONG rows) {
  if (rows == 0) {
    Free();
    return TRUE;
  }
  return Allocate(rowSize_, rows, CString());
}

CString FStructureArray::Where(LONG row, LONG offset) const {
  return StrJoin(arrayName_, StrTraceLong(row), StrTraceLong(offset));
}

// Gives the cell's address, or null when its row or its bytes fall outside. With report set, only
// a bad row is reported here; a bad offset returns null silently, and the caller has to report it.
BYTE* FStructureArray::Address(LONG row, LONG offset, const Kind& kind, bool report) const {
  // Row r is whole in the block when (r + 1) × row size fits: the row test without a division.
  const bool inside = row >= 0 && rowSize_ > 0 && GetBlock() &&
                      (static_cast<LONGLONG>(row) + 1) * rowSize_ <= static_cast<LONGLONG>(GetSize());
  if (!inside) {
    if (report && row < 0) ReportLogic(kind.belowSite, StrJoin(StrTraceLong(row), StrTraceLong(offset)));
    if (report && row >= 0)
      ReportLogic(kind.beyondSite, StrJoin(StrTraceLong(row), StrTraceLong(GetRowCount()), StrTraceLong(offset)));
    return nullptr;
  }
  const LONGLONG position = static_cast<LONGLONG>(row) * rowSize_ + offset;
  // The offset is held to the block, not to its row. With 10 rows of 16 bytes, an 8-byte value at
  // row 9, offset 12 would end at 164 of 160 and is refused, while at row 8 it ends at 148 and is
  // accepted, reaching into row 9.
  if (position < 0 || position + kind.width > GetSize()) return nullptr;
  return GetBlock() + position;
}

// A failed access reports the operation, then the row test of the address. The analyses address
// millions of cells a run: a cell inside is found without a call.
BYTE* FStructureArray::AddressFor(const char* site, LONG row, LONG offset, const Kind& kind) const {
  // This test repeats the conditions of Address in one expression; a change to the bounds rule has
  // to be made in both.
  BYTE* const block = GetBlock();
  const LONGLONG size = GetSize();
  const LONGLONG position = static_cast<LONGLONG>(row) * rowSize_ + offset;
  if (block && row >= 0 && rowSize_ > 0 && position >= 0 && (static_cast<LONGLONG>(row) + 1) * rowSize_ <= size &&
      position + kind.width <= size)
    return block + position;
  BYTE* at = Address(row, offset, kind, false);
  if (!at) {
    ReportLogic(site, Where(row, offset));
    // Called for its report alone, the result being dropped. When the row is good and the offset
    // is not, it adds nothing to the report above.
    Address(row, offset, kind, true);
  }
  return at;
}

// Unlike Load and Store, the AddressOf functions report just the row test, so null can come back
// for a bad offset without any report. The pointer leads into the block and is no longer valid
// once the block is freed.
float* FStructureArray::AddressOfFloat(LONG row, LONG offset) const {
  return reinterpret_cast<float*>(Address(row, offset, kFloat, true));
}
double* FStructureArray::AddressOfDecimal(LONG row, LONG offset) const {
  return reinterpret_cast<double*>(Address(row, offset, kDecimal, true));
}
LONG* FStructureArray::AddressOfInteger(LONG row, LONG offset) const {
  return reinterpret_cast<LONG*>(Address(row, offset, kInteger, true));
}
WORD* FStructureArray::AddressOfWord(LONG row, LONG offset) const {
  return reinterpret_cast<WORD*>(Address(row, offset, kWord, true));
}
BYTE* FStructureArray::AddressOfGridPoint(LONG row, LONG offset) const { return Address(row, offset, kGridPoint, true); }

// Values are copied byte-wise: rows carry no alignment.
template <typename T>
BOOL FStructureArray::Store(LONG row, LONG offset, T value, const Kind& kind) {
  BYTE* at = AddressFor(kind.setSite, row, offset, kind);
  if (!at) return FALSE;
  std::memcpy(at, &value, sizeof value);
  return TRUE;
}

template <typename T>
T FStructureArray::Load(LONG row, LONG offset, const Kind& kind) const {
  // Value-initialised, so a failed read gives 0, which a caller cannot tell from a stored 0 except
  // by the report.
  T value{};
  const BYTE* at = AddressFor(kind.getSite, row, offset, kind);
  if (at) std::memcpy(&value, at, sizeof value);
  return value;
}

BOOL FStructureArray::SetFloatOutside(LONG row, LONG offset, float value) { return Store(row, offset, value, kFloat); }
float FStructureArray::GetFloatOutside(LONG row, LONG offset) const { return Load<float>(row, offset, kFloat); }
BOOL FStructureArray::SetDecimalOutside(LONG row, LONG offset, double value) {
  return Store(row, offset, value, kDecimal);
}
double FStructureArray::GetDecimalOutside(LONG row, LONG offset) const { return Load<double>(row, offset, kDecimal); }
BOOL FStructureArray::SetIntegerOutside(LONG row, LONG offset, LONG value) {
  return Store(row, offset, value, kInteger);
}
LONG FStructureArray::GetIntegerOutside(LONG row, LONG offset) const { return Load<LONG>(row, offset, kInteger); }
BOOL FStructureArray::SetWordOutside(LONG row, LONG offset, WORD value) { return Store(row, offset, value, kWord); }
WORD FStructureArray::GetWordOutside(LONG row, LONG offset) const { return Load<WORD>(row, offset, kWord); }

// The point is stored as a plain pair of coordinates, so the block holds bare bytes that can be
// copied and written out as they are.
BOOL FStructureArray::SetGridPointOutside(LONG row, LONG offset, const FGridPoint& point) {
  return Store(row, offset, StoredPoint{point.GetX(), point.GetY()}, kGridPoint);
}

FGridPoint FStructureArray::GetGridPointOutside(LONG row, LONG offset) const {
  const BYTE* at = AddressFor(kGridPoint.getSite, row, offset, kGridPoint);
  if (!at) return FGridPoint();
  StoredPoint point;
  std::memcpy(&point, at, sizeof point);
  return FGridPoint(point.x, point.y);
}

FTime FStructureArray::GetTime(LONG row, LONG offset) const { return FTime::FromSeconds(GetInteger(row, offset)); }

FGridCircle FStructureArray::GetGridCircle(LONG row, LONG radiusOffset, LONG centreOffset) const {
  const double radius = GetDecimal(row, radiusOffset);
  // A radius of 0 or less marks a row without a circle, answered by radius -1 around a default
  // point. A failed read of the radius gives 0 and ends here too, before the centre is read.
  if (radius <= 0) return FGridCircle(FGridPoint(), -1);
  return FGridCircle(GetGridPoint(row, centreOffset), radius);
}

WORD FStructureArray::TestFlags(LONG row, LONG offset, WORD mask) const {
  return static_cast<WORD>(GetWord(row, offset) & mask);
}

// All bits of the mask must be set: a word of 5 tested with mask 6 leaves 4, so TestFlags is
// non-zero but HasFlags is false. A mask of 0 is true for any word.
BOOL FStructureArray::HasFlags(LONG row, LONG offset, WORD mask) const { return TestFlags(row, offset, mask) == mask; }

// Reads the word, adds the bits and writes it back, so flags already set stay set.
BOOL FStructureArray::SetFlagOutside(LONG row, LONG offset, WORD bits) {
  return SetWordAt(row, offset, static_cast<WORD>(GetWord(row, offset) | bits));
}

// Both ends are included, so first equal to last sets one row.
BOOL FStructureArray::SetFlagOn(LONG first, LONG last, LONG offset, WORD bits) {
  if (last < first) {
    ReportLogic("StrctArry:SetOnAt:E001A", StrJoin(Where(first, last), StrTraceLong(offset), StrTraceWord(bits)));
    return FALSE;
  }
  BOOL all = TRUE;
  // The call stands left of the &&, so a failed row does not stop the rows after it; the result is
  // TRUE only if all succeeded.
  for (LONG row = first; row <= last; ++row) all = SetFlagAt(row, offset, bits) && all;
  return all;
}

BOOL FStructureArray::SetDecimalRange(LONG first, LONG last, LONG offset, double value) {
  if (last < first) {
    ReportLogic("StrctArry:SetAt2:E001", StrJoin(Where(first, last), StrTraceLong(offset), StrTraceDouble(value)));
    return FALSE;
  }
  BOOL all = TRUE;
  // As in SetFlagOn, the write comes before the &&, so the rest of the range is still filled after
  // a failure.
  for (LONG row = first; row <= last; ++row) all = SetDecimalAt(row, offset, value) && all;
  return all;
}

// An array without rows is a success with nothing written.
BOOL FStructureArray::SetAllGridPoints(LONG offset, const FGridPoint& point) {
  const LONG rows = GetRowCount();
  // A cell's place is linear in its row: with the first and the last row's cells inside, all
  // are, and the column is filled without a test per row.
  if (rows > 0 && Address(0, offset, kGridPoint, false) && Address(rows - 1, offset, kGridPoint, false)) {
    const StoredPoint stored{point.GetX(), point.GetY()};
    BYTE* at = GetBlock() + offset;
    for (LONG row = 0; row < rows; ++row, at += rowSize_) std::memcpy(at, &stored, sizeof stored);
    return TRUE;
  }
  // Reached when an end cell does not fit. With 3 rows of 24 bytes and offset 16, rows 0 and 1 end
  // at 32 and 56 of 72 and are written, row 2 would end at 80, and the fill stops there with
  // FALSE. The earlier rows keep the new point.
  for (LONG row = 0; row < rows; ++row) {
    if (!Address(row, offset, kGridPoint, true)) {
      ReportLogic("StrctArry:SetAll2:E001", StrJoin(arrayName_, StrTraceLong(offset), StrDescribeDecPoint(point)));
      return FALSE;
    }
    SetGridPointAt(row, offset, point);
  }
  return TRUE;
}

// The row count decides the length: a shorter list leaves 0 in the remaining rows, and surplus
// values of a longer one are ignored.
void FStructureArray::SetDecimalColumn(LONG offset, const FDecimalList& values) {
  const LONG rows = GetRowCount();
  POSITION pos = values.GetHeadPosition();
  for (LONG row = 0; row < rows; ++row)
    SetDecimalAt(row, offset, pos ? FDecimalList::FromElement(FPointerList::ElementAt(values.GetNext(pos))) : 0.0);
}

void FStructureArray::SetGridPointColumn(LONG offset, const FGridPolyline& points) {
  const LONG rows = GetRowCount();
  for (LONG row = 0; row < rows; ++row) SetGridPointAt(row, offset, points.GetAt(row));
}

// Appends in row order without emptying the list first, so values already in it stay ahead of the
// column.
void FStructureArray::CopyDecimalColumn(FDecimalList& values, LONG offset) const {
  const LONG rows = GetRowCount();
  for (LONG row = 0; row < rows; ++row) values.Add(GetDecimal(row, offset));
}

void FStructureArray::CopyGridPointColumn(FGridPolyline& points, LONG offset) const {
  const LONG rows = GetRowCount();
  for (LONG row = 0; row < rows; ++row) points.AddPoint(GetGridPoint(row, offset), FALSE);
}

namespace {

// The rows of a range to walk, or false (reported) for a refused range. Rows outside the
// array add 0 after their report, so one such read stands for all of them on each side.
bool RowsToSum(const FULarge& range, LONG rowCount, const char* site, const CString& detail, LONG& first, LONG& last,
               bool& below, bool& beyond) {
  first = range.GetLowInt();
  last = range.GetHighInt();
  if (last < first || range.GetLow() == kLargeUndefined || range.GetHigh() == kLargeUndefined) {
    ReportLogic(site, detail);
    return false;
  }
  // Both flags must be taken before the clamping below hides the overrun. For rows 8 to 12 of a
  // 10-row array, beyond is set and the walk becomes 8 to 9. With no rows at all, last becomes -1
  // and the walk is empty.
  below = first < 0;
  beyond = last >= rowCount;
  first = std::max<LONG>(first, 0);
  last = std::min<LONG>(last, rowCount - 1);
  return true;
}

}  // namespace

float FStructureArray::GetFloatSum(const FULarge& rows, LONG offset) const {
  LONG first, last;
  bool below, beyond;
  if (!RowsToSum(rows, GetRowCount(), "StrctArry:GetFlotSum:E001", CString(), first, last, below, beyond)) return 0.0f;
  float sum = 0.0f;
  // Row -1 stands for the rows below the array: the read adds 0 and is made for its report.
  if (below) sum += GetFloat(-1, offset);
  // The cells lie at rising places: inside at both ends, all are, and are read without a test.
  const BYTE* firstCell = first <= last ? CellInside(first, offset, static_cast<LONG>(sizeof(float))) : nullptr;
  // Both ends must be tested, because an offset can fit in the first row and run past the block in
  // the last. Otherwise the loop below reads cell by cell, with a report for each one outside.
  if (firstCell && CellInside(last, offset, static_cast<LONG>(sizeof(float)))) {
    for (LONG row = first; row <= last; ++row, firstCell += rowSize_) {
      float value;
      std::memcpy(&value, firstCell, sizeof value);
      sum += value;
    }
  } else {
    for (LONG row = first; row <= last; ++row) sum += GetFloat(row, offset);
  }
  if (beyond) sum += GetFloat(GetRowCount(), offset);
  return sum;
}

double FStructureArray::GetDecimalSum(const FULarge& rows, LONG offset) const {
  LONG first, last;
  bool below, beyond;
  if (!RowsToSum(rows, GetRowCount(), "StrctArry:GetDecSum:E001", CString(), first, last, below, beyond)) return 0.0;
  double sum = 0.0;
  if (below) sum += GetDecimal(-1, offset);
  for (LONG row = first; row <= last; ++row) sum += GetDecimal(row, offset);
  if (beyond) sum += GetDecimal(GetRowCount(), offset);
  return sum;
}

double FStructureArray::GetDecimalMean(const FULarge& rows, LONG offset) const {
  const LONG first = rows.GetLowInt();
  const LONG last = rows.GetHighInt();
  if (last < first) {
    ReportLogic("StrctArry:GetDecMn:E001", StrJoin(Where(first, last), StrTraceLong(offset)));
    return 0.0;
  }
  // The divisor is the length of the range asked for, not of the part inside: rows 8 to 12 of a
  // 10-row array divide the sum of two rows by 5. Converting to double first keeps the subtraction
  // from overflowing.
  return GetDecimalSum(rows, offset) / (static_cast<double>(last) - first + 1);
}

// The block and the name are measured from their present contents, so the length holds only until
// either changes. Other fields count at the buffer's empty length for them.
int FStructureArray::GetBufferLength(FBuffer* buffer, const FFieldList* format) {
  if (!format) {
    ReportLogic("StrctArry:GetBufLen:E001", CString());
    return 0;
  }
  int length = 0;
  for (int i = 0; i < format->GetFieldCount(); ++i) {
    const FFieldItem* field = format->GetField(i);
    if (field->GetId() == kFieldBlock)
      length += GetSize() + 4;
    else if (field->GetId() == kFieldArrayName)
      length += FBuffer::GetStringLength(arrayName_);
    else
      length += buffer->GetEmptyFieldLength(field);
  }
  return length;
}

// Writing and reading run the same walk with a different io object, which keeps field order and
// cases alike in both directions. Both return 1 for success and 0 after a report.
int FStructureArray::AssignTo(FBuffer* buffer, const FFieldList* format) {
  FFieldWriter writer(buffer);
  return WalkFields(*this, writer, format, 0);
}

int FStructureArray::ExtractFrom(FBuffer* buffer, const FFieldList* format) {
  FFieldReader reader(buffer);
  return WalkFields(*this, reader, format, 0);
}

// Takes the fields in format order, as each moves on through the same buffer. A failure stops the
// walk at once; when reading, members already filled keep their new values.
template <class Self, class Io>
int FStructureArray::WalkFields(Self& self, const Io& io, const FFieldList* format, int depth) {
  FBuffer* buffer = io.Buffer();
  // The depth bound ends a format that nests itself. The null test also serves nested calls, where
  // FindFormat may have found no format.
  if (!format || !buffer || depth > kDeepestNesting) {
    ReportLogic(io.Site("StrctArry:AsgnTo:E001", "StrctArry:ExtFrm:E001"), CString());
    return 0;
  }
  for (int i = 0; i < format->GetFieldCount(); ++i) {
    const FFieldItem* field = format->GetField(i);
    const int kind = field->GetKind();
    switch (field->GetId()) {
      case kFieldBlock:
        // The qualified calls reach the base class's transfer of the block by kind; the array's
        // own functions of these names take a format and would start another walk.
        if constexpr (Io::kReading) {
          // A stored block of 0 bytes cannot be allocated, so it does not read back either.
          if (!self.FVirtual::ExtractFrom(buffer, kind) || !self.GetBlock()) {
            ReportLogic("StrctArry:ExtFrm:E002", StrJoin(StrTraceInt(kind), DescribeBuffer(buffer), StrDescribeStructureArrayFields(self)));
            return 0;
          }
        } else if (!self.FVirtual::AssignTo(buffer, kind)) {
          ReportLogic("StrctArry:AsgnTo:E002", CString());
          return 0;
        }
        break;
      case kFieldRowSize:
        if (!io.Int(self.rowSize_, kind)) {
          ReportLogic(io.Site("StrctArry:AsgnTo:E003", "StrctArry:ExtFrm:E003"), CString());
          return 0;
        }
        break;
      case kFieldArrayName:
        if (!io.String(self.arrayName_, kind)) {
          ReportLogic(io.Site("StrctArry:AsgnTo:E004", "StrctArry:ExtFrm:E004"), CString());
          return 0;
        }
        break;
      default:
        if (kind == kKindStructure) {
          // A nested format works on the same array and buffer, so its fields can also hold the
          // block, the row size or the name.
          if (!WalkFields(self, io, buffer->FindFormat(field->GetDetail()), depth + 1)) return 0;
        } else {
          // A field with an unknown id is left to io, and the walk goes on without touching the
          // array's members.
          io.Other(kind);
        }
    }
  }
  return 1;
}
