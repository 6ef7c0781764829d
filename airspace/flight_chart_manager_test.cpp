/*
 * Checks how the chart manager loads charts, chooses among them, finds one for a flight and
 * handles a chart's airspace and waypoint files. Most tests write charts.ini, largely through
 * Section, load the manager and then look at its state, the message boxes, the log and the hints
 * the view recorded. The fixture joins document, view and manager before each test, so a selection
 * reaches the view as hints. Boxes and hints pile up as a test runs, so a test about a later step
 * empties them first.
 */
#include "charts/flight_chart_manager.h"

#include <gtest/gtest.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "airspace/airspace.h"
#include "airspace/chart_airspace.h"
#include "app/skorvelan_doc.h"
#include "charts/chart_backdrop.h"
#include "charts/chart_test_support.h"
#include "charts/flight_chart.h"
#include "drawing/layer_file.h"
#include "flight/flight.h"
#include "flight/flight_fix.h"
#include "foundation/file.h"
#include "foundation/profile_map.h"
#include "geo/projection.h"
#include "platform/mfc/view.h"
#include "platform/testing/file_dialog_script.h"
#include "platform/testing/modal_script.h"
#include "platform/win/command_ids.h"
#include "platform/win/control_messages.h"
#include "platform/win/window.h"
#include "platform/win/window_messages.h"
#include "ui/status_bar_progress.h"
#include "waypoints_ui/chart_waypoints.h"
#include "waypoints/waypoint_record.h"
#include "waypoints/waypoints.h"

