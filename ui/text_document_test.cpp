// Text documents laid out on a recording DC, in MM_LOMETRIC as the printer does and in MM_TEXT
// as the preview does: spacing, page ends, tall paragraphs, keep-with-next, boxes, pictures and
// side labels, and the document's measures.
#include "ui/text_document.h"

#include <gtest/gtest.h>

#include "foundation/entity.h"
#include "graphics/application.h"
#include "platform/gdi/font.h"
#include "ui/paragraph.h"
#include "ui/print_status.h"
#include "ui/text_document_test_support.h"
#include "ui/ui_test_support.h"

namespace {

// A paragraph of one line with the given format entries.
FParagraph* Formatted(const char* text, std::initializer_list<LONG> values, FEntity* object = nullptr) {
  // The paragraph belongs to nobody until AddParagraph hands it to a document.
  return new FParagraph(FStringList::Of(text), FormatOf(values), object);
}

// An entity that notes where it was asked to draw its picture.
class PictureEntity : public FEntity {
 public:
  PictureEntity() : FEntity("Lasham", nullptr) {}
  // Keeps each rectangle, so a test can check how often the picture was drawn as well as where.
  void DrawInRect(CDC*, const RECT& rect) override { squares.push_back(FRect(rect)); }
  std::vector<FRect> squares;
};

// The bottom is negative because y grows upwards in MM_LOMETRIC; the MM_TEXT tests use the same
// form, as the status gives its page size as positive numbers.
FPrintStatus Page(int width, int height) { return FPrintStatus(RECT{0, 0, width, -height}); }

// With no paragraphs LayoutPage marks the status complete before it makes a cursor, and both
// measures keep their starting value of 0.
TEST(TextDocument, AnEmptyDocumentIsCompleteAtOnceAndMeasuresNothing) {
  LayoutDC printer(MM_LOMETRIC);
  FTextDocument document("Briefing", 1);
  EXPECT_EQ(document.GetHeading(), "Briefing");
  const FPrintStatus done = document.LayoutPage(&printer.dc, Page(1880, 2574));
  EXPECT_TRUE(done.IsComplete());
  EXPECT_EQ(done.GetResumeLine(), -1);
  EXPECT_EQ(document.GetMaxWidth(&printer.dc, SIZE{1880, 2574}), 0);
  EXPECT_EQ(document.GetTotalHeight(&printer.dc, SIZE{1880, 2574}), 0);
}

// Covers the three ways to derive a status from another: with a paragraph to resume at, for a new
// page, and as an error.
TEST(PrintStatus, NewPagesAndErrorsKeepWhatTheyShould) {
  FParagraph* paragraph = FParagraph::FParagraphFromText("Notes", 0, 0, 0);
  CRgn body;
  body.CreateRectRgn(0, 0, 400, -100);
  // A page that does not start at the origin: the width is 1980 - 100 = 1880 and the height 2764 -
  // 190 = 2574.
  FPrintStatus status(RECT{100, -190, 1980, -2764});
  EXPECT_EQ(status.GetPageSize().cx, 1880);
  EXPECT_EQ(status.GetPageSize().cy, 2574);
  status.SetClipRegion(&body);
  status.SetDepth(-700);
  status.IncludeWidth(900);
  // Naming a paragraph to resume at leaves the line at -1, which stands for its beginning.
  const FPrintStatus resumed(status, paragraph);
  EXPECT_EQ(resumed.GetResumeParagraph(), paragraph);
  EXPECT_EQ(resumed.GetResumeLine(), -1);
  FPrintStatus partway(resumed);
  partway.SetResumeLine(3);
  // A new page starts again at depth 0 and used width 0, but must keep the resume line and the
  // clip region, or a paragraph split after some lines would lose its place.
  const FPrintStatus page(partway, POINT{0, 0});
  EXPECT_EQ(page.GetDepth(), 0);
  EXPECT_EQ(page.GetUsedWidth(), 0);
  EXPECT_EQ(page.GetResumeLine(), 3);
  EXPECT_EQ(page.GetClipRegion(), &body);
  // An error counts as complete, so nothing is resumed after it, and it drops the clip region; the
  // depth of -700 stays as it was.
  const FPrintError error(partway);
  EXPECT_TRUE(error.IsComplete());
  EXPECT_EQ(error.GetResumeLine(), -1);
  EXPECT_EQ(error.GetClipRegion(), nullptr);
  EXPECT_EQ(error.GetDepth(), -700);
  // The paragraph was never added to a document, so the test has to delete it.
  delete paragraph;
}

// In MM_TEXT the spacing is halved and rounded up, so 20 gives 10 and 15 gives 8. In MM_LOMETRIC
// it is used in full and goes down the page as a negative y, so 15 gives -15.
TEST(TextDocument, SpacingIsHalvedOnScreenAndStepsDownwardsOnThePrinter) {
  struct Case {
    int mode;
    int spacing;
    int top;  // of the drawn text
  } cases[] = {{MM_TEXT, 20, 10}, {MM_TEXT, 15, 8}, {MM_LOMETRIC, 20, -20}, {MM_LOMETRIC, 15, -15}};
  for (const Case& c : cases) {
    LayoutDC surface(c.mode);
    FTextDocument document("Notes", 1);
    document.AddParagraph(FParagraph::FParagraphFromText("Ridge running", c.spacing, 50, 40));
    const FPrintStatus done = document.LayoutPage(&surface.dc, Page(1000, 2000));
    EXPECT_TRUE(done.IsComplete());
    const auto drawn = surface.Calls("DrawText");
    ASSERT_EQ(drawn.size(), 3u) << c.spacing;  // measured to place, measured to draw, drawn
    EXPECT_EQ(drawn.back().args[0], 50) << "indents are never halved";
    EXPECT_EQ(drawn.back().args[1], c.top);
    const int h = surface.LineHeight();
    // The depth ends at the bottom of the one text line, so the line height is added in MM_TEXT
    // and subtracted in MM_LOMETRIC.
    EXPECT_EQ(done.GetDepth(), c.mode == MM_TEXT ? c.top + h : c.top - h);
  }
}

// The first paragraph fills 95 of 100. The second one's spacing of 20, halved to 10, would reach
// 105, so the paragraph moves to the next page and the depth stays at 95.
TEST(TextDocument, ASpacingThatDoesNotFitMovesTheParagraphAndAppliesAgain) {
  LayoutDC screen(MM_TEXT);
  FTextDocument document("Notes", 1);
  // The eighth format entry gives this one-line paragraph its height of 95.
  document.AddParagraph(Formatted("Tall", {0, 0, 0, 0, 0, 0, 0, 95}));
  FParagraph* second = FParagraph::FParagraphFromText("Moves on", 20, 0, 0);
  document.AddParagraph(second);
  const FPrintStatus first = document.LayoutPage(&screen.dc, Page(400, 100));
  EXPECT_EQ(first.GetResumeParagraph(), second);
  EXPECT_EQ(first.GetResumeLine(), -1);
  EXPECT_EQ(first.GetDepth(), 95);

  screen.Clear();
  // The status made from the first page carries the resume paragraph over, so only the second
  // paragraph is drawn here.
  const FPrintStatus next = document.LayoutPage(&screen.dc, FPrintStatus(first, POINT{0, 0}));
  EXPECT_TRUE(next.IsComplete());
  EXPECT_EQ(screen.Calls("DrawText").back().args[1], 10);  // the spacing again, halved
}

// A paragraph 300 tall can never fit a body of 100, and moving it on would repeat without end. On
// an empty page it is drawn all the same, and the depth of -300 lies past the body.
TEST(TextDocument, APlainParagraphTallerThanTheBodyIsDrawnPastItOnAnEmptyPage) {
  LayoutDC printer(MM_LOMETRIC);
  FTextDocument document("Notes", 1);
  document.AddParagraph(Formatted("Very tall", {0, 0, 0, 0, 0, 0, 0, 300}));
  FParagraph* after = FParagraph::FParagraphFromText("Next", 0, 0, 0);
  document.AddParagraph(after);
  CRgn body;
  body.CreateRectRgn(0, 0, 400, -100);
  FPrintStatus start = Page(400, 100);
  start.SetClipRegion(&body);
  const FPrintStatus first = document.LayoutPage(&printer.dc, start);
  // The tall paragraph counts as finished, so the page ends before the spacing or text of the next
  // one.
  EXPECT_EQ(first.GetResumeParagraph(), after);
  EXPECT_EQ(first.GetDepth(), -300);
  // The clip is removed around the drawing and the body's selected again.
  const auto names = printer.Names();
  const auto text = std::find(names.begin(), names.end(), "DrawText");
  const auto removed = std::find(names.begin(), names.end(), "SelectClipRgn");
  ASSERT_NE(removed, names.end());
  EXPECT_LT(removed, names.end() - 1);
  const auto clips = printer.Calls("SelectClipRgn");
  ASSERT_EQ(clips.size(), 2u);
  EXPECT_TRUE(clips[0].args.empty());
  EXPECT_EQ(clips[1].args.size(), 5u);
  EXPECT_NE(text, names.end());

  const FPrintStatus second = document.LayoutPage(&printer.dc, FPrintStatus(first, POINT{0, 0}));
  EXPECT_TRUE(second.IsComplete());
}

// The page is 200 tall and the paragraphs take 100, 50 and 100, so the third never fits after the
// second (250). Without the flag the page ends after the second, at -150; with it the second moves
// along with the third, and the page ends at -100.
TEST(TextDocument, KeepWithNextMovesAParagraphWhenTheNextWouldNotFit) {
  for (bool keep : {false, true}) {
    LayoutDC printer(MM_LOMETRIC);
    FTextDocument document("Notes", 1);
    document.AddParagraph(Formatted("First", {0, 0, 0, 0, 0, 0, 0, 100}));
    FParagraph* kept = Formatted("Kept", {0, 0, 0, 0, 0, 0, keep ? 1 : 0, 50});
    // The amount is set in both runs; it takes effect only when the seventh format entry has its 1
    // flag.
    kept->SetKeepWithNext(100);
    document.AddParagraph(kept);
    document.AddParagraph(Formatted("Next", {0, 0, 0, 0, 0, 0, 0, 100}));
    const FPrintStatus page = document.LayoutPage(&printer.dc, Page(400, 200));
    // Index 1 is the kept paragraph and index 2 the one after it.
    EXPECT_EQ(page.GetResumeParagraph(), document.GetParagraphs().GetAtIndex(keep ? 1 : 2)) << keep;
    EXPECT_EQ(page.GetDepth(), keep ? -100 : -150);
  }
}

// The box reaches 30 past the text on the left and right and 10 above and below. That makes it 60
// wider and 20 taller than the text, and the text starts at y = -10.
TEST(TextDocument, ABoxHugsTheTextCentredBetweenTheIndents) {
  LayoutDC printer(MM_LOMETRIC);
  FTextDocument document("Notes", 1);
  document.AddParagraph(Formatted("Final glide", {0, 100, 100, 0, 0, 15, 0, 0, 16}));
  const FPrintStatus done = document.LayoutPage(&printer.dc, Page(1880, 2574));
  const SIZE text = printer.dc.GetTextExtent("Final glide");
  const int h = printer.LineHeight();
  EXPECT_EQ(done.GetDepth(), -(h + 20));
  const auto drawn = printer.Calls("DrawText").back();
  const int left = drawn.args[0];
  // Indents of 100 on both sides of a 1880 page leave the centre at 100 + 1680 / 2 = 940. The
  // tolerance of 1 allows for halving an odd width.
  EXPECT_NEAR(left - 30 + (text.cx + 60) / 2, 940, 1);  // centred on the indents' centre
  EXPECT_EQ(drawn.args[1], -10);
  // The four edges, black and 4 wide, 20 taller than the text.
  const auto pens = printer.Calls("SelectObject");
  const std::vector<long long> blackFour{PS_SOLID, 4, 0};
  EXPECT_TRUE(std::any_of(pens.begin(), pens.end(), [&](auto& c) { return c.text == "pen" && c.args == blackFour; }));
  const auto lines = printer.Calls("LineTo");
  ASSERT_EQ(lines.size(), 4u);
  const auto moves = printer.Calls("MoveToEx");
  EXPECT_EQ(moves[0].args[1], 0);                   // left edge from the top
  EXPECT_EQ(lines[0].args[1], -(h + 20));           // down to the bottom
  EXPECT_EQ(lines[1].args[0] - moves[1].args[0], text.cx + 60);
}

// Flag 2 asks for the picture and flag 4 for the side label, so the four values stand for neither,
// picture only, label only and both.
TEST(TextDocument, PictureAndSideLabelOnlyWithTheirFlags) {
  for (LONG flags : {0, 2, 4, 6}) {
    LayoutDC printer(MM_LOMETRIC);
    PictureEntity entity;
    FTextDocument document("Notes", 1);
    document.AddParagraph(Formatted("Turnpoint", {0, 100, 300, 0, 0, 0, flags, 80}, &entity));
    document.LayoutPage(&printer.dc, Page(1880, 2574));
    ASSERT_EQ(entity.squares.size(), (flags & 2) ? 1u : 0u) << flags;
    if (flags & 2) {
      // The picture is a square of 80 at the page's top left corner, with its bottom at -80
      // because y falls down the page.
      EXPECT_EQ(entity.squares[0], FRect(0, 0, 80, -80));
    }
    const auto drawn = printer.Calls("DrawText");
    const bool labelled = std::any_of(drawn.begin(), drawn.end(), [](auto& c) { return c.text == "\"Lasham\""; });
    EXPECT_EQ(labelled, (flags & 4) != 0) << flags;
    if (flags & 4) {
      const auto fonts = printer.Calls("SelectObject");
      const std::vector<long long> bold40{40, FW_BOLD, 0, 0};
      EXPECT_TRUE(std::any_of(fonts.begin(), fonts.end(), [&](auto& c) { return c.text == "font Arial" && c.args == bold40; }));
      // The label column is the right indent: it runs from 1880 - 300 = 1580 to the page's right
      // edge.
      EXPECT_EQ(drawn.back().args[0], 1580);
      EXPECT_EQ(drawn.back().args[2], 1880);
    }
  }
  // Without an object the label column stays empty.
  LayoutDC printer(MM_LOMETRIC);
  // The label flag is set but there is no entity to name, so the last text drawn is an empty one.
  FTextDocument document("Notes", 1);
  document.AddParagraph(Formatted("Turnpoint", {0, 100, 300, 0, 0, 0, 4, 80}));
  document.LayoutPage(&printer.dc, Page(1880, 2574));
  EXPECT_EQ(printer.Calls("DrawText").back().text, "\"\"");
}

// A failed font creation must not stop the page: it is reported once, and the label is still drawn
// and the document completes. The application object has to exist for the report to be shown.
TEST(TextDocument, AFontThatCannotBeMadeIsReportedAndTheLabelKeepsTheCurrentFont) {
  FApplication app;
  AnswerErrorBoxes();
  LayoutDC printer(MM_LOMETRIC);
  PictureEntity entity;
  FTextDocument document("Notes", 1);
  document.AddParagraph(Formatted("Turnpoint", {0, 100, 300, 0, 0, 0, 4, 80}, &entity));
  // Set just before the layout, so the one refused creation is the label's font.
  platform::gdi::RefuseFontCreations(1);
  const FPrintStatus done = document.LayoutPage(&printer.dc, Page(1880, 2574));
  EXPECT_TRUE(done.IsComplete());
  EXPECT_EQ(ShownBoxTexts(), (std::vector<std::string>{"E0505  System error detected at: 'BldPrtFnt:Cstr:E001'"}));
  EXPECT_EQ(printer.Calls("DrawText").back().text, "\"Lasham\"");
}

// The measured heights include the halved spacing: h + 10 for a spacing of 20, and h + 20 + 8 for
// the boxed paragraph, whose box adds 20 and whose spacing of 15 rounds up to 8. The document
// takes the larger of the two widths but the sum of the two heights.
TEST(TextDocument, MaxWidthAndTotalHeightComeFromTheMeasures) {
  LayoutDC screen(MM_TEXT);
  FTextDocument document("Notes", 1);
  FParagraph* narrow = FParagraph::FParagraphFromText("Short", 20, 10, 10);
  FParagraph* boxed = Formatted("Somewhat longer text", {15, 20, 20, 0, 0, 15});
  document.AddParagraph(narrow);
  document.AddParagraph(boxed);
  const SIZE body{600, 900};
  const SIZE a = narrow->Measure(&screen.dc, body);
  const SIZE b = boxed->Measure(&screen.dc, body);
  const int h = screen.LineHeight();
  EXPECT_EQ(a.cy, h + 10);
  EXPECT_EQ(b.cy, h + 20 + 8);
  EXPECT_EQ(a.cx, 10 + screen.dc.GetTextExtent("Short").cx + 20);
  EXPECT_EQ(document.GetMaxWidth(&screen.dc, body), std::max(a.cx, b.cx));
  EXPECT_EQ(document.GetTotalHeight(&screen.dc, body), a.cy + b.cy);
}

}  // namespace
