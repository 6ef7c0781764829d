// The flight layer: its rebuild, styles, replay, labels, highlights and its errors.
#include "flight_ui/flight_layer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "analysis/performance.h"
#include "analysis/track_analysis.h"
#include "flight_ui/flight_colours.h"
#include "flight_ui/flight_feature.h"
#include "analysis/flight_layer_test_support.h"
#include "flight_ui/flight_row.h"
#include "flight_ui/track_events_feature.h"
#include "flight_ui/track_feature.h"
#include "flight/track_selection.h"
#include "foundation/colour.h"
#include "foundation/dword_option.h"
#include "foundation/flags_item.h"
#include "foundation/range_list.h"
#include "foundation/string_option.h"
#include "foundation/test_lists.h"
#include "graphics/application.h"

using flight_layer_testing::Canvas;
using flight_layer_testing::FlightFeatures;
using flight_layer_testing::Line;
using flight_layer_testing::MakeFlight;
using flight_layer_testing::Near;
using foundation_testing::LastBoxText;
using foundation_testing::LogicBox;

namespace {

// Canvas::Draw fills the canvas with exactly this white, so a pixel equal to it was not drawn on.
// Drawn lines are compared through Near instead, as anti-aliasing shifts their channels a little.
constexpr COLORREF kPaper = RGB(255, 255, 255);

// The dynamic_cast counts children of classes derived from T as well as of T itself.
template <class T>
int CountChildren(const ROroFeature* feature) {
  int n = 0;
  ForEachFeature(feature->GetChildFeatures(), [&](ROroFeature* child) { n += dynamic_cast<T*>(child) ? 1 : 0; });
  return n;
}

// Gives the first child of type T in list order, or null when there is none. The visit goes on to
// the end of the list, so the test on found is what keeps a later match from replacing the first.
template <class T>
T* Child(const ROroFeature* feature) {
  T* found = nullptr;
  ForEachFeature(feature->GetChildFeatures(), [&](ROroFeature* child) {
    if (!found) found = dynamic_cast<T*>(child);
  });
  return found;
}

// TEST_F takes its suite name from the fixture class, so this empty class only gives the shared
// scene a name. The scene's SetUp opens a new document for each test.
class FlightLayer : public flight_layer_testing::FlightLayerScene {};

}  // namespace

// The flight added first stays current, yet its feature must come last in the layer's list.
// Features are drawn in that order, so the pixel where the tracks cross shows which one lies on
// top.
TEST_F(FlightLayer, OneFeaturePerFlightTheCurrentFlightDrawnLastOverTheOther) {
  // Two tracks crossing at grid (1000, 1000).
  CFlight* current = Add(MakeFlight(Line(FGridPoint(200, 1000), FGridPoint(1800, 1000), 17)));
  CFlight* other = Add(MakeFlight(Line(FGridPoint(1000, 200), FGridPoint(1000, 1800), 17)));
  ASSERT_EQ(document_->GetFlightList()->GetCurrentFlight(), current);
  // With equal colours the pixel at the crossing could not tell the two flights apart.
  ASSERT_NE(LineColour(current), LineColour(other));
  Canvas canvas(0);
  canvas.Draw();
  const auto features = FlightFeatures(canvas.Layer());
  ASSERT_EQ(features.size(), 2u);
  EXPECT_EQ(features[0]->GetFlight(), other);
  EXPECT_EQ(features[1]->GetFlight(), current);
  EXPECT_TRUE(Near(canvas.AtGrid(1000, 1000), LineColour(current)));
  EXPECT_TRUE(Near(canvas.AtGrid(500, 1000), LineColour(current)));
  EXPECT_TRUE(Near(canvas.AtGrid(1000, 500), LineColour(other)));
  EXPECT_EQ(canvas.AtGrid(500, 500), kPaper);
}

