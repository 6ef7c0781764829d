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

// Every fix record of a flight, in order, as its bytes.
inline std::string FixRecordBytes(CFlight& flight) {
  std::string bytes;
  FFixCursor cursor(&flight, 0);
  while (cursor.Next()) bytes.append(reinterpret_cast<const char*>(cursor.GetRecord()), kFixRecordLength);
  return bytes;
}
