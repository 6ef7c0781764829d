// Command lists and cursors: pen points, ends, searches, copies, deletion by type and the
// search for the next start direction.
#include "shapes/command_list.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/dword_list.h"
#include "messages/test_run.h"
#include "shapes/arc_commands.h"
#include "shapes/command_cursor.h"
#include "shapes/draw_command_names.h"
#include "shapes/line_commands.h"
#include "shapes/shape_commands.h"

namespace {

// A failed ASSERT leaves only this helper, and the calling test goes on.
void ExpectAt(const FGridPoint& point, double x, double y) {
  ASSERT_TRUE(point.IsDefined());
  EXPECT_EQ(point.GetX(), x);
  EXPECT_EQ(point.GetY(), y);
}

// (line (0, 0)-(10, 0)), (line-to (10, 10)), (circle at (50, 50)), (line-to (0, 10)).
void FillSample(FCommandList& list) {
  list.Add(new FLineCommand(FGridPoint(0, 0), FGridPoint(10, 0), 0));
  list.Add(new FLinetoCommand(FGridPoint(10, 10), 0));
  // The circle stands between two line-tos to show that it does not move the pen.
  list.Add(new FCircleCommand(FGridPoint(50, 50), 5));
  list.Add(new FLinetoCommand(FGridPoint(0, 10), 0));
}

std::vector<LONG> TypesOf(const FCommandList& list) {
  std::vector<LONG> types;
  FCommandCursor cursor(&list);
  while (cursor.Next()) types.push_back(cursor.GetCurrentType());
  return types;
}

TEST(CommandList, PenPointEndsAndSearches) {
  FTestRun run;
  FCommandList list;
  FillSample(list);
  FCommandCursor cursor(&list);
  for (int k = 0; k < 4; ++k) ASSERT_TRUE(cursor.Next());
  // The cursor is on the last line-to. Its pen point is the end of the second command, (10, 10),
  // because the circle in between has no effect on it.
  ExpectAt(cursor.GetPenPoint(), 10, 10);
  EXPECT_EQ(cursor.GetCurrentLine().GetStartPoint().GetX(), 10);
  ExpectAt(list.GetLastEndPoint(), 0, 10);
  ExpectAt(list.GetFirstStartPoint(), 0, 0);
  EXPECT_EQ(list.GetPointCount(), 4);
  // The terms follow the list order: 24 for the line and for the circle, 16 for each line-to, 80
  // in all.
  EXPECT_EQ(list.GetRecordsLength(), 24 + 16 + 24 + 16);
  EXPECT_EQ(list.FindLast(kDrawLineto), list.GetTailOrNull());
  // Type 0 matches any command, so the first match is the head.
  EXPECT_EQ(list.FindFirst(0), list.GetHeadOrNull());
  EXPECT_EQ(list.FindFirst(kDrawLineto), list.GetAtIndex(1));
  EXPECT_EQ(list.FindFirst(kDrawLabel), nullptr);
  // Past the end the walk starts again at the head, the pen point kept.
  EXPECT_FALSE(cursor.Next());
  ExpectAt(cursor.GetPenPoint(), 0, 10);
  EXPECT_TRUE(cursor.Next());
  EXPECT_EQ(cursor.GetCurrent(), list.GetHeadOrNull());
  ExpectAt(cursor.GetPenPoint(), 0, 10);

  const FCommandList empty;
  EXPECT_TRUE(empty.GetLastEndPoint().IsUndefined());
  EXPECT_TRUE(empty.GetFirstStartPoint().IsUndefined());
  EXPECT_EQ(empty.FindFirst(0), nullptr);
  EXPECT_EQ(empty.FindLast(0), nullptr);
  EXPECT_EQ(empty.GetPointCount(), 0);
  EXPECT_EQ(empty.GetRecordsLength(), 0);
}

TEST(CommandList, CopiesDeleteTheirOwnCommandsFirst) {
  FTestRun run;
  FCommandList list;
  FillSample(list);
  FObject* head = list.GetHeadOrNull();
  // Assigning a list to itself or appending it to itself must change nothing. Deleting the old
  // commands before copying would destroy the source here, so the same head object has to survive.
  list = *&list;
  list.AppendCopies(list);
  EXPECT_EQ(list.GetCount(), 4);
  EXPECT_EQ(list.GetHeadOrNull(), head);

  FCommandList other;
  other.Add(new FLabelCommand(FGridPoint(1, 1), "a"));
  other = list;
  // The label that was there is gone, and the types are those of the sample in order: 102 the
  // line, 101 a line-to, 107 the circle. The different head below shows that the commands were
  // copied, not shared.
  EXPECT_EQ(TypesOf(other), (std::vector<LONG>{102, 101, 107, 101}));
  EXPECT_NE(other.GetHeadOrNull(), head);
  other.AppendCopies(list);
  EXPECT_EQ(other.GetCount(), 8);
  // A null source leaves the eight commands in place, while constructing from null gives an empty
  // list.
  other.AssignFrom(nullptr);
  EXPECT_EQ(other.GetCount(), 8);
  const FCommandList copy(&list);
  EXPECT_EQ(copy.GetCount(), 4);
  EXPECT_EQ(FCommandList(nullptr).GetCount(), 0);
}

TEST(CommandList, DeletingCollectingAndFlagsByType) {
  FTestRun run;
  FCommandList list;
  list.Add(new FLabelCommand(FGridPoint(0, 0), "a"));
  FillSample(list);
  list.Add(new FLabelCommand(FGridPoint(100, 100), "b"));
  list.Add(new FCircleCommand(FGridPoint(0, 0), 5));
  // The tail is the second circle. Index 3 is the sample's circle, since the label in front moves
  // the sample up by one.
  static_cast<FCommand*>(list.GetTailOrNull())->AddFlags(0x30);
  static_cast<FCommand*>(list.GetAtIndex(3))->AddFlags(0x10);

  // A circle counts only when it has all the bits asked for: both have 0x10, but only the tail has
  // the whole of 0x30.
  EXPECT_EQ(list.CountCirclesWithFlags(0x10), 2);
  EXPECT_EQ(list.CountCirclesWithFlags(0x30), 1);
  // The distance is inclusive: (100, 103) lies exactly 3 from label b and counts, (100, 104) lies
  // 4 away and does not.
  EXPECT_EQ(list.HasLabelNear(FGridPoint(100, 103), 3), 1);
  EXPECT_EQ(list.HasLabelNear(FGridPoint(100, 104), 3), 0);

  FPointerList lent;
  list.CollectOfType(lent, kDrawLabel);
  ASSERT_EQ(lent.GetCount(), 2);
  EXPECT_EQ(lent.GetHeadOrNull(), list.GetHeadOrNull());
  // An owning list is given nothing, as it would delete commands that still belong to the source
  // list.
  FObjectList owning;
  list.CollectOfType(owning, kDrawLabel);
  EXPECT_EQ(owning.GetCount(), 0);
  // The borrowed pointers are dropped before the labels they point to are deleted.
  lent.RemoveAll();

  list.DeleteOfType(kDrawLabel);
  EXPECT_EQ(TypesOf(list), (std::vector<LONG>{102, 101, 107, 101, 107}));
  list.ClearFlags(0x10);
  // The tail had 0x30, so clearing 0x10 leaves it 0x20.
  EXPECT_EQ(list.CountCirclesWithFlags(0x20), 1);
  EXPECT_EQ(list.CountCirclesWithFlags(0x10), 0);

  // A removal steps back: the walk goes on with the command that followed.
  FCommandUpdator updator(&list);
  updator.Next();
  updator.Next();
  EXPECT_TRUE(updator.DeleteCurrent());
  EXPECT_TRUE(updator.Next());
  EXPECT_EQ(updator.GetCurrentType(), kDrawCircle);
  // The pen is back at the end of the first line; the deleted line-to would have left it at (10,
  // 10).
  ExpectAt(updator.GetPenPoint(), 10, 0);
  EXPECT_EQ(TypesOf(list), (std::vector<LONG>{102, 107, 101, 107}));

  FCommandCursor simple(&list);
  list.AddHeadIfSet(new FLabelCommand(FGridPoint(0, 0), "c"));
  // The list is now label, line, circle, line-to, circle. The search passes over the label and
  // stops at the line, index 1.
  ASSERT_TRUE(simple.FindNextOfTypes(FSimpleCommands()));
  EXPECT_EQ(simple.GetCurrentType(), kDrawLine);
  ASSERT_TRUE(simple.FindNextOfType(kDrawLineto));
  EXPECT_EQ(simple.GetIndex(), 3);
  // The search only runs forward from index 3, so the label at the head is not found.
  EXPECT_FALSE(simple.FindNextOfType(kDrawLabel));
}

TEST(CommandCursor, NextStartHeadsNorthSearchesRoundTheList) {
  FTestRun run;
  const DWORD north = kCmdLeavesNorth, south = kCmdLeavesSouth;
  struct Case {
    std::vector<DWORD> flags;
    // Index the cursor stands on. The search starts at the command after it, wraps round at the
    // end and stops before coming back to it; the first command with a start flag decides. With
    // north on the head and the cursor on 2, it wraps to index 0 and answers 1.
    int current;
    int expected;
  };
  const Case cases[] = {
      {{north, 0, 0}, 2, 1},          // on from the head
      {{south, 0, 0}, 2, 0},          //
      {{north, south, 0}, 0, 0},      // the command after comes first
      {{north, 0, south}, 1, 0},      //
      {{0, north, 0}, 1, 0},          // the current command is never examined
      {{0, 0, 0}, 0, 0},              // no start flag anywhere
      {{north | south, 0, 0}, 1, 1},  // north wins on one command
  };
  for (const Case& c : cases) {
    FCommandList list;
    for (DWORD f : c.flags) list.Add(new FLinetoCommand(FGridPoint(1, 1), f));
    FCommandCursor cursor(&list);
    // Before the first step there is no current command, and the answer is 0.
    EXPECT_EQ(cursor.NextStartHeadsNorth(), 0);
    // The first step lands on index 0, so reaching an index takes one step more than its value.
    for (int k = 0; k <= c.current; ++k) cursor.Next();
    EXPECT_EQ(cursor.NextStartHeadsNorth(), c.expected) << c.current << " " << c.flags[0];
  }
}

TEST(CommandCursor, ForwardsWithThePenPointAndDefaultsOffTheList) {
  FTestRun run;
  FCommandList list;
  list.Add(new FLineCommand(FGridPoint(0, 0), FGridPoint(0, 10), 0));
  list.Add(new FArctoCommand(FGridPoint(0, 30), FGridPoint(0, 20), TRUE, 0));
  FCommandCursor cursor(&list);
  // Until the first step no command is current, and each getter has to answer with its own
  // default: null, zero, -1 for the radius, or an undefined value.
  EXPECT_EQ(cursor.GetCurrentType(), 0);
  EXPECT_EQ(cursor.GetCurrentFlags(), 0u);
  EXPECT_EQ(cursor.CloneCurrent(), nullptr);
  EXPECT_EQ(cursor.GetCurrentRadius(), -1);
  EXPECT_EQ(cursor.WriteCurrent(nullptr), 0);
  EXPECT_EQ(cursor.GetCurrentScale().GetDivisor(), 1u);
  EXPECT_EQ(cursor.GetCurrentScale().GetDividend(), 0u);
  EXPECT_FALSE(cursor.GetCurrentCircle().IsDefined());
  EXPECT_EQ(cursor.ReverseCurrent(), nullptr);
  EXPECT_EQ(cursor.StartCurrentAt(FGridPoint(0, 0), 1), nullptr);
  EXPECT_FALSE(cursor.GetCurrentLine().HasBothEnds());
  EXPECT_FALSE(cursor.GetCurrentArc().IsValid());
  EXPECT_TRUE(cursor.GetCurrentStartPoint().IsUndefined());
  EXPECT_TRUE(cursor.GetCurrentEndPoint().IsUndefined());
  EXPECT_TRUE(cursor.GetCurrentCentre().IsUndefined());
  EXPECT_TRUE(cursor.GetCurrentBounds().IsUndefined());
  // Nothing is checked afterwards; the call only has to return with no command current.
  cursor.SetCurrentDirectionFlags();

  cursor.Next();
  cursor.Next();
  const FGridArc arc = cursor.GetCurrentArc();
  // The arc-to holds its end (0, 30) and centre (0, 20); the start is the pen point left by the
  // line.
  ExpectAt(arc.GetStart(), 0, 10);
  EXPECT_TRUE(arc.IsClockwise());
  EXPECT_EQ(cursor.GetCurrentRadius(), 10);
  ExpectAt(cursor.GetCurrentCentre(), 0, 20);
  // Clockwise from (0, 10) round the west side of (0, 20).
  EXPECT_EQ(cursor.GetCurrentBounds().GetFirst().GetX(), -10);
  // The caller owns what reversing and cloning return.
  std::unique_ptr<FCommand> reversed(cursor.ReverseCurrent());
  ASSERT_NE(reversed, nullptr);
  // The reverse ends where the arc began, at the pen point.
  ExpectAt(reversed->GetEndPoint(), 0, 10);
  cursor.SetCurrentDirectionFlags();
  // The half circle climbs all the way from (0, 10) to (0, 30), so it both leaves and arrives
  // northward.
  EXPECT_EQ(cursor.GetCurrentFlags(), kCmdLeavesNorth | kCmdReachesNorth);
  std::unique_ptr<FCommand> clone(cursor.CloneCurrent());
  EXPECT_EQ(clone->GetType(), kDrawClockwiseArcto);
}

}  // namespace
