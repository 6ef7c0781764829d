// The legend flight and the flight sample layer: the legend track, its fixes and header, the
// colour index, the errors, and the sample drawn with the previewed style, replay or not.
#include "flight_ui/flight_sample_layer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "flight/fix_cursor.h"
#include "flight_ui/flight_feature.h"
#include "analysis/flight_layer_test_support.h"
#include "flight/flight_range.h"
#include "flight_ui/flight_sample.h"
#include "foundation/string_option.h"
#include "foundation/test_lists.h"
#include "geo/oro_transform.h"
#include "foundation/colour_pair_lists.h"
#include "map/feature_list.h"
#include "map/map_bitmap.h"
#include "map/map_sample.h"
#include "messages/private_messages.h"
#include "platform/testing/main_window_stand_in.h"
#include "platform/testing/message_pump.h"

using flight_layer_testing::Near;
using foundation_testing::LastBoxText;
using foundation_testing::LogicBox;

namespace {

constexpr COLORREF kSamplePaper = RGB(255, 255, 255);
// Used for the bitmap's transform and for the legend alike, so both cover the same ground: 70 by
// 140 pixels is about 7000 by 14000 on the grid.
constexpr double kMetresPerPixel = 100;

// Where the lines a→b and c→d cross.
FDecPoint Crossing(const FDecPoint& a, const FDecPoint& b, const FDecPoint& c, const FDecPoint& d) {
  const double rx = b.GetX() - a.GetX(), ry = b.GetY() - a.GetY();
  const double sx = d.GetX() - c.GetX(), sy = d.GetY() - c.GetY();
  // Solves a + t(b − a) = a point on c→d by taking cross products with d − c. With a (0,0), b
  // (0,10), c (5,20), d (10,20), t is −100 / −50 = 2 and the crossing is (0,20). The lines are
  // extended past their ends, so t may exceed 1. They must not be parallel, as the divisor is then
  // 0.
  const double t = ((c.GetX() - a.GetX()) * sy - (c.GetY() - a.GetY()) * sx) / (rx * sy - ry * sx);
  return FDecPoint(a.GetX() + t * rx, a.GetY() + t * ry);
}

// Off the line a→b by at most the tolerance, and between its ends.
bool OnSegment(const FDecPoint& p, const FDecPoint& a, const FDecPoint& b, double tolerance) {
  const double length = a.DistanceTo(b);
  // The cross product divided by the length is the distance from the line: for a (0,0), b (10,0),
  // p (4,3) it is 30 / 10 = 3. That alone would accept points beyond the ends, so p must also be
  // no further from either end than the length. The ends must differ.
  const double cross = (b.GetX() - a.GetX()) * (p.GetY() - a.GetY()) - (b.GetY() - a.GetY()) * (p.GetX() - a.GetX());
  return std::abs(cross) / length <= tolerance && p.DistanceTo(a) <= length + tolerance &&
         p.DistanceTo(b) <= length + tolerance;
}

class FlightSample : public flight_layer_testing::FlightLayerScene {
 protected:
  // The sample's bitmap: pixels (0, 0, w, h) about grid (0, 0), as the style combo makes it.
  static ROroTransform Transform(int width, int height) {
    const FRect pixels(0, 0, width, height);
    return ROroTransform(FGridRect(pixels, FDecPoint(0, 0), kMetresPerPixel, 16), FScale(kMetresPerPixel), -1);
  }
};

TEST_F(FlightSample, LegendTrackRoundsItsCornerInsideTheRectangleWithFixesUpToOneOClock) {
  const FRect pixels(0, 0, 70, 140);
  FFlightSample sample(&chart_, pixels, kMetresPerPixel);
  const FGridRect grid(pixels, FDecPoint(0, 0), kMetresPerPixel, 16);
  const FGridPolyline& track = sample.GetSampleTrack();
  const int n = track.GetCount();
  // Four is the least possible: start, arc start, arc end and end. The indexes 1 and n − 2 below
  // rely on it.
  ASSERT_GE(n, 4);
  ASSERT_EQ(sample.CountRecords(), n);

  // Start, the arc's points, end; the arc starts r before the corner and ends r after it.
  const FGridArc& arc = sample.GetCornerArc();
  // A quarter of the height, about 3500 for this sample.
  const double r = 0.25 * grid.Height();
  const FDecPoint start = track.GetAt(0);
  const FDecPoint end = track.GetAt(n - 1);
  EXPECT_NEAR(track.GetAt(1).DistanceTo(arc.GetStart()), 0, 1e-6);
  EXPECT_NEAR(track.GetAt(n - 2).DistanceTo(arc.GetEnd()), 0, 1e-6);
  // The track holds only the rounded course, so the sharp corner is rebuilt by extending the two
  // straight legs until they meet.
  const FDecPoint corner = Crossing(start, arc.GetStart(), arc.GetEnd(), end);
  EXPECT_NEAR(corner.DistanceTo(arc.GetStart()), r, 1e-6);
  EXPECT_NEAR(corner.DistanceTo(arc.GetEnd()), r, 1e-6);
  // The distance r alone would also fit a point on the far side of the corner. These two checks
  // put the arc's ends on the legs themselves.
  EXPECT_TRUE(OnSegment(arc.GetStart(), start, corner, 1e-6));
  EXPECT_TRUE(OnSegment(arc.GetEnd(), corner, end, 1e-6));
  EXPECT_NEAR(arc.GetCentre().DistanceTo(arc.GetStart()), arc.GetCentre().DistanceTo(arc.GetEnd()), 1e-6);
  // The track bends right on the picture (up, then to the right): clockwise on the grid.
  EXPECT_EQ(arc.GetDirection(), kArcClockwise);

  // Times run in 10 s steps and end at 3600 whatever the number of fixes: with n = 10 the first is
  // 3510.
  LONG expected = 3600 - 10 * (n - 1);
  for (FFixCursor fix(&sample, 1); !fix.IsUnpositioned(); fix.Next(), expected += 10) {
    const FGridPoint point = fix.GetGridPoint();
    EXPECT_TRUE(grid.Contains(point)) << point.GetX() << "," << point.GetY();
    EXPECT_EQ(fix.GetTime().GetSeconds(), expected);
    EXPECT_EQ(fix.GetAltitude(0), 0);
    EXPECT_EQ(fix.GetGeoPoint(), FGeoPoint(0, 0));
    // Leaves before the loop's step, so `expected` still holds the last fix's time for the check
    // below.
    if (fix.GetRecordNumber() == n) break;
  }
  EXPECT_EQ(expected, 3600);

  // Import analysis and header: flown from the first fix to the last, glider "406".
  EXPECT_TRUE(sample.GetFlightRange().Equals(FIndexRange(1, n)));
  EXPECT_EQ(sample.GetGliderIdentifier(0), "406");
  EXPECT_NE(std::string(sample.GetHeaderText().GetString()).find("406"), std::string::npos);
}

TEST_F(FlightSample, WithoutAChartOrAnAreaTheLegendHasNoFixesAndTheSampleDrawsNothing) {
  // With the argument null as well, neither the document nor the caller offers a chart, and the
  // constructor reports its error.
  document_->SetCurrentChart(nullptr);
  FFlightSample sample(nullptr, FRect(0, 0, 70, 140), kMetresPerPixel);
  EXPECT_EQ(LastBoxText(), LogicBox("FliSmpl:Pplte:E001"));
  EXPECT_EQ(sample.CountRecords(), 0);
  document_->SetCurrentChart(&chart_);
  // A width of 0 and a scale of 0 both leave no area to lay a track in, even with a chart present.
  for (const auto& [pixels, metres] : {std::pair{FRect(0, 0, 0, 140), 100.0}, std::pair{FRect(0, 0, 70, 140), 0.0}})
    EXPECT_EQ(FFlightSample(&chart_, pixels, metres).CountRecords(), 0);
  // The layer takes no chart argument, so the document's chart is removed again before it builds
  // its legend.
  document_->SetCurrentChart(nullptr);

  const ROroTransform transform = Transform(70, 140);
  FFlightSampleLayer layer(&transform, RGB(0, 0, 128));
  graphics_testing::ColourDC paper(70, 140);
  paper.dc->FillSolidRect(0, 0, 70, 140, kSamplePaper);
  ROroContext context(paper.dc, &transform, kContextSample);
  context.PushWidths(3, 2);
  layer.DrawFeatures(&context, transform.GetPixelRect());
  // Looks at one pixel in four and stops at the first that is no longer paper.
  for (int y = 0; y < 140; y += 2)
    for (int x = 0; x < 70; x += 2) ASSERT_EQ(paper.image.At(x, y), kSamplePaper) << x << "," << y;
}

TEST_F(FlightSample, LayerErrorsAndFlagWordAndNoDrawingWithoutAContext) {
  FFlightSampleLayer empty(nullptr, RGB(0, 0, 128));
  EXPECT_EQ(LastBoxText(), LogicBox("FliSmplLyr:Pplte:E001"));
  EXPECT_EQ(empty.GetOwnFlights().GetCount(), 0);
  EXPECT_EQ(empty.GetFeatures().GetCount(), 0);
  // The flag is set even when the layer stays empty for want of a transform. The filled layer
  // below is checked for the same bit.
  EXPECT_TRUE(empty.GetLayerFlags() & 0x80000000);

  // Populated through a rebuild that tells the main window nothing.
  platform::testing::MainWindowStandIn main;
  const ROroTransform transform = Transform(70, 140);
  FFlightSampleLayer layer(&transform, RGB(0, 0, 128));
  platform::testing::ProcessPendingMessages();
  EXPECT_TRUE(main.Messages(WM_POST_UPDATE_HINT, WM_POST_UPDATE_HINT).empty());
  EXPECT_TRUE(layer.GetLayerFlags() & 0x80000000);
  EXPECT_FALSE(layer.IsHidden(-1));
  EXPECT_EQ(layer.GetOwnFlights().GetCount(), 1);
  EXPECT_EQ(layer.GetFeatures().GetCount(), 1);
  // A null context is answered with 0 although the layer has a feature to draw.
  EXPECT_EQ(layer.DrawFeatures(nullptr, transform.GetPixelRect()), 0);
}

TEST_F(FlightSample, ColourIndexIsThePairNearestThePreviewedColour) {
  const FTrackColours* table = document_->GetFlightList()->GetTrackColours();
  ASSERT_TRUE(table);
  // Index 3 is read next and must exist.
  ASSERT_GT(table->GetCount(), 3);
  const COLORREF third = table->GetPairAt(3).GetFirst();
  // Slightly off the third pair's first colour.
  const COLORREF near = RGB(GetRValue(third) ^ 1, GetGValue(third), GetBValue(third));
  const ROroTransform transform = Transform(70, 140);
  // The exact colour and one whose red differs by 1 must both give index 3. The xor keeps red
  // within a byte: 254 becomes 255 and 255 becomes 254.
  for (const COLORREF colour : {third, near}) {
    FFlightSampleLayer layer(&transform, colour);
    EXPECT_EQ(layer.GetOwnFlights().GetFlightAt(0)->GetTrackColourIndex(), 3);
  }
  // Without the document there is no colour list.
  app_.SetDefaultDocument(nullptr);
  EXPECT_EQ(FFlightSampleLayer::FindColourIndex(third), 0);
  // Puts the document back before the fixture is torn down.
  app_.SetDefaultDocument(document_.get());
}

TEST_F(FlightSample, DrawsTheWholeLegendWithThePreviewedStyleWhetherReplayingOrNot) {
  // A profile style the sample must not read: wide lines and the arrow.
  FStringOption("MAP LAYER STYLES", "Flight", "").SetValue("((0,0,128),(128,255,255)),(9,9,9),48");
  const ROroTransform transform = Transform(70, 140);
  FFlightSampleLayer layer(&transform, RGB(0, 0, 128));
  CFlight* legend = layer.GetOwnFlights().GetFlightAt(0);
  const COLORREF line = LineColour(legend);
  const FGridPolyline track = dynamic_cast<FFlightSample*>(legend)->GetSampleTrack();
  std::vector<std::vector<COLORREF>> drawn;
  // The pass without replay must come first, since the replay started in the second is not stopped
  // inside the loop.
  for (const bool replay : {false, true}) {
    // A flight cut off at replay time 0 would have no fix to show, so equal pictures mean that the
    // sample does not follow the replay.
    if (replay) StartReplay(0);  // before the legend's first fix
    graphics_testing::ColourDC paper(70, 140);
    paper.dc->FillSolidRect(0, 0, 70, 140, kSamplePaper);
    ROroContext context(paper.dc, &transform, kContextSample);
    context.PushWidths(2, 2);
    context.PushOffset(FPoint(0, 0), 0x10000000);
    context.PushSymbolId(kPositionSymbolPixel);
    layer.DrawFeatures(&context, transform.GetPixelRect());
    // Drawing must leave the context's current width and symbol as the caller pushed them.
    EXPECT_EQ(context.GetWidth(FALSE), 2);
    EXPECT_EQ(context.GetSymbolId(), static_cast<DWORD>(kPositionSymbolPixel));
    FFlightFeature* feature = nullptr;
    // Keeps the last feature visited, which is enough because this layer holds one.
    ForEachFeature(layer.GetFeatures(), [&](ROroFeature* f) { feature = dynamic_cast<FFlightFeature*>(f); });
    ASSERT_TRUE(feature);
    EXPECT_TRUE(feature->GetDrawnRange().Equals(FIndexRange(1, track.GetCount())));
    // Midway along the first and the last leg, in the legend's line colour.
    const int n = track.GetCount();
    // The first and last legs are straight, so their midpoints lie on the drawn line. With n = 4
    // these are points 0 and 1, then 2 and 3.
    for (const auto& [a, b] : {std::pair{0, 1}, std::pair{n - 2, n - 1}}) {
      const FDecPoint mid((track.GetAt(a).GetX() + track.GetAt(b).GetX()) / 2,
                          (track.GetAt(a).GetY() + track.GetAt(b).GetY()) / 2);
      const FPoint pixel = transform.GridToPixel(mid);
      EXPECT_TRUE(Near(paper.image.At(pixel.x, pixel.y), line)) << replay << " " << pixel.x << "," << pixel.y;
    }
    // The one-pixel position symbol at the last fix.
    const FPoint last = transform.GridToPixel(track.GetAt(n - 1));
    // Compared exactly, not with Near: the black symbol has to lie on top of the line's end.
    EXPECT_EQ(paper.image.At(last.x, last.y), RGB(0, 0, 0)) << replay;
    std::vector<COLORREF> pixels;
    for (int y = 0; y < 140; ++y)
      for (int x = 0; x < 70; ++x) pixels.push_back(paper.image.At(x, y));
    drawn.push_back(pixels);
    // Pictures are written only when the environment variable names a folder, one per pass. The
    // test's result does not depend on it.
    if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
      paper.image.image.save((std::string(folder) + "/flight_sample" + (replay ? "_replay" : "") + ".png").c_str());
  }
  // Compares all 70 × 140 = 9800 pixels of the two passes.
  EXPECT_EQ(drawn[0], drawn[1]);
}

TEST_F(FlightSample, TheStyleComboSampleDrawsTheLegendOnAMapBitmap) {
  graphics_testing::ColourDC paper(70, 140);
  paper.dc->FillSolidRect(0, 0, 70, 140, kSamplePaper);
  COLORREF line = kNoColour;
  FMapSample kind;
  kind.metresPerPixel = kMetresPerPixel;
  kind.site = "FliStyl:Smpl:E001";
  // Runs inside DrawMapSample. The line colour is picked up here, where the layer is at hand, and
  // `line` stays kNoColour if this is never called.
  kind.makeLayer = [&](ROroBitmap& bitmap, const FRect&) -> ROroLayer* {
    auto* layer = new FFlightSampleLayer(bitmap.GetTransform(), RGB(0, 0, 128));
    line = LineColour(layer->GetOwnFlights().GetFlightAt(0));
    return layer;
  };
  kind.pushLook = [](ROroContext& context) {
    context.PushWidths(3, 2);
    context.PushSymbolId(kPositionSymbolPixel);
  };
  ASSERT_TRUE(DrawMapSample(paper.dc, FRect(0, 0, 70, 140), kind));
  // The legend crosses the sample from its bottom-left to its top-right quarter.
  int inLine = 0;
  for (int y = 0; y < 140; ++y)
    for (int x = 0; x < 70; ++x) inLine += Near(paper.image.At(x, y), line) ? 1 : 0;
  // More than one matching pixel per row on average, for a bitmap 140 rows high.
  EXPECT_GT(inLine, 140);
  int bottomLeft = 0, topRight = 0;
  // Pixel rows count downwards: adding 70 to y gives the bottom half and adding 35 to x the right
  // half, so one pass covers both 35 by 70 quarters.
  for (int y = 0; y < 70; ++y)
    for (int x = 0; x < 35; ++x) {
      bottomLeft += Near(paper.image.At(x, y + 70), line) ? 1 : 0;
      topRight += Near(paper.image.At(x + 35, y), line) ? 1 : 0;
    }
  EXPECT_GT(bottomLeft, 20);
  EXPECT_GT(topRight, 20);
  if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
    paper.image.image.save((std::string(folder) + "/flight_sample_combo.png").c_str());
}

}  // namespace
