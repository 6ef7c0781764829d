#include "geo/dec_polyline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "foundation/block_buffer.h"
#include "foundation/rounded_division.h"
#include "foundation/test_block_files.h"
#include "messages/test_run.h"
#include "platform/testing/harness.h"

namespace {

FDecPolygon Ring(std::initializer_list<std::pair<double, double>> points) {
  FDecPolygon ring;
  for (auto [x, y] : points) ring.AddPoint(FDecPoint(x, y), FALSE);
  return ring;
}

FDecPolygon UnitSquare() { return Ring({{0, 0}, {1, 0}, {1, 1}, {0, 1}}); }

std::vector<std::pair<double, double>> Coordinates(const FDecPolyline& polyline) {
  std::vector<std::pair<double, double>> out;
  for (int i = 0; i < polyline.GetCount(); ++i) out.emplace_back(polyline.GetAt(i).GetX(), polyline.GetAt(i).GetY());
  return out;
}

using Pairs = std::vector<std::pair<double, double>>;

std::unique_ptr<FBuffer> Copy(const FBuffer& out) {
  auto in = std::make_unique<FBuffer>(out.GetPosition());
  std::memcpy(in->GetData(), out.GetData(), static_cast<std::size_t>(out.GetPosition()));
  return in;
}

TEST(DecPolyline, IndexesOutsideTheRangeGiveUndefinedPoints) {
  const FDecPolygon square = UnitSquare();
  EXPECT_TRUE(square.GetAt(-1).IsUndefined());
  EXPECT_TRUE(square.GetAt(4).IsUndefined());
  EXPECT_EQ(square.GetPointerAt(4), nullptr);
  EXPECT_EQ(square.GetAtWrapped(-1).GetY(), 1);
  EXPECT_EQ(square.GetAtWrapped(-1).GetX(), 0);
  EXPECT_EQ(Ring({{0, 0}, {1, 1}, {2, 2}}).NormaliseIndex(-7), 2);
  EXPECT_EQ(FDecPolyline().NormaliseIndex(3), kUndefinedIndex);
  EXPECT_EQ(square.NormaliseIndex(kUndefinedIndex), kUndefinedIndex);
  EXPECT_TRUE(FDecPolyline().RemoveTail().IsUndefined());
  // The polyline's segment does not wrap; the polygon counts its closing segment.
  EXPECT_TRUE(square.GetSegment(3).GetEnd().IsUndefined());
  EXPECT_EQ(square.GetSegmentWrapped(3).GetEnd().GetX(), 0);
  EXPECT_EQ(square.GetSegmentCount(), 4);
  EXPECT_EQ(FDecPolyline(square, CString()).GetSegmentCount(), 3);
  EXPECT_EQ(square.GetCorner(0).GetCount(), 0);
  EXPECT_EQ(square.GetCorner(1).GetCount(), 3);
  EXPECT_FALSE(square.GetChordAround(3).HasBothEnds());
}

TEST(DecPolyline, AddingDropsUndefinedPointsAndRepeatsOnlyWhenAsked) {
  FDecPolyline polyline("track");
  polyline.AddPoint(FDecPoint(), FALSE);
  EXPECT_TRUE(polyline.IsEmpty());
  polyline.AddPoint(FDecPoint(1, 1, 5, "a"), TRUE);
  polyline.AddPoint(FDecPoint(1, 1), TRUE);
  EXPECT_EQ(polyline.GetCount(), 1);
  polyline.AddPoint(FDecPoint(1, 1), FALSE);
  EXPECT_EQ(polyline.GetCount(), 2);
  EXPECT_EQ(polyline.GetFirstPoint().GetName(), "a");  // copies keep their identity
  polyline.SetAt(1, FDecPoint());
  EXPECT_TRUE(polyline.GetAt(1).IsUndefined());  // only SetAt stores what it is given
  polyline.SetAt(5, FDecPoint(3, 3));
  EXPECT_EQ(polyline.GetCount(), 2);
}

TEST(DecPolyline, ReversingLosesTheIdentity) {
  FDecPolygon square = UnitSquare();
  square.SetId(9);
  square.SetName("zone");
  FDecPolygon ring(square, CString());
  ring.ReverseRing();
  EXPECT_EQ(Coordinates(ring), (Pairs{{0, 0}, {0, 1}, {1, 1}, {1, 0}}));
  EXPECT_EQ(ring.GetId(), 0);
  EXPECT_TRUE(ring.GetName().IsEmpty());
  square.Reverse();
  EXPECT_EQ(Coordinates(square), (Pairs{{0, 1}, {1, 1}, {1, 0}, {0, 0}}));
  EXPECT_TRUE(square.GetName().IsEmpty());
}

TEST(DecPolyline, JoinsAtTheCommonEnd) {
  const FDecPoint a(0, 0), b(1, 0), c(5, 5), d(9, 9);
  struct Case {
    FDecPolyline other;
    Pairs expected;
  };
  const Case cases[] = {
      {FDecPolyline(FDecLine(b, c), CString()), {{0, 0}, {1, 0}, {5, 5}}},  // other's first at our last
      {FDecPolyline(FDecLine(c, b), CString()), {{0, 0}, {1, 0}, {5, 5}}},  // other's last at our last
      {FDecPolyline(FDecLine(c, a), CString()), {{5, 5}, {0, 0}, {1, 0}}},  // other's last at our first
      {FDecPolyline(FDecLine(a, c), CString()), {{5, 5}, {0, 0}, {1, 0}}},  // other's first at our first
  };
  for (const Case& c : cases) {
    FDecPolyline line(FDecLine(a, b), "named");
    line.SetId(4);
    ASSERT_TRUE(line.JoinAtCommonEnd(c.other));
    EXPECT_EQ(Coordinates(line), c.expected);
  }
  FDecPolyline line(FDecLine(a, b), "named");
  line.SetId(4);
  line.Join(FDecPolyline(FDecLine(c, a), CString()), FALSE, FALSE);
  EXPECT_EQ(line.GetId(), 0);  // joined at the start: the identifier goes, the name stays
  EXPECT_EQ(line.GetName(), "named");
  EXPECT_FALSE(line.JoinAtCommonEnd(FDecPolyline(FDecLine(d, FDecPoint(8, 8)), CString())));
  EXPECT_FALSE(line.JoinAtCommonEnd(FDecPolyline()));
  line.Join(line, TRUE, TRUE);  // with itself, reversed: the shared end is not repeated
  EXPECT_EQ(line.GetCount(), 5);
}

TEST(DecPolyline, ContainsByRayCasting) {
  const FDecPolygon square = UnitSquare();
  struct Case {
    double x, y;
    bool inside;
  };
  const Case cases[] = {
      {0.5, 0.5, true},  {2, 0.5, false}, {0.5, 1, true},    {0.5, 0, true},  // top and bottom edges
      {1.5, 1, false},   {-1, 0, false},  {0.5, 1.5, false}, {0, 1.5, false},
      {0.5, -0.1, false}};
  for (const Case& c : cases) EXPECT_EQ(square.Contains(FDecPoint(c.x, c.y)), c.inside) << c.x << " " << c.y;
  EXPECT_FALSE(square.Contains(FDecPoint()));
  // A ray through a vertex where the ring turns back crosses nothing; through one where it
  // goes on it crosses once.
  const FDecPolygon diamond = Ring({{0, 0}, {2, 2}, {4, 0}, {2, -2}});
  EXPECT_TRUE(diamond.Contains(FDecPoint(2, 0)));
  EXPECT_FALSE(diamond.Contains(FDecPoint(5, 0)));
  EXPECT_FALSE(diamond.Contains(FDecPoint(3, 2)));
  const FDecPolygon zigzag = Ring({{0, 0}, {2, 1}, {4, 0}, {4, 3}, {0, 3}});
  EXPECT_TRUE(zigzag.Contains(FDecPoint(3, 1)));
  EXPECT_FALSE(zigzag.Contains(FDecPoint(5, 1)));
  const FDecPolyline inner(FDecPoint(9, 9), FDecPoint(0.5, 0.5), FDecPoint(9, 9));
  EXPECT_TRUE(square.ContainsPoints(inner, FALSE));
  EXPECT_FALSE(square.ContainsPoints(inner, TRUE));

  const FGridPolygon grid(square, "zone");
  EXPECT_TRUE(grid.ContainsAllPoints(FDecPolyline()));
  EXPECT_FALSE(grid.ContainsAllPoints(inner));
  EXPECT_TRUE(grid.ContainsAllPoints(FDecPolyline(FDecPoint(0.2, 0.2), FDecPoint(0.5, 0.5), FDecPoint(0.8, 0.1))));
  EXPECT_FALSE(FGridPolygon().ContainsAllPoints(inner));  // an empty ring holds nothing
}

// The textbook even-odd rule, for points well away from every edge and vertex.
bool EvenOddInside(const FDecPolyline& ring, double x, double y) {
  bool inside = false;
  for (int i = 0, j = ring.GetCount() - 1; i < ring.GetCount(); j = i++) {
    const double xi = ring.GetAt(i).GetX(), yi = ring.GetAt(i).GetY();
    const double xj = ring.GetAt(j).GetX(), yj = ring.GetAt(j).GetY();
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

TEST(DecPolyline, ContainsAgreesWithTheEvenOddRuleAwayFromEdges) {
  // A star of 200 vertices in grid metres far from the origin, edges sloping every way.
  FDecPolygon star;
  for (int i = 0; i < 200; ++i) {
    const double a = 6.283185307 * i / 200;
    const double r = 10000 + 4000 * std::sin(9 * a);
    star.AddPoint(FDecPoint(450000 + r * std::cos(a), 250000 + r * std::sin(a)), TRUE);
  }
  unsigned seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) / double(1u << 24);
  };
  int inside = 0;
  for (int n = 0; n < 2000; ++n) {
    const double x = 450000 + (next() - 0.5) * 32000;
    const double y = 250000 + (next() - 0.5) * 32000 + 0.37;  // never exactly at a vertex's height
    const bool expected = EvenOddInside(star, x, y);
    inside += expected;
    ASSERT_EQ(static_cast<bool>(star.Contains(FDecPoint(x, y))), expected) << x << " " << y;
  }
  EXPECT_GT(inside, 200);
}

TEST(DecPolyline, OrientationIsJudgedAtTheHighestPoint) {
  FDecPolygon square = UnitSquare();
  EXPECT_FALSE(square.IsClockwise());
  square.ReverseRing();
  EXPECT_TRUE(square.IsClockwise());
  EXPECT_FALSE(Ring({{0, 0}, {1, 1}}).IsClockwise());
  const FDecPolygon clockwise = Ring({{0, 0}, {0, 2}, {2, 2}, {2, 0}});
  EXPECT_TRUE(clockwise.IsClockwise());
  // Along a straight stretch of a clockwise ring the bisector points a quarter turn left.
  const FDecPolygon straight = Ring({{0, 0}, {0, 1}, {0, 2}, {2, 2}, {2, 0}});
  EXPECT_NEAR(straight.GetBisectorDirection(1), straight.GetInDirection(1) + kPi / 2, 1e-9);
  EXPECT_EQ(FDecPolyline(FDecPoint(1, 1), CString()).GetInDirection(0), 0);
  // Repeated points are passed over when the directions are taken.
  const FDecPolygon repeated = Ring({{0, 0}, {0, 0}, {1, 0}, {1, 1}});
  EXPECT_NEAR(repeated.GetOutDirection(1), 0, 1e-12);
  EXPECT_NEAR(repeated.GetInDirection(1), std::atan2(-1, -1), 1e-12);
}

TEST(DecPolyline, LengthsAndBounds) {
  const FDecPolygon square = UnitSquare();
  EXPECT_DOUBLE_EQ(square.GetLength(), 3);  // the closing segment is not part of the length
  EXPECT_DOUBLE_EQ(square.GetMeanSegmentLength(), 1);
  EXPECT_DOUBLE_EQ(FDecPolyline(square, CString()).GetMeanSegmentLength(), 1);
  EXPECT_EQ(FDecPolyline().GetLength(), 0);
  const FDecRect bounds = Ring({{2, 5}, {-1, 3}, {4, -2}}).GetBounds();
  EXPECT_EQ(bounds.Left(), -1);
  EXPECT_EQ(bounds.Top(), 5);
  EXPECT_EQ(bounds.Right(), 4);
  EXPECT_EQ(bounds.Bottom(), -2);
  EXPECT_TRUE(FDecPolyline().GetBounds().IsUndefined());
}

TEST(DecPolyline, ThinningKeepsTheEndsAndWhatTheToleranceSees) {
  const FDecPolyline track = Ring({{0, 0}, {1, 0.1}, {2, 0}, {3, 0.2}, {10, 0}, {11, 0}});
  FDecPolyline output("old");
  output.SetId(3);
  track.GetThinned(output, 100, FDecRect());
  EXPECT_EQ(Coordinates(output), (Pairs{{0, 0}, {11, 0}}));
  EXPECT_EQ(output.GetId(), 0);
  EXPECT_TRUE(output.GetName().IsEmpty());
  const FDecRect bounds = track.GetThinned(output, 5, FDecRect());
  EXPECT_EQ(Coordinates(output), (Pairs{{0, 0}, {3, 0.2}, {10, 0}, {11, 0}}));
  EXPECT_EQ(bounds.Right(), 11);
  // Points outside a view rectangle are kept as they are.
  track.GetThinned(output, 100, FDecRect(FDecPoint(-1, 1), FDecPoint(2.5, -1)));
  EXPECT_EQ(Coordinates(output), (Pairs{{0, 0}, {3, 0.2}, {10, 0}, {11, 0}}));
}

TEST(DecPolyline, PacksRunsOfSixteenBitSteps) {
  struct Case {
    Pairs points;
    int length;
    std::vector<BYTE> bytes;  // the head of what is written
  };
  const Case cases[] = {
      {{}, 4, {0, 0, 0, 0}},
      {{{0.5, -0.5}, {1.49, -1.5}}, 20, {2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF}},
      {{{0, 0}, {32767, -32768}}, 20, {2, 0, 0, 0, 2, 0, 0, 0}},
      {{{0, 0}, {32768, 0}}, 28, {2, 0, 0, 0, 1, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    FDecPolyline polyline;
    for (auto [x, y] : c.points) polyline.AddPoint(FDecPoint(x, y), FALSE);
    EXPECT_EQ(polyline.GetPackedLength(), c.length);
    FBuffer out(64);
    ASSERT_EQ(polyline.WritePacked(&out), 1);
    EXPECT_EQ(out.GetPosition(), c.length);
    EXPECT_EQ(std::vector<BYTE>(out.GetData(), out.GetData() + c.bytes.size()), c.bytes);
    auto in = Copy(out);
    FDecPolyline read("old");
    ASSERT_EQ(read.ReadPacked(in.get()), 1);
    EXPECT_TRUE(read.GetName().IsEmpty());
    ASSERT_EQ(read.GetCount(), polyline.GetCount());
    for (int i = 0; i < read.GetCount(); ++i) {
      EXPECT_EQ(read.GetAt(i).GetX(), RoundToNearestInt(polyline.GetAt(i).GetX()));
      EXPECT_EQ(read.GetAt(i).GetY(), RoundToNearestInt(polyline.GetAt(i).GetY()));
    }
  }
  FDecPolyline tooLong = Ring({{0, 0}, {1, 1}, {2, 2}});
  FBuffer small(10);
  EXPECT_EQ(tooLong.WritePacked(&small), 0);
}

TEST(DecPolyline, ReadingStoredRunsChecksTheirCounts) {
  auto bytes = [](std::vector<LONG> words) {
    auto buffer = std::make_unique<FBuffer>(static_cast<int>(words.size()) * 4);
    for (LONG word : words) buffer->WriteInt(word);
    auto in = std::make_unique<FBuffer>(buffer->GetPosition());
    std::memcpy(in->GetData(), buffer->GetData(), static_cast<std::size_t>(buffer->GetPosition()));
    return in;
  };
  FDecPolyline read;
  // A run of no points would never end the read.
  EXPECT_EQ(read.ReadPacked(bytes({3, 0, 5, 5}).get()), 0);
  // A count far beyond the data fails at the end of the data without reserving anything.
  EXPECT_EQ(read.ReadPacked(bytes({0x7FFFFFFF, 1, 5, 5}).get()), 0);
  EXPECT_EQ(read.GetCount(), 1);
  EXPECT_EQ(read.ReadPacked(bytes({2, 0x7FFFFFFF, 5, 5}).get()), 0);
  // A run that repeats the last point is not kept twice, yet it counts among the points
  // stored, so the read ends at the count and never takes the run after it.
  auto repeated = bytes({3, 1, 5, 5, 1, 5, 5, 1, 6, 6, 1, 7, 7});
  EXPECT_EQ(read.ReadPacked(repeated.get()), 1);
  EXPECT_EQ(Coordinates(read), (Pairs{{5, 5}, {6, 6}}));
  EXPECT_EQ(repeated->GetRemaining(), 12);
  // A run of more points than are still due.
  EXPECT_EQ(read.ReadPacked(bytes({2, 1, 5, 5, 2, 6, 6, 0x00010001}).get()), 0);
}

TEST(DecPolyline, ARunFromAnUndefinedPointIsCorruptData) {
  StartedRun started;
  // Total 2, a run of 2 from x = -2147483647 (undefined), one step (1, 1).
  const std::string first = Le32({2, 2, static_cast<LONG>(0x80000001u), 0}) + std::string("\x01\x00\x01\x00", 4);
  // A step that lands on an undefined point.
  const std::string step = Le32({2, 2, -2147483646, 0}) + std::string("\xFF\xFF\x00\x00", 4);
  for (const std::string& bytes : {first, step}) {
    platform::testing::ResetHarness();
    messages_testing::CurrentTestRun().ForgetBoxes();
    started.app.ClearLastErrorSite();
    auto in = std::make_unique<FBuffer>(static_cast<int>(bytes.size()));
    std::memcpy(in->GetData(), bytes.data(), bytes.size());
    FDecPolyline read;
    EXPECT_EQ(read.ReadPacked(in.get()), 0);
    for (int i = 0; i < read.GetCount(); ++i) EXPECT_TRUE(read.GetAt(i).IsDefined());
    const auto texts = BoxTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].rfind("E0507", 0), 0u) << texts[0];
    EXPECT_NE(texts[0].find("DecPoly:RdPckd:E001"), std::string::npos) << texts[0];
  }
}

}  // namespace
