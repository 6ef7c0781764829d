// The shown NOTAMs written as OpenAir text and read back by our own reader: the same zones with
// the same commands, points and radii within a metre, the arc senses and the level datums
// kept; the text checked by hand against the format's lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "airspace/airspace.h"
#include "airspace/airspace_definition_sets.h"
#include "airspace/airspace_drawing.h"
#include "airspace/airspace_test_support.h"
#include "airspace/test_airspace.h"
#include "airspace_formats/ground_distance.h"
#include "airspace_formats/import_test_support.h"
#include "airspace_formats/notam_export.h"
#include "airspace_formats/openair_export.h"
#include "airspace_formats/openair_merge.h"
#include "airspace_formats/string_ids.h"
#include "shapes/command_cursor.h"
#include "shapes/command_list.h"
#include "shapes/draw_command_names.h"
#include "foundation/import_status.h"
#include "foundation/pointer_list.h"
#include "geo/projection.h"
#include "messages/test_report_sink.h"
#include "platform/testing/file_dialog_script.h"
#include "platform/testing/file_size_limit.h"
#include "platform/testing/modal_script.h"
#include "platform/win/message_box.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"
#include "waypoints/string_ids.h"

namespace {

// Three zones: lines and arcs of both senses (anticlockwise first), a circle of 5 NM, and the
// level types 3 to 7.
constexpr const char* kSource =
    "AC R\n"
    "AN ALPHA\n"
    "AL SFC\n"
    "AH FL65\n"
    "DP 51:00:00 N 1:00:00 W\n"
    "DP 51:10:00 N 1:00:00 W\n"
    "V D=-\n"
    "V X=51:10:00 N 0:50:00 W\n"
    "DB 51:10:00 N 1:00:00 W, 51:10:00 N 0:40:00 W\n"
    "DP 51:00:00 N 0:40:00 W\n"
    "V D=+\n"
    "V X=51:00:00 N 0:50:00 W\n"
    "DB 51:00:00 N 0:40:00 W, 51:00:00 N 1:00:00 W\n"
    "\n"
    "AC R\n"
    "AN BRAVO\n"
    "AL 1500FT AGL\n"
    "AH UNL\n"
    "V X=52:05:30 N 1:07:00 W\n"
    "DC 5\n"
    "\n"
    "AC R\n"
    "AN CHARLIE\n"
    "AL 2500ALT\n"
    "AH FL100\n"
    "DP 50:30:00 N 0:10:00 E\n"
    "DP 50:40:00 N 0:10:00 E\n"
    "DP 50:40:00 N 0:20:00 E\n"
    "DP 50:30:00 N 0:10:00 E\n";

// A zone reduced to values that outlive its entity, so it can be compared after the airspace has
// been emptied and filled again. The levels are kept as formatted text and the end points as
// latitude and longitude.
struct Zone {
  std::string base, top;
  std::vector<LONG> types;
  std::vector<FGeoPoint> ends;
  std::vector<double> radii;  // ground metres
};

class OpenAirExport : public ChartAirspaceTest {
 protected:
  // Returns a snapshot of the list, so callers can delete or add entities while looping over it.
  // The pointers still belong to the airspace and dangle once their entity is deleted.
  std::vector<FAirspaceEntity*> TopZones() const {
    std::vector<FAirspaceEntity*> zones;
    const FEntityOblist& entities = Airspace().GetEntities();
    for (POSITION pos = entities.GetHeadPosition(); pos;)
      zones.push_back(FAirspaceEntity::From(FEntityList::EntityAt(entities.GetNext(pos))));
    return zones;
  }
  // Reads the file into the test's own airspace and adds to what is there, so a test that reads an
  // export back deletes the NOTAMs first.
  int Import(const std::string& path) {
    FImportStatus status;
    FOpenAirMerge merge(path.c_str(), &Airspace(), 9011, BoxReportSink(), StatusBarProgress());
    return merge.Merge(status);
  }
  // Walks the commands with a cursor and records a type and an end point for each, but a radius
  // for circles alone. The radii list is therefore shorter than the other two and has its own
  // index.
  Zone Describe(FAirspaceEntity& entity) const {
    Zone zone{entity.GetEffectiveBase().Format().GetString(), entity.GetEffectiveTop().Format().GetString(), {}, {}, {}};
    FCommandCursor cursor(entity.GetCommandList());
    while (cursor.Next()) {
      if (cursor.GetCurrentType() == kDrawLabel) continue;  // the reader places its own
      zone.types.push_back(cursor.GetCurrentType());
      zone.ends.push_back(Airspace().GetProjection()->ToGeo(cursor.GetCurrentEndPoint()));
      if (cursor.GetCurrentType() == kDrawCircle)
        zone.radii.push_back(GridToGroundAt(cursor.GetCurrentCentre(), cursor.GetCurrentRadius()));
    }
    return zone;
  }
  // Each zone becomes a shown NOTAM whose coordinates drawing holds the zone's commands.
  void MakeNotams() {
    int number = 1;
    for (FAirspaceEntity* zone : TopZones()) {
      // Title and levels are taken from the zone here, and its commands below, because the zone is
      // deleted before the NOTAM is added.
      auto notam = MakeZone(nullptr, "NOTAM " + zone->GetTitle(), airspace_types::kNotam,
                            zone->GetEffectiveBase().Format(), zone->GetEffectiveTop().Format());
      CString name;
      // The number follows the zone order, giving A0001/16, A0002/16 and A0003/16. The slash and
      // year let the tests see the name being cut on export.
      name.Format("A%04d/16", number++);
      notam->SetName(name);
      auto* drawing = new FAirspaceDrawing(notam.get(), air_drawing_types::kNotamCoordinates);
      drawing->CopyCommands(*zone->GetCommandList(), nullptr);
      notam->AddChild(drawing);
      Airspace().DeleteEntity(zone, nullptr);
      FImportStatus status;
      // The release hands the NOTAM, with its drawing as a child, over to the airspace.
      Airspace().AddEntity(notam.release(), status);
    }
  }
  // Opens the file in binary and strips the carriage return itself, so the lines compare equal
  // whichever line ending was written.
  static std::vector<std::string> Lines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    return lines;
  }
};

