// Zones that share a name within one reading stay separate zones, their identifiers numbered and
// the renaming warned once each; reading the same file again replaces them one for one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "airspace/airspace.h"
#include "airspace/airspace_test_support.h"
#include "airspace/airspace_zone.h"
#include "airspace_formats/openair_merge.h"
#include "airspace_formats/test_texts.h"
#include "foundation/import_status.h"
#include "platform/testing/fixture_copy.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSameNames = SKORVELAN_SOURCE_DIR "/airspace_formats/testdata/same_name_zones.txt";

class ZoneIdentifiers : public ChartAirspaceTest {
 protected:
  int Read(UINT operation, FImportStatus& status) {
    FOpenAirMerge merge(platform::testing::FixtureCopy(kSameNames.string()).c_str(), &Airspace(), operation,
                        BoxReportSink(), StatusBarProgress());
    return merge.Merge(status);
  }
  static int Renamings(const FImportStatus& status) {
    int count = 0;
    for (const std::string& message : airspace_formats_testing::Strings(status.GetMessages()))
      count += message.find("repeats a name of this reading") != std::string::npos;
    return count;
  }
};

TEST_F(ZoneIdentifiers, ZonesOfOneNameInOneFileStaySeparate) {
  ASSERT_TRUE(fs::exists(kSameNames));
  FImportStatus status;
  ASSERT_EQ(Read(FAirspace::kOperationImport, status), 1);
  const std::vector<const FAirspaceZone*> zones = Zones();
  ASSERT_EQ(zones.size(), 3u);
  const std::string name = zones[0]->GetName().GetString();
  EXPECT_EQ(std::string(zones[1]->GetName()), name + " (2)");
  EXPECT_EQ(std::string(zones[2]->GetName()), name + " (3)");
  for (const FAirspaceZone* zone : zones) EXPECT_EQ(zone->GetTitle(), zones[0]->GetTitle());
  // Each keeps its own class and outline.
  EXPECT_NE(zones[0]->GetEffectiveClass(), zones[1]->GetEffectiveClass());
  EXPECT_NE(zones[0]->GetBounds().Width(), zones[1]->GetBounds().Width());
  EXPECT_NE(zones[1]->GetBounds().Width(), zones[2]->GetBounds().Width());
  EXPECT_EQ(status.GetInserted(), 3);
  EXPECT_EQ(status.GetReplaced(), 0);
  EXPECT_EQ(Renamings(status), 2);

  // The same file merged again: each zone replaces its own earlier reading.
  FImportStatus again;
  ASSERT_EQ(Read(FAirspace::kOperationMerge, again), 1);
  EXPECT_EQ(Zones().size(), 3u);
  EXPECT_EQ(again.GetReplaced(), 3);
  EXPECT_EQ(again.GetInserted(), 0);
  EXPECT_EQ(std::string(Zones()[1]->GetName()), name + " (2)");
}

}  // namespace
