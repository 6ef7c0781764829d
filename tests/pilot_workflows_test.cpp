// A pilot's paths through the running program's menus with real files: the waypoint table
// exported and read back; a flight with its declared task saved, closed and opened again. No
// path may leave an internal logic error in the log.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "airspace/airspace.h"
#include "analysis/performance.h"
#include "app/skorvelan_doc.h"
#include "app/string_ids.h"
#include "charts/chart.h"
#include "flight/fix_cursor.h"
#include "flight/flight.h"
#include "flight/flight_range.h"
#include "flight/test_flights.h"
#include "logbook/logbook.h"
#include "logbook_ui/logbook_browser.h"
#include "logbook/logbook_entry.h"
#include "logbook_ui/merge_complete_dialog.h"
#include "logbook_ui/previous_experience_dialog.h"
#include "geo/waypoint.h"
#include "platform/mfc/mdi_frame_wnd.h"
#include "platform/testing/file_dialog_script.h"
#include "platform/testing/fixture_copy.h"
#include "platform/testing/modal_script.h"
#include "platform/win/pointer.h"
#include "platform/win/window.h"
#include "tasks_ui/active_task.h"
#include "tasks/task.h"
#include "tests/running_program.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"
#include "ui/window_helpers.h"
#include "waypoints_ui/merge_column_window.h"
#include "waypoints/waypoint_merge.h"
#include "waypoints_ui/waypoint_merge_windows.h"
#include "waypoints_ui/waypoint_merge_setup_dialog.h"
#include "waypoints/waypoint_record.h"
#include "waypoints/waypoint_table_cursor.h"
#include "waypoints/waypoints.h"

namespace fs = std::filesystem;

namespace {

// Four sites of the first chart, as a CUP file gives them.
constexpr const char* kSites =
    "name,code,country,lat,lon,elev,style,rwdir,rwlen,freq,desc\r\n"
    "\"Lasham\",\"LAS\",UK,5111.250N,00101.950W,188.0m,5,090,1200.0m,\"131.030\",\"Gliding centre\"\r\n"
    "\"Dunstable\",\"DUN\",UK,5152.000N,00032.900W,152.0m,5,060,900.0m,\"\",\"\"\r\n"
    "\"Nympsfield\",\"NYM\",UK,5142.810N,00217.028W,213.0m,5,040,800.0m,\"\",\"\"\r\n"
    "\"Parham\",\"PAR\",UK,5055.500N,00028.500W,35.0m,5,050,900.0m,\"\",\"\"\r\n";

struct Site {
  std::string name, label;
  double latitude, longitude;
};

std::vector<Site> Sites(FWaypoints* table) {
  std::vector<Site> sites;
  FWaypointTableCursor cursor(table);
  while (cursor.Next()) {
    const FWaypoint waypoint = cursor.GetWaypoint();
    sites.push_back({waypoint.GetName().GetString(), waypoint.GetLabel().GetString(), waypoint.GetGeoPoint().GetLatitude(),
                     waypoint.GetGeoPoint().GetLongitude()});
  }
  return sites;
}

class PilotWorkflows : public running_program::RunningProgram {
 protected:
  // The main window's title, then those of the child frames that show a flight (the map frame
  // is named "Map" whatever it shows).
  std::vector<std::string> Titles() const {
    auto* frame = dynamic_cast<CMDIFrameWnd*>(app_->m_pMainWnd);
    char text[256] = {};
    ::GetWindowText(frame->m_hWnd, text, sizeof text);
    std::vector<std::string> titles{text};
    for (HWND child = ::GetWindow(frame->m_hWndMDIClient, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
      ::GetWindowText(child, text, sizeof text);
      if (std::string(text) != "Map") titles.push_back(text);
    }
    return titles;
  }

  std::string WriteFile(const std::string& name, const std::string& text) const {
    const std::string path = programFolder.File(name);
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
};

}  // namespace

TEST_F(PilotWorkflows, WaypointFileExportWritesAFileThatReadsBackAsTheTable) {
  ASSERT_TRUE(StartProgram());
  platform::testing::ChooseFiles({programFolder.File("pilot.wpt")});
  Command(kCmdNewWaypointFile);
  FWaypoints* table = GetSkorvelanDoc()->GetChartWaypoints();
  ASSERT_NE(table, nullptr);
  FWaypointMerge(WriteFile("sites.cup", kSites).c_str(), BoxReportSink(), StatusBarProgress(), WaypointMergeWindows()).Merge(table, FWaypointMergeSettings());
  const std::vector<Site> sites = Sites(table);
  ASSERT_EQ(sites.size(), 4u);

  const std::string exported = programFolder.File("exported.cup");
  platform::testing::ChooseFiles({exported});
  platform::testing::ForgetShownMessageBoxes();
  Command(kCmdExportWaypoints);
  ASSERT_TRUE(fs::exists(exported));
  const auto boxes = platform::testing::ShownMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("I0121"), std::string::npos) << boxes[0].text;