// Fixes 1 to 4 run east to the view's edge at x 2000, fixes 5 to 12 lie outside, and fix 13 at
// (500, 1500) is inside again. The track must therefore split in two, with nothing drawn straight
// across the gap.
TEST_F(FlightLayer, ATrackLeavingAndReenteringTheViewGivesTwoStretchesThatDoNotJoinOutsideIt) {
  std::vector<FGridPoint> points = Line(FGridPoint(500, 500), FGridPoint(3000, 500), 6);
  for (const FGridPoint& p : Line(FGridPoint(3000, 3000), FGridPoint(500, 3000), 6)) points.push_back(p);
  points.emplace_back(500, 1500);
  Add(MakeFlight(points));
  Canvas canvas(0);
  canvas.Draw();
  const auto features = FlightFeatures(canvas.Layer());
  ASSERT_EQ(features.size(), 1u);
  EXPECT_EQ(CountChildren<FTrackPolylineFeature>(features[0]), 2);
  FIndexRangeList ranges;
  features[0]->CollectRanges(ranges);
  ASSERT_EQ(ranges.GetCount(), 2);
  EXPECT_TRUE(Near(canvas.AtGrid(1000, 500), LineColour(document_->GetFlightList()->GetCurrentFlight())));
  // This point lies between fix 12 at (500, 3000), outside the view, and fix 13 at (500, 1500). It
  // is drawn only if the second stretch starts from the outside fix.
  EXPECT_TRUE(Near(canvas.AtGrid(500, 1800), LineColour(document_->GetFlightList()->GetCurrentFlight())));
  // The chord from where it left to where it came back.
  EXPECT_EQ(canvas.AtGrid(1250, 1250), kPaper);
}

TEST_F(FlightLayer, ATrackInAndOutOfTheViewHundredsOfTimesGivesEachStretchItsOwnFixesAcrossBlocks) {
  // Fixes in tens: seven inside the 2000 m view 50 m apart, then three far east of it.
  std::vector<FGridPoint> points;
  // Fix numbers start at 1, so index i is fix i + 1. Indices 0 to 6 of each ten have x 1000 and
  // are inside; 7 to 9 have x 5000 and are outside.
  for (int i = 0; i < 3000; ++i) points.emplace_back(i % 10 < 7 ? 1000 : 5000, 500 + 50 * (i % 10));
  CFlight* flight = Add(MakeFlight(points));
  // The flight must span several blocks, or the walk over the fixes would not have to carry a
  // stretch over a block boundary.
  ASSERT_GT(flight->GetBlockCount(), 2);
  Canvas canvas(0);
  canvas.Draw();
  const auto features = FlightFeatures(canvas.Layer());
  ASSERT_EQ(features.size(), 1u);
  std::vector<std::pair<DWORD, DWORD>> ranges;
  std::vector<int> counts;
  ForEachFeature(features[0]->GetChildFeatures(), [&](ROroFeature* child) {
    if (auto* stretch = dynamic_cast<FTrackPolylineFeature*>(child)) {
      ranges.emplace_back(stretch->GetRange().GetLow(), stretch->GetRange().GetHigh());
      counts.push_back(stretch->GetPointCount());
    }
  });
  // Stretch k holds fixes 10k + 1 .. 10k + 7, led by fix 10k (outside, none before the first)
  // and closed by fix 10k + 8: a point each.
  ASSERT_EQ(ranges.size(), 300u);
  for (DWORD k = 0; k < 300; ++k) {
    EXPECT_EQ(ranges[k], std::make_pair(k == 0 ? DWORD{1} : 10 * k, 10 * k + 8)) << k;
    EXPECT_EQ(counts[k], k == 0 ? 8 : 9) << k;
  }
  // The same layer rebuilt for a shorter flight, its runs three fixes later: the room and the
  // walk's start the longer one left behind do not carry over.
  document_->GetFlightList()->RemoveAll();
  // The first 1000 points hold 100 whole groups of ten, hence 100 stretches after the rebuild.
  points.erase(points.begin() + 1000, points.end());
  // Three outside fixes in front move the inside runs to fixes 10k + 4 .. 10k + 10. Now even the
  // first stretch has a leading fix, so the ranges are 10k + 3 .. 10k + 11 without a special case:
  // 3 to 11 for k = 0.
  points.insert(points.begin(), 3, FGridPoint(5000, 500));
  Add(MakeFlight(points));
  canvas.Draw();
  ranges.clear();
  ForEachFeature(FlightFeatures(canvas.Layer())[0]->GetChildFeatures(), [&](ROroFeature* child) {
    if (auto* stretch = dynamic_cast<FTrackPolylineFeature*>(child))
      ranges.emplace_back(stretch->GetRange().GetLow(), stretch->GetRange().GetHigh());
  });
  ASSERT_EQ(ranges.size(), 100u);
  for (DWORD k = 0; k < 100; ++k) EXPECT_EQ(ranges[k], std::make_pair(10 * k + 3, 10 * k + 11)) << k;
}

// MakeFlight with false adds the fixes but never sets the flying range. The flight still gets its
// feature, but one without children.
TEST_F(FlightLayer, AFlightWithoutFlyingRangeHasNoStretchAndNoSymbol) {
  Add(MakeFlight(Line(FGridPoint(200, 1000), FGridPoint(1800, 1000), 17), false));
  Canvas canvas(0);
  // Eighty seconds in is fix 9, at x 200 + 8 * 100 = 1000. The pixel checked below is thus where
  // both the track and the position symbol would be.
  StartReplay(36000 + 80);
  canvas.Draw();
  const auto features = FlightFeatures(canvas.Layer());
  ASSERT_EQ(features.size(), 1u);
  EXPECT_EQ(features[0]->GetChildFeatures().GetCount(), 0);
  EXPECT_EQ(canvas.AtGrid(1000, 1000), kPaper);
}

