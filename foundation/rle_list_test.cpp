/*
 * Checks the compressed stream of FRLEList byte by byte, then by decoding it and comparing with
 * the expanded runs. Compressed and Expanded size their own buffers and expect success, while
 * Decoded is a separate reader that shares no code with the writer. The last test instead picks
 * buffers that are too small, to reach each failure report.
 */
#include "foundation/rle_list.h"

#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

#include "foundation/block_buffer.h"
#include "foundation/test_lists.h"
#include "messages/test_run.h"

using foundation_testing::LogicBox;
using foundation_testing::Written;

namespace {

FRLEList Runs(const std::vector<std::pair<DWORD, DWORD>>& runs) {
  FRLEList list;
  for (const auto& [value, length] : runs) list.AddRun(value, length);
  return list;
}

std::vector<BYTE> Compressed(const FRLEList& list) {
  // One byte to spare, so the position check below would notice a stream longer than
  // GetCompressedLength says.
  FBuffer buffer(list.GetCompressedLength() + 1);
  EXPECT_EQ(list.CompressTo(&buffer), 1);
  EXPECT_EQ(buffer.GetPosition(), list.GetCompressedLength());
  return Written(buffer);
}

std::vector<BYTE> Expanded(const FRLEList& list) {
  int size = 0;
  for (int i = 0; i < list.GetCount(); ++i) size += static_cast<int>(FRLEList::RunLength(list.GetValueAt(i)));
  FBuffer buffer(size + 1);
  EXPECT_EQ(list.AssignTo(&buffer), 1);
  return Written(buffer);
}

// The stream read back: a run word (length, value), or 0 and a count of literal bytes.
std::vector<BYTE> Decoded(const std::vector<BYTE>& stream) {
  std::vector<BYTE> bytes;
  // Each step needs two bytes, a length and a value or a 0 and a count, so a lone last byte ends
  // the reading.
  for (std::size_t i = 0; i + 1 < stream.size();) {
    const BYTE length = stream[i];
    const BYTE second = stream[i + 1];
    i += 2;
    if (length == 0) {
      for (int k = 0; k < second && i < stream.size(); ++k) bytes.push_back(stream[i++]);
    } else {
      bytes.insert(bytes.end(), length, second);
    }
  }
  return bytes;
}

}  // namespace

TEST(RLEList, RunsOfOneBecomeLiteralGroupsFromThreeOn) {
  EXPECT_EQ(Compressed(Runs({{0xA1, 1}, {0xA2, 1}, {0xA3, 1}, {0xB0, 5}})),
            (std::vector<BYTE>{0x00, 0x03, 0xA1, 0xA2, 0xA3, 0x05, 0xB0}));
  EXPECT_EQ(Compressed(Runs({{0xA1, 1}, {0xA2, 1}, {0xB0, 5}})),
            (std::vector<BYTE>{0x01, 0xA1, 0x01, 0xA2, 0x05, 0xB0}));
  EXPECT_TRUE(Compressed(FRLEList()).empty());

  FRLEList ones;
  for (int i = 0; i < 256; ++i) ones.AddRun(static_cast<DWORD>(i), 1);
  const std::vector<BYTE> stream = Compressed(ones);
  ASSERT_EQ(stream.size(), 256u + 4u);  // groups of 255 and 1
  EXPECT_EQ(stream[0], 0);
  EXPECT_EQ(stream[1], 255);
  // The second group starts after 2 marker bytes and 255 values, at 257.
  EXPECT_EQ(stream[257], 0);
  EXPECT_EQ(stream[258], 1);
  EXPECT_EQ(Decoded(stream), Expanded(ones));
}

// A run longer than 255 would get the length byte 0, the literal marker: it is written as
// several runs, and an empty run not at all, so every stream reads back as the runs expand.
TEST(RLEList, LongAndEmptyRunsStillReadBackWhole) {
  EXPECT_EQ(Compressed(Runs({{7, 256}})), (std::vector<BYTE>{0xFF, 7, 0x01, 7}));
  // The 256 run leaves a piece of length 1, which joins the runs of 8 and 9 to make a literal
  // group of three; the empty run adds nothing.
  EXPECT_EQ(Compressed(Runs({{7, 256}, {8, 1}, {9, 1}, {3, 0}})),
            (std::vector<BYTE>{0xFF, 7, 0x00, 0x03, 7, 8, 9}));
  EXPECT_EQ(Compressed(Runs({{5, 510}})), (std::vector<BYTE>{0xFF, 5, 0xFF, 5}));

  // A fixed seed makes a failing round repeatable.
  std::mt19937 random(7);
  for (int round = 0; round < 100; ++round) {
    FRLEList list;
    const int count = static_cast<int>(random() % 40);
    for (int i = 0; i < count; ++i) {
      // About a third of the lengths lie in 0 to 699, which brings in empty and split runs; the
      // others are 1 to 3, so that groups of ones turn up often.
      const DWORD length = random() % 3 == 0 ? random() % 700 : 1 + random() % 3;
      list.AddRun(random() % 256, length);
    }
    ASSERT_EQ(Decoded(Compressed(list)), Expanded(list)) << round;
  }
}

TEST(RLEList, TailOperations) {
  FRLEList list;
  EXPECT_FALSE(list.TailValueIs(0));
  EXPECT_FALSE(list.TailRunAtMost(10));
  list.ExtendLastRun();
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(list.GetNullValue(), 0xFFFFFFFFu);

  // The value is wider than a byte on purpose: the list keeps 16 bits of it.
  list.AddRun(0x1FF, 2);
  EXPECT_EQ(list.GetValueAt(0), 0x000201FFu);
  EXPECT_TRUE(list.TailValueIs(0x301FF));  // low 16 bits compared
  EXPECT_TRUE(list.TailRunAtMost(2));
  list.ExtendLastRun();
  EXPECT_FALSE(list.TailRunAtMost(2));
  EXPECT_EQ(list.GetValueAt(0), 0x000301FFu);
  list.AddRun(1, 0x8000);  // negative as a 16-bit number
  EXPECT_FALSE(list.TailRunAtMost(0x7FFF));
}

TEST(RLEList, FullBuffersAreLogicErrors) {
  FTestRun app;
  // The stream is 9 bytes: a literal group in 0 to 4, the run word of the fours in 5 and 6, the
  // last single in 7 and 8. Size 1 cannot hold the group's marker, 3 stops at its second value, 6
  // cuts the first run word and 8 the last one.
  const FRLEList list = Runs({{1, 1}, {2, 1}, {3, 1}, {4, 4}, {5, 1}});
  struct Case {
    int size;
    const char* site;
  };
  for (const Case& c : {Case{1, "RLELst:CmprsTo:E001A"}, Case{3, "RLELst:CmprsTo:E001B"},
                        Case{6, "RLELst:CmprsTo:E003"}, Case{8, "RLELst:CmprsTo:E002"}}) {
    FBuffer buffer(c.size);
    EXPECT_EQ(list.CompressTo(&buffer), 0) << c.site;
    EXPECT_EQ(app.LastReportBox(), LogicBox(c.site));
  }
  // Three bytes take the three single values, and the run of four then fails.
  FBuffer small(3);
  EXPECT_EQ(list.AssignTo(&small), 0);
  EXPECT_EQ(app.LastReportBox(), LogicBox("RLELst:AsgnTo:E001"));
}
