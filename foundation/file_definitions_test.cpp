/*
 * Builds the table directly, without the application's run tables, and checks it by extension and
 * by field, including ids and extensions it does not hold.
 */
#include "foundation/file_definitions.h"

#include <gtest/gtest.h>

namespace {

TEST(FileDefinitions, LookupsByExtension) {
  FFileDefinitions table;
  const struct {
    const char* extension;
    int id;
  } cases[] = {{"txt", 23}, {"TXT", 23}, {"*", 999}, {"fli", 7}, {"Wpt", 10}, {"chd", 51}, {"xyz", 0}, {"", 0}};
  // The extension is streamed so that a failure names its row.
  for (const auto& c : cases) EXPECT_EQ(table.FindByExtension(c.extension), c.id) << c.extension;
}

TEST(FileDefinitions, FieldsOfATypeAndOfAnUndefinedOne) {
  FFileDefinitions table;
  EXPECT_EQ(table.GetExtension(7), "fli");
  EXPECT_EQ(table.GetDescription(7), "Flight");
  EXPECT_EQ(table.GetSignature(7), "FI");
  EXPECT_EQ(table.GetBlockSize(7), 4096);
  EXPECT_EQ(table.GetBlockSize(11), 0);
  EXPECT_EQ(table.GetBlockSize(23), 16384);
  EXPECT_EQ(table.GetCurrentVersion(13), 3);
  EXPECT_EQ(table.GetCurrentVersion(14), 0);
  EXPECT_EQ(table.GetOldestVersion(10), 2);
  EXPECT_EQ(table.GetSignature(1), "");
  // Type 29 shares "txt" with type 23, which stands earlier, so it can be reached by id but not by
  // extension.
  EXPECT_EQ(table.GetDescription(29), "Open Air Text");
  // Id 12 has no row, so its fields read as empty or 0.
  EXPECT_FALSE(table.IsDefined(12));
  EXPECT_EQ(table.GetSignature(12), "");
  EXPECT_EQ(table.GetExtension(12), "");
  EXPECT_EQ(table.GetCurrentVersion(12), 0);
  EXPECT_EQ(table.GetBlockSize(998), 0);
}

}  // namespace
