#pragma once
// Helpers of the flight tests: the application with its projections and its record formats in a
// program folder of the test's own, and fixes made as the importers make them.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/oro_application.h"
#include "flight/fix_cursor.h"
#include "flight/fix_record.h"
#include "flight/flight.h"
#include "flight/flight_fix.h"
#include "foundation/test_files.h"
#include "platform/testing/harness.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/program_folder.h"
#include "shell/skorvelan_dictionary.h"

class FlightTest : public platform::testing::ProgramFolderTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(app.OnInit("", nullptr));
    app.SetDictionary(std::make_unique<FSkorvelanDictionary>());
    platform::testing::ResetHarness();
  }

  // The text of the n-th box shown in the test.
  static std::string BoxText(size_t n) {
    const auto boxes = platform::testing::ShownMessageBoxes();
    return n < boxes.size() ? boxes[n].text : std::string();
  }

  ROroApplication app{"Skorvelan"};
};

inline std::unique_ptr<FFlightFix> MakeFix(CFlight& flight, LONG seconds, double altitude = 500,
                                           double latitude = 52, double longitude = -1) {
  return std::make_unique<FFlightFix>(&flight, FGeoPoint(latitude, longitude), altitude, FTime::FromSeconds(seconds));
}

// A fix with its grid point, as a reprojected flight holds it.
inline std::unique_ptr<FFlightFix> MakeGridFix(CFlight& flight, LONG seconds, double x, double y) {
  auto fix = MakeFix(flight, seconds);
  fix->SetGridPoint(FGridPoint(x, y));
  return fix;
}

// Whether a box shown in the test held the text.
inline bool HasBox(const std::string& part) {
  for (const std::string& text : BoxTexts())
    if (text.find(part) != std::string::npos) return true;
  return false;
}

// A flight as an import leaves it: n fixes a second apart from 10:00, one position each fix,
// with the source in its audit trail.
inline std::unique_ptr<CFlight> ImportedFlight(LONG n, const std::string& source) {
  auto flight = std::make_unique<CFlight>();
  flight->SetAudit(kAuditImported, "10:00:00 01/06/2016", source.c_str(), "Skorvelan 2.3.0");
  for (LONG i = 0; i < n; ++i) {
    auto fix = MakeFix(*flight, 36000 + i, 300 + i % 500, 51.5 + i * 1e-4, -1.25 - i * 1e-4);
    fix->SetGridPoint(FGridPoint(400000 + i, 200000 - i));
    EXPECT_TRUE(flight->AddFix(std::move(fix)).stored);
  }
  return flight;
}

// Every fix record of a flight, in order, as its bytes.
inline std::string FixRecordBytes(CFlight& flight) {
  std::string bytes;
  FFixCursor cursor(&flight, 0);
  while (cursor.Next()) bytes.append(reinterpret_cast<const char*>(cursor.GetRecord()), kFixRecordLength);
  return bytes;
}
