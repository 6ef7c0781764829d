// The names a reading gives zones that repeat a name it has already added: the first " (n)"
// from 2 up that the reading has not added, whether that variant came from an earlier repeat
// or stood in the file as it is.
#include "airspace/import_indexes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "shapes/drawing_entity.h"
#include "shapes/entity_list.h"

namespace {

// Names as a reading meets them, renamed as the airspace renames a repeat; the names given.
std::vector<std::string> NamesGiven(const std::vector<std::string>& read) {
  const FEntityOblist none;
  FImportIndexes indexes(none);
  std::vector<std::unique_ptr<FDrawingEntity>> entities;
  std::vector<std::string> given;
  for (const std::string& name : read) {
    CString unique(name.c_str());
    if (indexes.WasAddedByThisReading(unique)) unique = indexes.UnusedVariant(unique);
    entities.push_back(std::make_unique<FDrawingEntity>(0, nullptr, nullptr, unique, CString()));
    indexes.Replace(nullptr, entities.back().get());
    given.push_back(unique.GetString());
  }
  return given;
}

TEST(ImportIndexes, ARepeatedNameTakesTheFirstNumberNotAdded) {
  const struct {
    std::vector<std::string> read, given;
  } cases[] = {
      {{"X", "X", "X", "X"}, {"X", "X (2)", "X (3)", "X (4)"}},
      // A variant in the file as it is: the repeats step over it, before and after.
      {{"X", "X (3)", "X", "X", "X"}, {"X", "X (3)", "X (2)", "X (4)", "X (5)"}},
      {{"X (2)", "X", "X", "X (2)"}, {"X (2)", "X", "X (3)", "X (2) (2)"}},
      // Names of their own numbers, apart.
      {{"A", "B", "A", "B", "A"}, {"A", "B", "A (2)", "B (2)", "A (3)"}},
  };
  for (const auto& c : cases) EXPECT_EQ(NamesGiven(c.read), c.given);
}

// Asked again without the variant added, the same variant comes back.
TEST(ImportIndexes, AVariantNotAddedIsGivenAgain) {
  const FEntityOblist none;
  FImportIndexes indexes(none);
  FDrawingEntity first(0, nullptr, nullptr, "X", CString());
  indexes.Replace(nullptr, &first);
  EXPECT_EQ(std::string(indexes.UnusedVariant("X").GetString()), "X (2)");
  EXPECT_EQ(std::string(indexes.UnusedVariant("X").GetString()), "X (2)");
}

}  // namespace
