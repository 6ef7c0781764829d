#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "airspace/airspace.h"
#include "airspace/airspace_test_support.h"
#include "airspace_formats/sua_entity.h"
#include "airspace_formats/sua_merge.h"
#include "airspace_formats/sua_vocabulary.h"
#include "airspace_formats/openair_merge.h"
#include "airspace_formats/test_texts.h"
#include "drawing/command.h"
#include "drawing/draw_command_names.h"
#include "geo/projection.h"
#include "storage/import_status.h"
#include "storage/text_file.h"

namespace {

namespace fs = std::filesystem;
using airspace_formats_testing::Strings;

const fs::path kSuaSample = SKORVELAN_SOURCE_DIR "/../shared/testdata/airspace/tnp.sua";
constexpr double kNauticalMile = 1853.2065349914653;

const FCommand* FindCommand(const FDrawingEntity& entity, LONG type) {
  const FCommandList& commands = entity.GetCommands();
  for (POSITION pos = commands.GetHeadPosition(); pos;) {
    const auto* command = static_cast<const FCommand*>(commands.GetNext(pos));
    if (command->GetType() == type) return command;
  }
  return nullptr;
}

double Degrees(int d, double m, double s) { return d + m / 60 + s / 3600; }

class SuaImport : public ChartAirspaceTest {
 protected:
  int Import(const std::string& path) {
    FSUAMerge merge(path.c_str(), &Airspace(), 9011);
    return merge.Merge(status);
  }
  int ImportText(const std::string& text) { return Import(WriteFile("zones.sua", text)); }

  FGridPoint Grid(double latitude, double longitude) const {
    return Airspace().GetProjection()->ToGrid(FGeoPoint(latitude, longitude));
  }
  std::vector<std::string> Messages() const { return Strings(status.GetMessages()); }
  BOOL HasMessage(const std::string& text) const {
    for (const std::string& message : Messages())
      if (message == text) return TRUE;
    return FALSE;
  }
  std::vector<const FAirspaceZone*> Zones() const {
    std::vector<const FAirspaceZone*> zones;
    const FEntityOblist& entities = Airspace().GetEntities();
    for (POSITION pos = entities.GetHeadPosition(); pos;)
      zones.push_back(dynamic_cast<const FAirspaceZone*>(FEntityList::EntityAt(entities.GetNext(pos))));
    return zones;
  }
  std::string TypeName(const FAirspaceZone* zone) const {
    return Airspace().GetAirspaceTypes().GetNameById(static_cast<LONG>(zone->GetType())).GetString();
  }

