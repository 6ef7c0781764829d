// Task > Briefing on a task of three sites of the first chart, printed from the briefing
// dialog to a PDF file: the header names the task and its length, the table's headings follow
// the map page, and the map shows the task's legs.
// The fixture stages the checkout's data/ (SKORVELAN_SOURCE_DIR).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/skorvelan_doc.h"
#include "app/string_ids.h"
#include "graphics/text_extent.h"
#include "messages/update_hints.h"
#include "platform/testing/file_dialog_script.h"
#include "platform/testing/pdf_reading.h"
#include "platform/testing/print_dialog_script.h"
#include "platform/testing/worker_thread.h"
#include "platform/win/focus.h"
#include "tasks/task.h"
#include "tests/briefing_task_program.h"
#include "tests/running_program.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"
#include "waypoints/waypoint_merge.h"
#include "waypoints_ui/waypoint_merge_windows.h"
#include "waypoints/waypoints.h"

namespace {

// The sites' positions in degrees, from the file's degrees and minutes.
struct Site {
  const char* label;
  double latitude, longitude;
};
constexpr Site kTask[] = {{"LAS", 51 + 11.250 / 60, -(1 + 1.950 / 60)},
                          {"DUN", 51 + 52.000 / 60, -(0 + 32.900 / 60)},
                          {"NYM", 51 + 42.810 / 60, -(2 + 17.028 / 60)}};

// The great-circle distance on the mean Earth sphere, in kilometres.
double HaversineKm(const Site& a, const Site& b) {
  constexpr double kRadian = 3.14159265358979323846 / 180;
  const double dLat = (b.latitude - a.latitude) * kRadian;
  const double dLon = (b.longitude - a.longitude) * kRadian;
  const double h = std::sin(dLat / 2) * std::sin(dLat / 2) +
                   std::cos(a.latitude * kRadian) * std::cos(b.latitude * kRadian) * std::sin(dLon / 2) * std::sin(dLon / 2);
  return 2 * 6371.0 * std::asin(std::sqrt(h));
}

class TaskBriefing : public running_program::BriefingTaskProgram {
 protected:
  static std::vector<std::string> Rows(HWND dialog) {
    std::vector<std::string> rows;
    const HWND list = ::GetDlgItem(dialog, 10109);
    const int count = static_cast<int>(::SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      char text[16] = {};
      ::SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      rows.push_back(text);
    }
    return rows;
  }
  static void Click(HWND dialog, int id) { ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
};

}  // namespace

TEST_F(TaskBriefing, TaskBriefingPrintsTheTaskHeadingItsLengthAndAMapOfTheTask) {
  StageChartsWithoutReferenceData();
  FSkorvelanDoc* document = StartProgram();
  ASSERT_NE(document, nullptr);
  platform::testing::ChooseFiles({programFolder.File("pilot.wpt")});
  Command(kCmdNewWaypointFile);
  FWaypoints* table = document->GetChartWaypoints();
  ASSERT_NE(table, nullptr);
  const std::string sites = programFolder.File("sites.cup");
  std::ofstream(sites, std::ios::binary) << running_program::kBriefingSites;
  FWaypointMerge(sites.c_str(), BoxReportSink(), StatusBarProgress(), WaypointMergeWindows()).Merge(table, FWaypointMergeSettings());
  document->UpdateAllViews(nullptr, kHintWaypointsChanged);
  Run(200);

  auto* task = new FTask(FALSE, document->GetProjectionId());
  for (const Site& site : kTask) ASSERT_TRUE(task->AppendWaypointByLabel(table, site.label)) << site.label;
  task->MakeName(TRUE);
  document->SetCurrentTask(task, nullptr);
  Run(200);
  EXPECT_EQ(document->GetChartAirspace(), nullptr) << "a chart without an airspace file still briefs";
  const std::string name = document->GetCurrentTask()->GetName().str();
  ASSERT_FALSE(name.empty());

  const std::string pdf = programFolder.File("briefing.pdf");
  std::vector<std::string> rows;
  platform::testing::WhenNextDialogStarts([&](HWND dialog) {
    SavePng(dialog, "task_briefing_dialog.png");
    const HWND list = ::GetDlgItem(dialog, 10109);
    const int count = static_cast<int>(::SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      char text[16] = {};
      ::SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      rows.push_back(text);
    }
    platform::testing::PrintNextToPdf(pdf);
    ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(9268, BN_CLICKED), 0);
    return IDCANCEL;
  });
  Command(kCmdTaskBriefing);
  EXPECT_EQ(rows, (std::vector<std::string>{"00A", "01A", "02A"}));
  EXPECT_EQ(document->GetCurrentTask()->GetName().str(), name) << "Print without a new name keeps the task's name";

