/*
 * Checks the SUA import from text to finished zones, and its level, keyword and label rules on
 * their own. Tests of the SuaImport fixture write a text to a file, merge it into the chart's
 * airspace with FSUAMerge, then read back the zones, the messages in the shared status and the
 * boxes shown. Zones are identified by file name and starting line, so a second import under the
 * same name can replace zones of the first, and several tests build on that. The last test feeds
 * random damaged lines to show that the import still ends properly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "airspace/airspace.h"
#include "airspace/airspace_test_support.h"
#include "airspace/chart_airspace.h"
#include "airspace_formats/import_test_support.h"
#include "airspace_formats/openair_merge.h"
#include "airspace_formats/sua_entity.h"
#include "airspace_formats/sua_merge.h"
#include "airspace_formats/sua_vocabulary.h"
#include "airspace_formats/test_texts.h"
#include "shapes/command.h"
#include "shapes/draw_command_names.h"
#include "foundation/import_status.h"
#include "foundation/text_file.h"
#include "geo/projection.h"
#include "messages/private_messages.h"
#include "platform/testing/fixture_copy.h"
#include "platform/testing/main_window_stand_in.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

namespace {

namespace fs = std::filesystem;
using airspace_formats_testing::Degrees;
using airspace_formats_testing::FindCommand;
using airspace_formats_testing::kNauticalMile;
using airspace_formats_testing::Strings;

const fs::path kSuaSample = SKORVELAN_SOURCE_DIR "/airspace_formats/testdata/real/tnp.sua";

class SuaImport : public ChartAirspaceTest {
 protected:
  // Merges into the fixture's airspace and adds messages to the shared status. The result is 1
  // when zones were read and 0 when none were, or when the file could not be read.
  int Import(const std::string& path) {
    FSUAMerge merge(path.c_str(), &Airspace(), 9011, BoxReportSink(), StatusBarProgress());
    return merge.Merge(status);
  }
  // The fixed file name becomes part of each zone's identifier. Two calls in one test therefore
  // replace zones that start at the same line instead of adding to them.
  int ImportText(const std::string& text) { return Import(WriteFile("zones.sua", text)); }

  FGridPoint Grid(double latitude, double longitude) const {
    return Airspace().GetProjection()->ToGrid(FGeoPoint(latitude, longitude));
  }
  std::vector<std::string> Messages() const { return Strings(status.GetMessages()); }
  // Compares the whole text, so a trailing blank in a message, as after "record", must be in the
  // expected string too.
  BOOL HasMessage(const std::string& text) const {
    for (const std::string& message : Messages())
      if (message == text) return TRUE;
    return FALSE;
  }
  std::string TypeName(const FAirspaceZone* zone) const {
    return Airspace().GetAirspaceTypes().GetNameById(static_cast<LONG>(zone->GetType())).GetString();
  }

  // Lasts for the whole test. One that imports several texts and compares messages must put in a
  // fresh status between the runs.
  FImportStatus status{"", FImportStatus::kErrors | FImportStatus::kWarnings};
};

// Reads each value in two ways: Parse gives the normalized text, and the FSUALevel built from the
// same value must format to the third column. A bare number of metres counts from sea level, so
// "1500M" gives "1500,MAMSL", and a number in feet without a reference gives ALT.
TEST_F(SuaImport, LevelTextsFollowTheLevelRules) {
  const FSUAKeywords keywords;
  const struct {
    const char* value;
    const char* text;
    const char* level;  // the level read, empty when refused
  } cases[] = {
      {"SFC", "SFC", "SFC"},          {"GND", "SFC", "SFC"},           {"sfc", "SFC", "SFC"},
      {"UNLIMITED", "UNLTD", "UNLTD"}, {"FL195", "195,FL", "195,FL"},
      {"2500ALT", "2500,ALT", "2500,ALT"}, {"1500M AGL", "1500,MAGL", "1500,MAGL"},
      {"1500M AMSL", "1500,MAMSL", "1500,MAMSL"}, {"1500M", "1500,MAMSL", "1500,MAMSL"}, {"3000 AGL", "3000,AGL", "3000,AGL"},
      {"100 Agl", "100,AGL", "100,AGL"}, {"1000 ft", "1000,ALT", "1000,ALT"},
      // As OpenAir writes levels: feet written FT, UNL unlimited, GND after a number above ground.
      {"3000FT", "3000,ALT", "3000,ALT"}, {"UNL", "UNLTD", "UNLTD"},   {"UNLIM", "UNLTD", "UNLTD"},
      {"50 GND", "50,AGL", "50,AGL"},    {"100m GND", "100,MAGL", "100,MAGL"}, {"FL 65", "65,FL", "65,FL"},
      // No number and no level word: refused, never 0 ft.
      {"ABC", "ABC", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FSUALevel::Parse(c.value, &keywords.GetLevelWords()).GetString(), std::string(c.text)) << c.value;
    const FSUALevel level(c.value, &keywords.GetLevelWords(), 0);
    EXPECT_EQ(level.IsEmpty() ? std::string() : level.Format().GetString(), std::string(c.level)) << c.value;
    // A message id is expected exactly where the third column is empty, so a refused value can
    // never pass for a level.
    EXPECT_EQ(level.GetMessageId() != 0, std::string(c.level).empty()) << c.value;
  }
  // Without level words the level stays empty.
  EXPECT_TRUE(FSUALevel("FL95", nullptr, 0).IsEmpty());
}

TEST(SuaVocabulary, RecordsTypesAndDrawingGroups) {
  const FSUAKeywords keywords;
  // Records are found whatever their case, and a word outside the format gives 0, which
  // ParseRecords passes over.
  EXPECT_EQ(keywords.FindZoneRecord("tops=FL65"), kSuaTops);
  EXPECT_EQ(keywords.FindZoneRecord("ANTI-CLOCKWISE CENTRE=N1"), kSuaAnticlockwise);
  EXPECT_EQ(keywords.FindZoneRecord("RADIO=130.125"), 0);
  EXPECT_EQ(keywords.MapType("r").GetString(), std::string("RESTRICTED"));
  // A word without a mapping comes back unchanged. ParseRecords relies on this to look up full
  // names and to quote an unknown type in its error.
  EXPECT_EQ(keywords.MapType("X").GetString(), std::string("X"));
  EXPECT_EQ(keywords.MapType("CTR").GetString(), std::string("CTR"));

  // Each group is its keyword in capitals followed by its values, joined by commas and kept in the
  // order written. This is why ParseCoordinates and GroupDistance begin at item 1.
  const FSUADrawingList groups("CENTRE=N513000 W0013000 RADIUS=5 to=N514000 W0014000");
  EXPECT_EQ(Strings(groups),
            (std::vector<std::string>{"CENTRE,N513000,W0013000", "RADIUS,5", "TO,N514000,W0014000"}));
  EXPECT_EQ(groups.GetGroup("RADIUS").GetString(), std::string("RADIUS,5"));
  const FSUADrawingList none("nothing here");
  // A text without keywords leaves one empty string, not an empty list, so callers must ask
  // HasGroup instead of counting.
  EXPECT_EQ(Strings(none), std::vector<std::string>{""});
  EXPECT_FALSE(none.HasGroup("CENTRE"));
}

// The cases reach each way out of the method: no key ("DANGER AREA"), a key with its number
// attached ("d123", case kept), and the composed form, where "SOLENT CTA III" gives CTA and 3. In
// "STAFFORD MATZ (II)" the numeral goes with its parentheses, so no number is added.
TEST(SuaLabels, LabelsFromTitles) {
  const struct {
    const char* text;
    const char* label;
  } cases[] = {{"LONDON TMA NORTH 2", "TMAN2"}, {"BRIZE NORTON CTR", "CTR"}, {"STAFFORD MATZ (II)", "MATZ"},
               {"DANGER AREA", ""},            {"d123 range", "d123"},    {"SOLENT CTA III", "CTA3"},
               {"TMA2 west", "TMA2"}};
  for (const auto& c : cases) EXPECT_EQ(FSUAEntity::MakeLabelFromText(c.text).GetString(), std::string(c.label));
}

TEST_F(SuaImport, ImportsTheSampleFile) {
  // A missing sample fails the test instead of skipping it, so the checks cannot drop out
  // unnoticed.
  if (!fs::exists(kSuaSample)) FAIL() << "no sample file at " << kSuaSample;
  const std::string sample = platform::testing::FixtureCopy(kSuaSample.string());
  ASSERT_EQ(Import(sample), 1);
  const std::vector<const FAirspaceZone*> zones = Zones();
  // Asserted, not just expected, because the indices below, up to 24, follow the order of the
  // zones in the file.
  ASSERT_EQ(zones.size(), 25u);
  // SUA zones are counted under the same name as OpenAir zones.
  EXPECT_EQ(status.GetCount(FOpenAirMerge::ZoneCountName()), 25);
  for (const FAirspaceZone* zone : zones) EXPECT_FALSE(zone->GetCommands().IsEmpty()) << zone->GetTitle().GetString();

  // Radio-Test: the file's first zone; the RADIO record is no record of the format.
  EXPECT_EQ(std::string(zones[0]->GetTitle()), "Radio-Test");
  EXPECT_EQ(TypeName(zones[0]), "CTA/CTR");
  // Circle-Test: 5 NM about 1°05'30"N 0°05'30"E, 1000 ft to 2000 ft, with its two comments.
  const FCommand* circle = FindCommand(*zones[1], kDrawCircle);
  ASSERT_NE(circle, nullptr);
  // A ground mile there is 1/cos(latitude) grid miles.
  EXPECT_NEAR(circle->GetRadius() * std::cos(Degrees(1, 5, 30) * M_PI / 180), 5 * kNauticalMile, 1e-6);
  EXPECT_EQ(circle->GetCentre(), Grid(Degrees(1, 5, 30), Degrees(0, 5, 30)));
  EXPECT_EQ(std::string(zones[1]->GetEffectiveBase().Format()), "1000,ALT");
  EXPECT_EQ(std::string(zones[1]->GetEffectiveTop().Format()), "2000,ALT");
  EXPECT_EQ(Strings(zones[1]->GetNotes()),
            (std::vector<std::string>{"Airspace to test circle parsing", "and coordinate format 1"}));
  // Polygon-Test: four points from 1°30'30"N 1°30'30"W, closed back to the first.
  EXPECT_EQ(zones[2]->GetStartPoint(), Grid(Degrees(1, 30, 30), -Degrees(1, 30, 30)));
  EXPECT_EQ(zones[2]->GetCurrentPoint(), zones[2]->GetStartPoint());

  // A zone without TYPE takes the next TYPE record, read before the next TITLE.
  EXPECT_EQ(std::string(zones[10]->GetTitle()), "Class-G-Test");
  EXPECT_EQ(TypeName(zones[10]), "CTA/CTR");
  EXPECT_EQ(TypeName(zones[11]), "RESTRICTED");
  EXPECT_EQ(std::string(zones[11]->GetLabel()), "CTR");
  // Both values name no type, so each is reported and the type stays open for a later TYPE record.
  EXPECT_TRUE(HasMessage("unknown keyword 'G' in 'TYPE=G'"));
  EXPECT_TRUE(HasMessage("unknown keyword 'CLASS C' in 'TYPE=CLASS C'"));

  // The height tests.
  // "FL 65" and "UNLIM" as OpenAir reads them; "100m GND" and "50 GND" above the ground.
  const char* const levels[][2] = {{"SFC", "2000,ALT"},     {"0,ALT", "65,FL"},  {"100,AGL", "UNLTD"},
                                   {"100,MAMSL", "UNLTD"}, {"100,MAGL", "450,MAMSL"}, {"50,AGL", "5000,ALT"}};
  // The six rows belong to the last of the 25 zones, 19 to 24, with the base in the first column
  // and the top in the second.
  for (int i = 0; i < 6; ++i) {
    const FAirspaceZone* zone = zones[19 + i];
    EXPECT_EQ(std::string(zone->GetBase().IsEmpty() ? "" : zone->GetBase().Format()), levels[i][0]) << i;
    EXPECT_EQ(std::string(zone->GetTop().GetMessageId() ? "" : zone->GetTop().Format()), levels[i][1]) << i;
  }
  for (const std::string& message : Messages()) EXPECT_EQ(message.find("level not parsed"), std::string::npos) << message;
  const std::string log = Log();
  EXPECT_NE(log.find("//// Completed 'import' from file '" + sample + "'"), std::string::npos);
}

TEST_F(SuaImport, ArcsCirclesAndPoints) {
  ASSERT_EQ(ImportText("TYPE=R\nTITLE=ARC TEST\nBASE=SFC\nTOPS=FL95\n"
                       "CLOCKWISE CENTRE=N010000 E0000000 TO=N010000 W0003000\n"  // no start yet: nothing
                       "POINT=N010000 E0003000\n"
                       "ANTI-CLOCKWISE CENTRE=N010000 E0000000 TO=N010000 W0003000\n"
                       "ANTI-CLOCKWISE RADIUS=1 CENTRE=N010000 E0000000 TO=N003000 E0000000\n"
                       "TYPE=D\nTITLE=CIRCLES\n"
                       "CIRCLE RADIUS=2 CENTRE=N010000 E0000000\n"
                       "CIRCLE CENTRE=N010000 E0000000\n"
                       "CIRCLE RADIUS=2\n"
                       "CLOCKWISE TO=N010000 E0000000\n"
                       "ANTI-CLOCKWISE CENTRE=N010000 E0000000\n"
                       "CIRCLE RADIUS=-3 CENTRE=N010000 E0000000\n"
                       "CIRCLE RADIUS=nan CENTRE=N010000 E0000000\n"
                       "POINT=NAB0000 E0000000\n"),
            1);
  const std::vector<const FAirspaceZone*> zones = Zones();
  ASSERT_EQ(zones.size(), 2u);
  const FAirspaceZone& arcs = *zones[0];
  EXPECT_EQ(arcs.GetStartPoint(), Grid(1, 0.5));
  // The first arc runs anticlockwise over the north to 1°N 0°30'W, its radius the centre's
  // distance to that end, 30' of longitude on the equator's scale.
  const FCommand* arc = FindCommand(arcs, kDrawAnticlockwiseArc);
  ASSERT_NE(arc, nullptr);
  EXPECT_EQ(arc->GetEndPoint(), Grid(1, -0.5));
  EXPECT_EQ(arc->GetCentre(), Grid(1, 0));
  // The first check is exact, against the grid distance. The next one guards the scale: 30 NM
  // times cos(1°) is about 55,550 m, and 550 m either way is allowed.
  EXPECT_NEAR(arc->GetRadius(), Grid(1, 0).DistanceTo(Grid(1, -0.5)), 1e-6);
  EXPECT_NEAR(arc->GetRadius(), 0.5 * 60 * kNauticalMile * std::cos(1 * M_PI / 180), 0.01 * 55000);
  // The second goes on to 0°30'N 0°; its nominal radius of 1 NM is far off the points.
  const FCommand* on = FindCommand(arcs, kDrawAnticlockwiseArcto);
  ASSERT_NE(on, nullptr);
  EXPECT_EQ(on->GetEndPoint(), Grid(0.5, 0));
  // The outline is closed by a line back to its start.
  const FCommand* closing = FindCommand(arcs, kDrawLineto);
  ASSERT_NE(closing, nullptr);
  EXPECT_EQ(closing->GetEndPoint(), Grid(1, 0.5));
  // Neither "ARC" nor "TEST" is a key and the zone has no comment, so the last fallback applies.
  EXPECT_EQ(std::string(arcs.GetLabel()), "SUA");
  EXPECT_EQ(std::string(arcs.GetTop().Format()), "95,FL");

  const FCommand* circle = FindCommand(*zones[1], kDrawCircle);
  ASSERT_NE(circle, nullptr);
  // Two nautical miles are 3704 m; the cosine of the centre's latitude, 1°, turns the grid radius
  // back into ground distance.
  EXPECT_NEAR(circle->GetRadius() * std::cos(M_PI / 180), 3704, 0.01);
  EXPECT_EQ(zones[1]->GetCommands().GetCount(), 2);  // the circle and its label

  const std::vector<std::string> messages = Messages();
  const std::vector<std::string> expected = {
      "Warning (line 8) - calculated ARC radius differs from nominal radius by",
      "Error (line 12) - missing keyword 'RADIUS' ",
      "Error (line 13) - missing keyword 'CENTRE' ",
      "Error (line 14) - missing keyword 'CENTRE' ",
      "Error (line 15) - missing keyword 'TO' ",
      "Error (line 16) - failed to process",
      "Error (line 17) - failed to process",
      "Warning (line 18) - coordinates",
  };
  // Asserted so that the loop below cannot index past the messages; on failure the whole list is
  // printed.
  ASSERT_EQ(messages.size(), expected.size()) << testing::PrintToString(messages);
  // A match at position 0 means that the message begins with the expected text, so the quoted
  // record and the figures after it are left open.
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(messages[i].rfind(expected[i], 0), 0u) << messages[i];
}

TEST_F(SuaImport, RecordsRepeatedEndTheZone) {
  // Splits into four zones. TYPE=D ends the first; TYPE=X ends the second, which already has a
  // type. The third takes TYPE=r because X left its type at 0, and the second BASE ends it,
  // leaving a fourth zone with nothing but a base.
  ASSERT_EQ(ImportText("# head\nTYPE=R\nTYPE=D\nTITLE=\nTYPE=X\nTYPE=r\nTITLE=DANGER AREA 123\nBASE=3000FT\n"
                       "TOPS=UNL\nBASE=1000 ft\n"),
            1);
  const std::vector<const FAirspaceZone*> zones = Zones();
  ASSERT_EQ(zones.size(), 4u);
  EXPECT_EQ(TypeName(zones[0]), "RESTRICTED");
  // TITLE= gives "none"; TYPE=X names no type, so TYPE=r still belongs to the zone.
  EXPECT_EQ(TypeName(zones[1]), "DANGER");
  EXPECT_EQ(std::string(zones[1]->GetTitle()), "none");
  EXPECT_EQ(zones[2]->GetType(), Airspace().GetAirspaceTypes().FindIdByName("RESTRICTED", TRUE));
  // The separate number 123 is dropped from the title by MakeName.
  EXPECT_EQ(std::string(zones[2]->GetTitle()), "DANGER AREA");
  // No key word in the title: the label comes from the comment text, else "SUA".
  EXPECT_EQ(std::string(zones[2]->GetLabel()), "SUA");
  // "3000FT" is 3000 ft and "UNL" unlimited, so the second BASE begins the next zone.
  EXPECT_EQ(std::string(zones[2]->GetBase().Format()), "3000,ALT");
  EXPECT_EQ(std::string(zones[2]->GetTop().Format()), "UNLTD");
  EXPECT_EQ(std::string(zones[3]->GetBase().Format()), "1000,ALT");
  EXPECT_TRUE(HasMessage("unknown keyword 'X' in 'TYPE=X'"));
  for (const std::string& message : Messages()) EXPECT_EQ(message.find("level not parsed"), std::string::npos) << message;
}

// A circle past half the Earth's circumference refuses its zone; the zone after it stays.
TEST_F(SuaImport, AZoneLargerThanTheEarthIsRefused) {
  // 32767 NM is about three times half the Earth's circumference, which is 180 times 60, or 10,800
  // NM. The refusal names the zone by file and line because no comment gives it an ID.
  ASSERT_EQ(ImportText("TYPE=D\nTITLE=HUGE\nCIRCLE RADIUS=32767 CENTRE=N010000 E0000000\n"
                       "TYPE=D\nTITLE=FINE\nCIRCLE RADIUS=2 CENTRE=N010000 E0000000\n"),
            1);
  EXPECT_TRUE(HasMessage("Error (line 3) - failed to process 'CIRCLE RADIUS=32767 CENTRE=N010000 E0000000' record "));
  EXPECT_TRUE(HasMessage("Error - zone 'zone line 0 (zones.sua)' not imported - its outline cannot be drawn as written"));
  const std::vector<const FAirspaceZone*> zones = Zones();
  ASSERT_EQ(zones.size(), 1u);
  EXPECT_EQ(std::string(zones[0]->GetTitle()), "FINE");
  // Both zones were read and are counted, although only one is kept.
  EXPECT_EQ(status.GetCount(FOpenAirMerge::ZoneCountName()), 2);

  // 4,614 NM about 53°24'N reaches past 85°N, outside the chart's world; 3,000 NM does not.
  status = FImportStatus("", FImportStatus::kErrors | FImportStatus::kWarnings);
  ASSERT_EQ(ImportText("TYPE=D\nTITLE=FAR\nCIRCLE RADIUS=4614 CENTRE=N532400 E0100000\n"
                       "TYPE=D\nTITLE=LARGE\nCIRCLE RADIUS=3000 CENTRE=N532400 E0100000\n"),
            1);
  EXPECT_TRUE(HasMessage("Error (line 3) - failed to process 'CIRCLE RADIUS=4614 CENTRE=N532400 E0100000' record "));
  // LARGE starts at the same line of a file with the same name as FINE above, so it takes that
  // zone's place and one zone remains.
  ASSERT_EQ(Zones().size(), 1u);
  EXPECT_EQ(std::string(Zones()[0]->GetTitle()), "LARGE");
}

TEST_F(SuaImport, CommentBlocksTitleTheZonesThatFollow) {
  // The first zone has only a number as TITLE and so depends on its comment. The second has no
  // comment block of its own, and the last two carry marked comments, one with all four entries
  // and one with an unknown class and no NAME.
  ASSERT_EQ(ImportText("# first block\n\n# second block\n##########\n# LONDON TMA NORTH 2\n# 123\n"
                       "TYPE=C\nTITLE=12\nPOINT=N010000 E0000000\nPOINT=N013000 E0000000\nPOINT=N013000 E0003000\n"
                       "TYPE=C\nTITLE=BRIZE NORTON CTR\nCIRCLE RADIUS=2 CENTRE=N010000 E0000000\n"
                       "# >>ID:X123;CLASS:d;NAME:gm test;ICAO:EGXX\n"
                       "TYPE=R\nTITLE=PARA DROP: 123.5\nCIRCLE RADIUS=2 CENTRE=N010000 E0000000\n"
                       "# >>ID:X124;CLASS:Z\nTYPE=C\nTITLE=KEPT\nCIRCLE RADIUS=2 CENTRE=N020000 E0000000\n"),
            1);
  const std::vector<const FAirspaceZone*> zones = Zones();
  ASSERT_EQ(zones.size(), 4u);
  // The ruler split the blocks; the title without letters falls back to the comment's last line.
  EXPECT_EQ(Strings(zones[0]->GetNotes()), std::vector<std::string>{"LONDON TMA NORTH 2"});
  EXPECT_EQ(std::string(zones[0]->GetTitle()), "LONDON TMA NORTH 2");
  // The number survives here because the title comes from the comment line, which does not go
  // through the removal of numbers in MakeName.
  EXPECT_EQ(std::string(zones[0]->GetLabel()), "TMAN2");
  // A zone without a block of its own gets the pending one again.
  EXPECT_EQ(Strings(zones[1]->GetNotes()), std::vector<std::string>{"LONDON TMA NORTH 2"});
  EXPECT_EQ(std::string(zones[1]->GetLabel()), "CTR");
  // The extended comment: identifier, class, title and notes.
  EXPECT_EQ(std::string(zones[2]->GetName()), "X123");
  EXPECT_EQ(std::string(Airspace().GetAirspaceClasses().GetNameById(zones[2]->GetClass())), "D");
  // "gm" is expanded to "General", and the type from TYPE=R adds "Restricted Area".
  EXPECT_EQ(std::string(zones[2]->GetTitle()), "General Test Restricted Area");
  // "PARA" is looked for in the TITLE record even though NAME supplies the title. The 123.5 of
  // that record gives no frequency note, since the frequency is taken from the final title.
  EXPECT_EQ(Strings(zones[2]->GetNotes()), (std::vector<std::string>{"Parachuting", "Icao: EGXX"}));
  EXPECT_EQ(std::string(zones[3]->GetTitle()), "KEPT");
  // An unknown class is reported, but the zone stays with the title from its TITLE record.
  EXPECT_TRUE(HasMessage("invalid keyword value in 'CLASS' attribute 'Z'"));
}

TEST_F(SuaImport, FilesWithoutZonesOrUnreadable) {
  // RADIO is no zone record, so no zone is ever started and the result is 0, with a warning box
  // instead of a status message.
  EXPECT_EQ(ImportText("# only\n# comments\nRADIO=1\n"), 0);
  EXPECT_EQ(TakeBoxes(), std::vector<std::string>{"W0112  Warning - no definitions found in input file"});
  // The empty x.sua is written only to obtain the folder; the path imported from it does not
  // exist.
  EXPECT_EQ(Import((fs::path(WriteFile("x.sua", "")).parent_path() / "missing.sua").string()), 0);
  EXPECT_TRUE(Zones().empty());
}

TEST_F(SuaImport, ZonesPassEndsWhenAZoneReadsNothing) {
  const std::string path = WriteFile("one.sua", "TYPE=D\nTITLE=D1\nCIRCLE RADIUS=2 CENTRE=N010000 E0000000\n");
  // ParseRecords now finds no chart airspace and returns 0 without consuming a line. The merge has
  // to end on that, or it would offer the same line for ever.
  document.SetChartManager(nullptr);  // the importer keeps its airspace, the document has none
  FSUAMerge merge(path.c_str(), FChartAirspace::AirspaceOf(manager.get()), 9011, BoxReportSink(), StatusBarProgress());
  EXPECT_EQ(merge.Merge(status), 0);
  // The document gets its manager back before the fixture is used again.
  document.SetChartManager(manager.get());
  EXPECT_TRUE(Zones().empty());
}

TEST_F(SuaImport, TheAirspaceReadsSuaFilesByTheirExtension) {
  const std::string text = "TYPE=D\nTITLE=D123 RANGE\nCIRCLE RADIUS=2 CENTRE=N010000 E0000000\n";
  const std::string path = WriteFile("zones.sua", text);
  // Stands in for the main window and must exist before the merge, as it records the progress
  // messages sent meanwhile.
  platform::testing::MainWindowStandIn main;
  ASSERT_EQ(
      Airspace().MergeFile(path.c_str(), FAirspace::kOperationMerge, status, BoxReportSink(), StatusBarProgress(), nullptr), 1);
  ASSERT_EQ(Zones().size(), 1u);
  EXPECT_EQ(std::string(Zones()[0]->GetLabel()), "D123");
  const auto messages = main.Messages(WM_PROGRESS_BEGIN, WM_PROGRESS_END);
  ASSERT_GE(messages.size(), 2u);
  // The range given at the start is the file's size in bytes. ParseRecords reports the offset of
  // the next line, so the last position set must equal that size.
  EXPECT_EQ(messages.front().lParam, static_cast<LPARAM>(text.size()));
  EXPECT_EQ(messages.back().message, static_cast<UINT>(WM_PROGRESS_END));
  EXPECT_EQ(main.Messages(WM_PROGRESS_SET, WM_PROGRESS_SET).back().lParam, static_cast<LPARAM>(text.size()));
}

TEST_F(SuaImport, ZonesOfTwoFilesStayApart) {
  // Both files hold the same text, so their zones start at the same line and only the file name in
  // the identifier can tell them apart.
  const std::string text = "TYPE=D\nTITLE=D1\nCIRCLE RADIUS=2 CENTRE=N010000 E0000000\n";
  ASSERT_EQ(Import(WriteFile("one.sua", text)), 1);
  ASSERT_EQ(Import(WriteFile("two.sua", text)), 1);
  ASSERT_EQ(Zones().size(), 2u);
  EXPECT_EQ(std::string(Zones()[1]->GetName()), "zone line 0 (two.sua)");
  // The same file merged again replaces its zones.
  ASSERT_EQ(Import(WriteFile("two.sua", text)), 1);
  EXPECT_EQ(Zones().size(), 2u);
}

// Damaged records are reported and skipped; the zones around them are kept, and no input
// stops the import.
TEST_F(SuaImport, MalformedInputIsReportedNeverFatal) {
  // Each case has one damaged record among good ones, which must cost one message and no zone. In
  // the second case the negative radius loses only its circle, and the points after it still make
  // an outline.
  const struct {
    const char* text;
    std::vector<std::string> messages;  // those of label placement left out
    std::vector<std::string> titles;
  } cases[] = {
      {"TYPE=R\nTITLE=NO RADIUS\nCIRCLE CENTRE=N010000 E0000000\nCIRCLE RADIUS=2 CENTRE=N010000 E0000000\n",
       {"Error (line 3) - missing keyword 'RADIUS'  "}, {"NO RADIUS"}},
      {"TYPE=R\nTITLE=BAD RADIUS\nCIRCLE RADIUS=-3 CENTRE=N010000 E0000000\nPOINT=N010000 E0000000\n"
       "POINT=N013000 E0003000\nPOINT=N010000 E0003000\n",
       {"Error (line 3) - failed to process 'CIRCLE RADIUS=-3 CENTRE=N010000 E0000000' record "}, {"BAD RADIUS"}},
      {"TYPE=NONSUCH\nTITLE=UNKNOWN TYPE\nCIRCLE RADIUS=2 CENTRE=N010000 E0000000\n"
       "TYPE=D\nTITLE=SECOND\nCIRCLE RADIUS=2 CENTRE=N010000 E0003000\n",
       {"unknown keyword 'NONSUCH' in 'TYPE=NONSUCH'"}, {"UNKNOWN TYPE", "SECOND"}},
  };
  // The cases share one file name, so the zones of each replace those of the case before. A new
  // case must start zones at the lines used by earlier ones, or old titles would remain in
  // ZoneTitles().
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    status = FImportStatus("", FImportStatus::kErrors | FImportStatus::kWarnings);
    EXPECT_EQ(ImportText(c.text), 1);
    std::vector<std::string> messages;
    for (const std::string& message : Messages())
      if (message.find("No labels generated") == std::string::npos) messages.push_back(message);
    EXPECT_EQ(messages, c.messages);
    EXPECT_EQ(ZoneTitles(), c.titles);
    // Clears the boxes of this case, since the random runs below look at the first box they find.
    TakeBoxes();
  }

  // Random runs of damaged lines: every run ends, a file with a zone record is read to its
  // end, and the zones read are kept in the airspace.
  const char* const kLines[] = {
      "TYPE=", "TYPE=R", "TYPE", "TITLE", "TITLE==", "BASE=", "BASE", "TOPS=FL", "TOPS=M AGL", "BASE=99999999999999",
      "CIRCLE", "CIRCLE RADIUS=1e308 CENTRE=N010000 E0000000", "CIRCLE RADIUS=inf CENTRE=N010000 E0000000",
      "CIRCLE RADIUS= CENTRE=", "POINT", "POINT=", "POINT=N999999 E9999999", "POINT=N010000 E0000000",
      "POINT=N013000 E0003000", "CLOCKWISE", "CLOCKWISE CENTRE=N010000 E0000000 TO=N010000 E0000000",
      "ANTI-CLOCKWISE RADIUS=0 CENTRE=N010000 E0000000 TO=N013000 E0000000", "#", "# >>", "# >>ID:;CLASS:",
      "#####", "INCLUDE=NO", "AWY=1", "WIDTH=2", "= =", "ÄÖ ü", "CIRCLE RADIUS RADIUS TO TO POINT"};
  // The fixed seed gives the same 40 texts in every run, so a failure can be repeated.
  std::mt19937 random(2024);
  for (int round = 0; round < 40; ++round) {
    const std::string text = airspace_formats_testing::RandomLines(random, kLines);
    // A status of its own for each round, so that the lines read belong to this text alone.
    FImportStatus each;
    FSUAMerge merge(WriteFile("bad.sua", text).c_str(), &Airspace(), 9012, BoxReportSink(), StatusBarProgress());
    const int result = merge.Merge(each);
    const std::vector<std::string> boxes = TakeBoxes();
    // Nothing read is W0112; else the file was read to its end and its zones counted.
    if (result == 0) {
      ASSERT_FALSE(boxes.empty()) << text;
      EXPECT_EQ(boxes[0].rfind("W0112", 0), 0u) << text;
    } else {
      EXPECT_EQ(result, 1) << text;
      // Every line ends in a newline, so equal numbers show that no damaged record made the import
      // stop early.
      EXPECT_EQ(each.GetLinesRead(), static_cast<LONG>(std::count(text.begin(), text.end(), '\n'))) << text;
    }
  }
}

}  // namespace