  FImportStatus status{"", FImportStatus::kErrors | FImportStatus::kWarnings};
};

TEST_F(SuaImport, LevelTextsFollowTheLevelRules) {
  const FSUAKeywords keywords;
  const struct {
    const char* value;
    const char* text;
    const char* level;  // the level read, empty when refused
  } cases[] = {
      {"SFC", "SFC", "SFC"},          {"GND", "SFC", "SFC"},           {"sfc", "SFC", "SFC"},
      {"UNLIMITED", "UNLTD", "UNLTD"}, {"UNL", "UN,ALT", ""},          {"FL195", "195,FL", "195,FL"},
      {"3000FT", "3000F,ALT", ""},    {"2500ALT", "2500,ALT", "2500,ALT"}, {"1500M AGL", "1500,MAGL", "1500,MAGL"},
      {"1500M AMSL", "1500,MAMSL", "1500,MAMSL"}, {"1500M", "1500,MAMSL", "1500,MAMSL"}, {"3000 AGL", "3000,AGL", "3000,AGL"},
      {"100 Agl", "100,AGL", "100,AGL"}, {"1000 ft", "1000,ALT", "1000,ALT"}, {"FL 65", ",FL", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FSUALevel::Parse(c.value, &keywords.GetLevelWords()).GetString(), std::string(c.text)) << c.value;
    const FSUALevel level(c.value, &keywords.GetLevelWords(), 0);
    EXPECT_EQ(level.IsEmpty() ? std::string() : level.Format().GetString(), std::string(c.level)) << c.value;
    EXPECT_EQ(level.GetMessageId() != 0, std::string(c.level).empty()) << c.value;
  }
  // Without level words the level stays empty.
  EXPECT_TRUE(FSUALevel("FL95", nullptr, 0).IsEmpty());
}

TEST(SuaVocabulary, RecordsTypesAndDrawingGroups) {
  const FSUAKeywords keywords;
  EXPECT_EQ(keywords.FindZoneRecord("tops=FL65"), kSuaTops);
  EXPECT_EQ(keywords.FindZoneRecord("ANTI-CLOCKWISE CENTRE=N1"), kSuaAnticlockwise);
  EXPECT_EQ(keywords.FindZoneRecord("RADIO=130.125"), 0);
  EXPECT_EQ(keywords.MapType("r").GetString(), std::string("RESTRICTED"));
  EXPECT_EQ(keywords.MapType("X").GetString(), std::string("X"));
  EXPECT_EQ(keywords.MapType("CTR").GetString(), std::string("CTR"));

  const FSUADrawingList groups("CENTRE=N513000 W0013000 RADIUS=5 to=N514000 W0014000");
  EXPECT_EQ(Strings(groups),
            (std::vector<std::string>{"CENTRE,N513000,W0013000", "RADIUS,5", "TO,N514000,W0014000"}));
  EXPECT_EQ(groups.GetGroup("RADIUS").GetString(), std::string("RADIUS,5"));
  const FSUADrawingList none("nothing here");
  EXPECT_EQ(Strings(none), std::vector<std::string>{""});
  EXPECT_FALSE(none.HasGroup("CENTRE"));
}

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
  if (!fs::exists(kSuaSample)) GTEST_SKIP() << "no sample file at " << kSuaSample;
  ASSERT_EQ(Import(kSuaSample.string()), 1);
  const std::vector<const FAirspaceZone*> zones = Zones();
  ASSERT_EQ(zones.size(), 25u);
  EXPECT_EQ(status.GetCount(FOpenAirMerge::ZoneCountName()), 25);
  for (const FAirspaceZone* zone : zones) EXPECT_FALSE(zone->GetCommands().IsEmpty()) << zone->GetTitle().GetString();

  // Radio-Test: the file's first zone; the RADIO record is no record of the format.
  EXPECT_EQ(std::string(zones[0]->GetTitle()), "Radio-Test");
  EXPECT_EQ(TypeName(zones[0]), "CTA/CTR");
  // Circle-Test: 5 NM about 1°05'30"N 0°05'30"E, 1000 ft to 2000 ft, with its two comments.
  const FCommand* circle = FindCommand(*zones[1], kDrawCircle);
  ASSERT_NE(circle, nullptr);
  EXPECT_NEAR(circle->GetRadius(), 5 * kNauticalMile, 1e-6);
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
  EXPECT_TRUE(HasMessage("unknown keyword 'G' in 'TYPE=G'"));
  EXPECT_TRUE(HasMessage("unknown keyword 'CLASS C' in 'TYPE=CLASS C'"));

  // The height tests.
  const char* const levels[][2] = {{"SFC", "2000,ALT"},     {"0,ALT", ""},  {"100,AGL", ""},
                                   {"100,MAMSL", "UNLTD"}, {"100,MAMSL", "450,MAMSL"}, {"50,ALT", "5000,ALT"}};
  for (int i = 0; i < 6; ++i) {
    const FAirspaceZone* zone = zones[19 + i];
    EXPECT_EQ(std::string(zone->GetBase().IsEmpty() ? "" : zone->GetBase().Format()), levels[i][0]) << i;
    EXPECT_EQ(std::string(zone->GetTop().GetMessageId() ? "" : zone->GetTop().Format()), levels[i][1]) << i;
  }
  EXPECT_TRUE(HasMessage("Warning - zone 'zone line 153' top level not parsed - unknown keyword in level 'FL 65'"));
  EXPECT_TRUE(HasMessage("Warning - zone 'zone line 160' top level not parsed - unknown keyword in level 'UNLIM'"));
  const std::string log = Log();
  EXPECT_NE(log.find("//// Completed 'import' from file '" + kSuaSample.string() + "'"), std::string::npos);
}

}  // namespace
