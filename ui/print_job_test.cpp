// Text documents printed through the print dialog to real PDF files, read back with the PDF
// tools: page sizes, the header, body and footer where the page layout puts them, page labels,
// rows cut into sheets at column boundaries, the paper warning, cancelling and failures.
#include "ui/print_job.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "foundation/integer_list.h"
#include "graphics/application.h"
#include "messages/private_messages.h"
#include "platform/core/clock.h"
#include "platform/gdi/object_table.h"
#include "platform/testing/main_window_stand_in.h"
#include "platform/testing/pdf_reading.h"
#include "platform/testing/print_dialog_script.h"
#include "platform/testing/temporary_folder.h"
#include "ui/paragraph.h"
#include "ui/maxima_paragraph.h"
#include "ui/text_document_test_support.h"
#include "ui/print_status.h"
#include "ui/string_ids.h"
#include "ui/text_document.h"
#include "ui/ui_test_support.h"

using namespace platform::testing;

namespace {

constexpr std::int64_t kMay29th2026Noon = 1780056000000;  // 2026-05-29 12:00 UTC

// A briefing-like document: a footer text, a font height and column boundaries of its own.
class Briefing : public FTextDocument {
 public:
  explicit Briefing(int fontHeight = 0) : FTextDocument("Task briefing", 1), fontHeight_(fontHeight) {}
  CString GetFooterText() const override { return "Lasham"; }
  int GetFontHeight() const override { return fontHeight_; }
  FIntegerList* GetColumnBoundaries(CDC*) override {
    if (boundaries.empty()) return nullptr;
    auto* list = new FIntegerList;
    for (int x : boundaries) list->AddValue(x);
    return list;
  }
  std::vector<int> boundaries;

 private:
  int fontHeight_;
};

// Positions on the paper in tenths of a millimetre, from its top-left corner.
struct Place {
  double x, y;
};
Place TopLeft(const PdfWord& word) { return {PointsToTenthMm(word.xMin), PointsToTenthMm(word.yMin)}; }
Place TopRight(const PdfWord& word) { return {PointsToTenthMm(word.xMax), PointsToTenthMm(word.yMin)}; }

// The last word of the page with the text.
const PdfWord* Find(const PdfPage& page, const std::string& text) {
  const PdfWord* found = nullptr;
  for (const PdfWord& word : page.words)
    if (word.text == text) found = &word;
  return found;
}

// Logical page units to the paper: the origin lies 3.5 mm across and 2.5 mm down.
constexpr double kAcross = 35, kDown = 25;

class PrintJobTest : public ::testing::Test {
 protected:
  PrintJobTest() {
    platform::SetFixedClock(kMay29th2026Noon);
    AnswerErrorBoxes();
  }
  std::string Pdf(const char* name) const { return folder.File(name); }

