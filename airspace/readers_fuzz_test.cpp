// The reader of airspace layer files, fed mutated layers by the fuzz driver: each is read or
// refused with a coded report, within its budget.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "airspace/airspace.h"
#include "airspace/airspace_definition_sets.h"
#include "airspace/airspace_path.h"
#include "airspace/airspace_segment.h"
#include "airspace/airspace_test_support.h"
#include "airspace/test_airspace.h"
#include "foundation/import_status.h"
#include "messages/test_fuzz.h"
#include "graphics/test_application.h"
#include "platform/testing/file_bytes.h"
#include "platform/testing/file_dialog_script.h"

namespace {

using messages_testing::FuzzReader;
using messages_testing::FuzzVerdict;
using messages_testing::Verdict;

using AirspaceReadersFuzz = ChartAirspaceTest;

// One seed is written by the layer's own Save and so follows the current format; the other is a
// stored layer file. The mutations start from both.
TEST_F(AirspaceReadersFuzz, LayerFiles) {
  AddZone("LONDON CTA", airspace_types::kCta, "2500,ALT", "65,FL", 0);
  AddZone("EGD123 DANGER AREA", airspace_types::kDanger, "450,SFC", "1500,AAL", 20000);
  auto path = std::make_unique<FAirspacePath>(CString(), "UPPER AIRWAY UL9", CString());
  path->MakeIdentifier();
  path->AddChild(new FAirspaceSegment(path.get(), "SG0001", "UL9 PIECE", 5, FAirspaceLevel("100,FL", 0),
                                      FAirspaceLevel("245,FL", 0), 5000, 5000));
  FImportStatus status;
  Airspace().AddEntity(path.release(), status);
  Airspace().SetCurrentDefinitions(TRUE);
  // The file choice must be queued before Save runs, as this is how Save gets its path.
  const std::string saved = programFolder.File("saved.lyr");
  platform::testing::ChooseFiles({saved});
  ASSERT_EQ(Airspace().Save(), 1);

  const std::vector<std::string> seeds = {
      messages_testing::ReadBytes(saved),
      messages_testing::ReadBytes(SKORVELAN_SOURCE_DIR "/airspace/testdata/southern_england_airspace.lyr")};
  // An empty seed would leave the fuzzing nothing to mutate, so the test stops here.
  for (const std::string& seed : seeds) ASSERT_FALSE(seed.empty());
  const std::string fuzzed = programFolder.File("fuzz.lyr");
  // The inputs share one file name, but each is read by a new FAirspace, so nothing loaded from
  // one input reaches the next.
  const auto result = FuzzReader(seeds, [&](const std::string& input) {
    platform::testing::WriteBytes(fuzzed, input);
    FAirspace reader(fuzzed.c_str());
    return Verdict(reader.Reload(FALSE, nullptr));
  }, 800);
  EXPECT_TRUE(result.failures.empty()) << result.Describe();
  // These floors make sure that both outcomes were exercised: a run with 780 refused and 20 read
  // fails, even with no failure listed.
  EXPECT_GT(result.refused, 100);
  EXPECT_GT(result.read, 50);
}

}  // namespace
