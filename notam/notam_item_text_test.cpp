// Item E of NOTAMs on a test chart: zone references, route shapes, circles, areas with arcs and
// the references in free text, each checked against positions and distances written by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "airspace/airspace_definition_sets.h"
#include "airspace/airspace_drawing.h"
#include "shapes/command.h"
#include "shapes/draw_command_names.h"
#include "foundation/dword_option.h"
#include "geo/gridpoint_list.h"
#include "map/map_document.h"
#include "notam/notam_entity.h"
#include "notam/notam_geo_point.h"
#include "notam/notam_test_support.h"

namespace {

constexpr double kNauticalMile = 1852.0;
// In grid metres, so a point may be off by one centimetre along either axis.
constexpr double kItemTolerance = 0.01;

using V = std::vector<std::string>;

// The vector holds the drawing's own command pointers, in drawing order. They are good only as
// long as the drawing keeps those commands.
std::vector<const FCommand*> DrawingCommands(const FDrawingEntity* drawing) {
  std::vector<const FCommand*> commands;
  const FCommandList& list = drawing->GetCommands();
  for (POSITION pos = list.GetHeadPosition(); pos;) commands.push_back(static_cast<const FCommand*>(list.GetNext(pos)));
  return commands;
}

// Lists the command types in drawing order for failure messages, which shows what was drawn when a
// count is wrong.
std::string TypeList(const FDrawingEntity* drawing) {
  std::string text;
  for (const FCommand* command : DrawingCommands(drawing)) text += std::to_string(command->GetType()) + " ";
  return text;
}

// The result follows the order of the drawing, not the order of the types asked for. Tests rely on
// this when they take the first arc as the start cap and the next as the end cap.
std::vector<const FCommand*> CommandsOfType(const FDrawingEntity* drawing, std::initializer_list<LONG> types) {
  std::vector<const FCommand*> found;
  for (const FCommand* command : DrawingCommands(drawing)) {
    for (LONG type : types) {
      if (command->GetType() == type) found.push_back(command);
    }
  }
  return found;
}

// Ground metres at a point of the test chart's Mercator grid, in grid metres there:
// 1 / cos(latitude), which is cosh(y / R) on the sphere of radius R.
double OnGrid(const FGridPoint& at, double metres) { return metres * std::cosh(at.GetY() / 6371000.0); }

// A failed ASSERT leaves this helper but not the calling test, so "what" has to say which point
// was wrong.
void ExpectPointAt(const FGridPoint& point, const FGridPoint& expected, const std::string& what) {
  ASSERT_TRUE(point.IsDefined()) << what;
  EXPECT_NEAR(point.GetX(), expected.GetX(), kItemTolerance) << what;
  EXPECT_NEAR(point.GetY(), expected.GetY(), kItemTolerance) << what;
}

// Copies the words into standard strings, so a whole list can be compared in one step and printed
// when it differs.
V WordTexts(const FStringList& list) {
  V texts;
  for (POSITION pos = list.GetHeadPosition(); pos;) texts.emplace_back(list.GetNext(pos).GetString());
  return texts;
}

class NotamItemTextTest : public NotamAirspaceTest {
 protected:
  void SetUp() override {
    NotamAirspaceTest::SetUp();
    UseChart();
    double x = 0;
    for (const char* title : {"D123", "D123A", "D123B", "D123C", "D124", "AREA7"}) {
      // The zones lie 10000 apart along y = 0, from D123 at x = 0 to AREA7 at x = 50000. They are
      // all danger areas, so a lookup that passes kDanger can find any of them, and D123A to D123C
      // give the letter ranges something to resolve to.
      AddZone(title, airspace_types::kDanger, x, 0, 4000);
      x += 10000;
    }
  }
  void TearDown() override {
    // An ASSERT can leave a test before it switches the parse report off. Doing it here as well
    // keeps trace lines out of the report lines that later tests count.
    FFlagOption("REPORTS,NOTAMs,0,parse").Set(FALSE);
    NotamAirspaceTest::TearDown();
  }