TEST_F(FlightLayer, TheDefaultStylePushesWidthsShadowOffsetAndSymbolCode) {
  struct Case {
    const char* style;
    DWORD contextFlags;
    LONG width, outer, offset;
    DWORD code;
  };
  // The style text is two colours, then the widths, then the symbol code. In "(3,1)" the outer
  // width comes first and the line width second, and the missing third number gives offset 0. With
  // context flag 0x10 the widths and offset come out as 1 although the text says 4. The null case
  // must stay first, since it needs the option not yet set.
  const Case cases[] = {
      {nullptr, 0, 2, 2, 2, 2},
      {"((0,0,128),(128,255,255)),(3,1),48", 0, 1, 3, 0, 48},
      {"((0,0,128),(128,255,255)),(4,4,4),16", 0x10, 1, 1, 1, 16},
  };
  for (const Case& c : cases) {
    if (c.style) FStringOption("MAP LAYER STYLES", "Flight", "").SetValue(c.style);
    Canvas canvas(0);
    auto context = canvas.Context(c.contextFlags);
    canvas.Layer().ApplyStyles(context.get());
    EXPECT_EQ(context->GetWidth(FALSE), c.width) << c.style;
    EXPECT_EQ(context->GetSecondWidth(FALSE), c.outer) << c.style;
    EXPECT_EQ(context->GetOffset(FALSE), FPoint(c.offset, c.offset)) << c.style;
    EXPECT_TRUE(context->HasFlags(0x10000000)) << c.style;
    EXPECT_EQ(context->GetSymbolId(), c.code) << c.style;
    // RemoveStyles has to undo what ApplyStyles put on the context, so both the flag and the
    // symbol code are checked again afterwards.
    canvas.Layer().RemoveStyles(context.get());
    EXPECT_FALSE(context->HasFlags(0x10000000));
    EXPECT_EQ(context->GetSymbolId(), 0u);
  }
  // A sample drawing brings its own style.
  Canvas canvas(0);
  auto sample = canvas.Context(0x40);
  // The option still holds the third case's text here, so an offset and code of zero show that
  // none of it reached this context.
  canvas.Layer().ApplyStyles(sample.get());
  EXPECT_EQ(sample->GetOffset(FALSE), FPoint(0, 0));
  EXPECT_EQ(sample->GetSymbolId(), 0u);
}

// Each call reads the stored style, moves the code on and writes the whole text back, colours and
// widths included. After 48 comes 16, so the default's code 2 is not reached again by cycling.
TEST_F(FlightLayer, CyclingTheSymbolStyleGoesFromTheDefaultTo16Then32And48AndBack) {
  const FStringOption style("MAP LAYER STYLES", "Flight", "");
  for (const char* expected : {"((0,0,128),(128,255,255)),(2,2,2),16", "((0,0,128),(128,255,255)),(2,2,2),32",
                               "((0,0,128),(128,255,255)),(2,2,2),48", "((0,0,128),(128,255,255)),(2,2,2),16"}) {
    FFlightLayer::CycleSymbolStyle();
    EXPECT_EQ(style.GetValue(), expected);
  }
  // The print layers have a style section of their own, which cycling on the map must leave alone.
  EXPECT_EQ(FStringOption("PRINT LAYER STYLES", "Flight", "").GetValue(), "");
}