  const std::vector<platform::testing::PdfPage> pages = platform::testing::ReadPdfPages(pdf);
  ASSERT_FALSE(pages.empty()) << "the briefing was printed";
  std::string text;
  for (const auto& page : pages) text += platform::testing::PageText(page) + "\n";
  EXPECT_NE(text.find("Task:"), std::string::npos) << text;
  EXPECT_NE(text.find(name), std::string::npos) << text;
  // The heading gives the task's length: the legs' lengths on the sphere, added up.
  double total = 0;
  for (int leg = 1; leg < 3; ++leg) total += HaversineKm(kTask[leg - 1], kTask[leg]);
  bool found = false;
  for (const auto& word : pages[0].words) {
    if (word.text.size() < 2 || word.text[0] != '(') continue;
    const double value = std::strtod(word.text.c_str() + 1, nullptr);
    if (std::abs(value - total) <= 0.15 + total * 0.003) found = true;
  }
  EXPECT_TRUE(found) << total << " km in " << text;
  // The table's heading band under the map.
  for (const char* word : {"Label", "Name", "Lat", "Length", "Track"})
    EXPECT_NE(text.find(word), std::string::npos) << word << " in " << text;

  // The map page: the square around the task hangs from the body's top, the whole body wide.
  // The middle of the first leg lies in the task's colour.
  const std::string keep = std::getenv("SKORVELAN_SAVE_PNG") ? std::string(std::getenv("SKORVELAN_SAVE_PNG")) + "/task_briefing_page1.png" : std::string();
  FGridRect area = document->GetCurrentTask()->GetBounds();
  area.Inflate(15000, 15000);
  area.MatchAspect(188, 188);
  // Tenths of a millimetre to pixels at 127 per inch: one pixel is two tenths.
  const double left = (35 + 100) / 2.0, top = (25 + 190) / 2.0, side = 1880 / 2.0;
  const FGridPoint a = table->GetWaypointByLabel("LAS").GetGridPoint();
  const FGridPoint b = table->GetWaypointByLabel("DUN").GetGridPoint();
  const double mx = (a.GetX() + b.GetX()) / 2, my = (a.GetY() + b.GetY()) / 2;
  const int px = static_cast<int>(left + (mx - area.Left()) / area.Width() * side);
  const int py = static_cast<int>(top + (area.Top() - my) / area.Height() * side);
  // Rendered on a worker while the rows below are read: each rendering decodes the whole map.
  platform::testing::PdfColourRaster page;
  platform::testing::WorkerThread colour([&] {
    page = platform::testing::RasterisePdfPageInColour(pdf, 1, 127, keep, platform::testing::PdfPixelArea{px - 6, py - 6, 13, 13});
  });

  // Each turn point's row shows its label and name on paper, over the row's colour. The rows'
  // words of a page are rendered together, and only they.
  std::vector<const platform::testing::PdfWord*> words;
  std::map<int, platform::testing::PdfPixelArea> rowsOfPage;
  for (const char* label : {"LAS", "DUN", "NYM", "Lasham", "Dunstable", "Nympsfield"}) {
    const platform::testing::PdfWord* word = nullptr;
    for (const auto& page : pages)
      for (const auto& w : page.words)
        if (w.text == label) word = &w;
    ASSERT_NE(word, nullptr) << label << " in " << text;
    words.push_back(word);
    rowsOfPage[word->page] = platform::testing::Union(rowsOfPage[word->page], platform::testing::PixelsOfWord(*word));
  }
  for (const platform::testing::PdfWord* word : words) {
    const platform::testing::PdfRaster paper = platform::testing::RasterisePdfPage(pdf, word->page, rowsOfPage[word->page]);
    int dark = 0;
    for (int y = static_cast<int>(platform::testing::PointsToTenthMm(word->yMin)); y < platform::testing::PointsToTenthMm(word->yMax); ++y)
      for (int x = static_cast<int>(platform::testing::PointsToTenthMm(word->xMin)); x < platform::testing::PointsToTenthMm(word->xMax); ++x)
        dark += paper.Dark(x, y);
    EXPECT_GT(dark, 20) << word->text << " is printed but not visible";
  }

  colour.Join();
  ASSERT_GT(page.width, 0);
  int coloured = 0;
  for (int y = py - 6; y <= py + 6; ++y)
    for (int x = px - 6; x <= px + 6; ++x) {
      const unsigned c = page.At(x, y);
      const int r = (c >> 16) & 255, g = (c >> 8) & 255, bl = c & 255;
      if (r > 200 && g > 200 && bl < 180) ++coloured;
    }
  EXPECT_GT(coloured, 0) << "the first leg drawn in the task's yellow about (" << px << ", " << py << ")";
}

