// Flags from other outlines: repeated segments hidden, commands split at another outline's
// crossings (a failed piece leaves its command whole), shared borders marked and cut.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "shapes/draw_command_names.h"
#include "drawing/test_outlines.h"
#include "foundation/mutex_lock.h"
#include "map/test_drawing_document.h"

namespace {

// The merge and split bits of each command (direction bits left out).
std::vector<DWORD> MarkBits(const FDrawingEntity& entity) {
  std::vector<DWORD> bits;
  FCommandCursor cursor(&entity.GetCommands());
  while (cursor.Next()) bits.push_back(cursor.GetCurrentFlags() & 0xFFFF);
  return bits;
}

FCommand* CommandAt(FDrawingEntity& entity, int index) {
  return static_cast<FCommand*>(entity.GetCommandList()->GetAtOrNull(index));
}

TEST(CommandListFlags, DuplicateLinesAreHiddenAfterTheirFirstVisibleOccurrence) {
  DrawingApplication started;
  // Forward, back, forward again, then on.
  const auto there = Path({{0, 0}, {100, 0}, {0, 0}, {100, 0}, {100, 100}});
  there->GetCommandList()->HideDuplicateLines();
  EXPECT_EQ(MarkBits(*there), (std::vector<DWORD>{0, 4, 4, 0}));

  // A segment hidden already hides nothing: its later repeat stays visible.
  const auto hidden = Path({{0, 0}, {100, 0}, {100, 100}, {0, 0}, {100, 0}});
  CommandAt(*hidden, 0)->AddFlags(4);
  hidden->GetCommandList()->HideDuplicateLines();
  EXPECT_EQ(MarkBits(*hidden), (std::vector<DWORD>{4, 0, 0, 0}));
}

TEST(CommandListFlags, HidingRunsOnTheDrawingThreadUnderTheLayersMutex) {
  DrawingApplication started;
  const auto there = Path({{0, 0}, {100, 0}, {0, 0}});
  FMutex layer;
  ASSERT_TRUE(layer.Enable());
  std::thread drawing([&] {
    FMutexLock lock(&layer);
    if (lock.Lock(static_cast<DWORD>(-1))) there->GetCommandList()->HideDuplicateLines();
  });
  drawing.join();
  FMutexLock lock(&layer);
  ASSERT_TRUE(lock.Lock(static_cast<DWORD>(-1)));
  EXPECT_EQ(MarkBits(*there), (std::vector<DWORD>{0, 4}));
}

TEST(CommandListFlags, LinesSplitWhereTheyCrossMarkingThePiecesInside) {
  DrawingApplication started;
  const auto square = SquareOutline();
  const auto across = Path({{-500, 500}, {1500, 500}});
  EXPECT_EQ(across->SplitAtCrossingsWith(square.get()), 0);
  EXPECT_EQ(Types(*across), (std::vector<LONG>{kDrawLine, kDrawLineto, kDrawLineto}));
  EXPECT_EQ(Segments(*across), (std::vector<std::string>{"-500,500>0,500", "0,500>1000,500", "1000,500>1500,500"}));
  EXPECT_EQ(MarkBits(*across), (std::vector<DWORD>{0, 2, 0}));

  // Touching the outline at one end only: one equal piece, marked by its midpoint.
  const auto outward = Path({{1000, 500}, {1500, 500}});
  const auto inward = Path({{500, 500}, {1000, 500}});
  outward->SplitAtCrossingsWith(square.get());
  inward->SplitAtCrossingsWith(square.get());
  EXPECT_EQ(Segments(*outward), (std::vector<std::string>{"1000,500>1500,500"}));
  EXPECT_EQ(MarkBits(*outward), (std::vector<DWORD>{0}));
  EXPECT_EQ(Segments(*inward), (std::vector<std::string>{"500,500>1000,500"}));
  EXPECT_EQ(MarkBits(*inward), (std::vector<DWORD>{2}));

  // A shared border is not split.
  const auto shared = Path({{-500, 500}, {1500, 500}});
  FCommand* border = CommandAt(*shared, 0);
  border->AddFlags(1);
  shared->SplitAtCrossingsWith(square.get());
  EXPECT_EQ(CommandAt(*shared, 0), border);
  EXPECT_EQ(shared->GetCommandCount(), 1);

  EXPECT_EQ(across->SplitAtCrossingsWith(nullptr), 0);
  const auto far = Path({{5000, 5000}, {6000, 5000}});
  EXPECT_EQ(far->SplitAtCrossingsWith(square.get()), 0);
  EXPECT_EQ(far->GetCommandCount(), 1);
}

TEST(CommandListFlags, ArcsAndCirclesSplitIntoArcsAtTheirCrossings) {
  DrawingApplication started;
  const auto square = SquareOutline();
  // Crossed twice by the east side: the part inside runs anticlockwise from north to south.
  auto circle = Entity();
  circle->AddCircle(FGridPoint(1000, 500), 200);
  EXPECT_EQ(circle->SplitAtCrossingsWith(square.get()), 0);
  EXPECT_EQ(Types(*circle), (std::vector<LONG>{kDrawAnticlockwiseArc, kDrawAnticlockwiseArcto}));
  EXPECT_EQ(Segments(*circle), (std::vector<std::string>{"1000,700>1000,300", "1000,300>1000,700"}));
  EXPECT_EQ(MarkBits(*circle), (std::vector<DWORD>{2, 0}));

  // Crossed once by a line that ends inside it: whole, unmarked (the centre is off the line).
  const auto line = Path({{0, 0}, {0, 1000}});
  auto once = Entity();
  once->AddCircle(FGridPoint(500, 0), 600);
  once->SplitAtCrossingsWith(line.get());
  EXPECT_EQ(Types(*once), (std::vector<LONG>{kDrawCircle}));
  EXPECT_EQ(MarkBits(*once), (std::vector<DWORD>{0}));

  // Only circles inside and a label left: true.
  auto inside = Entity();
  inside->AddCircle(FGridPoint(500, 500), 100);
  inside->AddLabel(FGridPoint(500, 500));
  EXPECT_EQ(inside->SplitAtCrossingsWith(square.get()), 1);
  EXPECT_EQ(MarkBits(*inside)[0], 2u);

  // An arc over the north side: arc, then arc-tos, the middle piece inside.
  auto arc = Entity();
  arc->MoveTo(FGridPoint(200, 1100));
  arc->AddArcTo(FGridPoint(800, 1100), FGridPoint(500, 1100), 300, FALSE);
  arc->SplitAtCrossingsWith(square.get());
  EXPECT_EQ(Types(*arc), (std::vector<LONG>{kDrawAnticlockwiseArc, kDrawAnticlockwiseArcto, kDrawAnticlockwiseArcto}));
  EXPECT_EQ(MarkBits(*arc), (std::vector<DWORD>{0, 2, 0}));
  EXPECT_TRUE(arc->GetCommands().GetLastEndPoint() == FGridPoint(800, 1100));
}

// Refuses the second piece it is asked for.
class SecondPieceFails : public FCommandList {
 public:
  FCommand* NewLinePiece(const FGridLine& line, BOOL first, DWORD flags) const override {
    return ++asked_ == 2 ? nullptr : FCommandList::NewLinePiece(line, first, flags);
  }

