#pragma once
// The waypoint tests: the application with its projections and record formats, a document whose
// current chart uses a chosen projection (Mercator, id 2, unless asked), and a waypoint file in
// the test's program folder.
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/skorvelan_doc.h"
#include "charts/chart.h"
#include "charts/chart_test_support.h"
#include "shell/skorvelan_dictionary.h"
#include "waypoints/waypoint_record.h"
#include "waypoints/waypoint_table_test_run.h"
#include "waypoints/waypoints.h"

class ProjectedChart : public FChart {
 public:
  explicit ProjectedChart(WORD projection) : FChart("Club") { projectionId_ = projection; }
};

class WaypointTableTest : public ChartTest {
 protected:
  void SetUp() override {
    ChartTest::SetUp();
    app.SetDictionary(std::make_unique<FSkorvelanDictionary>());
    document.m_bAutoDelete = FALSE;
    app.SetDefaultDocument(&document);
    UseProjection(2);
  }
  void TearDown() override { app.SetDefaultDocument(nullptr); }

  void UseProjection(WORD id) {
    document.SetCurrentChart(nullptr);
    chart = std::make_unique<ProjectedChart>(id);
    document.SetCurrentChart(chart.get());
  }

  static CWaypointRecord Record(const char* name, const char* label, double latitude, double longitude) {
    return RecordAt(name, label, latitude, longitude);
  }
  std::unique_ptr<FWaypoints> NewTable(const std::string& name = "club.wpt") {
    return NewWaypointFile(programFolder.File(name));
  }

  static std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  // The lines of a text file without their CR LF.
  static std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    std::istringstream in(ReadBytes(path));
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    return lines;
  }

  FSkorvelanDoc document;
  std::unique_ptr<FChart> chart;
};
