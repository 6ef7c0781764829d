// Drawing entities shown on a map layer: their outline features and labels drawn on a map
// context over a recording DC (pixels at interior points and the DC's log).
#include "map/drawing_feature.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "shapes/command_cursor.h"
#include "shapes/drawing_entity.h"
#include "drawing/test_drawings.h"
#include "foundation/mutex_lock.h"
#include "graphics/graphics_test_support.h"
#include "graphics/oro_context.h"
#include "graphics/region.h"
#include "map/drawing_label.h"
#include "map/entity_features.h"
#include "map/oro_layer.h"
#include "map/string_ids.h"
#include "map/test_drawing_document.h"
#include "platform/gdi/object_table.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/worker_thread.h"

namespace drawing_feature_test {

using graphics_testing::CallsNamed;
using graphics_testing::ShownSites;
using namespace graphics_testing::ink;

FGridPoint P(double x, double y) { return FGridPoint(x, y); }

constexpr COLORREF kSilver = RGB(0xC0, 0xC0, 0xC0);

// A closed square outline from grid (x0, y0) to (x1, y1), corners in turn.
std::unique_ptr<FDrawingEntity> Square(double x0, double y0, double x1, double y1, const char* name = "zone") {
  auto zone = std::make_unique<FDrawingEntity>(3, nullptr, nullptr, name, CString());
  zone->SetLabelText(name);
  zone->MoveTo(P(x0, y1));
  zone->AddLineTo(P(x1, y1));
  zone->AddLineTo(P(x1, y0));
  zone->AddLineTo(P(x0, y0));
  zone->AddLineTo(P(x0, y1));
  return zone;
}

void Hide(FDrawingEntity& entity) { entity.SetFlags(entity.GetFlags() & ~FDrawingEntity::kFlagBuilt); }

// A round zone with arcs centred on the view's west edge (pixel centre 0, 50, radius 30).
std::unique_ptr<FDrawingEntity> RoundAcrossWestEdge() {
  auto round = std::make_unique<FDrawingEntity>(3, nullptr, nullptr, "round", CString());
  round->MoveTo(P(0, 800));
  round->AddArcTo(P(300, 500), P(0, 500), 300, TRUE);
  round->AddLineTo(P(0, 200));
  round->AddLineTo(P(-300, 500));
  round->AddArcTo(P(0, 800), P(0, 500), 300, TRUE);
  return round;
}

// Grid (0, 0) to (1000, 1000) at 10 m a pixel: grid (x, y) is pixel (x / 10, (1000 - y) / 10).
class DrawingFeatures : public ::testing::Test {
 protected:
  DrawingFeatures() {
    platform::testing::ResetModalScript();
    context_.PushColours(kRed, kNone, kNone, kBlue);
    context_.PushWidths(2, 6);
  }

  bool Painted(int x, int y) const { return dc_.GetPixel(x, y) != kWhite; }
  int CountPainted() const {
    int n = 0;
    for (int y = 0; y < 100; ++y) {
      for (int x = 0; x < 100; ++x) n += Painted(x, y) ? 1 : 0;
    }
    return n;
  }
  void Clear() { dc_.FillSolidRect(0, 0, 100, 100, kWhite); }