// A single flight shows its whole track up to the replay position; with more than one, each shows
// only a trail. Before the first fix the drawn range is empty and nothing is painted.
TEST_F(FlightLayer, ReplayDrawsTheFlownTrackOrEachFlightsTrailAndNothingBeforeTakeOff) {
  CFlight* flight = Add(MakeFlight(Line(FGridPoint(100, 1000), FGridPoint(1900, 1000), 37)));  // 50 m, 10 s apart
  Canvas canvas(0);
  StartReplay(36000 + 200);  // fix 21 at x 1100
  canvas.Draw();
  FFlightFeature* feature = FlightFeatures(canvas.Layer())[0];
  EXPECT_TRUE(feature->GetDrawnRange().Equals(FIndexRange(1, 21)));
  EXPECT_TRUE(Near(canvas.AtGrid(300, 1000), LineColour(flight)));
  // x 1500 is fix 29, eight fixes past the replay position.
  EXPECT_EQ(canvas.AtGrid(1500, 1000), kPaper);

  // With a second flight each draws only its last two minutes.
  Add(MakeFlight(Line(FGridPoint(100, 300), FGridPoint(1900, 300), 37)));
  canvas.Draw();
  // Two minutes are twelve steps of 10 s, so the trail runs from fix 21 - 12 = 9 to fix 21. Fix 9
  // is at x 500, which leaves x 300 blank and x 900 drawn.
  for (FFlightFeature* f : FlightFeatures(canvas.Layer())) EXPECT_TRUE(f->GetDrawnRange().Equals(FIndexRange(9, 21)));
  EXPECT_EQ(canvas.AtGrid(300, 1000), kPaper);
  EXPECT_TRUE(Near(canvas.AtGrid(900, 1000), LineColour(flight)));

  // A minute before the flights' first fix at 36000.
  StartReplay(36000 - 60);
  canvas.Draw();
  for (FFlightFeature* f : FlightFeatures(canvas.Layer())) EXPECT_TRUE(f->GetDrawnRange().IsEmpty());
  EXPECT_EQ(canvas.AtGrid(900, 1000), kPaper);
}

// The gap in the view makes two stretches, the second led in by fix 12 and entering at fix 13.
// With the replay at fix 15, (500, 1300), the first stretch is left out although it has been
// flown, while the part between fixes 13 and 14 at y 1700 is drawn.
TEST_F(FlightLayer, DuringReplayStretchesBeforeTheOneHoldingTheReplayPositionAreNotDrawn) {
  std::vector<FGridPoint> points = Line(FGridPoint(500, 500), FGridPoint(3000, 500), 6);
  for (const FGridPoint& p : Line(FGridPoint(3000, 3000), FGridPoint(500, 3000), 6)) points.push_back(p);
  for (const FGridPoint& p : Line(FGridPoint(500, 1900), FGridPoint(500, 1000), 4)) points.push_back(p);
  CFlight* flight = Add(MakeFlight(points));
  Canvas canvas(0);
  StartReplay(36000 + 10 * 14);  // fix 15, in the second stretch
  canvas.Draw();
  EXPECT_EQ(canvas.AtGrid(1000, 500), kPaper);
  EXPECT_TRUE(Near(canvas.AtGrid(500, 1700), LineColour(flight)));
}

TEST_F(FlightLayer, ThePositionSymbolByItsCode) {
  CFlight* flight = Add(MakeFlight(Line(FGridPoint(100, 1000), FGridPoint(1900, 1000), 37)));
  StartReplay(36000 + 200);  // fix 21 at grid (1100, 1000), pixel (110, 100)
  Canvas canvas(0);
  canvas.Draw();
  // Code 2: the label bitmap centred on the fix, wider than the line.
  const FFlightFeature* feature = FlightFeatures(canvas.Layer())[0];
  // The bitmap is centred on the fix at pixel (110, 100), so half its height up and half its width
  // to the left reach its frame. The size is read from the feature, as it depends on the label
  // drawn.
  const FPoint label = feature->GetLabelBitmap().GetSize();
  ASSERT_GT(label.x, 8);
  // Framed in the flight's second colour.
  EXPECT_TRUE(Near(canvas.At(110, 100 - label.y / 2), FlightColours(*flight).GetTailRGB()));
  EXPECT_TRUE(Near(canvas.At(110 - label.x / 2, 100 + 1), FlightColours(*flight).GetTailRGB()));

  FStringOption("MAP LAYER STYLES", "Flight", "").SetValue("((0,0,128),(128,255,255)),(2,2,2),16");
  canvas.Draw();
  EXPECT_EQ(canvas.At(110, 100), RGB(0, 0, 0));
  // Six pixels above the fix is still paper, so this symbol is much smaller than the label.
  EXPECT_EQ(canvas.At(110, 94), kPaper);

  FStringOption("MAP LAYER STYLES", "Flight", "").SetValue("((0,0,128),(128,255,255)),(2,2,2),48");
  canvas.Draw();
  // The arrow points along the track (east): ahead of the fix, not behind it beyond the track.
  int ahead = 0, above = 0;
  // Pixels in the line's colour are not counted, so the end of the track cannot pass for the
  // symbol. The track stops at the fix during the replay.
  for (int x = 111; x < 118; ++x) ahead += canvas.At(x, 100) != kPaper && !Near(canvas.At(x, 100), LineColour(flight));
  for (int y = 90; y < 96; ++y) above += canvas.At(110, y) != kPaper;
  EXPECT_GT(ahead + above, 0);
}

