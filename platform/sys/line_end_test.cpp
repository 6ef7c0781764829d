#include "platform/sys/line_end.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

TEST(FindLineEnd, FindsTheFirstLineEndAndWhetherWhatComesBeforeIsPlain) {
  // Every length around the sixteen-byte loads, with the line end at every place and nowhere, and
  // a byte above 0x7F just before it, just after it or nowhere: only bytes before the line end
  // count. The text ends its own allocation, so a read past it is caught by the address checker.
  for (std::size_t size = 0; size <= 50; ++size) {
    for (std::size_t lf = 0; lf <= size; ++lf) {
      for (const int high : {-1, 0, 1}) {
        SCOPED_TRACE(::testing::Message() << size << " bytes, line end at " << lf << ", high byte " << high);
        auto text = std::make_unique<char[]>(size == 0 ? 1 : size);
        for (std::size_t i = 0; i < size; ++i) text[i] = i == lf ? '\n' : static_cast<char>('a' + i % 26);
        // A second line end after the first must not be the one found.
        if (lf + 3 < size) text[lf + 3] = '\n';
        const std::size_t at = high < 0 ? lf - 1 : lf + 1;
        const bool placed = high != 0 && at < size && (high > 0 || lf > 0);
        if (placed) text[at] = '\xE9';
        bool plain = false;
        ASSERT_EQ(platform::FindLineEnd(text.get(), size, plain), lf);
        EXPECT_EQ(plain, !(placed && high < 0));
      }
    }
  }
}
