/*
 * Checks the one-line texts that describe drawing commands, command lists and entities. Null
 * pointers give "<null>", and the Fields variants take a reference and print the same bracketed
 * form. Keyword names come from the running application's map document, so the first test
 * describes a command both before and after starting one.
 */
#include "shapes/drawing_describers.h"

#include <gtest/gtest.h>

#include "shapes/command_list.h"
#include "shapes/drawing_entity.h"
#include "geo/grid_point.h"
#include "map/test_drawing_document.h"

namespace {

// Expected texts are built with the point describer itself, so these tests do not depend on how
// coordinates are formatted.
CString Point(double x, double y) { return StrDescribeGridPoint(FGridPoint(x, y)); }

}  // namespace

TEST(DrawingDescribers, CommandsAndCommandLists) {
  EXPECT_EQ(StrDescribeCommand(nullptr), "<null>");
  EXPECT_EQ(StrDescribeCommandList(nullptr), "<null>");
  const FLinetoCommand lineto(FGridPoint(10, 10), 0);
  // Without a map document the keyword is unknown.
  EXPECT_EQ(StrDescribeCommand(&lineto), "<[101] ''>");
  FCommandList list;
  // An empty list has neither start nor end, so both are printed as undefined points.
  EXPECT_EQ(StrDescribeCommandListFields(list),
            "<'' [0] " + StrDescribeGridPoint(FGridPoint()) + " " + StrDescribeGridPoint(FGridPoint()) + ">");

  // From here on there is a map document to look keywords up in, and type 101 gets its name.
  DrawingApplication started;
  EXPECT_EQ(StrDescribeCommandFields(lineto), "<[101] 'DRAWLINETO'>");
  // The list's name and count, where it starts and where it ends.
  list.Add(new FLineCommand(FGridPoint(0, 0), FGridPoint(10, 0), 0));
  list.Add(new FLinetoCommand(FGridPoint(10, 10), 0));
  EXPECT_EQ(StrDescribeCommandList(&list), "<'' [2] " + Point(0, 0) + " " + Point(10, 10) + ">");
}

TEST(DrawingDescribers, ArcCommandsShowCircleCentreEndAndDirection) {
  // Radius 5: the distance from the centre (0, 0) to the end (3, 4).
  const FArctoCommand clockwise(FGridPoint(3, 4), FGridPoint(0, 0), TRUE, 0);
  // The fields are the circle's centre and radius, then the arc's centre, its end, and 1 for
  // clockwise or 0 for anticlockwise.
  EXPECT_EQ(StrDescribeArcCommand(clockwise),
            "<" + Point(0, 0) + " [5.00000000] " + Point(0, 0) + " " + Point(3, 4) + " [1]>");
  const FArctoCommand anticlockwise(FGridPoint(100, 250), FGridPoint(100, 200), FALSE, 0);
  EXPECT_EQ(StrDescribeArcCommand(anticlockwise),
            "<" + Point(100, 200) + " [50.00000000] " + Point(100, 200) + " " + Point(100, 250) + " [0]>");
}

TEST(DrawingDescribers, EntitiesShowQualifiedNameFlagsKindAndCounts) {
  EXPECT_EQ(StrDescribeDrawingEntity(nullptr), "<null>");
  FDrawingEntity zones(3, nullptr, nullptr, "Zones", "Restricted");
  // An entity made from a kind has flag bit 0x1.
  EXPECT_EQ(StrDescribeDrawingEntity(&zones), "<'Zones' [x00000001] [0 3] [0] [0]>");
  // The kind is printed as its high and low words: 0x20005 becomes [2 5], and plain 3 becomes [0
  // 3].
  auto* piece = new FDrawingEntity(0x20005, &zones, nullptr, "north", CString());
  zones.AddChild(piece);
  piece->GetCommandList()->Add(new FLineCommand(FGridPoint(0, 0), FGridPoint(10, 0), 0));
  piece->SetFlags(0x10001);
  EXPECT_EQ(StrDescribeDrawingEntityFields(*piece), "<'Zones.north' [x00010001] [2 5] [1] [0]>");
  // The last two numbers count the entity's own commands and its children. The line added to the
  // child therefore does not show in the parent's command count.
  EXPECT_EQ(StrDescribeDrawingEntityFields(zones), "<'Zones' [x00000001] [0 3] [0] [1]>");
}