// The two scales lie on either side of the limit, and only the shape of the line differs between
// them: a straight leg runs through its own midpoint, a curve passes beside it.
TEST_F(FlightLayer, CurvesAtScalesOf33MetresAPixelOrLessStraightLinesAbove) {
  // A right-angle corner: the curve swings off the first leg before the corner.
  for (const double metres : {10.0, 100.0}) {
    document_->GetFlightList()->RemoveAll();
    const double k = metres;
    // Multiplying by the metres per pixel puts the fixes on pixels (20, 50), (120, 50) and (120,
    // 150) at both scales. Pixel (70, 50) is then halfway along the first leg each time.
    CFlight* flight = Add(MakeFlight({FGridPoint(20 * k, 150 * k), FGridPoint(120 * k, 150 * k),
                                      FGridPoint(120 * k, 50 * k)}));
    Canvas canvas(0, metres);
    canvas.Draw();
    const bool onLeg = Near(canvas.At(70, 50), LineColour(flight));
    EXPECT_EQ(onLeg, metres > 33) << metres;
  }
}

// Points that fall in the pixel of the one before add nothing to a curve but would bend it, so
// they are dropped when the stretch is built. The test compares point counts and covered pixels of
// a sparse and a dense recording.
TEST_F(FlightLayer, FixesFallingInOnePixelOneAfterAnotherMakeOnePointAndTheTrackLooksTheSame) {
  // Three hundred degrees of a 600 m circle at 10 m a pixel (drawn as curves), a fix every 60 m
  // or so on whole pixels; then the same track recorded five times as densely, the extra fixes
  // a few metres on within each fix's pixel.
  std::vector<FGridPoint> sparse, dense;
  for (int k = 0; k <= 50; ++k) {
    const double angle = 6.283185307 * 300 / 360 * k / 50;
    // Rounding to pixels before multiplying by 10 puts every fix on a multiple of 10 m, the grid
    // of whole pixels. The step of 6 degrees is about 6 pixels, so neighbouring fixes never share
    // one.
    const FGridPoint point(10 * std::lround(100 + 60 * std::cos(angle)), 10 * std::lround(100 + 60 * std::sin(angle)));
    sparse.push_back(point);
    dense.push_back(point);
    // At most 4 m on, x 1600 becomes 1604, which stays in pixel 160 whether it is rounded or cut
    // off. The last fix gets no extras, so both tracks end at the same point.
    if (k < 50)
      for (int metres = 1; metres <= 4; ++metres) dense.emplace_back(point.GetX() + metres, point.GetY());
  }
  // Which pixels each track covers, and its stretch's point count.
  const auto draw = [this](const std::vector<FGridPoint>& points, int& pointCount) {
    document_->GetFlightList()->RemoveAll();
    Add(MakeFlight(points));
    Canvas canvas(0);
    canvas.Draw();
    const auto* stretch = Child<FTrackPolylineFeature>(FlightFeatures(canvas.Layer())[0]);
    pointCount = stretch ? stretch->GetPointCount() : 0;
    std::vector<bool> covered;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 200; ++x) covered.push_back(canvas.At(x, y) != kPaper);
    return covered;
  };
  int sparsePoints = 0, densePoints = 0;
  const std::vector<bool> once = draw(sparse, sparsePoints);
  const std::vector<bool> fivefold = draw(dense, densePoints);
  // One point per pixel but the first two, which always stay.
  EXPECT_EQ(sparsePoints, 51);
  // The first fix and its neighbour 1 m on both stay, then one point for each of the other 50
  // pixels: 2 + 50 = 52.
  EXPECT_EQ(densePoints, 52);
  // Away from the ends the same pixels are drawn.
  const auto nearEnd = [&](int x, int y) {
    for (const FGridPoint& end : {sparse.front(), sparse.back()}) {
      const double dx = x - end.GetX() / 10, dy = y - (2000 - end.GetY()) / 10;
      if (dx * dx + dy * dy <= 100) return true;
    }
    return false;
  };
  int differing = 0, drawn = 0;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 200; ++x) {
      const size_t i = static_cast<size_t>(y) * 200 + static_cast<size_t>(x);
      drawn += once[i];
      if (!nearEnd(x, y) && once[i] != fivefold[i]) ++differing;
    }
  }
  // Two blank canvases would also agree everywhere, so this makes sure the track was drawn. The
  // arc alone is about 314 pixels long.
  EXPECT_GT(drawn, 500);
  EXPECT_EQ(differing, 0);
}

