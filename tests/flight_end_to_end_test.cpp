// A flight seen end to end: the program started in a program folder staged as make run stages
// it, File > Import of a real IGC file shown on the main map where its fixes are, then Save As,
// Close and Open giving the same fixes drawn at the same pixels; a competition flight's declared
// task scored as the pilot flew it.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/performance.h"
#include "app/skorvelan_doc.h"
#include "app/startup_test_support.h"
#include "app/string_ids.h"
#include "charts/chart.h"
#include "flight/fix_cursor.h"
#include "flight/flight.h"
#include "flight_ui/flight_colours.h"
#include "flight_ui/flight_layer.h"
#include "flight/flight_list.h"
#include "flight/test_flights.h"
#include "foundation/colour_list.h"
#include "import/import_dialogs.h"
#include "map/backdrop_style.h"
#include "platform/mfc/win_app.h"
#include "platform/testing/file_dialog_script.h"
#include "platform/testing/message_pump.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/window_snapshot.h"
#include "platform/win/control_messages.h"
#include "platform/win/message_box.h"
#include "shell/master_view.h"
#include "shell/master_window.h"
#include "tasks/task.h"
#include "tests/running_program.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSamples = SKORVELAN_SOURCE_DIR "/import/testdata/real";

bool Near(COLORREF a, COLORREF b) {
  const auto close = [](int x, int y) { return x - y <= 40 && y - x <= 40; };
  return close(GetRValue(a), GetRValue(b)) && close(GetGValue(a), GetGValue(b)) && close(GetBValue(a), GetBValue(b));
}

class FlightEndToEnd : public running_program::RunningProgram {
 protected:
  // The pixels of ten fixes spread over the flight.
  static std::vector<FPoint> FixPixels(CFlight* flight, const ROroTransform& transform) {
    std::vector<FPoint> pixels;
    const LONG count = flight->CountRecords();
    for (int i = 0; i < 10; ++i) {
      const LONG index = count / 20 + i * (count * 9 / 100);
      pixels.push_back(transform.GridToPixel(FFixCursor(flight, index).GetGridPoint()));
    }
    return pixels;
  }

  // The line colour at the fixes' pixels; off the track, at least 30 pixels from every fix, no
  // colour of the flight's.
  void ExpectDrawnAt(FMasterWindow& map, CFlight* flight, const std::vector<FPoint>& pixels) {
    const auto shown = platform::testing::SnapshotBackingImage(map.m_hWnd);
    ASSERT_GT(shown.width, 0);
    const FColourList colours = FlightColours(*flight);
    const COLORREF line = colours.GetHeadRGB();
    for (const FPoint& p : pixels) {
      ASSERT_TRUE(p.x >= 0 && p.y >= 0 && p.x < shown.width && p.y < shown.height) << p.x << "," << p.y;
      EXPECT_TRUE(Near(shown.At(p.x, p.y), line)) << p.x << "," << p.y;
    }
    bool checked = false;
    for (int y = 5; y < shown.height && !checked; y += 7) {
      for (int x = 5; x < shown.width && !checked; x += 7) {
        bool far = true;
        for (LONG i = 1; far && i <= flight->CountRecords(); i += 3) {
          const FPoint p = map.GetMapTransform()->GridToPixel(FFixCursor(flight, i).GetGridPoint());
          far = (p.x - x) * (p.x - x) + (p.y - y) * (p.y - y) >= 900;
        }
        if (!far) continue;
        EXPECT_FALSE(Near(shown.At(x, y), line)) << x << "," << y;
        EXPECT_FALSE(Near(shown.At(x, y), colours.GetTailRGB())) << x << "," << y;
        checked = true;
      }
    }
    EXPECT_TRUE(checked);
  }
};

}  // namespace

