// Map features: names from their layer, hit tests over trees, moves, symbols scaled from the
// document's sizes, labels placed against their symbol and drawn by the context's flags.
#include "map/oro_feature.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/oro_application.h"
#include "shapes/shape_commands.h"
#include "graphics/graphics_test_support.h"
#include "graphics/oro_context.h"
#include "map/feature_list.h"
#include "map/map_document.h"
#include "map/oro_layer.h"
#include "map/oro_window.h"
#include "map/string_ids.h"
#include "map/symbol_feature.h"
#include "map/symbols_bitmap.h"
#include "map/waypoint_feature.h"
#include "graphics/test_application.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/recording_dc.h"

namespace {

using graphics_testing::ShownSites;

// A feature whose pixel geometry a test sets, and which may be passive.
class PlacedFeature : public ROroFeature {
 public:
  // Both the layer and the grid position may be left undefined, because these tests set pixel
  // geometry directly instead of scaling it from the map.
  explicit PlacedFeature(ROroLayer* layer = nullptr) : ROroFeature(layer, FGridPoint(), nullptr) {}
  // The rectangle runs from centre minus half to centre plus half, so Place(50, 50, 10) gives (40,
  // 40, 60, 60). Returning this lets a new feature be placed and kept in one expression.
  PlacedFeature* Place(LONG x, LONG y, LONG half) {
    SetPixelGeometry(FPoint(x, y), FRect(x - half, y - half, x + half, y + half));
    return this;
  }
  // Leaves the pixel position undefined while the rectangle is defined, the state in which a move
  // has only the rectangle's centre to go by.
  PlacedFeature* RectOnly(const FRect& rect) {
    SetPixelGeometry(FPoint(), rect);
    return this;
  }
  BOOL IsPassive() const override { return passive; }
  bool passive = false;
};

// 100 km square at 32 m a pixel (scale step 2 of the document's steps).
const FGridRect kFeatureView(FGridPoint(0, 100000), FGridPoint(100000, 0));

// One application and document serve the whole suite: a new document's fonts and shapes are
// slow to make, and these tests only read it. The document goes before GDI+ shuts down.
class MapFeatures : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The modal script is reset here as well as in the constructor, because suite set-up runs
    // before the first fixture is constructed.
    platform::testing::ResetModalScript();
    suiteApp_ = new ROroApplication("Skorvelan");
    suiteApp_->StartGdiPlus();
    suiteDocument_ = new ROroDocument;
    suiteDocument_->OnNewDocument();
    // The document becomes the application's default only once OnNewDocument has filled it. Sizes,
    // fonts and layer entries are then found through it.
    suiteApp_->SetDefaultDocument(suiteDocument_);
  }
  static void TearDownTestSuite() {
    // The default is cleared before the document is deleted, so the application isn't left holding
    // a pointer to a dead document.
    suiteApp_->SetDefaultDocument(nullptr);
    delete suiteDocument_;
    suiteDocument_ = nullptr;
    suiteApp_->ShutdownGdiPlus();
    delete suiteApp_;
    suiteApp_ = nullptr;
  }
  MapFeatures() {
    platform::testing::ResetModalScript();
    platform::testing::ForgetShownMessageBoxes();
  }
  static inline ROroApplication* suiteApp_ = nullptr;
  static inline ROroDocument* suiteDocument_ = nullptr;
  // This reference binds as each fixture is constructed, which is after SetUpTestSuite has set the
  // pointer. The document must therefore outlive every test of the suite.
  const ROroDocument& document_ = *suiteDocument_;
  // Grid y grows upwards from the bottom of the view and pixel y downwards from its top. Grid
  // (3200, 96800) thus falls at 3200 / 32 = 100 across and (100000 - 96800) / 32 = 100 down.
  ROroTransform view_{kFeatureView, FScale(32.0), -1};

  // A free label "BICESTER" at pixel (100, 100), scaled on a recording DC.
  struct RecordedLabel {
    // The context is built from hdc, and the body scales the label, so the label has its pixel
    // rectangle before a test first sees it.
    explicit RecordedLabel(const ROroTransform& view) : context(CDC::FromHandle(hdc), &view) {
      label.ScaleFeature(&context, kFeatureView);
    }
    ~RecordedLabel() { DeleteDC(hdc); }
    // Members are initialised in the order of declaration: the DC must stand before the context
    // that wraps it, and the layer before the label that points to it.
    HDC hdc = platform::gdi::CreateRecordingDC(400, 400);
    ROroLayer layer{nullptr, kIdsUserLayer, 0};
    ROroContext context;
    FLabelFeature label{&layer, FGridPoint(3200, 96800), CString("BICESTER")};
  };
};