  // Read back into a table of its own, through the reader a pilot's merge uses.
  FWaypoints readBack(programFolder.File("read_back.wpt").c_str());
  ASSERT_TRUE(readBack.CreateFile());
  FWaypointMerge(exported.c_str(), BoxReportSink(), StatusBarProgress(), WaypointMergeWindows()).Merge(&readBack, FWaypointMergeSettings());
  const std::vector<Site> read = Sites(&readBack);
  ASSERT_EQ(read.size(), sites.size());
  for (size_t i = 0; i < read.size(); ++i) {
    EXPECT_EQ(read[i].name, sites[i].name);
    EXPECT_EQ(read[i].label, sites[i].label);
    // CUP keeps thousandths of a minute.
    EXPECT_NEAR(read[i].latitude, sites[i].latitude, 0.001 / 60) << read[i].name;
    EXPECT_NEAR(read[i].longitude, sites[i].longitude, 0.001 / 60) << read[i].name;
  }
  EXPECT_NEAR(read[0].latitude, 51 + 52.0 / 60, 1e-9) << "Dunstable first in name order";
}

// File > Export of the sample flight with a task drawn over it that the flight did not fly as
// drawn: its finish lies back on the way, reached only partly at the landing. The pilot gets
// the file and the word that it was written, no internal error; the file holds a tour of each
// leg and is whole whenever a box shows.
TEST_F(PilotWorkflows, KmlExportOfATaskNotFlownAsDrawnWritesTheLegToursWithoutAnErrorBox) {
  ASSERT_TRUE(StartProgram());
  FSkorvelanDoc* document = GetSkorvelanDoc();
  Import(programFolder.File("sample_flight_lasham.igc"));
  CFlight* flight = document->GetCurrentFlight();
  ASSERT_NE(flight, nullptr);
  const FFlightRange range = flight->GetFlightRange();
  const DWORD span = range.GetHigh() - range.GetLow();
  auto* task = new FTask(FALSE, document->GetProjectionId());
  for (const DWORD share : {200u, 950u, 300u}) {
    const FFixCursor fix(flight, static_cast<LONG>(range.GetLow() + span * share / 1000));
    ASSERT_TRUE(task->AppendPoint(FWaypoint(fix.GetGeoPoint(), fix.GetGridPoint(), "T" + std::to_string(share), "")));
  }
  document->SetCurrentTask(task, nullptr);
  Run(200);
  if (!flight->GetPerformance() || flight->GetPerformance()->GetPositionCount() != 3) flight->AnalysePerformance(GetCurrentTask(), 0, StatusBarProgress());
  const FPerformance* performance = flight->GetPerformance();
  ASSERT_NE(performance, nullptr);
  ASSERT_FALSE(performance->IsComplete());
  ASSERT_EQ(performance->GetLastAchievedIndex(), 2) << "the finish reached partly";

  const std::string out = programFolder.File("sample.kml");
  std::vector<bool> wholeAtBox;
  platform::testing::AnswerMessageBoxesWith([&](const platform::testing::ShownMessageBox&) {
    std::ifstream in(out);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    wholeAtBox.push_back(text.find("</kml>") != std::string::npos);
    return IDOK;
  });
  platform::testing::ChooseFiles({out});
  platform::testing::ForgetShownMessageBoxes();
  Command(kCmdExportFlight);
  Run(100);
  std::vector<std::string> boxes;
  for (const auto& box : platform::testing::ShownMessageBoxes()) boxes.push_back(box.text);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].rfind("I0121", 0), 0u) << boxes[0];
  EXPECT_EQ(wholeAtBox, std::vector<bool>{true});

  std::ifstream in(out);
  std::vector<std::string> names;
  bool inTours = false;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    line.erase(0, line.find_first_not_of(" \t"));
    if (line == "<name>Skorvelan tour</name>") inTours = true;
    else if (inTours && line == "</Folder>") break;
    else if (inTours && line.rfind("<name>", 0) == 0) names.push_back(line);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"<name>takeoff</name>", "<name>leg 1</name>", "<name>leg 2</name>",
                                             "<name>landing</name>"}));
}