TEST_F(FlightEndToEnd, AnImportedFlightIsDrawnWhereItsFixesAreAndComesBackFromItsFlightFile) {
  if (!fs::exists(kSamples)) FAIL() << "no sample IGC files at " << kSamples;
  ASSERT_TRUE(StartProgram());
  FSkorvelanDoc* document = GetSkorvelanDoc();
  FMasterView* view = MasterView(document);
  FMasterWindow& map = view->GetMapWindow();

  const std::string igc = programFolder.File("0asljd01.igc");
  fs::copy_file(kSamples / "0asljd01.igc", igc);
  Import(igc);
  CFlight* imported = document->GetCurrentFlight();
  ASSERT_NE(imported, nullptr);
  ASSERT_EQ(imported->CountRecords(), 4005);
  ASSERT_NE(map.GetMapTransform(), nullptr);
  const std::vector<FPoint> pixels = FixPixels(imported, *map.GetMapTransform());
  ExpectDrawnAt(map, imported, pixels);

  const std::string records = FixRecordBytes(*imported);
  const CString header = imported->GetHeaderText();
  const CString date = imported->GetDate().GetDigits();
  const DWORD flags = imported->GetFlightFlags();
  std::string saved;
  platform::testing::WhenNextFileDialogStarts([&](const platform::FileDialogRequest& request) {
    saved = programFolder.File(fs::path(request.fileName).filename().string());
    return platform::FileDialogChoice{true, {saved}, 0, 0};
  });
  Command(kCmdFileSaveAs);
  saved += ".fli";
  ASSERT_TRUE(fs::exists(saved)) << saved;
  Command(kCmdFileClose);
  EXPECT_EQ(document->GetCurrentFlight(), nullptr);

  platform::testing::ChooseFiles({saved});
  Command(kCmdFileOpen);
  CFlight* opened = document->GetCurrentFlight();
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(opened->CountRecords(), 4005);
  EXPECT_TRUE(FixRecordBytes(*opened) == records) << "every 24-byte record as imported";
  EXPECT_EQ(opened->GetHeaderText(), header);
  EXPECT_EQ(opened->GetDate().GetDigits(), date);
  EXPECT_EQ(opened->GetFlightFlags(), flags);
  EXPECT_EQ(FixPixels(opened, *map.GetMapTransform()), pixels);
  ExpectDrawnAt(map, opened, pixels);
}

TEST_F(FlightEndToEnd, TheStagedSampleFlightShowsOnTheFirstChart) {
  ASSERT_TRUE(StartProgram());
  FSkorvelanDoc* document = GetSkorvelanDoc();
  // Staged as make run stages it, the first chart opens with its reference data, unwarned.
  for (const auto& box : platform::testing::ShownMessageBoxes()) ADD_FAILURE() << box.text;
  EXPECT_NE(document->GetChartAirspace(), nullptr);
  EXPECT_NE(document->GetChartWaypoints(), nullptr);
  FMasterView* view = MasterView(document);
  Import(programFolder.File("sample_flight_lasham.igc"));
  CFlight* flight = document->GetCurrentFlight();
  ASSERT_NE(flight, nullptr);
  // 17,636 B records; a fix at the position of the fix kept a second before is left out (92 of
  // them, counted in the file: on the ground, where the logger's slow errors stand still).
  EXPECT_EQ(flight->CountRecords(), 17544);
  EXPECT_EQ(flight->GetFlightDuration(TRUE) / 60, 4) << "about five hours from take-off to landing";
  ASSERT_NE(document->GetCurrentChart(), nullptr);
  EXPECT_EQ(document->GetCurrentChart()->GetName(), "Southern England");
  FMasterWindow& map = view->GetMapWindow();
  ASSERT_NE(map.GetMapTransform(), nullptr);
  ExpectDrawnAt(map, flight, FixPixels(flight, *map.GetMapTransform()));
  if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
    platform::testing::SaveWindowPng(AfxGetMainWnd()->m_hWnd, std::string(folder) + "/sample_flight.png");
}