// A feature's number is one more than the count its layer holds when the name is made. Making a
// feature with a layer doesn't add it to that layer.
TEST_F(MapFeatures, NamesComeFromTheLayerAndItsFeatureCount) {
  const ROroFeature loose(nullptr, FGridPoint(10, 10), nullptr);
  // Without a layer there is no name to build on and no window whose transform could turn pixels
  // into map bounds.
  EXPECT_EQ(loose.GetName(), "");
  EXPECT_TRUE(loose.GetBounds().IsUndefined());

  ROroLayer user(nullptr, kIdsUserLayer, 0);
  EXPECT_EQ(ROroFeature(&user, FGridPoint(), nullptr).GetName(), "User F000001");

  ROroLayer layer(nullptr, kIdsUserLayer, 0);
  // The trailing word LAYER and its space are dropped from the layer's name when a feature's name
  // is built from it.
  layer.SetName("Turn points LAYER ");
  // The null context skips scaling, which this test doesn't need. With nine features held, the
  // next one made is number 10.
  for (int i = 0; i < 9; ++i) layer.AddFeature(nullptr, new PlacedFeature(&layer));
  const PlacedFeature tenth(&layer);
  EXPECT_EQ(tenth.GetName(), "Turn points F000010");
  EXPECT_EQ(tenth.GetChildFeatures().GetItem().GetName(), "F000010 features");

  // A copy of a feature that stands for itself stands for itself.
  PlacedFeature self;
  // The feature is its own linked item. Copying that pointer as it stands would tie the copy to
  // the source, so the copy must point to itself, while the number 7 is carried over unchanged.
  self.SetLinks(&self, nullptr, 7);
  const ROroFeature copy(&self);
  EXPECT_EQ(copy.GetLinkedItem(), &copy);
  EXPECT_EQ(copy.GetLinkNumber(), 7);
  FItem other(5, "other");
  // A link to some other item is kept as it is by a copy; just the link to oneself is redirected.
  self.SetLinks(&other, nullptr, 0);
  EXPECT_EQ(ROroFeature(&self).GetLinkedItem(), &other);
}

