// The user layer and the measuring tool: the measuring states driven by pointer messages posted
// to a real map window, what the dialog hears, the hints, the images, the failures, and the
// measurement read back from the window bitmap.
#include "shell/user_layer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "graphics/device_contexts.h"
#include "graphics/graphics_test_support.h"
#include "graphics/oro_context.h"
#include "graphics/symbol_image.h"
#include "map/symbol_feature.h"
#include "shell/test_measuring.h"
#include "ui/geopoint_window.h"
#include "ui/toggle_button.h"

namespace user_layer_test {

using graphics_testing::ShownSites;
using measure_testing::MeasureFixture;

constexpr COLORREF kBackground = RGB(128, 128, 128);
// Start and end are 200 pixels apart on one row, with the middle point 100 pixels from both. The
// circle of radius 200 around the start passes nowhere near that middle point, so colour there
// comes from the line.
const FPoint kStart(100, 150);
const FPoint kEnd(300, 150);
const FPoint kMiddle(200, 150);

class UserLayer : public ::testing::Test {
 protected:
  // The fixture member is constructed before this body runs, so reports shown while it was set up
  // are forgotten too, and ShownSites lists just what the test itself provoked.
  UserLayer() { platform::testing::ForgetShownMessageBoxes(); }
  // Asks the layer anew on each call, because the current drawing changes as markers are made,
  // completed and removed; a pointer kept from an earlier step could be out of date.
  FMeasureDrawing* Measurement() const { return m_.layer->GetMeasurement(); }
  FGeoPoint Shown(int id) const {
    auto* field = dynamic_cast<FGeopointWindow*>(CWnd::FromHandlePermanent(::GetDlgItem(m_.dialog->m_hWnd, id)));
    return field ? field->GetGeoPoint() : FGeoPoint(1.0, 1.0);
  }
  MeasureFixture m_;
};

TEST_F(UserLayer, IsTheFixedUserLayerAndItsStateSymbolsAQuarterOfTheSymbolSizeMadeEven) {
  EXPECT_EQ(m_.layer->GetId(), 9352);
  EXPECT_EQ(m_.layer->GetDisplayName(), CString("User"));
  EXPECT_EQ(m_.layer->GetLayerFlags(), 0x10000000u);
  // The quarter goes up to the next even number: 45 / 4 = 11.25 gives 12, and 27 / 4 = 6.75 gives
  // 8. Cutting 6.75 down to 6 first would fail, since 6 is already even.
  for (const auto& [size, width] : {std::pair{45, 12}, {37, 10}, {31, 8}, {27, 8}, {23, 6}})
    EXPECT_EQ(FUserLayer::GetMeasureImageWidth(size), width) << size;
  // Prepared: six images, the state symbols at the symbol size (not below step 4's), the snap
  // symbols at 24.
  for (LONG id = 1; id <= 6; ++id) ASSERT_NE(m_.layer->FindImage(id), nullptr) << id;
  // The expected size is worked out from the window's current scale step instead of being fixed,
  // so the check holds whatever scale the map opens at.
  const LONG step = ROroContext(m_.window.get(), m_.window->GetMapTransform(), nullptr, 0).GetScaleStep();
  const LONG size = std::max<LONG>(m_.document.GetSymbolSizes().GetValueAt(step), 23);
  EXPECT_EQ(m_.layer->FindImage(1)->GetSize(), FPoint(size, size));
  EXPECT_EQ(m_.layer->FindImage(6)->GetSize(), FPoint(24, 24));
  EXPECT_EQ(m_.layer->FindImage(7), nullptr);
}

TEST_F(UserLayer, OnlyTheMeasuringToolGivesAStateAndAMoveMarkerFollowsThePointer) {
  m_.Move(kStart);
  EXPECT_EQ(m_.State(), 0u);
  EXPECT_EQ(m_.layer->GetTransientFeature(), nullptr);
  m_.StartTool();
  // Starting the tool is enough for the move state: no pointer message has arrived yet, so no
  // marker exists.
  EXPECT_EQ(m_.State(), 3u);
  m_.Move(kStart);
  ASSERT_NE(Measurement(), nullptr);
  EXPECT_EQ(Measurement()->GetMeasureState(), 3u);
  // The flag word holds the state in its low bits and the draw modes above them: 3 for move,
  // 0x10000 for Line and 0x20000 for Circle.
  EXPECT_EQ(Measurement()->GetFeatureFlags(), 3u | 0x30000u) << "Line and Circle are down";
  EXPECT_EQ(Measurement()->GetPosition(), m_.Grid(kStart));
  EXPECT_EQ(Measurement()->GetPixelPosition(), kStart);
  // Messages still waiting are handled here, before the dialog's field is read.
  m_.Serve();
  EXPECT_TRUE(Shown(1224).IsDefined()) << "the dialog shows the marker's point";
  // Another tool ends the measuring: the next move removes everything.
  m_.document.tools.SelectTool(1, -1, FALSE);
  m_.Move(kEnd);
  EXPECT_EQ(m_.State(), 0u);
  EXPECT_EQ(Measurement(), nullptr);
  m_.dialog = nullptr;  // destroyed with the tool
}

// Follows one measurement through states 3, 4 and 5. Up to the release the drawing sits in the
// transient slot; completing it moves it to the feature list and selects it, and GetMeasurement
// then returns that same object.
TEST_F(UserLayer, ButtonDownStretchesAndButtonUpCompletesTheMeasurement) {
  m_.StartTool();
  m_.Move(kStart);
  m_.SavePicture(m_.window->m_hWnd, "measure_move.png");
  m_.Down(kStart);
  EXPECT_EQ(m_.State(), 4u);
  m_.Drag(kMiddle);
  m_.Drag(kEnd);
  m_.SavePicture(m_.window->m_hWnd, "measure_stretch.png");
  ASSERT_NE(Measurement(), nullptr);
  EXPECT_EQ(Measurement()->GetPosition(), m_.Grid(kStart));
  EXPECT_EQ(Measurement()->GetStretchPoint(), m_.Grid(kEnd));
  EXPECT_NE(m_.At(kMiddle.x, kMiddle.y), kBackground) << "the stretched line on the screen";
  m_.Up(kEnd);
  m_.SavePicture(m_.window->m_hWnd, "measure_complete.png");
  EXPECT_EQ(m_.State(), 5u);
  EXPECT_EQ(m_.layer->GetTransientFeature(), nullptr);
  ASSERT_EQ(m_.layer->GetFeatureCount(), 1);
  EXPECT_EQ(m_.layer->GetSelection().GetFeatureAt(0), m_.layer->GetFeatures().GetFeatureAt(0));
  EXPECT_EQ(Measurement(), m_.layer->GetFeatures().GetFeatureAt(0));
  m_.Serve();
  EXPECT_EQ(Shown(1225), m_.document.GridToGeo(m_.Grid(kEnd), 1));
  EXPECT_NE(m_.At(kMiddle.x, kMiddle.y), kBackground) << "drawn in the selection pass";
  // The arrow tip: on the end point, off the line's own width.
  int tip = 0;
  // Samples the column x = 296 at 4 and 5 pixels above and below the line. The circle crosses that
  // column about 40 pixels away from the line, so a coloured pixel here belongs to the arrow head.
  for (int dy = -5; dy <= 5; ++dy) tip += std::abs(dy) >= 4 && m_.At(kEnd.x - 4, kEnd.y + dy) != kBackground;
  EXPECT_GT(tip, 0);
  EXPECT_EQ(ShownSites(), std::vector<std::string>{});

  // Only the selection pass draws it.
  FBitmapDC bits(m_.window.get(), &m_.window->GetPointerBitmap(), FRect(0, 0, 400, 300));
  ROroContext context(m_.window.get(), m_.window->GetMapTransform(), &bits, 0);
  // The fill wipes whatever the bitmap held. DrawFeatures must then be tried before DrawSelection,
  // because both paint into the same bitmap and the line from the selection pass would hide the
  // difference.
  bits.FillSolidRect(0, 0, 400, 300, kBackground);
  m_.layer->DrawFeatures(&context, context.GetPixelRect());
  EXPECT_EQ(bits.GetPixel(kMiddle.x, kMiddle.y), kBackground);
  m_.layer->DrawSelection(&context, context.GetPixelRect());
  EXPECT_NE(bits.GetPixel(kMiddle.x, kMiddle.y), kBackground);
}

TEST_F(UserLayer, GrabbingNearTheStartDragsAndKeepsLengthAndBearing) {
  m_.StartTool();
  m_.Measure(kStart, kEnd);
  const FGridPoint start = Measurement()->GetPosition();
  const FGridPoint end = Measurement()->GetStretchPoint();
  // About 5.8 pixels from the start, but also only 3 below the line. The drag symbol expected next
  // shows that the start takes precedence over the line here.
  const FPoint grab(kStart.x + 5, kStart.y + 3);
  m_.Move(grab);
  ASSERT_NE(Measurement()->GetSnapSymbol(), nullptr);
  EXPECT_EQ(Measurement()->GetSnapSymbol()->GetSymbolId(), FMeasureDrawing::kImageDragHit);
  m_.Down(grab);
  EXPECT_EQ(m_.State(), 6u);
  m_.Drag(FPoint(150, 100));
  m_.Up(FPoint(150, 100));
  EXPECT_EQ(m_.State(), 5u);
  const FGridPoint moved = Measurement()->GetPosition();
  // The start lands exactly on the pointer. The grab offset of (5, 3) is not kept, which would
  // have put it at (145, 97).
  EXPECT_EQ(moved, m_.Grid(FPoint(150, 100)));
  // Comparing the grid differences in X and Y separately proves that the end moved by the same
  // vector as the start, which keeps both length and bearing.
  EXPECT_EQ(Measurement()->GetStretchPoint().GetX() - moved.GetX(), end.GetX() - start.GetX());
  EXPECT_EQ(Measurement()->GetStretchPoint().GetY() - moved.GetY(), end.GetY() - start.GetY());
}

TEST_F(UserLayer, GrabbingTheLineOrCircleRestartsTheStretchFromTheSameStartAndElsewhereNothingHappens) {
  m_.StartTool();
  m_.Measure(kStart, kEnd);
  const FGridPoint start = Measurement()->GetPosition();
  // This point is 130 pixels from the start and the line and 70 inside the circle, so nothing is
  // within reach and the press must leave the completed measurement alone.
  m_.Move(FPoint(100, 20));  // far from line, circle and start
  EXPECT_EQ(Measurement()->GetSnapSymbol(), nullptr);
  m_.Down(FPoint(100, 20));
  EXPECT_EQ(m_.State(), 5u) << "elsewhere";
  m_.Up(FPoint(100, 20));

  // The first point is 2 pixels below the line. The second is (173, 101) from the start, a
  // distance of about 200.3, so it meets the circle while lying 101 pixels off the line.
  for (const FPoint grab : {FPoint(200, 152), FPoint(273, 251)}) {  // on the line; on the circle (radius 200)
    // The move has to come before the press, since it sets the snap symbol by which the
    // measurement is taken hold of.
    m_.Move(grab);
    ASSERT_NE(Measurement()->GetSnapSymbol(), nullptr) << grab.x << "," << grab.y;
    EXPECT_EQ(Measurement()->GetSnapSymbol()->GetSymbolId(), FMeasureDrawing::kImageRestart);
    m_.Down(grab);
    EXPECT_EQ(m_.State(), 4u);
    m_.Drag(FPoint(250, 250));
    EXPECT_EQ(Measurement()->GetPosition(), start);
    EXPECT_EQ(Measurement()->GetStretchPoint(), m_.Grid(FPoint(250, 250)));
    m_.Up(FPoint(250, 250));
    EXPECT_EQ(m_.State(), 5u);
    // The measurement is made afresh for the next grab point. Ending at (250, 250) left a radius
    // of about 180.3, and the circle point (273, 251) would miss that by some 20 pixels.
    m_.layer->ResetMeasuring();
    m_.Measure(kStart, kEnd);
  }
}

TEST_F(UserLayer, ARepaintOrThePointerLeavingKeepsAStretch) {
  m_.StartTool();
  m_.Move(kStart);
  m_.Down(kStart);
  m_.Drag(kEnd);
  const FMeasureDrawing* stretch = Measurement();
  m_.window->RedrawPaint(0x2002);
  m_.Serve();
  m_.window->MouseLost(0);
  // Compares addresses, so the very same drawing must survive; an equal one made again after the
  // repaint would not pass.
  ASSERT_EQ(Measurement(), stretch);
  EXPECT_EQ(m_.State(), 4u);
  EXPECT_EQ(Measurement()->GetStretchPoint(), m_.Grid(kEnd));
}

TEST_F(UserLayer, ReleasingOutsideTheMapWhileStretchingAbandonsTheMeasurement) {
  m_.StartTool();
  m_.Move(kStart);
  m_.Down(kStart);
  m_.Drag(kEnd);
  m_.Serve();
  ASSERT_TRUE(Shown(1225).IsDefined());
  // The release went elsewhere: the next move has the button up.
  m_.dialog->notices.clear();
  ::PostMessage(m_.window->m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(kEnd.x, kEnd.y));
  m_.Serve();
  ASSERT_FALSE(m_.dialog->notices.empty());
  EXPECT_EQ(m_.dialog->notices[0].message, 0x802Au);
  EXPECT_EQ(m_.dialog->notices[0].wParam, 9352u);
  EXPECT_EQ(m_.dialog->notices[0].lParam, 0) << "no drawing: the dialog clears its points";
  ASSERT_FALSE(m_.frame->posted.empty());
  EXPECT_EQ(m_.frame->posted[0], (std::pair<WPARAM, LPARAM>{0x2001A, 0}));
  // The hint came back: the stretch is gone and a marker follows the pointer again.
  EXPECT_EQ(m_.State(), 3u);
  EXPECT_NE(Measurement(), nullptr);
  // A fresh marker has no length: its end equals its start, unlike the abandoned stretch.
  EXPECT_EQ(Measurement()->GetPosition(), Measurement()->GetStretchPoint());
  EXPECT_EQ(m_.layer->GetFeatureCount(), 0);
}

TEST_F(UserLayer, HintMeasureResetsOrRereadsTheModes) {
  m_.StartTool();
  m_.Measure(kStart, kEnd);
  FClientDC client(m_.window.get());
  ROroContext context(m_.window.get(), m_.window->GetMapTransform(), &client, 0);
  // 26 is 0x1A, the low word of the hint 0x2001A used below. Ignoring it shows that the hint is
  // compared whole and not by its low word.
  EXPECT_EQ(m_.layer->OnUpdateHint(&context, 26, nullptr), 0u);
  EXPECT_EQ(m_.layer->OnUpdateHint(&context, 0x2001B, nullptr), 0u);
  EXPECT_EQ(m_.layer->GetFeatureCount(), 1);
  // Circle released: the measurement follows the dialog's buttons.
  auto* circle = dynamic_cast<QToggleButton*>(CWnd::FromHandlePermanent(::GetDlgItem(m_.dialog->m_hWnd, 1215)));
  ASSERT_NE(circle, nullptr);
  circle->Uncheck();
  // The data argument carries a number in a pointer's place and must not be dereferenced. Non-zero
  // keeps the measurement and updates its modes, so 5 | 0x30000 becomes 5 | 0x10000; null, as in
  // the later call, removes it.
  EXPECT_EQ(m_.layer->OnUpdateHint(&context, 0x2001A, reinterpret_cast<CObject*>(INT_PTR{0x10000})), 8u);
  EXPECT_EQ(Measurement()->GetFeatureFlags(), 5u | 0x10000u);
  EXPECT_EQ(m_.layer->OnUpdateHint(&context, 0x2001A, nullptr), 8u);
  EXPECT_EQ(m_.layer->GetFeatureCount(), 0);
  EXPECT_EQ(Measurement(), nullptr);
}

TEST_F(UserLayer, TheStateSymbolHidesBehindALineWithLengthExceptWhileMovingOrDragging) {
  m_.StartTool();
  FBitmapDC bits(m_.window.get(), &m_.window->GetPointerBitmap(), FRect(0, 0, 400, 300));
  ROroContext context(m_.window.get(), m_.window->GetMapTransform(), &bits, 0);
  struct Case {
    DWORD word;
    bool length, symbol;
  };
  // The symbol is hidden only when three things meet: the Line bit is set, the drawing has length,
  // and the state is neither 3 nor 6. The first case lacks the Line bit, the third lacks length,
  // and the fourth and fifth are moving and dragging.
  for (const Case c : {Case{4 | 0x20000, true, true}, Case{4 | 0x30000, true, false}, Case{4 | 0x10000, false, true},
                       Case{3 | 0x30000, true, true}, Case{6 | 0x10000, true, true}, Case{5 | 0x10000, true, false}}) {
    FMeasureDrawing drawing(m_.layer, m_.Grid(kStart), c.word);
    if (c.length) drawing.SetEndPoint(m_.Grid(kEnd));
    drawing.ScaleFeature(&context, context.GetGridRect());
    bits.FillSolidRect(0, 0, 400, 300, kBackground);
    drawing.Draw(&context, context.GetPixelRect());
    // The symbol's square left of the start, where neither line nor circle passes.
    int marked = 0;
    // Counts over x from 88 to 96 and y from 138 to 162. The line runs right from x = 100, and
    // stopping 4 pixels short of it leaves room for the line's width.
    for (int y = kStart.y - 12; y <= kStart.y + 12; ++y)
      for (int x = kStart.x - 12; x <= kStart.x - 4; ++x) marked += bits.GetPixel(x, y) != kBackground;
    EXPECT_EQ(marked > 0, c.symbol) << std::hex << c.word << " " << c.length;
  }
}

// A layer that has no memory for a measuring drawing.
class StarvedLayer : public FUserLayer {
 public:
  using FUserLayer::FUserLayer;

