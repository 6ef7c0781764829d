// The engine noise an IGC file's ENL extension gives, as the importer leaves it beside the fixes.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/engine_noise.h"
#include "import/igc_import_test_support.h"

namespace {

std::string NoiseFixture(const char* name) { return std::string(SKORVELAN_SOURCE_DIR "/import/testdata/") + name; }

// Real recorders' files: the ENL column of each fix in order.
TEST_F(IgcImport, EachFixsEngineNoiseIsKeptInOrder) {
  struct Case {
    const char* file;
    std::vector<int> noise;
  };
  for (const Case& c : {Case{"headers_any_order.igc", {10, 12}}, Case{"logbook_before_extensions.igc", {10, 870, 900}}}) {
    ASSERT_EQ(RunFile(SampleCopy(NoiseFixture(c.file))), kImportLastFlight) << c.file;
    ASSERT_NE(flight->GetEngineNoise(), nullptr) << c.file;
    ASSERT_EQ(flight->GetEngineNoise()->GetCount(), static_cast<int>(c.noise.size())) << c.file;
    for (size_t i = 0; i < c.noise.size(); ++i)
      EXPECT_EQ(flight->GetEngineNoise()->GetValue(static_cast<int>(i)), c.noise[i]) << c.file << " " << i;
  }
}

// A damaged file's engine-noise field: three declared columns hold 0 to 999, and "8e8" is no
// number at all rather than 800,000,000.
TEST_F(IgcImport, AnEngineNoiseFieldReadsOnlyItsDeclaredDigits) {
  ASSERT_EQ(RunFile(SampleCopy(NoiseFixture("enl_field_8e8.igc"))), kImportLastFlight);
  ASSERT_EQ(flight->CountRecords(), 1);
  ASSERT_NE(flight->GetEngineNoise(), nullptr);
  EXPECT_EQ(flight->GetEngineNoise()->GetValue(0), 0);
  EXPECT_EQ(CountLog("Warning (line 2) - invalid extension field"), 1);
  EXPECT_EQ(importer->GetErrors(), 0);
}

// Every width an I record may give the field, up to all eight bytes of the word it is read by.
TEST_F(IgcImport, AnEngineNoiseFieldOfAnyWidthReadsItsDigits) {
  const std::string digits = "98765432";
  for (int width = 1; width <= 8; ++width) {
    SCOPED_TRACE(width);
    const std::string field = digits.substr(0, static_cast<size_t>(width));
    const std::string declared = "I0136" + std::to_string(35 + width) + "ENL";
    ASSERT_EQ(Run(With(Headers(), {declared, B(80000, kLat, kLon, 500, 520, field.c_str()),
                                   B(80004, kLat + 1, kLon, 500, 520, (field + "7").c_str())})),
              kImportLastFlight);
    ASSERT_NE(flight->GetEngineNoise(), nullptr);
    ASSERT_EQ(flight->GetEngineNoise()->GetCount(), 2);
    // A trailing character past the declared columns is no part of the field.
    EXPECT_EQ(flight->GetEngineNoise()->GetValue(0), std::stoi(field));
    EXPECT_EQ(flight->GetEngineNoise()->GetValue(1), std::stoi(field));
  }
}

// The fixes of the day before a second date go, and their noise with them.
TEST_F(IgcImport, ASecondDateKeepsOnlyTheNewDaysNoise) {
  ASSERT_EQ(Run(With(Headers(), {"I013638ENL", B(80000, kLat, kLon, 500, 520, "100"), B(80004, kLat + 1, kLon, 500, 520, "100"),
                                 "HFDTE170516", B(100, kLat + 2, kLon, 500, 520, "300"), "HFXYZ:late header"})),
            kImportLastFlight);
  ASSERT_NE(flight->GetEngineNoise(), nullptr);
  EXPECT_EQ(flight->GetEngineNoise()->GetCount(), 1);
  EXPECT_EQ(flight->GetEngineNoise()->GetValue(0), 300);
}

}  // namespace
