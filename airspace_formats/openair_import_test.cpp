#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "airspace/airspace.h"
#include "airspace/airspace_test_support.h"
#include "airspace/chart_airspace.h"
#include "airspace/string_ids.h"
#include "airspace_formats/geodesic_test_support.h"
#include "airspace_formats/import_test_support.h"
#include "airspace_formats/openair_entity.h"
#include "airspace_formats/openair_item.h"
#include "airspace_formats/openair_merge.h"
#include "airspace_formats/string_ids.h"
#include "airspace_formats/test_texts.h"
#include "shapes/command.h"
#include "shapes/command_cursor.h"
#include "shapes/draw_command_names.h"
#include "foundation/digit_picture.h"
#include "foundation/import_status.h"
#include "foundation/text_file.h"
#include "geo/projection.h"
#include "graphics/application.h"
#include "messages/private_messages.h"
#include "messages/test_report_sink.h"
#include "platform/testing/file_dialog_script.h"
#include "platform/testing/fixture_copy.h"
#include "platform/testing/main_window_stand_in.h"
#include "platform/testing/modal_script.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

namespace {

namespace fs = std::filesystem;
using airspace_formats_testing::CircleArea;
using airspace_formats_testing::Degrees;
using airspace_formats_testing::GroundArea;
using airspace_formats_testing::GroundDistance;
using airspace_formats_testing::GroundOutline;
using airspace_formats_testing::FindCommand;
using airspace_formats_testing::kNauticalMile;
using airspace_formats_testing::Strings;

const fs::path kTestData = SKORVELAN_SOURCE_DIR "/airspace_formats/testdata";
const fs::path kOpenAirSample = kTestData / "real/openair.txt";

// "52:10:30 N" or "1:05.5 S" read by hand: degrees, minutes and seconds, the letter's sign.
double HandCoordinate(const std::string& number, const std::string& letter) {
  double value = 0;
  double unit = 1;
  size_t from = 0;
  for (;;) {
    const size_t colon = number.find(':', from);
    const std::string part = number.substr(from, colon - from);
    double read = 0;
    std::from_chars(part.data(), part.data() + part.size(), read);  // the test main's locale may use a comma
    value += read / unit;
    if (colon == std::string::npos) break;
    from = colon + 1;
    unit *= 60;
  }
  return letter == "S" || letter == "W" ? -value : value;
}

struct HandCircle {
  FGeoPoint centre;
  double radius;  // metres of the international nautical mile
};

// The circles of an OpenAir text in order, read apart from the reader: each "DC" about the
// zone's last "V X=".
std::vector<HandCircle> CirclesOfText(const fs::path& path) {
  std::ifstream in(path);
  std::vector<HandCircle> circles;
  FGeoPoint centre;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string keyword;
    words >> keyword;
    if (keyword == "AC") centre = FGeoPoint();
    if (keyword == "V" && line.find("X=") != std::string::npos) {
      std::istringstream point(line.substr(line.find("X=") + 2));
      std::string lat, ns, lon, ew;
      point >> lat >> ns >> lon >> ew;
      centre = FGeoPoint(HandCoordinate(lat, ns), HandCoordinate(lon, ew));
    }
    std::string radius;
    double miles = 0;
    if (keyword == "DC" && (words >> radius)) std::from_chars(radius.data(), radius.data() + radius.size(), miles);
    if (miles > 0) circles.push_back({centre, miles * 1852});
  }
  return circles;
}

// The area inside a ring of grid points (shoelace).
double GridArea(const FDecPolyline& ring) {
  double sum = 0;
  for (int i = 0; i < ring.GetCount(); ++i) {
    const FDecPoint a = ring.GetAtWrapped(i);
    const FDecPoint b = ring.GetAtWrapped(i + 1);
    sum += a.GetX() * b.GetY() - b.GetX() * a.GetY();
  }
  return std::fabs(sum) / 2;
}

class OpenAirImport : public ChartAirspaceTest {
 protected:
  void SetUp() override {
    ChartAirspaceTest::SetUp();
    importer = std::make_unique<FOpenAirMerge>(CString(), &Airspace(), 9011, BoxReportSink(), StatusBarProgress());
  }

  // Reads the first zone of the text.
  std::unique_ptr<FOpenAirEntity> ReadZone(const std::string& text, int expected = 1) {
    const std::string path = WriteFile("zone.txt", text);
    FTextFile file(path.c_str(), FTextFile::kStandardBufferSize);
    EXPECT_TRUE(file.OpenForReading());
    FStringList carried;
    auto zone = std::make_unique<FOpenAirEntity>(importer.get(), carried);
    EXPECT_EQ(zone->Parse(&file, status), expected);
    return zone;
  }

  int Import(const std::string& path) {
    FOpenAirMerge merge(path.c_str(), &Airspace(), 9011, BoxReportSink(), StatusBarProgress());
    return merge.Merge(status);
  }

  FGridPoint Grid(double latitude, double longitude) const {
    return Airspace().GetProjection()->ToGrid(FGeoPoint(latitude, longitude));
  }

  std::vector<std::string> Messages() const { return Strings(status.GetMessages()); }
  // The messages, those of label placement left out.
  std::vector<std::string> ReaderMessages() const {
    std::vector<std::string> kept;
    for (const std::string& message : Messages())
      if (message.rfind("No labels generated", 0) != 0) kept.push_back(message);
    return kept;
  }


  // The level record read on its own.
  std::string Level(const char* record) {
    FOpenAirItem item(&importer->GetKeywords());
    item.SetId(7);
    item.SetName(record);
    item.Classify(FOpenAirItem::kRecordSeparators);
    FStringList none;
    const FOpenAirEntity zone(importer.get(), none);
    return zone.ParseLevel(item, status).Format().GetString();
  }

  std::unique_ptr<FOpenAirMerge> importer;
  FImportStatus status{"", FImportStatus::kErrors | FImportStatus::kWarnings};
};


TEST_F(OpenAirImport, LevelRecordsGiveLevelTexts) {
  const struct {
    const char* record;
    const char* level;
    bool warned;  // "unknown units in record '%1'"
  } cases[] = {
      {"AH FL95", "95,FL", false},        {"AH FL 65", "65,FL", false},
      {"AL SFC", "SFC", false},           {"AL GND", "SFC", false},  // the ground, as SFC
      {"AH 2000ft AGL", "2000,AGL", false}, {"AH 1000 ft", "1000,ALT", false},
      {"AH 1500m", "1500,MAMSL", false},  {"AL 100m GND", "100,MAGL", false},
      {"AL 300 m AGL", "300,MAGL", false}, {"AL 1500 MSL", "1500,ALT", true},
      {"AL 100 Agl", "100,AGL", true},    {"AH 5000 STD", "5000,ALT", true},
      {"AL 0", "0,ALT", true},            {"AH 3500 ALT", "3500,ALT", false},
      {"AH 0095 FL", "95,FL", false},
      // An unlimited top is unlimited, not 0 ft, and no warning.
      {"AH UNL", "UNLTD", false},         {"AH unlimited", "UNLTD", false},
      {"AH UNLTD", "UNLTD", false},
      // Heights over the ground as real files write them, as "AGL" is read.
      {"AL 1000ft GND", "1000,AGL", false}, {"AL 1000FT ASFC", "1000,AGL", false},
      {"AL 1000 ft SFC", "1000,AGL", false}, {"AL 300m GND", "300,MAGL", false},
      {"AL 50 GND", "50,AGL", true},       {"AL 1000 SFC", "1000,AGL", true},
      // Decimal heights rounded to their unit.
      {"AL 1607.6ft AMSL", "1608,ALT", false}, {"AL 1607.611551ft AMSL", "1608,ALT", false},
      {"AH 3000.4 m", "3000,MAMSL", false},   {"AH FL 95.5", "96,FL", false},
      // The level a NOTAM gives, as the level model holds it.
      {"AH NOTAM", "NOTAM", false},           {"AL notam", "NOTAM", false},
      {"AH 3000 AMSL", "3000,ALT", true},     {"AL MSL", "0,ALT", true},
  };
  for (const auto& c : cases) {
    const LONG before = status.GetWarnings();
    EXPECT_EQ(Level(c.record), c.level) << c.record;
    EXPECT_EQ(status.GetWarnings() - before, c.warned ? 1 : 0) << c.record;
  }
  EXPECT_EQ(Messages().front(), "Warning (line 7) - unknown units in record 'AL'");
}