  // A NOTAM of the name whose item words are the text's words (blank-separated).
  FNotamEntity* WithWords(const char* words) {
    FNotamEntity* notam = AddNotam("A0001/26");
    // The words go in directly, without ParseItemText, so no brackets are cleared and no
    // abbreviations written out. Tests use this to call one parser on exactly the words given.
    notam->GetItemWords() = FStringList::SplitAtChar(words, ' ', TRUE);
    return notam;
  }
  // A NOTAM whose text lines are a Q line and the item-E text, parsed.
  FNotamEntity* Parsed(const char* text, int* result = nullptr) {
    FNotamEntity* notam = AddNotam("A0001/26");
    notam->GetLines().AddTail("Q) EGTT/QRDCA/IV/BO/W/000/050/5130N00030W005");
    notam->GetLines().AddTail("A) EGTT B) 2601010800 C) 2601011700");
    notam->GetLines().AddTail(text);
    // ParseItemText skips the Q line and the line starting with "A)" as header items, so the text
    // added last is the first line it takes as item E.
    const int parsed = notam->ParseItemText(status);
    if (result) *result = parsed;
    return notam;
  }
  // Titles come in list order, so a comparison checks the order in which zones were referenced as
  // well as which ones they are. The cast is there only to reach the list, and nothing is changed
  // through it.
  static V ReferenceTitles(const FNotamEntity* notam) {
    V titles;
    const FPointerList& references = const_cast<FNotamEntity*>(notam)->GetReferences();
    for (POSITION pos = references.GetHeadPosition(); pos;)
      titles.emplace_back(static_cast<FAirspaceEntity*>(references.GetNext(pos))->GetTitle().GetString());
    return titles;
  }
  // The drawings still belong to the NOTAM, and the vector just makes them easy to count and
  // index.
  static std::vector<FDrawingEntity*> Shapes(const FNotamEntity* notam) {
    FPointerList list;
    notam->GetShapeDrawings(list);
    std::vector<FDrawingEntity*> shapes;
    for (POSITION pos = list.GetHeadPosition(); pos;)
      shapes.push_back(static_cast<FDrawingEntity*>(static_cast<FObject*>(list.GetNext(pos))));
    return shapes;
  }
  // Expected positions go through FNotamGeoPoint and the active map, as positions in the text do.
  // The tests using it therefore check how phrases are read, not the conversion to the grid.
  FGridPoint Grid(const char* position) const { return GetActiveMapDocument()->GeoToGrid(FNotamGeoPoint(position)); }
  // Counts exact matches of the whole message. The fixture's status gathers messages from each
  // NOTAM parsed with it, so a count covers the test so far and not just the last NOTAM.
  int CountMessages(const char* text) const {
    int count = 0;
    // Warnings and information both reach the status's report lines.
    const FItemList& report = status.GetReportLines();
    for (POSITION pos = report.GetHeadPosition(); pos;)
      count += static_cast<const FItem*>(report.GetNext(pos))->GetName() == text;
    return count;
  }
};

TEST_F(NotamItemTextTest, ZoneIdentifiers) {
  // The accepted words have D, P, R or DO followed by two or three digits, one of them with a
  // letter at the end. Among the refused ones, "d123" fails on its small letter, "D1" on its
  // single digit and "X123" on its first letter.
  for (const char* word : {"D123", "P001", "R12", "Do12", "DO12A"}) EXPECT_TRUE(FNotamEntity::IsZoneIdentifier(word)) << word;
  for (const char* word : {"d123", "DA12", "D1", "X123", ""}) EXPECT_FALSE(FNotamEntity::IsZoneIdentifier(word)) << word;
}

TEST_F(NotamItemTextTest, ReferencesFindTheNamedZonesOnce) {
  struct Case {
    const char* words;
    int position;
    DWORD type;
    int result;
    V references;
  };
  // "EGD123" and "D0123" show that the country prefix and a leading zero are dropped. In "EGD 123"
  // the position is on the number, and the letter comes from the word before. A bare "123" needs
  // the type to supply the D, and "A C" stands for the whole range A to C.
  const Case cases[] = {
      {"EGD123", 0, 0, 1, {"D123"}},
      {"D0123", 0, 0, 1, {"D123"}},
      {"EGD 123", 1, 0, 1, {"D123"}},
      {"123", 0, airspace_types::kDanger, 1, {"D123"}},
      {"123", 0, 0, 0, {}},
      {"D123A C", 0, 0, 1, {"D123A", "D123B", "D123C"}},
      {"EGD124", 0, airspace_types::kDanger, 1, {"D124"}},
      {"D999", 0, 0, 0, {}},
  };
  for (const Case& c : cases) {
    FNotamEntity* notam = WithWords(c.words);
    EXPECT_EQ(notam->ResolveReference(c.position, c.type, status), c.result) << c.words;
    EXPECT_EQ(ReferenceTitles(notam), c.references) << c.words;
  }
  // The "D999" case was looked up without a type, and such a miss gives no warning.
  EXPECT_EQ(status.GetWarnings(), 0);

  // Already referenced: once only; a following letter then names the lettered zone.
  FNotamEntity* again = WithWords("D123 A");
  EXPECT_EQ(again->ResolveReference(0, 0, status), 1);
  EXPECT_EQ(again->ResolveReference(0, 0, status), 1);
  EXPECT_EQ(ReferenceTitles(again), (V{"D123", "D123A"}));

  // Unknown with a type: warned, nothing found.
  FNotamEntity* unknown = WithWords("EGD999");
  // The warning quotes the NOTAM's title, so the test sets one it can look for. The zone appears
  // there as "D999", without its "EG".
  unknown->SetTitle("A0009/26");
  EXPECT_EQ(unknown->ResolveReference(0, airspace_types::kDanger, status), 0);
  EXPECT_EQ(CountMessages("Warning - area 'D999' referenced by 'A0009/26' not in current airspace"), 1);
  EXPECT_TRUE(ReferenceTitles(unknown).empty());
}

TEST_F(NotamItemTextTest, NumberedAreasAndItemA) {
  FNotamEntity* area = WithWords("GLIDING AREA 007 ACTIVE");
  // The zeros of "007" are dropped, which gives the title AREA7. A number written as a word is not
  // read.
  EXPECT_TRUE(area->ParseReferenceAAR(status));
  EXPECT_EQ(ReferenceTitles(area), V{"AREA7"});
  EXPECT_FALSE(WithWords("AREA SEVEN")->ParseReferenceAAR(status));

  FNotamEntity* notam = AddNotam("A0002/26");
  notam->GetLines().AddTail("Q) EGTT/QRDCA/IV/BO/W/000/050/5130N00030W005");
  // Small item letters count too: the text of item A starts behind "a)" and stops before "b)".
  notam->GetLines().AddTail("a) EGTT EGLL b) 2601010800 C) 2601011700");
  notam->ParseItemA();
  EXPECT_EQ(notam->GetItemAText(), "EGTT EGLL");
  FNotamEntity* known = AddNotam("A0003/26");
  known->GetLines().AddTail("A) EGTT");
  // A NOTAM marked as a known type keeps an empty item A text, even though its line is there to be
  // read.
  known->SetKnownType(TRUE);
  known->ParseItemA();
  EXPECT_EQ(known->GetItemAText(), "");
}

TEST_F(NotamItemTextTest, AReferenceShapeIsLabelledFromTheZonesCentre) {
  FNotamEntity* notam = WithWords("D123");
  ASSERT_EQ(notam->ResolveReference(0, 0, status), 1);
  auto* zone = static_cast<FAirspaceEntity*>(notam->GetReferences().GetHead());
  FAirspaceDrawing* drawing = notam->AddDrawing(air_drawing_types::kNotamReference);
  // With either the drawing or the zone missing, the call does nothing, so there is no label until
  // the third call.
  notam->LabelReferenceShape(nullptr, zone);
  notam->LabelReferenceShape(drawing, nullptr);
  EXPECT_TRUE(CommandsOfType(drawing, {301}).empty());
  notam->LabelReferenceShape(drawing, zone);
  const auto labels = CommandsOfType(drawing, {301});
  ASSERT_EQ(labels.size(), 1u);
  // From the zone's centre, stepped east and south by 750 m past the zone's own label.
  const FGridPoint centre = zone->GetBounds().GetCentre();
  const FGridPoint label = labels[0]->GetLabel().GetPosition();
  const double east = label.GetX() - centre.GetX();
  EXPECT_NEAR(label.GetY() - centre.GetY(), -east, kItemTolerance);
  EXPECT_NEAR(std::fmod(east, 750), 0, kItemTolerance);
  // A multiple of 750 below 4500 is at most 3750, which is five steps from the centre.
  EXPECT_LT(east, 4500);
}

TEST_F(NotamItemTextTest, TwoPointsGiveAStadium) {
  FNotamEntity* notam = AddNotam("A0004/26");
  FGridpointList points;
  points.AddPoint(FGridPoint(0, 200000));
  points.AddPoint(FGridPoint(10000, 200000));
  EXPECT_EQ(notam->BuildRoute(points, 1000, 1000), 1);
  ASSERT_EQ(Shapes(notam).size(), 1u);
  // At y = 200000 the scale is cosh(0.0314), about 1.0005, so 1000 m on the ground become about
  // 1000.5 on the grid. The leg runs along constant y, so one value serves both caps and both
  // sides.
  const double w = OnGrid(FGridPoint(5000, 200000), 1000);
  const FDrawingEntity* stadium = Shapes(notam).front();
  EXPECT_EQ(static_cast<const FAirspaceDrawing*>(stadium)->GetType(), air_drawing_types::kNotamCoordinates);
  // An arc can be either of two command types, so both are asked for. The caps then come out in
  // the order in which the outline is drawn.
  const auto arcs = CommandsOfType(stadium, {kDrawClockwiseArc, kDrawClockwiseArcto});
  const auto lines = CommandsOfType(stadium, {kDrawLineto});
  ASSERT_EQ(arcs.size(), 2u);
  ASSERT_EQ(lines.size(), 2u);
  // The start cap from the right side round the west to the left side, the end cap round the east.
  ExpectPointAt(arcs[0]->GetCentre(), FGridPoint(0, 200000), "start cap centre");
  EXPECT_NEAR(arcs[0]->GetRadius(), w, kItemTolerance);
  ExpectPointAt(arcs[0]->GetEndPoint(), FGridPoint(0, 200000 + w), "start cap ends on the left");
  ExpectPointAt(lines[0]->GetEndPoint(), FGridPoint(10000, 200000 + w), "left side");
  ExpectPointAt(arcs[1]->GetCentre(), FGridPoint(10000, 200000), "end cap centre");
  ExpectPointAt(arcs[1]->GetEndPoint(), FGridPoint(10000, 200000 - w), "end cap ends on the right");
  ExpectPointAt(lines[1]->GetEndPoint(), FGridPoint(0, 200000 - w), "right side back to the start");
  const auto labels = CommandsOfType(stadium, {301});
  ASSERT_EQ(labels.size(), 1u);
  ExpectPointAt(labels[0]->GetLabel().GetPosition(), FGridPoint(5000, 200000), "label at the leg's midpoint");

  // The mitred form of the same: the same outline.
  FNotamEntity* mitred = AddNotam("A0005/26");
  EXPECT_EQ(mitred->BuildMitredRoute(points, 1000, 1000), 1);
  ASSERT_EQ(Shapes(mitred).size(), 1u);
  EXPECT_EQ(CommandsOfType(Shapes(mitred).front(), {kDrawClockwiseArc, kDrawClockwiseArcto}).size(), 2u);

  // Fewer than two points: nothing.
  FGridpointList one;
  one.AddPoint(FGridPoint(0, 200000));
  FNotamEntity* none = AddNotam("A0006/26");
  // A single point gives no leg to widen. Both builders return 0, and neither may leave an empty
  // drawing behind.
  EXPECT_EQ(none->BuildRoute(one, 1000, 1000), 0);
  EXPECT_EQ(none->BuildMitredRoute(one, 1000, 1000), 0);
  EXPECT_FALSE(none->HasDrawingChildren());
}

TEST_F(NotamItemTextTest, MitredRoutesRoundOuterCornersAndSplitWhereTheyDoubleBack) {
  FNotamEntity* turn = AddNotam("A0007/26");
  FGridpointList corner;
  // The route runs east and then turns north, which is a left turn, so the outer corner is on its
  // right.
  for (const auto& [x, y] : {std::pair{0.0, 200000.0}, {10000.0, 200000.0}, {10000.0, 210000.0}})
    corner.AddPoint(FGridPoint(x, y));
  EXPECT_EQ(turn->BuildMitredRoute(corner, 1000, 1000), 1);
  ASSERT_EQ(Shapes(turn).size(), 1u);
  // Two caps and the rounded outer (right) corner about the turning point.
  const auto arcs = CommandsOfType(Shapes(turn).front(), {kDrawClockwiseArc, kDrawClockwiseArcto});
  // The outline runs up the left side, round the end cap and back down the right side. The corner
  // is therefore the third arc, and it ends on the first leg because that side is followed
  // backwards.
  ASSERT_EQ(arcs.size(), 3u);
  ExpectPointAt(arcs[2]->GetCentre(), FGridPoint(10000, 200000), "outer corner");
  ExpectPointAt(arcs[2]->GetEndPoint(), FGridPoint(10000, 200000 - OnGrid(FGridPoint(5000, 200000), 1000)),
                "ends on the first leg's right side");
  // There is one label for each of the two legs.
  EXPECT_EQ(CommandsOfType(Shapes(turn).front(), {301}).size(), 2u);

  // Back almost the way it came: two drawings, meeting at the turning point.
  FNotamEntity* back = AddNotam("A0008/26");
  FGridpointList hairpin;
  // The second leg ends 500 north of where the first began, 10000 away from the turn, so the route
  // turns by about 177 degrees.
  for (const auto& [x, y] : {std::pair{0.0, 200000.0}, {10000.0, 200000.0}, {0.0, 200500.0}})
    hairpin.AddPoint(FGridPoint(x, y));
  EXPECT_EQ(back->BuildMitredRoute(hairpin, 1000, 1000), 1);
  const auto shapes = Shapes(back);
  ASSERT_EQ(shapes.size(), 2u);
  const auto firstArcs = CommandsOfType(shapes[0], {kDrawClockwiseArc, kDrawClockwiseArcto});
  const auto secondArcs = CommandsOfType(shapes[1], {kDrawClockwiseArc, kDrawClockwiseArcto});
  // Each half is a stadium of its own with two caps, so both halves have a cap about the turning
  // point.
  ASSERT_EQ(firstArcs.size(), 2u);
  ASSERT_EQ(secondArcs.size(), 2u);
  ExpectPointAt(firstArcs[1]->GetCentre(), FGridPoint(10000, 200000), "the first ends at the turn");
  ExpectPointAt(secondArcs[0]->GetCentre(), FGridPoint(10000, 200000), "the second starts there");
  EXPECT_EQ(CommandsOfType(shapes[0], {301}).size(), 1u);
  EXPECT_EQ(CommandsOfType(shapes[1], {301}).size(), 1u);
}

TEST_F(NotamItemTextTest, ItemWordsDropRemarksAndWriteOutAbbreviations) {
  // Each bracket meets a different rule: the compass letter keeps its brackets, the position loses
  // them and the remark goes altogether. "MDA" becomes "danger area" as one word with a blank
  // inside, so it still counts as a single word when phrases are matched.
  FNotamEntity* notam = Parsed("AREA (N) OF (5130N00030W) (SEE CHART) WI MDA MET");
  EXPECT_EQ(WordTexts(notam->GetItemWords().ToList()),
            (V{"AREA", "(N)", "OF", "5130N00030W", "within", "danger area", "metrological"}));
  // The text runs over lines up to the levels.
  FNotamEntity* levels = AddNotam("A0013/26");
  for (const char* line : {"A) EGTT", "GLIDING", "SITE", "LOWER: SFC", "UPPER: FL50"}) levels->GetLines().AddTail(line);
  levels->ParseItemText(status);
  EXPECT_EQ(WordTexts(levels->GetItemWords().ToList()), (V{"GLIDING", "SITE"}));
}

TEST_F(NotamItemTextTest, CirclesWithinADistanceOrAboutAPointWithARadius) {
  int result = 0;
  FNotamEntity* within = Parsed("PARACHUTING WI 3NM OF 5130N00030W", &result);
  EXPECT_EQ(result, 1);
  ASSERT_EQ(Shapes(within).size(), 1u);
  auto circles = CommandsOfType(Shapes(within).front(), {kDrawCircle});
  ASSERT_EQ(circles.size(), 1u);
  ExpectPointAt(circles[0]->GetCentre(), Grid("5130N00030W"), "within: centre");
  // 3 NM are 5556 m on the ground. At 51.5 degrees north the scale is about 1.606, which makes the
  // radius about 8925 on the grid.
  EXPECT_NEAR(circles[0]->GetRadius(), OnGrid(Grid("5130N00030W"), 3 * kNauticalMile), kItemTolerance);

  FNotamEntity* radius = Parsed("BALLOON POSITION 5130N 00030W RADIUS 5NM", &result);
  EXPECT_EQ(result, 1);
  ASSERT_EQ(Shapes(radius).size(), 1u);
  circles = CommandsOfType(Shapes(radius).front(), {kDrawCircle});
  ASSERT_EQ(circles.size(), 1u);
  ExpectPointAt(circles[0]->GetCentre(), Grid("5130N00030W"), "radius: centre two words before");
  EXPECT_NEAR(circles[0]->GetRadius(), OnGrid(Grid("5130N00030W"), 5 * kNauticalMile), kItemTolerance);

  // Number and unit apart after WITHIN: the radius phrase makes no circle; the lone point gets
  // the nominal one.
  FNotamEntity* apart = Parsed("WITHIN 2 NM OF 5130N00030W", &result);
  EXPECT_EQ(result, 1);
  ASSERT_EQ(Shapes(apart).size(), 1u);
  circles = CommandsOfType(Shapes(apart).front(), {kDrawCircle});
  ASSERT_EQ(circles.size(), 1u);
  // The expected 1 NM differs from the 2 NM in the text, so the radius shows which parser made the
  // circle.
  EXPECT_NEAR(circles[0]->GetRadius(), OnGrid(Grid("5130N00030W"), 1 * kNauticalMile), kItemTolerance)
      << "the nominal circle";
}

TEST_F(NotamItemTextTest, AreasWithArcsCloseAndAreLabelledAtTheirCentre) {
  int result = 0;
  // Five minutes of latitude are about 5 NM, so 5140N and 5130N both lie on the circle about
  // 5135N. Going clockwise from the northern point to the southern one, the arc bulges to the
  // east.
  FNotamEntity* notam = Parsed(
      "AREA BOUNDED BY 5130N00030W - 5140N00030W THENCE CLOCKWISE BY THE ARC OF A CIRCLE RADIUS 5NM CENTRED ON "
      "5135N00030W TO 5130N00030W",
      &result);
  EXPECT_EQ(result, 1);
  ASSERT_EQ(Shapes(notam).size(), 1u);
  const FDrawingEntity* area = Shapes(notam).front();
  EXPECT_EQ(static_cast<const FAirspaceDrawing*>(area)->GetType(), air_drawing_types::kNotamCoordinates);
  const auto lines = CommandsOfType(area, {kDrawLineto, kDrawLine});
  const auto arcs = CommandsOfType(area, {kDrawClockwiseArcto});
  // The arc already ends on the start point, so closing the outline adds no second line.
  ASSERT_EQ(lines.size(), 1u) << TypeList(area);
  ASSERT_EQ(arcs.size(), 1u);
  ExpectPointAt(lines[0]->GetEndPoint(), Grid("5140N00030W"), "line north");
  ExpectPointAt(arcs[0]->GetCentre(), Grid("5135N00030W"), "arc centre");
  ExpectPointAt(arcs[0]->GetEndPoint(), Grid("5130N00030W"), "arc back to the start");
  const auto labels = CommandsOfType(area, {301});
  ASSERT_EQ(labels.size(), 1u);
  ExpectPointAt(labels[0]->GetLabel().GetPosition(), area->GetBounds().GetCentre(), "label at the centre");
}

TEST_F(NotamItemTextTest, RoutesTakeTheirWidthOrTheNominalOne) {
  int result = 0;
  FNotamEntity* wide = Parsed("TEMPORARY ROUTE 5130N00030W 5130N00040W 2NM EITHER SIDE", &result);
  EXPECT_EQ(result, 1);
  ASSERT_EQ(Shapes(wide).size(), 1u);
  auto arcs = CommandsOfType(Shapes(wide).front(), {kDrawClockwiseArc, kDrawClockwiseArcto});
  ASSERT_EQ(arcs.size(), 2u);
  // "2NM EITHER SIDE" is the distance from the centre line to one edge, so the cap has a radius of
  // 3704 m and not half of that.
  EXPECT_NEAR(arcs[0]->GetRadius(), OnGrid(Grid("5130N00030W"), 2 * kNauticalMile), 0.5);
  ExpectPointAt(arcs[0]->GetCentre(), Grid("5130N00030W"), "route start");

  // A second point 10 seconds (about 300 m) off the first counts once; no width: nominal.
  FNotamEntity* nominal = Parsed("TEMPORARY ROUTE 5130N00030W 513010N0003000W 5130N00040W", &result);
  EXPECT_EQ(result, 1);
  ASSERT_EQ(Shapes(nominal).size(), 1u);
  // Legs are labelled one by one, so a single label shows that the near-duplicate point made no
  // leg of its own.
  EXPECT_EQ(CommandsOfType(Shapes(nominal).front(), {301}).size(), 1u) << "one leg";
  arcs = CommandsOfType(Shapes(nominal).front(), {kDrawClockwiseArc, kDrawClockwiseArcto});
  ASSERT_EQ(arcs.size(), 2u);
  // The nominal width is 9260 m to a side, which is 5 NM.
  EXPECT_NEAR(arcs[0]->GetRadius(), OnGrid(Grid("5130N00030W"), 9260.0), 0.5);
  EXPECT_EQ(CountMessages("Information - nominal airway width added for 'NOTAM'"), 1);
}

TEST_F(NotamItemTextTest, PointListsPreferTheQCircleUpToATenthLarger) {
  const FGridPoint a = Grid("5130N00030W"), b = Grid("5130N00040W");
  const FGridPoint middle((a.GetX() + b.GetX()) / 2, (a.GetY() + b.GetY()) / 2);
  // On the ground: the circle through both points, two nautical miles larger.
  const double enclosing = a.DistanceTo(b) / 2 / std::cosh(middle.GetY() / 6371000.0) + 2 * kNauticalMile;
  // The two ratios lie on either side of 1.1. The smaller one has to come first: both rounds share
  // one status, and the first expects no message about a nominal circle.
  for (const double ratio : {1.087, 1.111}) {
    FNotamEntity* notam = AddNotam("A0010/26");
    notam->GetLines().AddTail("AT 5130N00030W AND 5130N00040W");
    // The text has no Q line, so the Q circle is set by hand. Its centre is the midpoint of the
    // two points, which leaves the radius as the only difference between the two candidate
    // circles.
    notam->SetQCentre(middle);
    notam->SetQRadius(enclosing * ratio);
    EXPECT_EQ(notam->ParseItemText(status), 1);
    ASSERT_EQ(Shapes(notam).size(), 1u);
    const auto circles = CommandsOfType(Shapes(notam).front(), {kDrawCircle});
    ASSERT_EQ(circles.size(), 1u) << TypeList(Shapes(notam).front()) << ::testing::PrintToString(WordTexts(notam->GetItemWords().ToList()));
    const auto labels = CommandsOfType(Shapes(notam).front(), {301});
    if (ratio < 1.1) {
      EXPECT_NEAR(circles[0]->GetRadius(), OnGrid(middle, enclosing * ratio), kItemTolerance);
      EXPECT_EQ(labels.size(), 1u);
      EXPECT_EQ(CountMessages("Information - nominal circle added for 'NOTAM'"), 0);
    } else {
      EXPECT_NEAR(circles[0]->GetRadius(), OnGrid(middle, enclosing), kItemTolerance);
      ExpectPointAt(circles[0]->GetCentre(), middle, "enclosing circle");
      // When the circle is worked out from the points, each of them gets its own label, while the
      // Q circle has just one.
      ASSERT_EQ(labels.size(), 2u);
      ExpectPointAt(labels[0]->GetLabel().GetPosition(), a, "first point's label");
      EXPECT_EQ(CountMessages("Information - nominal circle added for 'NOTAM'"), 1);
    }
  }
}

TEST_F(NotamItemTextTest, ReferencesInText) {
  struct Case {
    const char* text;
    V references;
  };
  // The order of the titles is part of the check: after "WITHIN" the zones are listed as written,
  // but before "ACTIVATED" the nearest one comes first. A reference after "DANGER AREA" stops at
  // the first zone, so EGD124 is not listed there.
  const Case cases[] = {
      {"DANGER AREA EGD123 AND EGD124 ACTIVE", {"D123"}},
      {"DANGER AREA D123 ACTIVE", {"D123"}},
      {"DANGER AREA 123 ACTIVE", {"D123"}},
      {"PARACHUTING WITHIN D124 AND D123", {"D124", "D123"}},
      {"EGD124 AND D123 ACTIVATED", {"D123", "D124"}},
      {"D124 LIMIT RAISED", {"D124"}},
      {"D123 HOURS CHANGED", {"D123"}},
      {"NOTHING NAMED HERE", {}},
  };
  for (const Case& c : cases) {
    int result = 0;
    FNotamEntity* notam = Parsed(c.text, &result);
    EXPECT_EQ(result, c.references.empty() ? 0 : 1) << c.text;
    EXPECT_EQ(ReferenceTitles(notam), c.references) << c.text;
  }
}

TEST_F(NotamItemTextTest, WordsAtTheEdgesReadAsEmpty) {
  // These phrases break off where a parser looks for words before or after its keyword. With
  // "RADIUS" as word 0, ParseCircleB starts reading at word -2. Such reads must give empty words,
  // and the rest of the phrase may leave one shape at most.
  for (const char* text : {"RADIUS", "RADIUS 5NM", "5130N00030W RADIUS", "ROUTE", "5130N00030W ROUTE",
                           "AIRWAY 5130N00030W", "WITHIN", "CLOCKWISE RADIUS", "5130N00030W CLOCKWISE RADIUS 5NM"}) {
    FNotamEntity* notam = Parsed(text);
    EXPECT_LE(Shapes(notam).size(), 1u) << text;
  }
  FNotamEntity* notam = WithWords("5130N");
  int position = -2;
  EXPECT_TRUE(notam->ParsePointAt(position).IsUndefined());
  // A failed read moves on by one word even from before the start. FindNextPoint needs this to
  // reach the end, and ParseCircleB needs it for its second try.
  EXPECT_EQ(position, -1);
}

TEST_F(NotamItemTextTest, TheParseReportTracesEachPhrase) {
  FFlagOption("REPORTS,NOTAMs,0,parse").Set(TRUE);
  Parsed("WI 3NM OF 5130N00030W");
  FStringList lines;
  for (POSITION pos = status.GetReportLines().GetHeadPosition(); pos;)
    lines.AddTail(static_cast<const FItem*>(status.GetReportLines().GetNext(pos))->GetName());
  // The phrase name makes the label longer than 27 characters: two lines.
  EXPECT_EQ(WordTexts(lines), (V{"legacy:   NtmNtty:PseCircleA1", "tokens:   within 3NM OF 5130N00030W"}));

  // A fresh status holds the lines of this NOTAM alone, so its report can be counted from zero.
  FImportStatus zone;
  FNotamEntity* notam = AddNotam("A0011/26");
  notam->GetLines().AddTail("5130N00030W 5140N00030W 5140N00040W");
  notam->ParseItemText(zone);
  // "legacy:", three blanks and the phrase name come to 25 characters here, against 29 for the
  // circle above, so the label and the words share one line.
  ASSERT_EQ(zone.GetReportLines().GetCount(), 1);
  EXPECT_EQ(zone.GetReportLines().GetNameById(3),
            CString("legacy:   NtmNtty:PseZone") + "   - 5130N00030W 5140N00030W 5140N00040W");

  FFlagOption("REPORTS,NOTAMs,0,parse").Set(FALSE);
  // The circle is still parsed here, but with the option off it leaves no line in the report.
  FImportStatus quiet;
  FNotamEntity* unreported = AddNotam("A0012/26");
  unreported->GetLines().AddTail("WI 3NM OF 5130N00030W");
  unreported->ParseItemText(quiet);
  EXPECT_EQ(quiet.GetReportLines().GetCount(), 0);
}

}  // namespace

