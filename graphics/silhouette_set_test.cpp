// Silhouette sets: the sizes and the member chosen for a request, drawing, the painters'
// geometry in their nine-times drawings, bitmap sets, captures and the trace.
#include "graphics/silhouette_set.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>

#include "foundation/dword_option.h"
#include "foundation/point.h"
#include "foundation/rect.h"
#include "geo/angle.h"
#include "graphics/gdiplus_bitmap.h"
#include "graphics/graphics_test_support.h"
#include "graphics/image_test_support.h"
#include "graphics/rectangular_image.h"
#include "graphics/soft_image.h"

namespace silhouette_set_tests {

using graphics_testing::ColourDC;
using graphics_testing::ShownSites;

// The fill of an untouched ColourDC, so a pixel equal to it was not painted by the draw under
// test.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kInk = RGB(200, 30, 40);
constexpr COLORREF kSecondInk = RGB(20, 90, 200);

// A failed read comes back as 0xDEADBEEF, which is neither opaque black nor opaque white, so Black
// answers false for it.
ARGB PixelOfBitmap(const GBitmap& bitmap, int x, int y) {
  ARGB colour = 0;
  return GdipBitmapGetPixel(bitmap.GetNative(), x, y, &colour) == Ok ? colour : 0xDEADBEEFu;
}

bool Black(const GBitmap& bitmap, int x, int y) { return PixelOfBitmap(bitmap, x, y) == 0xFF000000u; }

// The alpha is the top byte of an ARGB value, so the shift by 24 leaves it alone.
BYTE AlphaAt(const FImage& image, int x, int y) { return graphics_testing::PixelOf(image, x, y) >> 24; }

std::string FileText(const CString& path) {
  std::stringstream text;
  text << std::ifstream(static_cast<const char*>(path)).rdbuf();
  return text.str();
}

void SetReports(bool table, bool expanded, bool alpha) {
  FFlagOption(CString("REPORTS,Image,0,table")).Set(table);
  FFlagOption(CString("REPORTS,Image,0,exp")).Set(expanded);
  FFlagOption(CString("REPORTS,Image,0,alpha")).Set(alpha);
}

class SilhouetteSet : public ::testing::Test {
 protected:
  // Clears what earlier error reports left behind, so that a later check for exactly one shown
  // site counts from zero within the same test.
  void Fresh() {
    platform::testing::ResetModalScript();
    program.app.ClearLastErrorSite();
  }
  // A set of the sizes with an opaque white strip, for calling one painter.
  static void Prepare(FSilhouetteSet& set, int largest, int smallest) {
    // SetParameters supplies only the sizes, so the strip is made here by hand: its width is the
    // sum of the sides and its height the largest side. For 31 down to 19 that is 7 members and
    // 175 pixels. The largest must be odd, because an even one is raised by 1 in the sizes but not
    // in this height.
    set.SetParameters(kSilhouetteDisc, "test shape", largest, smallest);
    LONG width = 0;
    for (int i = 0; i < set.GetSizes().GetCount(); ++i) width += set.GetSizes().GetValueAt(i);
    set.MakeBitmap(width, largest, 0xFFFFFF, 255);
  }
  // The fixture is built anew for each test, and with it the program that holds the application,
  // the report folder and the shown error sites.
  graphics_testing::CaptureProgram program;
};

TEST_F(SilhouetteSet, SizesRunInStepsOfTwoAndTheSmallestMemberNotSmallerIsChosen) {
  // Each row holds largest, smallest, expected count and expected strip width. From 31 to 5 there
  // are 14 sides averaging 18, which gives 252; 30 is raised to 31 and must give the same set.
  for (auto [largest, smallest, count, width] :
       {std::tuple{31, 5, 14, 252}, {30, 5, 14, 252}, {65, 3, 32, 1088}, {3, 3, 1, 3}}) {
    const FSilhouetteSet set(kSilhouetteDisc, "disc shape", largest, smallest);
    EXPECT_EQ(set.GetSizes().GetCount(), count) << largest;
    EXPECT_EQ(set.GetSizes().GetValueAt(0), largest | 1);
    EXPECT_EQ(set.GetSize(), FPoint(width, largest | 1)) << largest;
  }
  const FSilhouetteSet set(kSilhouetteDisc, "disc shape", 31, 5);
  // The nine sides from 31 down to 15 stand before member 13 and add up to 207, so it spans 207 to
  // 220. A request for 12 has no member of its own and takes the next larger one.
  EXPECT_EQ(set.GetSourceRect(13), FRect(207, 0, 220, 13));
  EXPECT_EQ(set.GetSourceRect(12), FRect(207, 0, 220, 13));
  // Requests outside the range are clamped: 4 and -3 get the smallest side 5, 100 gets the largest
  // side 31.
  EXPECT_EQ(set.GetSourceRect(4).Size(), FPoint(5, 5));
  EXPECT_EQ(set.GetSourceRect(100), FRect(0, 0, 31, 31));
  EXPECT_EQ(set.GetSourceRect(-3).Size(), FPoint(5, 5));
  EXPECT_TRUE(FSilhouetteSet().GetSourceRect(5).IsUndefined());
  std::unique_ptr<GBitmap> member(set.CloneMember(13));
  ASSERT_TRUE(member);
  EXPECT_EQ(member->GetSize(), FPoint(13, 13));
  EXPECT_EQ(FSilhouetteSet().CloneMember(13), nullptr);
  EXPECT_TRUE(ShownSites().empty());

  // A largest of 2 is refused before any size is added, so the set has neither members nor strip,
  // and the refusal is the only site shown.
  const FSilhouetteSet small(kSilhouetteDisc, "disc shape", 2, 1);
  EXPECT_EQ(small.GetSizes().GetCount(), 0);
  EXPECT_FALSE(small.GetBitmap());
  ASSERT_EQ(ShownSites().size(), 1u);
  EXPECT_NE(ShownSites()[0].find("SlhuetSet:SetPrms:E001"), std::string::npos);
}

TEST_F(SilhouetteSet, DrawingPaintsTheChosenMemberInTheColourAndReturnsItsSide) {
  const FSilhouetteSet disc(kSilhouetteDisc, "disc shape", 31, 5);
  ColourDC target(80, 80);
  // Member 13 centred on (40, 40) covers 34 up to but not including 47 both ways, so the pixel in
  // row 48 must keep the background.
  EXPECT_EQ(disc.Draw(target.dc, FPoint(40, 40), 12, kInk), 13);
  EXPECT_EQ(target.image.At(40, 40), kInk);
  EXPECT_EQ(target.image.At(40, 48), kWhite);
  // Row 52 lies outside member 13 but inside member 31, which reaches from 25 to 56, so ink there
  // proves that the larger member was drawn.
  EXPECT_EQ(disc.Draw(target.dc, FPoint(40, 40), 100, kInk), 31);
  EXPECT_EQ(target.image.At(40, 52), kInk);
  EXPECT_EQ(disc.Draw(target.dc, FPoint(40, 40), 0, kInk), 5);
  // A missing strip returns 0 without a report, while a missing DC returns 0 and reports. The
  // empty list of sites is therefore checked between the two calls.
  EXPECT_EQ(FSilhouetteSet().Draw(target.dc, FPoint(40, 40), 12, kInk), 0);
  EXPECT_TRUE(ShownSites().empty());
  EXPECT_EQ(disc.Draw(nullptr, FPoint(40, 40), 12, kInk), 0);
  ASSERT_EQ(ShownSites().size(), 1u);
  EXPECT_NE(ShownSites()[0].find("SlhuetSet:Draw:E001"), std::string::npos);

  Fresh();
  // 4 is none of the painted kinds. The sizes are set before the kind is looked at, so all 14
  // remain although there is no strip to draw from.
  const FSilhouetteSet unknown(4, "odd shape", 31, 5);
  ASSERT_EQ(ShownSites().size(), 1u);
  EXPECT_NE(ShownSites()[0].find("SlhuetSet:Cstr1:E001"), std::string::npos);
  EXPECT_EQ(unknown.GetSizes().GetCount(), 14);
  EXPECT_EQ(unknown.Draw(target.dc, FPoint(40, 40), 12, kInk), 0);
}

TEST_F(SilhouetteSet, OnlyTheArrowTurnsToTheAngle) {
  const FSilhouetteSet arrow(kSilhouetteArrow, "arrow shape", 31, 5);
  const FSilhouetteSet head(kSilhouetteArrow34, "arrow34 shape", 31, 5);
  // Member 31 centred on (50, 50) covers (35, 35) to (66, 66).
  struct Case {
    double angle;
    FPoint ink;
    FPoint clear;
  };
  // Angles run anticlockwise from the right, so a quarter turn points up, towards smaller y. The
  // pixel (50, 40) shows the turn: it is clear at angle 0, where the triangle reaches only about 9
  // pixels above the centre, and inked at a quarter turn, where it lies below the apex.
  for (const Case& c : {Case{0.0, FPoint(60, 50), FPoint(50, 40)}, Case{1.5707963268, FPoint(50, 40), FPoint(50, 62)},
                        Case{-1.5707963268, FPoint(50, 60), FPoint(50, 38)},
                        Case{3.1415926535, FPoint(40, 50), FPoint(62, 50)}}) {
    ColourDC target(100, 100);
    EXPECT_EQ(arrow.DrawAtAngle(target.dc, FPoint(50, 50), 31, FAngle(c.angle), kInk), 31);
    EXPECT_EQ(target.image.At(c.ink.x, c.ink.y), kInk) << c.angle;
    EXPECT_EQ(target.image.At(c.clear.x, c.clear.y), kWhite) << c.angle;
  }
  // Any other set is drawn upright whatever the angle.
  ColourDC upright(100, 100);
  ColourDC turned(100, 100);
  // The angle 1.0 would turn an arrow visibly, so identical pixels in both pictures show that it
  // was ignored. Size 20 takes member 21 on both paths.
  EXPECT_EQ(head.Draw(upright.dc, FPoint(50, 50), 20, kInk), 21);
  EXPECT_EQ(head.DrawAtAngle(turned.dc, FPoint(50, 50), 20, FAngle(1.0), kInk), 21);
  EXPECT_TRUE(upright.image.SamePixels(turned.image));
  EXPECT_TRUE(ShownSites().empty());
}

TEST_F(SilhouetteSet, TrianglesPutTheirApexOnTheEdgeTheAngleNames) {
  FSilhouetteSet set;
  Prepare(set, 31, 31);
  // E = 279, c = 139.5: the apex at (279, 140) or (140, 0); the back vertices at x or y 70
  // and 209.
  GBitmap right(279, 279, PixelFormat32bppARGB, 0xFFFFFF, 255);
  // The third argument is two thirds of pi: the back vertices lie 120 degrees to either side of
  // the apex, half a radius behind the centre. That puts the back edge at 139.5 - 69.75, about 70.
  set.PaintTriangle(31, FAngle(0.0), 2.0943951023333334, &right);
  // Three pixels before the apex the triangle is only a few pixels high, so row 140 is black and
  // row 130 already clear. Columns 72 and 66 lie on either side of the back edge.
  EXPECT_TRUE(Black(right, 276, 140));
  EXPECT_FALSE(Black(right, 276, 130));
  EXPECT_TRUE(Black(right, 72, 22));
  EXPECT_TRUE(Black(right, 72, 257));
  EXPECT_FALSE(Black(right, 66, 140));
  GBitmap up(279, 279, PixelFormat32bppARGB, 0xFFFFFF, 255);
  set.PaintTriangle(31, FAngle(1.5707963268), 2.0943951023333334, &up);
  // The same shape turned upwards: columns and rows change roles, and the back edge now lies at
  // row 209, between the rows 206 and 213.
  EXPECT_TRUE(Black(up, 140, 6));
  EXPECT_FALSE(Black(up, 130, 6));
  EXPECT_TRUE(Black(up, 140, 206));
  EXPECT_FALSE(Black(up, 140, 213));
  EXPECT_TRUE(ShownSites().empty());
}

TEST_F(SilhouetteSet, TheDiscFillsTheBoxAtTheTopLeftOfItsDrawing) {
  FSilhouetteSet set;
  Prepare(set, 3, 3);
  // The report strip has nine pixels for each strip pixel, so side 3 needs 27 by 27.
  GBitmap report(27, 27, PixelFormat32bppARGB, 0xFFFFFF, 255);
  set.PaintDisc(3, &report);
  // The box (0, 0, 19, 19): its middle row and column are black out to its edges.
  EXPECT_TRUE(Black(report, 9, 9));
  EXPECT_TRUE(Black(report, 0, 9));
  EXPECT_TRUE(Black(report, 9, 0));
  EXPECT_TRUE(Black(report, 18, 9));
  EXPECT_FALSE(Black(report, 19, 9));
  EXPECT_FALSE(Black(report, 9, 19));
  EXPECT_FALSE(Black(report, 22, 22));
  // Prepare made the strip opaque throughout, so its alpha tells nothing until the painted black
  // and white has been converted into the mask. The first member pixel stands for drawing pixels 0
  // to 8, well inside the box, the last for 18 to 26, almost wholly outside it; hence the larger
  // alpha at the top left.
  set.ConvertToAlpha();
  EXPECT_GT(AlphaAt(set, 0, 0), AlphaAt(set, 2, 2));
}

TEST_F(SilhouetteSet, TheParachuteHasItsCanopyAboveTheChordAndThreeLinesToTheFoot) {
  FSilhouetteSet set;
  Prepare(set, 31, 19);
  // All seven members from 31 to 19 get room in the report, not just the two that are painted,
  // because a painter places its drawing at nine times the member's left edge.
  GBitmap report(9 * set.GetWidth(), 279, PixelFormat32bppARGB, 0xFFFFFF, 255);
  set.PaintChute(31, &report);
  // S = (272, 96), T = (6, 96); lines 27 wide from (254, 96), (139, 96) and (24, 96) to
  // (139, 279).
  EXPECT_TRUE(Black(report, 139, 20));
  EXPECT_TRUE(Black(report, 250, 90));
  EXPECT_TRUE(Black(report, 10, 94));
  // Just below the chord at 96 and between the lines nothing is filled, so the canopy must stop
  // there.
  EXPECT_FALSE(Black(report, 200, 110));
  EXPECT_FALSE(Black(report, 80, 110));
  // The first and third points are the midpoints of the outer lines: from (254, 96) to (139, 279)
  // the middle is about (196, 187). The last lies just above the foot, where the three lines meet.
  for (const FPoint& onLine : {FPoint(196, 187), FPoint(139, 200), FPoint(82, 187), FPoint(139, 276)}) {
    EXPECT_TRUE(Black(report, onLine.x, onLine.y)) << onLine.x << "," << onLine.y;
  }
  // At row 200 the middle line begins at column 126 and the left one ends near 105, so column 114
  // falls into the gap.
  EXPECT_FALSE(Black(report, 114, 200));
  // The middle line of side 31 is 27 wide, that of side 19 (E = 171, drawn at 9 x 156, the
  // member's left edge) 9 wide.
  for (auto [left, middle, row, width] : {std::tuple{0, 139, 150, 27}, {1404, 1404 + 85, 100, 9}}) {
    // Side 31 is already in the report, so its left edge 0 skips the painting. The six sides from
    // 31 to 21 add up to 156, which puts side 19 at 1404.
    if (left) set.PaintChute(19, &report);
    int run = 0;
    // The window of 41 columns holds the whole middle line and none of the outer ones: in row 150
    // the left line of side 31 is centred near column 58, while the window starts at 119.
    for (int x = middle - 20; x <= middle + 20; ++x) run += Black(report, x, row) ? 1 : 0;
    EXPECT_EQ(run, width) << middle;
  }
  EXPECT_TRUE(ShownSites().empty());
}

TEST_F(SilhouetteSet, CapturesComeOnlyWithTheTableSwitchAndLeaveTheStripAsItIs) {
  // The two capture switches are on but the table switch is off, which must be enough to suppress
  // both captures.
  SetReports(false, true, true);
  const FSilhouetteSet quiet(kSilhouetteArrow, "arrow shape", 15, 5);
  const std::string log = program.folder.File("log.txt");
  EXPECT_EQ(FileText(log.c_str()).find("arrow shapes"), std::string::npos);

  SetReports(true, true, true);
  // The sides 15 to 5 add up to 60, so the nine-times strip is 540 by 135. At 4 bytes a pixel plus
  // 54 bytes of bitmap headers, the file has 291654 bytes.
  const FSilhouetteSet reported(kSilhouetteArrow, "arrow shape", 15, 5);
  const std::string text = FileText(log.c_str());
  const auto expanded = text.find(program.folder.File("arrow shapes-expanded.bmp"));
  const auto alpha = text.find(program.folder.File("arrow shapes-alpha.bmp"));
  ASSERT_NE(expanded, std::string::npos) << text;
  ASSERT_NE(alpha, std::string::npos) << text;
  EXPECT_LT(expanded, alpha);
  // The expanded capture is the nine-times strip: 9 x (15 + 13 + ... + 5) wide.
  EXPECT_EQ(graphics_testing::FileBytes(program.folder.File("arrow shapes-expanded.bmp")).size(),
            14u + 40 + 4u * (9 * 60) * (9 * 15));
  // The pixel loop reads both strips at the same coordinates, so their sizes must agree first.
  ASSERT_EQ(quiet.GetSize(), reported.GetSize());
  for (int y = 0; y < quiet.GetHeight(); ++y) {
    for (int x = 0; x < quiet.GetWidth(); ++x) ASSERT_EQ(AlphaAt(quiet, x, y), AlphaAt(reported, x, y)) << x << "," << y;
  }
  // The switches are options and not part of the fixture, so the test turns them off itself.
  SetReports(false, false, false);
  EXPECT_TRUE(ShownSites().empty());
}

TEST_F(SilhouetteSet, BitmapSetsLeaveTheLastColumnAndRowOfEachMemberClear) {
  const FSilhouetteSet flight(300, "flight shape", 10355, 31, 7);
  ASSERT_EQ(flight.GetSizes().GetCount(), 13);
  EXPECT_TRUE(ShownSites().empty());
  int opaque = 0;
  for (int i = 0; i < flight.GetSizes().GetCount(); ++i) {
    const FRect member = flight.GetSourceRect(flight.GetSizes().GetValueAt(i));
    // Members are square and start at row 0, so one counter can walk down the last column and
    // along the last row together.
    for (int k = 0; k < member.right - member.left; ++k) {
      ASSERT_EQ(AlphaAt(flight, member.right - 1, k), 0) << member.right;
      ASSERT_EQ(AlphaAt(flight, member.left + k, member.bottom - 1), 0) << member.left;
    }
    for (int y = 0; y < member.bottom; ++y) {
      // An empty strip would pass the checks for clear edges too; counting nearly opaque pixels
      // proves that the symbols were really reduced into it.
      for (int x = member.left; x < member.right; ++x) opaque += AlphaAt(flight, x, y) > 200 ? 1 : 0;
    }
  }
  EXPECT_GT(opaque, 200);

  // A resource that does not load is reported; the strip is converted all the same, so the set
  // draws nothing visible.
  const FSilhouetteSet missing(301, "task shape", 9999, 15, 7);
  EXPECT_FALSE(ShownSites().empty());
  ColourDC target(40, 40);
  // The returned side tells which member was used, not that ink became visible. Member 15 covers
  // 13 to 28, so the two pixels checked are its centre and its top left corner.
  EXPECT_EQ(missing.Draw(target.dc, FPoint(20, 20), 15, kInk), 15);
  EXPECT_EQ(target.image.At(20, 20), kWhite);
  EXPECT_EQ(target.image.At(13, 13), kWhite);
}

TEST_F(SilhouetteSet, TheTraceWritesLabelStripSizeAndEverySide) {
  FSilhouetteSet ring(kSilhouetteRing, "ring shape", 9, 3);
  // Reports go only to a report file the user made.
  std::ofstream(static_cast<const char*>(program.app.GetReportPath())).flush();
  // The sides 9, 7, 5 and 3 add up to 24, which gives the strip size (24,9) looked for below; the
  // 11 in brackets is the ring's kind, used as its identifier.
  ring.Trace(40, 0);
  const std::string report = FileText(program.app.GetReportPath());
  EXPECT_NE(report.find("Shape"), std::string::npos) << report;
  EXPECT_NE(report.find("ring shape (11)"), std::string::npos) << report;
  EXPECT_NE(report.find("Bitmap"), std::string::npos);
  EXPECT_NE(report.find("(24,9)"), std::string::npos) << report;
  EXPECT_NE(report.find("Widths"), std::string::npos);
  EXPECT_NE(report.find("9,7,5,3"), std::string::npos);
}

// The sets painted in two colours at two sizes, for a look with SKORVELAN_SAVE_PNG set.
TEST_F(SilhouetteSet, SetsDrawInAnyColourAtAnySize) {
  const LONG kinds[] = {kSilhouetteArrow, kSilhouetteArrow34, kSilhouetteCairn,
                        kSilhouetteDisc,  kSilhouetteRing,    kSilhouetteChute};
  ColourDC target(340, 120);
  for (int i = 0; i < 6; ++i) {
    const FSilhouetteSet set(kinds[i], "shape", 31, 5);
    // The colours alternate with the index and are swapped between the rows, so the disc at index
    // 3 is large in kInk and the cairn at index 2 is small in kInk. The two pixel checks at the
    // end rely on this.
    EXPECT_EQ(set.Draw(target.dc, FPoint(25 + 50 * i, 25), 31, i % 2 ? kInk : kSecondInk), 31);
    EXPECT_EQ(set.Draw(target.dc, FPoint(25 + 50 * i, 70), 13, i % 2 ? kSecondInk : kInk), 13);
  }
  // Each row holds identifier, bitmap resource and the horizontal centre of the drawing.
  for (auto [id, resource, at] : {std::tuple{112, 10356, 25}, {300, 10355, 75}, {301, 10354, 125}}) {
    const FSilhouetteSet set(id, "shape", resource, 31, 7);
    EXPECT_EQ(set.Draw(target.dc, FPoint(at, 100), 15, kInk), 15);
  }
  const FSilhouetteSet arrow(kSilhouetteArrow, "arrow shape", 31, 5);
  arrow.DrawAtAngle(target.dc, FPoint(200, 100), 17, FAngle(0.7), kSecondInk);
  // Without the environment variable no picture is written, and the checks run either way.
  if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG")) {
    target.image.SavePng(std::string(folder) + "/silhouette_sets.png", 3);
  }
  // Centres of the large disc and of the small cairn in their colours.
  EXPECT_EQ(target.image.At(175, 25), kInk);
  EXPECT_EQ(target.image.At(125, 72), kInk);
  EXPECT_TRUE(ShownSites().empty());
}