// A flight level without its number, or beyond 32 bits of feet, is refused with the level's
// own message naming the line, and the zone keeps no level.
TEST_F(OpenAirImport, UnreadableLevelsAreRefused) {
  const struct {
    const char* record;
    const char* message;
  } cases[] = {
      {"AH FL", "Warning (line 7) - unknown keyword in level 'FL'"},
      {"AH FL99999999", "Warning (line 7) - unknown keyword in level '99999999,FL'"},
      {"AH 99999999999999 ft", "Warning (line 7) - unknown keyword in level '99999999999999,ALT'"},
      {"AH FL 21474837", "Warning (line 7) - unknown keyword in level '21474837,FL'"},
      // Words without a height, and a number that is a frequency: no level, never 0 or 123 ft.
      {"AH BCTA FT", "Warning (line 7) - unknown keyword in level 'BCTA FT'"},
      {"AH Ask on 122.8", "Warning (line 7) - unknown keyword in level 'Ask on 122.8'"},
      {"AL ft", "Warning (line 7) - unknown keyword in level 'ft'"},
  };
  for (const auto& c : cases) {
    status = FImportStatus("", FImportStatus::kErrors | FImportStatus::kWarnings);
    EXPECT_EQ(Level(c.record), FAirspaceLevel().Format().GetString()) << c.record;
    EXPECT_EQ(Messages(), std::vector<std::string>{c.message}) << c.record;
  }
  // The largest level that fits is read.
  EXPECT_EQ(Level("AH FL 21474836"), "21474836,FL");
}

TEST_F(OpenAirImport, ClassRecordsSetClassAndType) {
  const struct {
    const char* records;
    const char* airspaceClass;  // the class set's name, empty for none
    DWORD type;
    int errors;
  } cases[] = {
      {"AC C\nAC R\n", "C", 8, 0},  // the second class record finds the type set
      {"AC R\n", "", 14, 0},         {"AC Q\n", "", 15, 0},  {"AC P\n", "", 13, 0},
      {"AC CTR\n", "", 3, 0},        {"AC W\n", "", 53, 0},  {"AC TMZ\n", "", 8, 0},
      {"AC X\n", "", 63, 1},         {"AC\n", "", 63, 1},    {"AN SOMEWHERE\n", "", 63, 0},
  };
  for (const auto& c : cases) {
    const LONG before = status.GetErrors();
    auto zone = ReadZone(std::string(c.records) + "AN SOMEWHERE\nDP 1:00:00 N 0:10:00 E\n");
    EXPECT_EQ(Airspace().GetAirspaceClasses().GetNameById(zone->GetClass()), c.airspaceClass) << c.records;
    EXPECT_EQ(zone->GetType(), c.type) << c.records;
    EXPECT_EQ(status.GetErrors() - before, c.errors) << c.records;
  }
  const std::vector<std::string> messages = Messages();
  EXPECT_NE(std::find(messages.begin(), messages.end(), "Error (line 1) - class token 'X' not recognized "),
            messages.end());
  auto glider = ReadZone("AC GP\nAN SITE\nDP 1:00:00 N 0:10:00 E\n");
  EXPECT_EQ(glider->GetType(), 13u);
  EXPECT_EQ(Strings(glider->GetNotes()), std::vector<std::string>{"applies to gliders only"});
}

TEST_F(OpenAirImport, APolygonIsClosedWhetherOrNotItsFileRepeatsTheFirstPoint) {
  for (const char* last : {"", "DP 1:00:00 N 0:00:00 E\n"}) {
    auto zone = ReadZone(std::string("AC D\nAN TRIANGLE\nAL SFC\nAH FL65\n"
                                     "DP 1:00:00 N 0:00:00 E\nDP 1:10:00 N 0:10:00 E\nDP 1:00:00 N 0:20:00 E\n") +
                         last);
    EXPECT_EQ(zone->GetCurrentPoint(), zone->GetStartPoint()) << last;
  }
}

TEST_F(OpenAirImport, PointsArcsAndCirclesBuildTheOutline) {
  auto zone = ReadZone(
      "AC D\nAN ARC SHAPE\nAL SFC\nAH FL65\n"
      "DP 1:00:00 N 0:00:00 E\n"
      "V X=1:00:00 N 0:10:00 E\n"
      "V D=-\n"
      "DB 1:00:00 N 0:00:00 E, 1:10:00 N 0:10:00 E\n"
      "V D=x\n"
      "DB 1:00:00 n 0:20:00 e, 0:55:00 N 0:10:00 E\n"
      "V X=0:30.5 S 0:10:30.5 W\n"
      "DC 5\n"
      "DC 0\n"
      "DC nan\n"
      "DA 10, 0, 90\n"
      "DY 1:00:00 N 0:00:00 E\n");
  EXPECT_EQ(zone->GetEffectiveBase().Format(), "SFC");
  EXPECT_EQ(zone->GetEffectiveTop().Format(), "65,FL");
  EXPECT_EQ(zone->GetStartPoint(), Grid(1.0, 0.0));

  // The first arc runs anticlockwise to its end; "V D=x" leaves the direction, and the second
  // arc, away from the first's end, is joined by a line.
  const FCommand* first = FindCommand(*zone, kDrawAnticlockwiseArc);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetEndPoint(), Grid(Degrees(1, 10, 0), Degrees(0, 10, 0)));
  EXPECT_EQ(first->GetCentre(), Grid(1.0, Degrees(0, 10, 0)));
  EXPECT_EQ(zone->GetDirection(), 0);
  EXPECT_NE(FindCommand(*zone, kDrawLineto), nullptr);

  // 5 NM on the ground about 0°30.5'S 0°10'30.5"W; the empty and the nan radius fail.
  const FCommand* circle = FindCommand(*zone, kDrawCircle);
  ASSERT_NE(circle, nullptr);
  EXPECT_NEAR(circle->GetRadius() * std::cos(Degrees(0, 30.5, 0) * M_PI / 180), 9260, 0.005);
  EXPECT_EQ(circle->GetCentre(), Grid(-Degrees(0, 30.5, 0), -Degrees(0, 10, 30.5)));

  const FGridPoint centre = Grid(1.0, Degrees(0, 10, 0));
  const FGridPoint start = Grid(1.0, Degrees(0, 20, 0));
  const double gap = Grid(Degrees(1, 10, 0), Degrees(0, 10, 0)).DistanceTo(start);
  const double difference = centre.DistanceTo(start) - centre.DistanceTo(Grid(Degrees(0, 55, 0), Degrees(0, 10, 0)));
  const std::vector<std::string> expected = {
      "Error (line 9) - variable value token 'x' not recognized ",
      "Warning (line 10) - gap of " + std::string(FormatByPicture(gap, "99990.0")) +
          " metres from current point to start of ARC",
      "Warning (line 10) - calculated ARC radius differs from nominal radius by " +
          std::string(FormatByPicture(difference, "99990.0")) + " metres",
      "Error (line 13) - failed to process 'DC' record ",
      "Error (line 14) - failed to process 'DC' record ",
      "Warning - there are insufficient coordinates for 'Arc Shape'",  // one DY point is no airway
  };
  EXPECT_EQ(Messages(), expected);
}