// The item words by index: a search asked again from a later position gives the same answers a
// walk from that position gives, and new words forget the old answers.
TEST(NotamItemWords, SearchesFromAnyPositionFindTheNextWord) {
  FItemWords words;
  words = FStringList::SplitAtChar("a RADIUS b c radius d", ' ', TRUE);
  ASSERT_EQ(words.GetCount(), 6);
  // An index before the first word or behind the last gives an empty word, so parsers can look
  // around a keyword without checking the range themselves.
  EXPECT_EQ(words.GetAt(-1), "");
  EXPECT_EQ(words.GetAt(6), "");
  // A match at the starting position itself counts, as 1 and 4 show. Asking from 0 again after 5
  // checks that an earlier search does not spoil a later one that starts further back, and 9 lies
  // beyond the end.
  for (const auto& [from, found] : {std::pair{0, 1}, {1, 1}, {2, 4}, {3, 4}, {4, 4}, {5, -1}, {0, 1}, {9, -1}})
    EXPECT_EQ(FindWord(words, from, "radius"), found) << from;
  FStringList list;
  list.AddTail("c");
  list.AddTail("D");
  // The nearest word that is on the list wins, whatever its place there, and case is ignored: from
  // 4 the small "d" at 5 matches "D".
  EXPECT_EQ(FindListWord(words, 0, list), 3);
  EXPECT_EQ(FindListWord(words, 4, list), 5);
  // The old words had "radius" at 1 and 4. An answer kept from them would give 1 for both searches
  // below instead of 0 and -1.
  words = FStringList::SplitAtChar("radius x", ' ', TRUE);
  EXPECT_EQ(FindWord(words, 0, "radius"), 0);
  EXPECT_EQ(FindWord(words, 1, "radius"), -1);
}