// Counting includes the root and collecting descendants leaves it out, so the same tree gives 3
// and 2.
TEST_F(MapFeatures, TheBaseWalksItsTreeAndKeepsItsLinks) {
  PlacedFeature root;
  auto* child = new PlacedFeature;
  auto* grandchild = new PlacedFeature;
  child->AppendChild(grandchild);
  root.AppendChild(child);
  // A null child must be ignored, or the count below would be 4.
  root.AddChildFeature(nullptr, nullptr);
  EXPECT_EQ(root.CountFeatures(), 3);
  FFeatureList descendants;
  root.CollectDescendants(descendants);
  EXPECT_EQ(descendants.GetCount(), 2);
  EXPECT_EQ(root.FindInTree(grandchild), grandchild);
  int marker = 0;
  FItem item(4, "item");
  grandchild->SetLinks(&item, &marker, 9);
  EXPECT_EQ(root.FindLinkedObject(&marker), grandchild);
  FPointerList items;
  root.CollectLinkedItems(items, TRUE);
  // Only the grandchild has a linked item, so walking the whole tree yields one entry.
  EXPECT_EQ(items.GetCount(), 1);
  EXPECT_EQ(grandchild->GetCaption(), "item");
  EXPECT_EQ(grandchild->ClearLinks(), 0);
  EXPECT_EQ(grandchild->GetLinkedItem(), nullptr);
  // The results fit a value followed by a mask: 0x0F under mask 0x05 sets 0x05, then 0x00 under
  // mask 0x01 clears the lowest bit and leaves 0x04.
  EXPECT_EQ(root.SetFeatureFlags(0x0F, 0x05), 0);
  EXPECT_EQ(root.SetFeatureFlags(0x00, 0x01), 0);
  EXPECT_EQ(root.GetFeatureFlags(), 0x04u);
  EXPECT_EQ(root.GetLineWidth(nullptr), 3);
  EXPECT_TRUE(root.RefreshPosition(nullptr).IsUndefined());
  EXPECT_TRUE(root.GetStretchPoint().IsUndefined());

  // Labels from a label command and as copies.
  const FLabelCommand command(FGridPoint(3200, 96800), "WP1");
  const FLabelFeature fromCommand(nullptr, &command);
  EXPECT_EQ(fromCommand.GetLabelText(), "WP1");
  EXPECT_TRUE(fromCommand.GetPosition() == FGridPoint(3200, 96800));
  // The label keeps a pointer to the command it was made from, so the command has to outlive the
  // label.
  EXPECT_EQ(fromCommand.GetLinkedObject(), &command);
  FSymbolFeature anchor(nullptr, FGridPoint(1, 1), 0);
  // Both the original and its copy refer to the same anchor symbol, which neither of them makes
  // anew.
  const FLabelFeature original(nullptr, CString("NAME"), &anchor);
  const FLabelFeature copy(&original);
  EXPECT_EQ(copy.GetLabelText(), "NAME");
  EXPECT_EQ(copy.GetAnchorSymbol(), &anchor);
  EXPECT_EQ(copy.GetLinkedItem(), &copy) << "the source stood for nothing";
  EXPECT_EQ(copy.GetCaption(), "NAME - ") << "the text, then the base caption";
}

// This test stands outside the fixture because it needs an application of its own that captures
// the log.
TEST(FeatureTrace, OneLineHeadedFeature) {
  messages_testing::LoggedApplication logged;
  ROroFeature feature(nullptr, FGridPoint(1, 1), nullptr);
  feature.AppendChild(new ROroFeature(nullptr, FGridPoint(2, 2), nullptr));
  feature.SetLinks(nullptr, nullptr, 42);
  // AddDetail hands back the text it was given and also writes the line read below. The child and
  // the link number are set first, so that the line can show a tree of 2 and the number 42.
  EXPECT_EQ(feature.AddDetail("given"), "given");
  const std::string line = logged.LogLines().back();
  EXPECT_NE(line.find("feature:"), std::string::npos) << line;
  EXPECT_NE(line.find("[2]"), std::string::npos) << "the tree's size: " << line;
  EXPECT_NE(line.find("[42]"), std::string::npos) << line;
}

// A feature's bounds are its pixel rectangle taken back to the map through the transform of its
// layer's window, so the window needs the same view as the context that scaled the features.
TEST_F(MapFeatures, BoundsGoThroughTheLayersWindowAndScalingGrowsARectangle) {
  ROroWindow window;
  window.SetMapTransform(view_);
  ROroLayer layer(&window, kIdsUserLayer, 0);
  ROroContext context(nullptr, &view_);
  FFeatureOblist list;
  auto* near = new FSymbolFeature(&layer, FGridPoint(3200, 96800), 0);  // (100, 100), 31 wide
  auto* far = new FSymbolFeature(&layer, FGridPoint(6400, 93600), 0);   // (200, 200)
  list.Append(near);
  list.Append(far);
  FRect grown;
  // The rectangle starts undefined and is widened by each feature: (85, 85, 116, 116) for the
  // first and (185, 185, 216, 216) for the second join into (85, 85, 216, 216).
  list.ScaleFeatures(&context, FALSE, &grown);
  EXPECT_EQ(grown, FRect(85, 85, 216, 216));
  const FGridRect bounds = near->GetBounds();
  EXPECT_NEAR(bounds.Left(), 85 * 32.0, 1e-6);
  EXPECT_NEAR(bounds.Right(), 116 * 32.0, 1e-6);
  const FGridRect both = list.GetBounds();
  EXPECT_NEAR(both.Right(), 216 * 32.0, 1e-6);
  EXPECT_TRUE(FFeatureList().GetBounds().IsUndefined());
}

