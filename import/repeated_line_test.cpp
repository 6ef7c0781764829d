#include "import/repeated_line.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Lengths on each side of the sizes kept in place (16 to 64) and of the chunks within them; for
// each, a line differing in its first, a middle and its last character is no repeat.
TEST(RepeatedLine, ALineRepeatsOnlyWhenEveryCharacterIsTheSame) {
  for (const std::size_t size : {1u, 15u, 16u, 17u, 31u, 32u, 33u, 38u, 48u, 63u, 64u, 65u, 200u}) {
    SCOPED_TRACE(size);
    std::string line(size, 'x');
    for (std::size_t i = 0; i < size; ++i) line[i] = static_cast<char>('0' + i % 10);
    FRepeatedLine last;
    EXPECT_FALSE(last.Repeats(line));
    EXPECT_TRUE(last.Repeats(std::string(line)));
    for (const std::size_t at : {std::size_t{0}, size / 2, size - 1}) {
      std::string other = line;
      other[at] = 'B';
      EXPECT_FALSE(last.Repeats(other)) << at;
      // The differing line is now the last one.
      EXPECT_TRUE(last.Repeats(other)) << at;
      EXPECT_FALSE(last.Repeats(line)) << at;
    }
  }
}

TEST(RepeatedLine, LinesOfOtherLengthsNeverRepeat) {
  FRepeatedLine last;
  // At first the last line is the empty one.
  EXPECT_TRUE(last.Repeats(""));
  const std::string longLine(70, 'B');
  EXPECT_FALSE(last.Repeats(longLine));
  // A shorter line that is the start of the last one, and back.
  EXPECT_FALSE(last.Repeats(std::string_view(longLine).substr(0, 40)));
  EXPECT_FALSE(last.Repeats(longLine));
  EXPECT_FALSE(last.Repeats(std::string_view(longLine).substr(0, 10)));
  EXPECT_TRUE(last.Repeats(std::string(10, 'B')));
  EXPECT_FALSE(last.Repeats(""));
}

}  // namespace