// The tension depends on the turn rate in the flight's track analysis, so each rate gets a new
// flight with its analysis set before the drawing. The limit of a quarter turn a second itself
// counts as fast.
TEST_F(FlightLayer, CurvesTurningAQuarterTurnASecondOrFasterAreDrawnAtTension1) {
  // The same corner as above at 10 m a pixel. Tension 1 swings wider: its curve passes pixel
  // (95, 36) before the corner, where the curve of tension 0.5 runs some 7 pixels lower.
  for (const double rate : {0.0, 1.5707963268, 3.0}) {
    document_->GetFlightList()->RemoveAll();
    CFlight* flight = Add(MakeFlight({FGridPoint(200, 1500), FGridPoint(1200, 1500), FGridPoint(1200, 500)}));
    auto analysis = std::make_unique<FTrackAnalysis>(flight->GetFlightRange());
    ASSERT_TRUE(analysis->GetAnalysis().SetRowCount(3));
    // The rows must exist before they are written. All three get the same rate, so the outcome
    // does not depend on which fix's row a curve reads.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(analysis->GetAnalysis().SetFloat(i, kPass2Rate, static_cast<float>(rate)));
    flight->SetTrackAnalysis(std::move(analysis));
    Canvas canvas(0);
    canvas.Draw();
    const bool taut = rate >= 1.5707963;
    // The two pixels exclude each other: the tight curve passes (95, 36) and the loose one (99,
    // 43). Checking both tells the wrong tension from a line that is missing altogether.
    EXPECT_EQ(Near(canvas.At(95, 36), LineColour(flight)), taut) << rate;
    EXPECT_EQ(Near(canvas.At(99, 43), LineColour(flight)), !taut) << rate;
  }
}

TEST_F(FlightLayer, TheSymbolSwitchSavesEachLabelBitmapAsAnImageReport) {
  namespace fs = std::filesystem;
  Add(MakeFlight(Line(FGridPoint(100, 1000), FGridPoint(1900, 1000), 37)));
  ASSERT_TRUE(GetApplication()->CreateHeap());  // the program makes it at start
  const fs::path folder = fs::path(GetApplication()->GetCapturePath().GetString()).parent_path();
  // Counts the non-empty .bmp files whose names start with the prefix; rfind with position 0 can
  // match only at the start of the name.
  auto reports = [&] {
    int n = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      n += name.rfind("flight graphic ", 0) == 0 && entry.path().extension() == ".bmp" && fs::file_size(entry) > 0;
    }
    return n;
  };
  Canvas canvas(0);
  canvas.Draw();
  EXPECT_EQ(reports(), 0) << "not without the switch";
  // The switch is on for one drawing of one flight, hence one report. It is turned off again
  // before the checks, so a failing one cannot leave it on.
  FFlagOption(CString("REPORTS,Image,0,sym")).Set(TRUE);
  canvas.Draw();
  FFlagOption(CString("REPORTS,Image,0,sym")).Set(FALSE);
  EXPECT_TRUE(platform::testing::ShownMessageBoxes().empty());
  EXPECT_EQ(reports(), 1);
}

TEST_F(FlightLayer, AnInspectedFixShowsTheGliderAndSurvivesARebuild) {
  CFlight* flight = Add(MakeFlight(Line(FGridPoint(100, 1000), FGridPoint(1900, 1000), 37)));
  // The label shows only the value from this header line, without its name and line end.
  flight->SetHeaderText("Glider Number: D-KXYZ\r\n");
  Canvas canvas(0);
  canvas.Draw();
  auto context = canvas.Context();
  FFlightFeature* feature = FlightFeatures(canvas.Layer())[0];
  FFlightInspectLabel* label = feature->InspectFix(context.get(), FFlightFix(FFixCursor(flight, 5)));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetLabelText(), "D-KXYZ");
  canvas.Draw();
  // Drawing prepares the layer again and replaces its features, so the feature and label fetched
  // before must not be used any more. The inspected fix, its label and the selection have to be
  // carried over to the new feature.
  feature = FlightFeatures(canvas.Layer())[0];
  ASSERT_EQ(feature->GetInspectedLabels().GetCount(), 1);
  EXPECT_EQ(dynamic_cast<const FFlightInspectLabel*>(feature->GetInspectedLabels().GetTailOrNull())->GetLabelText(),
            "D-KXYZ");
  EXPECT_EQ(feature->GetInspectedFix().GetRecordNumber(), 5);
  EXPECT_TRUE(canvas.Layer().GetSelection().HoldsElement(feature));
}

