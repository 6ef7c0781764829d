// The readers of stored forms and texts of this folder, fed mutated inputs by the fuzz driver:
// each input is read or refused with a coded report, within its step budget.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "foundation/csv_list.h"
#include "foundation/date.h"
#include "foundation/definition_map.h"
#include "foundation/definition_set.h"
#include "foundation/integer_list.h"
#include "foundation/nested_csv_list.h"
#include "foundation/string_list.h"
#include "foundation/test_lists.h"
#include "foundation/time_of_day.h"
#include "foundation/ularge_list.h"
#include "messages/test_fuzz.h"
#include "platform/testing/file_bytes.h"
#include "platform/testing/temporary_folder.h"

namespace {

using messages_testing::FuzzReader;
using messages_testing::FuzzVerdict;
using messages_testing::Verdict;

using foundation_testing::LoadBytes;
using foundation_testing::WrittenBytes;

// Each input in a buffer of exactly its bytes, read by read; true when it was read.
platform::testing::FuzzResult FuzzStoredForm(const std::string& seed, const std::function<BOOL(FBuffer*)>& read) {
  return FuzzReader({seed}, [&read](const std::string& input) {
    FBuffer buffer;
    LoadBytes(buffer, input);
    return Verdict(read(&buffer));
  });
}

// gtest builds a new fixture for each test, so each body has a run of its own, set up before it
// and torn down after it.
class ReadersFuzz : public ::testing::Test {
 protected:
  FTestRun app;
};

TEST_F(ReadersFuzz, StoredStringLists) {
  // The seed is written by the list itself, so mutation starts from a well-formed form. Its
  // strings cover an empty text, a plain one, one beyond ASCII and one with a comma inside.
  const FStringList list = FCSVList::OfFour("", "wxyz", "é", "Hill & Dale, Bedfordshire");
  FBuffer written(list.GetBufferLength());
  ASSERT_TRUE(list.AssignTo(&written, 512));
  const auto result = FuzzStoredForm(WrittenBytes(written), [](FBuffer* buffer) {
    FStringList read;
    return read.ExtractFrom(buffer, 512);
  });
  EXPECT_TRUE(result.failures.empty()) << result.Describe();
  // A least number of refusals is asked for, since a reader that accepted whatever it was given
  // would otherwise pass.
  EXPECT_GT(result.refused, 100);
}

TEST_F(ReadersFuzz, StoredIntegerListsInEveryMode) {
  FIntegerList list;
  // The values mix neighbours, wide gaps, a negative number, repeats and the largest 32-bit
  // integer, so that the modes have different material to store.
  for (LONG value : {0, 1, 2, 3, 700, 701, -40000, 40000, 40001, 5, 5, 5, 2147483647}) list.AddValue(value);
  std::vector<std::string> seeds;
  for (int mode : {0, 257, 513}) {
    FBuffer written(list.GetBufferLength(mode));
    ASSERT_EQ(list.AssignTo(&written, mode), 1);
    // One reader function serves all the seeds, so each carries its mode in front: mode 257 gives
    // "257|" and then the stored bytes.
    seeds.push_back(std::to_string(mode) + "|" + WrittenBytes(written));
  }
  // Four bytes, then four for each value held; 13 values would take 56.
  FBuffer column(4 + 4 * list.GetCount());
  ASSERT_EQ(list.AssignColumnTo(&column), 1);
  seeds.push_back("c|" + WrittenBytes(column));
  const auto result = FuzzReader(seeds, [](const std::string& input) {
    // The mode before the '|', the stored form after it.
    const std::size_t bar = input.find('|');
    // Mutation can destroy the bar or the mode. Such input never reaches a reader and counts as
    // read, so the refusals counted below come from the readers alone.
    if (bar == std::string::npos) return FuzzVerdict::kRead;
    FBuffer buffer;
    LoadBytes(buffer, input.substr(bar + 1));
    FIntegerList read;
    const std::string mode = input.substr(0, bar);
    if (mode == "c") return Verdict(read.ExtractColumnFrom(&buffer));
    // Just the three known modes get as far as std::stoi, which would throw on a prefix without
    // digits.
    if (mode != "0" && mode != "257" && mode != "513") return FuzzVerdict::kRead;
    return Verdict(read.ExtractFrom(&buffer, std::stoi(mode)));
  });
  EXPECT_TRUE(result.failures.empty()) << result.Describe();
  EXPECT_GT(result.refused, 100);
}

TEST_F(ReadersFuzz, StoredPairLists) {
  FULargeList pairs;
  pairs.AddNew(3, 2);
  pairs.AddNew(20, 1);
  // Both numbers have the top bit set and would turn negative if taken as signed 32-bit values.
  pairs.AddNew(0xFFFFFFFFu, 0x80000000u);
  // Four bytes and eight for each of the three pairs make 28.
  FBuffer written(4 + 8 * 3);
  ASSERT_TRUE(pairs.AssignTo(&written, 0));
  const auto result = FuzzStoredForm(WrittenBytes(written), [](FBuffer* buffer) {
    FULargeList read;
    return read.ExtractFrom(buffer, 257);
  });
  EXPECT_TRUE(result.failures.empty()) << result.Describe();
  EXPECT_GT(result.refused, 100);
}

TEST_F(ReadersFuzz, StoredDefinitionSets) {
  FDefinitionSet set(0, "Airfield kinds");
  set.SetColumns(FCSVList::OfThree("key", "name", "flags"));
  set.AddFromList(1, "fli,Flight,FI,1,1,4096");
  set.AddFromList(2, "cairn,(10,10),(8,8)");
  set.AddFromList(3, "\"quoted, field\",2.5,-2.5,0.4,,x");
  // The stored form of a set is put together here as a string list: the table header first, then
  // one string for each row, in the same order as the rows added above.
  FStringList stored;
  stored.AddTail(set.MakeTableHeader());
  for (const char* row : {"fli,Flight,FI,1,1,4096", "cairn,(10,10),(8,8)", "\"quoted, field\",2.5,-2.5,0.4,,x"})
    stored.AddTail(row);
  FBuffer written(stored.GetBufferLength());
  ASSERT_TRUE(stored.AssignTo(&written, 512));
  const auto result = FuzzStoredForm(WrittenBytes(written), [](FBuffer* buffer) {
    FDefinitionSet read(0, "");
    if (!read.ExtractFrom(buffer, 512, nullptr)) return FALSE;
    // The header is made again from what was read, so that columns which were accepted but cannot
    // be used fail here and not unnoticed.
    read.MakeTableHeader();
    return TRUE;
  });
  EXPECT_TRUE(result.failures.empty()) << result.Describe();
}

TEST_F(ReadersFuzz, CsvListsAndNestedLists) {
  const std::vector<std::string> seeds = {"fli,Flight,FI,1,1,4096", "cairn,(10,10),(8,8),[a,(b,c)]",
                                          "\"quoted, field\", 2.5 ,-2.5,\"say \"\"hi\"\"\",,x"};
  const auto result = FuzzReader(seeds, [](const std::string& input) {
    // A plain pointer ends at the first zero byte, while the nested list is given the size and
    // gets the bytes behind a zero too.
    const FCSVList list(input.c_str(), TRUE);
    const FNestedCSVList nested(CString(input.data(), static_cast<int>(input.size())), FALSE, TRUE);
    // Just a negative count would be a refusal, so this test is about coming through the parsing
    // and not about what is refused.
    return Verdict(list.GetCount() >= 0 && nested.GetCount() >= 0);
  });
  EXPECT_TRUE(result.failures.empty()) << result.Describe();
}

TEST_F(ReadersFuzz, DatesAndTimesByTheirPictures) {
  // The picture, a new line, then the text.
  const std::vector<std::string> seeds = {"dd/mm/yyyy\n29/05/2016", "d mon yy\n9 MAY 16", "yyyymmdd\n20160529",
                                          "hh:mm:ss\n14:03:22", "mm/dd/yyyy\n02/30/2016"};
  const auto result = FuzzReader(seeds, [](const std::string& input) {
    const std::size_t line = input.find('\n');
    const CString picture(input.data(), static_cast<int>(line == std::string::npos ? input.size() : line));
    // Without a new line the whole input is the picture and the text is empty. A new line as the
    // last byte is also allowed: line + 1 is then the terminating zero.
    const CString text = line == std::string::npos ? CString() : CString(input.c_str() + line + 1);
    FDate date;
    // The answer of the parse is not looked at, as a seed such as 02/30/2016 names no real day.
    // The date is formatted with the same mutated picture whether or not the text was understood.
    date.Parse(text, picture);
    date.GetString(picture);
    FTime::FromText(text, TRUE);
    FTime::FromText(text, FALSE);
    return FuzzVerdict::kRead;
  });
  EXPECT_TRUE(result.failures.empty()) << result.Describe();
}

TEST_F(ReadersFuzz, DefinitionMapFiles) {
  platform::testing::TemporaryFolder folder;
  const std::string path = folder.File("kinds.def");
  FDefinitionMap map;
  map.GetItem().SetName("Airfield kinds & types");
  map.AddDefinition("fli,Flight,FI,1,1,4096", TRUE);
  map.AddDefinition("cairn,(10,10),(8,8)", TRUE);
  ASSERT_TRUE(map.Save(path.c_str(), TRUE));
  // Binary mode keeps the seed equal to the file byte for byte, line ends included.
  std::ifstream in(path, std::ios::binary);
  const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto result = FuzzReader(
      {saved},
      [&](const std::string& input) {
        // Load takes a path, so each input replaces the file of the one before; the inputs have to
        // run one after another.
        platform::testing::WriteBytes(path, input);
        FDefinitionMap read;
        // A file without a line of text holds no map: nothing to refuse.
        const bool blank = input.find_first_not_of(" \t\r\n") == std::string::npos;
        // Load stands first and so runs for a blank file too; blank just turns its refusal into a
        // read.
        return Verdict(read.Load(path.c_str(), TRUE) || blank);
      },
      1000);
  EXPECT_TRUE(result.failures.empty()) << result.Describe();
}

}  // namespace
