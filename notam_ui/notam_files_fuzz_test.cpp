// Whole bulletins through the NOTAM parser and merge, and the chart's NOTAM status, archive and
// aerodrome alias files, fed mutated inputs by the fuzz driver: each is read, or refused with a
// coded message, within its budget, and every NOTAM kept stays within the chart's world.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "geo/projection.h"
#include "messages/test_fuzz.h"
#include "notam/notam_merge.h"
#include "notam/notam_reference_files.h"
#include "notam_ui/notam_source_merge.h"
#include "notam_ui/notam_source_test_support.h"
#include "platform/testing/fuzz_driver.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

namespace {

// Each input is merged with the chart's airspace, its archive and status files written again:
// some 30,000 allocation steps under the sanitizers before the input's length counts.
constexpr long long kSourceMerged = 60000;
// The phrase parsers try each of their patterns at every word of a NOTAM's text: some 170
// allocation steps a word under the sanitizers, and a text of brackets or one-letter words has
// nearly a word a byte.
constexpr long long kPhrasesTriedAtEveryWord = 200;

using messages_testing::FuzzReader;
using messages_testing::FuzzVerdict;
using messages_testing::Verdict;

const char kBulletin[] =
    "Narrative Bulletin EGTT\r\nPIB includes NOTAM SNOWTAM\r\nPERIOD: 16/05/29 TO 16/05/30\r\n----\r\n"
    "Aerodrome Information\r\nEGKB (BIGGIN HILL)\r\n"
    "Q) EGTT/QRDCA/IV/BO/W/000/050/5130N00030W005\r\nA) EGTT B) FROM: 16/05/29 08:00 C) TO: 16/06/30 23:59\r\n"
    "E) PARACHUTING WI 2NM OF 5130N00030W (SEE CHART)\r\nLOWER: SFC UPPER: FL050 A0001/16\r\n"
    "Q) EGTT/QWELW/IV/BO/W/000/030/5140N00020W002\r\nA) EGTT B) 1605290800 C) 1606302359\r\n"
    "E) AREA 5130N00030W - 5140N00030W THENCE CLOCKWISE BY THE ARC OF A CIRCLE RADIUS 5NM CENTRED ON "
    "5135N00030W TO 5130N00030W\r\nF) 2000 FT AMSL G) FL095 A0002/16\r\n"
    "NAVW: Q) EGTT/QRTCA/IV/BO/W/000/999/5120N00100W010\r\nE) TEMPORARY ROUTE 5130N00030W 5130N00040W 2NM EITHER "
    "SIDE. DANGER AREA EGD123 AND D124A-C ACTIVE. AREA 007 ACTIVE A0003/16\r\n"
    "A0004/16 SEE NOTAM A0001/16\r\nSNOWTAM 1234\r\nRWY CLEAR\r\n"
    "Q) EGTT/QRDCA/IV/BO/W/000/050/5130N00030W65536\r\nE) BIGGIN HILL ATZ ACTIVE. TEMPORARY CONTROLLED AIRWAY "
    "FROM LYDD TO HYTHE. 5130N00030W 5131N00031W\r\nEND. A0005/16\r\n";

class NotamFilesFuzz : public NotamSourceTest {
 protected:
  // The NOTAMs' bounds all lie within the chart projection's world.
  bool NotamsWithinWorld() {
    const FGridRect world = Airspace().GetProjection()->GetGridBounds();
    bool within = true;
    const FEntityOblist& entities = Airspace().GetEntities();
    for (POSITION pos = entities.GetHeadPosition(); pos;) {
      const FGridRect bounds = FEntityList::EntityAt(entities.GetNext(pos))->GetBounds();
      if (!bounds.IsUndefined() && !world.ContainsRect(bounds)) within = false;
    }
    return within;
  }
  void Write(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
};

TEST_F(NotamFilesFuzz, WholeBulletinsThroughTheParserAndMerge) {
  const std::string path = programFolder.File("fuzzed.txt");
  bool world = true;
  const auto result = FuzzReader({kBulletin}, [&](const std::string& input) {
    Write(path, input);
    FImportStatus status(path.c_str());
    FNotamMerge merge(path.c_str(), &Airspace(), BoxReportSink(), StatusBarProgress());
    const int merged = merge.Merge(status);
    world = world && NotamsWithinWorld();
    return Verdict(merged == 1);
  }, 400, platform::testing::FuzzSettings{}.baseSteps, kPhrasesTriedAtEveryWord);
  EXPECT_TRUE(result.failures.empty()) << result.Describe();
  EXPECT_TRUE(world);
}

// The status and archive files are read, updated with a bulletin's NOTAMs and written again by
// every merge from the source; the alias file is read when the chart's airspace is.
TEST_F(NotamFilesFuzz, StatusArchiveAndAliasFiles) {
  const std::string bulletin = Bulletin({kBulletin});
  const std::vector<std::string> marks = {
      "<audit timestamp=\"09:00:00 27/05/2016\" />\r\nA0001/16,NV\r\nA0002/16,H\r\nA0003/16,NVP,x,y\r\nUNK0001,N\r\n,,,\r\n"};
  for (const char* which : {"status", "archive"}) {
    SCOPED_TRACE(which);
    const std::string file = std::string(which) == "status" ? GetNotamStatusPath().GetString() : GetNotamArchivePath().GetString();
    const auto result = FuzzReader(marks, [&](const std::string& input) {
      Write(file, input);
      platform::testing::EndNextDialogUnpainted(IDCANCEL);
      return Verdict(MergeNotamSource(&Airspace(), bulletin.c_str(), BoxReportSink(), StatusBarProgress()) == 1);
    }, 120, kSourceMerged);
    EXPECT_TRUE(result.failures.empty()) << result.Describe();
  }

  const std::string aliases = GetNotamAliasesPath().GetString();
  const auto result = FuzzReader({"BIGGIN HILL,BIGGIN\r\nLYDD,LYDD AIRPORT,EXTRA\r\n\"QUOTED, NAME\",Q\r\n,\r\n"},
                                 [&](const std::string& input) {
                                   Write(aliases, input);
                                   Airspace().LoadAerodromeAliases();
                                   platform::testing::EndNextDialogUnpainted(IDCANCEL);
                                   return Verdict(MergeNotamSource(&Airspace(), bulletin.c_str(), BoxReportSink(),
                                                                   StatusBarProgress()) == 1);
                                 },
                                 120, kSourceMerged);
  EXPECT_TRUE(result.failures.empty()) << result.Describe();
}

}  // namespace
