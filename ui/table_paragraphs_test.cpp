// Column-heading and data-row paragraphs printed from a real table dialog's headings: the band
// and row sizes, page ends, and tables without headings.
#include "ui/column_heading_paragraph.h"
#include "ui/data_row_paragraph.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "graphics/application.h"
#include "ui/dialog_test_support.h"
#include "ui/print_status.h"
#include "ui/text_document.h"
#include "ui/text_document_test_support.h"
#include "ui/ui_test_support.h"
#include "foundation/entity.h"
#include "platform/testing/main_window_stand_in.h"
#include "platform/testing/pdf_reading.h"
#include "platform/testing/print_dialog_script.h"
#include "platform/testing/temporary_folder.h"

using namespace platform::testing;

namespace {

// Two headings stand side by side, from 10 to 110 and from 110 to 210, together as wide as the
// list. The first holds two labels and the second one, which is why the tests expect two lines in
// a row and three labels in a band.
const char* const kTable =
    "dialog\t921\t0\t0\t240\t120\tWS_POPUP|WS_CAPTION\tTable\n"
    "control\tStatic\t351\t10\t5\t100\t24\tWS_VISIBLE\t\n"
    "control\tStatic\t1110\t12\t6\t96\t10\tWS_VISIBLE\t%F,Pilot,,0,,,(S,,,:)\n"
    "control\tStatic\t1111\t12\t16\t96\t10\tWS_VISIBLE\t%F,Height,Height,1,,,\n"
    "control\tStatic\t353\t110\t5\t100\t24\tWS_VISIBLE\t\n"
    "control\tStatic\t1112\t112\t6\t96\t10\tWS_VISIBLE\t%F,Glider,,0,,,(S,,,:)\n"
    "control\tListBox\t10109\t10\t30\t200\t80\tWS_VISIBLE\n";

class TableParagraphs : public ::testing::Test {
 protected:
  void SetUp() override {
    AnswerErrorBoxes();
    ASSERT_TRUE(dialog_.CreateIndirect(&dialog_.dialogTemplate));
    columns_.Add(new FColumnHeading(&dialog_, 351, FIntegerList::FromValues(1110, 1111), 10109));
    columns_.Add(new FColumnHeading(&dialog_, 353, FIntegerList::FromValues(1112), 10109));
  }
  void TearDown() override { dialog_.DestroyWindow(); }

