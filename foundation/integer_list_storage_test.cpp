/*
 * Checks the bytes an integer list writes and reads back, for the plain column (modes 0 and 257)
 * and the packed column of differences (kPacked). Stored turns values into bytes and Decoded turns
 * bytes into values, so a test can compare either half with a known stream or chain both. Column
 * builds expected or deliberately broken packed streams without the list's own writer. The refusal
 * tests keep an FTestRun alive and read from it which check reported.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "foundation/block_buffer.h"
#include "foundation/integer_list.h"
#include "foundation/test_lists.h"
#include "messages/test_run.h"

using foundation_testing::CorruptBox;
using foundation_testing::IntegerList;
using foundation_testing::Load;
using foundation_testing::LogicBox;
using foundation_testing::Values;
using foundation_testing::Written;

namespace {

constexpr int kPacked = 513;

// The buffer is made exactly as large as GetBufferLength announces: too small an answer makes
// AssignTo fail, too large a one leaves the position short of the size.
std::vector<BYTE> Stored(const std::vector<LONG>& values, int mode) {
  const FIntegerList list = IntegerList(values);
  FBuffer buffer(list.GetBufferLength(mode));
  EXPECT_EQ(list.AssignTo(&buffer, mode), 1);
  EXPECT_EQ(buffer.GetPosition(), buffer.GetSize()) << "the length announced is the length written";
  return Written(buffer);
}

// Little-endian helpers for writing expected streams.
void Add16(std::vector<BYTE>& bytes, int value) {
  bytes.push_back(static_cast<BYTE>(value & 0xFF));
  bytes.push_back(static_cast<BYTE>((value >> 8) & 0xFF));
}
void Add32(std::vector<BYTE>& bytes, LONG value) {
  const DWORD word = static_cast<DWORD>(value);
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<BYTE>(word >> shift));
}

// A packed column of these blocks, each (type, values); type 1 gives its count and one value.
struct Block {
  int type;
  std::vector<LONG> values;
};
std::vector<BYTE> Column(LONG count, const std::vector<Block>& blocks) {
  std::vector<BYTE> body;
  for (const Block& block : blocks) {
    Add16(body, block.type);
    Add32(body, static_cast<LONG>(block.values.size()));
    if (block.type == 1) {
      // A run stores its value once, so {4, 4, 4, 4} becomes a count of 4 and a single 16-bit 4.
      // An empty run still writes a value word, which the reader consumes after the count.
      Add16(body, block.values.empty() ? 0 : block.values.front());
    } else {
      for (LONG v : block.values) block.type == 2 ? Add16(body, v) : Add32(body, v);
    }
  }
  std::vector<BYTE> bytes;
  // The length word covers the count word and the blocks but not itself: 30 bytes of blocks give
  // 34, in a stream of 38 bytes.
  Add32(bytes, static_cast<LONG>(body.size()) + 4);
  Add32(bytes, count);
  bytes.insert(bytes.end(), body.begin(), body.end());
  return bytes;
}

// Returns what the list holds even when the read fails, so the corrupt cases can check that it was
// left empty.
std::vector<LONG> Decoded(const std::vector<BYTE>& bytes, int mode, int* result = nullptr) {
  FBuffer buffer;
  Load(buffer, bytes);
  FIntegerList list;
  const int read = list.ExtractFrom(&buffer, mode);
  if (result) *result = read;
  return Values(list);
}

}  // namespace

TEST(IntegerListStorage, PackedColumnOfTheWorkedExampleIsByteExact) {
  const std::vector<BYTE> expected = {
      0x22, 0, 0, 0, 6, 0, 0, 0,                                      // L = 34, n = 6
      0x02, 0, 0x01, 0, 0, 0, 0x64, 0,                                // type 2: 100
      0x01, 0, 0x03, 0, 0, 0, 0, 0,                                   // type 1: three 0
      0x04, 0, 0x02, 0, 0, 0, 0x24, 0x13, 0, 0, 0xE8, 0xFD, 0, 0};  // type 4: 4900, 65000
  // The differences are 100, 0, 0, 0, 4900 and 65000, the first being taken from 0. 65000 is above
  // 32767, so it needs 32 bits, and the lone 4900 before it shares its block.
  const std::vector<LONG> values = {100, 100, 100, 100, 5000, 70000};
  EXPECT_EQ(IntegerList(values).GetBufferLength(kPacked), 38);
  EXPECT_EQ(Stored(values, kPacked), expected);
  EXPECT_EQ(Decoded(expected, kPacked), values);
}

// Which block each difference goes to: runs of three or more, 16-bit and 32-bit blocks.
TEST(IntegerListStorage, BlocksChosenByTheDifferences) {
  struct Case {
    const char* name;
    std::vector<LONG> values;
    std::vector<Block> blocks;
  };
  // The blocks list differences, not values: -32768 then -1 gives -32768 and 32767, both ends of
  // the 16-bit range. Short differences change block by their number: six before a 32-bit value
  // join it while seven stand alone, and between a 32-bit value and a run two join while four
  // stand alone. Those short steps all differ, so that they form no run themselves.
  const std::vector<Case> cases = {
      {"empty", {}, {}},
      {"two equal differences make no run", {7, 7, 7}, {{2, {7, 0, 0}}}},
      {"16-bit limits", {-32768, -1}, {{2, {-32768, 32767}}}},
      {"32768 is beyond 16 bits", {32768}, {{4, {32768}}}},
      {"-32769 is beyond 16 bits", {-32769}, {{4, {-32769}}}},
      {"a short at the end joins the 32-bit block", {100000, 100005}, {{4, {100000, 5}}}},
      {"six short, one long: one 32-bit block", {1, 3, 6, 10, 15, 21, 100021},
       {{4, {1, 2, 3, 4, 5, 6, 100000}}}},
      {"seven short, one long", {1, 3, 6, 10, 15, 21, 28, 100028}, {{2, {1, 2, 3, 4, 5, 6, 7}}, {4, {100000}}}},
      {"a run after a few 32-bit values", {100000, 100001, 100002, 100003, 100004},
       {{4, {100000}}, {1, {1, 1, 1, 1}}}},
      {"up to three shorts before a run join the 32-bit block", {100000, 100005, 100014, 100016, 100018, 100020},
       {{4, {100000, 5, 9}}, {1, {2, 2, 2}}}},
      {"four shorts before a run stay 16-bit", {100000, 100005, 100014, 100025, 100038, 100040, 100042, 100044},
       {{4, {100000}}, {2, {5, 9, 11, 13}}, {1, {2, 2, 2}}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Stored(c.values, kPacked), Column(static_cast<LONG>(c.values.size()), c.blocks)) << c.name;
    EXPECT_EQ(Decoded(Stored(c.values, kPacked), kPacked), c.values) << c.name;
  }
  // An empty packed column still has its length and count words. Three 16-bit differences add 6
  // bytes of type and count and 6 of values: 8 + 6 + 6 = 20.
  EXPECT_EQ(Stored({}, kPacked).size(), 8u);
  EXPECT_EQ(Stored({7, 7, 7}, kPacked).size(), 20u);
}

// Differences wrap as 32-bit words, so extreme neighbours round-trip (and UBSan stays quiet).
TEST(IntegerListStorage, WrappingDifferencesRoundTrip) {
  const std::vector<LONG> values = {0x7FFFFFFF, static_cast<LONG>(0x80000000u), 0x7FFFFFFF, 0, -1,
                                    static_cast<LONG>(0x80000000u)};
  EXPECT_EQ(Decoded(Stored(values, kPacked), kPacked), values);
  const FIntegerDifferenceList differences(IntegerList({0x7FFFFFFF, static_cast<LONG>(0x80000000u)}));
  EXPECT_EQ(Values(differences), (std::vector<LONG>{0x7FFFFFFF, 1}));
}

// Random columns of the kinds flight data has (steady runs, small steps, jumps): the stream
// has the announced length and reads back equal, in both modes.
TEST(IntegerListStorage, RandomColumnsRoundTrip) {
  std::mt19937 random(20160529);
  for (int round = 0; round < 200; ++round) {
    std::vector<LONG> values;
    LONG value = static_cast<LONG>(random());
    const int count = static_cast<int>(random() % 60);
    for (int i = 0; i < count; ++i) {
      switch (random() % 4) {
        // Leaving the value alone gives a difference of 0, and repeats of it build runs. The next
        // cases step by -3..3 and by -32768..32767, the whole 16-bit range, and the last jumps
        // anywhere. Steps are added as unsigned words, so they wrap at the ends.
        case 0: break;
        case 1: value = static_cast<LONG>(static_cast<DWORD>(value) + random() % 7 - 3); break;
        case 2: value = static_cast<LONG>(static_cast<DWORD>(value) + random() % 65536 - 32768); break;
        default: value = static_cast<LONG>(random()); break;
      }
      values.push_back(value);
    }
    for (int mode : {0, 257, kPacked}) ASSERT_EQ(Decoded(Stored(values, mode), mode), values) << round << " " << mode;
  }
}

TEST(IntegerListStorage, PlainColumnAppendsToTheList) {
  // The plain column is a count and then each value in 32 bits, with no length word before it, so
  // an empty one takes 4 bytes where the packed one takes 8.
  EXPECT_EQ(Stored({1, -2}, 0), (std::vector<BYTE>{2, 0, 0, 0, 1, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(Stored({}, 257), (std::vector<BYTE>{0, 0, 0, 0}));

  FBuffer buffer;
  Load(buffer, {1, 0, 0, 0, 9, 0, 0, 0});
  FIntegerList list = IntegerList({5});
  EXPECT_EQ(list.ExtractColumnFrom(&buffer), 1);
  EXPECT_EQ(Values(list), (std::vector<LONG>{5, 9}));
}

TEST(IntegerListStorage, UnknownModesAndFullBuffersAreLogicErrors) {
  FTestRun app;
  FIntegerList list = IntegerList({1, 5, 2});
  FBuffer buffer(64);
  EXPECT_EQ(list.AssignTo(&buffer, 5), 0);
  EXPECT_EQ(app.LastReportBox(), LogicBox("IntLst:AssgnTo:E001"));
  EXPECT_EQ(list.ExtractFrom(&buffer, 5), 0);
  EXPECT_EQ(app.LastReportBox(), LogicBox("IntLst:ExtrFrm:E001"));
  EXPECT_EQ(list.GetBufferLength(0), 16);
  EXPECT_EQ(list.GetCompressedLengthOfType(3), 0);
  EXPECT_EQ(app.LastReportBox(), LogicBox("IntLst:GetCmpLen2:E001"));
  // Each length includes the 6 bytes of type and count: 6 + 2 for a run's single value, 6 + 3 × 2
  // and 6 + 3 × 4 for three values.
  EXPECT_EQ(list.GetCompressedLengthOfType(1), 8);
  EXPECT_EQ(list.GetCompressedLengthOfType(2), 12);
  EXPECT_EQ(list.GetCompressedLengthOfType(4), 18);

  struct Case {
    int size;
    int mode;
    const char* site;
  };
  // Each size makes a different write fail. The packed differences 1, 4, -3 need 20 bytes: length
  // to offset 4, count to 8, block type to 10, block count to 14, then three 16-bit values. So 9
  // bytes end inside the type, 12 inside the block count and 15 inside the first value.
  for (const Case& c : {Case{2, 0, "IntLst:AssgnColTo:E001"}, Case{8, 0, "IntLst:AssgnColTo:E002"},
                        Case{2, kPacked, "IntLst:CmprsTo:E001"}, Case{6, kPacked, "IntLst:CmprsTo:EE002"},
                        Case{9, kPacked, "IntLst:XferTo:E001A"}, Case{12, kPacked, "IntLst:XferTo:E001B"},
                        Case{15, kPacked, "IntLst:XferTo:E003"}}) {
    FBuffer small(c.size);
    EXPECT_EQ(list.AssignTo(&small, c.mode), 0) << c.site;
    EXPECT_EQ(app.LastReportBox(), LogicBox(c.site));
  }
  EXPECT_EQ(Values(list), (std::vector<LONG>{1, 5, 2}));

  FIntegerList pending = IntegerList({70000, 5});
  EXPECT_EQ(pending.TransferTo(&buffer, 3), 0);
  EXPECT_EQ(app.LastReportBox(), LogicBox("IntLst:XferTo:E005"));
  // TransferTo empties the list even when it refuses the type, so the list is filled again for the
  // next call.
  EXPECT_TRUE(pending.IsEmpty());
  pending = IntegerList({70000, 5});
  EXPECT_EQ(pending.TransferTo(&buffer, 4), 1);
  EXPECT_TRUE(pending.IsEmpty());
  // The block holds the raw values, 5 and not a difference from 70000. This buffer also served the
  // refused calls above, so the exact bytes show that they wrote nothing.
  EXPECT_EQ(Written(buffer), (std::vector<BYTE>{4, 0, 2, 0, 0, 0, 0x70, 0x11, 1, 0, 5, 0, 0, 0}));
}

// A corrupt column is refused as corrupt data and leaves the list empty; no count read from the
// buffer is trusted before it is checked against the list and the bytes left.
TEST(IntegerListStorage, CorruptPackedColumnsAreRefused) {
  FTestRun app;
  struct Case {
    const char* name;
    std::vector<BYTE> bytes;
    const char* site;
  };
  std::vector<BYTE> huge = Column(3, {{1, {4}}});
  // The block count starts at offset 10, after 4 bytes of length, 4 of count and 2 of type.
  huge[10] = 0xFF, huge[11] = 0xFF, huge[12] = 0xFF, huge[13] = 0x7F;  // k = 0x7FFFFFFF
  // The column claims 1000 values, so a block of 1000 fits the list and just the bytes left can
  // show it to be too long.
  std::vector<BYTE> beyond = Column(1000, {{2, {1, 2}}});
  beyond[10] = 0xE8, beyond[11] = 0x03;  // k = 1000, four bytes follow
  std::vector<BYTE> manyClaimed = Column(0x7FFFFFFF, {{1, {0, 0, 0}}});
  std::vector<BYTE> negativeCount = Column(-1, {});
  const std::vector<Case> cases = {
      {"repeat count larger than the list", Column(3, {{1, {4, 4, 4, 4}}}), "IntDiffLst:DcmprsFrm1:E003"},
      {"repeat count of 2^31 - 1", huge, "IntDiffLst:DcmprsFrm1:E003"},
      {"second block larger than what is left of the list", Column(3, {{2, {1, 2}}, {4, {1, 2}}}),
       "IntDiffLst:DcmprsFrm1:E003"},
      {"count beyond the buffer", beyond, "IntDiffLst:DcmprsFrm1:E003"},
      {"a column of 2^31 - 1 values", manyClaimed, "IntDiffLst:DcmprsFrm1:E003"},
      {"a negative count of values", negativeCount, "IntDiffLst:DcmprsFrm1:E003"},
      {"no length", {1, 0}, "IntLst:DcmprsFrm:E001A"},
      {"negative length", {0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0}, "IntLst:DcmprsFrm:E001B"},
      {"no count", {4, 0, 0, 0}, "IntDiffLst:DcmprsFrm1:E001"},
      {"blocks end early", Column(5, {{2, {1, 2}}}), "IntDiffLst:DcmprsFrm1:E002"},
      {"no block count", {8, 0, 0, 0, 1, 0, 0, 0, 2, 0, 1}, "IntDiffLst:DcmprsFrm2:E001"},
      {"no run value", {10, 0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 0, 0, 0, 5}, "IntDiffLst:DcmprsFrm2:E002"},
      {"unknown packing type", Column(1, {{3, {1}}}), "IntDiffLst:DcmprsFrm2:E005"},
  };
  for (const Case& c : cases) {
    app.ClearLastErrorSite();
    // The total carries over from case to case, so each case is measured against the figure before
    // it.
    const int before = app.GetCorruptDataErrors();
    int result = -1;
    EXPECT_TRUE(Decoded(c.bytes, kPacked, &result).empty()) << c.name;
    EXPECT_EQ(result, 0) << c.name;
    EXPECT_EQ(app.GetCorruptDataErrors(), before + 1) << c.name;
    EXPECT_EQ(app.LastReportBox(), CorruptBox(c.site)) << c.name;
  }

  // Empty blocks add nothing; a length of 0 is an empty list.
  EXPECT_EQ(Decoded(Column(2, {{2, {}}, {1, {}}, {2, {3, 4}}}), kPacked), (std::vector<LONG>{3, 7}));
  // A length of 0 is accepted with no count word after it, while a length of 4 without one is
  // refused above.
  EXPECT_TRUE(Decoded({0, 0, 0, 0}, kPacked).empty());
}

TEST(IntegerListStorage, CorruptPlainColumnsAreRefused) {
  FTestRun app;
  FIntegerList list;
  FBuffer buffer;
  // At 4 bytes a value the claim comes to 2^32, which is 0 in 32 bits, so a 32-bit size product
  // would not show that the data is short.
  Load(buffer, {0x00, 0x00, 0x00, 0x40, 1, 0, 0, 0});  // 2^30 values claimed, one present
  EXPECT_EQ(list.ExtractColumnFrom(&buffer), 0);
  EXPECT_EQ(app.LastReportBox(), CorruptBox("IntLst:ExtrColFrm:E001"));
  EXPECT_TRUE(list.IsEmpty());
  Load(buffer, {1, 0});
  app.ClearLastErrorSite();
  EXPECT_EQ(list.ExtractColumnFrom(&buffer), 0);
  EXPECT_EQ(app.GetCorruptDataErrors(), 2);
}
