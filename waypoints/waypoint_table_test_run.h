#pragma once
// The waypoint table's tests without windows: the run's log and tables (FTestRun) with the
// file-type table and the library's record formats, the program's projections, and a shown map
// whose chart "Club" uses a chosen projection, installed as the active map while the test runs.
// A record at a position and a new waypoint file serve the windowed tests too.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/dictionary.h"
#include "foundation/file_definitions.h"
#include "geo/active_map.h"
#include "geo/program_projections.h"
#include "geo/projection.h"
#include "messages/test_run.h"
#include "platform/testing/program_folder.h"
#include "waypoints/waypoint_record.h"
#include "waypoints/waypoints.h"

// A record at the position, its grid point from the shown map's chart.
inline CWaypointRecord RecordAt(const char* name, const char* label, double latitude, double longitude) {
  return CWaypointRecord(FWaypoint(FGeoPoint(latitude, longitude), name, label));
}

// A new empty waypoint file at the path.
inline std::unique_ptr<FWaypoints> NewWaypointFile(const std::string& path) {
  auto table = std::make_unique<FWaypoints>(path.c_str());
  EXPECT_TRUE(table->CreateFile());
  return table;
}

// A chart of a projection: the shown map the table converts through and names.
class FTestChartMap final : public FActiveMap {
 public:
  // 0: no chart.
  void UseProjection(WORD id) { projectionId_ = id; }

  FGridPoint GeoToGrid(const FGeoPoint& point) const override {
    const FProjection* projection = Projection(1);
    return projection ? projection->GeoToGrid(point) : FGridPoint::Undefined();
  }
  FGeoPoint GridToGeo(const FGridPoint& point, WORD projectionId) const override {
    const FProjection* projection = Projection(projectionId);
    return projection ? projection->GridToGeo(point) : FGeoPoint::Undefined();
  }
  bool ReadChart(WORD& projectionId, CString& name) const override {
    if (!projectionId_) return false;
    projectionId = projectionId_;
    name = "Club";
    return true;
  }

 private:
  // Id 1 stands for the chart's own.
  const FProjection* Projection(WORD id) const {
    if (!projectionId_) return nullptr;
    return FindProgramProjection(id == 1 ? projectionId_ : id);
  }

  WORD projectionId_ = 0;
};

class WaypointTableRun : public platform::testing::ProgramFolderTest {
 protected:
  void SetUp() override {
    run.SetFileDefinitions(std::make_unique<FFileDefinitions>());
    run.SetDictionary(std::make_unique<FDictionary>());
    ASSERT_TRUE(projections.Build(programFolder.Path().c_str()));
    projections.InstallAsProgramList();
    before = GetActiveMap();
    InstallActiveMap(&map);
  }
  void TearDown() override { InstallActiveMap(before); }

  static CWaypointRecord Record(const char* name, const char* label, double latitude, double longitude) {
    return RecordAt(name, label, latitude, longitude);
  }
  std::unique_ptr<FWaypoints> NewTable(const std::string& name = "club.wpt") {
    return NewWaypointFile(programFolder.File(name));
  }

  // The texts of the boxes shown since the last call.
  std::vector<std::string> TakeBoxes() {
    std::vector<std::string> texts = run.BoxTexts();
    run.ForgetBoxes();
    return texts;
  }

  FTestRun run;
  FProgramProjections projections;
  FTestChartMap map;
  const FActiveMap* before = nullptr;
};
