// The steps of a merge beside the reading: the views drop their features before any entity
// goes, adjoining prohibited, restricted and danger areas leave their common border out of
// their boundary drawings, a
// multibase zone is handed to the zones it adjoins, and the updator walks and deletes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "airspace/airspace.h"
#include "airspace/airspace_cursor.h"
#include "airspace/airspace_definition_sets.h"
#include "airspace/airspace_drawing.h"
#include "airspace/airspace_test_support.h"
#include "airspace/test_airspace.h"
#include "shapes/entity_list.h"
#include "foundation/import_status.h"
#include "geo/geo_point.h"
#include "geo/grid_line.h"
#include "geo/grid_polyline.h"
#include "geo/projection.h"
#include "messages/update_hints.h"
#include "platform/mfc/view.h"
#include "platform/testing/fixture_copy.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

namespace airspace_merge_passes_test {

class MergeHints : public CView {
 public:
  void OnDraw(CDC*) override {}
  void OnUpdate(CView*, LPARAM hint, CObject*) override { hints.push_back(hint); }
  std::vector<LPARAM> hints;
};

class AirspaceMergePasses : public ChartAirspaceTest {
 protected:
  FAirspaceZone* Add(std::unique_ptr<FAirspaceZone> zone) {
    zone->MakeIdentifier();
    FAirspaceZone* added = zone.get();
    FImportStatus status;
    Airspace().AddEntity(zone.release(), status);
    return added;
  }
  static FAirspaceDrawing* BoundaryOf(const FAirspaceZone* zone) {
    for (POSITION pos = zone->GetChildList().GetHeadPosition(); pos;) {
      auto* drawing = dynamic_cast<FAirspaceDrawing*>(FEntityList::EntityAt(zone->GetChildList().GetNext(pos)));
      if (drawing && drawing->GetType() == air_drawing_types::kBoundary) return drawing;
    }
    return nullptr;
  }
  // The fixture's two zones imported, and their boundary drawings.
  void ImportSectors(const std::string& fixture, FAirspaceDrawing*& first, FAirspaceDrawing*& second) {
    const std::string copy = platform::testing::FixtureCopy(SKORVELAN_SOURCE_DIR "/airspace/testdata/" + fixture);
    FImportStatus status;
    ASSERT_EQ(
        Airspace().MergeFile(copy.c_str(), FAirspace::kOperationImport, status, BoxReportSink(), StatusBarProgress(), nullptr),
        1);
    const std::vector<const FAirspaceZone*> zones = Zones();
    ASSERT_EQ(zones.size(), 2u);
    first = BoundaryOf(zones[0]);
    second = BoundaryOf(zones[1]);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
  }
  // The rim at 22.5, 67.5 and 112.5 degrees: the first sector's, the shared eighth drawn by the
  // first only, and the second's.
  static void ExpectRimDrawnOnce(FDrawingEntity* first, FDrawingEntity* second, const std::array<FGridPoint, 3>& rim,
                                 double near) {
    EXPECT_TRUE(PassesWithin(first, rim[0], near));
    EXPECT_TRUE(PassesWithin(first, rim[1], near));
    EXPECT_FALSE(PassesWithin(second, rim[1], near));
    EXPECT_TRUE(PassesWithin(second, rim[2], near));
    EXPECT_FALSE(PassesWithin(first, rim[2], near));
  }
  // Whether the drawing's outline passes within the distance of the point.
  static bool PassesWithin(FDrawingEntity* drawing, const FGridPoint& point, double distance) {
    FGridPolyline line;
    drawing->ToPolyline(line, 1);
    for (int i = 1; i < line.GetCount(); ++i)
      if (FGridLine(line.GetAt(i - 1), line.GetAt(i)).IsNearPoint(point, TRUE, distance)) return true;
    return false;
  }
  // Whether the drawing's outline passes the point (within a metre).
  static bool Passes(FDrawingEntity* drawing, const FGridPoint& point) {
    FGridPolyline line;
    drawing->ToPolyline(line, 1);
    for (int i = 1; i < line.GetCount(); ++i) {
      const FGridPoint a = line.GetAt(i - 1), b = line.GetAt(i);
      const bool vertical = std::abs(a.GetX() - b.GetX()) < 1 && std::abs(a.GetX() - point.GetX()) < 1 &&
                            point.GetY() >= std::min(a.GetY(), b.GetY()) && point.GetY() <= std::max(a.GetY(), b.GetY());
      if (vertical) return true;
    }
    return false;
  }
};

TEST_F(AirspaceMergePasses, AdjoiningDangerAreasLeaveTheirCommonBorderOutOfTheirBoundaryDrawings) {
  FAirspaceZone* west = Add(MakeSquareZone(nullptr, "EGD001 WEST", airspace_types::kDanger, "SFC", "65,FL", 10000, 5000, 10000));
  FAirspaceZone* east = Add(MakeSquareZone(nullptr, "EGD002 EAST", airspace_types::kDanger, "SFC", "65,FL", 20000, 5000, 10000));
  FAirspaceZone* ctr = Add(MakeSquareZone(nullptr, "NEXT CTR", airspace_types::kCtr, "SFC", "35,FL", 30000, 5000, 10000));
  Airspace().MergeBoundaryFlags(airspace_types::kDanger);
  ASSERT_NE(BoundaryOf(west), nullptr);
  ASSERT_NE(BoundaryOf(east), nullptr);
  EXPECT_EQ(BoundaryOf(ctr), nullptr) << "another type is left alone";
  // The common border is left to neither, so the emphasis margin runs round both as one area.
  const FGridPoint common(20000, 10000);
  EXPECT_FALSE(Passes(BoundaryOf(west), common));
  EXPECT_FALSE(Passes(BoundaryOf(east), common));
  EXPECT_TRUE(Passes(BoundaryOf(west), FGridPoint(10000, 10000))) << "the outer borders stay";
  EXPECT_TRUE(Passes(BoundaryOf(east), FGridPoint(30000, 10000)));
}

// Danger areas stacked on one outline at rising levels: the lowest draws the outline (less the
// border it shares with its neighbour), the others nothing, as a merge of every pair leaves it.
TEST_F(AirspaceMergePasses, StackedDangerAreasLeaveTheirOutlineToTheFirst) {
  std::vector<FAirspaceZone*> stack;
  for (const char* top : {"35,FL", "45,FL", "55,FL"})
    stack.push_back(Add(MakeSquareZone(nullptr, CString("EGD00") + top, airspace_types::kDanger, "SFC", top, 0, 0, 10000)));
  FAirspaceZone* beside = Add(MakeSquareZone(nullptr, "EGD100", airspace_types::kDanger, "SFC", "35,FL", 10000, 0, 10000));
  Airspace().MergeBoundaryFlags(airspace_types::kDanger);
  for (FAirspaceZone* zone : stack) ASSERT_NE(BoundaryOf(zone), nullptr);
  ASSERT_NE(BoundaryOf(beside), nullptr);
  const FGridPoint west(0, 5000), common(10000, 5000), east(20000, 5000);
  EXPECT_TRUE(PassesWithin(BoundaryOf(stack[0]), west, 1));
  EXPECT_FALSE(PassesWithin(BoundaryOf(stack[0]), common, 1));
  for (std::size_t i = 1; i < stack.size(); ++i) EXPECT_EQ(BoundaryOf(stack[i])->GetCommandCount(), 0) << i;
  EXPECT_TRUE(PassesWithin(BoundaryOf(beside), east, 1));
  EXPECT_FALSE(PassesWithin(BoundaryOf(beside), common, 1));
}

// Two restricted sectors of one circle, 10 km round 52N 13E: the first from north to east, the
// second from north-east to south-east, their ends a few metres off the circle. The import
// ends, and the rim runs round both once: the eighth they share is drawn by the first only.
TEST_F(AirspaceMergePasses, SectorsWhoseArcsLieOnOneCircleAreReadAndTheirSharedRimDrawnOnce) {
  FAirspaceDrawing* north = nullptr;
  FAirspaceDrawing* east = nullptr;
  ASSERT_NO_FATAL_FAILURE(ImportSectors("arcs_on_one_circle.txt", north, east));
  const FProjection& projection = *Airspace().GetProjection();
  const FGridPoint centre = projection.ToGrid(FGeoPoint(52, 13));
  // The rim at a bearing, the grid's radius that of the first sector's northern end.
  const double radius = centre.DistanceTo(projection.ToGrid(FGeoPoint(52 + 5.0 / 60 + 24.0 / 3600, 13)));
  const auto rim = [&](double degrees) {
    const double angle = degrees * 3.14159265358979 / 180;
    return FGridPoint(centre.GetX() + radius * std::sin(angle), centre.GetY() + radius * std::cos(angle));
  };
  // Within the ends' rounding to whole seconds.
  ExpectRimDrawnOnce(north, east, {rim(22.5), rim(67.5), rim(112.5)}, 40);
}

// The same for continent-sized sectors, one of them restricted by its type record and running
// the other way: their arcs lie on the ground as chords of one circle, and the import ends with
// the shared eighth drawn once. The rim's points by a Runge-Kutta integration of the geodesic
// equations on WGS84, 555.6 km from the centre.
TEST_F(AirspaceMergePasses, LargeSectorsOfOneCircleShareTheirRimOnTheGround) {
  FAirspaceDrawing* sectors[2] = {};
  ASSERT_NO_FATAL_FAILURE(ImportSectors("large_arcs_on_one_circle.txt", sectors[0], sectors[1]));
  const auto ground = [this](double latitude, double longitude) {
    return Airspace().GetProjection()->ToGrid(FGeoPoint(latitude, longitude));
  };
  // Grid metres at about 50 degrees north, 40 m on the ground.
  ExpectRimDrawnOnce(sectors[0], sectors[1],
                     {ground(54.570150914, 13.285076671), ground(51.679787639, 17.432765018),
                      ground(47.878065969, 16.870108205)},
                     62);
}

TEST_F(AirspaceMergePasses, AMergeDropsTheFeaturesFirstAndMakesTheBoundaryDrawings) {
  Add(MakeSquareZone(nullptr, "OLD CTR", airspace_types::kCtr, "SFC", "35,FL", 0, 0, 10000));
  MergeHints views;
  document.AddView(&views);
  const std::string path = WriteFile("areas.txt",
                                     "AC Q\nAN EGD001 WEST\nAL SFC\nAH FL 65\n"
                                     "DP 52:00:00 N 001:00:00 W\nDP 52:00:00 N 000:50:00 W\n"
                                     "DP 51:54:00 N 000:50:00 W\nDP 51:54:00 N 001:00:00 W\n\n");
  FImportStatus status;
  EXPECT_EQ(
      Airspace().MergeFile(path.c_str(), FAirspace::kOperationMerge, status, BoxReportSink(), StatusBarProgress(), nullptr), 1);
  ASSERT_EQ(views.hints.size(), 2u);
  EXPECT_EQ(views.hints[0], kHintLayerReloaded) << "before the reading";
  EXPECT_EQ(views.hints[1], kHintAirspaceReverted);
  const FAirspaceZone* area = nullptr;
  for (const FAirspaceZone* zone : Zones())
    if (zone && zone->GetTitle().Find("EGD001") >= 0) area = zone;
  ASSERT_NE(area, nullptr) << ::testing::PrintToString(ZoneTitles());
  EXPECT_TRUE(area->HasType(airspace_types::kDanger));
  EXPECT_NE(BoundaryOf(area), nullptr);

  // A file of no reader's type changes nothing and tells no view.
  views.hints.clear();
  const int entities = Airspace().GetEntities().GetCount();
  EXPECT_EQ(Airspace().MergeFile(WriteFile("areas.dat", "x").c_str(), FAirspace::kOperationImport, status,
                                 BoxReportSink(), StatusBarProgress(), nullptr),
            0);
  EXPECT_TRUE(views.hints.empty());
  EXPECT_EQ(Airspace().GetEntities().GetCount(), entities);
  document.RemoveView(&views);
}

TEST_F(AirspaceMergePasses, AMultibaseZoneIsHandedToTheZonesItAdjoins) {
  auto makeMultibase = [](const CString& title, double x) {
    FLevelList copy;
    copy.AddLevel(FAirspaceLevel("SFC", 0));
    copy.AddLevel(FAirspaceLevel("3500,ALT", 0));
    auto zone = std::make_unique<FAirspaceZone>(nullptr, CString(), title, airspace_types::kCta, 0, copy,
                                                FAirspaceLevel("65,FL", 0), CString());
    ::AddSquare(*zone, x, 0, 10000);
    return zone;
  };
  FAirspaceZone* multibase = Add(makeMultibase("MULTI", 0));
  FAirspaceZone* low = Add(MakeSquareZone(nullptr, "LOW", airspace_types::kCta, "2000,ALT", "65,FL", 10000, 0, 10000));
  FImportStatus status;
  EXPECT_EQ(multibase->MergeMultibase(&Airspace(), status), 1);
  EXPECT_TRUE(multibase->IsMerged());
  EXPECT_TRUE(low->ContainsPoint(FGridPoint(5000, 5000)));

  // Far from every zone: a warning, not merged.
  FAirspaceZone* apart = Add(makeMultibase("APART", 90000));
  FImportStatus second;
  EXPECT_EQ(apart->MergeMultibase(&Airspace(), second), 0);
  EXPECT_FALSE(apart->IsMerged());
  ASSERT_GE(second.GetMessages().GetCount(), 1);
  EXPECT_NE(std::string(second.GetMessages().GetTail().GetString()).find("incomplete merge of multibase zone"),
            std::string::npos);
  // A zone of one base is no multibase zone.
  EXPECT_EQ(low->MergeMultibase(&Airspace(), second), 0);
}

TEST_F(AirspaceMergePasses, TheUpdatorWalksByTypeAndDeletesAtTheCursor) {
  Add(MakeSquareZone(nullptr, "LONDON CTR", airspace_types::kCtr, "SFC", "35,FL", 0, 0, 10000));
  Add(MakeSquareZone(nullptr, "EGD001 RANGE", airspace_types::kDanger, "SFC", "65,FL", 20000, 0, 10000));
  Add(MakeSquareZone(nullptr, "OXFORD CTR", airspace_types::kCtr, "SFC", "35,FL", 40000, 0, 10000));
  FAirspaceUpdator updator(Airspace().GetEntities());
  std::vector<std::string> kept;
  while (updator.Next()) {
    if (updator.CurrentHasType(airspace_types::kDanger)) {
      updator.DeleteCurrent();
      continue;
    }
    kept.push_back(updator.GetCurrentTitle().GetString());
  }
  EXPECT_EQ(kept, (std::vector<std::string>{"LONDON CTR", "OXFORD CTR"}));
  EXPECT_EQ(Airspace().GetEntities().GetCount(), 2);
  FAirspaceUpdator empty(Airspace().GetEntities());
  EXPECT_EQ(empty.GetCurrentEntity(), nullptr);
  EXPECT_TRUE(empty.GetCurrentTitle().IsEmpty());
  EXPECT_TRUE(empty.GetCurrentAerodromeCode().IsEmpty());
  EXPECT_FALSE(empty.CurrentHasType(airspace_types::kCtr));
}

}  // namespace airspace_merge_passes_test