// A file that holds no fix, imported over the flight on show: the failure is told and the
// flight stays, on its chart and in the view it had, drawn by the map's flight layer.
TEST_F(FlightEndToEnd, AFailedImportLeavesTheFlightOnShow) {
  if (!fs::exists(kSamples)) FAIL() << "no sample IGC files at " << kSamples;
  ASSERT_TRUE(StartProgram());
  FSkorvelanDoc* document = GetSkorvelanDoc();
  FMasterWindow& map = MasterView(document)->GetMapWindow();
  Import(programFolder.File("sample_flight_lasham.igc"));
  CFlight* flight = document->GetCurrentFlight();
  ASSERT_NE(flight, nullptr);
  ASSERT_NE(map.GetMapTransform(), nullptr);
  const std::vector<FPoint> pixels = FixPixels(flight, *map.GetMapTransform());
  const auto corners = [document] {
    const FGridRect& extent = document->GetMapExtent();
    return std::vector<double>{extent.Left(), extent.Top(), extent.Right(), extent.Bottom()};
  };
  const std::vector<double> shown = corners();
  const CString title = document->GetTitleText();

  const std::string empty = programFolder.File("grecord64a.igc");
  fs::copy_file(kSamples / "grecord64a.igc", empty);
  platform::testing::ForgetShownMessageBoxes();
  platform::testing::ChooseFiles({empty});
  std::string caption;
  platform::testing::WhenNextDialogStarts([&caption](HWND dialog) {
    CString text;
    CWnd::FromHandle(dialog)->GetWindowText(text);
    caption = text.str();
    SavePng(dialog, "import_terminated.png");
    ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    return IDOK;
  });
  Command(kCmdFileImport);
  EXPECT_EQ(caption, "Flight Import Terminated");
  ASSERT_FALSE(LogLinesWith("I0112").empty());
  EXPECT_EQ(LogLinesWith("I0112").back(), "I0112  Flight import terminated - file contains no GPS fixes");
  // Asked before the read, as before any import over an unsaved one.
  ASSERT_FALSE(platform::testing::ShownMessageBoxes().empty());
  EXPECT_EQ(platform::testing::ShownMessageBoxes().front().text.rfind("Q1219", 0), 0u);

  EXPECT_EQ(document->GetCurrentFlight(), flight);
  EXPECT_EQ(document->GetFlightList()->GetCount(), 1);
  EXPECT_EQ(document->GetCurrentChart()->GetName(), "Southern England");
  EXPECT_EQ(document->GetTitleText(), title);
  EXPECT_EQ(corners(), shown) << "the view stays where it was";
  auto* layer = dynamic_cast<FFlightLayer*>(document->FindMapLayer(kLayerFlight));
  ASSERT_NE(layer, nullptr);
  EXPECT_NE(layer->FindFlightFeature(flight), nullptr);
  EXPECT_EQ(FixPixels(flight, *map.GetMapTransform()), pixels);
  ExpectDrawnAt(map, flight, pixels);
  SavePng(AfxGetMainWnd()->m_hWnd, "failed_import_keeps_flight.png");
}