// Waypoint > File > Merge of a published CUP file on the world chart: the turn-point styles are
// chosen, the table holds the file's points where its text puts them, and the end counts them.
// A CSV file then goes through the column set-up the same way.
TEST_F(PilotWorkflows, WaypointMergeRunsThroughItsDialogsIntoTheTable) {
  std::ifstream profile(running_program::kData / "profile.ini", std::ios::binary);
  std::string text(std::istreambuf_iterator<char>(profile), {});
  const std::string first = "Selection = Southern England";
  ASSERT_NE(text.find(first), std::string::npos);
  text.replace(text.find(first), first.size(), "Selection = World");
  WriteProfile(text);
  ASSERT_TRUE(StartProgram());
  FSkorvelanDoc* document = GetSkorvelanDoc();
  ASSERT_EQ(document->GetCurrentChart()->GetName(), "World");
  platform::testing::ChooseFiles({programFolder.File("pilot.wpt")});
  Command(kCmdNewWaypointFile);
  ASSERT_NE(document->GetChartWaypoints(), nullptr);

  const std::string cup = programFolder.File("waypoints.cup");
  fs::copy_file(fs::path(SKORVELAN_SOURCE_DIR "/waypoints_ui/testdata/real/waypoints.cup"), cup);
  std::string stylesCaption, endCaption;
  std::vector<std::string> counts;
  platform::testing::ChooseFiles({cup});
  platform::testing::WhenNextDialogStarts([&](HWND dialog) {
    stylesCaption = GetWindowTextOrEmpty(dialog).str();
    ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    return IDCANCEL;
  });
  platform::testing::WhenNextDialogStarts([&](HWND dialog) {
    endCaption = GetWindowTextOrEmpty(dialog).str();
    for (int id = 317; id <= 321; ++id) counts.push_back(GetWindowTextOrEmpty(::GetDlgItem(dialog, id)).str());
    SavePng(dialog, "pilot_merge_completed.png");
    return IDOK;
  });
  Command(kCmdMergeWaypoints);
  EXPECT_NE(stylesCaption.find("CUP styles that are turnpoints"), std::string::npos) << stylesCaption;
  EXPECT_EQ(endCaption, "Merge Completed");
  // The one warning: the code "Aconcagua" is cut to the label's eight characters.
  EXPECT_EQ(counts, (std::vector<std::string>{"5", "5", "0", "0", "1"})) << "lines, inserted, replaced, errors, warnings";

  FWaypoints* table = document->GetChartWaypoints();
  ASSERT_NE(table, nullptr);
  const std::vector<Site> sites = Sites(table);
  ASSERT_EQ(sites.size(), 5u);
  // By hand from the file's text: "3239.200S,07000.700W", "5103.117N  ,00742.367E",
  // "3351.417S,15112.916E".
  struct Expected {
    const char* name;
    const char* label;
    double latitude, longitude;
  };
  const Expected expected[] = {{"Aconcagua", "Aconcagu", -(32 + 39.2 / 60), -(70 + 0.7 / 60)},
                               {"Bergneustadt", "Bergneus", 51 + 3.117 / 60, 7 + 42.367 / 60},
                               {"Sydney Opera", "Opera", -(33 + 51.417 / 60), 151 + 12.916 / 60}};
  for (const Expected& e : expected) {
    const auto site = std::find_if(sites.begin(), sites.end(), [&e](const Site& s) { return s.name == e.name; });
    ASSERT_NE(site, sites.end()) << e.name;
    EXPECT_EQ(site->label, e.label);
    EXPECT_NEAR(site->latitude, e.latitude, 1e-9) << e.name;
    EXPECT_NEAR(site->longitude, e.longitude, 1e-9) << e.name;
  }
  std::unique_ptr<CWaypointRecord> square = table->GetRecordByName("Red Square", TRUE);
  ASSERT_NE(square, nullptr);
  EXPECT_EQ(square->GetType(), "TA,3") << "style 3 chosen as a turn point";

  // A CSV file: its header skipped and its fields given columns in the set-up.
  const std::string csv = WriteFile("clubs.csv",
                                    "code,name,lat,lon\r\n"
                                    "LSH,lasham,51 11.250 N,001 01.950 W\r\n"
                                    "DUN,dunstable downs,51 52.000 N,000 32.900 W\r\n");
  platform::testing::ChooseFiles({csv});
  platform::testing::WhenNextDialogStarts([&](HWND dialog) {
    auto* columns = dynamic_cast<FColumnNamesDefnWindow*>(
        CWnd::FromHandlePermanent(::GetDlgItem(dialog, FWptMergeSetupDialog::kColumnWindow)));
    EXPECT_NE(columns, nullptr);
    if (!columns) return IDCANCEL;
    SavePng(dialog, "pilot_merge_setup.png");
    ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(FWptMergeSetupDialog::kSkip, BN_CLICKED), 0);
    int column = 0;
    for (const char* name : {"LABEL", "NAME", "LATITUDE", "LONGITUDE"}) {
      const FPoint centre = columns->GetCell(column++, 1).Centre();
      ::SendMessage(columns->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(centre.x, centre.y));
      columns->GetCombo().SelectByText(name);
      ::SendMessage(columns->m_hWnd, WM_COMMAND, MAKEWPARAM(FWaypointNamesCombo::kId, CBN_SELENDOK), 0);
    }
    ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(FWptMergeSetupDialog::kMerge, BN_CLICKED), 0);
    return IDCANCEL;
  });
  counts.clear();
  platform::testing::WhenNextDialogStarts([&](HWND dialog) {
    for (int id = 317; id <= 321; ++id) counts.push_back(GetWindowTextOrEmpty(::GetDlgItem(dialog, id)).str());
    return IDOK;
  });
  Command(kCmdMergeWaypoints);
  EXPECT_EQ(counts, (std::vector<std::string>{"2", "2", "0", "0", "0"}));
  std::unique_ptr<CWaypointRecord> lasham = table->GetRecordByName("Lasham", TRUE);
  ASSERT_NE(lasham, nullptr);
  EXPECT_EQ(lasham->GetLabel(), "LSH");
  EXPECT_EQ(lasham->GetSource(), "") << "no source text given";
  EXPECT_NEAR(lasham->GetWaypoint().GetGeoPoint().GetLatitude(), 51 + 11.25 / 60, 1e-9);
  EXPECT_NE(table->GetRecordByName("Dunstable Downs", TRUE), nullptr);
  EXPECT_EQ(table->CountRecords(), 7);
}