 private:
  mutable int asked_ = 0;
};

TEST(CommandListFlags, ACommandStaysWholeWhenOneOfItsPiecesCannotBeMade) {
  DrawingApplication started;
  const auto square = SquareOutline();
  SecondPieceFails list;
  auto* first = new FLineCommand(FGridPoint(-500, 500), FGridPoint(1500, 500), 0);
  list.Add(first);
  list.Add(new FLineCommand(FGridPoint(500, -500), FGridPoint(500, 1500), 0));
  EXPECT_FALSE(list.SplitAtCrossings(square.get()));
  ASSERT_EQ(list.GetCount(), 4);
  EXPECT_EQ(list.GetHeadOrNull(), first);
  EXPECT_TRUE(static_cast<FCommand*>(list.GetAtOrNull(2))->GetLine(FGridPoint(500, 0)) ==
              FGridLine(FGridPoint(500, 0), FGridPoint(500, 1000)));
}

TEST(CommandListFlags, SharedBordersAreMarkedInBothLists) {
  DrawingApplication started;
  // Both clockwise: the shared side runs opposite ways, so both get 3.
  const auto west = SquareOutline();
  const auto east = Path({{1000, 0}, {1000, 1000}, {2000, 1000}, {2000, 0}, {1000, 0}});
  west->MergeFlagsFrom(east.get());
  EXPECT_EQ(MarkBits(*west), (std::vector<DWORD>{0, 0, 3, 0}));
  EXPECT_EQ(MarkBits(*east), (std::vector<DWORD>{3, 0, 0, 0}));

  // Bounds elsewhere: nothing changes.
  const auto far = Path({{5000, 5000}, {5000, 6000}, {6000, 6000}, {5000, 5000}});
  const auto other = SquareOutline();
  other->MergeFlagsFrom(far.get());
  other->MergeFlagsFrom(nullptr);
  EXPECT_EQ(MarkBits(*other), (std::vector<DWORD>{0, 0, 0, 0}));
  EXPECT_EQ(MarkBits(*far), (std::vector<DWORD>{0, 0, 0}));

  // Circles are not compared.
  auto one = Entity();
  auto two = Entity();
  one->AddCircle(FGridPoint(0, 0), 100);
  two->AddCircle(FGridPoint(0, 0), 100);
  one->MergeFlagsFrom(two.get());
  EXPECT_EQ(MarkBits(*one), (std::vector<DWORD>{0}));
  EXPECT_EQ(MarkBits(*two), (std::vector<DWORD>{0}));
}

// A merge pass leaves an exact repeat of an outline to the merge with its first only when
// merging a copy with a copy cuts nothing and puts every line of the second beyond.
TEST(CommandListFlags, AnOutlineMergedWithItsCopyLeavesTheCopyBeyondUnlessItsOwnBordersMeet) {
  DrawingApplication started;
  EXPECT_TRUE(SquareOutline()->GetCommands().MergeLeavesCopyBeyond());
  // The bottom side has a shorter side of its own 30 m above it, their bounds meeting: the
  // copy's is cut.
  const auto hooked = Path({{0, 0}, {1000, 50}, {1000, 500}, {750, 67}, {250, 42}, {0, 500}, {0, 0}});
  EXPECT_FALSE(hooked->GetCommands().MergeLeavesCopyBeyond());
}

TEST(CommandListFlags, ABorderSharedOverPartOfALineCutsBothLines) {
  DrawingApplication started;
  const auto west = SquareOutline();
  CommandAt(*west, 2)->AddFlags(0x40);
  // Runs within 40 m of x = 1000 from 500 to 1000 (the line's bounds must meet the side's).
  const auto east = Path({{1040, 500}, {1000, 1500}, {2000, 1500}, {2000, 500}, {1040, 500}});
  CommandAt(*east, 0)->AddFlags(0x80);
  west->MergeFlagsFrom(east.get());
  EXPECT_EQ(Segments(*west), (std::vector<std::string>{"0,0>0,1000", "0,1000>1000,1000", "1000,1000>1000,500",
                                                        "1000,500>1000,0", "1000,0>0,0"}));
  EXPECT_EQ(Types(*west), (std::vector<LONG>{kDrawLine, kDrawLineto, kDrawLineto, kDrawLineto, kDrawLineto}));
  EXPECT_EQ(MarkBits(*west), (std::vector<DWORD>{0, 0, 0x43, 0x40, 0}));
  // Each list is cut on its own line: the east one where the west side's end comes nearest.
  EXPECT_EQ(Segments(*east), (std::vector<std::string>{"1040,500>1020,1001", "1020,1001>1000,1500",
                                                        "1000,1500>2000,1500", "2000,1500>2000,500", "2000,500>1040,500"}));
  EXPECT_EQ(Types(*east), (std::vector<LONG>{kDrawLine, kDrawLineto, kDrawLineto, kDrawLineto, kDrawLineto}));
  EXPECT_EQ(MarkBits(*east), (std::vector<DWORD>{0x83, 0x80, 0, 0, 0}));
}

TEST(CommandListFlags, ABorderSharedOverPartOfAnArcCutsItIntoArcs) {
  DrawingApplication started;
  // The upper half disc, anticlockwise; beside it the corner north-west of it, also
  // anticlockwise, bounded by the disc's north-west quarter.
  auto disc = Path({{-1000, 0}, {1000, 0}});
  disc->AddArcTo(FGridPoint(-1000, 0), FGridPoint(0, 0), 1000, FALSE);
  auto corner = Entity();
  corner->MoveTo(FGridPoint(-1000, 0));
  corner->AddArcTo(FGridPoint(0, 1000), FGridPoint(0, 0), 1000, TRUE);
  corner->AddLineTo(FGridPoint(-1000, 1000));
  corner->AddLineTo(FGridPoint(-1000, 0));
  disc->MergeFlagsFrom(corner.get());
  EXPECT_EQ(Types(*disc), (std::vector<LONG>{kDrawLine, kDrawAnticlockwiseArcto, kDrawAnticlockwiseArcto}));
  EXPECT_EQ(Segments(*disc), (std::vector<std::string>{"-1000,0>1000,0", "1000,0>0,1000", "0,1000>-1000,0"}));
  EXPECT_EQ(MarkBits(*disc), (std::vector<DWORD>{0, 0, 3}));
  EXPECT_EQ(MarkBits(*corner), (std::vector<DWORD>{3, 0, 0}));
}

}  // namespace