namespace {

// Binary mode keeps the \r\n pairs as they are on disk, which the comparison of a whole
// definitions file needs. A file that cannot be opened reads as empty text, so a search in it
// fails the test's expectation.
std::string WholeFileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// to_chars writes the shortest text that reads back as the same double, with a decimal point
// whatever the locale, so the commas of a definition stay separators. It adds no terminator, hence
// the end pointer.
std::string Number(double value) {
  char text[64];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

// A view that records the hints its document gives it.
class ChartHintView : public CView {
 public:
  void OnDraw(CDC*) override {}
  // Hints are kept in order of arrival, repeats included, so a test can compare the whole
  // sequence.
  void OnUpdate(CView*, LPARAM hint, CObject*) override { hints.push_back(hint); }
  std::vector<LPARAM> hints;
};

// Degrees, in the order the brace lists rely on: {51, -5, 53, -3} is latitude 51 to 53 and
// longitude 5 to 3 west.
struct Area {
  double south, west, north, east;
};

// Charts of the tests: one tile each, in projection 2, covering an area of latitude and
// longitude; the flight document's view of them through the current document.
class FlightChartManagerTest : public ChartTest {
 protected:
  void SetUp() override {
    ChartTest::SetUp();
    // The document is a member of the fixture. An MFC document with this flag set deletes itself
    // when its last view is removed, as TearDown does.
    document.m_bAutoDelete = FALSE;
    document.AddView(&view);
    document.SetChartManager(&manager);
    app.SetDefaultDocument(&document);
    ASSERT_TRUE(app.StartLog(log.c_str()));
  }
  // The application lets go of the document before the fixture destroys it. The view is declared
  // after the document and so dies first; removing it here leaves the document no pointer to a
  // dead view.
  void TearDown() override {
    app.SetDefaultDocument(nullptr);
    document.RemoveView(&view);
  }

  // One section of the definitions file. Only the south-west and north-east corners are projected,
  // so the chart is a rectangle on the grid and its other two corners need not fall exactly on the
  // area's. Lines passed in more must bring their own \r\n.
  std::string Section(const std::string& name, const Area& area, const std::string& more = std::string()) const {
    const FProjection* projection = app.FindProjection(2);
    const FGridPoint sw = projection->GeoToGrid(FGeoPoint(area.south, area.west));
    const FGridPoint ne = projection->GeoToGrid(FGeoPoint(area.north, area.east));
    const std::string width = Number(ne.GetX() - sw.GetX());
    const std::string height = Number(ne.GetY() - sw.GetY());
    return "[" + name + "]\r\nDefinition = " + name + ",2,(" + Number(sw.GetX()) + "," + Number(sw.GetY()) + "),(0,0)," +
           width + "," + height + "," + width + "," + height + ",3072,3072\r\n" + more + "\r\n";
  }

  // The definitions loaded with the chart of the previous run (whose files may be missing).
  void LoadWith(const char* previous) {
    // The choice has to be in the profile before Load, which reads it to pick the chart.
    app.GetProfile()->WriteString("CHART", "Selection", previous);
    manager.Load();
    // A fatal assertion in a helper leaves only the helper: the calling test runs on, though it is
    // marked as failed.
    ASSERT_EQ(CurrentName(), previous);
  }

  std::string Log() const { return WholeFileText(log); }
  std::string Profile() const { return WholeFileText(programFolder.File("profile.ini")); }
  CString CurrentName() const { return manager.GetChartList().GetCurrentName(); }

  // A flight whose fixes span the area; its first fix is the take-off.
  std::unique_ptr<CFlight> Flight(const Area& area) {
    auto flight = std::make_unique<CFlight>();
    flight->AddFix(std::make_unique<FFlightFix>(flight.get(), FGeoPoint(area.south, area.west), 300, FTime::FromSeconds(36000)));
    // An area with no extent gives a flight of one fix, as the single-fix cases below need.
    if (area.north != area.south || area.east != area.west)
      flight->AddFix(std::make_unique<FFlightFix>(flight.get(), FGeoPoint(area.north, area.east), 900, FTime::FromSeconds(36600)));
    flight->AnalyseImport(0, StatusBarProgress());
    return flight;
  }

  std::string definitions = programFolder.File("charts.ini");
  std::string log = programFolder.File("log.txt");
  // The tests write charts.ini in small letters, so the file has to be found whatever the case.
  // The error about a missing file repeats the spelling given here.
  FFlightChartManager manager{programFolder.File("Charts.ini").c_str()};
  FSkorvelanDoc document;
  ChartHintView view;
};

// Charts come in the order of the file with the default added last, so two sections give a count
// of three. The choice stored in the profile beats both list order and the default.
TEST_F(FlightChartManagerTest, LoadsEveryChartAddsTheDefaultAndRestoresThePreviousChoice) {
  WriteFile("charts.ini", Section("Alps", {45, 6, 47, 10}, "Select = (46,7),(46,9),(47,8)\r\n") +
                              Section("Wales", {51, -5, 53, -3}));
  app.GetProfile()->WriteString("CHART", "Selection", "Wales");
  ASSERT_TRUE(manager.Load());
  ASSERT_EQ(manager.GetChartList().GetCount(), 3);
  const auto* alps = dynamic_cast<FFlightChart*>(manager.GetChartList().GetAt(0));
  ASSERT_NE(alps, nullptr);
  // The Select line's value comes back word for word from the section.
  EXPECT_EQ(alps->GetSelection(), "(46,7),(46,9),(47,8)");
  EXPECT_EQ(manager.GetChartList().GetAt(2)->GetName(), "Default");
  EXPECT_TRUE(manager.GetChartList().GetAt(2)->IsDefault());
  EXPECT_EQ(CurrentName(), "Wales");
  EXPECT_EQ(document.GetCurrentChart(), manager.GetCurrentChart());
  EXPECT_EQ(document.GetProjectionId(), 2);
  EXPECT_EQ(document.GetChartProfileMap(), manager.GetChartProfile());
  // Neither file named: both warned about, neither held.
  EXPECT_EQ(TakeBoxes(), (std::vector<std::string>{"W0721  Warning - no 'airspace' reference data for chart 'Wales'",
                                                   "W0721  Warning - no 'waypoints' reference data for chart 'Wales'"}));
  EXPECT_EQ(document.GetChartAirspace(), nullptr);
  EXPECT_EQ(document.GetChartWaypoints(), nullptr);
  const std::string text = Log();
  const auto selecting = text.find("I0091  Selecting Chart - 'Wales'");
  ASSERT_NE(selecting, std::string::npos);
  // The search starts at the selection's line, so this passes only if the loaded line comes after
  // it.
  EXPECT_NE(text.find("I0094  Charts Loaded", selecting), std::string::npos);
  // The airspace's reload, then the chart change.
  EXPECT_EQ(view.hints, (std::vector<LPARAM>{5, 2}));
}

// No charts.ini is written here. Load still succeeds with the default chart alone, reports the
// file it could not read and stores the default as the choice.
TEST_F(FlightChartManagerTest, WithoutTheDefinitionsOnlyTheDefaultChartIsThereAndSelected) {
  ASSERT_TRUE(manager.Load());
  ASSERT_EQ(manager.GetChartList().GetCount(), 1);
  EXPECT_EQ(CurrentName(), "Default");
  const auto boxes = TakeBoxes();
  // Stops the test before boxes[0] is read from an empty list. Only the first box is compared, so
  // later ones do not matter.
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes[0], "E0701  Profile load error - unable to load the initialisation file '" +
                          programFolder.File("Charts.ini") + "'");
  EXPECT_NE(Profile().find("Selection = Default"), std::string::npos);
}

// A stored name that matches no chart does not make Load fail: it costs one error box and leaves
// the default selected.
TEST_F(FlightChartManagerTest, AnUnknownStoredChoiceWarnsAndFallsBackToTheDefault) {
  WriteFile("charts.ini", Section("Wales", {51, -5, 53, -3}));
  app.GetProfile()->WriteString("CHART", "Selection", "Atlantis");
  ASSERT_TRUE(manager.Load());
  EXPECT_EQ(CurrentName(), "Default");
  const auto boxes = TakeBoxes();
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes[0], "E0450  Chart Selection Error - attempt to select unknown chart 'Atlantis'");
}