TEST_F(PilotWorkflows, AFlightWithItsDeclaredTaskComesBackAfterSaveCloseAndOpen) {
  ASSERT_TRUE(StartProgram());
  const std::string igc = programFolder.File("0asljd01.igc");
  fs::copy_file(fs::path(SKORVELAN_SOURCE_DIR "/import/testdata/real/0asljd01.igc"), igc);
  Import(igc);
  FSkorvelanDoc* document = GetSkorvelanDoc();
  CFlight* imported = document->GetCurrentFlight();
  ASSERT_NE(imported, nullptr);
  const std::string records = FixRecordBytes(*imported);
  const CString header = imported->GetHeaderText();
  // The declared task as the flight holds it: its points' names, in order.
  const auto taskNames = [document] {
    std::vector<std::string> names;
    const FTask* task = document->GetCurrentTask();
    for (int i = 0; i < task->GetPointCount(); ++i) names.push_back(task->GetPointName(i).GetString());
    return names;
  };
  const std::vector<std::string> task = taskNames();
  const CString chart = document->GetCurrentChart()->GetName();

  const std::string saved = programFolder.File("day.fli");
  platform::testing::ChooseFiles({saved});
  Command(kCmdFileSaveAs);
  ASSERT_TRUE(fs::exists(saved));
  Command(kCmdFileClose);
  ASSERT_EQ(document->GetCurrentFlight(), nullptr);

  platform::testing::ChooseFiles({saved});
  Command(kCmdFileOpen);
  CFlight* opened = document->GetCurrentFlight();
  ASSERT_NE(opened, nullptr);
  EXPECT_TRUE(FixRecordBytes(*opened) == records);
  EXPECT_EQ(opened->GetHeaderText(), header);
  EXPECT_EQ(taskNames(), task);
  EXPECT_EQ(document->GetCurrentChart()->GetName(), chart);
}

