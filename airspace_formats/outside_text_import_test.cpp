#include <gtest/gtest.h>

#include <string>

#include "airspace/airspace.h"
#include "airspace/airspace_test_support.h"
#include "airspace/airspace_zone.h"
#include "foundation/import_status.h"
#include "messages/outside_text.h"
#include "platform/testing/fixture_copy.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

namespace {

const std::string kTestData = SKORVELAN_SOURCE_DIR "/airspace_formats/testdata/";

using OutsideTextImport = ChartAirspaceTest;

// Files written in Windows-1252 ("M\xDCNCHEN"): each reader takes their text as such, so names
// are UTF-8 and the Latin-1 letters follow the case rules.
TEST_F(OutsideTextImport, WindowsFilesGiveUtf8Names) {
  const struct {
    const char* file;
    const char* title;
    const char* label;  // empty: not checked
  } cases[] = {
      // Title case lowers the Ü; SÜD is a compass word, the label's suffix S.
      {"openair_windows_1252.txt", "M\xC3\xBCnchen S\xC3\xBC" "d", "S"},
      {"sua_windows_1252.sua", "M\xC3\x9CNCHEN", ""},
      {"xml_windows_1252.xml", "M\xC3\x9CNCHEN", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    FImportStatus status;
    const std::string copy = platform::testing::FixtureCopy(kTestData + c.file);
    ASSERT_EQ(
        Airspace().MergeFile(copy.c_str(), FAirspace::kOperationImport, status, BoxReportSink(), StatusBarProgress(), nullptr),
        1);
    const FEntityOblist& entities = Airspace().GetEntities();
    ASSERT_EQ(entities.GetCount(), 1);
    POSITION pos = entities.GetHeadPosition();
    const auto* zone = dynamic_cast<const FAirspaceZone*>(FEntityList::EntityAt(entities.GetNext(pos)));
    ASSERT_NE(zone, nullptr);
    EXPECT_TRUE(StrIsValidUtf8(zone->GetTitle()));
    EXPECT_EQ(zone->GetTitle().GetString(), std::string(c.title));
    const std::string label = zone->GetLabel().GetString();
    if (*c.label) {
      EXPECT_EQ(label.substr(label.size() - 1), c.label) << label;
    }
    // A comment before the first zone, which becomes the zone's notes, is read as the names are.
    const FStringList notes = zone->GetNotes();
    if (std::string(c.file).find(".sua") != std::string::npos) {
      EXPECT_EQ(notes.Join(TRUE).GetString(), std::string("Kontrollzone \xC3\xBC" "ber M\xC3\xBCnchen"));
    }
    for (POSITION at = notes.GetHeadPosition(); at;) {
      EXPECT_TRUE(StrIsValidUtf8(notes.GetNext(at)));
    }
  }
}

}  // namespace