// A hit is reported as the squared pixel distance from the feature's position, with -1 for a miss,
// so 0 is a perfect hit and not a failure.
TEST_F(MapFeatures, HitTestsCompareSquaredDistancesAndKeepTheFirstOfEquals) {
  PlacedFeature feature;
  feature.Place(50, 50, 10);  // rectangle (40, 40, 60, 60)
  EXPECT_EQ(feature.HitDistance(FPoint(50, 50)), 0);
  // The offsets are 3 and 4 pixels, giving 9 + 16 = 25 with no square root taken.
  EXPECT_EQ(feature.HitDistance(FPoint(53, 46)), 25);
  EXPECT_EQ(feature.HitDistance(FPoint(40, 40)), 200) << "left and top inside";
  EXPECT_EQ(feature.HitDistance(FPoint(60, 50)), -1) << "right edge outside";
  EXPECT_EQ(feature.HitDistance(FPoint(50, 60)), -1) << "bottom edge outside";
  EXPECT_EQ(PlacedFeature().HitDistance(FPoint(0, 0)), -1) << "undefined";

  // A parent and its child at the same place: the child, met first, wins.
  FFeatureOblist list;
  auto* parent = (new PlacedFeature)->Place(50, 50, 10);
  auto* child = (new PlacedFeature)->Place(50, 50, 5);
  parent->AppendChild(child);
  auto* second = (new PlacedFeature)->Place(50, 50, 10);
  list.Append(parent);
  list.Append(second);
  LONG best = -1;
  // Parent, child and second all lie 1 + 1 = 2 from the point. A later feature has to be strictly
  // nearer to replace the one already found.
  EXPECT_EQ(list.HitTest(best, FPoint(51, 51)), child);
  EXPECT_EQ(best, 2);
  EXPECT_EQ(list.HitTestTopLevel(FPoint(51, 51)), parent);
  EXPECT_EQ(list.HitTestFlat(FPoint(51, 51)), parent) << "children not searched";
  // A nearer feature later in the list wins; a passive one, and its tree, never.
  auto* nearer = (new PlacedFeature)->Place(52, 52, 10);
  list.Append(nearer);
  // The best distance is handed in by reference, so it is set back to -1, meaning no hit yet,
  // before another walk.
  best = -1;
  // The new feature is at distance 0 here, while those placed at (50, 50) are at 4 + 4 = 8.
  EXPECT_EQ(list.HitTest(best, FPoint(52, 52)), nearer);
  nearer->passive = true;
  parent->passive = true;
  EXPECT_EQ(list.HitTestTopLevel(FPoint(52, 52)), second);
  // Reset again so that the walk doesn't start from the 0 found above, which the remaining
  // feature's distance of 8 could not beat.
  best = -1;
  // The child isn't passive itself, but it is passed over because its parent is.
  EXPECT_EQ(list.HitTest(best, FPoint(52, 52)), second);
  EXPECT_EQ(list.HitTestFlat(FPoint(52, 52)), second);
  // Being passive affects hit tests alone: the tree is still counted, and a search by pointer
  // still finds the child under its passive parent.
  EXPECT_EQ(parent->CountFeatures(), 2);
  EXPECT_EQ(list.FindInTrees(child, TRUE), child);
  // With FALSE only the list's own entries are compared, and the child isn't one of them.
  EXPECT_EQ(list.FindInTrees(child, FALSE), nullptr);
}