TEST_F(OpenAirExport, TheShownNotamsReadBackAsTheZonesTheyWereMadeFrom) {
  const std::string source = programFolder.File("source.txt");
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the import opens it.
  std::ofstream(source, std::ios::binary) << kSource;
  ASSERT_EQ(Import(source), 1);
  std::vector<Zone> made;
  // The zones have to be described now, because MakeNotams deletes them.
  for (FAirspaceEntity* zone : TopZones()) made.push_back(Describe(*zone));
  ASSERT_EQ(made.size(), 3u);
  // Checks that the source really holds both arc senses, anticlockwise first. The first two DP
  // records make one Line with its own start, so ALPHA's six DP and DB records give four commands
  // fewer one start point: Line, arc, Lineto, arc.
  ASSERT_EQ(made[0].types, (std::vector<LONG>{kDrawLine, kDrawAnticlockwiseArcto, kDrawLineto, kDrawClockwiseArcto}));
  MakeNotams();

  const std::string path = programFolder.File("notams.txt");
  std::vector<std::string> shown;
  platform::testing::AnswerMessageBoxesWith([&](const platform::testing::ShownMessageBox& box) {
    shown.push_back(box.text);
    return IDOK;
  });
  ASSERT_EQ(FOpenAirExport(path.c_str(), &Airspace(), BoxReportSink(), StatusBarProgress()).Export(), 1);
  // Comparing the whole list also shows that no other box appeared.
  EXPECT_EQ(shown, std::vector<std::string>{"I0121  3 NOTAM zones exported to file '" + path + "'"});
  const std::vector<std::string> lines = Lines(path);
  ASSERT_GT(lines.size(), 10u);
  // The rest of this line is the time of the export, so just its fixed beginning is compared.
  EXPECT_EQ(lines[0].rfind("* Export from Skorvelan at ", 0), 0u) << lines[0];
  // The test sets no NOTAMSource, so nothing follows the colon.
  EXPECT_EQ(lines[1], "* NOTAM zones from source: ");
  const auto has = [&](const std::string& text) { return std::find(lines.begin(), lines.end(), text) != lines.end(); };
  // By hand: 52°05'30"N 1°07'00"W, 9260 m is 5.0 NM, the anticlockwise arc marked and the
  // clockwise one after it marked back; levels as OpenAir spells them.
  EXPECT_TRUE(has("V X=52:05:30 N 1:07:00 W"));
  EXPECT_TRUE(has("DC 5.0"));
  EXPECT_TRUE(has("DB 51:10:00 N 1:00:00 W, 51:10:00 N 0:40:00 W"));
  EXPECT_TRUE(has("V D=-"));
  EXPECT_TRUE(has("V D=+"));
  EXPECT_TRUE(has("AN A0001"));
  EXPECT_TRUE(has("AC Q"));
  EXPECT_TRUE(has("AL GND"));
  EXPECT_TRUE(has("AH FL65"));
  EXPECT_TRUE(has("AL 1500ft AGL"));
  EXPECT_TRUE(has("AL 2500ft MSL"));
  EXPECT_TRUE(has("AH UNL"));
  EXPECT_TRUE(has("SP 0,3,128,0,0"));
  EXPECT_TRUE(has("SB 0,128,0"));

  // The airspace is emptied so that the second import alone supplies the zones compared below.
  for (FAirspaceEntity* notam : TopZones()) Airspace().DeleteEntity(notam, nullptr);
  ASSERT_EQ(Import(path), 1);
  const std::vector<FAirspaceEntity*> back = TopZones();
  ASSERT_EQ(back.size(), made.size());
  // Matching by index works because the export walks the NOTAMs in entity order and the file keeps
  // that order.
  for (size_t i = 0; i < back.size(); ++i) {
    SCOPED_TRACE(i);
    // The source zones were class R and the writer gives each zone class Q, so the type is checked
    // against a fixed value and not against the original.
    EXPECT_EQ(back[i]->GetType(), 15u) << "class Q";
    const Zone read = Describe(*back[i]);
    EXPECT_EQ(read.base, made[i].base);
    EXPECT_EQ(read.top, made[i].top);
    EXPECT_EQ(read.types, made[i].types);
    // Must be an assertion that stops the test, since the loop below indexes both lists by this
    // size.
    ASSERT_EQ(read.ends.size(), made[i].ends.size());
    // A metre is 1/111195 of a degree of latitude, and less of longitude.
    for (size_t j = 0; j < read.ends.size(); ++j) {
      // A metre is attainable because the source points lie on whole seconds. The writer rounds to
      // the second, about 30.9 m of latitude (111195 / 3600), so a point between seconds could
      // move by some 15 m.
      EXPECT_NEAR(read.ends[j].GetLatitude(), made[i].ends[j].GetLatitude(), 1.0 / 111195) << j;
      EXPECT_NEAR(read.ends[j].GetLongitude(), made[i].ends[j].GetLongitude(), 1.0 / 111195) << j;
    }
    ASSERT_EQ(read.radii.size(), made[i].radii.size());
    for (size_t j = 0; j < read.radii.size(); ++j) EXPECT_NEAR(read.radii[j], made[i].radii[j], 1.0);
  }
}

