// The print dialog as tests answer it, and the printer DC it hands out printing real PDF files:
// page sizes, text where MM_LOMETRIC puts it on the paper, the font embedded, shapes drawn, and
// a file that cannot be written failing the page.
#include "platform/mfc/print_dialog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "platform/gdi/gdi.h"
#include "platform/testing/pdf_reading.h"
#include "platform/testing/print_dialog_script.h"
#include "platform/testing/temporary_folder.h"

using namespace platform::testing;

namespace {

// Prints one line of text per page at (100, -100) in bold "Arial" 40 with a box around it.
void PrintPages(HDC dc, int pages) {
  DOCINFO info;
  info.cbSize = 20;
  info.lpszDocName = "Skorvelan Test";
  // A failed ASSERT leaves only this helper, not the test that called it.
  ASSERT_GT(StartDoc(dc, &info), 0);
  for (int page = 1; page <= pages; ++page) {
    ASSERT_GT(StartPage(dc), 0);
    // Units are now tenths of a millimetre with y growing upwards, so -100 lies 10 mm below the
    // origin and the font height of 40 is 4 mm.
    SetMapMode(dc, MM_LOMETRIC);
    HFONT font = CreateFont(40, 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 0, 38, "Arial");
    HGDIOBJ previous = SelectObject(dc, font);
    const std::string text = "Sheet" + std::to_string(page);
    TextOut(dc, 100, -100, text.c_str(), static_cast<int>(text.size()));
    HPEN pen = CreatePen(PS_SOLID, 4, RGB(0, 0, 0));
    HGDIOBJ previousPen = SelectObject(dc, pen);
    // Without a fill the box leaves the text drawn before it visible and its inside white, which
    // the raster check relies on.
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, 50, -50, 1000, -300);
    // Pen and font are swapped out before they are deleted, since a GDI object must not be deleted
    // while it is selected into a DC.
    SelectObject(dc, previousPen);
    SelectObject(dc, previous);
    DeleteObject(pen);
    DeleteObject(font);
    ASSERT_GT(EndPage(dc), 0);
  }
  ASSERT_GT(EndDoc(dc), 0);
}

TEST(PrintDialog, HandsOverAPrinterDCAndTheDeviceModeOfTheChoice) {
  TemporaryFolder folder;
  struct Case {
    short paper, orientation;
    std::string name;
  };
  // The second name has 40 characters, more than the device mode's name field holds, so only its
  // first 32 are expected back.
  const Case cases[] = {{DMPAPER_A4, DMORIENT_PORTRAIT, "Print to File (PDF)"},
                        {DMPAPER_LETTER, DMORIENT_LANDSCAPE, std::string(40, 'L')}};
  for (const Case& c : cases) {
    // The answer has to be scripted before DoModal runs, as that call uses it up.
    PrintNextToPdf(folder.File("out.pdf"), c.paper, c.orientation, c.name);
    CPrintDialog dialog(FALSE, PD_ALLPAGES | PD_NOPAGENUMS);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    const DEVMODE* mode = dialog.GetDevMode();
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->dmPaperSize, c.paper);
    EXPECT_EQ(mode->dmFields & DM_ORIENTATION, DM_ORIENTATION);
    EXPECT_EQ(mode->dmOrientation, c.orientation);
    // The field has no terminating zero when the name fills it, hence the bounded length.
    EXPECT_EQ(std::string(mode->dmDeviceName, strnlen(mode->dmDeviceName, CCHDEVICENAME)), c.name.substr(0, 32));
    HDC dc = dialog.GetPrinterDC();
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(dialog.GetPrinterDC(), nullptr);  // handed over once
    EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASPRINTER);
    // The test owns the DC after the hand-over and has to delete it.
    EXPECT_TRUE(DeleteDC(dc));
  }
  // One entry for each of the two cases above.
  ASSERT_EQ(ShownPrintDialogs().size(), 2u);
  EXPECT_EQ(ShownPrintDialogs()[0].flags, PD_ALLPAGES | PD_NOPAGENUMS);

  CancelNextPrintDialog();
  CPrintDialog cancelled(FALSE);
  EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
  EXPECT_EQ(cancelled.GetPrinterDC(), nullptr);

  PrintNextWithoutDeviceMode(folder.File("none.pdf"));
  CPrintDialog bare(FALSE);
  // A missing device mode doesn't fail the dialog. The DC is not fetched here, so the dialog's
  // destructor deletes it.
  EXPECT_EQ(bare.DoModal(), IDOK);
  EXPECT_EQ(bare.GetDevMode(), nullptr);

  // Nothing scripted: cancelled, never shown to a person.
  CPrintDialog unscripted(FALSE);
  EXPECT_EQ(unscripted.DoModal(), IDCANCEL);
}