 protected:
  // Returning null plays the part of a failed allocation, so the failure path can be tested
  // without exhausting memory.
  FMeasureDrawing* MakeMeasureDrawing(const FGridPoint&, DWORD) override { return nullptr; }
};

TEST_F(UserLayer, FailuresAreReportedAndLeaveTheStateAlone) {
  m_.StartTool();
  FClientDC client(m_.window.get());
  ROroContext context(m_.window.get(), m_.window->GetMapTransform(), &client, 0);
  // Both calls need a completed measurement, and none exists yet. Each must report its own site
  // and leave the tool in the move state.
  m_.layer->StartDrag(&context, kStart);
  m_.layer->RestartStretch(&context, kStart);
  EXPECT_EQ(m_.State(), 3u);
  StarvedLayer starved(m_.window.get());
  EXPECT_FALSE(starved.StretchTransient(&context, kStart));
  EXPECT_EQ(starved.GetTransientFeature(), nullptr);
  const std::vector<std::string> sites = ShownSites();
  ASSERT_EQ(sites.size(), 3u);
  EXPECT_EQ(sites[0], "E0501 UserLyr:StrtDrag:E001");
  EXPECT_EQ(sites[1], "E0501 UserLyr:RstrtStrch:E001");
  // Skips the six characters of the code and its space, as in \"E0501 \", so only the site is
  // checked and the code for this failure is left open.
  EXPECT_EQ(sites[2].substr(6), "UserLyr:StchTrans:E001");
}

}  // namespace user_layer_test