TEST_F(FlightLayer, HighlightingAFixMarksEveryOtherFlightAtItsFixNearestInTimeWhenDrawn) {
  CFlight* a = Add(MakeFlight(Line(FGridPoint(100, 1000), FGridPoint(1900, 1000), 37)));
  // Starting 28 s later puts this flight's fix 7 at 36088, 2 s from the time sought, and fix 8 at
  // 36098, 8 s from it. The nearest is then never a tie.
  CFlight* b = Add(MakeFlight(Line(FGridPoint(100, 300), FGridPoint(1900, 300), 37), true, 36000 + 28));
  Canvas canvas(0);
  canvas.Draw();
  auto context = canvas.Context();
  EXPECT_TRUE(canvas.Layer().SetFixHighlight(context.get(), FFlightFix(FFixCursor(a, 10))));
  for (FFlightFeature* feature : FlightFeatures(canvas.Layer())) {
    const auto* symbol = dynamic_cast<const FPerformSymbol*>(feature->GetTransient());
    ASSERT_NE(symbol, nullptr);
    // a's fix 10 is at 36090; b's nearest is 36088, its fix 7.
    EXPECT_EQ(symbol->GetFixIndex(), feature->GetFlight() == a ? 10u : 7u);
  }
  // The same again changes nothing.
  EXPECT_FALSE(canvas.Layer().SetFixHighlight(context.get(), FFlightFix(FFixCursor(a, 10))));
  // Not drawn yet during the replay: no symbol.
  StartReplay(36000 + 50);
  canvas.Draw();
  auto replayContext = canvas.Context();
  // Fix 20 of the first flight is at 36190, and the other flight's nearest is fix 17 at 36188. The
  // replay stands at 36050, so that fix has not been reached and gets no symbol.
  canvas.Layer().SetFixHighlight(replayContext.get(), FFlightFix(FFixCursor(a, 20)));
  for (FFlightFeature* feature : FlightFeatures(canvas.Layer())) {
    if (feature->GetFlight() == b) {
      EXPECT_EQ(feature->GetTransient(), nullptr);
    }
  }
}

TEST_F(FlightLayer, SelectionSymbolsFollowTheSelectionAndTaskSymbolsHideWithEvents) {
  CFlight* flight = Add(MakeFlight(Line(FGridPoint(100, 1000), FGridPoint(1900, 1000), 37)));
  flight->GetTrackSelection()->Select(5);
  flight->GetTrackSelection()->Select(9);
  Canvas canvas(kFlightLayerSelection | kFlightLayerPerformance);
  canvas.Draw();
  FFlightFeature* feature = FlightFeatures(canvas.Layer())[0];
  auto* selection = Child<FTrackSelectionFeature>(feature);
  auto* performance = Child<FPerformanceFeature>(feature);
  ASSERT_NE(selection, nullptr);
  ASSERT_NE(performance, nullptr);
  EXPECT_EQ(selection->GetSymbolCount(), 2);
  EXPECT_TRUE(selection->HasSymbol(5) && selection->HasSymbol(9));
  EXPECT_EQ(performance->GetSymbolCount(), 0);  // no task performance
  // A third pick keeps two fixes: the new one in place of the last.
  flight->GetTrackSelection()->Select(20);
  auto context = canvas.Context();
  // ShowSelection brings the symbols up to date on the existing feature without preparing the
  // layer again, so the child pointers taken above still hold.
  feature->ShowSelection(context.get());
  EXPECT_EQ(selection->GetSymbolCount(), 2);
  EXPECT_TRUE(selection->HasSymbol(5) && selection->HasSymbol(20));
  EXPECT_FALSE(selection->HasSymbol(9));
  // The symbols are drawn with the selection: at fix 5 (grid 300, 1000) something over the line.
  EXPECT_NE(canvas.AtGrid(300, 1000 + 40), kPaper);
  // Task points at fixes 30 and 35 (grid x 1550 and 1800): symbols with the selection's.
  document_->SetLayerStyleColours();
  auto* analysis = new FPerformance(flight);
  analysis->SetAchievingFixes({30, 35});
  flight->GetPerformanceList()->AddHeadAlways(analysis);
  // The performance was added after the last drawing; its symbols appear once the layer is
  // prepared again, on a new feature that has to be fetched anew.
  canvas.Draw();
  feature = FlightFeatures(canvas.Layer())[0];
  EXPECT_EQ(Child<FPerformanceFeature>(feature)->GetSymbolCount(), 2);
  // Forty metres north is four pixels above the track, where only a symbol and not the line itself
  // can leave colour.
  EXPECT_NE(canvas.AtGrid(1550, 1000 + 40), kPaper);
  // Hiding "Events" hides the task points, not the selection.
  FFlagsItem* events = document_->FindLayer(1093);
  ASSERT_NE(events, nullptr);
  events->SetFlags(ROroDocument::kLayerHidden);
  canvas.Draw();
  EXPECT_EQ(canvas.AtGrid(1550, 1000 + 40), kPaper);
  EXPECT_NE(canvas.AtGrid(300, 1000 + 40), kPaper);
}

