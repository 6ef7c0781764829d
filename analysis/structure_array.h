#pragma once
// FStructureArray: rows of a fixed byte size in one block of memory, read and written by byte
// offset within a row (the analyses keep their per-fix columns so). The array knows rows and
// offsets, never what a column means. An offset past the row width lands in the next row; a
// value must lie wholly inside the block.
//
// Stored after the "structure array" record format: field 3 the block (byte count, bytes),
// field 4 the row size, field 5 the array name.
#include <cstring>

#include "foundation/virtual_block.h"
#include "geo/grid_point.h"

class FDecimalList;
class FFieldList;
class FGridCircle;
class FGridPolyline;
class FULarge;
class FTime;
struct FStructureArrayKind;

class FStructureArray : public FVirtual {
 public:
  // Without a row size no rows until Allocate; a row size given here is the one SetRowCount
  // allocates with.
  explicit FStructureArray(const CString& name, LONG rowSize = 0);

  // Row size × row count zero-filled bytes in place of the old block; a non-empty name becomes
  // the array name. False (reported) for a row size of 0, a count of 0 or less, or no block.
  BOOL Allocate(LONG rowSize, LONG rowCount, const CString& name);
  // Allocate with the row size held; 0 rows frees the block.
  BOOL SetRowCount(LONG rows);
  LONG GetRowSize() const { return rowSize_; }
  // Whole rows of the block; 0 without a positive row size.
  LONG GetRowCount() const { return rowSize_ > 0 && GetBlock() ? GetSize() / rowSize_ : 0; }
  CString GetDisplayName() const override { return arrayName_; }

  // Addresses; none (the row test reported) outside the array.
  float* AddressOfFloat(LONG row, LONG offset) const;
  double* AddressOfDecimal(LONG row, LONG offset) const;
  LONG* AddressOfInteger(LONG row, LONG offset) const;
  WORD* AddressOfWord(LONG row, LONG offset) const;
  BYTE* AddressOfGridPoint(LONG row, LONG offset) const;

  // Single values; a read outside gives 0 (the undefined point), a write stores nothing. A cell
  // inside is read or written here, in the caller; only one outside takes the reporting call.
  BOOL SetFloatAt(LONG row, LONG offset, float value) { return Put(row, offset, value) || SetFloatOutside(row, offset, value); }
  float GetFloat(LONG row, LONG offset) const {
    float value;
    return Take(row, offset, value) ? value : GetFloatOutside(row, offset);
  }
  BOOL SetDecimalAt(LONG row, LONG offset, double value) {
    return Put(row, offset, value) || SetDecimalOutside(row, offset, value);
  }
  double GetDecimal(LONG row, LONG offset) const {
    double value;
    return Take(row, offset, value) ? value : GetDecimalOutside(row, offset);
  }
  BOOL SetIntegerAt(LONG row, LONG offset, LONG value) {
    return Put(row, offset, value) || SetIntegerOutside(row, offset, value);
  }
  LONG GetInteger(LONG row, LONG offset) const {
    LONG value;
    return Take(row, offset, value) ? value : GetIntegerOutside(row, offset);
  }
  BOOL SetWordAt(LONG row, LONG offset, WORD value) { return Put(row, offset, value) || SetWordOutside(row, offset, value); }
  WORD GetWord(LONG row, LONG offset) const {
    WORD value;
    return Take(row, offset, value) ? value : GetWordOutside(row, offset);
  }
  BOOL SetGridPointAt(LONG row, LONG offset, const FGridPoint& point) {
    return Put(row, offset, StoredPoint{point.GetX(), point.GetY()}) || SetGridPointOutside(row, offset, point);
  }
  FGridPoint GetGridPoint(LONG row, LONG offset) const {
    StoredPoint point;
    return Take(row, offset, point) ? FGridPoint(point.x, point.y) : GetGridPointOutside(row, offset);
  }
  BOOL SetFloat(LONG row, LONG offset, float value) { return SetFloatAt(row, offset, value); }

