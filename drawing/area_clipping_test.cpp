// Clipping outlines to a rectangle: the quick answer for entities well inside, pieces closed
// along the rectangle's boundary, runs joined inside the outline, and circles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/draw_command_names.h"
#include "drawing/test_commands.h"
#include "drawing/test_outlines.h"

namespace {

FGridRect ClipRect(double left, double top, double right, double bottom) {
  return FGridRect(FGridPoint(left, top), FGridPoint(right, bottom));
}

FDrawingEntity* PieceAt(const FEntityOblist& pieces, int index) {
  return FEntityList::EntityAt(pieces.GetAtOrNull(index));
}

TEST(AreaClipping, EntitiesWellInsideAreTakenWholeAndOthersClipped) {
  DrawingApplication started;
  const auto square = SquareOutline();
  FEntityOblist pieces;
  // Holds the square round the circle through the bounds' corners (half-side 707.1).
  EXPECT_TRUE(square->ClipToArea(pieces, ClipRect(-300, 1300, 1300, -300)));
  EXPECT_EQ(pieces.GetCount(), 0);
  // Holds the bounds only: the whole outline comes back as one inside piece.
  EXPECT_TRUE(square->ClipToArea(pieces, ClipRect(-100, 1100, 1100, -100)));
  ASSERT_EQ(pieces.GetCount(), 1);
  EXPECT_TRUE(PieceAt(pieces, 0)->IsClosed());
  EXPECT_EQ(Segments(*PieceAt(pieces, 0)), Segments(*square));

  FEntityOblist none;
  EXPECT_FALSE(square->ClipToArea(none, ClipRect(2000, 3000, 3000, 2000)));
  EXPECT_FALSE(square->ClipToArea(none, ClipRect(100, 900, 100, 100)));
  EXPECT_EQ(none.GetCount(), 0);
}

TEST(AreaClipping, AnAreaInsideTheOutlineIsItsOwnPiece) {
  DrawingApplication started;
  FEntityOblist pieces;
  EXPECT_TRUE(SquareOutline()->ClipToArea(pieces, ClipRect(200, 800, 800, 200)));
  ASSERT_EQ(pieces.GetCount(), 1);
  const FDrawingEntity* piece = PieceAt(pieces, 0);
  EXPECT_EQ(piece->GetFlags(), 0u);
  EXPECT_TRUE(piece->IsClosed());
  EXPECT_EQ(Segments(*piece), (std::vector<std::string>{"200,800>800,800", "800,800>800,200", "800,200>200,200",
                                                         "200,200>200,800"}));
}

TEST(AreaClipping, TheLeftHalfIsClosedAlongTheAreasRightSide) {
  DrawingApplication started;
  FEntityOblist pieces;
  EXPECT_TRUE(SquareOutline()->ClipToArea(pieces, ClipRect(-100, 1100, 500, -100)));
  ASSERT_EQ(pieces.GetCount(), 1);
  const FDrawingEntity* half = PieceAt(pieces, 0);
  EXPECT_TRUE(half->IsClosed());
  EXPECT_EQ(Segments(*half), (std::vector<std::string>{"500,0>0,0", "0,0>0,1000", "0,1000>500,1000",
                                                        "500,1000>500,0"}));
}

TEST(AreaClipping, RunsThatLeaveAndReenterAreJoinedOnlyInsideTheOutline) {
  DrawingApplication started;
  // A U: between its prongs the area's south side runs outside the outline.
  const auto u = Path({{0, 0}, {0, 1000}, {300, 1000}, {300, 300}, {700, 300}, {700, 1000}, {1000, 1000},
                       {1000, 0}, {0, 0}});
  FEntityOblist prongs;
  EXPECT_TRUE(u->ClipToArea(prongs, ClipRect(-100, 2000, 1100, 500)));
  ASSERT_EQ(prongs.GetCount(), 2);
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(PieceAt(prongs, i)->IsClosed());
  EXPECT_TRUE(PieceAt(prongs, 0)->ContainsPoint(FGridPoint(150, 700)));
  EXPECT_FALSE(PieceAt(prongs, 0)->ContainsPoint(FGridPoint(500, 700)));
  EXPECT_TRUE(PieceAt(prongs, 1)->ContainsPoint(FGridPoint(850, 700)));

  // An M: the area's north side runs inside the outline from the first exit to the dip.
  const auto m = Path({{0, 0}, {0, 1000}, {300, 1000}, {500, 600}, {700, 1000}, {1000, 1000}, {1000, 0}, {0, 0}});
  FEntityOblist joined;
  EXPECT_TRUE(m->ClipToArea(joined, ClipRect(-100, 800, 1100, -100)));
  ASSERT_EQ(joined.GetCount(), 1);
  const FDrawingEntity* piece = PieceAt(joined, 0);
  EXPECT_TRUE(piece->IsClosed());
  EXPECT_TRUE(piece->ContainsPoint(FGridPoint(200, 700)));
  EXPECT_TRUE(piece->ContainsPoint(FGridPoint(800, 700)));
  EXPECT_FALSE(piece->ContainsPoint(FGridPoint(500, 700)));
  EXPECT_TRUE(piece->GetBounds().Top() == 800);
}

TEST(AreaClipping, CirclesWellInsideStayCirclesAndCutOnesBecomeArcsAndASide) {
  DrawingApplication started;
  const auto clipper = Entity();
  const FGridCircle circle(FGridPoint(0, 0), 100);
  FEntityOblist inside;
  EXPECT_EQ(clipper->ClipToGridCircle(circle, inside, ClipRect(-150, 150, 150, -150)), 1);
  ASSERT_EQ(inside.GetCount(), 1);
  EXPECT_EQ(Types(*PieceAt(inside, 0)), (std::vector<LONG>{kDrawCircle}));

  // Through an entity: the right side at x = 50 cuts the circle.
  auto disc = Entity();
  disc->AddCircle(FGridPoint(0, 0), 100);
  FEntityOblist cut;
  EXPECT_TRUE(disc->ClipToArea(cut, ClipRect(-150, 150, 50, -150)));
  ASSERT_EQ(cut.GetCount(), 1);
  const FDrawingEntity* piece = PieceAt(cut, 0);
  EXPECT_EQ(Types(*piece), (std::vector<LONG>{kDrawLine, kDrawClockwiseArcto}));
  EXPECT_EQ(Segments(*piece), (std::vector<std::string>{"50,87>50,-87", "50,-87>50,87"}));
  EXPECT_TRUE(piece->IsClosed());
  EXPECT_TRUE(piece->ContainsPoint(FGridPoint(-90, 0)));
  EXPECT_FALSE(piece->ContainsPoint(FGridPoint(70, 0)));

  // Cut by two sides: a corner of the area becomes a corner of the piece.
  FEntityOblist corner;
  EXPECT_EQ(clipper->ClipToGridCircle(circle, corner, ClipRect(0, 0, 200, -200)), 1);
  ASSERT_EQ(corner.GetCount(), 1);
  EXPECT_TRUE(PieceAt(corner, 0)->IsClosed());
  EXPECT_TRUE(PieceAt(corner, 0)->ContainsPoint(FGridPoint(50, -50)));
  EXPECT_FALSE(PieceAt(corner, 0)->ContainsPoint(FGridPoint(-50, -50)));
}

TEST(AreaClipping, CirclesNoSideReachesAreWholeOrNothing) {
  DrawingApplication started;
  const auto clipper = Entity();
  const FGridCircle circle(FGridPoint(0, 0), 100);
  // Inside, yet too near the sides for the quick test: still the whole circle.
  FEntityOblist inside;
  EXPECT_EQ(clipper->ClipToGridCircle(circle, inside, ClipRect(-120, 120, 120, -120)), 1);
  ASSERT_EQ(inside.GetCount(), 1);
  EXPECT_EQ(Types(*PieceAt(inside, 0)), (std::vector<LONG>{kDrawCircle}));
  // The bounding square meets the area, the circle does not: no empty piece.
  FEntityOblist outside;
  EXPECT_EQ(clipper->ClipToGridCircle(circle, outside, ClipRect(80, 200, 200, 80)), 0);
  EXPECT_EQ(outside.GetCount(), 0);
  auto disc = Entity();
  disc->AddCircle(FGridPoint(0, 0), 100);
  EXPECT_FALSE(disc->IntersectsArea(ClipRect(80, 200, 200, 80)));
}

TEST(AreaClipping, IntersectsAreaKeepsNoPieces) {
  DrawingApplication started;
  const auto square = SquareOutline();
  const std::vector<std::string> before = Segments(*square);
  EXPECT_TRUE(square->IntersectsArea(ClipRect(-100, 1100, 500, -100)));
  EXPECT_TRUE(square->IntersectsArea(ClipRect(200, 800, 800, 200)));
  EXPECT_FALSE(square->IntersectsArea(ClipRect(2000, 3000, 3000, 2000)));
  EXPECT_EQ(Segments(*square), before);
}

}  // namespace
