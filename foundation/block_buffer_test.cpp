/*
 * Checks the buffer in memory: the exact bytes of each typed write, the refusal of wrong kinds and
 * of lengths that do not fit, and the layouts of empty values and formats. As a buffer has one
 * position for writing and reading, the usual path is to write into a roomy buffer, take the bytes
 * before its position with Written, and put them with Fill into a second one of exactly that size.
 * Nothing remaining there then proves that a read took neither too much nor too little.
 */
#include "foundation/block_buffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "foundation/record_format.h"
#include "foundation/test_block_files.h"
#include "messages/test_run.h"

namespace {

// Puts bytes at the start of a buffer's data, leaving the position at 0 for reading.
void Fill(FBuffer& buffer, const std::vector<BYTE>& bytes) {
  // The buffer must be at least as long as the bytes, since nothing is checked here; what lies
  // beyond them keeps the zeros of the allocation.
  std::memcpy(buffer.GetData(), bytes.data(), bytes.size());
}

std::vector<BYTE> Written(const FBuffer& buffer) {
  // Just the part before the position, so unused room in the buffer does not enter the comparison.
  return std::vector<BYTE>(buffer.GetData(), buffer.GetData() + buffer.GetPosition());
}

// Each typed write lays its value out little-endian, in exactly the bytes of its kind.
TEST(BlockBuffer, TypedWritesStoreLittleEndianBytes) {
  struct Case {
    const char* name;
    std::function<BOOL(FBuffer&)> write;
    std::vector<BYTE> bytes;
  };
  // The fill value 0x1AB is wider than a byte and must come out as AB. The strings lie on both
  // sides of the padding limit: "abc" and its NUL fill 4 bytes, while "abcd" needs 8.
  const std::vector<Case> cases = {
      {"fill", [](FBuffer& b) { return b.WriteFill(0x1AB, 3, kKindByte); }, {0xAB, 0xAB, 0xAB}},
      {"short", [](FBuffer& b) { return b.WriteShort(-2, kKindShort); }, {0xFE, 0xFF}},
      {"word", [](FBuffer& b) { return b.WriteWord(0x1234, kKindWord); }, {0x34, 0x12}},
      {"dword", [](FBuffer& b) { return b.WriteDword(0xA1B2C3D4u, kKindDword); }, {0xD4, 0xC3, 0xB2, 0xA1}},
      {"int", [](FBuffer& b) { return b.WriteInt(-1, kKindInt); }, {0xFF, 0xFF, 0xFF, 0xFF}},
      {"double", [](FBuffer& b) { return b.WriteDouble(1.0, kKindDouble); }, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
      {"empty string", [](FBuffer& b) { return b.WriteString("", kKindString); }, {4, 0, 0, 0, 0, 0, 0, 0}},
      {"three letters", [](FBuffer& b) { return b.WriteString("abc"); }, {4, 0, 0, 0, 'a', 'b', 'c', 0}},
      {"four letters", [](FBuffer& b) { return b.WriteString("abcd"); },
       {8, 0, 0, 0, 'a', 'b', 'c', 'd', 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    // A new buffer for each case, so that the written bytes start at 0.
    FBuffer buffer(32);
    ASSERT_TRUE(c.write(buffer)) << c.name;
    EXPECT_EQ(Written(buffer), c.bytes) << c.name;
  }
}

TEST(BlockBuffer, KindCodeMustMatchOrBeZero) {
  FBuffer buffer(16);
  // Both kinds take 4 bytes, so it is the kind alone that makes this fail.
  EXPECT_FALSE(buffer.WriteInt(7, kKindDword));
  EXPECT_EQ(buffer.GetPosition(), 0);
  EXPECT_TRUE(buffer.WriteInt(7, kKindNone));
  EXPECT_FALSE(buffer.WriteString("x", kKindInt));

  FBuffer in(4);
  Fill(in, {7, 0, 0, 0});
  DWORD dword = 0;
  LONG value = 0;
  EXPECT_FALSE(in.ReadDword(dword, kKindInt));
  EXPECT_EQ(in.GetPosition(), 0);
  // The refused read and the peek both leave the position at 0, which is why ReadInt still finds
  // the same value.
  EXPECT_TRUE(in.PeekInt(value, kKindInt));
  EXPECT_EQ(in.GetPosition(), 0);
  EXPECT_TRUE(in.ReadInt(value, kKindInt));
  EXPECT_EQ(value, 7);
}

TEST(BlockBuffer, ValuesReadBackAsWritten) {
  FBuffer buffer(64);
  ASSERT_TRUE(buffer.WriteShort(-12345));
  ASSERT_TRUE(buffer.WriteWord(65535));
  ASSERT_TRUE(buffer.WriteDword(4000000000u));
  // The lowest 32-bit value is written as a difference because 2147483648 by itself does not fit
  // an int.
  ASSERT_TRUE(buffer.WriteInt(-2147483647 - 1));
  ASSERT_TRUE(buffer.WriteDouble(-3.1415926535));
  ASSERT_TRUE(buffer.WriteString("Ménière"));
  // The size is exactly what was written, so the failed read of one more byte at the end shows
  // that the values filled it.
  FBuffer in(buffer.GetPosition());
  Fill(in, Written(buffer));
  SHORT s = 0;
  WORD w = 0;
  DWORD d = 0;
  LONG i = 0;
  double x = 0;
  CString text;
  EXPECT_TRUE(in.ReadShort(s, kKindShort));
  EXPECT_TRUE(in.ReadWord(w, kKindWord));
  EXPECT_TRUE(in.ReadDword(d, kKindDword));
  EXPECT_TRUE(in.ReadInt(i, kKindInt));
  EXPECT_TRUE(in.ReadDouble(x, kKindDouble));
  EXPECT_TRUE(in.ReadString(text, kKindString));
  EXPECT_EQ(s, -12345);
  EXPECT_EQ(w, 65535);
  EXPECT_EQ(d, 4000000000u);
  EXPECT_EQ(i, -2147483647 - 1);
  EXPECT_EQ(x, -3.1415926535);
  EXPECT_EQ(text, "Ménière");
  EXPECT_EQ(in.GetRemaining(), 0);
  BYTE b = 0;
  EXPECT_FALSE(in.ReadByte(b));
}

TEST(BlockBuffer, WritesNeverPassTheEnd) {
  // After the first integer 2 bytes are left. The four refusals need 4, 8, 8 and 3 bytes and must
  // not move the position, or the last word would not fit.
  FBuffer buffer(6);
  EXPECT_TRUE(buffer.WriteInt(1));
  EXPECT_FALSE(buffer.WriteInt(2));
  EXPECT_FALSE(buffer.WriteDouble(2));
  EXPECT_FALSE(buffer.WriteString(""));
  EXPECT_FALSE(buffer.WriteFill(0, 3));
  EXPECT_EQ(buffer.GetPosition(), 4);
  EXPECT_TRUE(buffer.WriteWord(2));
  EXPECT_EQ(buffer.GetRemaining(), 0);

  FBuffer none(0);
  EXPECT_EQ(none.GetData(), nullptr);
  EXPECT_FALSE(none.WriteInt(1));
  EXPECT_EQ(none.GetRemaining(), 0);
  // Even an empty reservation fails, because there is no data to point into.
  EXPECT_EQ(none.Reserve(0), nullptr);
}

TEST(BlockBuffer, ReadStringRefusesALengthPastTheEnd) {
  FBuffer in(12);
  // The length says 12 but 8 bytes follow it. The position stays behind the length word, at 4, as
  // ReadString does not go back.
  Fill(in, {12, 0, 0, 0, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'});
  CString text("unchanged");
  EXPECT_FALSE(in.ReadString(text));
  EXPECT_EQ(in.GetPosition(), 4);
  EXPECT_EQ(text, "unchanged");

  FBuffer negative(8);
  // The four bytes are -4 as a signed number; read as unsigned they would be a huge length.
  Fill(negative, {0xFC, 0xFF, 0xFF, 0xFF});
  EXPECT_FALSE(negative.ReadString(text));

  // Without a NUL inside the length the text is all of it.
  FBuffer whole(8);
  Fill(whole, {4, 0, 0, 0, 'w', 'x', 'y', 'z'});
  EXPECT_TRUE(whole.ReadString(text));
  EXPECT_EQ(text, "wxyz");
}

TEST(BlockBuffer, ReserveAdvanceAndReadBytesStayWithinTheData) {
  // 8 and 12 fill the 20 bytes exactly; the buffer of 19 below is one byte short for the same
  // calls.
  FBuffer buffer(20);
  buffer.Advance(8);
  BYTE* at = buffer.Reserve(12);
  EXPECT_EQ(at, buffer.GetData() + 8);
  EXPECT_EQ(buffer.GetRemaining(), 0);

  FBuffer short_(19);
  short_.Advance(8);
  EXPECT_EQ(short_.Reserve(12), nullptr);
  EXPECT_EQ(short_.GetPosition(), 8);
  EXPECT_FALSE(short_.Advance(12));
  EXPECT_FALSE(short_.Advance(-1));
  // The 11 bytes that were left can still be taken, so the refusals before changed nothing.
  EXPECT_TRUE(short_.Advance(11));

  BYTE target[4] = {};
  FBuffer in(4);
  // An empty read is refused even with a valid target, and so is one of 5 from 4 bytes.
  EXPECT_FALSE(in.ReadBytes(target, 0));
  EXPECT_FALSE(in.ReadBytes(nullptr, 4));
  EXPECT_FALSE(in.ReadBytes(target, 5));
  EXPECT_TRUE(in.ReadBytes(target, 4));
}

TEST(BlockBuffer, WriteBytesAtStartNeverMovesThePositionBack) {
  const BYTE eight[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  FBuffer used(64);
  used.Advance(40);
  EXPECT_TRUE(used.WriteBytes(eight, 8, TRUE));
  EXPECT_EQ(used.GetPosition(), 40);
  // The last of the eight bytes is in place although the position was far beyond it.
  EXPECT_EQ(used.GetData()[7], 8);

  FBuffer fresh(64);
  EXPECT_TRUE(fresh.WriteBytes(eight, 8, TRUE));
  EXPECT_EQ(fresh.GetPosition(), 8);

  FBuffer small(6);
  // 8 bytes do not fit in 6, and the copy to the start is checked against the whole size, not
  // against what remains.
  EXPECT_FALSE(small.WriteBytes(eight, 8, TRUE));
}

TEST(BlockBuffer, DwordMarkLetsACountBePatched) {
  FBuffer buffer(12);
  BYTE* mark = buffer.WriteDwordMark(0);
  ASSERT_EQ(mark, buffer.GetData());
  buffer.WriteInt(5);
  // The first byte at the mark is the lowest one, so this alone turns the stored 0 into 1, while
  // the position stays behind the later integer.
  mark[0] = 1;
  EXPECT_EQ(buffer.GetData()[0], 1);
  FBuffer full(2);
  EXPECT_EQ(full.WriteDwordMark(1), nullptr);
}

TEST(BlockBuffer, TextFromStopsAtTheFirstNulOrTheEnd) {
  FBuffer buffer(10);
  // The escape ends before the c, which is no octal digit, so the literal has exactly 10
  // characters with the NUL at index 2.
  buffer.WriteBytes("ab\0cdefghi", 10);
  EXPECT_EQ(buffer.TextFrom(0), "ab");
  // No NUL follows within the data, and the text stops at the tenth byte.
  EXPECT_EQ(buffer.TextFrom(3), "cdefghi");
  EXPECT_EQ(buffer.TextFrom(10), "");
  EXPECT_EQ(buffer.TextFrom(-1), "");
}

// An empty value of each kind is exactly what Skip passes over, and as long as its table says.
TEST(BlockBuffer, EmptyValuesAreSkippedWhole) {
  const struct {
    int kind;
    int length;
  } cases[] = {{kKindDword, 4}, {kKindInt, 4},        {kKindDouble, 8},         {kKindString, 8},
               {kKindLarge, 8}, {kKindItem, 12},      {kKindStringList, 4},     {kKindByteBlock, 4},
               {kKindCompressedList, 8}, {kKindGridPolyline, 4}};
  for (const auto& c : cases) {
    FBuffer buffer(64);
    ASSERT_TRUE(buffer.IncludeEmpty(c.kind)) << c.kind;
    EXPECT_EQ(buffer.GetPosition(), c.length) << c.kind;
    // Sized to the expected length: a Skip that wanted more would fail, and one that took less
    // would leave bytes over.
    FBuffer in(c.length);
    Fill(in, Written(buffer));
    EXPECT_TRUE(in.Skip(c.kind)) << c.kind;
    EXPECT_EQ(in.GetRemaining(), 0) << c.kind;
  }
}

TEST(BlockBuffer, SkipPassesStoredListsAndRefusesBadCounts) {
  FBuffer buffer(64);
  buffer.WriteDword(2);
  buffer.WriteString("alpha");
  buffer.WriteString("");
  // The list before this takes 24 bytes. A byte block is not padded, so its 4 + 3 bytes bring the
  // total to 31.
  buffer.WriteDword(3);
  buffer.WriteBytes("xyz", 3);
  FBuffer in(buffer.GetPosition());
  Fill(in, Written(buffer));
  EXPECT_TRUE(in.Skip(kKindStringList));
  EXPECT_TRUE(in.Skip(kKindByteBlock));
  EXPECT_EQ(in.GetRemaining(), 0);

  // A count or length that the data cannot hold fails and leaves the position where it was.
  for (DWORD bad : {0xFFFFFFFFu, 0x7FFFFFFFu, 100u}) {
    FBuffer data(16);
    // The count is followed by 12 zero bytes. 0xFFFFFFFF is negative as a signed length,
    // 0x7FFFFFFF and 100 are positive but too long, and as a string count each exceeds the limit
    // of 12 / 4 = 3.
    Fill(data, {BYTE(bad), BYTE(bad >> 8), BYTE(bad >> 16), BYTE(bad >> 24)});
    for (int kind : {kKindString, kKindStringList, kKindByteBlock, kKindCompressedList, kKindGridPolyline}) {
      EXPECT_FALSE(data.Skip(kind)) << kind << " " << bad;
      // The inner loop uses the same buffer for each kind, which works because a failed Skip
      // returns to 0.
      EXPECT_EQ(data.GetPosition(), 0);
    }
  }
}

TEST(BlockBuffer, KindsWithoutAnEmptyFormAreLogicErrors) {
  StartedRun started;
  FBuffer buffer(64);
  EXPECT_FALSE(buffer.IncludeEmpty(kKindFixedBytes));
  // This kind has a size in GetKindSize, yet Skip has no case for it: the two tables are separate.
  EXPECT_FALSE(buffer.Skip(kKindValue32));
  EXPECT_EQ(buffer.GetPosition(), 0);
  const auto texts = BoxTexts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], "E0501  Logic error detected at: 'FBuf:InclEmpy:E001'");
  EXPECT_EQ(texts[1], "E0501  Logic error detected at: 'FBuf:Skip2:E001'");
}

// A field as a file stores it: its number and its definition text.
FFieldItem StoredField(const char* text) {
  FBuffer buffer(64);
  buffer.WriteInt(3);
  buffer.WriteString(text);
  FBuffer in(buffer.GetPosition());
  Fill(in, Written(buffer));
  FFieldItem field;
  // A non-fatal check, because the fatal form cannot be used in a function that returns a value.
  EXPECT_TRUE(field.ExtractItemFrom(&in));
  return field;
}

TEST(BlockBuffer, EmptyFieldLengths) {
  StartedRun started;
  // The first number in each text selects the length, except in "a,8,,4,20", where the 20 comes
  // from the field's own size.
  const struct {
    const char* text;
    int length;
  } cases[] = {{"a,4", 4},   {"a,6", 8},    {"a,9", 8},     {"a,10", 8},        {"a,11", 12},
               {"a,12", 8},  {"a,257", 4},  {"a,512", 4},   {"a,516", 4},       {"a,8,,4,20", 20},
               {"a,1", 1},   {"a,3", 2},    {"a,513", 8},   {"a,769", 4}};
  FBuffer buffer(0);
  FFieldList format("record");
  int total = 0;
  for (const auto& c : cases) {
    const FFieldItem field = StoredField(c.text);
    EXPECT_EQ(buffer.GetEmptyFieldLength(&field), c.length) << c.text;
    // Each field also goes into one format, whose empty length must then be the sum of the single
    // ones, 95 bytes.
    format.Append(field);
    total += c.length;
  }
  EXPECT_EQ(buffer.GetEmptyRecordLength(&format), total);
  // No message so far, so the two boxes compared at the end come from the two fields below.
  EXPECT_TRUE(messages_testing::RunBoxes().empty());

  const FFieldItem unknown = StoredField("a,770");
  // A kind without a known length counts as 0 and makes a logic error, not a failure of the whole
  // measure.
  EXPECT_EQ(buffer.GetEmptyFieldLength(&unknown), 0);
  const FFieldItem nested = StoredField("a,256,nowhere");  // a buffer without a file has no formats
  EXPECT_EQ(buffer.GetEmptyFieldLength(&nested), 0);
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"E0501  Logic error detected at: 'FBuf:GetEmtyLen1:E001'",
                                                  "E0501  Logic error detected at: 'FBuf:GetEmtyLen2:E001'"}));
}

// A view reads the owner's bytes in place, stops at its own end, and leaves them to the owner.
TEST(BlockBuffer, AViewReadsTheBytesInPlaceAndNoFurther) {
  std::vector<BYTE> bytes = {1, 0, 0, 0, 2, 0, 0, 0, 9, 9, 9, 9};
  FBuffer view;
  view.View(bytes.data(), 8);
  EXPECT_EQ(view.GetData(), bytes.data());
  LONG value = 0;
  ASSERT_TRUE(view.ReadInt(value));
  EXPECT_EQ(value, 1);
  ASSERT_TRUE(view.ReadInt(value));
  EXPECT_EQ(value, 2);
  EXPECT_FALSE(view.ReadInt(value));  // the owner's next bytes are out of reach
  EXPECT_EQ(view.GetRemaining(), 0);

  // An empty view has no data, as an empty allocation.
  view.View(bytes.data(), 0);
  EXPECT_EQ(view.GetData(), nullptr);
  // The same step of 0 would succeed in a buffer with data.
  EXPECT_FALSE(view.Advance(0));

  // Allocating after a view owns new bytes; the viewed ones are untouched (and never freed:
  // the sanitizer would see it).
  ASSERT_NE(view.Allocate(4), nullptr);
  EXPECT_NE(view.GetData(), bytes.data());
  // This second view drops the area just allocated, and the Free after it must leave the vector's
  // bytes alone.
  view.View(bytes.data() + 8, 4);
  view.Free();
  EXPECT_EQ(bytes[8], 9);

  // Bytes read from the file elsewhere keep their file offset for error details, until viewed
  // again without one.
  view.View(bytes.data(), 8, 0x40);
  EXPECT_EQ(view.GetFileOffset(), 0x40);
  // The description shows the offset in hexadecimal, eight digits wide.
  EXPECT_NE(view.Describe().Find("x00000040"), -1) << view.Describe().GetString();
  view.View(bytes.data(), 8);
  EXPECT_EQ(view.GetFileOffset(), -1);
}

TEST(BlockBuffer, AStructureCopiesItsBytes) {
  const char bytes[] = "0123456789";
  // The array also holds a closing NUL that is not copied, so TextFrom has to stop at the size.
  FStructure structure(bytes, 10);
  EXPECT_EQ(structure.GetPosition(), 10);
  // 10 bytes and the 32-bit count that is stored before them.
  EXPECT_EQ(structure.GetStoredLength(), 14);
  EXPECT_EQ(structure.TextFrom(0), "0123456789");
}

TEST(BlockBuffer, KindSizes) {
  EXPECT_EQ(FBuffer::GetKindSize(kKindByte), 1);
  EXPECT_EQ(FBuffer::GetKindSize(kKindWord), 2);
  EXPECT_EQ(FBuffer::GetKindSize(kKindValue32), 4);
  EXPECT_EQ(FBuffer::GetKindSize(kKindLarge), 8);
  EXPECT_EQ(FBuffer::GetKindSize(kKindValue64Second), 8);
  // 0 marks kinds whose length depends on their content or format.
  EXPECT_EQ(FBuffer::GetKindSize(kKindString), 0);
  EXPECT_EQ(FBuffer::GetKindSize(kKindStructure), 0);
}

}  // namespace