// An export that breaks off part way must return 0, leave the earlier file as it was and show the
// error without the success message.
TEST_F(OpenAirExport, AFullDiskKeepsTheOldFileAndAnnouncesNoExport) {
  const std::string source = programFolder.File("source.txt");
  std::ofstream(source, std::ios::binary) << kSource;
  ASSERT_EQ(Import(source), 1);
  MakeNotams();
  const std::string path = programFolder.File("notams.txt");
  std::ofstream(path, std::ios::binary) << "yesterday\n";
  std::vector<std::string> shown;
  platform::testing::AnswerMessageBoxesWith([&](const platform::testing::ShownMessageBox& box) {
    shown.push_back(box.text);
    return IDOK;
  });
  {
    // The limit holds for this block alone, so it is lifted again before the file is read back.
    // The three zones need more room than it leaves.
    const platform::testing::FileSizeLimit full(400);
    EXPECT_EQ(FOpenAirExport(path.c_str(), &Airspace(), BoxReportSink(), StatusBarProgress()).Export(), 0);
  }
  EXPECT_EQ(Lines(path), std::vector<std::string>{"yesterday"});
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown[0].rfind("E0312", 0), 0u) << shown[0];
  // Looks through all the boxes, since a success message after the error would be just as wrong as
  // one in its place.
  for (const std::string& text : shown) EXPECT_EQ(text.find("I0121"), std::string::npos) << text;
}

