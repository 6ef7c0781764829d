#pragma once
// The fixture of the tests that fit flights to the document.
#include <charconv>
#include <fstream>
#include <memory>
#include <string>

#include "app/skorvelan_doc.h"
#include "charts/flight_chart_manager.h"
#include "flight/test_flights.h"
#include "foundation/profile_map.h"
#include "geo/projection.h"
#include "platform/testing/harness.h"
#include "ui/status_bar_progress.h"

// The grid point that every fix of a test flight carries until the flight is fitted.
const FGridPoint kMarker(12345, 678);

// The shortest text that reads back as the value.

inline std::string Number(double value) {
  char text[64];
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// A document whose chart manager knows "Wales" (projection 3, one tile) and the default chart.
class FlightPreparationTest : public FlightTest {
 protected:
  void SetUp() override {
    FlightTest::SetUp();
    const FProjection* projection = app.FindProjection(3);
    ASSERT_NE(projection, nullptr);
    const FGridPoint sw = projection->GeoToGrid(FGeoPoint(51, -5));
    const FGridPoint ne = projection->GeoToGrid(FGeoPoint(53, -3));
    const std::string width = Number(ne.GetX() - sw.GetX());
    const std::string height = Number(ne.GetY() - sw.GetY());
    std::ofstream(programFolder.File("charts.ini"), std::ios::binary)
        << "[Wales]\r\nDefinition = Wales,3,(" << Number(sw.GetX()) << "," << Number(sw.GetY()) << "),(0,0)," << width
        << "," << height << "," << width << "," << height << ",3072,3072\r\n\r\n";
    document.m_bAutoDelete = FALSE;
    document.SetChartManager(&manager);
    app.SetDefaultDocument(&document);
    app.GetProfile()->WriteString("CHART", "Selection", "Default");
    manager.Load();
    platform::testing::ResetHarness();
  }
  void TearDown() override { app.SetDefaultDocument(nullptr); }

  // An imported flight from the source file with a fix at each corner of the area, each with
  // the grid point kMarker.
  static std::unique_ptr<CFlight> Flight(const char* source, double south, double west, double north, double east) {
    auto flight = std::make_unique<CFlight>();
    flight->SetAudit(kAuditImported, "10:00:00 01/06/2016", source, "Skorvelan 2.3.0");
    const auto add = [&flight](LONG seconds, double latitude, double longitude) {
      auto fix = MakeFix(*flight, seconds, 500, latitude, longitude);
      fix->SetGridPoint(kMarker);
      flight->AddFix(std::move(fix));
    };
    add(36000, south, west);
    add(36600, north, east);
    flight->AnalyseImport(0, StatusBarProgress());
    return flight;
  }
  CString Chart() const { return manager.GetChartList().GetCurrentName(); }
  FGridPoint FirstGridPoint(CFlight& flight) const { return flight.GetRangeStartFix().GetGridPoint(); }

  FFlightChartManager manager{programFolder.File("Charts.ini").c_str()};
  FSkorvelanDoc document;
};