TEST_F(FlightChartManagerTest, AFlightGoesToTheChartThatHoldsItOrHoldsMostOfIt) {
  // West and East meet at longitude 2, so one flight can lie across both. Inner lies within Outer
  // and comes before it, which settles the case held by two charts.
  WriteFile("charts.ini", Section("West", {50, 0, 52, 2}) + Section("East", {50, 2, 52, 4}) +
                              Section("Inner", {40, 10, 45, 15}) + Section("Outer", {39, 9, 46, 16}) +
                              Section("North", {60, 20, 62, 22}));
  ASSERT_TRUE(manager.Load());
  struct Case {
    const char* what;
    Area flight;
    const char* chart;
  };
  // The shares come from the overlap in degrees. In the third case half the latitude span is on
  // the charts, so West has 0.6 x 0.5 = 30 % and East 0.4 x 0.5 = 20 %, and neither is enough,
  // while East's 60 % in the second case is. In the last case both overlaps are negative, (59 -
  // 60) and (19 - 20), and their product of 1 must not pass for a shared area.
  const Case cases[] = {
      {"held by two: the first in list order", {42, 12, 43, 13}, "Inner"},
      {"40 % on West, 60 % on East", {50.5, 1.6, 51.5, 2.6}, "East"},
      {"30 % on West, 20 % on East", {51.5, 1.4, 52.5, 2.4}, "Default"},
      {"a single fix on a chart", {51, 3, 51, 3}, "East"},
      {"a single fix outside every chart", {30, -30, 30, -30}, "Default"},
      {"North lies wholly north-east", {58, 18, 59, 19}, "Default"},
  };
  for (const Case& c : cases) {
    // Each case starts from West. Otherwise the last case, which expects the default like the one
    // before it, would pass even if nothing were selected.
    ASSERT_TRUE(manager.Select("West", FALSE));
    auto flight = Flight(c.flight);
    // Confirms that the analysis kept the south-west fix as the start of the range, so the case
    // tests the area it names.
    EXPECT_EQ(flight->GetRangeStartFix().GetPosition().GetLatitude(), c.flight.south) << c.what;
    EXPECT_TRUE(manager.SelectChartForFlight(flight.get())) << c.what;
    EXPECT_EQ(CurrentName(), c.chart) << c.what;
  }

  // A flight without fixes has no area to compare: it is refused with a log line, and a null
  // flight is refused too.
  CFlight empty;
  EXPECT_FALSE(manager.SelectChartForFlight(&empty));
  EXPECT_NE(Log().find("FliChrtMgr:Sel2:E001"), std::string::npos);
  EXPECT_FALSE(manager.SelectChartForFlight(nullptr));
}