  DrawingApplication app_;
  CRecordingDC dc_{100, 100};
  ROroTransform view_{FGridRect(P(0, 1000), P(1000, 0)), FScale(10.0), -1};
  ROroContext context_{&dc_, &view_, 0};
  ROroLayer layer_{nullptr, static_cast<LONG>(kIdsUserLayer), 0};
};

TEST_F(DrawingFeatures, EntitiesAddTheirOutlineThenTheirLabelsThenTheirChildren) {
  auto root = Square(200, 200, 800, 800, "root");
  FCommand* first = root->AddLabel(P(300, 300));
  root->AddCircle(P(500, 500), 50);
  FCommand* second = root->AddLabel(P(400, 400));
  auto* child = Square(300, 300, 400, 400, "child").release();
  child->SetParent(root.get());
  root->AddChild(child);
  FCommand* third = child->AddLabel(P(350, 350));
  ASSERT_TRUE(first && second && third);

  root->AddFeaturesToLayer(&layer_);
  ASSERT_EQ(layer_.GetFeatureCount(), 5);
  const FFeatureOblist& features = layer_.GetFeatures();
  auto outline = [&](int i) { return dynamic_cast<FDrawingFeature*>(features.GetFeatureAt(i)); };
  auto label = [&](int i) { return dynamic_cast<FDrawingLabel*>(features.GetFeatureAt(i)); };
  ASSERT_TRUE(outline(0) && label(1) && label(2) && outline(3) && label(4));
  EXPECT_EQ(outline(0)->GetEntity(), root.get());
  EXPECT_EQ(label(1)->GetCommand(), first);
  EXPECT_EQ(label(2)->GetCommand(), second);
  EXPECT_EQ(outline(3)->GetEntity(), child);
  EXPECT_EQ(label(4)->GetCommand(), third);
  EXPECT_EQ(label(4)->GetDrawingEntity(), child);
  EXPECT_EQ(label(1)->GetPosition(), P(300, 300));

  // Head or tail; a feature handed over without a layer is not leaked.
  auto* extra = new FDrawingFeature(&layer_, child);
  AddFeatureToLayer(&layer_, extra, TRUE);
  EXPECT_EQ(features.GetFeatureAt(0), extra);
  AddFeatureToLayer(nullptr, new FDrawingFeature(nullptr, child), FALSE);
  root->AddFeaturesToLayer(nullptr);
  EXPECT_EQ(layer_.GetFeatureCount(), 6);
  layer_.RemoveAllFeatures(FALSE);

  TestDrawings drawings;
  drawings.GetEntities().Add(Square(0, 0, 100, 100, "a").release());
  drawings.GetEntities().Add(Square(0, 0, 100, 100, "b").release());
  drawings.AddFeaturesToLayer(&layer_);
  drawings.AddFeaturesToLayer(nullptr);
  EXPECT_EQ(layer_.GetFeatureCount(), 2);
  layer_.RemoveAllFeatures(FALSE);
}

TEST_F(DrawingFeatures, ViewTestUsesStoredBoundsWhileBoundsComeFromTheCommands) {
  // East of the view, touching its edge.
  auto touching = Square(1000, 400, 1100, 500);
  auto beyond = Square(1010, 400, 1100, 500);
  FDrawingFeature touches(&layer_, touching.get());
  FDrawingFeature misses(&layer_, beyond.get());
  EXPECT_TRUE(touches.IsInView(&context_));
  EXPECT_FALSE(misses.IsInView(&context_));
  EXPECT_FALSE(touches.IsInView(nullptr));
  const FGridRect bounds = touches.GetBounds();
  EXPECT_EQ(bounds.Left(), 1000);
  EXPECT_EQ(bounds.Right(), 1100);
  EXPECT_EQ(bounds.Top(), 500);

  FDrawingEntity empty(3, nullptr, nullptr, "empty", CString());
  FDrawingFeature bare(&layer_, &empty);
  EXPECT_TRUE(bare.GetBounds().IsUndefined());
  EXPECT_FALSE(bare.IsInView(&context_));
  FDrawingFeature none(&layer_, nullptr);
  EXPECT_TRUE(none.GetBounds().IsUndefined());
  EXPECT_EQ(none.GetCommandList(), nullptr);
  EXPECT_EQ(none.MakeClipRegion(&context_)->HasRegion(), TRUE);
}

TEST_F(DrawingFeatures, HiddenEntitiesKeepOnlyTheirPlainPasses) {
  auto zone = Square(200, 200, 800, 800);
  FCommand* command = zone->AddLabel(P(500, 500));
  FDrawingFeature feature(&layer_, zone.get());
  FDrawingLabel label(&layer_, zone.get(), command);
  label.ScaleFeature(&context_, context_.GetGridRect());
  ASSERT_FALSE(label.GetPixelRect().IsUndefined());
  EXPECT_GE(label.HitDistance(FPoint(50, 50)), 0);
  Hide(*zone);

  const DWORD plusFlags = context_.GetPlusContext().GetFlags();
  EXPECT_EQ(feature.DrawSilhouette(&context_), 1);
  feature.DrawOutline(&context_);
  feature.Fill(&context_);
  feature.Hatch(&context_);
  label.Draw(&context_, FRect(0, 0, 100, 100));
  label.DrawHighlighted(&context_);
  EXPECT_EQ(CountPainted(), 0);
  EXPECT_EQ(label.HitDistance(FPoint(50, 50)), -1);
  EXPECT_TRUE(label.IsHidden());

  feature.Draw(&context_, FRect());
  EXPECT_TRUE(Painted(20, 50));
  EXPECT_FALSE(Painted(50, 50));
  Clear();
  feature.DrawLines(&context_, nullptr);
  EXPECT_GT(CountPainted(), 0);

  // Shown again: the outline, fill and hatch passes draw, each leaving the flag word as it was.
  zone->SetFlags(zone->GetFlags() | FDrawingEntity::kFlagBuilt);
  const struct {
    void (FDrawingFeature::*pass)(ROroContext*);
    int x, y;
  } passes[] = {{&FDrawingFeature::DrawOutline, 20, 50}, {&FDrawingFeature::Fill, 50, 30},
                {&FDrawingFeature::Hatch, -1, -1}};
  for (const auto& p : passes) {
    Clear();
    (feature.*p.pass)(&context_);
    if (p.x >= 0) {
      EXPECT_TRUE(Painted(p.x, p.y));
    }
    EXPECT_EQ(context_.GetPlusContext().GetFlags(), plusFlags);
  }
  EXPECT_TRUE(ShownSites().empty());
}

TEST_F(DrawingFeatures, FlaggedEntitiesDrawOnlyInTheFlaggedPass) {
  // Hidden or shown, the flag alone picks the pass.
  for (const DWORD flags : {FDrawingEntity::kFlagBuilt, FDrawingEntity::kFlagBuilt | kEntityFlaggedPass, DWORD{0},
                            DWORD{kEntityFlaggedPass}}) {
    auto zone = Square(200, 200, 800, 800);
    zone->SetFlags(flags);
    FDrawingFeature feature(&layer_, zone.get());
    const bool flagged = (flags & kEntityFlaggedPass) != 0;
    Clear();
    feature.Draw(&context_, FRect());
    EXPECT_EQ(Painted(20, 50), !flagged) << flags;
    Clear();
    feature.DrawFlagged(&context_);
    EXPECT_EQ(Painted(20, 50), flagged) << flags;
  }
}

TEST_F(DrawingFeatures, ClipRegionIsTheInsideOfTheOutlineOrOfItsFirstCircle) {
  auto polygon = Square(200, 200, 800, 800);
  // A triangle whose first circle (pixel centre 50, 55, radius 4) decides.
  auto circled = std::make_unique<FDrawingEntity>(3, nullptr, nullptr, "circled", CString());
  circled->MoveTo(P(350, 350));
  circled->AddLineTo(P(650, 350));
  circled->AddLineTo(P(500, 650));
  circled->AddLineTo(P(350, 350));
  circled->AddCircle(P(500, 450), 40);
  circled->AddCircle(P(400, 380), 20);

  FDrawingFeature square(&layer_, polygon.get());
  std::unique_ptr<FRegion> region(square.MakeClipRegion(&context_));
  ASSERT_TRUE(region && region->HasRegion());
  EXPECT_TRUE(region->PtInRegion(50, 50));
  EXPECT_TRUE(region->PtInRegion(22, 22));
  EXPECT_FALSE(region->PtInRegion(10, 50));
  EXPECT_FALSE(region->PtInRegion(90, 90));

  FDrawingFeature circle(&layer_, circled.get());
  region.reset(circle.MakeClipRegion(&context_));
  EXPECT_TRUE(region->PtInRegion(50, 55));
  EXPECT_FALSE(region->PtInRegion(50, 40));  // inside the triangle only
  EXPECT_FALSE(region->PtInRegion(40, 62));  // inside the second circle only

  // A five-pointed star drawn in one stroke: alternate filling leaves its middle out.
  auto star = std::make_unique<FDrawingEntity>(3, nullptr, nullptr, "star", CString());
  auto tip = [](int k) {
    const double angle = 3.14159265358979 / 2 + k * 4 * 3.14159265358979 / 5;
    return P(500 + 400 * std::cos(angle), 500 + 400 * std::sin(angle));
  };
  star->MoveTo(tip(0));
  for (int k = 1; k <= 5; ++k) star->AddLineTo(tip(k));
  FDrawingFeature starred(&layer_, star.get());
  region.reset(starred.MakeClipRegion(&context_));
  EXPECT_FALSE(region->PtInRegion(50, 50));
  EXPECT_TRUE(region->PtInRegion(50, 17));  // in the top point
  EXPECT_FALSE(region->PtInRegion(50, 5));

  // Across the view's edge: the part inside the view.
  auto across = Square(-500, 200, 500, 800);
  FDrawingFeature edge(&layer_, across.get());
  region.reset(edge.MakeClipRegion(&context_));
  EXPECT_TRUE(region->PtInRegion(2, 50));
  EXPECT_TRUE(region->PtInRegion(48, 50));
  EXPECT_FALSE(region->PtInRegion(52, 50));

  // Neutral answers are empty regions, never null ones.
  auto far = Square(5000, 5000, 6000, 6000);
  FDrawingFeature outside(&layer_, far.get());
  for (FDrawingFeature* f : {&square, &outside}) {
    region.reset(f->MakeClipRegion(f == &square ? nullptr : &context_));
    ASSERT_TRUE(region && region->HasRegion());
    EXPECT_FALSE(region->PtInRegion(50, 50));
    EXPECT_FALSE(region->PtInRegion(5, 5));
  }
  EXPECT_TRUE(ShownSites().empty());
}

TEST_F(DrawingFeatures, PartsWithoutRegionsAreReportedAndGiveAnEmptyRegion) {
  // Only a label: an outline of no points makes no region.
  auto labels = std::make_unique<FDrawingEntity>(3, nullptr, nullptr, "labels", CString());
  labels->AddLabel(P(500, 500));
  labels->AddLabel(P(510, 510));
  FDrawingFeature feature(&layer_, labels.get());
  std::unique_ptr<FRegion> region(feature.MakeClipRegion(&context_));
  ASSERT_TRUE(region && region->HasRegion());
  EXPECT_FALSE(region->PtInRegion(50, 50));
  EXPECT_EQ(ShownSites(), std::vector<std::string>{"E0505 DrwFeat:MkeClipRgn:E001"});
}

TEST_F(DrawingFeatures, InnerShadeDrawsTheInnerHalfOfAWideBand) {
  auto zone = Square(200, 200, 800, 800);
  FDrawingFeature feature(&layer_, zone.get());

  EXPECT_EQ(feature.DrawInnerShade(&context_, kBlue, 1), 1);
  const std::vector<std::string> pens = CallsNamed(dc_, {"SelectObject"});
  EXPECT_NE(std::find(pens.begin(), pens.end(), "SelectObject(0, 1, 16711680, pen)"), pens.end());

  Clear();
  EXPECT_EQ(feature.DrawInnerShade(&context_, kBlue, 5), 1);
  for (int outside : {15, 17, 19}) EXPECT_EQ(dc_.GetPixel(outside, 50), kWhite) << outside;
  for (int inside : {21, 23}) EXPECT_EQ(dc_.GetPixel(inside, 50), kBlue) << inside;
  // Every side bands alike, the first one drawn (from the outline's start) too.
  for (const FPoint& side : {FPoint(50, 21), FPoint(78, 50), FPoint(50, 78), FPoint(22, 22)}) {
    EXPECT_EQ(dc_.GetPixel(side.x, side.y), kBlue) << side.x << ", " << side.y;
  }
  EXPECT_EQ(dc_.GetPixel(85, 50), kWhite);
  // Further in, the silver dither through the grey pattern: half the pixels, alternating,
  // across the whole inside.
  for (int y : {26, 50, 74}) {
    int silver = 0, white = 0;
    for (int x = 26; x < 74; ++x) {
      const COLORREF at = dc_.GetPixel(x, y);
      silver += at == kSilver;
      white += at == kWhite;
      EXPECT_NE(dc_.GetPixel(x, y), dc_.GetPixel(x + 1, y)) << x << ", " << y;
    }
    EXPECT_EQ(silver, 24) << y;
    EXPECT_EQ(white, 24) << y;
  }
  EXPECT_EQ(CallsNamed(dc_, {"SelectClipRgn"}).back(), "SelectClipRgn()");

  // Under a command mask the band goes command by command, leaving out the masked ones.
  Clear();
  auto masked = Square(200, 200, 800, 800);
  for (FCommandCursor cursor(masked->GetCommandList()); cursor.Next();) {
    if (cursor.GetCurrentType() == kDrawLineto && cursor.GetCurrentLine().GetStart().GetX() == 800) {
      cursor.GetCurrentCommand()->AddFlags(0x80000);  // the east side
    }
  }
  context_.PushCommandMask(0x80000);
  EXPECT_EQ(FDrawingFeature(&layer_, masked.get()).DrawInnerShade(&context_, kBlue, 5), 1);
  context_.PopCommandMask();
  EXPECT_EQ(dc_.GetPixel(22, 50), kBlue);
  EXPECT_NE(dc_.GetPixel(78, 50), kBlue);
  EXPECT_EQ(context_.GetWidth(FALSE), 2);
  EXPECT_EQ(context_.GetColour(), kRed);

  // A clip the pass had bounds the band and is back afterwards.
  Clear();
  EXPECT_TRUE(context_.PushClipRegion(new FRegion(FRect(0, 0, 100, 40), &dc_)));
  EXPECT_EQ(feature.DrawInnerShade(&context_, kBlue, 5), 1);
  EXPECT_EQ(dc_.GetPixel(22, 30), kBlue);
  dc_.FillSolidRect(0, 0, 100, 100, kRed);
  context_.PopClipRegion();
  EXPECT_EQ(dc_.GetPixel(22, 60), kWhite);
  EXPECT_EQ(dc_.GetPixel(50, 60), kWhite);
  EXPECT_EQ(dc_.GetPixel(50, 30), kRed);

  // Nothing to band, still 1; nothing at all before the entity meets the view.
  Clear();
  EXPECT_EQ(feature.DrawInnerShade(&context_, kBlue, 0), 1);
  EXPECT_EQ(dc_.GetPixel(22, 50), kWhite);
  auto far = Square(5000, 5000, 6000, 6000);
  EXPECT_EQ(FDrawingFeature(&layer_, far.get()).DrawInnerShade(&context_, kBlue, 5), 0);
  EXPECT_EQ(FDrawingFeature(nullptr, zone.get()).DrawInnerShade(&context_, kBlue, 5), 0);
  EXPECT_EQ(feature.DrawInnerShade(nullptr, kBlue, 5), 0);

  // The shade bitmap is the context's size.
  FShadeBitmap mask(&context_);
  EXPECT_EQ(mask.GetSize().x, 100);
  EXPECT_EQ(mask.GetSize().y, 100);
  EXPECT_TRUE(ShownSites().empty());
}

TEST_F(DrawingFeatures, MappedModesShadeThroughAMaskOfTheWholeContext) {
  // One logical unit a pixel, but a mapped mode (as printing uses).
  dc_.SetMapMode(MM_ANISOTROPIC);
  auto zone = Square(200, 200, 800, 800);
  FDrawingFeature feature(&layer_, zone.get());
  EXPECT_EQ(feature.DrawInnerShade(&context_, kBlue, 5), 1);
  EXPECT_EQ(dc_.GetPixel(22, 50), kBlue);
  EXPECT_EQ(dc_.GetPixel(17, 50), kWhite);
  const int phase = dc_.GetPixel(40, 40) == kSilver ? 0 : 1;
  for (const FPoint& p : {FPoint(40, 40), FPoint(41, 40), FPoint(27, 73), FPoint(72, 72)}) {
    EXPECT_EQ(dc_.GetPixel(p.x, p.y), (p.x + p.y) % 2 == phase ? kSilver : kWhite) << p.x << ", " << p.y;
  }
  EXPECT_EQ(dc_.GetPixel(90, 90), kWhite);
}

TEST_F(DrawingFeatures, ZonesAcrossTheViewEdgeClipAndShadeAsTheirPartsInside) {
  // Squares across the west edge: one within reach of the view, taken whole and clipped by
  // its pixels, one reaching far beyond it, cut to the view first. Inside the view both draw
  // the same pixels.
  struct Drawn {
    std::vector<COLORREF> pixels;
    RECT box{};
  };
  auto draw = [&](double west) {
    Clear();
    auto zone = Square(west, 200, 500, 800);
    FDrawingFeature feature(&layer_, zone.get());
    Drawn drawn;
    std::unique_ptr<FRegion> region(feature.MakeClipRegion(&context_));
    region->GetRgnBox(&drawn.box);
    EXPECT_TRUE(region->PtInRegion(0, 50)) << west;
    EXPECT_FALSE(region->PtInRegion(52, 50)) << west;
    EXPECT_EQ(feature.DrawInnerShade(&context_, kBlue, 5), 1) << west;
    for (int y = 0; y < 100; ++y) {
      for (int x = 0; x < 100; ++x) drawn.pixels.push_back(dc_.GetPixel(x, y));
    }
    return drawn;
  };
  const Drawn near = draw(-500);
  const Drawn far = draw(-50000);
  EXPECT_EQ(near.pixels, far.pixels);
  // The region ends at the view widened by the line width (2 pixels).
  EXPECT_EQ(near.box.left, -2);
  EXPECT_EQ(far.box.left, -2);
  EXPECT_EQ(near.pixels[50 * 100 + 47], kBlue);
  EXPECT_NE(near.pixels[50 * 100 + 0], near.pixels[50 * 100 + 1]);  // the dither up to the edge

  // A round zone with arcs centred on the edge.
  auto round = RoundAcrossWestEdge();
  Clear();
  FDrawingFeature feature(&layer_, round.get());
  std::unique_ptr<FRegion> region(feature.MakeClipRegion(&context_));
  for (const FPoint& in : {FPoint(0, 50), FPoint(28, 50), FPoint(5, 22), FPoint(15, 62)}) {
    EXPECT_TRUE(region->PtInRegion(in.x, in.y)) << in.x << ", " << in.y;
  }
  for (const FPoint& out : {FPoint(32, 50), FPoint(5, 18), FPoint(25, 75)}) {
    EXPECT_FALSE(region->PtInRegion(out.x, out.y)) << out.x << ", " << out.y;
  }
  EXPECT_EQ(feature.DrawInnerShade(&context_, kBlue, 5), 1);
  EXPECT_EQ(dc_.GetPixel(27, 50), kBlue);
  EXPECT_EQ(dc_.GetPixel(32, 50), kWhite);
  EXPECT_NE(dc_.GetPixel(10, 50), dc_.GetPixel(11, 50));

  // Bounds across the view but an outline that misses it: nothing drawn, an empty region.
  auto beside = std::make_unique<FDrawingEntity>(3, nullptr, nullptr, "beside", CString());
  beside->MoveTo(P(-800, 600));
  beside->AddLineTo(P(-100, 1800));
  beside->AddLineTo(P(400, 1800));
  beside->AddLineTo(P(-800, 600));
  Clear();
  FDrawingFeature missing(&layer_, beside.get());
  EXPECT_EQ(missing.DrawInnerShade(&context_, kBlue, 5), 0);
  EXPECT_EQ(CountPainted(), 0);
  region.reset(missing.MakeClipRegion(&context_));
  ASSERT_TRUE(region && region->HasRegion());
  RECT box;
  EXPECT_EQ(region->GetRgnBox(&box), NULLREGION);
  EXPECT_TRUE(ShownSites().empty());
}

// Held for one drawing, a kept outline serves the clip region and the shading: the same
// region and pixels as each pass making its own, for zones inside the view, across its edge,
// with arcs and with a circle; once the keeper is gone an edited entity is drawn anew.
TEST_F(DrawingFeatures, AKeptOutlineServesTheClipRegionAndTheShading) {
  struct Drawn {
    std::vector<bool> inside;
    std::vector<COLORREF> pixels;
    int shaded = 0;
    bool operator==(const Drawn&) const = default;
  };
  auto draw = [&](FDrawingFeature& feature, bool keep) {
    Clear();
    std::unique_ptr<FDrawingFeature::FOutlineKeeper> keeper;
    if (keep) keeper = std::make_unique<FDrawingFeature::FOutlineKeeper>(feature);
    Drawn drawn;
    std::unique_ptr<FRegion> region(feature.MakeClipRegion(&context_));
    drawn.shaded = feature.DrawInnerShade(&context_, kBlue, 5);
    for (int y = -4; y < 104; ++y) {
      for (int x = -4; x < 104; ++x) drawn.inside.push_back(region->PtInRegion(x, y) != FALSE);
    }
    for (int y = 0; y < 100; ++y) {
      for (int x = 0; x < 100; ++x) drawn.pixels.push_back(dc_.GetPixel(x, y));
    }
    return drawn;
  };
  auto round = RoundAcrossWestEdge();
  auto circled = Square(300, 300, 700, 700, "circled");
  circled->AddCircle(P(500, 450), 40);
  std::vector<std::unique_ptr<FDrawingEntity>> zones;
  zones.push_back(Square(200, 200, 800, 800));
  zones.push_back(Square(-500, 200, 500, 800));
  zones.push_back(std::move(round));
  zones.push_back(std::move(circled));
  for (const auto& zone : zones) {
    FDrawingFeature feature(&layer_, zone.get());
    const Drawn alone = draw(feature, false);
    EXPECT_EQ(alone.shaded, 1) << zone->GetName();
    EXPECT_TRUE(draw(feature, true) == alone) << zone->GetName();
  }

  // The square loses a side between two drawings: the new outline is drawn, not the kept one.
  auto zone = Square(200, 200, 800, 800);
  FDrawingFeature feature(&layer_, zone.get());
  const Drawn before = draw(feature, true);
  FCommandCursor cursor(&zone->GetCommands());
  for (int k = 0; k < 3; ++k) cursor.Next();
  zone->DeleteCommand(cursor.GetCurrentCommand());
  const Drawn edited = draw(feature, true);
  EXPECT_TRUE(edited == draw(feature, false));
  EXPECT_FALSE(edited == before);
  EXPECT_TRUE(ShownSites().empty());
}

TEST_F(DrawingFeatures, LabelsFollowTheirAnchorAndAreCollectedWithTheirEntity) {
  auto zone = Square(200, 200, 800, 800);
  auto* part = Square(300, 300, 400, 400, "part").release();
  part->SetParent(zone.get());
  zone->AddChild(part);
  FCommand* command = part->AddLabel(P(350, 350));
  FDrawingLabel label(&layer_, part, command);
  label.ScaleFeature(&context_, context_.GetGridRect());
  const FRect before = label.GetPixelRect();
  ASSERT_FALSE(before.IsUndefined());

  EXPECT_TRUE(label.UpdatePosition(&context_).IsUndefined());
  EXPECT_EQ(label.GetPixelRect(), before);

  part->MoveLabel(command, P(650, 650));
  const FRect repaint = label.UpdatePosition(&context_);
  const FRect after = label.GetPixelRect();
  EXPECT_EQ(label.GetPosition(), P(650, 650));
  EXPECT_NE(after, before);
  FRect both = before;
  EXPECT_EQ(repaint, both.Include(after));

  FFeatureList list;
  auto other = Square(0, 0, 10, 10, "other");
  EXPECT_FALSE(label.CollectForEntity(list, zone.get(), FALSE));
  EXPECT_FALSE(label.CollectForEntity(list, other.get(), TRUE));
  EXPECT_FALSE(label.CollectForEntity(list, nullptr, TRUE));
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_TRUE(label.CollectForEntity(list, zone.get(), TRUE));
  EXPECT_TRUE(label.CollectForEntity(list, part, FALSE));
  EXPECT_EQ(list.GetCount(), 1);

  FDrawingLabel dragged(&label);
  EXPECT_EQ(dragged.GetEntity(), part);
  EXPECT_EQ(dragged.GetCommand(), nullptr);
  EXPECT_TRUE(dragged.UpdatePosition(&context_).IsUndefined());
  EXPECT_EQ(dragged.GetLabelText(), label.GetLabelText());
}

TEST_F(DrawingFeatures, LayerDrawsOnAWorkerThreadUnderItsMutex) {
  auto west = Square(100, 200, 450, 800, "west");
  auto east = Square(550, 100, 950, 600, "east");
  west->AddLabel(P(270, 500));
  east->AddLabel(P(750, 350));
  west->AddFeaturesToLayer(&layer_);
  east->AddFeaturesToLayer(&layer_);
  const size_t objects = platform::gdi::ObjectTable::Instance().LiveCount();
  platform::testing::WorkerThread worker([&] {
    FMutexLock lock(&layer_.GetMutex());
    ASSERT_TRUE(lock.Lock(static_cast<DWORD>(-1)));
    ROroContext context(&dc_, &view_, 0);
    context.PushColours(kRed, kBlack, kBlack, kNone);
    context.PushWidth(2);
    for (FFeatureCursor cursor(&layer_.GetFeatures()); cursor.Next();) {
      ROroFeature* feature = cursor.GetCurrentFeature();
      feature->ScaleFeature(&context, context.GetGridRect());
      if (auto* zone = dynamic_cast<FDrawingFeature*>(feature)) {
        zone->DrawInnerShade(&context, zone->GetEntity() == west.get() ? kBlue : RGB(0, 160, 0), 4);
        std::unique_ptr<FRegion> region(zone->MakeClipRegion(&context));
      }
    }
    for (FFeatureCursor cursor(&layer_.GetFeatures()); cursor.Next();) cursor.GetCurrentFeature()->Draw(&context, FRect(0, 0, 100, 100));
  });
  worker.Join();
  EXPECT_EQ(platform::gdi::ObjectTable::Instance().LiveCount(), objects);
  EXPECT_EQ(dc_.GetPixel(10, 50), kRed);
  EXPECT_EQ(dc_.GetPixel(13, 40), kBlue);
  EXPECT_EQ(dc_.GetPixel(58, 70), RGB(0, 160, 0));
  EXPECT_EQ(dc_.GetPixel(50, 50), kWhite);
  // Each zone's dither reaches into its corners, in the same phase.
  const int phase = dc_.GetPixel(16, 26) == kSilver ? 0 : 1;
  for (const FPoint& p : {FPoint(16, 26), FPoint(17, 26), FPoint(39, 74), FPoint(38, 74), FPoint(61, 46),
                          FPoint(62, 46), FPoint(89, 84), FPoint(88, 84)}) {
    const bool silver = (p.x + p.y) % 2 == phase;
    EXPECT_EQ(dc_.GetPixel(p.x, p.y), silver ? kSilver : kWhite) << p.x << ", " << p.y;
  }
  EXPECT_TRUE(ShownSites().empty());
  if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG")) {
    // A plain pixel map; tools/ppm_to_png turns it into a picture to look at.
    if (FILE* file = std::fopen((std::string(folder) + "/shaded_zones.ppm").c_str(), "wb")) {
      std::fprintf(file, "P6 100 100 255\n");
      for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
          const COLORREF c = dc_.GetPixel(x, y);
          const unsigned char rgb[3] = {GetRValue(c), GetGValue(c), GetBValue(c)};
          std::fwrite(rgb, 1, 3, file);
        }
      }
      std::fclose(file);
    }
  }
  layer_.RemoveAllFeatures(FALSE);
}

}  // namespace drawing_feature_test