TEST_F(PilotWorkflows, AfterSaveAsTheMainWindowBarographAndPanelEachNameTheFlightShown) {
  ASSERT_TRUE(StartProgram(true));
  Command(kCmdBarograph);
  Command(kCmdPanel);
  // A short real flight beyond the first chart, then the staged one: the chart changes under the
  // open barograph and panel.
  const std::string igc = programFolder.File("18BF14K1.igc");
  fs::copy_file(SKORVELAN_SOURCE_DIR "/import/testdata/real/18BF14K1.igc", igc);
  Import(igc);
  platform::testing::ChooseFiles({programFolder.File("day.fli")});
  Command(kCmdFileSaveAs);
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Skorvelan  [World]  day.fli", "day.fli", "day.fli"}));

  // Another flight: every window names it, none the file saved before.
  Import(programFolder.File("sample_flight_lasham.igc"));
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Skorvelan  [Southern England]  sample_flight_lasham.igc",
                                                "sample_flight_lasham.igc", "sample_flight_lasham.igc"}));

  Command(kCmdFileClose);
  for (const std::string& title : Titles()) EXPECT_EQ(title.find(".fli"), std::string::npos) << title;
}

TEST_F(PilotWorkflows, ChartAirspaceMergeAddsTheZonesOfTheChosenFileToThoseImported) {
  ASSERT_TRUE(StartProgram());
  platform::testing::ChooseFiles(
      {platform::testing::FixtureCopy(SKORVELAN_SOURCE_DIR "/airspace/testdata/southern_england_airspace.txt")});
  Command(kCmdImportAirspace);
  FAirspace* airspace = GetSkorvelanDoc()->GetChartAirspace();
  ASSERT_NE(airspace, nullptr);
  const auto zones = [airspace] { return airspace->GetEntities().GetCount(); };
  const auto imported = zones();
  ASSERT_GT(imported, 0);

  const std::string added = WriteFile("lasham_atz.txt",
                                      "AC G\r\nAN LASHAM ATZ\r\nAL SFC\r\nAH 2000 ft\r\n"
                                      "DP 51:12:00 N 001:04:00 W\r\nDP 51:12:00 N 001:00:00 W\r\n"
                                      "DP 51:10:00 N 001:00:00 W\r\nDP 51:10:00 N 001:04:00 W\r\n"
                                      "DP 51:12:00 N 001:04:00 W\r\n");
  platform::testing::ChooseFiles({added});
  Command(kCmdMergeAirspace);
  EXPECT_EQ(zones(), imported + 1) << "the merge adds to what was imported";
  EXPECT_NE(airspace->FindEntityByNameWord("LASHAM"), nullptr);
}

TEST_F(PilotWorkflows, LogbookMergeOfACsvFileAddsItsFlightsAndExperienceToTheLogbookFile) {
  ASSERT_TRUE(StartProgram());
  platform::testing::ChooseFiles(
      {platform::testing::FixtureCopy(SKORVELAN_SOURCE_DIR "/logbook/testdata/merge_flights.csv")});
  std::vector<std::string> counts;
  platform::testing::WhenNextDialogStarts([&counts](HWND dialog) {
    SavePng(dialog, "logbook_merge_completed_program.png");
    for (int id : FLbkMergeCompleteDialog::kCountIds) {
      char text[32] = {};
      ::GetWindowText(::GetDlgItem(dialog, id), text, sizeof text);
      counts.push_back(text);
    }
    return IDOK;
  });
  Command(kCmdLogbookMerge);
  EXPECT_EQ(counts, (std::vector<std::string>{"2", "0", "0", "3", "0", "0", "0"}));

  // The file as another run reads it: two glider types' experience, then the three flights.
  FLogbook reopened(logbookPath_.c_str());
  ASSERT_TRUE(reopened.Load(StatusBarProgress()));
  ASSERT_EQ(reopened.CountRecords(), 9);
  LONG flights = 0, minutes = 0;
  for (LONG n = 1; n <= 9; ++n) {
    std::unique_ptr<FLogbookEntry> record(reopened.GetRecordAt(n, FALSE));
    flights += record->GetFlightCount();
    minutes += record->GetDuration();
  }
  // 10 + 5 + 2 + 3 summarised and 1 + 2 + 1 flown; 600 + 300 + 90 + 120 and 185 + 45 + 60 minutes.
  EXPECT_EQ(flights, 24);
  EXPECT_EQ(minutes, 1400);

  // Previous Experience lists the two types.
  std::vector<LONG> rows;
  platform::testing::WhenNextDialogStarts([&rows](HWND dialog) {
    SavePng(dialog, "previous_experience_program.png");
    auto* list = dynamic_cast<FPreviousExperienceDialog*>(CWnd::FromHandlePermanent(dialog))->GetGroupList();
    for (int row = 0; row < list->GetCount(); ++row) rows.push_back(static_cast<LONG>(list->GetItemDataAt(row)));
    return IDCANCEL;
  });
  Command(kCmdLogbookPreviousExperience);
  EXPECT_EQ(rows, (std::vector<LONG>{1, 4}));
}

