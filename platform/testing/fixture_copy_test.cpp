/*
 * Checks FixtureCopy against small files made in a temporary folder standing for the checkout:
 * where the copies lie, that they are reused, and what a missing source reports.
 */
#include "platform/testing/fixture_copy.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/testing/file_bytes.h"
#include "platform/testing/temporary_folder.h"

namespace {

using platform::testing::FixtureCopy;
using platform::testing::ReadBytes;
using platform::testing::WriteBytes;

TEST(FixtureCopy, CopiesOncePerProcessUnderTheOwnNameAndKeepsSameNamedFilesApart) {
  const platform::testing::TemporaryFolder checkout;
  std::filesystem::create_directories(checkout.File("a"));
  std::filesystem::create_directories(checkout.File("b"));
  WriteBytes(checkout.File("a/flight.igc"), "first");
  WriteBytes(checkout.File("b/flight.igc"), "second");

  const std::string first = FixtureCopy(checkout.File("a/flight.igc"));
  const std::string second = FixtureCopy(checkout.File("b/flight.igc"));
  EXPECT_EQ(std::filesystem::path(first).filename(), "flight.igc");
  // Both sources are named flight.igc, so only the folder part can keep the copies apart.
  EXPECT_NE(first, second);
  EXPECT_EQ(ReadBytes(first), "first");
  EXPECT_EQ(ReadBytes(second), "second");
  const std::string temporary = std::filesystem::temp_directory_path().string();
  // With start position 0, rfind matches only at the beginning, so 0 means the copy lies under the
  // temporary folder.
  EXPECT_EQ(first.rfind(temporary, 0), 0u) << first;

  // A later call gives the same copy, not a fresh one.
  WriteBytes(checkout.File("a/flight.igc"), "changed");
  // The detour a/../a normalizes to the same key; the old content shows that nothing was copied
  // again.
  EXPECT_EQ(FixtureCopy(checkout.File("a/../a/flight.igc")), first);
  EXPECT_EQ(ReadBytes(first), "first");
}

TEST(FixtureCopy, AMissingFileFailsTheTest) {
  // The macro catches the expected failure, so the test passes only when it is reported.
  EXPECT_NONFATAL_FAILURE(FixtureCopy("/no/such/folder/flight.igc"), "no fixture file at /no/such/folder/flight.igc");
}

}  // namespace