// A NOTAM that chose its Q circle gives that circle alone; a hidden NOTAM gives nothing.
TEST_F(OpenAirExport, EachShownNotamGivesTheDrawingsItChose) {
  const std::string source = programFolder.File("source.txt");
  std::ofstream(source, std::ios::binary) << kSource;
  ASSERT_EQ(Import(source), 1);
  MakeNotams();
  std::vector<FAirspaceEntity*> notams = TopZones();
  ASSERT_EQ(notams.size(), 3u);
  auto* circle = new FAirspaceDrawing(notams[0], air_drawing_types::kNotamCircle);
  // This NOTAM now has two drawings, the coordinates from MakeNotams and this circle. The flag set
  // below decides between them.
  circle->AddCircle(notams[0]->GetBounds().GetCentre(), 5000);
  notams[0]->AddChild(circle);
  notams[0]->SetFlags(notams[0]->GetFlags() | FAirspaceEntity::kFlagNoCoordinates);
  // Clearing the built flag is what hides the NOTAM; the next line confirms that before the test
  // relies on it.
  notams[2]->SetFlags(notams[2]->GetFlags() & ~FDrawingEntity::kFlagBuilt);
  ASSERT_TRUE(notams[2]->IsHidden());
  FPointerList chosen;
  // ChooseDrawings opens no file, so the path is just a filler for the constructor.
  FOpenAirExport(programFolder.File("x.txt").c_str(), &Airspace(), BoxReportSink(), StatusBarProgress())
      .ChooseDrawings(chosen);
  ASSERT_EQ(chosen.GetCount(), 2);
  // The two entries follow the entity order: the circle of the first NOTAM at the head, then the
  // coordinates drawing of the second. The third NOTAM is hidden and adds none.
  EXPECT_EQ(chosen.GetHead(), circle);
  EXPECT_EQ(static_cast<FAirspaceEntity*>(chosen.GetTail())->GetParent(), notams[1]);
}

// Calls LevelText directly, without a file. Two inputs may share a text, as AAL and AGL do, and a
// level of type NOTAM must give an empty one.
TEST_F(OpenAirExport, LevelsAreWrittenWithTheirDatum) {
  const struct {
    const char* level;
    const char* text;
  } cases[] = {{"SFC", "GND"},         {"0,SFC", "GND"},          {"2500,ALT", "2500ft MSL"},
               {"1500,AAL", "1500ft AGL"}, {"1500,AGL", "1500ft AGL"}, {"300,MAGL", "300m AGL"},
               {"500,MAMSL", "500m MSL"}, {"65,FL", "FL65"},        {"UNLTD", "UNL"},
               {"NOTAM", ""}};
  for (const auto& c : cases) EXPECT_EQ(FOpenAirExport::LevelText(FAirspaceLevel(c.level, 0)), c.text) << c.level;
}