// A flight in Australia (36 S 146 E), far from the first chart, lands on the world chart: its
// land drawn under the track.
TEST_F(FlightEndToEnd, AFlightFarFromTheFirstChartShowsOnTheWorldChart) {
  ASSERT_TRUE(StartProgram());
  FSkorvelanDoc* document = GetSkorvelanDoc();
  FMasterView* view = MasterView(document);
  const std::string igc = programFolder.File("0asljd01.igc");
  fs::copy_file(kSamples / "0asljd01.igc", igc);
  Import(igc);
  CFlight* flight = document->GetCurrentFlight();
  ASSERT_NE(flight, nullptr);
  ASSERT_LT(flight->GetRangeStartFix().GetPosition().GetLatitude(), -30.0);
  ASSERT_NE(document->GetCurrentChart(), nullptr);
  EXPECT_EQ(document->GetCurrentChart()->GetName(), "World");
  FMasterWindow& map = view->GetMapWindow();
  ASSERT_NE(map.GetMapTransform(), nullptr);
  ExpectDrawnAt(map, flight, FixPixels(flight, *map.GetMapTransform()));
  if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
    platform::testing::SaveWindowPng(AfxGetMainWnd()->m_hWnd, std::string(folder) + "/world_chart_flight.png");

  // The chart's land fills much of the view around the flight, inland from the Murray.
  const auto shown = platform::testing::SnapshotBackingImage(map.m_hWnd);
  const COLORREF land = document->GetBackdropColour(GetBackdropScheme(nullptr), 0x640014, 0);
  ASSERT_NE(land, static_cast<COLORREF>(-1));
  int landPixels = 0;
  for (int y = 0; y < shown.height; y += 4)
    for (int x = 0; x < shown.width; x += 4) landPixels += shown.At(x, y) == land;
  EXPECT_GT(landPixels, (shown.width / 4) * (shown.height / 4) / 4);
}

// The built-in default chart has no backdrop: a start on it shows no table error and is complete.
TEST_F(FlightEndToEnd, AStartOnTheDefaultChartShowsNoErrorAndIsComplete) {
  WriteProfile("[CHART]\nSelection = Default\n");
  ASSERT_TRUE(StartProgram());
  FSkorvelanDoc* document = GetSkorvelanDoc();
  ASSERT_NE(document->GetCurrentChart(), nullptr);
  EXPECT_TRUE(document->GetCurrentChart()->IsDefault());
  for (const auto& box : platform::testing::ShownMessageBoxes())
    EXPECT_EQ(box.text.rfind("W0721", 0), 0u) << box.text;
  bool initialised = false;
  for (const std::string& line : LogLines()) initialised = initialised || line.find("I0100") != std::string::npos;
  EXPECT_TRUE(initialised) << "I0100 logged, not E0002";
}

// A competition flight's declared task comes zoned and scored, with no internal error.
TEST_F(FlightEndToEnd, ACompetitionFlightsDeclaredTaskIsScoredWithItsZones) {
  if (!fs::exists(kSamples)) FAIL() << "no sample IGC files at " << kSamples;
  ASSERT_TRUE(StartProgram());
  FSkorvelanDoc* document = GetSkorvelanDoc();
  platform::testing::ForgetShownMessageBoxes();
  const std::string igc = programFolder.File("0asljd01.igc");
  fs::copy_file(kSamples / "0asljd01.igc", igc);
  Import(igc);
  CFlight* flight = document->GetCurrentFlight();
  ASSERT_NE(flight, nullptr);
  // Corowa, Yerong Creek, Jerilderie, Corowa, as the C records declare it.
  const FTask* task = document->GetCurrentTask();
  ASSERT_NE(task, nullptr);
  ASSERT_EQ(task->GetPointCount(), 4);
  for (int i = 0; i < task->GetPointCount(); ++i) EXPECT_NE(task->GetZone(i), nullptr) << i;
  // Labelled by the names the recorder declared, on the map and the legs alike.
  std::vector<std::string> labels;
  for (int i = 0; i < task->GetPointCount(); ++i) labels.push_back(task->GetPointLabel(i).str());
  EXPECT_EQ(labels, (std::vector<std::string>{"*COR 14", "YERONG C", "JERILDAD", "*COR 14"}));
  EXPECT_EQ(task->GetPointName(1), "YERONG CREEK");
  SavePng(AfxGetMainWnd()->m_hWnd, "declared_task.png");
  ASSERT_NE(flight->GetPerformance(), nullptr);
  EXPECT_GT(flight->GetPerformance()->GetAchievedDistance(), 0);
  for (const auto& box : platform::testing::ShownMessageBoxes())
    EXPECT_EQ(box.text.find("E0501"), std::string::npos) << box.text;
}