TEST_F(OpenAirImport, BadPointsAndRecordsAreReported) {
  auto zone = ReadZone(
      "AC D\nAN BAD\n"
      "DB 1:00:00 N 0:00:00 E, 1:10:00 N 0:10:00 E\n"
      "DP 52:10:30 1:07:00 W\n"
      "DP 91:00:00 N 1:07:00 W\n"
      "DP 52:61:00 N 1:07:00 W\n"
      "DP 52:10:30 N 1:07:00 X\n"
      "DP 1:00:00 N\n"
      "V Q=1\n"
      "XX whatever\n"
      "DP 89:00:00 N 0:00:00 E\n");
  EXPECT_TRUE(zone->GetCommands().IsEmpty());
  EXPECT_EQ(zone->GetType(), 8u);
  const std::vector<std::string> messages = Messages();
  ASSERT_GE(messages.size(), 9u);  // then the label placement's note
  EXPECT_EQ(messages[0], "Error (line 3) - failed to process 'DB' record ");
  EXPECT_EQ(messages[1].rfind("Error (line 4) - Invalid ", 0), 0u) << messages[1];
  EXPECT_EQ(messages[2], "Error (line 5) - Invalid degrees in coordinates '91 00 00N' ");
  EXPECT_EQ(messages[3], "Error (line 6) - Invalid minutes in coordinates '52 61 00N' ");
  EXPECT_EQ(messages[4], "Error (line 7) - Invalid sense char in coordinates '1 07 00X' ");
  EXPECT_EQ(messages[5].rfind("Error (line 8) - Invalid ", 0), 0u) << messages[5];
  EXPECT_EQ(messages[6], "Error (line 9) - variable name token 'Q' not recognized ");
  EXPECT_EQ(messages[7], "Error (line 10) - record type 'XX' not recognized ");
  EXPECT_EQ(messages[8].rfind("Warning (line 11) - coordinates '", 0), 0u) << messages[8];
}

TEST_F(OpenAirImport, ZoneEndsAtTheFirstAttributeAfterANameAndACommand) {
  const std::string path = WriteFile("zones.txt",
                                     "AC D\n* before the name\nAL SFC\nDP 1:00:00 N 0:00:00 E\n"
                                     "* between commands\nAH FL50\nDP 1:10:00 N 0:00:00 E\nAN FIRST\n* after the last\n"
                                     "AC C\nAN SECOND\n");
  FTextFile file(path.c_str(), FTextFile::kStandardBufferSize);
  ASSERT_TRUE(file.OpenForReading());
  FStringList carried;
  carried.AddTail("carried");
  FOpenAirEntity zone(importer.get(), carried);
  ASSERT_EQ(zone.Parse(&file, status), 1);
  EXPECT_TRUE(carried.IsEmpty());
  EXPECT_EQ(Strings(zone.GetRemarks()), std::vector<std::string>{"carried"});
  EXPECT_EQ(Strings(zone.GetNotes()), (std::vector<std::string>{"before the name", "between commands"}));
  EXPECT_EQ(Strings(zone.GetPendingComments()), std::vector<std::string>{"after the last"});
  EXPECT_EQ(zone.GetEffectiveTop().Format(), "50,FL");  // an attribute between commands of an unnamed zone
  EXPECT_EQ(zone.GetName(), "First");
  CString next;
  ASSERT_TRUE(file.ReadLine(next));
  EXPECT_EQ(next, "AC C");
}

TEST_F(OpenAirImport, LabelPointsAndNamesMakeTheLabel) {
  auto zone = ReadZone("AC R\nAN R 105 BROWN HILL\nAT 1:00:00 N 0:05:00 E\nDP 1:00:00 N 0:00:00 E\n"
                       "DP 1:10:00 N 0:00:00 E\nDP 1:10:00 N 0:10:00 E\n");
  EXPECT_EQ(zone->GetTitle(), "R105 Brown Hill");
  EXPECT_EQ(zone->GetLabel(), "R105");
  const FCommand* label = FindCommand(*zone, kDrawLabel);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetLabel().GetPosition(), Grid(1.0, Degrees(0, 5, 0)));
}

TEST_F(OpenAirImport, ImportsTheSampleFile) {
  if (!fs::exists(kOpenAirSample)) FAIL() << "no sample file at " << kOpenAirSample;
  const std::string sample = platform::testing::FixtureCopy(kOpenAirSample.string());
  ASSERT_EQ(Import(sample), 1);
  const std::vector<const FAirspaceZone*> zones = Zones();
  ASSERT_EQ(zones.size(), 26u);  // one for each AC record
  EXPECT_EQ(status.GetCount(FOpenAirMerge::ZoneCountName()), 26);
  EXPECT_EQ(status.GetInserted(), 26);
  for (const FAirspaceZone* zone : zones) {
    ASSERT_NE(zone, nullptr);
    EXPECT_NE(zone->GetType(), 0u) << zone->GetTitle().GetString();
  }

  // The leading comment is the airspace's; the comments before a zone are its own.
  EXPECT_EQ(Strings(Airspace().GetSourceNotes()),
            std::vector<std::string>{"Airspace to test 1 radio frequency with 'AR' (Airspace Radio)"});
  EXPECT_EQ(Strings(zones[2]->GetRemarks()),
            (std::vector<std::string>{"Airspace to test circle parsing", "and coordinate format 1"}));

  // Circle-Test: 5 NM about 1°05.5'N 0°05.5'E, class C, 1000 ft to 2000 ft.
  const FCommand* circle = FindCommand(*zones[2], kDrawCircle);
  ASSERT_NE(circle, nullptr);
  EXPECT_EQ(circle->GetCentre(), Grid(Degrees(1, 5.5, 0), Degrees(0, 5.5, 0)));
  EXPECT_EQ(Airspace().GetAirspaceClasses().GetNameById(zones[2]->GetClass()), "C");
  EXPECT_EQ(zones[2]->GetEffectiveBase().Format(), "1000,ALT");
  EXPECT_EQ(zones[2]->GetEffectiveTop().Format(), "2000,ALT");

  // Arc-Test: two DA arcs of 15 and 25 NM about 1N 1E, anticlockwise then clockwise.
  const FCommand* inner = FindCommand(*zones[3], kDrawAnticlockwiseArc);
  ASSERT_NE(inner, nullptr);
  EXPECT_NEAR(inner->GetRadius() * std::cos(M_PI / 180), 15 * 1852, 0.005 * 15 * 1852);
  EXPECT_NE(FindCommand(*zones[3], kDrawClockwiseArc) ? FindCommand(*zones[3], kDrawClockwiseArc)
                                                      : FindCommand(*zones[3], kDrawClockwiseArcto),
            nullptr);
  // Polygon-Test: its first point, 1°30'30"N 1°30'30"W.
  EXPECT_EQ(zones[4]->GetStartPoint(), Grid(Degrees(1, 30, 30), -Degrees(1, 30, 30)));

  // Classes A to G; the class words CTR, R, Q, P, GP, W, TMZ and RMZ.
  const char* const classes[] = {"A", "B", "C", "D", "E", "F", "G"};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(Airspace().GetAirspaceClasses().GetNameById(zones[5 + i]->GetClass()), classes[i]);
  const DWORD types[] = {3, 14, 15, 13, 13, 53, 8, 8};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(zones[12 + i]->GetType(), types[i]) << i;

  // The height tests.
  const char* const levels[][2] = {{"SFC", "2000,ALT"},    {"0,ALT", "65,FL"},        {"100,AGL", "UNLTD"},
                                   {"100,MAMSL", "UNLTD"}, {"100,MAGL", "450,MAMSL"}, {"50,AGL", "5000,ALT"}};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(zones[20 + i]->GetEffectiveBase().Format(), levels[i][0]) << i;
    EXPECT_EQ(zones[20 + i]->GetEffectiveTop().Format(), levels[i][1]) << i;
  }

  const std::vector<std::string> messages = Messages();
  EXPECT_EQ(messages.front(), "Error (line 4) - record type 'AR' not recognized ");
  EXPECT_EQ(std::find(messages.begin(), messages.end(), "Error (line 163) - class token 'RMZ' not recognized "),
            messages.end());
  const std::string log = Log();
  EXPECT_NE(log.find("//// Started 'import' from file '" + sample + "'"), std::string::npos);
  EXPECT_NE(log.find("//// Completed 'import' from file '" + sample + "'"), std::string::npos);
}