TEST_F(FlightChartManagerTest, TheSelectionAreaIsThePolygonOrElseTheChartsRectangle) {
  // The Alps polygon is a triangle with its tip at (46.8,8). The point (45.8,8) is inside it,
  // while (46.9,6.6) is above the tip yet still within the chart's 45 to 47 by 6 to 10.
  WriteFile("charts.ini", Section("Wales", {51, -5, 53, -3}) +
                              Section("Alps", {45, 6, 47, 10}, "Select = (45.5,6.5),(45.5,9.5),(46.8,8)\r\n"));
  ASSERT_TRUE(manager.Load());
  auto* wales = static_cast<FFlightChart*>(manager.GetChartList().FindChart("Wales", TRUE));
  auto* alps = static_cast<FFlightChart*>(manager.GetChartList().FindChart("Alps", TRUE));
  const FGeoRect rect = wales->GetGeoRect();
  EXPECT_TRUE(wales->ContainsPoint(rect.GetFirstCorner()));  // edges inside
  EXPECT_TRUE(wales->ContainsPoint(rect.GetSecondCorner()));
  EXPECT_TRUE(wales->ContainsPoint(FGeoPoint(52, -4)));
  EXPECT_FALSE(wales->ContainsPoint(FGeoPoint(54, -4)));
  EXPECT_TRUE(alps->ContainsPoint(FGeoPoint(45.8, 8)));
  EXPECT_FALSE(alps->ContainsPoint(FGeoPoint(46.9, 6.6)));  // in the rectangle, not the polygon

  auto flight = Flight({52, -4, 52.5, -3.5});
  EXPECT_TRUE(wales->DoesProjectFlight(flight.get()));
  EXPECT_FALSE(wales->DoesProjectFlight(nullptr));
  FFlightChart lost(&manager, "Lost");
  // A definition with projection number 77 is accepted. It is the question about a flight that
  // then gives false and writes the log line.
  ASSERT_TRUE(lost.SetDefinition("Lost,77,(0,0),(0,0),100000,100000,100000,100000,3072,3072", ""));
  TakeBoxes();
  EXPECT_FALSE(lost.DoesProjectFlight(flight.get()));
  EXPECT_NE(Log().find("FliChrt:DoesProj:E001"), std::string::npos);
}

// Hints build up through this test, so each expected list holds those of the steps before it.
TEST_F(FlightChartManagerTest, SelectingTellsTheViewsOnlyWhenSomethingWasTried) {
  WriteFile("charts.ini", Section("Wales", {51, -5, 53, -3}) + Section("Alps", {45, 6, 47, 10}));
  ASSERT_TRUE(manager.Load());
  // Drops the hints from Load, so the next check sees only what selecting the current chart again
  // sends, which is nothing.
  view.hints.clear();
  EXPECT_TRUE(manager.Select(CurrentName(), TRUE));
  EXPECT_TRUE(view.hints.empty());
  EXPECT_TRUE(manager.Select("Alps", TRUE));
  EXPECT_EQ(view.hints, (std::vector<LPARAM>{5, 2}));
  // An unknown name still sends hint 2 but not the airspace's 5, and the chart selected before
  // stays.
  EXPECT_FALSE(manager.Select("Atlantis", TRUE));
  EXPECT_EQ(view.hints, (std::vector<LPARAM>{5, 2, 2}));
  EXPECT_EQ(CurrentName(), "Alps");
}

// Select gives false because the files could not be loaded, yet the chart becomes current and is
// stored. A false result therefore does not mean that the choice was undone.
TEST_F(FlightChartManagerTest, TheChoiceIsKeptWhenTheChartsFilesAreMissingAndNoneIsHeld) {
  WriteFile("charts.ini", Section("Wales", {51, -5, 53, -3}) +
                              Section("Alps", {45, 6, 47, 10}, "Waypoints = " + programFolder.File("gone.wpt") +
                                                                   "\r\nAirspaceLayer = " +
                                                                   programFolder.File("gone.lyr") + "\r\n"));
  ASSERT_TRUE(manager.Load());
  EXPECT_FALSE(manager.Select("Alps", TRUE));
  EXPECT_EQ(CurrentName(), "Alps");
  EXPECT_NE(Profile().find("Selection = Alps"), std::string::npos);
  EXPECT_EQ(FChartAirspace::AirspaceOf(&manager), nullptr);
  EXPECT_EQ(FChartWaypoints::WaypointsOf(&manager), nullptr);
}

