// Building outlines: which command each operation appends, where the pen and the bounds go,
// joining outlines, and what reset, construction and deletion keep.
#include "shapes/drawing_entity.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "shapes/command_cursor.h"
#include "drawing/test_outlines.h"
#include "geo/grid_polyline.h"
#include "map/test_drawing_document.h"

namespace {

TEST(DrawingEntity, LineToMovesFirstThenDrawsALineThenLineTos) {
  DrawingApplication started;
  auto entity = Entity();
  // An undefined point is refused with 0 and does not start the outline.
  EXPECT_EQ(entity->AddLineTo(FGridPoint()), 0);
  EXPECT_EQ(entity->AddLineTo(FGridPoint(0, 0)), 1);
  // The first point sets the start and the pen without adding a command; a line needs a second
  // point.
  EXPECT_TRUE(Types(*entity).empty());
  EXPECT_TRUE(entity->GetStartPoint() == FGridPoint(0, 0));
  EXPECT_TRUE(entity->GetCurrentPoint() == FGridPoint(0, 0));

  entity->AddLineTo(FGridPoint(100, 0));
  entity->AddLineTo(FGridPoint(100, 50));
  EXPECT_EQ(entity->AddLineTo(FGridPoint(100, 50)), 1);  // the current point: nothing added
  // The first segment is a line that stores its own start. Later ones are line-tos, which store
  // just their end and rely on the command before them.
  EXPECT_EQ(Types(*entity), (std::vector<LONG>{kDrawLine, kDrawLineto}));
  EXPECT_EQ(Segments(*entity), (std::vector<std::string>{"0,0>100,0", "100,0>100,50"}));
  // Lines run the way they were drawn: north for the second.
  EXPECT_NE(static_cast<FCommand*>(entity->GetCommands().GetTailOrNull())->GetFlags() & kCmdReachesNorth, 0u);

  // Closed exactly at the start, then extended: a new line from the start.
  entity->AddLineTo(FGridPoint(0, 0));
  EXPECT_TRUE(entity->IsClosed());
  entity->AddLineTo(FGridPoint(-20, 0));
  // Closing ends the outline, so the next segment is again a full line with its own start,
  // although the pen already lies on that point.
  EXPECT_EQ(Types(*entity), (std::vector<LONG>{kDrawLine, kDrawLineto, kDrawLineto, kDrawLine}));
  EXPECT_EQ(Segments(*entity).back(), "0,0>-20,0");
  EXPECT_EQ(entity->GetBounds().Left(), -20);
  // Top is the largest y, here 50, since y grows northwards.
  EXPECT_EQ(entity->GetBounds().Top(), 50);
}

TEST(DrawingEntity, ArcToReportsHowFarItsStartLiesOffTheCircleMeant) {
  DrawingApplication started;
  auto entity = Entity();
  // An arc needs a pen position to start from. Without one nothing is added; the 0 returned is
  // also the value for a perfect fit, so the list has to be checked to tell the two apart.
  EXPECT_EQ(entity->AddArcTo(FGridPoint(0, 100), FGridPoint(0, 0), 0, TRUE), 0);  // no start yet
  EXPECT_TRUE(Types(*entity).empty());

  entity->MoveTo(FGridPoint(100, 0));
  // Radius 0: the end-to-centre distance, 100, which the pen lies on.
  EXPECT_DOUBLE_EQ(entity->AddArcTo(FGridPoint(0, 100), FGridPoint(0, 0), 0, FALSE), 0);
  EXPECT_EQ(Types(*entity), (std::vector<LONG>{kDrawAnticlockwiseArc}));
  EXPECT_TRUE(entity->GetThirdPoint() == FGridPoint(0, 0));
  EXPECT_TRUE(entity->GetCurrentPoint() == FGridPoint(0, 100));
  // Drawn from the pen at 100 from the centre, meant at 120.
  EXPECT_DOUBLE_EQ(entity->AddArcTo(FGridPoint(-120, 0), FGridPoint(0, 0), 0, FALSE), 20);
  // The pen is now at (-120, 0), exactly 120 from the centre, so the radius given fits and the
  // deviation is 0.
  EXPECT_DOUBLE_EQ(entity->AddArcTo(FGridPoint(0, -120), FGridPoint(0, 0), 120, FALSE), 0);
  // Arcs follow the same rule as lines: the first after a move stores its own start, and those
  // that continue from the pen are arc-tos.
  EXPECT_EQ(Types(*entity), (std::vector<LONG>{kDrawAnticlockwiseArc, kDrawAnticlockwiseArcto, kDrawAnticlockwiseArcto}));
  // The bounds take in the arcs, not only their ends.
  EXPECT_DOUBLE_EQ(entity->GetBounds().Top(), 100);
  // Compared with a tolerance because the extremes of an arc are calculated values.
  EXPECT_NEAR(entity->GetBounds().Left(), -120, 1e-6);
}

TEST(DrawingEntity, CirclesAndLabelsLeaveThePenWhereItWas) {
  DrawingApplication started;
  auto entity = Entity();
  entity->MoveTo(FGridPoint(0, 0));
  entity->AddLineTo(FGridPoint(10, 0));
  // A zero radius and an undefined centre are both refused, with nothing added.
  EXPECT_EQ(entity->AddCircle(FGridPoint(5, 5), 0), 0);
  EXPECT_EQ(entity->AddCircle(FGridPoint(), 3), 0);
  EXPECT_EQ(entity->AddCircle(FGridPoint(5, 5), 30), 1);
  EXPECT_TRUE(entity->GetStartPoint() == FGridPoint(0, 0));
  EXPECT_TRUE(entity->GetCurrentPoint() == FGridPoint(10, 0));
  // The third point holds the centre of the circle just added, as it does for arcs.
  EXPECT_TRUE(entity->GetThirdPoint() == FGridPoint(5, 5));
  // The centre's y of 5 plus the radius of 30 gives 35.
  EXPECT_DOUBLE_EQ(entity->GetBounds().Top(), 35);
  ASSERT_NE(entity->AddLabel(FGridPoint(500, 500)), nullptr);
  // A label's anchor widens the bounds even though it is not part of the outline.
  EXPECT_DOUBLE_EQ(entity->GetBounds().Right(), 500);
  entity->AddLineTo(FGridPoint(10, 10));
  // The last segment is still a line-to from (10, 0), although a circle and a label stand between
  // it and the line it continues. Code that walks the list must not take a line-to's start from
  // the command directly before it.
  EXPECT_EQ(Types(*entity), (std::vector<LONG>{kDrawLine, kDrawCircle, kDrawLabel, kDrawLineto}));
  EXPECT_EQ(Segments(*entity).back(), "10,0>10,10");
}

TEST(DrawingEntity, FreeLinesAndArcsJoinTheOutlineWhereTheyMeetIt) {
  DrawingApplication started;
  auto entity = Entity();
  // About 0.07 long, which counts as no line at all; the 0.2 long line below is accepted.
  EXPECT_EQ(entity->AddLine(FGridLine(FGridPoint(0, 0), FGridPoint(0.05, 0.05))), 0);
  EXPECT_EQ(entity->AddLine(FGridLine(FGridPoint(0, 0), FGridPoint())), 0);
  EXPECT_EQ(entity->AddLine(FGridLine(FGridPoint(0, 0), FGridPoint(0, 0.2))), 1);
  // Starts where the pen is, so it is shortened to a line-to. The next one starts elsewhere and
  // keeps its own start, but the start point of the entity remains that of the first line.
  EXPECT_EQ(entity->AddLine(FGridLine(FGridPoint(0, 0.2), FGridPoint(10, 0.2))), 1);
  EXPECT_EQ(entity->AddLine(FGridLine(FGridPoint(50, 50), FGridPoint(60, 50))), 1);
  EXPECT_EQ(Types(*entity), (std::vector<LONG>{kDrawLine, kDrawLineto, kDrawLine}));
  EXPECT_TRUE(entity->GetStartPoint() == FGridPoint(0, 0));

  EXPECT_EQ(entity->AddArc(FGridArc()), 0);
  // The arguments are centre, start, end and direction. This arc starts at the pen, (60, 50), and
  // becomes an arc-to; the next starts at (5, 0), away from the pen, and is stored in full.
  EXPECT_EQ(entity->AddArc(FGridArc(FGridPoint(60, 40), FGridPoint(60, 50), FGridPoint(70, 40), 1)), 1);
  EXPECT_EQ(entity->AddArc(FGridArc(FGridPoint(0, 0), FGridPoint(5, 0), FGridPoint(0, 5), 0)), 1);
  EXPECT_EQ(Types(*entity),
            (std::vector<LONG>{kDrawLine, kDrawLineto, kDrawLine, kDrawClockwiseArcto, kDrawAnticlockwiseArc}));
  EXPECT_TRUE(entity->GetCurrentPoint() == FGridPoint(0, 5));
  EXPECT_TRUE(entity->GetThirdPoint() == FGridPoint(0, 0));
}

TEST(DrawingEntity, PolygonsRectanglesAndClosingMakeClosedOutlines) {
  DrawingApplication started;
  auto triangle = Entity();
  // Two points do not make a polygon: nothing is added and the start stays undefined.
  triangle->AddPolygon(Polyline({{0, 0}, {10, 0}}));
  EXPECT_TRUE(Types(*triangle).empty());
  EXPECT_TRUE(triangle->GetStartPoint().IsUndefined());
  triangle->AddPolygon(Polyline({{0, 0}, {10, 0}, {5, 8}}));
  // Three points give three segments, because the closing side is added without repeating the
  // first point in the input.
  EXPECT_EQ(Segments(*triangle), (std::vector<std::string>{"0,0>10,0", "10,0>5,8", "5,8>0,0"}));
  EXPECT_TRUE(triangle->IsClosed());
  triangle->CloseOutline();
  // Closing an outline that is already closed adds nothing.
  EXPECT_EQ(triangle->GetCommandCount(), 3);

  // Top side west to east, then clockwise.
  FDrawingEntity rectangle(0x10000, FGridRect(FGridPoint(0, 100), FGridPoint(200, 0)));
  EXPECT_EQ(Types(rectangle), (std::vector<LONG>{kDrawLine, kDrawLineto, kDrawLineto, kDrawLineto}));
  EXPECT_EQ(Segments(rectangle), (std::vector<std::string>{"0,100>200,100", "200,100>200,0", "200,0>0,0", "0,0>0,100"}));
  EXPECT_EQ(rectangle.GetFlags(), 0x10000u);
  // A rectangle entity gets this fixed name from its constructor.
  EXPECT_EQ(rectangle.GetName(), "grid lines");

  auto open = Path({{0, 0}, {10, 0}, {10, 10}});
  open->CloseOutline();
  EXPECT_EQ(Segments(*open).back(), "10,10>0,0");

  // One polyline command: its first point is appended to it.
  auto polyline = Entity();
  polyline->AddCommand(new FPolylineCommand(Polyline({{0, 0}, {10, 0}, {10, 10}}), 0));
  // The label stands last in the list, so both the pen position and the closing below have to look
  // past it to the polyline.
  polyline->AddLabel(FGridPoint(3, 3));
  EXPECT_TRUE(polyline->GetCurrentPoint() == FGridPoint(10, 10));
  polyline->CloseOutline();
  const auto* points = static_cast<FPolylineCommand*>(polyline->GetCommands().GetHeadOrNull());
  ASSERT_EQ(points->GetPoints().GetCount(), 4);
  EXPECT_TRUE(points->GetPoints().GetLast() == FGridPoint(0, 0));
  // Still the polyline and the label: closing lengthened the polyline from three points to four
  // instead of adding a line command.
  EXPECT_EQ(polyline->GetCommandCount(), 2);
  EXPECT_TRUE(polyline->IsClosed());
}

TEST(DrawingEntity, JoiningPrefersAppendingAndPlainOrder) {
  DrawingApplication started;
  struct Case {
    const char* what;
    std::vector<std::pair<double, double>> own;
    std::vector<std::pair<double, double>> other;
    int joined;
    std::vector<std::string> segments;
  };
  // Ends meet when they are within the tolerance of 1, as (100.5, 0) and (100, 0) do. At the joint
  // the point of the outline that comes first is kept: appending gives 100,0, while prepending
  // keeps the other's (0.5, 0). The segment texts show whole numbers, which is why 0.5 appears as
  // 1.
  const std::vector<Case> cases = {
      // Both the other's start meets this end and its end this start: appended.
      {"append before prepend", {{0, 0}, {100, 0}}, {{100.5, 0}, {0, 0.5}}, 1, {"0,0>100,0", "100,0>0,1"}},
      {"prepend", {{0, 0}, {100, 0}}, {{0, 100}, {0.5, 0}}, 1, {"0,100>1,0", "1,0>100,0"}},
      // A closed outline: the other's end meets both ends; plain order before reversed.
      {"plain before reversed", {{0, 0}, {10, 0}, {0, 10}, {0, 0}}, {{-50, -50}, {0, 0}}, 1,
       {"-50,-50>0,0", "0,0>10,0", "10,0>0,10", "0,10>0,0"}},
      {"append reversed", {{0, 0}, {100, 0}}, {{100, 100}, {100, 0.5}}, 1, {"0,0>100,0", "100,0>100,100"}},
      {"prepend reversed", {{0, 0}, {100, 0}}, {{0, 0.5}, {0, -100}}, 1, {"0,-100>0,1", "0,1>100,0"}},
      {"apart", {{0, 0}, {100, 0}}, {{0, 50}, {100, 50}}, 0, {"0,0>100,0"}},
  };
  for (const Case& c : cases) {
    // Joining changes the first outline, so each case builds its own pair.
    auto own = Path(c.own);
    auto other = Path(c.other);
    EXPECT_EQ(own->JoinWith(other.get(), 1), c.joined) << c.what;
    EXPECT_EQ(Segments(*own), c.segments) << c.what;
    // The other outline is copied from and keeps its commands; a path of n points has n - 1 of
    // them.
    EXPECT_EQ(other->GetCommandCount(), static_cast<int>(c.other.size()) - 1) << c.what;
  }
}

TEST(DrawingEntity, TakingCommandsDeletesTheOtherAndLeavesNoListHoldingIt) {
  DrawingApplication started;
  auto parent = Entity(8, "group");
  FDrawingEntity* child = new FDrawingEntity(3, parent.get(), nullptr, "piece", CString());
  parent->AddChild(child);
  child->AddPolyline(Polyline({{100, 0}, {100, 100}}), FALSE);
  auto own = Path({{0, 0}, {100, 0}});
  own->TakeCommandsOf(child);
  // The count includes the entity itself, so 1 means the child has left the parent's list. Had it
  // stayed there, the parent would later delete it a second time.
  EXPECT_EQ(parent->CountEntities(), 1);
  EXPECT_EQ(Segments(*own), (std::vector<std::string>{"0,0>100,0", "100,0>100,100"}));
  // The child's full line starts at this outline's pen, (100, 0), so it is taken over as a
  // line-to.
  EXPECT_EQ(Types(*own), (std::vector<LONG>{kDrawLine, kDrawLineto}));
  EXPECT_TRUE(own->GetCurrentPoint() == FGridPoint(100, 100));

  // release() gives up ownership because TakeCommandsOf deletes the entity it is given; leaving it
  // with the smart pointer would delete it twice. Its line brings the count from 2 to 3.
  own->TakeCommandsOf(Path({{500, 500}, {600, 500}}).release());  // a free entity: deleted
  EXPECT_EQ(own->GetCommandCount(), 3);
  // Taking from itself would delete it: refused.
  own->TakeCommandsOf(own.get());
  EXPECT_EQ(own->GetCommandCount(), 3);
  // The refusal is also reported to the user in a message box.
  EXPECT_FALSE(BoxTexts().empty());
}

TEST(DrawingEntity, RecomputedGeometryComesFromTheList) {
  DrawingApplication started;
  auto entity = Entity();
  // Commands are added directly here, in an order the drawing operations would not produce, so the
  // results below must come from reading the list.
  entity->AddCommand(new FLinetoCommand(FGridPoint(5, 5), 0));  // no start of its own
  entity->AddCommand(new FCircleCommand(FGridPoint(-40, 0), 10));
  entity->AddCommand(new FLineCommand(FGridPoint(0, 0), FGridPoint(20, 30), 0));
  entity->AddCommand(new FArctoCommand(FGridPoint(40, 30), FGridPoint(30, 30), TRUE, 0));
  entity->AddCommand(new FLabelCommand(FGridPoint(1000, 1000), "A"));
  // Puts the pen somewhere no command mentions; RecomputeGeometry has to replace it.
  entity->MoveTo(FGridPoint(7, 7));
  entity->RecomputeGeometry();
  // The line-to has no start and the circle is no part of an outline, so the start comes from the
  // first full line. The pen comes from the arc-to, the last drawing command before the label.
  EXPECT_TRUE(entity->GetStartPoint() == FGridPoint(0, 0));
  EXPECT_TRUE(entity->GetCurrentPoint() == FGridPoint(40, 30));
  // When recomputed, the third point is the first centre in the list, the circle's, and not the
  // later one of the arc-to.
  EXPECT_TRUE(entity->GetThirdPoint() == FGridPoint(-40, 0));
  // The circle's centre at -40 minus its radius of 10. The top of 1000 comes from the label alone.
  EXPECT_DOUBLE_EQ(entity->GetBounds().Left(), -50);
  EXPECT_DOUBLE_EQ(entity->GetBounds().Top(), 1000);
  EXPECT_EQ(entity->DataSize(), 16 + 24 + 24 + 24 + 16 + 12);

  // Moving a label command rebuilds the geometry; one of another entity is refused.
  auto* label = static_cast<FCommand*>(entity->GetCommands().GetTailOrNull());
  EXPECT_EQ(entity->MoveLabel(label, FGridPoint(10, 10)), 1);
  // With the label out of the way the highest point is that of the arc: centre y 30 plus radius
  // 10, since it runs clockwise from (20, 30) over the top to (40, 30).
  EXPECT_DOUBLE_EQ(entity->GetBounds().Top(), 40);
  auto other = Entity();
  // The label is in the first entity's list, so the other entity returns 0 and leaves it alone.
  EXPECT_EQ(other->MoveLabel(label, FGridPoint(0, 0)), 0);
  // Index 1 is the circle. Once it is deleted the arc-to has the first centre in the list, which
  // makes (30, 30) the third point.
  entity->DeleteCommand(static_cast<FCommand*>(entity->GetCommands().GetAtOrNull(1)));
  EXPECT_TRUE(entity->GetThirdPoint() == FGridPoint(30, 30));
}

TEST(DrawingEntity, ClearAndResetKeepWhatTheyShould) {
  DrawingApplication started;
  char place = 0;
  // The container is a made-up address that is stored and compared but must not be dereferenced,
  // so this test keeps to operations that do not reach into it.
  auto* container = reinterpret_cast<FDrawings*>(&place);
  auto root = std::make_unique<FDrawingEntity>(3, nullptr, container, "EGTT", "London");
  // The child and command lists take their names from the entity's name when it is constructed.
  EXPECT_EQ(root->GetChildList().GetItem().GetName(), "EGTT children");
  EXPECT_EQ(root->GetCommands().GetItem().GetName(), "EGTT commands");
  EXPECT_EQ(root->GetFlags(), FDrawingEntity::kFlagBuilt);
  EXPECT_EQ(root->GetEntityKind(), 3u);
  root->SetLabelText("TMA");
  root->SetNotes(FStringList::Of("note"));
  for (int i = 0; i < 2; ++i) {
    auto* child = new FDrawingEntity(4, root.get(), nullptr, "c", CString());
    child->AddChild(new FDrawingEntity(5, child, nullptr, "g", CString()));  // deleted with the tree
    root->AddChild(child);
  }
  root->AddPolyline(Polyline({{0, 0}, {10, 10}}), FALSE);
  EXPECT_EQ(root->NextSequenceNumber(), 1);
  EXPECT_EQ(root->Dump("kept"), "kept");

  // Drops the commands and the bounds and leaves the tree alone: the root, two children and two
  // grandchildren still make 5.
  root->ResetGeometry();
  EXPECT_EQ(root->GetCommandCount(), 0);
  EXPECT_TRUE(root->GetBounds().IsUndefined());
  EXPECT_EQ(root->CountEntities(), 5);

  // Goes further than ResetGeometry: the descendants, the flags and the kind go as well. What
  // identifies the entity stays, namely its container, name, title, label and notes.
  root->Clear();
  EXPECT_EQ(root->CountEntities(), 1);
  EXPECT_EQ(root->GetFlags(), 0u);
  EXPECT_EQ(root->GetEntityKind(), 0u);
  // It was already 1 before Clear, so the numbering has started again.
  EXPECT_EQ(root->NextSequenceNumber(), 1);
  EXPECT_EQ(root->GetContainer(), container);
  EXPECT_EQ(root->GetName(), "EGTT");
  EXPECT_EQ(root->GetTitle(), "London");
  EXPECT_EQ(root->GetLabel(), "TMA");
  EXPECT_EQ(root->GetNotes().GetHead(), "note");
  // The record's links mean none.
  EXPECT_EQ(IntAt(std::vector<BYTE>(root->GetRecord(), root->GetRecord() + 52), 4), -1);
  EXPECT_EQ(IntAt(std::vector<BYTE>(root->GetRecord(), root->GetRecord() + 52), 20), 0);
}

TEST(DrawingEntity, DeferredDirectionBitsComeOutAsIfSetEachTime) {
  DrawingApplication started;
  // Five commands of different shapes, lines and arcs in both directions, so that the comparison
  // covers each way the direction bits are worked out.
  const auto build = [](FDrawingEntity& entity) {
    entity.AddLine(FGridLine(FGridPoint(0, 0), FGridPoint(0, 100)));
    entity.AddLineTo(FGridPoint(100, 100));
    entity.AddArcTo(FGridPoint(100, -100), FGridPoint(100, 0), 100, TRUE);
    entity.AddLine(FGridLine(FGridPoint(100, -100), FGridPoint(0, 0)));
    entity.AddArc(FGridArc(FGridLine(FGridPoint(0, 0), FGridPoint(0, -200)), FGridCircle(FGridPoint(0, -100), 100),
                           kArcAnticlockwise));
  };
  const auto flags = [](const FDrawingEntity& entity) {
    std::vector<DWORD> words;
    // The cursor starts before the first command, so Next has to be called before the flags are
    // read.
    FCommandCursor cursor(&entity.GetCommands());
    while (cursor.Next()) words.push_back(cursor.GetCurrentFlags());
    return words;
  };
  auto each = Entity();
  build(*each);
  auto deferred = Entity();
  deferred->DeferDirectionFlags(TRUE);
  build(*deferred);
  // While deferral is on the commands are stored with no direction bits, one zero word for each of
  // the five.
  EXPECT_EQ(flags(*deferred), std::vector<DWORD>(5, 0));
  // Switching deferral off works out the bits for the commands already in the list; without this
  // step they would stay zero.
  deferred->DeferDirectionFlags(FALSE);
  EXPECT_EQ(flags(*deferred), flags(*each));
  // Guards the comparison above, which would also hold if neither entity had any bits.
  EXPECT_NE(flags(*each), std::vector<DWORD>(5, 0));
}

TEST(DrawingEntity, BothAParentAndAContainerAreReported) {
  DrawingApplication started;
  char place = 0;
  auto* container = reinterpret_cast<FDrawings*>(&place);
  auto parent = Entity();
  // An entity hangs either under a parent or directly in a container. Given both, the constructor
  // reports it and stops early: the two links and the name are set, but the title and the list
  // names stay empty.
  FDrawingEntity both(3, parent.get(), container, "X", "title");
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_NE(BoxTexts()[0].find("DrawEnt:Cstr1:E001"), std::string::npos);
  EXPECT_EQ(both.GetParent(), parent.get());
  EXPECT_EQ(both.GetOwnContainer(), container);
  EXPECT_EQ(both.GetName(), "X");
  EXPECT_EQ(both.GetTitle(), "");
  EXPECT_EQ(both.GetChildList().GetItem().GetName(), "");

  std::vector<BYTE> record(52, 0);
  // Byte 44 of the 52-byte record is the low byte of the entity's kind, so the copy below has kind
  // 7.
  record[44] = 7;
  FDrawingEntity copied(record.data(), parent.get(), nullptr);
  EXPECT_EQ(copied.GetEntityKind(), 7u);
  // The record's flags were zero; the constructor adds the built flag itself.
  EXPECT_EQ(copied.GetFlags(), FDrawingEntity::kFlagBuilt);
  FDrawingEntity refused(record.data(), parent.get(), container);
  ASSERT_EQ(BoxTexts().size(), 2u);
  EXPECT_NE(BoxTexts()[1].find("DrawEnt:Cstr2:E001"), std::string::npos);
  // The conflict is found before the record is taken over, so the kind stays 0 and not 7.
  EXPECT_EQ(refused.GetEntityKind(), 0u);
}

}  // namespace