// Every OpenAir file here, the real sample among them: each circle's outline lies at its
// ground radius from its centre and holds the area of that circle on the ground.
TEST_F(OpenAirImport, EveryFilesCirclesHaveTheirGroundRadiusAndArea) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(kTestData))
    if (entry.path().extension() == ".txt") files.push_back(entry.path());
  ASSERT_GE(files.size(), 2u);
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.string());
    const std::vector<HandCircle> circles = CirclesOfText(file);
    FImportStatus each;
    const std::string copy = platform::testing::FixtureCopy(file.string());
    ASSERT_EQ(
        Airspace().MergeFile(copy.c_str(), FAirspace::kOperationImport, each, BoxReportSink(), StatusBarProgress(), nullptr), 1);
    std::vector<const FAirspaceZone*> round;
    for (const FAirspaceZone* zone : Zones())
      if (FindCommand(*zone, kDrawCircle)) round.push_back(zone);
    ASSERT_EQ(round.size(), circles.size());
    for (size_t i = 0; i < round.size(); ++i) {
      const std::vector<FGeoPoint> ring = GroundOutline(*round[i], *Airspace().GetProjection());
      const double radius = circles[i].radius;
      for (const FGeoPoint& point : ring) ASSERT_NEAR(GroundDistance(circles[i].centre, point), radius, 0.005 * radius) << i;
      EXPECT_NEAR(GroundArea(ring), CircleArea(radius), 0.01 * CircleArea(radius)) << i;
    }
  }
}