// The moves return whether anything changed, so a move to the present place gives FALSE.
TEST_F(MapFeatures, MovesKeepPixelGeometryWithThePosition) {
  ROroContext context(nullptr, &view_);
  ROroFeature feature(nullptr, FGridPoint(32000, 68000), nullptr);
  EXPECT_FALSE(feature.MoveTo(&context, FGridPoint(32000, 68000)));
  // The refused move returned before computing pixels, so the pixel position is still undefined
  // although the context could have supplied it.
  EXPECT_TRUE(feature.GetPixelPosition().IsUndefined());
  EXPECT_TRUE(feature.MoveTo(&context, FGridPoint(3200, 96800)));
  EXPECT_EQ(feature.GetPixelPosition(), FPoint(100, 100));

  // Undefined position, defined rectangle: the rectangle's centre lands on the pointer.
  PlacedFeature placed;
  // The centre is (20, 20), so a move to (200, 300) shifts the rectangle by (180, 280) and keeps
  // its 8 by 8 size.
  placed.RectOnly(FRect(16, 16, 24, 24));
  EXPECT_TRUE(placed.MoveToPixel(&context, FPoint(200, 300)));
  EXPECT_EQ(placed.GetPixelPosition(), FPoint(200, 300));
  EXPECT_EQ(placed.GetPixelRect(), FRect(196, 296, 204, 304));
  EXPECT_FALSE(placed.MoveToPixel(&context, FPoint(200, 300))) << "already there";
  // Without a context there is no transform to take the pixel back to the map, so nothing moves.
  EXPECT_FALSE(placed.MoveToPixel(nullptr, FPoint(1, 1)));
}

// The size is looked up in the document's table by the context's scale step plus the pushed shift,
// and the rectangle is then centred on the position.
TEST_F(MapFeatures, SymbolsTakeTheDocumentsSizeAtTheirStep) {
  ROroContext context(nullptr, &view_);
  ASSERT_EQ(context.GetScaleStep(), 2);
  FSymbolFeature symbol(nullptr, FGridPoint(32000, 68000), 0);  // pixel (1000, 1000)
  symbol.ScaleFeature(&context, kFeatureView);
  EXPECT_EQ(symbol.GetPixelPosition(), FPoint(1000, 1000));
  // An odd size puts its extra pixel to the right and below: 1000 - 15 = 985 and 985 + 31 = 1016.
  EXPECT_EQ(symbol.GetPixelRect(), FRect(985, 985, 1016, 1016)) << "size 31 at step 2";
  context.PushSymbolStepShift(1);
  symbol.ScaleFeature(&context, kFeatureView);
  EXPECT_EQ(symbol.GetPixelRect().Size().x, 27);
  // A step beyond the end of the table must give size 0 instead of reading outside it.
  context.PushSymbolStepShift(20);
  symbol.ScaleFeature(&context, kFeatureView);
  EXPECT_EQ(symbol.GetPixelRect().Size().x, 0) << "past the table";
  // Two pops match the two pushes and bring the step back to 2; the 62 expected below is twice
  // that step's 31.
  context.PopSymbolStepShift();
  context.PopSymbolStepShift();
  context.GetPlusContext().PushFlags(4);
  symbol.ScaleFeature(&context, kFeatureView);
  EXPECT_EQ(symbol.GetPixelRect().Size().x, 62) << "doubled for another output";
  context.GetPlusContext().PopFlags();

  // Its x of 150000 lies beyond the view's right edge at 100000, so scaling leaves the geometry
  // undefined and hit tests miss it.
  FSymbolFeature outside(nullptr, FGridPoint(150000, 50000), 0);
  outside.ScaleFeature(&context, kFeatureView);
  EXPECT_TRUE(outside.GetPixelPosition().IsUndefined());
  EXPECT_TRUE(outside.GetPixelRect().IsUndefined());
  EXPECT_EQ(outside.HitDistance(FPoint(0, 0)), -1);
  // This flag lifts the area check, so the same feature now receives a pixel position although it
  // is outside the view.
  context.PushFlags(kContextDrawAll);
  outside.ScaleFeature(&context, kFeatureView);
  EXPECT_FALSE(outside.GetPixelPosition().IsUndefined());
}

