/*
 * Checks that lookups by id use the first installed list while it lives and find nothing before or
 * after. The slot is shared by the whole process, so the order of the steps matters.
 */
#include "geo/projection_list.h"

#include <gtest/gtest.h>

#include <memory>

#include "geo/mercator_projection.h"

namespace {

class MercatorOnly : public FProjectionList {
 public:
  explicit MercatorOnly(bool install) {
    if (install) Install();
  }
  FProjection* FindProjection(DWORD id) const override { return id == 2 ? &mercator : nullptr; }

  // Mutable because the const FindProjection hands out a non-const pointer to it.
  mutable FMercatorProjection mercator;
};

TEST(ProjectionList, TheProgramsListIsTheFirstInstalledWhileItLives) {
  EXPECT_EQ(FindProgramProjection(2), nullptr);
  {
    MercatorOnly notInstalled(false);
    EXPECT_EQ(FindProgramProjection(2), nullptr);
  }
  auto first = std::make_unique<MercatorOnly>(true);
  EXPECT_EQ(FindProgramProjection(2), &first->mercator);
  EXPECT_EQ(FindProgramProjection(3), nullptr);
  {
    // Its destructor at the closing brace must leave the first list in place.
    MercatorOnly second(true);
    EXPECT_EQ(FindProgramProjection(2), &first->mercator);
  }
  EXPECT_EQ(FindProgramProjection(2), &first->mercator);
  first.reset();
  EXPECT_EQ(FindProgramProjection(2), nullptr);
}

}  // namespace
