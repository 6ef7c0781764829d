// Path ellipses, measured one unit a character so the cuts are exact.
#include "platform/gdi/path_ellipsis.h"

#include <gtest/gtest.h>

namespace {

std::string Elided(const char* text, int width) {
  return platform::gdi::ElidePath(QString::fromUtf8(text), width, [](const QString& s) { return int(s.size()); })
      .toStdString();
}

TEST(PathEllipsis, KeepsTheLastPartAndCutsTheMiddleBeforeIt) {
  EXPECT_EQ(Elided("/home/pilot/flights/f.igc", 30), "/home/pilot/flights/f.igc");
  EXPECT_EQ(Elided("/home/pilot/flights/f.igc", 20), "/home.../ights/f.igc");
  EXPECT_EQ(Elided("/home/pilot/flights/f.igc", 9), ".../f.igc");
  EXPECT_EQ(Elided("/home/pilot/flights/f.igc", 6), "/f....");  // even the last part is cut, at its end
  EXPECT_EQ(Elided("nofolder.igc", 8), "nofol...");
}

}  // namespace