  FApplication app{"Skorvelan"};
  MainWindowStandIn main;
  TemporaryFolder folder;
};

TEST_F(PrintJobTest, APortraitPageHasItsHeaderBodyAndFooterWhereTheLayoutPutsThem) {
  Briefing document;
  document.AddParagraph(FParagraph::FParagraphFromText("Wave expected over the ridge", 0, 0, 0));
  const std::string file = Pdf("portrait.pdf");
  PrintNextToPdf(file);
  document.Print();

  EXPECT_TRUE(ShownBoxTexts().empty());
  const auto progress = main.Messages(WM_PROGRESS_BEGIN, WM_PROGRESS_END);
  ASSERT_EQ(progress.size(), 2u);
  EXPECT_EQ(progress[0].message, WM_PROGRESS_BEGIN);
  EXPECT_EQ(progress[0].wParam, kIdsPrinting);
  EXPECT_EQ(progress[0].lParam, 0);
  EXPECT_EQ(progress[1].message, WM_PROGRESS_END);

  const std::vector<PdfPage> pages = ReadPdfPages(file);
  ASSERT_EQ(pages.size(), 1u);
  const PdfPage& page = pages[0];
  EXPECT_NEAR(page.width, 595.3, 0.5);
  EXPECT_NEAR(page.height, 841.9, 0.5);
  const std::string text = PageText(page);
  for (const char* word : {"Skorvelan Task briefing", "29/05/26", "Wave expected over the ridge", "Lasham"})
    EXPECT_NE(text.find(word), std::string::npos) << word;
  EXPECT_EQ(text.find("page"), std::string::npos);

  // The header's text 18 below the box's top (-100), after two blanks at the body's left; the
  // date ends two blanks short of the body's right edge.
  const Place name = TopLeft(*Find(page, "Skorvelan"));
  EXPECT_NEAR(name.x, kAcross + 100 + 17, 5);
  EXPECT_NEAR(name.y, kDown + 118, 5);
  const Place date = TopRight(*Find(page, "29/05/26"));
  EXPECT_NEAR(date.x, kAcross + 1980 - 21, 5);
  EXPECT_NEAR(date.y, kDown + 118, 5);
  // The body starts at (100, -190); the footer's text at -2764 - 26.
  const Place body = TopLeft(*Find(page, "Wave"));
  EXPECT_NEAR(body.x, kAcross + 100, 5);
  EXPECT_NEAR(body.y, kDown + 190, 5);
  const Place footer = TopLeft(*Find(page, "Lasham"));
  EXPECT_NEAR(footer.x, kAcross + 100, 5);
  EXPECT_NEAR(footer.y, kDown + 2790, 5);

  // The job is named as the header names it.
  EXPECT_EQ(PdfTitle(file), "Skorvelan Task briefing");
  const std::string fonts = PdfFontTable(file);
  EXPECT_NE(fonts.find("LiberationSans-Bold"), std::string::npos) << fonts;
  EXPECT_NE(fonts.find(" yes "), std::string::npos) << fonts;
  EXPECT_TRUE(PdfStructureIsSound(file));

  // The header box and the footer's rule, drawn: dark at their lines, white inside the box.
  const PdfRaster image = RasterisePdfPage(file, 1);
  ASSERT_GT(image.width, 0);
  auto dark = [&](double x, double y) {
    return image.Dark(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
  };
  EXPECT_TRUE(dark(kAcross + 1000, kDown + 102));   // box top, 4 thick from -100
  EXPECT_TRUE(dark(kAcross + 1000, kDown + 174));   // box bottom at -176
  EXPECT_TRUE(dark(kAcross + 102, kDown + 140));    // box left
  EXPECT_FALSE(dark(kAcross + 1000, kDown + 140));  // inside the box, between the texts
  EXPECT_TRUE(dark(kAcross + 1000, kDown + 2774));  // the footer's rule at -2774
  EXPECT_FALSE(dark(kAcross + 1000, kDown + 2760));
  if (const char* save = std::getenv("SKORVELAN_SAVE_PNG")) {
    std::filesystem::copy_file(file, std::string(save) + "/printed_page.pdf",
                               std::filesystem::copy_options::overwrite_existing);
  }
}

TEST_F(PrintJobTest, TheBodyFollowsThePaperOrientationAndTheFontHeight) {
  struct Case {
    short orientation;
    int fontHeight;
    RECT body;
    SIZE page;
    double pointsWide, pointsHigh;
  };
  const Case cases[] = {
      {DMORIENT_PORTRAIT, 0, {100, -190, 1980, -2764}, {2030, 2920}, 595.3, 841.9},
      {DMORIENT_PORTRAIT, 32, {100, -190, 1980, -2772}, {2030, 2920}, 595.3, 841.9},
      {DMORIENT_LANDSCAPE, 0, {100, -190, 2870, -1874}, {2920, 2030}, 841.9, 595.3},
  };
  for (const Case& c : cases) {
    Briefing document(c.fontHeight);
    document.AddParagraph(FParagraph::FParagraphFromText("Ridge", 0, 0, 0));
    FPrintJob job(&document);
    PrintNextToPdf(Pdf("layout.pdf"), DMPAPER_A4, c.orientation);
    ASSERT_EQ(job.EstimateLayout(), 1);
    EXPECT_EQ(Ltrb(job.GetBodyRect()), Ltrb(c.body)) << c.fontHeight;
    EXPECT_EQ(job.GetPageSize().cx, c.page.cx);
    EXPECT_EQ(job.GetPageSize().cy, c.page.cy);

    PrintNextToPdf(Pdf("layout.pdf"), DMPAPER_A4, c.orientation);
    document.Print();
    const std::vector<PdfPage> pages = ReadPdfPages(Pdf("layout.pdf"));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NEAR(pages[0].width, c.pointsWide, 0.5);
    EXPECT_NEAR(pages[0].height, c.pointsHigh, 0.5);
    const double across = c.orientation == DMORIENT_LANDSCAPE ? kDown : kAcross;
    const Place date = TopRight(*Find(pages[0], "29/05/26"));
    // Two blanks and the last digit's side bearing short of the body's right edge.
    EXPECT_NEAR(date.x, across + c.body.right - (c.fontHeight ? 17 : 21), 5);
  }
}

TEST_F(PrintJobTest, PageLabelsAppearOnlyWhenThereIsMoreThanOneSheet) {
  EXPECT_EQ(FPrintJob(nullptr).MakePageLabel(3, -1), "page 3");
  EXPECT_EQ(FPrintJob(nullptr).MakePageLabel(3, 1), "page 3.1");
  EXPECT_EQ(FPrintJob(nullptr).MakePageLabel(12, 0), "page 12.0");

  Briefing document;
  for (int i = 0; i < 60; ++i)
    document.AddParagraph(FParagraph::FParagraphFromText("Line " + CString(std::to_string(i).c_str()), 20, 0, 0));
  const std::string file = Pdf("two.pdf");
  PrintNextToPdf(file);
  document.Print();
  const std::vector<PdfPage> pages = ReadPdfPages(file);
  ASSERT_EQ(pages.size(), 2u);
  for (int n = 1; n <= 2; ++n) {
    const PdfPage& page = pages[static_cast<std::size_t>(n - 1)];
    EXPECT_NE(Find(page, "Skorvelan"), nullptr);
    EXPECT_NE(Find(page, "29/05/26"), nullptr);
    const std::string text = PageText(page);
    EXPECT_NE(text.find("Lasham page " + std::to_string(n)), std::string::npos) << text;
    const PdfWord* label = Find(page, std::to_string(n));
    ASSERT_NE(label, nullptr);
    EXPECT_NEAR(TopRight(*label).x, kAcross + 1980, 5);
    EXPECT_NEAR(TopRight(*label).y, kDown + 2790, 5);
  }
  // Nothing is lost between the pages.
  EXPECT_NE(PageText(pages[0]).find("Line 0 "), std::string::npos);
  EXPECT_NE(PageText(pages[1]).find("Line 59 "), std::string::npos);
}

TEST_F(PrintJobTest, WideRowsAreCutAtTheColumnBoundariesIntoSheets) {
  struct Case {
    std::vector<int> boundaries;
    int indent;          // where the marked word stands in the document
    int sheetWithWord;   // the sheet it shows on
    double xOnSheet;     // its x in the body there
  };
  const Case cases[] = {
      // 0..1000 then 1000..2500: the word at 1100 lands 100 into the second sheet.
      {{0, 1000, 2000, 2500}, 1100, 1, 100},
      // A first column wider than the body still prints, cut at the body, and the row goes on.
      {{0, 2500, 3000}, 2600, 1, 100},
  };
  for (const Case& c : cases) {
    Briefing document;
    document.boundaries = c.boundaries;
    document.AddParagraph(FParagraph::FParagraphFromText("Airfield", 0, 0, 0));
    document.AddParagraph(FParagraph::FParagraphFromText("Didcot", 0, c.indent, -2000));
    const std::string file = Pdf("wide.pdf");
    PrintNextToPdf(file);
    document.Print();
    const std::vector<PdfPage> pages = ReadPdfPages(file);
    ASSERT_EQ(pages.size(), 2u);
    for (std::size_t sheet = 0; sheet < 2; ++sheet) {
      const std::string text = PageText(pages[sheet]);
      EXPECT_NE(text.find("Lasham page 1." + std::to_string(sheet)), std::string::npos) << text;
    }
    // The same paragraphs on each sheet: the first column's word on the first, the far word on
    // the second at its place relative to the sheet's start.
    const PdfWord* word = Find(pages[static_cast<std::size_t>(c.sheetWithWord)], "Didcot");
    ASSERT_NE(word, nullptr);
    EXPECT_NEAR(TopLeft(*word).x, kAcross + 100 + c.xOnSheet, 5);
    EXPECT_NEAR(TopLeft(*Find(pages[0], "Airfield")).x, kAcross + 100, 5);
  }
}

TEST_F(PrintJobTest, FewerThanTwoBoundariesPrintTheRowAsOneSheet) {
  Briefing document;
  document.boundaries = {500};
  for (int i = 0; i < 60; ++i) document.AddParagraph(FParagraph::FParagraphFromText("Ridge", 20, 0, 0));
  const std::string file = Pdf("one.pdf");
  PrintNextToPdf(file);
  document.Print();
  const std::vector<PdfPage> pages = ReadPdfPages(file);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_NE(PageText(pages[1]).find("Lasham page 2"), std::string::npos);
}

TEST_F(PrintJobTest, ATabbedLineTallerThanTheBodyPrintsOnceAndTheRunGoesOn) {
  Briefing document;
  document.AddParagraph(FParagraph::FParagraphFromText("Before", 0, 0, 0));
  document.AddParagraph(FMaximaParagraph::FMaximaParagraphWithFormat(FStringList::Of("WWWW"), FStringList::Of("Tall"),
                                                                     FormatOf({0, 0, 0, 3000, 0})));
  document.AddParagraph(FParagraph::FParagraphFromText("After", 0, 0, 0));
  const std::string file = Pdf("tall.pdf");
  PrintNextToPdf(file);
  document.Print();
  const std::vector<PdfPage> pages = ReadPdfPages(file);
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_NE(Find(pages[0], "Before"), nullptr);
  EXPECT_NE(Find(pages[2], "After"), nullptr);
}

TEST_F(PrintJobTest, LetterPaperIsWarnedOfOnceAndStillPrinted) {
  Briefing document;
  for (int i = 0; i < 60; ++i) document.AddParagraph(FParagraph::FParagraphFromText("Ridge", 20, 0, 0));
  const std::string file = Pdf("letter.pdf");
  PrintNextToPdf(file, DMPAPER_LETTER, DMORIENT_PORTRAIT, "Office laser");
  document.Print();
  EXPECT_EQ(ShownBoxTexts(), (std::vector<std::string>{"W0601  Warning - printer 'Office laser' does not indicate paper "
                                                       "size A4\n\nYour printed output may not fit your paper"}));
  const std::vector<PdfPage> pages = ReadPdfPages(file);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_NEAR(pages[0].width, 612, 0.5);
  EXPECT_NEAR(pages[0].height, 792, 0.5);
}

TEST_F(PrintJobTest, CancellingOrAMissingDeviceModePrintsNothing) {
  Briefing document;
  document.AddParagraph(FParagraph::FParagraphFromText("Ridge", 0, 0, 0));
  const std::size_t objects = platform::gdi::ObjectTable::Instance().LiveCount();
  CancelNextPrintDialog();
  document.Print();
  EXPECT_TRUE(ShownBoxTexts().empty());
  EXPECT_TRUE(main.Messages(WM_PROGRESS_BEGIN, WM_PROGRESS_END).empty());

  PrintNextWithoutDeviceMode(Pdf("none.pdf"));
  document.Print();
  EXPECT_EQ(ShownBoxTexts(), (std::vector<std::string>{"E0505  System error detected at: 'PrtJob:EstLayt:E001'"}));
  EXPECT_FALSE(std::filesystem::exists(Pdf("none.pdf")));
  EXPECT_TRUE(main.Messages(WM_PROGRESS_BEGIN, WM_PROGRESS_END).empty());
  ASSERT_EQ(ShownPrintDialogs().size(), 2u);
  EXPECT_EQ(ShownPrintDialogs()[0].flags,
            PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE | PD_NOSELECTION);
  EXPECT_FALSE(ShownPrintDialogs()[0].setupOnly);
  // The printer DC the dialog gave went with the job.
  EXPECT_EQ(platform::gdi::ObjectTable::Instance().LiveCount(), objects);
}

TEST_F(PrintJobTest, APdfThatCannotBeWrittenEndsTheRunQuietly) {
  Briefing document;
  document.AddParagraph(FParagraph::FParagraphFromText("Ridge", 0, 0, 0));
  const std::size_t objects = platform::gdi::ObjectTable::Instance().LiveCount();
  PrintNextToPdf(folder.File("missing/out.pdf"));
  document.Print();
  EXPECT_EQ(platform::gdi::ObjectTable::Instance().LiveCount(), objects);
  // The page failures are the layer's to tell; the job goes through its pages and ends.
  EXPECT_TRUE(ShownBoxTexts().empty());
  EXPECT_EQ(main.Messages(WM_PROGRESS_BEGIN, WM_PROGRESS_END).size(), 2u);
  EXPECT_FALSE(std::filesystem::exists(folder.File("missing/out.pdf")));
}

TEST_F(PrintJobTest, ARowWithoutADocumentIsALogicError) {
  FPrintJob job(nullptr);
  const FPrintStatus status = job.PrintPageRow(FPrintStatus(RECT{0, 0, 10, -10}), 1);
  EXPECT_TRUE(status.IsComplete());
  EXPECT_EQ(ShownBoxTexts(), (std::vector<std::string>{"E0501  Logic error detected at: 'PrtJob:PrtPgeRow:E001'"}));
}

}  // namespace