// The label is placed from its symbol's pixel rectangle, so the symbol has to be scaled first.
TEST_F(MapFeatures, LabelsSitAgainstTheirSymbolAndDrawByTheFlags) {
  HDC hdc = platform::gdi::CreateRecordingDC(400, 400);
  CDC* dc = CDC::FromHandle(hdc);
  ROroLayer layer(nullptr, kIdsUserLayer, 0);
  ROroContext context(dc, &view_);
  FSymbolFeature symbol(&layer, FGridPoint(3200, 96800), 0);  // pixel (100, 100), size 31
  symbol.ScaleFeature(&context, kFeatureView);
  FLabelFeature label(&layer, CString("ASTON"), &symbol);
  label.ScaleFeature(&context, kFeatureView);
  const SIZE extent = dc->GetTextExtent("ASTON");
  // The symbol's rectangle is (85, 85, 116, 116). The label starts 3 pixels inside its right edge,
  // at 113, and shares its bottom, 116; the text gains 6 pixels in width and 2 in height.
  const FRect expected(113, 116 - (extent.cy + 2), 113 + extent.cx + 6, 116);
  EXPECT_EQ(label.GetPixelRect(), expected);
  EXPECT_EQ(label.GetPixelPosition(), FPoint(100, 100));
  EXPECT_EQ(label.GetAnchorSymbol(), &symbol);

  // In a mapped mode top and bottom change places.
  dc->SetMapMode(MM_LOMETRIC);
  FLabelFeature mapped(&layer, CString("ASTON"), &symbol);
  mapped.ScaleFeature(&context, kFeatureView);
  EXPECT_GT(mapped.GetPixelRect().top, mapped.GetPixelRect().bottom);
  EXPECT_EQ(mapped.GetPixelRect().top, 116);
  // The pixel mode is restored before drawing, because the box expected below uses the first
  // label's coordinates.
  dc->SetMapMode(MM_TEXT);

  FLabelFeature empty(&layer, CString(), &symbol);
  empty.ScaleFeature(&context, kFeatureView);
  EXPECT_TRUE(empty.GetPixelRect().IsUndefined());
  // Measuring text may have left calls in the record; clearing it makes sure that what is checked
  // comes from Draw alone.
  platform::gdi::ClearRecordedCalls(hdc);
  empty.Draw(&context, FRect());
  EXPECT_TRUE(platform::gdi::RecordedCalls(hdc).empty());

  // The flag is pushed for this one draw and makes the label appear as a filled box.
  context.PushFlags(0x200);
  label.Draw(&context, FRect());
  context.PopFlags();
  const auto lines = platform::gdi::RecordedLines(hdc);
  std::string joined;
  for (const auto& line : lines) joined += line + "\n";
  // A pure green box outlined in black, then the text in black.
  const std::string box = "Rectangle(113, " + std::to_string(expected.top) + ", " + std::to_string(expected.right) + ", 116)";
  // A colour value holds red in its lowest byte and green in the next, so 65280 is 255 * 256, pure
  // green.
  EXPECT_NE(joined.find("SelectObject(0, 65280, 0, brush)"), std::string::npos) << joined;
  EXPECT_NE(joined.find(box), std::string::npos) << joined;
  EXPECT_NE(joined.find("ASTON"), std::string::npos) << joined;
  EXPECT_NE(joined.find("SetTextColor(0)"), std::string::npos) << joined;
  DeleteDC(hdc);
}

// A label is drawn only where it (with its shadow's reach) meets the pixels being drawn.
TEST_F(MapFeatures, ALabelOutsideThePixelsDrawsNothing) {
  RecordedLabel recorded(view_);
  const FRect placed = recorded.label.GetPixelRect();
  ASSERT_FALSE(placed.IsUndefined());
  // The record is cleared before each draw, so every answer concerns one rectangle only. Any call
  // with Text in its name counts, whether it sets a colour or writes.
  auto drawsText = [&](const FRect& pixels) {
    platform::gdi::ClearRecordedCalls(recorded.hdc);
    recorded.label.Draw(&recorded.context, pixels);
    const auto calls = platform::gdi::RecordedCalls(recorded.hdc);
    return std::any_of(calls.begin(), calls.end(), [](const auto& call) { return call.name.find("Text") != std::string::npos; });
  };
  // An undefined rectangle sets no limit, so the label is drawn.
  EXPECT_TRUE(drawsText(FRect()));
  EXPECT_TRUE(drawsText(FRect(0, 0, 400, 400)));
  // This area starts 2 pixels to the right of the label's own rectangle and would be missed if the
  // shadow weren't counted.
  EXPECT_TRUE(drawsText(FRect(placed.right + 2, placed.top, placed.right + 50, placed.bottom)));  // the shadow's side
  EXPECT_FALSE(drawsText(FRect(placed.right + 20, 0, 400, 400)));
  EXPECT_FALSE(drawsText(FRect(0, placed.bottom + 20, 400, 400)));
  EXPECT_FALSE(drawsText(FRect(0, 0, placed.left - 20, 400)));
}