TEST_F(FlightChartManagerTest, ChangedAirspaceIsDiscardedWithALogLineAndARevertTellsTheViews) {
  WriteFile("charts.ini", Section("Wales", {51, -5, 53, -3}));
  LoadWith("Wales");
  ASSERT_TRUE(manager.WriteChartString("AirspaceLayer", programFolder.File("wales.lyr").c_str()));
  FAirspace made(programFolder.File("wales.lyr").c_str());
  {
    // The layer file is created on disk first, and the block closes it before LoadAirspace has to
    // open it.
    FLayerFile file(&made);
    ASSERT_TRUE(file.Create());
    file.Close();
  }
  ASSERT_TRUE(manager.LoadAirspace());
  ASSERT_NE(FChartAirspace::AirspaceOf(&manager), nullptr);
  // Marks the airspace as changed without editing it, which is enough for the revert to have
  // something to discard.
  FChartAirspace::AirspaceOf(&manager)->SetChanged(FAirspace::kChangedMerge);
  // Boxes and hints so far belong to the set-up. Once they are emptied, what follows comes from
  // the revert alone, which must ask nothing.
  TakeBoxes();
  view.hints.clear();
  FChartAirspace::Of(&manager)->RevertAirspace();
  EXPECT_TRUE(TakeBoxes().empty());
  EXPECT_NE(Log().find("Changes to 'airspace' reference data discarded"), std::string::npos);
  // The revert loads the airspace again rather than leaving the chart without any, and the fresh
  // copy carries no change mark.
  ASSERT_NE(FChartAirspace::AirspaceOf(&manager), nullptr);
  EXPECT_FALSE(FChartAirspace::AirspaceOf(&manager)->HasUnsavedChanges());
  ASSERT_FALSE(view.hints.empty());
  EXPECT_EQ(view.hints.back(), 36);
}

TEST_F(FlightChartManagerTest, ANewWaypointFileIsAskedForStoredCreatedAndAnnounced) {
  const std::string old = programFolder.File("Wales.wpt");
  WriteFile("charts.ini", Section("Wales", {51, -5, 53, -3}, "Waypoints = " + old + "\r\n"));
  LoadWith("Wales");
  TakeBoxes();
  view.hints.clear();
  // A cancelled dialog must leave no trace: the stored name stays and the views hear nothing.
  platform::testing::CancelNextFileDialog();
  EXPECT_FALSE(FChartWaypoints::Of(&manager)->NewWaypointFile(TRUE));
  EXPECT_EQ(manager.ReadChartString("Waypoints", ""), old.c_str());
  EXPECT_TRUE(view.hints.empty());

  const std::string chosen = programFolder.File("club.wpt");
  platform::testing::ChooseFiles({chosen});
  EXPECT_TRUE(FChartWaypoints::Of(&manager)->NewWaypointFile(TRUE));
  const auto shown = platform::testing::ShownFileDialogs();
  ASSERT_EQ(shown.size(), 2u);
  // The cancelled dialog is counted as well, so the second one is at index 1.
  EXPECT_EQ(shown[1].title, "New Waypoint File");
  EXPECT_TRUE(shown[1].save);
  EXPECT_EQ(shown[1].fileName, programFolder.File("new.wpt"));
  EXPECT_EQ(manager.ReadChartString("Waypoints", ""), chosen.c_str());
  // The new name must reach the definitions file itself, not just the manager's copy in memory.
  EXPECT_NE(WholeFileText(definitions).find("Waypoints = " + chosen), std::string::npos);
  ASSERT_NE(FChartWaypoints::WaypointsOf(&manager), nullptr);
  EXPECT_TRUE(std::filesystem::exists(chosen));
  EXPECT_EQ(view.hints, (std::vector<LPARAM>{47}));
  // The new file loads as the chart's waypoints.
  EXPECT_TRUE(manager.LoadWaypoints());
  EXPECT_NE(FChartWaypoints::WaypointsOf(&manager), nullptr);
}