TEST(PrinterDC, PrintsTextAtItsPlaceOnThePaperWithTheFontEmbedded) {
  TemporaryFolder folder;
  const std::string file = folder.File("two.pdf");
  PrintNextToPdf(file);
  CPrintDialog dialog(FALSE);
  ASSERT_EQ(dialog.DoModal(), IDOK);
  HDC dc = dialog.GetPrinterDC();
  PrintPages(dc, 2);
  // The document's details are read through the DC, so this comes before DeleteDC.
  EXPECT_EQ(platform::gdi::GetPrinterDocument(dc).name, "Skorvelan Test");
  EXPECT_EQ(platform::gdi::GetPrinterDocument(dc).infoSize, 20);
  DeleteDC(dc);

  const std::vector<PdfPage> pages = ReadPdfPages(file);
  ASSERT_EQ(pages.size(), 2u);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    // A4 in points: 210 mm / 25.4 * 72 = 595.3 across and 297 mm / 25.4 * 72 = 841.9 down.
    EXPECT_NEAR(pages[i].width, 595.3, 0.5);
    EXPECT_NEAR(pages[i].height, 841.9, 0.5);
    // The printed text has no space, so each page reads back as a single word.
    ASSERT_EQ(pages[i].words.size(), 1u);
    EXPECT_EQ(pages[i].words[0].text, "Sheet" + std::to_string(i + 1));
    // The logical origin lies 3.5 mm across and 2.5 mm down the paper.
    EXPECT_NEAR(PointsToTenthMm(pages[i].words[0].xMin), 35 + 100, 5);
    // 25 + 100 = 125 tenths, so the text's top lies 12.5 mm below the paper's edge, give or take
    // half a millimetre.
    EXPECT_NEAR(PointsToTenthMm(pages[i].words[0].yMin), 25 + 100, 5);
  }
  const std::string fonts = PdfFontTable(file);
  // "Arial" is printed with Liberation Sans, its metric-compatible substitute.
  EXPECT_NE(fonts.find("LiberationSans-Bold"), std::string::npos) << fonts;
  EXPECT_NE(fonts.find(" yes "), std::string::npos) << fonts;
  EXPECT_TRUE(PdfStructureIsSound(file));
  // The box is drawn: dark on its left edge, white inside.
  const PdfRaster image = RasterisePdfPage(file, 1);
  ASSERT_GT(image.width, 0);
  // The box's left edge is at 35 + 50 = 85. The height 25 + 200 = 225 lies between its top at 75
  // and its bottom at 325, and below the line of text.
  EXPECT_TRUE(image.Dark(35 + 50, 25 + 200));
  EXPECT_FALSE(image.Dark(35 + 500, 25 + 200));
}

TEST(PrinterDC, TurnsThePaperInLandscape) {
  TemporaryFolder folder;
  const std::string file = folder.File("wide.pdf");
  PrintNextToPdf(file, DMPAPER_A4, DMORIENT_LANDSCAPE);
  CPrintDialog dialog(FALSE);
  ASSERT_EQ(dialog.DoModal(), IDOK);
  HDC dc = dialog.GetPrinterDC();
  PrintPages(dc, 1);
  DeleteDC(dc);
  const std::vector<PdfPage> pages = ReadPdfPages(file);
  ASSERT_EQ(pages.size(), 1u);
  // Width and height have changed places against portrait.
  EXPECT_NEAR(pages[0].width, 841.9, 0.5);
  EXPECT_NEAR(pages[0].height, 595.3, 0.5);
  ASSERT_EQ(pages[0].words.size(), 1u);
  // The origin's offsets turn with the paper: 2.5 mm across and 3.5 mm down, the reverse of
  // portrait.
  EXPECT_NEAR(PointsToTenthMm(pages[0].words[0].xMin), 25 + 100, 5);
  EXPECT_NEAR(PointsToTenthMm(pages[0].words[0].yMin), 35 + 100, 5);
}

TEST(PrinterDC, AFileThatCannotBeWrittenFailsThePageAndTheDocument) {
  TemporaryFolder folder;
  // These subfolders are never created, so the file can't be opened.
  PrintNextToPdf(folder.File("missing/folder/out.pdf"));
  CPrintDialog dialog(FALSE);
  ASSERT_EQ(dialog.DoModal(), IDOK);
  HDC dc = dialog.GetPrinterDC();
  DOCINFO info;
  info.cbSize = 20;
  info.lpszDocName = "x";
  // Starting the document still succeeds; the failure first shows at StartPage, and the calls
  // after it report it too.
  EXPECT_GT(StartDoc(dc, &info), 0);
  EXPECT_EQ(StartPage(dc), SP_ERROR);
  EXPECT_EQ(EndPage(dc), SP_ERROR);
  EXPECT_EQ(EndDoc(dc), SP_ERROR);
  // The DC can be deleted even after its document has failed.
  EXPECT_TRUE(DeleteDC(dc));
}

}  // namespace
