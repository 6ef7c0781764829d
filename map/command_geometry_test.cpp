// Drawing commands: keywords, direction flags, re-expression for a new pen point, reversal,
// copies and vertex values.
#include <gtest/gtest.h>

#include "map/test_drawing_document.h"
#include "messages/test_log.h"

namespace {

TEST(CommandNames, KeywordsInTheirOrderAndThroughTheDocument) {
  DrawingApplication started;
  const FDrawCmdNames names;
  // The order is checked as well as the codes: 202 comes after 302, not between 201 and 203.
  const std::vector<LONG> codes = {101, 102, 103, 104, 105, 106, 107, 201, 203, 301, 302,
                                   202, 16000, 16001, 16002, 16003, 16007};
  ASSERT_EQ(names.GetCount(), static_cast<int>(codes.size()));
  for (std::size_t i = 0; i < codes.size(); ++i) EXPECT_EQ(names.GetIdAt(static_cast<int>(i)), codes[i]);
  EXPECT_EQ(names.GetItem().GetName(), "draw command names");
  EXPECT_EQ(FArcCommand(FGridPoint(0, 0), FGridPoint(1, 0), FGridPoint(0, 1), TRUE, 0).GetTypeName(),
            "DRAWCLOCKWISEARC");
  EXPECT_EQ(FCircleCommand(FGridPoint(0, 0), 1).GetDisplayName(), "DRAWCIRCLE");
  // A command read from a record keeps the code it finds there. With no name for that code the
  // type name is empty, although the object is still a FLinetoCommand.
  std::vector<BYTE> unknown = RecordOf(FLinetoCommand(FGridPoint(0, 0), 0));
  unknown[0] = 99;  // a code the list lacks
  auto buffer = BufferOf(unknown);
  EXPECT_EQ(FLinetoCommand(buffer.get()).GetTypeName(), "");
  const FSimpleCommands simple;
  ASSERT_EQ(simple.GetCount(), 7);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(simple.GetValueAt(i), static_cast<DWORD>(101 + i));
}

// The expected bits follow the way the pen travels. A line going north gets 0x3000000 and one
// going south 0xC000000. The clockwise arc from (-10, 0) to (10, 0) passes over the top, leaving
// northward and arriving southward, and gets one bit of each pair; the anticlockwise arc passes
// below and gets the other two. A line or arc with its own start needs no pen point, so those rows
// pass an undefined one.
TEST(CommandGeometry, DirectionFlagsFollowTheLineAndArcRules) {
  StartedApplication started;
  const FGridPoint origin(0, 0);
  const struct {
    FCommand* command;
    FGridPoint start;
    DWORD flags;
  } cases[] = {
      // Level lines carry no direction: the vertex rule of outline queries passes over them.
      {new FLinetoCommand(FGridPoint(100, 0), 0), origin, 0},
      {new FLinetoCommand(FGridPoint(3, 50), 0), origin, 0x3000000u},
      {new FLineCommand(FGridPoint(0, 10), FGridPoint(10, 0), 0), FGridPoint(), 0xC000000u},
      // An easting difference of 0 is a slope of 1000000: not horizontal.
      {new FLinetoCommand(FGridPoint(0, 0.000001), 0), origin, 0x3000000u},
      {new FLinetoCommand(FGridPoint(0, 0), 0), origin, 0},  // no length: horizontal
      {new FLinetoCommand(FGridPoint(5, 5), 0), FGridPoint(), 0},  // no pen point: no direction
      {new FArctoCommand(FGridPoint(10, 0), origin, TRUE, 0), FGridPoint(-10, 0), 0x1000000u | 0x8000000u},
      {new FArctoCommand(FGridPoint(10, 0), origin, FALSE, 0), FGridPoint(-10, 0), 0x4000000u | 0x2000000u},
      {new FArcCommand(origin, FGridPoint(0, -10), FGridPoint(0, 10), TRUE, 0), FGridPoint(), 0x1000000u | 0x2000000u},
      {new FArcCommand(origin, FGridPoint(0, -10), FGridPoint(0, 10), FALSE, 0), FGridPoint(), 0x1000000u | 0x2000000u},
      {new FCircleCommand(origin, 5), origin, 0},
  };
  for (const auto& c : cases) {
    // The table holds raw pointers and this takes ownership, so the rows can be walked only once.
    std::unique_ptr<FCommand> command(c.command);
    command->SetDirectionFlags(c.start);
    EXPECT_EQ(command->GetFlags(), c.flags) << command->GetType();
  }
  // Bits are only added: two starts can leave both a north and a south bit.
  FLinetoCommand both(FGridPoint(10, 10), 0);
  // From (0, 0) the line climbs and gets 0x3000000; from (0, 20) it falls and gains 0xC000000. A
  // second call does not replace the result of the first.
  both.SetDirectionFlags(FGridPoint(0, 0));
  both.SetDirectionFlags(FGridPoint(0, 20));
  EXPECT_EQ(both.GetFlags(), 0xF000000u);
}

// StartAt takes the pen point, the command's start and a tolerance, and returns a new command that
// the caller owns. When pen and start agree within the tolerance the result is the form that
// continues from the pen, otherwise the form that carries its own start. Commands that already
// hold a start ignore the second argument, which is why an undefined point is passed for them.
TEST(CommandGeometry, StartAtReexpressesForThePenPoint) {
  StartedApplication started;
  const FGridPoint end(100, 0);
  const FLinetoCommand lineto(end, 0x5);
  auto kept = std::unique_ptr<FCommand>(lineto.StartAt(FGridPoint(0, 0), FGridPoint(0, 0), 0));
  EXPECT_EQ(kept->GetType(), kDrawLineto);
  // With tolerance 0 even a gap of 0.001 counts. The new line starts at the second argument, y =
  // 0, and not at the pen.
  auto freed = std::unique_ptr<FCommand>(lineto.StartAt(FGridPoint(0, 0.001), FGridPoint(0, 0), 0));
  EXPECT_EQ(freed->GetType(), kDrawLine);
  EXPECT_EQ(freed->GetStartPoint().GetY(), 0);
  EXPECT_EQ(freed->GetFlags(), 0x5u);

  const FLineCommand line(FGridPoint(0.5, 0), end, 0x9);
  // The gap of 0.5 is within the tolerance of 1, so the start is dropped and the line will run
  // from the pen at (0, 0) instead of (0.5, 0).
  auto joined = std::unique_ptr<FCommand>(line.StartAt(FGridPoint(0, 0), FGridPoint(), 1));
  EXPECT_EQ(joined->GetType(), kDrawLineto);
  EXPECT_TRUE(joined->GetEndPoint() == end);
  EXPECT_EQ(joined->GetFlags(), 0x9u);
  // From (0, 2) to (0.5, 0) is about 2.06, beyond the tolerance, so the line keeps its own start.
  EXPECT_EQ(std::unique_ptr<FCommand>(line.StartAt(FGridPoint(0, 2), FGridPoint(), 1))->GetType(), kDrawLine);

  const FArctoCommand arcto(FGridPoint(10, 0), FGridPoint(0, 0), TRUE, 0);
  // The pen at (1, 1) is far from the arc's start at (-10, 0), so that start is written into the
  // command; putting the pen there afterwards turns it back into an arc-to, still clockwise.
  auto arc = std::unique_ptr<FCommand>(arcto.StartAt(FGridPoint(1, 1), FGridPoint(-10, 0), 0.5));
  EXPECT_EQ(arc->GetType(), kDrawClockwiseArc);
  EXPECT_EQ(arc->GetRadius(), 10);
  auto back = std::unique_ptr<FCommand>(arc->StartAt(FGridPoint(-10, 0), FGridPoint(), 0));
  EXPECT_EQ(back->GetType(), kDrawClockwiseArcto);
}

TEST(CommandGeometry, ReverseRunsTheOtherWay) {
  StartedApplication started;
  const FGridPoint a(0, 0), b(10, 0), c(10, 10), d(0, 10);
  FGridPolyline points;
  for (const FGridPoint& p : {a, b, c, d}) points.AddPoint(p, FALSE);
  // The cast is unchecked, so only polygon and polyline commands may be passed. Coordinates are
  // copied out because the reversed command is a temporary that dies at the end of the calling
  // statement.
  auto corners = [](const FCommand& command) {
    const FGridPolyline& p = static_cast<const FPolyCommand&>(command).GetPoints();
    std::vector<std::pair<double, double>> xy;
    for (int i = 0; i < p.GetCount(); ++i) xy.emplace_back(p.GetAt(i).GetX(), p.GetAt(i).GetY());
    return xy;
  };
  using Pairs = std::vector<std::pair<double, double>>;
  // A closed outline can be walked backwards from the same corner, so (0, 0) stays first and only
  // the others change order. The open polyline below must swap its ends.
  EXPECT_EQ(corners(*std::unique_ptr<FCommand>(FPolygonCommand(points, 0).Reverse(FGridPoint()))),
            (Pairs{{0, 0}, {0, 10}, {10, 10}, {10, 0}}));
  EXPECT_EQ(corners(*std::unique_ptr<FCommand>(FPolylineCommand(points, 0).Reverse(FGridPoint()))),
            (Pairs{{0, 10}, {10, 10}, {10, 0}, {0, 0}}));

  // A line-to does not know where it began, so the caller supplies that point; it becomes the end
  // of the reversed line.
  auto line = std::unique_ptr<FCommand>(FLinetoCommand(b, 0x3).Reverse(a));
  EXPECT_TRUE(line->GetStartPoint() == b && line->GetEndPoint() == a);
  EXPECT_EQ(line->GetFlags(), 0x3u);
  // The turn has to flip along with the ends: clockwise from (-10, 0) runs over the top, and only
  // an anticlockwise arc from (10, 0) retraces that upper half.
  auto arc = std::unique_ptr<FCommand>(FArctoCommand(FGridPoint(10, 0), a, TRUE, 0).Reverse(FGridPoint(-10, 0)));
  EXPECT_EQ(arc->GetType(), kDrawAnticlockwiseArc);
  EXPECT_EQ(arc->GetStartPoint().GetX(), 10);

  const struct {
    std::unique_ptr<FCommand> command;
    const char* site;
  } undefinedStarts[] = {{std::make_unique<FLinetoCommand>(b, 0), "LnetoCmd:Rvrse:E001"},
                         {std::make_unique<FArctoCommand>(b, a, TRUE, 0), "ArctoCmd:Rvrse:E001"}};
  // Commands that begin at the pen cannot be reversed without a defined start: the result is null
  // and one logic error box names the site. The reset in each pass keeps the earlier box out of
  // the count.
  for (const auto& c : undefinedStarts) {
    platform::testing::ResetHarness();
    EXPECT_EQ(c.command->Reverse(FGridPoint()), nullptr);
    // An ASSERT, because the next line indexes the list and must not run when it is empty.
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_EQ(BoxTexts()[0], std::string("E0501  Logic error detected at: '") + c.site + "'");
  }
}

TEST(CommandGeometry, ClonesKeepEverythingAndVertexValuesReadTheEndWord) {
  StartedApplication started;
  FGridPolyline points;
  for (auto [x, y] : {std::pair{0.0, 0.0}, {5.0, 9.0}, {-3.0, 4.0}}) points.AddPoint(FGridPoint(x, y), FALSE);
  std::vector<BYTE> record = RecordOf(FPolygonCommand(points, 0x00090004));
  // The constructor takes no first word, so the value is patched into the record and has to
  // survive both the reading and the cloning.
  record[8] = 7;  // a first word, kept as read
  auto buffer = BufferOf(record);
  FPolygonCommand read(buffer.get());
  read.AddFlags(0x40);
  auto clone = std::unique_ptr<FCommand>(read.Clone());
  const auto& copy = static_cast<const FPolyCommand&>(*clone);
  EXPECT_EQ(copy.GetFirstWord(), 7);
  EXPECT_EQ(copy.GetEndValues(), 0x00090004u);
  EXPECT_EQ(copy.GetFlags(), 0x40u);
  EXPECT_EQ(copy.GetPointCount(), 3);
  EXPECT_TRUE(copy.GetBounds(FGridPoint()).GetFirst() == read.GetBounds(FGridPoint()).GetFirst());
  EXPECT_TRUE(copy.GetBounds(FGridPoint()).GetSecond() == read.GetBounds(FGridPoint()).GetSecond());
  // The end word 0x00090004 holds two values: its low half, 4, belongs to the first vertex and its
  // high half, 9, to the last. Vertices between them, and an index of -1, give 0.
  EXPECT_EQ(copy.GetVertexValue(0), 4);
  EXPECT_EQ(copy.GetVertexValue(2), 9);
  EXPECT_EQ(copy.GetVertexValue(1), 0);
  EXPECT_EQ(copy.GetVertexValue(-1), 0);
  // With a single point, index 0 is both first and last; the first vertex's value wins, so the
  // answer is 4 and not 9.
  EXPECT_EQ(FPolygonCommand(FGridPolyline(FGridPoint(1, 1), CString()), 0x00090004).GetVertexValue(0), 4);
}

TEST(CommandGeometry, PolylinesJoinAtASharedEnd) {
  StartedApplication started;
  FGridPolyline first(FGridLine(FGridPoint(0, 0), FGridPoint(10, 0)), CString());
  FPolylineCommand polyline(first, 0);
  // The added polyline ends, rather than starts, at the shared point (10, 0), so it is taken
  // backwards. The shared point is stored once, giving 3 points and a new end at (20, 5).
  EXPECT_EQ(polyline.Join(FGridPolyline(FGridLine(FGridPoint(20, 5), FGridPoint(10, 0)), CString())), 1);
  EXPECT_EQ(polyline.GetPointCount(), 3);
  EXPECT_EQ(polyline.GetEndPoint().GetX(), 20);
  // The bounds must grow with the join: the first corner has the larger northing, now 5 from the
  // added point.
  EXPECT_EQ(polyline.GetBounds(FGridPoint()).GetFirst().GetY(), 5);
  // Without a common end, or with an empty polyline, Join returns 0. The final count of 3 shows
  // that neither call, nor AddPoints with null, added anything.
  EXPECT_EQ(polyline.Join(FGridPolyline(FGridLine(FGridPoint(50, 50), FGridPoint(60, 60)), CString())), 0);
  EXPECT_EQ(polyline.Join(FGridPolyline()), 0);
  polyline.AddPoints(nullptr, TRUE, FALSE);
  EXPECT_EQ(polyline.GetPointCount(), 3);
}

}  // namespace
