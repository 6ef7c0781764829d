// The briefing's map pages: the builders' rectangles by page shape and scale, and the map
// paragraph's placement on a printer page (without a chart: frame only).
#include "map/briefing_document.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ui/print_status.h"
#include "ui/text_document_test_support.h"

namespace {

// A paragraph of another class would become a null entry here, still counted in the size the tests
// check.
std::vector<ROroParagraph*> Pages(FBriefingDocument& document) {
  std::vector<ROroParagraph*> pages;
  for (FParagraphCursor cursor(&document, nullptr); cursor.Next();)
    pages.push_back(dynamic_cast<ROroParagraph*>(cursor.GetParagraph()));
  return pages;
}

// An area of the width and height in km centred on (500 km, 300 km).
FGridRect Area(double widthKm, double heightKm) {
  // The rectangle hangs from its top left corner, so Area(40, 100) has left 480000 and top 350000;
  // northings grow upwards.
  return FGridRect(FDecPoint(500000 - widthKm * 500, 300000 + heightKm * 500), widthKm * 1000, heightKm * 1000);
}

}  // namespace

TEST(BriefingDocument, PrintsInTheBriefingFontAndLayout) {
  FBriefingDocument document("Briefing");
  EXPECT_EQ(document.GetFontHeight(), 32);
  EXPECT_EQ(document.GetLayoutHint(), 40);
  EXPECT_EQ(document.GetId(), 1);
}

TEST(BriefingDocument, SquareAndFullPagesEnlargeTheAreaAboutItsCentre) {
  FBriefingDocument document("Briefing");
  const FGridRect square = document.AddSquareMapPage(Area(40, 100));
  EXPECT_NEAR(square.Width(), 100000, 1);
  EXPECT_NEAR(square.Height(), 100000, 1);
  const FGridRect full = document.AddFullMapPage(Area(40, 100));
  // The page's 188:258 is about 0.73 and the area's 40:100 only 0.4, so the height stays and the
  // width grows to 72868.
  EXPECT_NEAR(full.Width(), 100000 * 188.0 / 258, 1);
  EXPECT_NEAR(full.Width(), 72868, 1);
  EXPECT_NEAR(full.Height(), 100000, 1);
  EXPECT_NEAR(full.GetCentre().GetX(), 500000, 1);
  const auto pages = Pages(document);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0]->GetName().str(), "Briefing");
  EXPECT_NEAR(pages[1]->GetMapArea().Width(), full.Width(), 1e-6);
}

TEST(BriefingDocument, ScaledPagesCoverTheAreaRowByRowCentred) {
  // pw and ph are a page's metres on the ground. Page counts round up: at 750k, 300 km over 141 km
  // needs 3 columns and 200 km over 193.5 km needs 2 rows. Layouts 7 and 0 must give that same
  // grid.
  const struct {
    DWORD layout;
    int columns, rows;
    double pw, ph;
  } cases[] = {{FBriefingDocument::kScale1000k, 2, 1, 188000, 258000},
               {FBriefingDocument::kScale750k, 3, 2, 141000, 193500},
               {7, 3, 2, 141000, 193500},
               {0, 3, 2, 141000, 193500}};
  for (const auto& c : cases) {
    FBriefingDocument document("Briefing");
    const FGridRect grid = document.AddMapPagesByLayout(Area(300, 200), c.layout, TRUE);
    // Whole pages exceed the area asked for: the first grid is 376 km wide for 300 km, leaving 38
    // km over on either side.
    EXPECT_NEAR(grid.Width(), c.columns * c.pw, 1e-6) << c.layout;
    EXPECT_NEAR(grid.Height(), c.rows * c.ph, 1e-6) << c.layout;
    EXPECT_NEAR(grid.GetCentre().GetX(), 500000, 1e-6) << c.layout;
    EXPECT_NEAR(grid.GetCentre().GetY(), 300000, 1e-6) << c.layout;
    const auto pages = Pages(document);
    ASSERT_EQ(pages.size(), static_cast<size_t>(c.columns * c.rows)) << c.layout;
    for (int i = 0; i < c.columns * c.rows; ++i) {
      const FGridRect page = pages[static_cast<size_t>(i)]->GetMapArea();
      // Pages run west to east, then north to south, so rows are subtracted from the top. With 3
      // columns, page 4 is column 1 of row 1: 141000 right, 193500 down.
      EXPECT_NEAR(page.Left(), grid.Left() + (i % c.columns) * c.pw, 1e-6) << c.layout << " page " << i;
      EXPECT_NEAR(page.Top(), grid.Top() - (i / c.columns) * c.ph, 1e-6) << c.layout << " page " << i;
      EXPECT_NEAR(page.Width(), c.pw, 1e-6);
      EXPECT_NEAR(page.Height(), c.ph, 1e-6);
    }
  }
}

TEST(BriefingDocument, TwoPagesSplitTheDoublePageAndAnEmptyAreaGivesNone) {
  FBriefingDocument document("Briefing");
  const FGridRect whole = document.AddTwoMapPages(Area(300, 200));
  // Two pages of 188 side by side give the 376.
  EXPECT_NEAR(whole.Width() / whole.Height(), 376.0 / 258, 1e-9);
  auto pages = Pages(document);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_TRUE(pages[0]->GetName().IsEmpty());
  EXPECT_EQ(pages[1]->GetName().str(), "Briefing");
  EXPECT_NEAR(pages[0]->GetMapArea().Right(), whole.GetCentre().GetX(), 1e-6);
  EXPECT_NEAR(pages[1]->GetMapArea().Left(), whole.GetCentre().GetX(), 1e-6);

  FBriefingDocument empty("Briefing");
  empty.AddScaledMapPages(Area(0, 200), 750);
  EXPECT_TRUE(Pages(empty).empty());
}

TEST(BriefingDocument, AMapThatDoesNotFitBelowOtherContentMovesOnAndAnEmptyPageTakesItWhole) {
  // MM_LOMETRIC counts tenths of a millimetre with y growing upwards, so depths down the page are
  // negative.
  LayoutDC printer(MM_LOMETRIC);
  ROroParagraph map(Area(100, 100), 0, "Briefing");
  FPrintStatus start(RECT{0, 0, 1880, -2582});
  // The square is the body's width and hangs down from the depth.
  const FRect fit = map.FitRect(&printer.dc, SIZE{1880, 2582}, -100);
  EXPECT_EQ(fit.left, 0);
  EXPECT_EQ(fit.right, 1880);
  EXPECT_EQ(fit.top, -100);
  EXPECT_EQ(fit.bottom, -1980);

  FPrintStatus below(start);
  // Below this depth 1582 units of the body's 2582 remain, less than the 1880 the square map
  // needs.
  below.SetDepth(-1000);
  const FPrintStatus moved = map.Place(&printer.dc, below);
  EXPECT_EQ(moved.GetDepth(), -1000) << "it waits for the next page";
  // The recorded calls add up over the test, so none here means the four lines at the end belong
  // to the second map.
  EXPECT_TRUE(printer.Calls("LineTo").empty());

  // On an empty page the map takes the whole body height, framed also without a chart.
  ROroParagraph tall(Area(50, 200), 0, "Briefing");
  const FPrintStatus placed = tall.Place(&printer.dc, start);
  EXPECT_TRUE(placed.IsComplete());
  EXPECT_EQ(placed.GetDepth(), -2582);
  EXPECT_EQ(printer.Calls("LineTo").size(), 4u);
}