// In a main window of 1024 x 768 the logbook browser's columns show whole, up to the task's:
// the pane of the columns is as wide as its form, with nothing to page sideways, and every
// heading and both totals rows show.
TEST_F(PilotWorkflows, TheLogbookBrowserShowsEveryColumnWhereTheWindowHasRoom) {
  ASSERT_TRUE(StartProgram());
  platform::testing::ChooseFiles(
      {platform::testing::FixtureCopy(SKORVELAN_SOURCE_DIR "/logbook/testdata/merge_flights.csv")});
  platform::testing::WhenNextDialogStarts([](HWND) { return IDOK; });
  Command(kCmdLogbookMerge);
  ::MoveWindow(app_->m_pMainWnd->m_hWnd, 0, 0, 1024, 768, TRUE);
  Serve();
  bool shown = false;
  platform::testing::WhenNextDialogStarts([&shown](HWND dialog) {
    SavePng(dialog, "logbook_browser_program.png");
    auto* browser = dynamic_cast<FLogbookBrowser*>(CWnd::FromHandlePermanent(dialog));
    FLogbookBrowseExtension* form = browser ? browser->GetBrowseExtension() : nullptr;
    if (!form) return IDCANCEL;
    shown = true;
    EXPECT_EQ(form->GetColumnStops().GetCount(), 0) << "the whole form fits its pane";
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(dialog, FRecordTableDialog::kHorizontalBar)));
    // The task heading, the form's last, lies inside the pane and the browser.
    RECT task{}, pane{}, client{};
    ::GetWindowRect(::GetDlgItem(form->m_hWnd, 384), &task);
    ::GetWindowRect(form->m_hWnd, &pane);
    ::GetClientRect(dialog, &client);
    ::MapWindowPoints(dialog, nullptr, reinterpret_cast<POINT*>(&client), 2);
    EXPECT_LE(task.right, pane.right);
    EXPECT_LE(pane.right, client.right);
    // Headings that split one column (glider type and number, site and launch type) each show
    // beside the other, none under its neighbour.
    for (auto [left, right] : {std::pair{1129, 1144}, std::pair{1246, 1146}}) {
      RECT a{}, b{};
      ::GetWindowRect(::GetDlgItem(form->m_hWnd, left), &a);
      ::GetWindowRect(::GetDlgItem(form->m_hWnd, right), &b);
      EXPECT_LE(a.right, b.left) << left << " and " << right;
      EXPECT_GT(b.right, b.left);
    }
    // The totals below the rows show inside the pane: the type summaries' 18:30 and 150.5 km
    // brought forward, plus the three flights' 4:50 and 312.5 km.
    RECT bottom{};
    ::GetWindowRect(::GetDlgItem(form->m_hWnd, FLogbookBrowseExtension::kBottomTimeId), &bottom);
    EXPECT_LE(bottom.bottom, pane.bottom);
    char time[16] = {}, distance[16] = {};
    ::GetWindowText(::GetDlgItem(form->m_hWnd, FLogbookBrowseExtension::kBottomTimeId), time, sizeof time);
    ::GetWindowText(::GetDlgItem(form->m_hWnd, FLogbookBrowseExtension::kBottomDistanceId), distance, sizeof distance);
    EXPECT_STREQ(time, "23:20");
    EXPECT_STREQ(distance, "463.0");
    return IDCANCEL;
  });
  Command(kCmdLogbookBrowse);
  EXPECT_TRUE(shown);
}