// NOTAM circles of any radius and every level kind the format carries, metres included,
// exported and read back by our reader: the radius and the centre within a metre, the levels
// as they were (a height above an aerodrome comes back above ground).
TEST_F(OpenAirExport, EveryLevelKindAndAnyRadiusReadBackWithinAMetre) {
  // The first two radii differ by 0.2 m and show the rounding: 2500 m is written 1.3499, and
  // 2500.2 m is 1.35 with its trailing zeros dropped. One step of the last decimal is 0.1852 m, so
  // rounding costs less than 0.1 m. In the last row the base read back differs from the one given,
  // AAL having become AGL.
  const struct {
    const char* base;
    const char* top;
    double radius;  // ground metres
    const char* baseLine;
    const char* topLine;
    const char* circleLine;  // the radius in NM by hand, to four decimals
    const char* baseBack;
  } cases[] = {
      {"300,MAGL", "500,MAMSL", 2500, "AL 300m AGL", "AH 500m MSL", "DC 1.3499", "300,MAGL"},
      {"SFC", "5000,ALT", 1852 * 1.35, "AL GND", "AH 5000ft MSL", "DC 1.35", "SFC"},
      {"1000,AGL", "65,FL", 10000, "AL 1000ft AGL", "AH FL65", "DC 5.3996", "1000,AGL"},
      {"1500,AAL", "UNLTD", 123.4, "AL 1500ft AGL", "AH UNL", "DC 0.0666", "1500,AGL"},
  };
  std::vector<FGridPoint> centres;
  int number = 1;
  for (const auto& c : cases) {
    auto notam = MakeZone(nullptr, "NOTAM", airspace_types::kNotam, c.base, c.top);
    CString name;
    name.Format("A%04d/16", number);
    notam->SetName(name);
    // The centres lie on whole degrees, 51 to 54 north, so rounding to seconds does not move them.
    // The increment stands here because the name above uses the same number first.
    centres.push_back(Airspace().GetProjection()->ToGrid(FGeoPoint(50 + number++, -1)));
    auto* drawing = new FAirspaceDrawing(notam.get(), air_drawing_types::kNotamCoordinates);
    // The table's radius is in ground metres while a circle stores grid units, so it is converted
    // at its own centre; the export does the reverse.
    drawing->AddCircle(centres.back(), GroundToGridAt(centres.back(), c.radius));
    notam->AddChild(drawing);
    FImportStatus status;
    Airspace().AddEntity(notam.release(), status);
  }
  platform::testing::AnswerMessageBoxesWith([](const platform::testing::ShownMessageBox&) { return IDOK; });
  const std::string path = programFolder.File("levels.txt");
  ASSERT_EQ(FOpenAirExport(path.c_str(), &Airspace(), BoxReportSink(), StatusBarProgress()).Export(), 1);
  const std::vector<std::string> lines = Lines(path);
  // This shows that each line is somewhere in the file; the comparison after the import ties the
  // values to their zones.
  for (const auto& c : cases)
    for (const char* line : {c.baseLine, c.topLine, c.circleLine})
      EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;

  for (FAirspaceEntity* notam : TopZones()) Airspace().DeleteEntity(notam, nullptr);
  ASSERT_EQ(Import(path), 1);
  const std::vector<FAirspaceEntity*> back = TopZones();
  ASSERT_EQ(back.size(), std::size(cases));
  for (size_t i = 0; i < back.size(); ++i) {
    SCOPED_TRACE(i);
    const Zone read = Describe(*back[i]);
    EXPECT_EQ(read.base, cases[i].baseBack);
    // The expected top goes through FAirspaceLevel too, so both sides have the same spelling.
    EXPECT_EQ(read.top, FAirspaceLevel(cases[i].top, 0).Format().GetString());
    ASSERT_EQ(read.radii.size(), 1u);
    EXPECT_NEAR(read.radii[0], cases[i].radius, 1.0);
    const FCommand* circle = airspace_formats_testing::FindCommand(*back[i], kDrawCircle);
    ASSERT_NE(circle, nullptr);
    // The distance between the two centres is in grid units and is converted to ground metres
    // before it is held against one metre.
    EXPECT_LT(GridToGroundAt(centres[i], circle->GetCentre().DistanceTo(centres[i])), 1.0);
  }
}

// Having nothing to export counts as success: the result is 1, with a warning and no file.
TEST_F(OpenAirExport, WithNoNotamShownNoFileIsMade) {
  const std::string path = programFolder.File("none.txt");
  std::vector<std::string> shown;
  platform::testing::AnswerMessageBoxesWith([&](const platform::testing::ShownMessageBox& box) {
    shown.push_back(box.text);
    return IDOK;
  });
  EXPECT_EQ(FOpenAirExport(path.c_str(), &Airspace(), BoxReportSink(), StatusBarProgress()).Export(), 1);
  EXPECT_FALSE(std::filesystem::exists(path));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], "W1792  Warning - no NOTAMs available for export");
}