TEST_F(FlightChartManagerTest, MergingAsksForACsvOrCupFileAndMergesItIntoTheTable) {
  const std::string wpt = programFolder.File("wales.wpt");
  WriteFile("charts.ini", Section("Wales", {51, -5, 53, -3}));
  LoadWith("Wales");
  FChartWaypoints::Of(&manager)->MergeWaypoints();  // nothing without waypoints
  EXPECT_TRUE(platform::testing::ShownFileDialogs().empty());
  platform::testing::ChooseFiles({wpt});
  // Merging needs a table to merge into, and this makes an empty one. Its dialog is the first of
  // the two counted below.
  ASSERT_TRUE(FChartWaypoints::Of(&manager)->NewWaypointFile(FALSE));
  const std::string cup = programFolder.File("turnpoints.cup");
  // Positions are degrees and minutes run together: 5158.783N is 51 degrees 58.783 minutes, about
  // 51.9797, and 00315.483W is about -3.2581.
  WriteFile("turnpoints.cup",
            "name,code,country,lat,lon,elev,style,rwdir,rwlen,freq,desc\r\n"
            "\"Talgarth\",\"TAL\",GB,5158.783N,00315.483W,296.0m,2,,,,\"Black Mountains\"\r\n"
            "\"Usk\",\"USK\",GB,5142.000N,00254.000W,30.0m,1,,,,\r\n");
  std::string summary, styles;
  // A CUP file first asks which of its styles are turn points.
  platform::testing::WhenNextDialogStarts([&styles](HWND dialog) {
    char caption[64] = {};
    GetWindowText(dialog, caption, sizeof caption);
    styles = caption;
    // Pressing OK by message runs the dialog's own handler. The merge is expected to finish even
    // though IDCANCEL is returned afterwards.
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    return IDCANCEL;
  });
  platform::testing::WhenNextDialogStarts([&summary](HWND dialog) {
    char caption[64] = {};
    GetWindowText(dialog, caption, sizeof caption);
    summary = caption;
    return IDOK;
  });
  platform::testing::ChooseFiles({cup});
  FChartWaypoints::Of(&manager)->MergeWaypoints();
  const auto shown = platform::testing::ShownFileDialogs();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].title, "Select Input File for Merge");
  EXPECT_FALSE(shown[1].save);
  ASSERT_EQ(shown[1].filters.size(), 2u);
  EXPECT_EQ(shown[1].filters[0].description.find("CSV Data"), 0u);
  EXPECT_EQ(manager.ReadChartString("WaypointMerge", ""), cup.c_str());
  EXPECT_NE(styles.find("CUP styles that are turnpoints"), std::string::npos) << styles;
  EXPECT_EQ(summary, "Merge Completed");

  FWaypoints* table = FChartWaypoints::WaypointsOf(&manager);
  ASSERT_NE(table, nullptr);
  // The heading row of the CUP file is not counted as a waypoint.
  ASSERT_EQ(table->CountRecords(), 2);
  const auto talgarth = table->GetRecordByName("Talgarth", TRUE);
  ASSERT_NE(talgarth, nullptr);
  EXPECT_EQ(talgarth->GetLabel(), "TAL");
  EXPECT_NEAR(talgarth->GetWaypoint().GetGeoPoint().GetLatitude(), 51 + 58.783 / 60, 1e-6);
  EXPECT_NEAR(talgarth->GetWaypoint().GetGeoPoint().GetLongitude(), -(3 + 15.483 / 60), 1e-6);
  EXPECT_EQ(talgarth->GetDescription(), "Black Mountains");
  // The records are in the file: a fresh table of it holds them too.
  FWaypoints reread(wpt.c_str());
  ASSERT_TRUE(reread.Load());
  EXPECT_EQ(reread.CountRecords(), 2);
}

// The definitions exist but cannot be read while the manager loads. A later write that saved the
// manager's copy would replace the Wales section with a nearly empty file.
TEST_F(FlightChartManagerTest, AfterAFailedLoadPerChartWritesStayInMemory) {
  const std::string text = Section("Wales", {51, -5, 53, -3});
  WriteFile("charts.ini", text);
  {
    FFile holder(definitions.c_str());  // opens are exclusive: the manager cannot read it
    ASSERT_TRUE(holder.OpenForReading());
    // Load reports success even so, since the default chart is there to select.
    ASSERT_TRUE(manager.Load());
  }
  EXPECT_EQ(CurrentName(), "Default");
  // The file is free again by now, so it is the failed load and not a lock that keeps the write
  // off the disk. The false result tells the caller so, while the value can still be read back.
  EXPECT_FALSE(manager.WriteChartString("Waypoints", "x.wpt"));
  EXPECT_EQ(manager.ReadChartString("Waypoints", ""), "x.wpt");
  EXPECT_EQ(WholeFileText(definitions), text);
}

}  // namespace
