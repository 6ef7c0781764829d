/*
 * Checks the string-table parser on hand-written input, then the table compiled into the program.
 * Parsing is tested through the returned entries and the problems list together, because a line
 * can be reported and still give an entry. The last two tests read the real resources, so they
 * depend on the texts in the build.
 */
#include "platform/core/string_table.h"

#include <gtest/gtest.h>

#include "platform/core/cstring.h"

namespace {

using platform::ParseStringTable;

TEST(StringTable, ParsesLinesEscapesAndIds) {
  std::vector<std::string> problems;
  // The input mixes a byte order mark, a comment, a blank line, a CR LF ending and a last line
  // without a newline. Only the five lines with an id may give entries.
  auto entries = ParseStringTable(
      "\xEF\xBB\xBF# comment\n"
      "\n"
      "1\tplain\n"
      "2\ta\\nb\\tc\\\\d\r\n"
      "3\tends with a blank \n"
      "4294967295\tlargest id\n"
      "10\t\xC2\xB0 and \"quotes\" and %1",
      &problems);
  ASSERT_EQ(entries.size(), 5u);
  EXPECT_EQ(entries[0].id, 1u);
  EXPECT_EQ(entries[0].text, "plain");
  EXPECT_EQ(entries[1].text, "a\nb\tc\\d");
  EXPECT_EQ(entries[2].text, "ends with a blank ");
  EXPECT_EQ(entries[3].id, 4294967295u);
  EXPECT_EQ(entries[4].text, "\xC2\xB0 and \"quotes\" and %1");
  EXPECT_TRUE(problems.empty());
}

TEST(StringTable, ReportsLinesItCannotRead) {
  struct Case {
    const char* line;
    const char* problem;
    bool kept;
  };
  // Each case is a single line that must give exactly one problem. Only the unknown escape keeps
  // its entry.
  const Case cases[] = {
      {"5 no tab", "line 1: no tab after the id", false},
      {"4294967296\ttoo large", "line 1: the id is not a 32-bit number", false},
      {"-1\tnegative", "line 1: the id is not a 32-bit number", false},
      {"\tno id", "line 1: the id is not a 32-bit number", false},
      {"6\t", "line 1: empty text", false},
      {"7\tC:\\Temp", "line 1: unknown escape", true},
  };
  for (const Case& c : cases) {
    std::vector<std::string> problems;
    auto entries = ParseStringTable(c.line, &problems);
    ASSERT_EQ(problems.size(), 1u) << c.line;
    EXPECT_EQ(problems[0], c.problem) << c.line;
    EXPECT_EQ(entries.size(), c.kept ? 1u : 0u) << c.line;
  }
  // The unknown escape keeps its backslash.
  EXPECT_EQ(ParseStringTable("7\tC:\\Temp")[0].text, "C:\\Temp");
}

// Every file of resources/strings reads without a problem and no id is given twice.
TEST(StringTable, CompiledTableIsSound) {
  for (const std::string& problem : platform::StringTableProblems()) ADD_FAILURE() << problem;
}

TEST(StringTable, LoadStringGivesTheTextByteForByte) {
  CString text("old");
  EXPECT_TRUE(text.LoadString(10117));
  EXPECT_EQ(text, "E0501  Logic error detected at: '%1'");

  // A failed load must empty the string, not leave the earlier text in place.
  EXPECT_FALSE(text.LoadString(4000000000u));
  EXPECT_TRUE(text.IsEmpty());
  EXPECT_EQ(platform::LookUpString(0), nullptr);
}

}  // namespace