TEST_F(MapFeatures, AHighlightedLabelIsABoxWithBlackTextWithoutShadow) {
  RecordedLabel recorded(view_);
  const HDC hdc = recorded.hdc;
  ROroContext& context = recorded.context;
  FLabelFeature& label = recorded.label;
  ASSERT_FALSE(label.GetPixelRect().IsUndefined());
  // A label without a symbol is centred on its own position instead of being set beside something.
  EXPECT_EQ(label.GetPixelRect().Centre(), FPoint(100, 100));
  // The four colours differ from each other and from black, so each recorded call shows which one
  // was used: the brush takes the fourth and the pen the second.
  context.PushColours(RGB(1, 1, 1), RGB(0, 0, 200), RGB(255, 255, 255), RGB(250, 250, 100));
  platform::gdi::ClearRecordedCalls(hdc);
  label.DrawHighlighted(&context);
  std::vector<std::string> calls;
  for (const auto& call : platform::gdi::RecordedCalls(hdc)) {
    // Only the calls that matter are joined, to keep the text printed on a failure readable.
    if (call.name == "TextOut" || call.name == "ExtTextOut" || call.name == "SetTextColor" ||
        call.name == "Rectangle" || call.name == "SelectObject") {
      calls.push_back(call.ToString());
    }
  }
  std::string joined;
  for (const auto& line : calls) joined += line + "\n";
  EXPECT_NE(joined.find("SelectObject(0, " + std::to_string(RGB(250, 250, 100)) + ", 0, brush)"), std::string::npos)
      << joined;
  EXPECT_NE(joined.find("SelectObject(0, 1, " + std::to_string(RGB(0, 0, 200)) + ", pen)"), std::string::npos)
      << joined;
  // Black text, and no shadow colour set at all.
  int colours = 0;
  for (const auto& call : platform::gdi::RecordedCalls(hdc)) {
    if (call.name != "SetTextColor") continue;
    ++colours;
    EXPECT_EQ(call.args, std::vector<long long>{0}) << joined;
  }
  // At least one colour call must exist, or the loop above would pass without having checked
  // anything.
  EXPECT_GE(colours, 1);
  EXPECT_EQ(context.GetFlags(), 0u) << "the highlight flag popped";
}

TEST_F(MapFeatures, UnderGraphicsFlag4TheStripDrawsTheCellOfTheLevel) {
  // Size 31 doubles to a 62 rectangle, but the strip draws its cell for the pixel-size level,
  // centred: 15 wide only at level 5.
  graphics_testing::ColourDC canvas(200, 200, RGB(60, 140, 70));
  // At 300 metres a pixel, grid (30000, 70000) falls at pixel (100, 100), the middle of the
  // canvas.
  const ROroTransform level5(kFeatureView, FScale(300.0), -1);
  ROroContext context(canvas.dc, &level5);
  FSymbolsBitmap strip(1070);
  // The strip has to choose its cell size for this context before a symbol is drawn from it.
  strip.SelectSymbolSize(&context);
  context.SetSymbolsBitmap(&strip);
  context.GetPlusContext().PushFlags(4);
  FSymbolFeature symbol(nullptr, FGridPoint(30000, 70000), 0);  // pixel (100, 100)
  symbol.ScaleFeature(&context, kFeatureView);
  const LONG size = symbol.GetPixelRect().Size().x;
  EXPECT_EQ(size, 2 * document_.GetSymbolSizes().GetValueAt(context.GetScaleStep()));
  symbol.Draw(&context, FRect());
  strip.ReleaseMasks();
  // Both start beyond the opposite end of the row. If nothing were drawn, the width would be -1 -
  // 200 + 1 = -200, and the lower limit below would fail.
  int left = 200, right = -1;
  for (int x = 0; x < 200; ++x) {
    // A pixel counts as drawn when it differs from the background, along the row through the
    // symbol's centre.
    if (canvas.image.At(x, 100) != RGB(60, 140, 70)) {
      left = std::min(left, x);
      right = std::max(right, x);
    }
  }
  EXPECT_LE(right - left + 1, 15) << "the level-5 cell";
  EXPECT_GE(right - left + 1, 9);
  EXPECT_LT(left, 100);
  EXPECT_GT(right, 100);
}

