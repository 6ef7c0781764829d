#pragma once
// The task tests: a document over the chart manager's current chart, whose waypoint file holds
// the waypoints a test gives, and the "TASK" options a test sets.
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/skorvelan_doc.h"
#include "charts/chart_test_support.h"
#include "charts/flight_chart_manager.h"
#include "foundation/profile_map.h"
#include "geo/waypoint.h"
#include "platform/testing/run_tool.h"
#include "tasks/task.h"
#include "waypoints/waypoint_record.h"
#include "waypoints/waypoints.h"

// A waypoint of the label and name at the position, its grid point a plain scaling of it so
// that tests read directions off the coordinates.
inline FWaypoint TaskPoint(const char* label, const char* name, double latitude, double longitude) {
  return FWaypoint(FGeoPoint(latitude, longitude), FGridPoint(longitude * 100000, latitude * 100000), label, name);
}

// A task of projection 1 through the points, each appended as the user appends one.
inline std::unique_ptr<FTask> TaskThrough(std::initializer_list<FWaypoint> points) {
  auto task = std::make_unique<FTask>(FALSE, 1);
  for (const FWaypoint& point : points) task->AppendPoint(point);
  return task;
}

// The lines a reader written from the documented layout alone prints for a file.
inline std::vector<std::string> ReadWithPython(const std::string& script, const std::string& arguments) {
  return platform::testing::RunToolLines("python3 " + script + " " + arguments);
}

class TaskDocumentTest : public ChartTest {
 protected:
  void SetUp() override {
    ChartTest::SetUp();
    document.m_bAutoDelete = FALSE;
    document.SetChartManager(&manager);
    app.SetDefaultDocument(&document);
    manager.Load();
  }
  void TearDown() override {
    document.SetChartManager(nullptr);
    app.SetDefaultDocument(nullptr);
  }

  // The chart's waypoint file holds the waypoints (given in name order).
  void UseChartWaypoints(const std::vector<FWaypoint>& waypoints) {
    {
      FWaypoints table(tablePath.c_str());
      for (const FWaypoint& waypoint : waypoints) {
        CWaypointRecord record(waypoint);
        ASSERT_TRUE(table.LoadRecord(&record));
      }
      ASSERT_TRUE(table.CreateFile());
    }
    manager.WriteChartString("Waypoints", tablePath.c_str());
    manager.LoadWaypoints();
    ASSERT_NE(document.GetChartWaypoints(), nullptr);
  }

  // The profile holds the "TASK" section's lines.
  void UseTaskOptions(const std::string& lines) {
    const std::string path = WriteFile("profile.ini", "[TASK]\r\n" + lines);
    auto profile = std::make_shared<FProfileMap>();
    ASSERT_TRUE(profile->Load(path.c_str(), FALSE));
    app.SetProfile(profile);
  }

  std::string tablePath = programFolder.File("club.wpt");
  FFlightChartManager manager{programFolder.File("Charts.ini").c_str()};
  FSkorvelanDoc document;
};
