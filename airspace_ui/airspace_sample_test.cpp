/*
 * Checks the sample airspace over a square of 10000 grid units and without any transform. The
 * first test looks at the entities' order, names and extent; the second expects no entities and a
 * logged code.
 */
#include "airspace_ui/airspace_sample.h"

#include <gtest/gtest.h>

#include "airspace/airspace_definition_sets.h"
#include "airspace/airspace_entity.h"
#include "airspace/airspace_test_support.h"
#include "geo/grid_rect.h"
#include "geo/oro_transform.h"
#include "geo/scale.h"

namespace {

using AirspaceSampleTest = ChartAirspaceTest;

TEST_F(AirspaceSampleTest, TheSampleLaysItsEntitiesOverThePixelArea) {
  const FGridRect area(FGridPoint(0, 10000), FGridPoint(10000, 0));
  const ROroTransform transform(area, FScale(100), -1);  // 100 x 100 pixels
  const FAirspaceSample sample(&transform);
  ASSERT_EQ(sample.GetEntities().GetCount(), 3);
  std::vector<CString> names;
  for (POSITION pos = sample.GetEntities().GetHeadPosition(); pos;)
    names.push_back(FEntityList::EntityAt(sample.GetEntities().GetNext(pos))->GetName());
  EXPECT_EQ(names, (std::vector<CString>{"DZ", "D999", "A001"}));

  const auto* drop = FAirspaceEntity::From(sample.FindEntityByName("DZ"));
  ASSERT_NE(drop, nullptr);
  EXPECT_EQ(drop->GetLabel(), "DZ");
  // The 15 % is measured down from the top edge: 10000 - 0.15 * 10000 = 8500, while 90 % across
  // gives x = 9000.
  EXPECT_TRUE(drop->ContainsPoint(FGridPoint(9000, 8500)));  // around point 0, (90%, 15%)
  const auto* danger = FAirspaceEntity::From(sample.FindEntityByName("D999"));
  ASSERT_NE(danger, nullptr);
  EXPECT_EQ(danger->GetTitle(), "sample danger");
  EXPECT_EQ(danger->CountLabels(), 1);
  // Partly outside the area: points at -25 % and 130 %.
  EXPECT_LT(danger->GetBounds().Left(), area.Left());
  // The area's bottom is 0, and a point 130 % down from the top lies at 10000 - 13000 = -3000.
  EXPECT_LT(danger->GetBounds().Bottom(), area.Bottom());
  const auto* path = FAirspaceEntity::From(sample.FindEntityByName("A001"));
  ASSERT_NE(path, nullptr);
  // Asserted, not just expected, since the next line reads a title through the head of this list.
  ASSERT_EQ(path->GetChildList().GetCount(), 1);
  EXPECT_EQ(FEntityList::EntityAt(path->GetChildList().GetHeadOrNull())->GetTitle(), "sample centreline");
}

TEST_F(AirspaceSampleTest, WithoutATransformTheSampleIsEmpty) {
  const FAirspaceSample sample(nullptr);
  EXPECT_EQ(sample.CountEntities(), 0);
  EXPECT_NE(Log().find("AirSmpl:Pplte:E001"), std::string::npos);
}

}  // namespace