// Shapes of file that real publishers and tools write, each a fixture: what its author meant.
TEST_F(OpenAirImport, RealFileShapesReadAsMeant) {
  using ZoneList = std::vector<const FAirspaceZone*>;
  const struct {
    const char* file;
    std::function<void(const ZoneList&)> check;
  } cases[] = {
      // An arc whose end, rounded to whole seconds, lies inside its start radius: the circle
      // to the end's bearing, then a chord to the end, as the command reads.
      {"openair_arc_end_inside.txt",
       [&](const ZoneList& zones) {
         ASSERT_EQ(zones.size(), 1u);
         const FGridPolygon outline = zones[0]->GetOutlinePolygon();
         EXPECT_LT(outline.GetCount(), 200);
         const FGridPoint centre = Grid(Degrees(52, 6, 33), Degrees(13, 25, 58));
         const FGridPoint start = Grid(Degrees(52, 7, 57), Degrees(13, 25, 8));
         const FGridPoint end = Grid(Degrees(52, 5, 9), Degrees(13, 26, 48));
         const double radius = centre.DistanceTo(start);
         const double from = std::atan2(start.GetY() - centre.GetY(), start.GetX() - centre.GetX());
         double to = std::atan2(end.GetY() - centre.GetY(), end.GetX() - centre.GetX());
         if (to > from) to -= 2 * M_PI;  // clockwise
         FDecPolyline hand;
         hand.AddPoint(Grid(Degrees(52, 7, 36), Degrees(13, 23, 34)), FALSE);
         for (double a = from; a > to; a -= 0.001)
           hand.AddPoint(FGridPoint(centre.GetX() + radius * std::cos(a), centre.GetY() + radius * std::sin(a)), FALSE);
         hand.AddPoint(FGridPoint(centre.GetX() + radius * std::cos(to), centre.GetY() + radius * std::sin(to)), FALSE);
         hand.AddPoint(end, FALSE);
         EXPECT_NEAR(GridArea(outline), GridArea(hand), 0.01 * GridArea(hand));
       }},
      // A blank before the comma, coordinates without colons; 60 minutes without seconds are
      // the next degree, 60 seconds the next minute.
      {"openair_coordinate_forms.txt",
       [&](const ZoneList& zones) {
         ASSERT_EQ(zones.size(), 1u);
         EXPECT_EQ(zones[0]->GetStartPoint(), Grid(Degrees(52, 7, 36), Degrees(13, 23, 34)));
         const FCommand* arc = FindCommand(*zones[0], kDrawClockwiseArc);
         if (!arc) arc = FindCommand(*zones[0], kDrawClockwiseArcto);
         ASSERT_NE(arc, nullptr);
         EXPECT_EQ(arc->GetCentre(), Grid(Degrees(52, 6, 33), Degrees(13, 25, 58)));
         EXPECT_EQ(arc->GetEndPoint(), Grid(Degrees(52, 5, 9), Degrees(13, 26, 48)));
         const FGridPoint decimal = Grid(Degrees(52, 5.15, 0), Degrees(13, 26.8, 0));
         bool found = false;
         FCommandCursor cursor(&zones[0]->GetCommands());
         while (cursor.Next()) found = found || cursor.GetCurrentEndPoint() == decimal;
         EXPECT_TRUE(found) << "DDMM.mmm";
         // 52:60:00 N is 53°N, 52:10:60 N is 52°11'N, 013:60 E is 14°E: the last three corners.
         std::vector<FGridPoint> ends;
         FCommandCursor corners(&zones[0]->GetCommands());
         while (corners.Next())
           if (corners.GetCurrentType() == kDrawLineto) ends.push_back(corners.GetCurrentEndPoint());
         ASSERT_GE(ends.size(), 4u);
         EXPECT_EQ(ends[ends.size() - 4], Grid(53, 13));
         EXPECT_EQ(ends[ends.size() - 3], Grid(Degrees(52, 11, 0), 13));
         EXPECT_EQ(ends[ends.size() - 2], Grid(Degrees(52, 7, 36), 14));
         std::vector<std::string> errors;
         for (const std::string& message : Messages())
           if (message.rfind("Error", 0) == 0) errors.push_back(message);
         EXPECT_EQ(errors, std::vector<std::string>{});
       }},
      // Label points and levels after the centre or the outline stay with the zone.
      {"openair_at_after_v.txt",
       [&](const ZoneList& zones) {
         ASSERT_EQ(zones.size(), 1u);
         EXPECT_EQ(zones[0]->GetTitle(), "Labelled Zone");
         EXPECT_NE(FindCommand(*zones[0], kDrawCircle), nullptr);
         EXPECT_EQ(zones[0]->GetEffectiveBase().Format(), "SFC");
         EXPECT_EQ(zones[0]->GetEffectiveTop().Format(), "75,FL");
         EXPECT_EQ(zones[0]->CountLabels(), 2);
       }},
      // "DA radius, start, end": a quarter of 2 NM clockwise from north, then back to the centre.
      {"openair_da_arc.txt",
       [&](const ZoneList& zones) {
         ASSERT_EQ(zones.size(), 1u);
         ASSERT_NE(FindCommand(*zones[0], kDrawClockwiseArc) ? FindCommand(*zones[0], kDrawClockwiseArc)
                                                              : FindCommand(*zones[0], kDrawClockwiseArcto),
                   nullptr);
         const FGeoPoint centre(53, 10);
         const std::vector<FGeoPoint> ring = GroundOutline(*zones[0], *Airspace().GetProjection());
         EXPECT_NEAR(GroundArea(ring), CircleArea(2 * 1852) / 4, 0.01 * CircleArea(2 * 1852) / 4);
         EXPECT_NEAR(GroundDistance(centre, ring.front()), 2 * 1852, 0.005 * 2 * 1852);
       }},
      // "DY" points with "V W=" the whole width: the airway's zone, 10 NM wide on the ground.
      {"openair_dy_airway.txt",
       [&](const ZoneList& zones) {
         ASSERT_EQ(zones.size(), 1u);
         EXPECT_EQ(zones[0]->GetEffectiveBase().Format(), "65,FL");
         const std::vector<FGeoPoint> ring = GroundOutline(*zones[0], *Airspace().GetProjection());
         const double length = GroundDistance(FGeoPoint(52, 10), FGeoPoint(52, 11));
         EXPECT_NEAR(GroundArea(ring), length * 10 * 1852, 0.02 * length * 10 * 1852);
         EXPECT_TRUE(zones[0]->ContainsPoint(Grid(52.05, 10.5)));
         EXPECT_FALSE(zones[0]->ContainsPoint(Grid(52.1, 10.5)));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    status = FImportStatus("", FImportStatus::kErrors | FImportStatus::kWarnings);
    const int before = GetApplication()->GetLogicErrors();
    const std::string copy = platform::testing::FixtureCopy((kTestData / c.file).string());
    ASSERT_EQ(
        Airspace().MergeFile(copy.c_str(), FAirspace::kOperationImport, status, BoxReportSink(), StatusBarProgress(), nullptr),
        1);
    EXPECT_EQ(GetApplication()->GetLogicErrors(), before);
    c.check(Zones());
    TakeBoxes();
  }
}

TEST_F(OpenAirImport, CommentsAttachToTheAirspaceAndTheNextZone) {
  const std::string path = WriteFile("two.txt",
                                     "* file head\n*\nDP 1:00:00 N 0:00:00 E\nSP 0,1,0,0,0\n"
                                     "AC D\nAN LONDON CTR\nDC 2\nV X=1:00:00 N 0:00:00 E\nDC 2\n"
                                     "* between\n* zones\n"
                                     "AC C\nAN CTR LONDON\nV X=1:00:00 N 0:00:00 E\nDC 3\n* after all\n");
  ASSERT_EQ(Import(path), 1);
  // The two names give one identifier: within one reading the second stays beside the first.
  const std::vector<const FAirspaceZone*> zones = Zones();
  ASSERT_EQ(zones.size(), 2u);
  EXPECT_EQ(zones[0]->GetName(), "London CTR");
  EXPECT_EQ(zones[1]->GetName(), "London CTR (2)");
  EXPECT_EQ(Strings(zones[1]->GetRemarks()), (std::vector<std::string>{"between", "zones"}));
  EXPECT_EQ(status.GetReplaced(), 0);
  EXPECT_EQ(status.GetCount(FOpenAirMerge::ZoneCountName()), 2);
  EXPECT_EQ(Strings(Airspace().GetSourceNotes()), (std::vector<std::string>{"file head", ""}));
  const std::vector<std::string> messages = Messages();
  ASSERT_GE(messages.size(), 2u);
  EXPECT_EQ(messages[0], "Error (line 3) - The record type was not recognized ");
  EXPECT_EQ(messages[1], "Error (line 7) - failed to process 'DC' record ");
}

// Every class record begins a zone: a zone without a name is named by its class and the
// centre of its outline, and one with neither name nor outline is refused; none swallows the next.
TEST_F(OpenAirImport, ZonesWithoutNamesEndAtTheNextClassRecord) {
  const std::string path = WriteFile("unnamed.txt",
                                     "AC G\nAL GND\nAH 2000ft AMSL\nDP 1:00:00 N 0:00:00 E\nDP 1:10:00 N 0:00:00 E\n"
                                     "DP 1:10:00 N 0:10:00 E\nDP 1:00:00 N 0:10:00 E\n"
                                     "AC R\nAN NAMED\nAL SFC\nAH FL65\nDP 3:00:00 N 3:00:00 E\nDP 3:10:00 N 3:00:00 E\n"
                                     "DP 3:10:00 N 3:10:00 E\n"
                                     "AC D\nAL SFC\nAH FL50\n"
                                     "AC Q\nV X=2:00:00 N 2:00:00 E\nDC 1\n");
  ASSERT_EQ(Import(path), 1);
  const std::vector<const FAirspaceZone*> zones = Zones();
  ASSERT_EQ(zones.size(), 3u);
  EXPECT_EQ(zones[0]->GetName(), "G zone at 01:05:00 N 000:05:00 E");
  EXPECT_EQ(zones[0]->GetEffectiveTop().Format(), "2000,ALT");
  EXPECT_EQ(zones[0]->GetBounds().GetTopRight(), Grid(Degrees(1, 10, 0), Degrees(0, 10, 0)));
  EXPECT_EQ(zones[1]->GetName(), "Named");
  EXPECT_EQ(zones[1]->GetType(), 14u);
  EXPECT_EQ(zones[1]->GetStartPoint(), Grid(3.0, 3.0));
  EXPECT_EQ(zones[1]->GetBounds().GetBottomLeft(), Grid(3.0, 3.0));
  EXPECT_EQ(zones[1]->GetEffectiveTop().Format(), "65,FL");
  EXPECT_EQ(zones[2]->GetName(), "Q zone at 02:00:00 N 002:00:00 E");
  EXPECT_EQ(ReaderMessages(), (std::vector<std::string>{
                          "Warning (line 1) - zone without a name - named 'G zone at 01:05:00 N 000:05:00 E'",
                          "Error (line 15) - zone without a name or an outline - not imported ",
                          "Error - zone 'unnamed.txt - line: 15' not imported - its outline cannot be drawn as written",
                          "Warning (line 18) - zone without a name - named 'Q zone at 02:00:00 N 002:00:00 E'"}));
}

// A hemisphere letter written against its number, as current flight-planning programs write
// points: read as if it stood apart, in every record that holds a point.
TEST_F(OpenAirImport, HemisphereLettersAgainstTheNumberAreRead) {
  auto zone = ReadZone(
      "AC R\nAN GLUED\nAT 45:37:56N 13:55:08E\n"
      "DP 45:37:56N 13:55:08E\n"
      "DP 39:36.8 N 119:46.1W\n"
      "DP 265644.00N 0555028.50e\n"
      "V X=45:00:00N 13:00:00E\n"
      "DB 45:10:00N 13:00:00E, 45:00:00N 13:10:00E\n");
  EXPECT_FALSE(zone->IsRefused());
  EXPECT_EQ(zone->GetStartPoint(), Grid(HandCoordinate("45:37:56", "N"), HandCoordinate("13:55:08", "E")));
  EXPECT_EQ(zone->GetLabelPoints().GetAt(0), zone->GetStartPoint());
  std::vector<FGridPoint> ends;
  for (POSITION pos = zone->GetCommands().GetHeadPosition(); pos;)
    ends.push_back(static_cast<const FCommand*>(zone->GetCommands().GetNext(pos))->GetEndPoint());
  const auto drawn = [&ends](const FGridPoint& point) { return std::find(ends.begin(), ends.end(), point) != ends.end(); };
  EXPECT_TRUE(drawn(Grid(HandCoordinate("39:36.8", "N"), HandCoordinate("119:46.1", "W"))));
  EXPECT_TRUE(drawn(Grid(HandCoordinate("26:56:44", "N"), HandCoordinate("55:50:28.5", "E"))));
  EXPECT_EQ(zone->GetCentre(), Grid(45.0, 13.0));
  // The arc's end, 5 km off the radius its start gives, is met on the ground.
  EXPECT_TRUE(drawn(Grid(45.0, Degrees(13, 10, 0))));
  for (const std::string& message : Messages()) EXPECT_EQ(message.find("Invalid"), std::string::npos) << message;
}

// The extended format's records: AY names the zone's type where the airspace has it (over the
// class record's), AF, AG, AI and AA are passed over without a word, and AC UNC is a class
// word without a type.
TEST_F(OpenAirImport, ExtendedRecordsGiveTheTypeAndArePassedOver) {
  const struct {
    const char* records;
    DWORD type;
    const char* airspaceClass;
  } cases[] = {
      {"AC UNC\nAY R\n", 14, ""},     {"AC UNC\nAY Q\n", 15, ""},   {"AC UNC\nAY P\n", 13, ""},
      {"AC D\nAY TMA\n", 5, "D"},     {"AC C\nAY ctr\n", 3, "C"},   {"AC UNC\nAY ATZ\n", 33, ""},
      {"AC UNC\nAY GSEC\n", 63, ""},  {"AC D\nAY FIR\n", 8, "D"},   {"AC UKN\n", 63, ""},
  };
  for (const auto& c : cases) {
    auto zone = ReadZone(std::string(c.records) +
                         "AN SOMEWHERE\nAF 123.500\nAG Somewhere Tower\nAI 5c4b3a21\nAA NONE\n"
                         "DP 1:00:00 N 0:00:00 E\nDP 1:10:00 N 0:00:00 E\nDP 1:10:00 N 0:10:00 E\n");
    EXPECT_EQ(zone->GetType(), c.type) << c.records;
    EXPECT_EQ(Airspace().GetAirspaceClasses().GetNameById(zone->GetClass()), c.airspaceClass) << c.records;
  }
  EXPECT_EQ(ReaderMessages(), std::vector<std::string>{});
}

// Terrain outlines (TO, TC) are no airspace: each ends the zone before it, and its points join
// no zone, before the first zone, between zones or at the end.
TEST_F(OpenAirImport, TerrainRecordsEndTheZoneAndAreSkipped) {
  const std::string path = WriteFile("terrain.txt",
                                     "* file head\nTO LAKE\nSP 0,1,0,0,255\nDP 5:00:00 N 5:00:00 E\nDP 5:10:00 N 5:00:00 E\n"
                                     "AC R\nAN ONE\nDP 1:00:00 N 0:00:00 E\nDP 1:10:00 N 0:00:00 E\nDP 1:10:00 N 0:10:00 E\n"
                                     "TC HILL\nSB 0,255,0\nDP 8:00:00 S 8:00:00 W\nDP 8:10:00 S 8:00:00 W\nDP 8:10:00 S 8:10:00 W\n"
                                     "* before two\n"
                                     "AC D\nAN TWO\nV X=2:00:00 N 2:00:00 E\nDC 1\n"
                                     "TO RIDGE\nDP 9:00:00 N 9:00:00 E\nDP 9:10:00 N 9:00:00 E\n");
  ASSERT_EQ(Import(path), 1);
  EXPECT_EQ(ZoneTitles(), (std::vector<std::string>{"One", "Two"}));
  EXPECT_EQ(status.GetCount(FOpenAirMerge::ZoneCountName()), 2);
  const std::vector<const FAirspaceZone*> zones = Zones();
  EXPECT_EQ(zones[0]->GetBounds().GetBottomLeft(), Grid(1.0, 0.0));
  EXPECT_EQ(zones[0]->GetBounds().GetTopRight(), Grid(Degrees(1, 10, 0), Degrees(0, 10, 0)));
  EXPECT_EQ(Strings(zones[1]->GetRemarks()), std::vector<std::string>{"before two"});
  EXPECT_EQ(Strings(Airspace().GetSourceNotes()), std::vector<std::string>{"file head"});
  EXPECT_EQ(ReaderMessages(), std::vector<std::string>{});
}

// "V X=" holds until set again, from zone to zone; the arc sense "V D" is each zone's own.
TEST_F(OpenAirImport, TheCentreHoldsAcrossZonesAndTheSenseDoesNot) {
  const std::string path = WriteFile("centre.txt",
                                     "AC D\nAN ONE\nV X=1:00:00 N 0:00:00 E\nV D=-\nDC 1\n"
                                     "AC D\nAN TWO\nDP 1:05:00 N 0:00:00 E\nDB 1:05:00 N 0:00:00 E, 1:00:00 N 0:05:00 E\n"
                                     "AC D\nAN THREE\nDA 2, 0, 90\n"
                                     "AC D\nAN FOUR\nV X=3:00:00 N 3:00:00 E\nDC 3\n");
  ASSERT_EQ(Import(path), 1);
  const std::vector<const FAirspaceZone*> zones = Zones();
  ASSERT_EQ(zones.size(), 4u);
  const FGridPoint centre = Grid(1.0, 0.0);
  const FCommand* circle = FindCommand(*zones[0], kDrawCircle);
  ASSERT_NE(circle, nullptr);
  EXPECT_EQ(circle->GetCentre(), centre);
  // Clockwise again: the sense of zone one ended with it.
  const FCommand* arc = FindCommand(*zones[1], kDrawClockwiseArc);
  if (!arc) arc = FindCommand(*zones[1], kDrawClockwiseArcto);
  ASSERT_NE(arc, nullptr);
  EXPECT_EQ(arc->GetCentre(), centre);
  EXPECT_TRUE(zones[2]->HasContent());
  EXPECT_NEAR(GroundDistance(FGeoPoint(1.0, 0.0), Airspace().GetProjection()->GridToGeo(zones[2]->GetStartPoint())),
              2 * kNauticalMile, 0.005 * 2 * kNauticalMile);
  const FCommand* last = FindCommand(*zones[3], kDrawCircle);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->GetCentre(), Grid(3.0, 3.0));
  EXPECT_EQ(ReaderMessages(), std::vector<std::string>{});
}

TEST_F(OpenAirImport, FilesWithoutZonesImportNothing) {
  const std::string comments = WriteFile("comments.txt", "* only\n* comments\n");
  EXPECT_EQ(Import(comments), 0);
  EXPECT_EQ(Strings(Airspace().GetSourceNotes()), (std::vector<std::string>{"only", "comments"}));
  EXPECT_EQ(TakeBoxes(), std::vector<std::string>{"W0112  Warning - no definitions found in input file"});
  EXPECT_TRUE(Zones().empty());

  EXPECT_EQ(Import(programFolder.File("missing.txt")), 0);
  EXPECT_EQ(Import(""), 0);
  EXPECT_TRUE(Zones().empty());
}

TEST_F(OpenAirImport, ZonesPassEndsWhenAZoneReadsNothing) {
  const std::string path = WriteFile("one.txt", "AC D\nAN ONE\nDP 1:00:00 N 0:00:00 E\n");
  document.SetChartManager(nullptr);  // the importer keeps its airspace, the document has none
  FOpenAirMerge merge(path.c_str(), FChartAirspace::AirspaceOf(manager.get()), 9011, BoxReportSink(),
                      StatusBarProgress());
  EXPECT_EQ(merge.Merge(status), 0);
  document.SetChartManager(manager.get());
  EXPECT_TRUE(Zones().empty());
}


// The airspace's import and merge commands, with the file chosen in the open prompt.
TEST_F(OpenAirImport, ImportReplacesAndMergeAddsToTheAirspace) {
  const std::string first = WriteFile("first.txt",
                                      "AC D\nAN ZONE ONE\nV X=1:00:00 N 0:00:00 E\nDC 2\n"
                                      "AC D\nAN ZONE TWO\nV X=1:00:00 N 0:10:00 E\nDC 2\n");
  const std::string second = WriteFile("second.TXT",
                                       "AC C\nAN ZONE TWO\nV X=1:00:00 N 0:20:00 E\nDC 3\n"
                                       "AC C\nAN ZONE THREE\nV X=1:00:00 N 0:30:00 E\nDC 3\n");
  auto titles = [this] {
    std::vector<std::string> names;
    for (const FAirspaceZone* zone : Zones()) names.push_back(zone->GetTitle().GetString());
    return names;
  };

  platform::testing::ChooseFiles({first});
  ASSERT_EQ(Airspace().Import(status, BoxReportSink(), StatusBarProgress(), nullptr), 1);
  EXPECT_EQ(titles(), (std::vector<std::string>{"Zone One", "Zone Two"}));
  EXPECT_EQ(manager->ReadChartString("AirspaceSource", CString()), first.c_str());
  EXPECT_EQ(Airspace().GetChangedBits(), FAirspace::kChangedImport);
  EXPECT_TRUE(Airspace().HasCurrentDefinitions());

  FImportStatus merged;
  platform::testing::ChooseFiles({second});
  ASSERT_EQ(Airspace().Merge(0, merged, BoxReportSink(), StatusBarProgress(), nullptr), 1);
  EXPECT_EQ(titles(), (std::vector<std::string>{"Zone One", "Zone Two", "Zone Three"}));
  EXPECT_EQ(merged.GetReplaced(), 1);
  EXPECT_EQ(merged.GetInserted(), 1);
  EXPECT_EQ(Airspace().GetChangedBits(), FAirspace::kChangedImport | FAirspace::kChangedMerge);
  const FCommand* circle = FindCommand(*Zones()[1], kDrawCircle);
  ASSERT_NE(circle, nullptr);
  // A ground mile at 1 degree north is 1/cos(1 degree) grid miles.
  EXPECT_NEAR(circle->GetRadius() * std::cos(3.14159265358979 / 180), 3 * kNauticalMile, 1e-3);

  FImportStatus imported;
  platform::testing::ChooseFiles({second});
  ASSERT_EQ(Airspace().Import(imported, BoxReportSink(), StatusBarProgress(), nullptr), 1);
  EXPECT_EQ(titles(), (std::vector<std::string>{"Zone Two", "Zone Three"}));

  platform::testing::CancelNextFileDialog();
  EXPECT_EQ(Airspace().Import(imported, BoxReportSink(), StatusBarProgress(), nullptr), 0);
  EXPECT_EQ(titles().size(), 2u);
}

// The extension is what follows the file name's last dot; a type no reader takes is the
// pilot's choice, refused with a warning rather than an internal error.
TEST_F(OpenAirImport, AFileTypeWithoutAReaderIsRefused) {
  const std::string path = WriteFile("zones.abc", "AC D\nAN ZONE ONE\nV X=1:00:00 N 0:00:00 E\nDC 2\n");
  const int before = GetApplication()->GetLogicErrors();
  EXPECT_EQ(
      Airspace().MergeFile(path.c_str(), FAirspace::kOperationMerge, status, BoxReportSink(), StatusBarProgress(), nullptr), 0);
  EXPECT_EQ(TakeBoxes(), std::vector<std::string>{"W0110  Warning - file extension 'abc' is not supported for this command"});
  EXPECT_TRUE(Zones().empty());

  // The reader is chosen before an import empties anything: the airspace stays as it was.
  ASSERT_EQ(Import(WriteFile("ctr.txt", "AC D\nAN LONDON CTR\nV X=1:00:00 N 0:00:00 E\nDC 2\n")), 1);
  Airspace().Rebuild();
  EXPECT_FALSE(Airspace().GetHierarchy().IsEmpty());
  EXPECT_EQ(Airspace().MergeFile(WriteFile("x.y.abc", "AC D\n").c_str(), FAirspace::kOperationImport, status,
                                 BoxReportSink(), StatusBarProgress(), nullptr),
            0);
  EXPECT_EQ(TakeBoxes(), std::vector<std::string>{"W0110  Warning - file extension 'abc' is not supported for this command"});
  EXPECT_EQ(Zones().size(), 1u);
  EXPECT_FALSE(Airspace().GetControlledZones().IsEmpty());
  EXPECT_FALSE(Airspace().GetHierarchy().IsEmpty());

  // A name of two dots is read by its last extension.
  FImportStatus dotted;
  EXPECT_EQ(Airspace().MergeFile(WriteFile("x.y.txt", "AC D\nAN ZONE TWO\nV X=1:00:00 N 0:10:00 E\nDC 2\n").c_str(),
                                 FAirspace::kOperationMerge, dotted, BoxReportSink(), StatusBarProgress(), nullptr),
            1);
  TakeBoxes();
  EXPECT_EQ(ZoneTitles(), (std::vector<std::string>{"London CTR", "Zone Two"}));
  EXPECT_EQ(GetApplication()->GetLogicErrors(), before);
}

// The reading tells the sink and progress it is handed what it found, and shows nothing itself;
// a reading with errors is a question to the sink, whose No keeps the airspace as it was.
TEST_F(OpenAirImport, TheReadingReportsToTheSinkAndProgressItIsHanded) {
  const std::string text = "* only\n* comments\n";
  const std::string comments = WriteFile("comments.txt", text);
  messages_testing::RecordingReportSink sink;
  messages_testing::RecordingProgress progress;
  EXPECT_EQ(Airspace().MergeFile(comments.c_str(), FAirspace::kOperationImport, status, sink, progress, nullptr), 0);
  EXPECT_EQ(sink.ReportIds(), (std::vector<UINT>{kIdsNoDefinitionsFound, kIdsNoZoneRead}));
  ASSERT_EQ(sink.reports[1].Arguments.size(), 1u);
  EXPECT_EQ(sink.reports[1].Arguments[0], comments.c_str());
  EXPECT_TRUE(sink.questions.empty());
  ASSERT_FALSE(progress.calls.empty());
  EXPECT_EQ(progress.calls.front(),
            "begin " + std::to_string(kIdsImportingDefinitions) + " " + std::to_string(text.size()));
  EXPECT_EQ(progress.calls.back(), "end");
  EXPECT_EQ(TakeBoxes(), std::vector<std::string>{});

  const std::string broken = WriteFile("broken.txt",
                                       "AC D\nAN WHOLE\nV X=51:00:00 N 1:00:00 W\nDC 2\n"
                                       "AC D\nAN HUGE\nV X=51:00:00 N 1:00:00 W\nDC 32767\n");
  messages_testing::RecordingReportSink asked;
  asked.answers = {false};
  FImportStatus reading;
  EXPECT_EQ(Airspace().MergeFile(broken.c_str(), FAirspace::kOperationImport, reading, asked, progress, nullptr), 0);
  ASSERT_EQ(asked.questions.size(), 1u);
  EXPECT_EQ(asked.questions[0].Id, kIdsTakeReadingWithErrors);
  EXPECT_EQ(asked.questions[0].Buttons, FQuestionButtons::kYesNo);
  ASSERT_EQ(asked.questions[0].Arguments.size(), 5u);
  EXPECT_EQ(asked.questions[0].Arguments[0], broken.c_str());
  EXPECT_EQ(asked.questions[0].Arguments[4], "1");
  EXPECT_TRUE(Zones().empty());
  EXPECT_EQ(TakeBoxes(), std::vector<std::string>{});
}

TEST_F(OpenAirImport, ProgressFollowsTheLinesRead) {
  const std::string text = "* head\n\nAC D\nAN ONE\nDP 1:00:00 N 0:00:00 E\nAC D\nAN TWO\nDP 1:00:00 N 0:10:00 E\n";
  const std::string path = WriteFile("progress.txt", text);
  platform::testing::MainWindowStandIn main;
  ASSERT_EQ(Import(path), 1);
  const auto messages = main.Messages(WM_PROGRESS_BEGIN, WM_PROGRESS_END);
  ASSERT_GE(messages.size(), 2u);
  EXPECT_EQ(messages.front().message, static_cast<UINT>(WM_PROGRESS_BEGIN));
  EXPECT_EQ(messages.front().lParam, static_cast<LPARAM>(text.size()));
  EXPECT_EQ(messages.back().message, static_cast<UINT>(WM_PROGRESS_END));
  const auto steps = main.Messages(WM_PROGRESS_SET, WM_PROGRESS_SET);
  // Each line read (a zone's first line twice: the pass before gives it back) and each zone begun.
  EXPECT_EQ(steps.size(), 7u + 2u + 2u);
  EXPECT_EQ(steps.back().lParam, static_cast<LPARAM>(text.size()));
}

// The class record as national files write it, each with the type the format's description
// gives it: the classes A to G are controlled airspace of their class; the words name a type.
// The class record's type holds against a type word in the name.
TEST_F(OpenAirImport, ClassWordsGiveTheirTypesAndHoldAgainstTheName) {
  const struct {
    const char* word;
    DWORD type;
    const char* airspaceClass;  // empty for a class word that is no class
  } cases[] = {
      {"A", 8, "A"},  {"B", 8, "B"},  {"C", 8, "C"},   {"D", 8, "D"},    {"E", 8, "E"},    {"F", 8, "F"},
      {"G", 8, "G"},  {"R", 14, ""},  {"Q", 15, ""},   {"P", 13, ""},    {"W", 53, ""},    {"GP", 13, ""},
      {"CTR", 3, ""}, {"TMZ", 8, ""}, {"RMZ", 8, ""},  {"rmz", 8, ""},
  };
  for (const auto& c : cases) {
    auto zone = ReadZone("AC " + std::string(c.word) + "\nAN PLAIN\nV X=1:00:00 N 0:00:00 E\nDC 1\n");
    EXPECT_EQ(zone->GetType(), c.type) << c.word;
    EXPECT_EQ(Airspace().GetAirspaceClasses().GetNameById(zone->GetClass()), c.airspaceClass) << c.word;
  }
  const std::vector<std::string> messages = Messages();
  EXPECT_EQ(std::count_if(messages.begin(), messages.end(),
                          [](const std::string& m) { return m.find("not recognized") != std::string::npos; }),
            0);
  const struct {
    const char* text;
    DWORD type;
  } named[] = {
      {"AC W\nAN Dortmund Nord-CTR 125.225\n", 53},
      {"AC R\nAN ED-R201A TRA-Friesland\n", 14},
      {"AC D\nAN LONDON CTR\n", 8},
      {"AC X\nAN LONDON CTR\n", 3},  // no class type: the name's
  };
  for (const auto& c : named) {
    auto zone = ReadZone(std::string(c.text) + "V X=1:00:00 N 0:00:00 E\nDC 1\n");
    EXPECT_EQ(zone->GetType(), c.type) << c.text;
  }
}

// Lines cut short, records out of order and stray tokens: each damaged line gives its message
// and the zones around it are kept.
TEST_F(OpenAirImport, MalformedFilesEndWithMessages) {
  const struct {
    const char* text;
    int result;
    std::vector<std::string> messages;  // those of label placement left out
    std::vector<std::string> titles;
  } cases[] = {
      // A corner without its longitude: the zone is refused, not kept short of a corner.
      {"AC D\nAN CUT SHORT\nDP 1:00:00 N\nDP 1:00:00 N 0:10:00 E\nDP 1:10:00 N 0:10:00 E\n", 0,
       {"Error (line 3) - Invalid sense char in coordinates '' ",
        "Error - zone 'Cut Short' not imported - its outline cannot be drawn as written"},
       {}},
      {"DP 1:00:00 N 0:00:00 E\nAC D\nAN AFTER STRAY\nV X=1:00:00 N 0:00:00 E\nDC 1\n", 1,
       {"Error (line 1) - The record type was not recognized "}, {"After Stray"}},
      {"AC D\nAN NO CENTRE\nDC 2\nDB 1:00 N 0:00 E, 1:01 N 0:00 E\nV X=1:00:00 N 0:00:00 E\nDC 1\n", 1,
       {"Error (line 3) - failed to process 'DC' record ", "Error (line 4) - failed to process 'DB' record "},
       {"No Centre"}},
      // Minutes of 60 with seconds, and of 61: no such corner; the zone after is kept.
      {"AC D\nAN SIXTY\nDP 1:00:00 N 0:00:00 E\nDP 1:60:30 N 0:00:00 E\nDP 1:10:00 N 0:10:00 E\n"
       "AC D\nAN SIXTY ONE\nDP 1:00:00 N 0:00:00 E\nDP 1:10:00 N 0:61:00 E\nDP 1:10:00 N 0:10:00 E\n"
       "AC D\nAN KEPT\nDP 1:00:00 N 0:00:00 E\nDP 1:59:60 N 0:00:00 E\nDP 1:10:00 N 0:10:00 E\n",
       1,
       {"Error (line 4) - Invalid minutes in coordinates '1 60 30N' ",
        "Error - zone 'Sixty' not imported - its outline cannot be drawn as written",
        "Error (line 9) - Invalid minutes in coordinates '0 61 00E' ",
        "Error - zone 'Sixty One' not imported - its outline cannot be drawn as written"},
       {"Kept"}},
      // Circles past half the Earth's circumference: no zone whose bounds leave the world.
      {"AC D\nAN HUGE\nV X=1:00:00 N 0:00:00 E\nDC 32767\nAC D\nAN HUGER\nV X=1:00:00 N 0:00:00 E\nDC 65536\n"
       "AC D\nAN FINE\nV X=1:00:00 N 0:00:00 E\nDC 1\n",
       1,
       {"Error (line 4) - failed to process 'DC' record ",
        "Error - zone 'Huge' not imported - its outline cannot be drawn as written",
        "Error (line 8) - failed to process 'DC' record ",
        "Error - zone 'Huger' not imported - its outline cannot be drawn as written"},
       {"Fine"}},
      // Outlines no chart can hold: a circle of 4,614 NM about 53°24'N reaches past 85°N (its
      // grid radius 14,330 km over a centre 7,050 km north of the equator), and airways wider
      // than the Earth or than the world's 40,000 km; 3,000 NM there still fit.
      {"AC D\nAN FAR NORTH\nV X=53:24:00 N 10:00:00 E\nDC 4614\nAC D\nAN WIDE\nV W=4294967295\n"
       "DY 52:00:00 N 10:00:00 E\nDY 52:00:00 N 11:00:00 E\nAC D\nAN WIDER\nV W=10000\nDY 52:00:00 N 10:00:00 E\n"
       "DY 52:00:00 N 11:00:00 E\nAC D\nAN LARGE\nV X=53:24:00 N 10:00:00 E\nDC 3000\n",
       1,
       {"Error (line 4) - failed to process 'DC' record ",
        "Error - zone 'Far North' not imported - its outline cannot be drawn as written",
        "Error (line 7) - failed to process 'V' record ",
        "Error - zone 'Wide' not imported - its outline cannot be drawn as written",
        "Error (line 12) - failed to process 'V' record ",
        "Error - zone 'Wider' not imported - its outline cannot be drawn as written"},
       {"Large"}},
      {"AC D\nAN LEVELS\nAH FL\nXX 1\nV X=1:00:00 N 0:00:00 E\nDC 1\nAC C\nAN NEXT\nV X=1:00:00 N 0:10:00 E\nDC 1\n", 1,
       {"Warning (line 3) - unknown keyword in level 'FL'", "Error (line 4) - record type 'XX' not recognized "},
       {"Levels", "Next"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    status = FImportStatus("", FImportStatus::kErrors | FImportStatus::kWarnings);
    EXPECT_EQ(Airspace().MergeFile(WriteFile("bad.txt", c.text).c_str(), FAirspace::kOperationImport, status,
                                   BoxReportSink(), StatusBarProgress(), nullptr),
              c.result);
    std::vector<std::string> messages;
    for (const std::string& message : Messages())
      if (message.find("No labels generated") == std::string::npos) messages.push_back(message);
    EXPECT_EQ(messages, c.messages);
    EXPECT_EQ(ZoneTitles(), c.titles);
    TakeBoxes();
  }

  // Random runs of damaged lines: a file with an attribute record is read to its end, one
  // without is W0112; every zone ends with a type.
  static const char* const kLines[] = {
      "AC", "AC C", "AN", "AN -", "AH", "AL ft", "AH FL", "AT", "AT 1:00 N", "V", "V X", "V X=", "V D",
      "V X=1:00:00 N 0:00:00 E", "DP", "DP 1", "DP : N : E", "DP 1:00:00 N 0:00:00 E", "DB", "DB ,,,,,,",
      "DB 1:00 N 0:00 E, 1:01 N 0:00 E", "DC", "DC -1", "DC 1e308", "DC 0.5", "DA", "DY", "SP", "SB",
      "*", "* VOR radius", "\"AC", "= =", "AC D,,", "ÄÖ ü", "DP 999999999999:00:00 N 0:00:00 E", "AH FL99999999"};
  std::mt19937 random(2024);
  for (int round = 0; round < 40; ++round) {
    const std::string text = airspace_formats_testing::RandomLines(random, kLines);
    bool attribute = false;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
      const std::string keyword = line.substr(0, line.find_first_of(" ,="));
      for (const char* word : {"AC", "AN", "AH", "AL", "AT"}) attribute = attribute || keyword == word;
    }
    FImportStatus each;
    FOpenAirMerge merge(WriteFile("bad.txt", text).c_str(), &Airspace(), 9012, BoxReportSink(), StatusBarProgress());
    EXPECT_EQ(merge.Merge(each), attribute ? 1 : 0) << text;
    const std::vector<std::string> boxes = TakeBoxes();
    EXPECT_EQ(!boxes.empty() && boxes[0].rfind("W0112", 0) == 0, !attribute) << text;
  }
  for (const FAirspaceZone* zone : Zones()) EXPECT_NE(zone->GetType(), 0u);
}

}  // namespace