TEST_F(SilhouetteSet, ACopyKeepsTheKindIdentifierNameSizesAndEveryPixelInAStripOfItsOwn) {
  const FSilhouetteSet disc(kSilhouetteDisc, "disc shape", 15, 3);
  const FRectangularImage cross(100, "solid cross shape,(45,9),((500,500,1000,161,BS),(500,500,161,1000,BS))");
  const FSoftImage soft(kSoftDiscShape, "soft disc shape", &disc);
  // The casts give the braced list a single element type, which the loop needs because the three
  // sets have different classes.
  for (const FSilhouetteSet* original : {static_cast<const FSilhouetteSet*>(&disc),
                                         static_cast<const FSilhouetteSet*>(&cross),
                                         static_cast<const FSilhouetteSet*>(&soft)}) {
    const std::unique_ptr<FSilhouetteSet> copy(original->MakeCopy());
    ASSERT_NE(copy, nullptr);
    // The type of the object itself is compared, not that of the pointer, so a derived set that
    // fell back on the base class's MakeCopy would fail here.
    EXPECT_EQ(typeid(*copy), typeid(*original));
    EXPECT_EQ(copy->GetId(), original->GetId());
    EXPECT_EQ(copy->GetNameRef(), original->GetNameRef());
    EXPECT_EQ(copy->GetSizes().GetValuesText(FALSE, 40), original->GetSizes().GetValuesText(FALSE, 40));
    ASSERT_NE(copy->GetBitmap(), nullptr);
    // Equal addresses would mean that both sets share one strip; the pixel loop then shows that
    // the separate strip has the same content.
    EXPECT_NE(copy->GetBitmap(), original->GetBitmap());
    ASSERT_EQ(copy->GetSize(), original->GetSize());
    for (int y = 0; y < original->GetHeight(); ++y) {
      for (int x = 0; x < original->GetWidth(); ++x)
        ASSERT_EQ(graphics_testing::PixelOf(*copy, x, y), graphics_testing::PixelOf(*original, x, y)) << x << "," << y;
    }
  }
  EXPECT_TRUE(ShownSites().empty());
}

}  // namespace silhouette_set_tests