TEST_F(FlightLayer, SymbolsOfFixesAfterTheReplayPositionAreNotDrawn) {
  CFlight* flight = Add(MakeFlight(Line(FGridPoint(100, 1000), FGridPoint(1900, 1000), 37)));
  flight->GetTrackSelection()->Select(30);  // grid (1550, 1000)
  Canvas canvas(kFlightLayerSelection);
  canvas.Draw();
  // Kept from before the replay and compared at the end. Without it, blank paper during the replay
  // could just mean that the symbol never reached this pixel.
  const COLORREF drawn = canvas.AtGrid(1550, 1000 + 30);
  // 100 s in is fix 11, well before the selected fix 30 at 290 s.
  StartReplay(36000 + 100);
  canvas.Draw();
  EXPECT_EQ(canvas.AtGrid(1550, 1000 + 30), kPaper);
  EXPECT_NE(drawn, kPaper);
}

// A null context is reported in a message box by FindFont and ScaleFeature, while drawing and
// preparing without one do nothing visible and return quietly.
TEST_F(FlightLayer, ErrorsAndANullContext) {
  Add(MakeFlight(Line(FGridPoint(100, 1000), FGridPoint(1900, 1000), 37)));
  Canvas canvas(kFlightLayerMain);
  EXPECT_EQ(canvas.Layer().FindFont(nullptr), nullptr);
  EXPECT_EQ(LastBoxText(), LogicBox("FliLyr:FndFont:E001"));
  canvas.Draw();
  FFlightFeature* feature = FlightFeatures(canvas.Layer())[0];
  Child<FPerformanceFeature>(feature)->ScaleFeature(nullptr, flight_layer_testing::kView);
  EXPECT_EQ(LastBoxText(), LogicBox("TrkEvntsFeat:Sclfeat:E001"));
  // The two expected boxes are cleared here, so the check for none at the end covers only the
  // calls that follow.
  platform::testing::ForgetShownMessageBoxes();
  EXPECT_EQ(canvas.Layer().DrawFeatures(nullptr, FRect(0, 0, 200, 200)), 0);
  EXPECT_EQ(canvas.Layer().DrawSelection(nullptr, FRect(0, 0, 200, 200)), 0);
  // The layer still holds the flight's feature from the drawing above. A count of zero afterwards
  // shows that the old features are dropped even when no new ones can be built.
  canvas.Layer().Prepare(nullptr);
  EXPECT_EQ(canvas.Layer().GetFeatureCount(), 0);
  EXPECT_TRUE(platform::testing::ShownMessageBoxes().empty());
}

// The gaggle's Number cell: the flight's box, darker inside, framed in the first colour or, on a
// highlighted row, in the second; a row without a flight, or a flight without a colour table,
// paints nothing.
TEST_F(FlightLayer, AFlightRowPaintsItsCellInTheFlightsColours) {
  CFlight* flight = Add(MakeFlight(Line(FGridPoint(100, 1000), FGridPoint(1900, 1000), 3)));
  const FColourList colours = FlightColours(*flight);
  // The plain and the highlighted frame can be told apart only if the two colours differ.
  ASSERT_NE(colours.GetHeadRGB(), colours.GetTailRGB());
  Canvas canvas(0);
  const RECT cell{20, 20, 100, 40};
  const auto paint = [&](CFlight* held, int highlighted) {
    // All rows are painted into the same cell, so without this the row that has no flight would
    // still show the frame of the one before.
    canvas.DC()->FillSolidRect(0, 0, 200, 200, RGB(255, 255, 255));
    FFlightRow(held).DrawColoured(canvas.DC(), cell, "XY", highlighted);
  };
  for (int highlighted : {0, 1}) {
    paint(flight, highlighted);
    // (20, 30) is on the cell's left edge, halfway down, and so on the frame; (22, 22) is just
    // inside the corner, away from the text.
    EXPECT_EQ(canvas.At(20, 30), highlighted ? colours.GetTailRGB() : colours.GetHeadRGB()) << highlighted;
    const COLORREF inside = canvas.At(22, 22);
    EXPECT_LE(std::max({GetRValue(inside), GetGValue(inside), GetBValue(inside)}), 127) << highlighted;
  }
  paint(nullptr, 0);
  EXPECT_EQ(canvas.At(20, 30), RGB(255, 255, 255));
  EXPECT_EQ(FlightColours(*flight, nullptr).GetHeadRGB(), kNoColour);
  EXPECT_EQ(FlightColours(*flight, nullptr).GetTailRGB(), kNoColour);
}