// The writing tells the sink and progress it is handed, and shows nothing itself.
TEST_F(OpenAirExport, TheWritingReportsToTheSinkAndProgressItIsHanded) {
  const std::string source = programFolder.File("source.txt");
  std::ofstream(source, std::ios::binary) << kSource;
  ASSERT_EQ(Import(source), 1);
  const std::string path = programFolder.File("notams.txt");
  std::vector<std::string> shown;
  platform::testing::AnswerMessageBoxesWith([&](const platform::testing::ShownMessageBox& box) {
    shown.push_back(box.text);
    return IDOK;
  });

  messages_testing::RecordingReportSink none;
  messages_testing::RecordingProgress unused;
  // The airspace already holds the three imported zones, but none is a NOTAM, so this run ends in
  // the warning.
  EXPECT_EQ(FOpenAirExport(path.c_str(), &Airspace(), none, unused).Export(), 1);
  EXPECT_EQ(none.ReportIds(), std::vector<UINT>{kIdsNoNotamsToExport});
  // The warning is given before the progress begins, so not even a begin or end is recorded.
  EXPECT_TRUE(unused.calls.empty());

  MakeNotams();
  messages_testing::RecordingReportSink sink;
  messages_testing::RecordingProgress progress;
  ASSERT_EQ(FOpenAirExport(path.c_str(), &Airspace(), sink, progress).Export(), 1);
  ASSERT_EQ(sink.ReportIds(), std::vector<UINT>{kIdsExportedToFile});
  EXPECT_EQ(sink.reports[0].Severity, FReportSeverity::kInformation);
  // The sink gets the message number and its arguments apart, not a finished text, so the counted
  // noun and the path can be checked without the wording.
  EXPECT_EQ(sink.reports[0].Arguments, (std::vector<CString>{"3 NOTAM zones", path.c_str()}));
  // The begin carries the number of entities in the airspace, here three, followed by one step for
  // each drawing written and the closing end.
  EXPECT_EQ(progress.calls, (std::vector<std::string>{"begin " + std::to_string(kIdsExportingDefinitions) + " " +
                                                          std::to_string(Airspace().GetEntities().GetCount()),
                                                      "step 1", "step 1", "step 1", "end"}));
  // The handler above would have caught a box from either run, so an empty list shows that both
  // reported through the objects they were given.
  EXPECT_TRUE(shown.empty());
}

TEST_F(OpenAirExport, TheCommandAsksForThePathAndRemembersIt) {
  const std::string source = programFolder.File("source.txt");
  std::ofstream(source, std::ios::binary) << kSource;
  ASSERT_EQ(Import(source), 1);
  MakeNotams();
  platform::testing::AnswerMessageBoxesWith([](const platform::testing::ShownMessageBox&) { return IDOK; });

  platform::testing::CancelNextFileDialog();
  ExportNotams(&Airspace());
  // "none" is the fallback passed to the read, so getting it back means that the key was never
  // written.
  EXPECT_EQ(manager->ReadChartString("NOTAMExport", "none"), "none") << "a cancelled prompt keeps the key";

  const std::string path = programFolder.File("today.txt");
  platform::testing::ChooseFiles({path});
  ExportNotams(&Airspace());
  const std::vector<platform::FileDialogRequest> asked = platform::testing::ShownFileDialogs();
  // The cancelled dialog is counted too, so the one that was answered is at index 1.
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_TRUE(asked[1].save);
  EXPECT_EQ(asked[1].title, "Select Path for Export");
  // Stops the test here if there is no filter, since the next line reads the first one.
  ASSERT_FALSE(asked[1].filters.empty());
  EXPECT_NE(asked[1].filters[0].description.find("Open Air Text"), std::string::npos);
  EXPECT_EQ(manager->ReadChartString("NOTAMExport", CString()), path.c_str());
  const std::vector<std::string> lines = Lines(path);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "AC Q"), 3) << "the three NOTAMs written";
}

}  // namespace