TEST_F(TaskBriefing, DrillShowsTheDescriptionsAndTheNameIsKeptUnlessChangedToSomethingNotBlank) {
  FSkorvelanDoc* document = StartWithTask();
  ASSERT_NE(document, nullptr);
  const std::string name = document->GetCurrentTask()->GetName().str();
  std::vector<std::string> drilled, back;
  int selection = 0;
  bool focusOnOk = false;
  platform::testing::WhenNextDialogStarts([&](HWND dialog) {
    Click(dialog, 9154);
    drilled = Rows(dialog);
    SavePng(dialog, "task_briefing_drilled.png");
    // A click on a row at the description level selects nothing and hands the focus to OK.
    const HWND list = ::GetDlgItem(dialog, 10109);
    ::SendMessage(list, LB_SETCURSEL, 2, 0);
    ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(10109, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    selection = static_cast<int>(::SendMessage(list, LB_GETCURSEL, 0, 0));
    focusOnOk = ::GetFocus() == ::GetDlgItem(dialog, IDOK);
    Click(dialog, 9154);
    back = Rows(dialog);
    Click(dialog, IDOK);
    return 99;
  });
  Command(kCmdTaskBriefing);
  EXPECT_EQ(drilled, (std::vector<std::string>{"00A", "00B", "01A", "01B", "02A", "02B"}));
  EXPECT_EQ(selection, -1);
  EXPECT_TRUE(focusOnOk);
  EXPECT_EQ(back, (std::vector<std::string>{"00A", "01A", "02A"}));
  EXPECT_EQ(document->GetCurrentTask()->GetName().str(), name) << "OK without a change keeps the name";

  // Blanks are refused with W0221 and the dialog stays; a real name is taken on OK.
  bool stayed = false;
  BOOL cancelEnabled = FALSE;
  platform::testing::ForgetShownMessageBoxes();
  platform::testing::WhenNextDialogStarts([&](HWND dialog) {
    ::SetDlgItemText(dialog, 291, "   ");
    cancelEnabled = ::IsWindowEnabled(::GetDlgItem(dialog, 1292));
    Click(dialog, IDOK);
    stayed = ::IsWindow(dialog) && ::IsWindowVisible(dialog);
    ::SetDlgItemText(dialog, 291, "  Three Counties  ");
    Click(dialog, IDOK);
    return 99;
  });
  Command(kCmdTaskBriefing);
  EXPECT_TRUE(cancelEnabled) << "a change of name enables Cancel";
  EXPECT_TRUE(stayed);
  bool warned = false;
  for (const auto& box : platform::testing::ShownMessageBoxes())
    if (box.text.find("W0221  Warning - 'TASK NAME' must contain at least 1 character(s).") != std::string::npos) warned = true;
  EXPECT_TRUE(warned);
  EXPECT_EQ(document->GetCurrentTask()->GetName().str(), "Three Counties");
}

// Eight-letter labels: the label column holds them whole, and the buttons stay inside the dialog
// with a margin, the left ones too after the list drops its scroll bar.
TEST_F(TaskBriefing, LongLabelsFitTheLabelColumnAndTheButtonsStayInside) {
  FSkorvelanDoc* document = StartWithSites();
  ASSERT_NE(document, nullptr);
  const std::string sites = programFolder.File("long.cup");
  std::ofstream(sites, std::ios::binary)
      << "name,code,country,lat,lon,elev,style,rwdir,rwlen,freq,desc\r\n"
         "\"Lockhart Hill\",\"LOCKHART\",UK,5130.000N,00100.000W,120.0m,1,,,,\"\"\r\n"
         "\"Ardlethan\",\"ARDLETHA\",UK,5140.000N,00120.000W,140.0m,1,,,,\"\"\r\n";
  FWaypointMerge(sites.c_str(), BoxReportSink(), StatusBarProgress(), WaypointMergeWindows()).Merge(document->GetChartWaypoints(), FWaypointMergeSettings());
  auto* task = new FTask(FALSE, document->GetProjectionId());
  for (const char* label : {"LOCKHART", "ARDLETHA", "LAS"})
    ASSERT_TRUE(task->AppendWaypointByLabel(document->GetChartWaypoints(), label)) << label;
  task->MakeName(TRUE);
  document->SetCurrentTask(task, nullptr);
  Run(200);

  RECT client{};
  RECT column{};
  std::map<int, RECT> buttons;
  int needed = 0;
  platform::testing::WhenNextDialogStarts([&](HWND dialog) {
    SavePng(dialog, "task_briefing_long_labels.png");
    ::GetClientRect(dialog, &client);
    const auto inDialog = [dialog](int id) {
      RECT r{};
      ::GetWindowRect(::GetDlgItem(dialog, id), &r);
      ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
      return r;
    };
    column = inDialog(351);
    for (int id : {IDOK, 1292, 9268, 9154}) buttons[id] = inDialog(id);
    // The text with the fields' margin, a colon's width, on each side.
    FMeasuringDC measure(CWnd::FromHandle(dialog));
    for (const char* label : {"LOCKHART", "ARDLETHA"})
      needed = std::max<int>(needed, GetDCTextExtent(measure.Get(), CString(":") + label + ":").cx);
    Click(dialog, IDOK);
    return 99;
  });
  Command(kCmdTaskBriefing);
  ASSERT_GT(needed, 0);
  // Cut texts end in an ellipsis: a text shows whole only in a room wider than itself.
  EXPECT_GT(column.right - column.left, needed) << "the label column holds LOCKHART and ARDLETHA whole";
  for (const auto& [id, r] : buttons) {
    EXPECT_GT(r.left, client.left) << id;
    EXPECT_LT(r.right, client.right) << id;
    EXPECT_LT(r.bottom, client.bottom) << id;
  }
  EXPECT_LT(buttons[IDOK].right, buttons[1292].left) << "OK and Cancel side by side";
  EXPECT_LT(buttons[1292].right, buttons[9268].left);
}
