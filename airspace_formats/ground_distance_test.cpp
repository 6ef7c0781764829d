/*
 * Imports small airspace files that lie near 53 degrees north and measures the resulting outlines
 * on the ground, to show that radii and widths are not taken for grid metres. Both tests merge a
 * copy of a fixture into the chart airspace, turn the zone's outline into geographic points and
 * compare distances from a known centre. At this latitude the two units differ by a factor of
 * 1.68, far outside the tolerances.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "airspace/airspace.h"
#include "airspace/airspace_segment.h"
#include "airspace/airspace_test_support.h"
#include "airspace_formats/geodesic_test_support.h"
#include "airspace_formats/import_test_support.h"
#include "shapes/draw_command_names.h"
#include "foundation/import_status.h"
#include "platform/testing/fixture_copy.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

namespace {

using airspace_formats_testing::CircleArea;
using airspace_formats_testing::Degrees;
using airspace_formats_testing::FindCommand;
using airspace_formats_testing::GroundArea;
using airspace_formats_testing::GroundDistance;
using airspace_formats_testing::GroundOutline;

const std::string kTestData = SKORVELAN_SOURCE_DIR "/airspace_formats/testdata/";

using GroundDistances = ChartAirspaceTest;

// A circle of 1.10 NM about 53°24'25"N 10°25'10"E, where a ground metre is 1.68 metres of the
// Mercator grid: each reader gives it its ground radius and area.
TEST_F(GroundDistances, CirclesOffTheEquatorKeepTheirGroundRadius) {
  const char* const files[] = {"openair_circle_53n.txt", "sua_circle_53n.sua", "xml_circle_53n.xml"};
  const FGeoPoint centre(Degrees(53, 24, 25), Degrees(10, 25, 10));
  for (const char* file : files) {
    SCOPED_TRACE(file);
    FImportStatus status;
    const std::string copy = platform::testing::FixtureCopy(kTestData + file);
    ASSERT_EQ(
        Airspace().MergeFile(copy.c_str(), FAirspace::kOperationImport, status, BoxReportSink(), StatusBarProgress(), nullptr),
        1);
    const FEntityOblist& entities = Airspace().GetEntities();
    ASSERT_EQ(entities.GetCount(), 1);
    POSITION pos = entities.GetHeadPosition();
    const auto* zone = dynamic_cast<const FAirspaceZone*>(FEntityList::EntityAt(entities.GetNext(pos)));
    ASSERT_NE(zone, nullptr);
    // The zone must hold a circle command, not merely a ring of points that looks like one.
    ASSERT_NE(FindCommand(*zone, kDrawCircle), nullptr);
    const std::vector<FGeoPoint> ring = GroundOutline(*zone, *Airspace().GetProjection());
    ASSERT_GT(ring.size(), 8u);
    // 1.10 NM is 2037 m and half a percent allows about 10 m; a radius taken as grid metres would
    // come out near 2037 / 1.68 = 1212 m.
    for (const FGeoPoint& point : ring) EXPECT_NEAR(GroundDistance(centre, point), 2037, 0.005 * 2037);
    EXPECT_NEAR(GroundArea(ring), 13.06e6, 0.01 * 13.06e6);
    EXPECT_NEAR(GroundArea(ring), CircleArea(1.10 * 1852), 0.01 * 13.06e6);
  }
}

// An airway 2 NM wide along 53°24'25"N: its edges lie 1 NM of ground either side of its
// centre line, not 1 NM of the grid.
TEST_F(GroundDistances, AnXmlSegmentOffTheEquatorKeepsItsGroundWidth) {
  FImportStatus status;
  const std::string copy = platform::testing::FixtureCopy(kTestData + "xml_segment_53n.xml");
  ASSERT_EQ(
      Airspace().MergeFile(copy.c_str(), FAirspace::kOperationImport, status, BoxReportSink(), StatusBarProgress(), nullptr), 1);
  const FAirspaceZone* zone = nullptr;
  // The lambda is handed to itself as inner because it cannot name itself; it walks the entities
  // depth first and stops at the first segment that has a zone.
  const auto find = [&zone](const FEntityOblist& entities, const auto& inner) -> void {
    for (POSITION pos = entities.GetHeadPosition(); pos && !zone;) {
      FDrawingEntity* entity = FEntityList::EntityAt(entities.GetNext(pos));
      if (auto* segment = dynamic_cast<FAirspaceSegment*>(entity)) zone = segment->GetZone();
      if (entity && !zone) inner(entity->GetChildList(), inner);
    }
  };
  find(Airspace().GetEntities(), find);
  ASSERT_NE(zone, nullptr);
  const std::vector<FGeoPoint> ring = GroundOutline(*zone, *Airspace().GetProjection());
  ASSERT_GE(ring.size(), 4u);
  const double centre = Degrees(53, 24, 25);
  // Both extremes start at the centre line, so an outline missing one side gives a distance of
  // zero there and fails.
  double north = centre, south = centre;
  for (const FGeoPoint& point : ring) {
    north = std::max(north, point.GetLatitude());
    south = std::min(south, point.GetLatitude());
  }
  // Both points share a longitude, so this is a pure north-south distance; a width taken as grid
  // metres would give about 1102 m.
  EXPECT_NEAR(GroundDistance(FGeoPoint(centre, 10.5), FGeoPoint(north, 10.5)), 1852, 0.01 * 1852);
  EXPECT_NEAR(GroundDistance(FGeoPoint(centre, 10.5), FGeoPoint(south, 10.5)), 1852, 0.01 * 1852);
}

}  // namespace
