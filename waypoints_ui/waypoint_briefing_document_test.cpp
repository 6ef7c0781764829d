// The waypoint briefing: its title, font, the map square around the waypoint and the six
// labelled lines of the waypoint's details.
#include "waypoints_ui/waypoint_briefing_document.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "foundation/test_block_files.h"
#include "graphics/test_application.h"
#include "platform/testing/pdf_reading.h"
#include "platform/testing/print_dialog_script.h"
#include "ui/maxima_paragraph.h"
#include "waypoints_ui/waypoint_dialog_test_support.h"
#include "waypoints/waypoint_record.h"

namespace {

// Gathers the paragraphs in the cursor's order, so that a test can index them. The list holds bare
// pointers and is of use only while the document lives.
std::vector<FParagraph*> Paragraphs(FTextDocument& document) {
  std::vector<FParagraph*> list;
  for (FParagraphCursor cursor(&document, nullptr); cursor.Next();) list.push_back(cursor.GetParagraph());
  return list;
}

// The record dialog of a stored record, as a caller outside the edit and inspect dialogs opens it.
class RecordDialog : public FWaypointRecordDialog {
 public:
  // The base constructor takes no record, so it is handed over afterwards through SetRecord, and
  // the caller's pointer is empty from then on.
  RecordDialog(const FWaypoint& waypoint, std::unique_ptr<CWaypointRecord> record)
      : FWaypointRecordDialog(waypoint, 0, kPlaceCentre) {
    SetRecord(std::move(record));
  }
};

using WaypointBriefingPrint = WaypointDialogTest;

}  // namespace

// Goes the whole way from the Print button to the text of the printed pages, where the other tests
// look at the briefing object alone.
TEST_F(WaypointBriefingPrint, PrintOfTheRecordDialogPrintsTheWaypointsBriefing) {
  std::unique_ptr<CWaypointRecord> record = Table()->GetRecordByName("Lasham", TRUE);
  ASSERT_NE(record, nullptr);
  // A copy, taken before the record is moved into the dialog on the next line.
  const FWaypoint waypoint = record->GetWaypoint();
  RecordDialog dialog(waypoint, std::move(record));
  const std::string pdf = programFolder.File("waypoint.pdf");
  Run(dialog, [&](HWND window) {
    ASSERT_TRUE(::IsWindowVisible(::GetDlgItem(window, FWaypointRecordDialog::kPrintId)));
    // The output file is arranged before the click, because the click is what starts the print.
    platform::testing::PrintNextToPdf(pdf);
    Click(window, FWaypointRecordDialog::kPrintId);
  });
  const std::vector<platform::testing::PdfPage> pages = platform::testing::ReadPdfPages(pdf);
  ASSERT_FALSE(pages.empty());
  std::string text;
  // The pages are joined, so the check does not depend on which page holds a word.
  for (const auto& page : pages) text += platform::testing::PageText(page) + "\n";
  for (const char* word : {"Waypoint - Lasham", "Label:", "LSH", "Description:", "Grass", "runway 09/27"})
    EXPECT_NE(text.find(word), std::string::npos) << word << " in " << text;
  // A picture is written only when the environment variable names a folder; the result of the test
  // does not depend on it.
  if (const char* keep = std::getenv("SKORVELAN_SAVE_PNG"))
    platform::testing::RasterisePdfPageInColour(pdf, static_cast<int>(pages.size()), 127, std::string(keep) + "/waypoint_briefing.png");
}

// Checks the built paragraphs without printing. The map must be a square of 37,600 m centred on
// the grid point, so here it runs from 451200 to 488800 east and from 122200 to 159800 north.
TEST(WaypointBriefing, AMapOfThirtySevenKilometresAndSixLabelledLines) {
  StartedApplication started;
  const FWaypoint waypoint(FGeoPoint(51.1875, -1.0325), FGridPoint(470000, 141000), "LAS", "Lasham");
  CWaypointRecord record(waypoint);
  record.SetType("A,L");
  record.SetDescription("Gliding centre");
  record.SetSource("sites.cup");
  FWaypointbriefDocument briefing(&record);
  EXPECT_EQ(briefing.GetTitle().str(), "Waypoint - Lasham");
  EXPECT_EQ(briefing.GetFontHeight(), 36);
  EXPECT_EQ(briefing.GetId(), 1);

  const auto paragraphs = Paragraphs(briefing);
  ASSERT_EQ(paragraphs.size(), 2u);
  // The map has to come first and the details second; each cast is asserted before its pointer is
  // used.
  auto* map = dynamic_cast<ROroParagraph*>(paragraphs[0]);
  ASSERT_NE(map, nullptr);
  EXPECT_NEAR(map->GetMapArea().Width(), 37600, 1e-6);
  EXPECT_NEAR(map->GetMapArea().Height(), 37600, 1e-6);
  EXPECT_NEAR(map->GetMapArea().GetCentre().GetX(), 470000, 1e-6);
  EXPECT_NEAR(map->GetMapArea().GetCentre().GetY(), 141000, 1e-6);
  EXPECT_EQ(map->GetName().str(), "Waypoint - Lasham");

  auto* details = dynamic_cast<FMaximaParagraph*>(paragraphs[1]);
  ASSERT_NE(details, nullptr);
  std::vector<std::string> lines;
  for (POSITION pos = details->GetLines().GetHeadPosition(); pos;) lines.push_back(details->GetLines().GetNext(pos).str());
  // The order of the lines is part of the check. The coordinates are compared with the point's own
  // Format, so a change of that notation does not break the test.
  EXPECT_EQ(lines, (std::vector<std::string>{"Label:\tLAS", "Name:\tLasham", "Coordinates:\t" + waypoint.GetGeoPoint().Format().str(),
                                             "Type:\tA,L", "Description:\tGliding centre", "Source:\tsites.cup"}));
  // Spacing 30, a gap of 10 above every line, the values wrapped in their column.
  EXPECT_EQ(details->GetSpacingBefore(), 30);
  EXPECT_EQ(details->GetFormat().GetValueAt(3), 10);
  // The constructor's last format value, the wrapped-columns and every-line-gap flags combined.
  EXPECT_EQ(details->GetFlags(), 0x30);
}

// A null record is a permitted argument: the constructor returns before it adds the map or the
// details.
TEST(WaypointBriefing, WithoutARecordOnlyTheTitleIsThere) {
  StartedApplication started;
  FWaypointbriefDocument briefing(nullptr);
  EXPECT_EQ(briefing.GetTitle().str(), "Waypoint");
  EXPECT_TRUE(Paragraphs(briefing).empty());
}
