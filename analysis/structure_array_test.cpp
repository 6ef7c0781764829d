// Structure arrays: allocation, typed values by row and offset with their failure sites,
// column operations and sums, and the stored form after the "structure array" format.
#include "analysis/structure_array.h"

#include <cstring>
#include <memory>

#include "analysis/decimal_list.h"
#include "analysis/test_reports.h"
#include "foundation/block_buffer.h"
#include "foundation/dictionary.h"
#include "foundation/index_range.h"
#include "foundation/integer_range.h"
#include "foundation/record_format.h"
#include "foundation/test_block_files.h"
#include "foundation/time_of_day.h"
#include "geo/grid_circle.h"
#include "geo/grid_polyline.h"
#include "gtest/gtest.h"
#include "messages/test_log.h"

namespace {

using platform::testing::ShownMessageBoxes;

// A fresh array has row size 0, so its reads miss the in-place copy and take the reporting path.
// The test also pins that a refused shape changes neither the name nor the row size.
TEST(StructureArray, AllocatesRowsAndRefusesEmptyShapes) {
  StartedApplication started;
  FStructureArray array("Calculation");
  EXPECT_EQ(array.GetRowCount(), 0);
  EXPECT_EQ(array.GetFloat(0, 0), 0.0f);  // row 0 is not below 0, but not below the count
  // One failed read leaves two reports: the address lookup says why the row was refused, then the
  // getter names itself. Both sites are part of the expected behaviour.
  EXPECT_TRUE(WasReported("StrctArry:AddrFlot:E002"));
  EXPECT_TRUE(WasReported("StrctArry:GetFlot:E001"));
  EXPECT_TRUE(array.GetGridPoint(0, 0).IsUndefined());
  EXPECT_TRUE(WasReported("StrctArry:GetGpnt:E001"));

  platform::testing::ResetHarness();
  EXPECT_FALSE(array.Allocate(0, 5, "x"));
  EXPECT_TRUE(WasReported("StrctArry:Alloc:E001A"));
  // The row size 8 and the name "x" are valid by themselves, yet neither may stick when the count
  // is refused. Both are checked just below.
  EXPECT_FALSE(array.Allocate(8, 0, "x"));
  EXPECT_TRUE(WasReported("StrctArry:Alloc:E001B"));
  EXPECT_EQ(array.GetDisplayName(), "Calculation");
  EXPECT_EQ(array.GetRowSize(), 0);

  ASSERT_TRUE(array.Allocate(20, 6, ""));
  EXPECT_EQ(array.GetDisplayName(), "Calculation");  // an empty name keeps the old one
  EXPECT_EQ(array.GetRowCount(), 6);
  EXPECT_EQ(array.GetName(), "");                     // the item's own name stays empty
  // 7 × 3 = 21 bytes: a row size need not be a multiple of any value's size, because cells are
  // copied byte by byte.
  ASSERT_TRUE(array.Allocate(7, 3, "Analysis"));
  EXPECT_EQ(array.GetDisplayName(), "Analysis");
  EXPECT_EQ(array.GetSize(), 21);

  // A row count past 256 MiB is refused, and the array then has no rows.
  platform::testing::ResetHarness();
  // 140 × 0x7FFFFFFF does not fit a 32-bit LONG; wrapped it would be -140, so the size has to be
  // judged in a wider type. The 21-byte block from the call before must be gone as well, hence the
  // row count of 0.
  EXPECT_FALSE(array.Allocate(140, 0x7FFFFFFF, ""));
  EXPECT_TRUE(WasReported("StrctArry:Alloc:E002"));
  EXPECT_EQ(array.GetRowCount(), 0);
}

TEST(StructureArray, ValuesLieAtRowTimesSizePlusOffset) {
  StartedApplication started;
  FStructureArray array("Analysis");
  ASSERT_TRUE(array.Allocate(20, 4, ""));
  // Row 1 starts at byte 20, so this float fills bytes 22 to 25. The same cell is read below as
  // (0, 22) and straight from the block at byte 22.
  EXPECT_TRUE(array.SetFloatAt(1, 2, 1.5f));
  EXPECT_TRUE(array.SetDecimalAt(1, 7, -2.25));  // unaligned
  EXPECT_TRUE(array.SetIntegerAt(3, 0, 3661));
  // Bytes 18 and 19, the last two of row 0. They end just before the float's row begins, so none
  // of the values stored here overlap.
  EXPECT_TRUE(array.SetWordAt(0, 18, 0x0301));
  EXPECT_TRUE(array.SetGridPointAt(2, 2, FGridPoint(400000.5, 200000.25)));
  EXPECT_EQ(array.GetFloat(1, 2), 1.5f);
  EXPECT_EQ(array.GetFloat(0, 22), 1.5f);  // an offset past the row lands in the next row
  EXPECT_EQ(array.GetInteger(3, 0), 3661);
  EXPECT_EQ(array.GetTime(3, 0).GetSeconds(), 3661);
  EXPECT_EQ(array.GetWord(0, 18), 0x0301);
  EXPECT_EQ(array.GetGridPoint(2, 2).GetX(), 400000.5);
  EXPECT_EQ(array.GetDecimal(1, 7), -2.25);
  float stored;
  // Reading the raw block proves the layout itself; a setter and getter that shared the same wrong
  // position would still agree with each other.
  std::memcpy(&stored, array.GetBlock() + 22, 4);
  EXPECT_EQ(stored, 1.5f);
  EXPECT_EQ(array.AddressOfWord(0, 18), reinterpret_cast<WORD*>(array.GetBlock() + 18));
  EXPECT_TRUE(ShownMessageBoxes().empty());

  // Flags.
  EXPECT_EQ(array.TestFlags(0, 18, 0), 0);
  EXPECT_TRUE(array.HasFlags(0, 18, 0));
  EXPECT_TRUE(array.HasFlags(0, 18, 0x0101));
  // 0x0301 holds 0x0100 but not 0x0002. HasFlags wants every bit of the mask, so one missing bit
  // fails it, while a mask of 0 holds for whatever is stored.
  EXPECT_FALSE(array.HasFlags(0, 18, 0x0102));
  EXPECT_TRUE(array.SetFlagOn(3, 3, 18, 0x0004));
  EXPECT_EQ(array.GetWord(3, 18), 0x0004);
  EXPECT_EQ(array.GetWord(2, 18), 0);
  // An inverted range is refused before any row is touched: 0x0008 shows up in neither row 2 nor
  // row 3.
  EXPECT_FALSE(array.SetFlagOn(3, 2, 18, 0x0008));
  EXPECT_TRUE(WasReported("StrctArry:SetOnAt:E001A"));
  EXPECT_EQ(array.GetWord(2, 18) | array.GetWord(3, 18), 0x0004);

  // Failures: a row below 0, past the count, a value running past the block.
  platform::testing::ResetHarness();
  // The address site tells the two row failures apart: E001 for a row below 0, E002 for one at or
  // past the count, as row 4 of 4 shows below.
  EXPECT_FALSE(array.SetDecimalAt(-1, 0, 1.0));
  EXPECT_TRUE(WasReported("StrctArry:AddrDec:E001"));
  EXPECT_TRUE(WasReported("StrctArry:SetAt1:E001"));
  EXPECT_FALSE(array.SetIntegerAt(4, 0, 1));
  EXPECT_TRUE(WasReported("StrctArry:AddrInt:E002"));
  EXPECT_TRUE(WasReported("StrctArry:SetAt3:E001"));
  EXPECT_FALSE(array.SetGridPointAt(3, 8, FGridPoint(1, 1)));  // 68 + 16 > 80
  EXPECT_TRUE(WasReported("StrctArry:SetAt5:E001"));
  // Row 3 exists, but 3 × 20 + 16 + 8 = 84 passes the 80 bytes of the block, so there is no
  // address to hand out.
  EXPECT_EQ(array.AddressOfDecimal(3, 16), nullptr);
  EXPECT_EQ(array.GetWord(-3, 0), 0);
  EXPECT_TRUE(WasReported("StrctArry:GetWrd:E001"));
}

TEST(StructureArray, ColumnsSumsAndCircles) {
  StartedApplication started;
  FStructureArray array("Calculation");
  // The 64-byte row holds decimals at 0 and 40 and grid points of 16 bytes at 8 and 24. The cells
  // do not overlap, so each column can be filled without disturbing the others.
  ASSERT_TRUE(array.Allocate(64, 5, ""));
  FDecimalList radii;
  // Three values for five rows: rows 3 and 4 are filled with 0.0, and the copy taken back has five
  // entries, one per row.
  for (double r : {0.0, 80.0, 120.0}) radii.Add(r);
  array.SetDecimalColumn(0, radii);
  EXPECT_EQ(array.GetDecimal(2, 0), 120.0);
  EXPECT_EQ(array.GetDecimal(4, 0), 0.0);
  FDecimalList copied;
  array.CopyDecimalColumn(copied, 0);
  EXPECT_EQ(copied.GetCount(), 5);
  EXPECT_EQ(copied.GetValueAt(1), 80.0);

  EXPECT_TRUE(array.SetAllGridPoints(8, FGridPoint()));
  array.SetGridPointAt(1, 8, FGridPoint(10, 20));
  array.SetGridPointAt(3, 8, FGridPoint(10, 20));
  FGridPolyline centres;
  array.CopyGridPointColumn(centres, 8);
  EXPECT_EQ(centres.GetCount(), 2);  // undefined ones left out, the repeat kept
  FGridPolyline line;
  // Point i is (i, -i), so a y of -4 in row 4 shows that rows and points are paired by index.
  for (int i = 0; i < 5; ++i) line.AddPoint(FDecPoint(i, -i), FALSE);
  array.SetGridPointColumn(24, line);
  EXPECT_EQ(array.GetGridPoint(4, 24).GetY(), -4);

  const FGridCircle none = array.GetGridCircle(0, 0, 8);  // radius 0: centre not read
  EXPECT_EQ(none.GetRadius(), -1);
  EXPECT_TRUE(none.GetCentre().IsUndefined());
  const FGridCircle circle = array.GetGridCircle(1, 0, 8);
  EXPECT_EQ(circle.GetRadius(), 80);
  EXPECT_EQ(circle.GetCentre().GetY(), 20);

  platform::testing::ResetHarness();
  // 2.5 is exact in binary, so the sum of three rows can be compared with 7.5 without a tolerance.
  EXPECT_TRUE(array.SetDecimalRange(1, 3, 40, 2.5));
  EXPECT_EQ(array.GetDecimalSum(FIndexRange(1, 3), 40), 7.5);
  EXPECT_EQ(array.GetDecimalMean(FIndexRange(2, 2), 40), 2.5);
  EXPECT_EQ(array.GetDecimalMean(FIntegerRange(3, 1), 40), 0.0);
  EXPECT_TRUE(WasReported("StrctArry:GetDecMn:E001"));
  EXPECT_FALSE(array.SetDecimalRange(3, 1, 40, 1.0));
  EXPECT_TRUE(WasReported("StrctArry:SetAt2:E001"));
  EXPECT_EQ(array.GetDecimalSum(FIntegerRange(3, 1), 40), 0.0);
  EXPECT_TRUE(WasReported("StrctArry:GetDecSum:E001"));
  // Rows outside add nothing after their report, however far the range reaches.
  platform::testing::ResetHarness();
  // Rows 2 and 3 give 5.0, and row 4 still holds the zero from Allocate. The range ends about two
  // thousand million rows further on, so the sum must not visit and report each of them.
  EXPECT_EQ(array.GetDecimalSum(FIntegerRange(2, 0x7FFFFFF0), 40), 5.0);
  EXPECT_TRUE(WasReported("StrctArry:AddrDec:E002"));
  EXPECT_EQ(array.GetDecimalSum(FIntegerRange(), 40), 0.0);

  // The last row's point runs past the block: refused there, the rows before keep it.
  FStructureArray narrow("narrow");
  // Row 1's point takes bytes 28 to 43 and fits. Row 2's would take 48 to 63 of a 60-byte block,
  // so the call returns FALSE although the earlier rows were written.
  ASSERT_TRUE(narrow.Allocate(20, 3, ""));
  EXPECT_FALSE(narrow.SetAllGridPoints(8, FGridPoint(1, 1)));
  EXPECT_TRUE(WasReported("StrctArry:SetAll2:E001"));
  EXPECT_EQ(narrow.GetGridPoint(1, 8).GetX(), 1);
  // With no rows there is no cell to refuse, so filling them counts as success.
  EXPECT_TRUE(FStructureArray("rowless").SetAllGridPoints(0, FGridPoint(1, 1)));

  // Single precision: 0.1f added ten thousand times drifts from the double sum.
  FStructureArray floats("floats");
  ASSERT_TRUE(floats.Allocate(4, 10000, ""));
  for (LONG row = 0; row < 10000; ++row) floats.SetFloatAt(row, 0, 0.1f);
  const float sum = floats.GetFloatSum(FIndexRange(0, 9999), 0);
  double wide = 0;
  // The double sum adds the same stored floats, so the difference comes from rounding after each
  // addition and not from storing 0.1 as a float.
  for (LONG row = 0; row < 10000; ++row) wide += floats.GetFloat(row, 0);
  EXPECT_NE(static_cast<double>(sum), wide);
  EXPECT_NEAR(sum, 1000.0f, 1.0f);
}

TEST(StructureArray, StoredArraysReadBackWithTheirRowsSizeAndName) {
  StartedApplication started;
  FDictionary dictionary;
  const FFieldList* format = dictionary.FindFormat("structure array");
  ASSERT_NE(format, nullptr);
  FStructureArray array("Analysis");
  ASSERT_TRUE(array.Allocate(20, 3, ""));
  array.SetFloatAt(2, 12, 3.25f);
  array.SetWordAt(1, 0, 0x0201);
  FBuffer out(256);
  // The length announced must equal what AssignTo then writes, which the position check below
  // confirms.
  const int length = array.GetBufferLength(&out, format);
  EXPECT_EQ(length, 60 + 4 + 4 + 4 + 12);  // "Analysis" and its NUL padded to 12
  ASSERT_TRUE(array.AssignTo(&out, format));
  EXPECT_EQ(out.GetPosition(), length);

  // The second buffer is exactly as long as the record, so the read has no spare bytes behind it
  // to lean on.
  FBuffer in(out.GetPosition());
  std::memcpy(in.GetData(), out.GetData(), static_cast<size_t>(out.GetPosition()));
  // The target starts without name or rows, so whatever matches afterwards came from the record.
  FStructureArray read("");
  ASSERT_TRUE(read.ExtractFrom(&in, format));
  EXPECT_EQ(read.GetRowSize(), 20);
  EXPECT_EQ(read.GetRowCount(), 3);
  EXPECT_EQ(read.GetDisplayName(), "Analysis");
  EXPECT_EQ(std::memcmp(read.GetBlock(), array.GetBlock(), 60), 0);
  EXPECT_EQ(read.GetFloat(2, 12), 3.25f);
  EXPECT_TRUE(ShownMessageBoxes().empty());

  // No format; a stored block of 0 bytes.
  EXPECT_EQ(array.GetBufferLength(&out, nullptr), 0);
  EXPECT_TRUE(WasReported("StrctArry:GetBufLen:E001"));
  EXPECT_FALSE(array.AssignTo(&out, nullptr));
  EXPECT_TRUE(WasReported("StrctArry:AsgnTo:E001"));
  FBuffer empty(32);  // zero-filled: a byte count of 0 first
  EXPECT_FALSE(read.ExtractFrom(&empty, format));
  EXPECT_TRUE(WasReported("StrctArry:ExtFrm:E002"));
}

}  // namespace