  // Constructed first and destroyed last, so the application object outlives the dialog.
  FApplication app_;
  HookDialog dialog_{kTable};
  FColumnHeadingList columns_;
};

TEST_F(TableParagraphs, ADataRowIsItsLinesHighAndNoWiderThanTheBody) {
  LayoutDC printer(MM_LOMETRIC);
  const int h = printer.LineHeight();
  for (int bodyWidth : {1880, 300}) {
    FDatarowParagraph row(nullptr, nullptr, &columns_, 0);
    EXPECT_TRUE(row.GetDesignRect().IsUndefined());
    row.Prepare(&printer.dc, SIZE{bodyWidth, 2574}, FALSE);
    // Read inside the loop and after Prepare, which is given a different body width on each pass.
    const LONG lastRight = row.GetHeadings().GetHeading(1)->GetColumnRect().right;
    const FRect rect = row.GetRowRect(&printer.dc, SIZE{bodyWidth, 2574});
    // The two lines come from the first heading's two labels. With a line height of 40 the row is
    // 2 * 40 + 15 = 95 high; its width ends 15 past the last column unless the body is narrower.
    EXPECT_EQ(rect, FRect(0, 0, std::min<LONG>(lastRight + 15, bodyWidth), 2 * h + 15)) << bodyWidth;
    const FPrintStatus placed = row.Place(&printer.dc, FPrintStatus(RECT{0, 0, bodyWidth, -2574}));
    EXPECT_TRUE(placed.IsComplete());
    // In MM_LOMETRIC y grows upwards, so a depth down the page is negative, while the row
    // rectangle and the measured size are positive.
    EXPECT_EQ(placed.GetDepth(), -(2 * h + 15));
    EXPECT_EQ(placed.GetUsedWidth(), rect.right);
    EXPECT_EQ(row.Measure(&printer.dc, SIZE{bodyWidth, 2574}).cy, 2 * h + 15);
  }
  // The screen's columns are not touched by printing.
  EXPECT_LT(columns_.GetHeading(1)->GetColumnRect().bottom, 100);
}

TEST_F(TableParagraphs, AHeadingBandThatDoesNotFitMovesOnUnlessThePageIsEmpty) {
  LayoutDC printer(MM_LOMETRIC);
  FColumnheadingParagraph band(&columns_, 0);
  band.Prepare(&printer.dc, SIZE{1880, 2574}, TRUE);
  const FRect rect = band.GetBandRect(1880, -100);
  // The difference drops the top of -100 passed in, so the height can be compared with placements
  // that start elsewhere.
  const LONG height = rect.bottom - rect.top;
  ASSERT_LT(height, 0);  // downwards on the printer
  // Stretched: the last heading ends half an average character short of the body.
  TEXTMETRIC tm{};
  printer.dc.GetTextMetrics(&tm);
  // With an average character width of 18 the edge is 1880 - 9 = 1871.
  EXPECT_EQ(band.GetHeadings().GetHeading(1)->GetColumnRect().right, 1880 - tm.tmAveCharWidth / 2);

  // The page ends at -50 and is used down to -20, which leaves 30 units, less than the band needs;
  // Place hands the depth back unchanged and draws no text.
  FPrintStatus low(RECT{0, 0, 1880, -50});
  low.SetDepth(-20);
  const FPrintStatus unchanged = band.Place(&printer.dc, low);
  EXPECT_EQ(unchanged.GetDepth(), -20);
  EXPECT_TRUE(printer.Calls("TextOut").empty());
  // On an unused page the band is drawn although it runs past -50, since moving on to another page
  // of the same size would never make it fit.
  const FPrintStatus forced = band.Place(&printer.dc, FPrintStatus(RECT{0, 0, 1880, -50}));
  EXPECT_TRUE(forced.IsComplete());
  EXPECT_EQ(forced.GetDepth(), height);
  EXPECT_EQ(forced.GetUsedWidth(), 1880);
  EXPECT_EQ(printer.Calls("TextOut").size(), 3u);  // the three labels
  const SIZE measured = band.Measure(&printer.dc, SIZE{1880, 2574});
  EXPECT_EQ(measured.cx, 1880);
  EXPECT_EQ(measured.cy, -height);
}

TEST_F(TableParagraphs, WithoutHeadingsTheBandHasNoHeightAndTheRowIsUndefined) {
  LayoutDC printer(MM_LOMETRIC);
  FColumnHeadingList none;
  FColumnheadingParagraph band(&none, 0);
  EXPECT_EQ(band.GetBandRect(1880, -40), FRect(0, -40, 1880, -40));
  FDatarowParagraph row(nullptr, nullptr, &none, 20);
  EXPECT_TRUE(row.GetRowRect(&printer.dc, SIZE{1880, 2574}).IsUndefined());
  // A row with nothing to draw ends its paragraph where it stands, on any page.
  FTextDocument document("Table", 1);
  document.AddParagraph(new FColumnheadingParagraph(&none, 0));
  document.AddParagraph(new FDatarowParagraph(nullptr, nullptr, &none, 20));
  FPrintStatus page(RECT{0, 0, 1880, -2574});
  const FPrintStatus done = document.LayoutPage(&printer.dc, page);
  EXPECT_TRUE(done.IsComplete());
  // Only the 20 given to the second paragraph moves the depth, as neither the band nor the row
  // adds any height: 0 - 20 = -20.
  EXPECT_EQ(done.GetDepth(), -20);
  EXPECT_TRUE(printer.Calls("FillRect").empty());
}

// A row of the table: a pilot, a height and a glider. Its cell drawing fills what it is given,
// as a thumbnail column does; on paper only its row symbol is asked for.
class Flight : public FEntity {
 public:
  // Column 1111 gets an empty text, so each row contributes just two words to look for.
  CString GetString(int column) const override {
    return column == 1110 ? "Ardwell" : column == 1112 ? "Discus" : CString();
  }
  void Draw(CDC* dc, const RECT& rect, int) override {
    HBRUSH black = ::CreateSolidBrush(RGB(0, 0, 0));
    ::FillRect(dc->m_hDC, &rect, black);
    ::DeleteObject(black);
  }
  void DrawRowSymbol(CDC*, const RECT& row) override { symbolRows.push_back(FRect(row)); }
  std::vector<FRect> symbolRows;
};

// Printed rows are filled with the row colour and their fields drawn over it: on paper each
// field's text shows dark on the field's white.
TEST_F(TableParagraphs, PrintedDataRowsShowTheirFieldsOverTheRowColour) {
  MainWindowStandIn main;
  TemporaryFolder folder;
  const std::string pdf = folder.File("rows.pdf");
  // Declared before the document, whose paragraphs are given their addresses, so both rows outlive
  // it.
  Flight first, second;
  FTextDocument document("Table", 1);
  document.AddParagraph(new FColumnheadingParagraph(&columns_, 20));
  const RECT client = {0, 0, 200, 20};
  document.AddParagraph(new FDatarowParagraph(&client, &first, &columns_, 10));
  document.AddParagraph(new FDatarowParagraph(&client, &second, &columns_, 2));
  // Applies to the print that follows, so it has to come before Print.
  PrintNextToPdf(pdf);
  document.Print();
  const std::vector<PdfPage> pages = ReadPdfPages(pdf);
  ASSERT_EQ(pages.size(), 1u);
  const PdfRaster paper = RasterisePdfPage(pdf, 1);
  ASSERT_GT(paper.width, 0);
  int shown = 0;
  for (const PdfWord& word : pages[0].words) {
    if (word.text != "Ardwell" && word.text != "Discus") continue;
    // The PDF's text can list a word even if a fill has covered it, so visibility is judged from
    // the picture: dark points are counted at steps of a tenth of a millimetre within the word's
    // box.
    int dark = 0;
    for (int y = static_cast<int>(PointsToTenthMm(word.yMin)); y < PointsToTenthMm(word.yMax); ++y)
      for (int x = static_cast<int>(PointsToTenthMm(word.xMin)); x < PointsToTenthMm(word.xMax); ++x)
        dark += paper.Dark(x, y);
    EXPECT_GT(dark, 20) << word.text << " is printed but not visible";
    ++shown;
  }
  // Two words in each of two rows; the heading labels are passed over by the loop.
  EXPECT_EQ(shown, 4) << PageText(pages[0]);
  EXPECT_EQ(first.symbolRows.size(), 1u);
  EXPECT_EQ(second.symbolRows.size(), 1u);
  if (const char* keep = std::getenv("SKORVELAN_SAVE_PNG"))
    RasterisePdfPageInColour(pdf, 1, 127, std::string(keep) + "/table_rows.png");
}

}  // namespace
