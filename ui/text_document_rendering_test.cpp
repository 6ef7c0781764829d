// A printed page of a text document drawn on an image in MM_LOMETRIC, as the printer gets it:
// a boxed centred title, a paragraph with its picture and side label, and a table of maxima.
// With SKORVELAN_SAVE_PNG set to a folder the page is also written there as text_page.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "foundation/entity.h"
#include "platform/testing/window_snapshot.h"
#include "ui/maxima_paragraph.h"
#include "ui/print_status.h"
#include "ui/text_document.h"
#include "ui/text_document_test_support.h"

namespace {

class Airfield : public FEntity {
 public:
  Airfield() : FEntity("Lasham", nullptr) {}
  void DrawInRect(CDC* dc, const RECT& rect) override {
    CBrush green(RGB(0, 150, 0));
    dc->FillRect(&rect, &green);
  }
};

TEST(TextDocumentRendering, APrintedPageShowsBoxPictureLabelAndColumns) {
  LayoutDC printer(MM_LOMETRIC);
  printer.dc.SetBkMode(TRANSPARENT);
  Airfield airfield;
  FTextDocument document("Task briefing", 1);
  document.AddParagraph(new FParagraph(FStringList::Of("Task briefing 12 May"), FormatOf({0, 0, 0, 0, 0, 15, 0, 0, 16}),
                                       nullptr));
  FStringList notes;
  notes.Append("Start at Lasham, turn at Didcot power station and Newbury racecourse, then return.");
  notes.Append("Expect a sea breeze front south of the second leg after three o'clock.");
  document.AddParagraph(new FParagraph(notes, FormatOf({40, 220, 300, 0, 0, 0, 6, 180}), &airfield));
  FStringList rows;
  rows.Append("LAS\tLasham\t51 11.2N 001 02.0W");
  rows.Append("DID\tDidcot\t51 37.4N 001 16.0W");
  rows.Append("NEW\tNewbury\t51 23.9N 001 18.5W");
  FStringList samples;
  samples.Append("WW");
  samples.Append("WWWWWWWW");
  samples.Append("WWWWWWWWWWWW");
  document.AddParagraph(FMaximaParagraph::FMaximaParagraphWithFormat(samples, rows, FormatOf({40, 0, 0, 10, 10})));

  const FPrintStatus done = document.LayoutPage(&printer.dc, FPrintStatus(RECT{0, 0, 1880, -2574}));
  EXPECT_TRUE(done.IsComplete());
  if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG")) {
    platform::testing::SaveDCPng(printer.dc, std::string(folder) + "/text_page.png");
  }

  // The title's box: its top edge at the page top, centred on the page.
  const SIZE title = printer.dc.GetTextExtent("Task briefing 12 May");
  const int boxLeft = (1880 - title.cx - 60) / 2;
  EXPECT_EQ(printer.dc.GetPixel(940, -1), RGB(0, 0, 0));
  EXPECT_EQ(printer.dc.GetPixel(boxLeft + 1, -20), RGB(0, 0, 0));
  EXPECT_EQ(printer.dc.GetPixel(boxLeft - 20, -20), RGB(255, 255, 255));
  // The picture square, green, at the left of the second paragraph.
  const int top = -(printer.LineHeight() + 20) - 40;
  EXPECT_EQ(printer.dc.GetPixel(90, top - 90), RGB(0, 150, 0));
  EXPECT_EQ(printer.dc.GetPixel(200, top - 90), RGB(255, 255, 255));
}

}  // namespace