TEST_F(MapFeatures, AWaypointIsASymbolWithItsNameAgainstIt) {
  HDC hdc = platform::gdi::CreateRecordingDC(400, 400);
  ROroContext context(CDC::FromHandle(hdc), &view_);
  ROroLayer layer(nullptr, kIdsUserLayer, 0);
  const FWaypoint named(FGeoPoint(), FGridPoint(3200, 96800), "LASHAM", "Lasham Airfield");
  FWaypointFeature feature(&layer, named);
  // The waypoint's name follows the usual layer name and number. The feature is never added to the
  // layer, which is why the second one below is number 1 too.
  EXPECT_EQ(feature.GetName(), "User F000001 LASHAM");
  EXPECT_EQ(feature.GetWaypoint().GetWaypointName(), "LASHAM");
  EXPECT_EQ(feature.GetLabel()->GetLabelText(), "LASHAM");
  EXPECT_EQ(feature.GetLabel()->GetAnchorSymbol(), feature.GetSymbol());
  feature.ScaleFeature(&context, kFeatureView);
  EXPECT_EQ(feature.GetPixelPosition(), FPoint(100, 100));
  // The waypoint's own rectangle must cover both its symbol and its label, so the two are joined
  // for comparison.
  FRect both = feature.GetSymbol()->GetPixelRect();
  both.Include(feature.GetLabel()->GetPixelRect());
  EXPECT_EQ(feature.GetPixelRect(), both);
  const FWaypoint unnamed(FGeoPoint(), FGridPoint(3200, 96800), "", "Lasham Airfield");
  // With no short name the first eight characters of the longer text are used, the space included.
  EXPECT_EQ(FWaypointFeature(&layer, unnamed).GetName(), "User F000001 Lasham A");
  DeleteDC(hdc);
}

TEST_F(MapFeatures, HighlightingAnEmptyListPushesNothingAndOffsetsAreUndone) {
  HDC hdc = platform::gdi::CreateRecordingDC(100, 100);
  CDC* dc = CDC::FromHandle(hdc);
  ROroContext context(dc, &view_);
  FFeatureList empty;
  // An empty list returns before touching the context or the DC, so there is no flag to pop and no
  // call to undo.
  EXPECT_EQ(empty.DrawHighlighted(&context, FPoint(5, 5)), 0);
  EXPECT_EQ(context.GetFlags(), 0u);
  EXPECT_TRUE(platform::gdi::RecordedCalls(hdc).empty());

  FFeatureOblist list;
  list.Append((new PlacedFeature)->Place(10, 10, 2));
  // The offset is applied by moving the DC's window origin, which must be back at (0, 0)
  // afterwards or later drawing would be shifted.
  list.DrawSelected(&context, FPoint(7, 3));
  POINT origin{};
  GetWindowOrgEx(hdc, &origin);
  EXPECT_EQ(origin.x, 0);
  EXPECT_EQ(origin.y, 0);
  int moves = 0;
  for (const auto& call : platform::gdi::RecordedCalls(hdc)) moves += call.name.find("WindowOrg") != std::string::npos;
  EXPECT_EQ(moves, 2) << "moved and put back";
  // The result is the number of features drawn, 1 here against 0 for the empty list.
  EXPECT_EQ(list.DrawHighlighted(&context, FPoint(0, 0)), 1);
  DeleteDC(hdc);
}

}  // namespace