  // The integer as seconds, with the duration picture.
  FTime GetTime(LONG row, LONG offset) const;
  // Radius ≤ 0: radius -1 about the undefined point, the centre not read.
  FGridCircle GetGridCircle(LONG row, LONG radiusOffset, LONG centreOffset) const;
  WORD TestFlags(LONG row, LONG offset, WORD mask) const;
  BOOL HasFlags(LONG row, LONG offset, WORD mask) const;
  // The per-fix loops set flags on every row: a cell inside is done here, in the caller.
  BOOL SetFlagAt(LONG row, LONG offset, WORD bits) {
    WORD value;
    return (Take(row, offset, value) && Put(row, offset, static_cast<WORD>(value | bits))) ||
           SetFlagOutside(row, offset, bits);
  }
  BOOL SetFlagOn(LONG first, LONG last, LONG offset, WORD bits);
  BOOL SetDecimalRange(LONG first, LONG last, LONG offset, double value);
  BOOL SetAllGridPoints(LONG offset, const FGridPoint& point);
  // Row i takes value i; rows past the list's end 0.0.
  void SetDecimalColumn(LONG offset, const FDecimalList& values);
  // Row i takes point i of the polyline, for every row.
  void SetGridPointColumn(LONG offset, const FGridPolyline& points);
  void CopyDecimalColumn(FDecimalList& values, LONG offset) const;
  // Undefined points are left out.
  void CopyGridPointColumn(FGridPolyline& points, LONG offset) const;
  // Over the rows first..last (an index range, or any pair of rows); the float sum in single
  // precision. 0.0 (reported) when last lies below first or an end is undefined; rows outside
  // the array add nothing, after one report.
  float GetFloatSum(const FULarge& rows, LONG offset) const;
  double GetDecimalSum(const FULarge& rows, LONG offset) const;
  double GetDecimalMean(const FULarge& rows, LONG offset) const;

  int GetBufferLength(FBuffer* buffer, const FFieldList* format) override;
  int AssignTo(FBuffer* buffer, const FFieldList* format) override;
  int ExtractFrom(FBuffer* buffer, const FFieldList* format) override;

 private:
  using Kind = FStructureArrayKind;
  // The cell of that many bytes when it lies wholly inside a row of the block; else null.
  BYTE* CellInside(LONG row, LONG offset, LONG width) const {
    BYTE* const block = GetBlock();
    const LONGLONG size = GetSize();
    const LONGLONG position = static_cast<LONGLONG>(row) * rowSize_ + offset;
    if (block && row >= 0 && rowSize_ > 0 && position >= 0 && (static_cast<LONGLONG>(row) + 1) * rowSize_ <= size &&
        position + width <= size)
      return block + position;
    return nullptr;
  }
  // A grid point's cell: its x and y.
  struct StoredPoint {
    double x;
    double y;
  };
  // Values are copied byte-wise: rows carry no alignment.
  template <typename T>
  bool Put(LONG row, LONG offset, T value) {
    BYTE* at = CellInside(row, offset, static_cast<LONG>(sizeof value));
    if (at) std::memcpy(at, &value, sizeof value);
    return at != nullptr;
  }
  template <typename T>
  bool Take(LONG row, LONG offset, T& value) const {
    const BYTE* at = CellInside(row, offset, static_cast<LONG>(sizeof value));
    if (at) std::memcpy(&value, at, sizeof value);
    return at != nullptr;
  }
  // The reporting paths of the single values.
  BOOL SetFloatOutside(LONG row, LONG offset, float value);
  float GetFloatOutside(LONG row, LONG offset) const;
  BOOL SetDecimalOutside(LONG row, LONG offset, double value);
  double GetDecimalOutside(LONG row, LONG offset) const;
  BOOL SetIntegerOutside(LONG row, LONG offset, LONG value);
  LONG GetIntegerOutside(LONG row, LONG offset) const;
  BOOL SetWordOutside(LONG row, LONG offset, WORD value);
  WORD GetWordOutside(LONG row, LONG offset) const;
  BOOL SetFlagOutside(LONG row, LONG offset, WORD bits);
  BOOL SetGridPointOutside(LONG row, LONG offset, const FGridPoint& point);
  FGridPoint GetGridPointOutside(LONG row, LONG offset) const;
  // The address of the kind's bytes at (row, offset); null outside, the row test reported when
  // asked.
  BYTE* Address(LONG row, LONG offset, const Kind& kind, bool report) const;
  BYTE* AddressFor(const char* site, LONG row, LONG offset, const Kind& kind) const;
  template <typename T>
  BOOL Store(LONG row, LONG offset, T value, const Kind& kind);
  template <typename T>
  T Load(LONG row, LONG offset, const Kind& kind) const;
  CString Where(LONG row, LONG offset) const;
  // The fields of the format in order, written (Self const, an FFieldWriter) or read (an
  // FFieldReader); nested formats followed to a depth of 8.
  template <class Self, class Io>
  static int WalkFields(Self& self, const Io& io, const FFieldList* format, int depth);

  LONG rowSize_;
  CString arrayName_;
};
