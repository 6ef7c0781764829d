// The backdrop's line and area features: the tree built from a backdrop written to a layer file
// and read back, the images picked per scale, the geometry cached per scale, and what areas and
// strokes paint, read from a DC's pixels at interior points.
#include "map/backdrop_features.h"
#include "map/backdrop_text_features.h"

#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "shapes/poly_commands.h"
#include "foundation/definition_set.h"
#include "foundation/profile_map.h"
#include "graphics/graphics_test_support.h"
#include "graphics/oro_context.h"
#include "map/backdrop.h"
#include "map/backdrop_entity.h"
#include "map/oro_layer.h"
#include "messages/private_messages.h"
#include "platform/gdi/cdc.h"
#include "platform/mfc/wnd.h"
#include "platform/testing/recording_window.h"
// Defined ahead of the include so that the header below sees the macro.
#define LAYER_FIXTURE_SCRIPT SKORVELAN_SOURCE_DIR "/map/layer_file_fixtures.py"
#include "map/test_backdrops.h"

namespace backdrop_features_test {

using namespace backdrop_kinds;

// kSea is the ground every view starts with and is not among the fixture's colour definitions, so
// a sea pixel means that nothing was painted there. The four colours after it repeat the RGB
// values the fixture registers and have to change together with them.
constexpr COLORREF kSea = RGB(0, 0, 200);
constexpr COLORREF kLand = RGB(0, 160, 0);
constexpr COLORREF kRed = RGB(200, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr LONG kLandKey = 0x00640014;
// A view is 400 pixels wide and high; at scale 512 that is 400 * 512 = 204800 metres, which is
// kTop, so the view's bottom edge falls on y = 0.
constexpr int kSide = 400;
constexpr LONG kTop = 204800;

// A layer whose backdrop mode the test sets (topographic unless told).
class ModeLayer : public ROroLayer {
 public:
  ModeLayer() : ROroLayer(nullptr, 0, 0) {}
  // Exactly one mode is answered with true at a time, so a test switches the whole layer by
  // assigning mode_ before it draws.
  BOOL IsBackdropMode(LONG mode) const override { return mode == mode_; }
  LONG mode_ = 6;
};

// Points in units of 512 m: one pixel at scale 512, where the view's unit (u, v) is pixel
// (u, 400 - v).
constexpr LONG kUnit = 512;
// Takes units and stores metres, so the same numbers can be used for the geometry and for the
// pixel probes: unit 40 becomes 20480 m, which is pixel 40 at scale 512.
FGridPolyline Points(std::initializer_list<std::pair<LONG, LONG>> units) {
  FGridPolyline points;
  for (auto [x, y] : units) points.AddPoint(FGridPoint(x * kUnit, y * kUnit), FALSE);
  return points;
}

// Four corners without repeating the first. Square(40, 360) covers x pixels 40 to 360 at scale 512
// and, y being mirrored, the same rows.
FGridPolyline Square(LONG from, LONG to) { return Points({{from, from}, {to, from}, {to, to}, {from, to}}); }

// The fixture gives each test an application document with four colours, a chart, an empty
// backdrop and a layer. A test defines a sublayer key, hangs images with commands under it, calls
// View and then Show, and reads pixels back. View has to come before Show, the probes and the
// stack check, because it creates the context, the transform and the bitmap they work on.
class BackdropFeatures : public ::testing::Test {
 protected:
  BackdropFeatures() : backdrop_(&chart_.chart, "") {
    FDefinitionSet& colours = app_.document.GetBackdropColours();
    FStringList columns;
    for (const char* title : {"colour", "track"}) columns.AddTail(title);
    colours.SetColumns(columns);
    int id = 1;
    for (const char* colour : {"land,(0,160,0)", "red,(200,0,0)", "white,(255,255,255)", "black,(0,0,0)"}) {
      const CString text(colour);
      // The definition's name is the text before the first comma, so "land,(0,160,0)" is
      // registered as "land", the name that Define puts into its colour list.
      colours.AddDefinition(id++, text, text.Left(text.Find(',')));
    }
  }

  // Writes one comma-separated definition whose positions match the fields the features read: name
  // 0, model 1, visibility 2, keywords 3, an empty field 4, colours 5, options 6 and widths 7. The
  // empty field must stay, or the later ones move down by one. Keywords, colours and options get
  // their outer parentheses here, while widths bring their own.
  void Define(LONG key, const CString& model, const CString& keywords, const CString& colours,
              const CString& options, const CString& widths) {
    app_.document.GetSublayerDefinitions().AddDefinition(
        key, "s" + CString(std::to_string(key).c_str()) + "," + model + "," + Steps("1") + ",(" + keywords + "),,(" +
                 colours + "),(" + options + ")," + Steps(widths),
        CString(std::to_string(key).c_str()));
  }

  // The key set here is the link to the definition: a feature made for an image below this
  // sublayer finds its colours and widths through it, so it must match the key given to Define.
  FChartPolySublayer* Sublayer(LONG key) {
    auto* sublayer = new FChartPolySublayer(kChartPolySublayer, nullptr, &backdrop_, "Alps.s");
    sublayer->SetSublayerKey(key);
    backdrop_.GetEntities().Add(sublayer);
    return sublayer;
  }

  // Chart images for 512 and 2048, two tiles with images for 16 and 64: one square in each.
  void TiledSublayer(LONG key) {
    // The square has the same chart coordinates in both tiles and at every image scale. Tests tell
    // the images apart by scale and by which feature was built, not by shape.
    FChartPolySublayer* sublayer = Sublayer(key);
    for (LONG scale : {512, 2048}) Image(sublayer, scale)->AddCommand(new FPolygonCommand(Square(40, 360), 0));
    for (int column = 0; column < 2; ++column) {
      auto* tile = AddChild<FTilePolySublayer>(sublayer, kTilePolySublayer, chart_.TileName(column, 0));
      for (LONG scale : {16, 64}) {
        auto* image = AddChild<FTilePolyImage>(tile, kTilePolyImage, "t");
        image->SetScale(FScale(scale, 1));
        image->AddCommand(new FPolygonCommand(Square(40, 360), 0));
      }
    }
  }

  FChartPolyImage* Image(FDrawingEntity* sublayer, LONG scale) {
    // The image is named after its scale, which lets the tree tests recognise the chosen image by
    // name as well as by value.
    auto* image = AddChild<FChartPolyImage>(sublayer, kChartPolyImage, std::to_string(scale).c_str());
    image->SetScale(FScale(scale, 1));
    return image;
  }

  // A 400 x 400 view at the scale, its top-left corner at (left, top) in metres, filled with sea.
  void View(LONG scale, LONG left = 0, LONG top = kTop) {
    // The context was built from the old DC and the old transform, so it goes first; replacing
    // those two while it lives would leave it pointing at freed objects.
    context_.reset();
    target_ = std::make_unique<graphics_testing::ColourDC>(kSide, kSide, kSea);
    // The rectangle runs from the top-left corner down, hence top minus the height and the y sign
    // of -1. For View(256, 120000, 200000) it spans x 120000 to 222400 and y 200000 down to 97600.
    view_ = std::make_unique<ROroTransform>(
        FGridRect(FGridPoint(left, top), FGridPoint(left + kSide * scale, top - kSide * scale)), FScale(scale, 1), -1);
    context_ = std::make_unique<ROroContext>(target_->dc, view_.get());
    // The baseline for ExpectStacksEmpty, taken before anything is drawn. What a test pushes
    // itself after this point must be popped before the comparison if State records it.
    before_ = State();
  }
  // Goes through the current view, so a unit keeps its place on the chart while its pixel changes:
  // unit (200, 200) is pixel (200, 200) at scale 512 but (100, 100) at 1024.
  FPoint PixelOf(LONG x, LONG y) const { return view_->GridToPixel(FDecPoint(x * kUnit, y * kUnit)); }
  COLORREF At(LONG x, LONG y) const {
    const FPoint pixel = PixelOf(x, y);
    return target_->image.At(pixel.x, pixel.y);
  }
  // Takes raw pixels, unlike At, which takes units. The stroke tests use it because they probe
  // single rows beside a line.
  COLORREF AtPixel(int x, int y) const { return target_->image.At(x, y); }

  // Scaled and drawn as the layer does: both passes.
  void Show(ROroFeature& feature, int passes = 2) {
    // Scaling comes first because drawing uses the geometry it prepares. The passes then run in
    // ascending order, so whatever belongs to pass 1 lands on top of pass 0.
    feature.ScaleFeature(context_.get(), context_->GetGridRect());
    for (int pass = 0; pass < passes; ++pass) {
      context_->PushPass(pass);
      feature.Draw(context_.get(), context_->GetPixelRect());
      context_->PopPass();
    }
  }

  // The context's stacks and the DC's origin as a list of numbers.
  std::vector<long> State() const {
    // The features pan by moving the window origin, so a drawing that failed to restore it would
    // show up here as changed numbers.
    POINT origin{};
    ::GetWindowOrgEx(target_->image.dc, &origin);
    return {context_->GetClipRegionCount(), context_->GetAlpha(), context_->GetSecondAlpha(),
            static_cast<long>(context_->GetStyle()), context_->GetWidth(FALSE), context_->GetGroup(),
            context_->GetPass(), static_cast<long>(context_->GetColour()), static_cast<long>(context_->GetSecondColour()),
            static_cast<long>(context_->GetCaps()), origin.x, origin.y};
  }
  // Everything pushed while drawing was popped.
  void ExpectStacksEmpty() const { EXPECT_EQ(State(), before_); }

  // The order of the members matters. The backdrop's constructor receives the address of the chart
  // declared before it, and destruction in reverse order removes the context before the transform
  // and the bitmap it uses.
  BackdropApplication app_;
  BackdropChart chart_{"Alps", 2};
  FBackdrop backdrop_;
  ModeLayer layer_;
  std::unique_ptr<graphics_testing::ColourDC> target_;
  std::unique_ptr<ROroTransform> view_;
  std::unique_ptr<ROroContext> context_;
  std::vector<long> before_;
};

// --- The tree

TEST_F(BackdropFeatures, StrokesSublayersShareGroupsAndEachChartLayerHoldsTilesThenItsImages) {
  platform::testing::TemporaryFolder folder;
  const std::string path = folder.File("alps.lyr");
  Define(1, "POLYLINE", "strokes", "red", "", "((1))");
  Define(2, "POLYLINE", "strokes", "red,white", "", "((1),(1))");
  Define(3, "POLYGON", "", "land", "", "((1))");
  Define(4, "POLYLINE", "strokes", "red", "", "((1))");
  // Added from 4 down to 1, yet expected below in key order: 1 and 2 in a group, 3 as a chart
  // layer, 4 in a group of its own. Sublayer 3 has no "strokes" keyword and so ends the first run.
  for (LONG key : {4, 3, 2, 1}) TiledSublayer(key);
  ASSERT_TRUE(backdrop_.Write(path.c_str()));
  // A second backdrop reads the file back, so the tree under test comes from what was written and
  // not from the entities made above.
  FBackdrop read(&chart_.chart, "");
  ASSERT_TRUE(read.Reload(path.c_str(), FBackdrop::kReloadClear, nullptr));

  platform::testing::RecordingWindow window;
  read.BuildFeatures(&layer_, CWnd::FromHandle(window.hwnd()));
  const FFeatureOblist& features = layer_.GetFeatures();
  ASSERT_EQ(features.GetCount(), 3);
  auto* group = dynamic_cast<FChartGroupFeature*>(features.GetFeatureAt(0));
  ASSERT_TRUE(group);
  ASSERT_EQ(group->GetChildFeatures().GetCount(), 2);
  EXPECT_EQ(dynamic_cast<FBackdropFeature*>(group->GetChildFeatures().GetFeatureAt(1))->GetSublayerKey(), 2);
  // The larger of the members' stroke counts: sublayer 1 names one colour and sublayer 2 names
  // two.
  EXPECT_EQ(group->GetPassCount(), 2);
  auto* land = dynamic_cast<FChartLayerFeature*>(features.GetFeatureAt(1));
  ASSERT_TRUE(land);
  EXPECT_EQ(land->GetSublayerKey(), 3);
  auto* last = dynamic_cast<FChartGroupFeature*>(features.GetFeatureAt(2));
  ASSERT_TRUE(last) << "the strokes sublayers at the end are not lost";
  EXPECT_EQ(last->GetChildFeatures().GetCount(), 1);

  const FFeatureOblist& children = land->GetChildFeatures();
  ASSERT_EQ(children.GetCount(), 3);
  auto* tiles = dynamic_cast<FTileLayerFeature*>(children.GetFeatureAt(0));
  ASSERT_TRUE(tiles && dynamic_cast<FTileLayerFeature*>(children.GetFeatureAt(1)));
  auto* images = dynamic_cast<FChartImagelistFeature*>(children.GetFeatureAt(2));
  ASSERT_TRUE(images);
  EXPECT_EQ(children.GetCurrent(), images);
  EXPECT_TRUE(tiles->GetTile());
  // Map scales 8 .. 256 below the boundary, 512 .. 2048 above it, each with its own feature.
  const char* tileScales[] = {"16", "16", "16", "64", "64", "64"};
  // Asking for the child list is what makes the image features. An image also serves the map
  // scales above its own until the next image's scale is reached: 32 still takes image 16 and 64
  // takes image 64. Map scale 8 lies below every image and takes the smallest.
  ASSERT_EQ(tiles->GetChildFeatures().GetCount(), 6);
  for (int i = 0; i < 6; ++i) {
    const auto* image = dynamic_cast<FTileImageFeature*>(tiles->GetChildFeatures().GetFeatureAt(i));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetScale().GetValue(), 8 << i);
    EXPECT_EQ(image->GetEntity()->GetScale().GetValue(), atoi(tileScales[i])) << i;
  }
  ASSERT_EQ(images->GetChildFeatures().GetCount(), 3);
  // The same choice for the chart images: 1024 still uses the image for 512.
  const LONG imageScales[] = {512, 512, 2048};
  for (int i = 0; i < 3; ++i) {
    const auto* image = dynamic_cast<FChartImageFeature*>(images->GetChildFeatures().GetFeatureAt(i));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetScale().GetValue(), 512 << i);
    EXPECT_EQ(image->GetEntity()->GetScale().GetValue(), imageScales[i]);
  }

  // The window records whatever it receives, so the progress messages are picked out before they
  // are counted.
  std::vector<platform::testing::RecordedMessage> progress;
  for (const auto& message : window.Messages())
    if (message.message == WM_PROGRESS_BEGIN || message.message == WM_PROGRESS_STEP ||
        message.message == WM_PROGRESS_END)
      progress.push_back(message);
  ASSERT_EQ(progress.size(), 4u * 3 + 2) << "a step per tile layer and image list of each chart layer";
  EXPECT_EQ(progress.front().message, WM_PROGRESS_BEGIN);
  EXPECT_EQ(progress.front().wParam, 9574u);
  EXPECT_EQ(progress.front().lParam, 4 * 4);
  // The first step after the begin message is sent, not posted, so it has been handled before the
  // building goes on.
  EXPECT_FALSE(progress[1].posted);
  EXPECT_EQ(progress.back().message, WM_PROGRESS_END);

  // At 512 exactly the chart images are scaled and the tile images are not; below it only the
  // tile under the view is.
  View(512);
  land->ScaleFeature(context_.get(), context_->GetGridRect());
  // Each image holds one square, so 0 means untouched, 1 means built for its own scale, and 2
  // would mean that a scaled copy was made as well.
  auto builtAt = [](const ROroFeature* list, int index) {
    const auto* image = dynamic_cast<const FVectorFeature*>(list->GetChildFeatures().GetFeatureAt(index));
    return image->GetPolygons().GetCount() + (image->GetScaledCopy() ? 1 : 0);
  };
  EXPECT_EQ(builtAt(images, 0), 1);
  EXPECT_EQ(builtAt(tiles, 5), 0);
  View(256, 120000, 200000);
  land->ScaleFeature(context_.get(), context_->GetGridRect());
  EXPECT_EQ(builtAt(tiles, 5), 0) << "the first tile lies outside the view";
  EXPECT_EQ(builtAt(children.GetFeatureAt(1), 5), 1) << "the second tile's image for 256 is built, loaded on demand";
  // Still the one polygon from the view at 512: scaling at 256 neither rebuilt the chart image nor
  // gave it a copy.
  EXPECT_EQ(builtAt(images, 0), 1);
  EXPECT_TRUE(BoxTexts().empty());
}

// Image features are made when first asked for: those a drawing at one scale made and those
// made later for the other scales are the ones, in the order and with the names, that readers
// find when nothing was drawn.
TEST_F(BackdropFeatures, ADrawingAtOneScaleLeavesEveryReaderTheSameImageFeaturesAtEveryScale) {
  platform::testing::TemporaryFolder folder;
  const std::string path = folder.File("alps.lyr");
  Define(kLandKey, "POLYGON", "", "land", "", "((1))");
  TiledSublayer(kLandKey);
  ASSERT_TRUE(backdrop_.Write(path.c_str()));
  // Turns each descendant into one line of text: class, scale, entity name and feature name.
  // Collecting makes the image features still missing, so the list is complete whatever was drawn
  // before. The class names are compared within one run, so their spelling does not matter.
  auto everyFeature = [](const ROroLayer& layer) {
    std::vector<std::string> found;
    FFeatureList all;
    layer.GetFeatures().GetFeatureAt(0)->CollectDescendants(all);
    for (int i = 0; i < static_cast<int>(all.GetCount()); ++i) {
      const ROroFeature* feature = all.GetFeatureAt(i);
      const auto* image = dynamic_cast<const FVectorFeature*>(feature);
      found.push_back(std::string(typeid(*feature).name()) + " " + std::to_string(feature->GetScale().GetValue()) +
                      " " + (image ? image->GetEntity()->GetName().GetString() : "") + " " +
                      feature->GetName().GetString());
    }
    return found;
  };
  // The layer is passed in and not returned because the ASSERT macros need a function returning
  // void.
  auto build = [&](FBackdrop& read, ROroLayer& layer) {
    ASSERT_TRUE(read.Reload(path.c_str(), FBackdrop::kReloadClear, nullptr));
    read.BuildFeatures(&layer, nullptr);
    ASSERT_EQ(layer.GetFeatureCount(), 1);
  };
  FBackdrop unshownRead(&chart_.chart, "");
  ModeLayer unshownLayer;
  build(unshownRead, unshownLayer);
  const std::vector<std::string> unshown = everyFeature(unshownLayer);
  // Each of the two tile features comes with six images and the list feature with three: 14 + 4 =
  // 18. The chart layer itself is not among its descendants.
  EXPECT_EQ(unshown.size(), 2u * (1 + 6) + 1 + 3) << "two tiles with 8 .. 256, the image list with 512 .. 2048";

  FBackdrop shownRead(&chart_.chart, "");
  build(shownRead, layer_);
  View(256, 120000, 200000);
  Show(*layer_.GetFeatures().GetFeatureAt(0));
  // The pixel is x = 120000 + 200 * 256 = 171200 and y = 200000 - 200 * 256 = 148800, inside the
  // square from 20480 to 184320.
  EXPECT_EQ(AtPixel(200, 200), kLand) << "the second tile's square";
  EXPECT_EQ(everyFeature(layer_), unshown);
  // One more than the 18 collected, since CountFeatures includes the feature it is called on.
  EXPECT_EQ(layer_.GetFeatures().GetFeatureAt(0)->CountFeatures(), 1 + 2 * (1 + 6) + 1 + 3);
}

// --- Geometry per scale

TEST_F(BackdropFeatures, GeometryIsBuiltOncePerScaleAndPanningOnlyMovesTheOrigin) {
  Define(kLandKey, "POLYGON", "", "land", "", "((1))");
  FChartPolyImage* image = Image(Sublayer(kLandKey), 512);
  image->AddCommand(new FPolygonCommand(Square(40, 360), 0));
  FChartImageFeature feature(&layer_, image, FScale(512, 1));
  View(512);
  Show(feature);
  ASSERT_EQ(feature.GetPolygons().GetCount(), 1);
  // The address of the cached shape is kept and compared after the other scales were shown; an
  // equal address at the end shows that the list was not rebuilt.
  const FObject* own = feature.GetPolygons().GetAtOrNull(0);
  EXPECT_EQ(At(200, 200), kLand);
  EXPECT_EQ(At(20, 200), kSea);

  // At twice the scale the square covers pixels 20 to 180, and the probe at unit (200, 200) moves
  // to pixel (100, 100) with it.
  View(1024);
  Show(feature);
  const FVectorFeature* first = feature.GetScaledCopy();
  ASSERT_TRUE(first);
  EXPECT_EQ(At(200, 200), kLand) << "the copy draws";
  Show(feature);
  EXPECT_EQ(feature.GetScaledCopy(), first) << "the copy is current";
  View(2048);
  Show(feature);
  // By its scale: the replacement may take the freed copy's address.
  ASSERT_TRUE(feature.GetScaledCopy());
  EXPECT_TRUE(feature.GetScaledCopy()->GetScale() == context_->GetScale()) << "another scale replaces the copy";
  EXPECT_EQ(At(200, 200), kLand);

  // The view moves 100 units right and 100 down at the feature's own scale. Unit (150, 200) is now
  // pixel (50, 100), inside the square, and unit 380 is pixel 280, to the right of the square's
  // edge at 260.
  View(512, 100 * kUnit, kTop - 100 * kUnit);
  Show(feature);
  EXPECT_EQ(feature.GetPolygons().GetAtOrNull(0), own) << "built once";
  EXPECT_EQ(At(150, 200), kLand) << "panned: the cached shapes land where the area is";
  EXPECT_EQ(At(380, 200), kSea);
  ExpectStacksEmpty();
}

TEST_F(BackdropFeatures, QuickDrawingsPrepareNothingAndDrawOnlyWhatWasBuilt) {
  Define(kLandKey, "POLYGON", "", "land", "", "((1))");
  FChartPolyImage* image = Image(Sublayer(kLandKey), 512);
  image->AddCommand(new FPolygonCommand(Square(40, 360), 0));
  // Two features over the same image, so the single difference between them is that one was shown
  // before the quick flag was set.
  FChartImageFeature built(&layer_, image, FScale(512, 1));
  FChartImageFeature fresh(&layer_, image, FScale(512, 1));
  View(512);
  Show(built);
  View(512);
  // View makes a new context, so the flag has to be pushed after it. Show still calls
  // ScaleFeature, which must then leave the unbuilt feature as it is.
  context_->PushFlags(kContextQuick);
  Show(fresh);
  EXPECT_EQ(At(200, 200), kSea) << "nothing built, nothing drawn";
  Show(built);
  EXPECT_EQ(At(200, 200), kLand);
}

// --- Areas

TEST_F(BackdropFeatures, NestedPolygonsLeaveTheInnerAreaOpenAndWashBlends) {
  // Two colours and two width groups: the first pair fills, the second draws the outline. The
  // inner square lies within the outer one, so its area counts as covered twice and stays open,
  // while its edge at unit 160 is outlined too.
  Define(kLandKey, "POLYGON", "", "land,black", "", "((1),(line=1))");
  FChartPolyImage* image = Image(Sublayer(kLandKey), 512);
  image->AddCommand(new FPolygonCommand(Square(40, 360), 0));
  image->AddCommand(new FPolygonCommand(Square(160, 240), 0));
  FChartImageFeature feature(&layer_, image, FScale(512, 1));
  View(512);
  Show(feature);
  EXPECT_EQ(At(200, 200), kSea) << "the lake";
  EXPECT_EQ(At(100, 200), kLand);
  EXPECT_EQ(At(160, 200), kBlack) << "the outline at width 1";
  ExpectStacksEmpty();

  // Defines the same key again, so the next feature draws by the new options. With a single colour
  // there is no outline.
  Define(kLandKey, "POLYGON", "", "land", "(wash,dash)", "((1))");
  FChartImageFeature washed(&layer_, image, FScale(512, 1));
  View(512);
  Show(washed);
  // With alpha 96 the green is about 160 * 96 / 255 = 60 and the blue about 200 * 159 / 255 = 125;
  // the bounds leave room for rounding.
  const COLORREF blend = At(100, 200);
  EXPECT_GT(GetGValue(blend), 40);
  EXPECT_LT(GetGValue(blend), 100);
  EXPECT_GT(GetBValue(blend), 100) << "alpha 96 of 255 over the sea";
  EXPECT_EQ(At(200, 200), kSea);
  ExpectStacksEmpty();
}

// Each case gets its own key and sublayer and shows one square. The middle of the bottom edge
// tells whether an outline was drawn, in which pass and in which colour, and the centre must be
// land in every case.
TEST_F(BackdropFeatures, OutlinesFollowLinePassAndSoft) {
  struct Case {
    const char* outline;
    int passes;
    COLORREF onEdge;
  };
  // Black outlines on land: half is (0, 80, 0); kLand stands for no outline.
  const Case cases[] = {
      {"(line=1)", 1, kBlack},
      {"(line=1,pass=1)", 1, kLand},
      {"(line=1,pass=1)", 2, kBlack},
      {"(line,0)", 1, kBlack},
      {"(soft)", 1, RGB(0, 80, 0)},
      {"(other)", 1, kLand},
  };
  LONG key = 50;
  for (const Case& c : cases) {
    Define(key, "POLYGON", "passes", "land,black", "", CString("((1),") + c.outline + ")");
    FChartPolyImage* image = Image(Sublayer(key++), 512);
    image->AddCommand(new FPolygonCommand(Square(40, 360), 0));
    FChartImageFeature shown(&layer_, image, FScale(512, 1));
    View(512);
    Show(shown, c.passes);
    // The probe sits on the border of the fill, where land and sea are both acceptable without an
    // outline, so just the two outline colours are ruled out.
    if (c.onEdge == kLand) {
      EXPECT_NE(At(200, 40), kBlack) << c.outline << " " << c.passes;
      EXPECT_NE(At(200, 40), RGB(0, 80, 0)) << c.outline << " " << c.passes;
    } else {
      EXPECT_EQ(At(200, 40), c.onEdge) << c.outline << " " << c.passes;
    }
    EXPECT_EQ(At(200, 200), kLand) << c.outline;
    ExpectStacksEmpty();
  }
}

// --- Strokes

class Strokes : public BackdropFeatures {
 protected:
  // A line of three points across the middle of the view (pixel row 200 at scale 512).
  FChartImageFeature& Line(const CString& keywords, const CString& colours, const CString& options,
                           const CString& widths, DWORD termini = 0, LONG key = 5) {
    Define(key, "POLYLINE", keywords, colours, options, widths);
    FChartPolyImage* image = Image(Sublayer(key), 512);
    image->AddCommand(new FPolylineCommand(Points({{40, 200}, {200, 200}, {360, 200}}), termini));
    // Held through pointers, so a reference returned earlier stays valid when a later call makes
    // the vector grow. The features are also destroyed before the fixture's layer and backdrop,
    // which they refer to.
    features_.push_back(std::make_unique<FChartImageFeature>(&layer_, image, FScale(512, 1)));
    return *features_.back();
  }

  std::vector<std::unique_ptr<FChartImageFeature>> features_;
};

TEST_F(Strokes, ThreeColoursAndTwoWidthGroupsGiveTwoStrokesCoreDropsTheFirst) {
  View(512);
  // The smaller of the two counts decides, so black has no width and is not drawn. Width 9 covers
  // rows 196 to 204 and width 3 covers 199 to 201 on top of it, so row 203 is still red and row
  // 207 is outside both.
  Show(Line("", "red,white,black", "", "((9),(3))"));
  EXPECT_EQ(AtPixel(120, 200), kWhite);
  EXPECT_EQ(AtPixel(120, 203), kRed);
  EXPECT_EQ(AtPixel(120, 207), kSea) << "no third stroke";
  ExpectStacksEmpty();

  View(512);
  // The definition is the same kind with "core": the white stroke keeps its own width of 3, and
  // row 203, red before, stays sea.
  Show(Line("core", "red,white", "", "((9),(3))", 0, 6));
  EXPECT_EQ(AtPixel(120, 200), kWhite);
  EXPECT_EQ(AtPixel(120, 203), kSea);
}

TEST_F(Strokes, AZeroWidthDashedStrokeDrawsNothingAndItsDashStaysWithIt) {
  View(512);
  // One option group belongs to each stroke. Were the dash to slip on to the second stroke when
  // the first is skipped, the samples along the row would meet gaps.
  Show(Line("", "red,white", "(dash),()", "((0),(3))"));
  for (int x = 50; x < 350; x += 3) EXPECT_EQ(AtPixel(x, 200), kWhite) << x;
  EXPECT_EQ(AtPixel(120, 203), kSea);
  ExpectStacksEmpty();
}

TEST_F(Strokes, CapsComeFromTheStartTerminus) {
  // Width 9 ends at pixel 360: a flat cap stops there, a round one covers (363, 202), a
  // triangle would not.
  struct Case {
    DWORD termini;
    bool pastTheEnd;
  };
  // The low 16 bits are the start terminus and the high 16 bits the end. Value 2 gives a round cap
  // as a start but changes nothing as an end behind a start of 5, although the probe is at the
  // line's far end.
  const Case cases[] = {{5, false}, {5 | 2 << 16, false}, {6, true}, {2, true}, {0, true}};
  LONG key = 10;
  for (const Case& c : cases) {
    View(512);
    Show(Line("", "red", "", "((9))", c.termini, key++));
    EXPECT_EQ(AtPixel(363, 202) == kRed, c.pastTheEnd) << c.termini;
    EXPECT_EQ(AtPixel(120, 200), kRed);
  }
}

TEST_F(Strokes, PrintingWidensStrokesByFiveHalves) {
  View(512);
  // Width 2 reaches at most one row beyond the centre, so row 202 is free. Widened to 2 * 5 / 2 =
  // 5, the stroke covers rows 198 to 202.
  Show(Line("", "red", "", "((2))"));
  EXPECT_EQ(AtPixel(120, 202), kSea);
  View(512);
  context_->GetPlusContext().PushFlags(4);
  Show(Line("", "red", "", "((2))", 0, 7));
  EXPECT_EQ(AtPixel(120, 202), kRed) << "width 5";
  context_->GetPlusContext().PopFlags();
}

TEST_F(Strokes, TerminiDrawEndSegmentsInPassZeroAndGroupsInterleave) {
  View(512);
  FChartImageFeature& line = Line("termini,passes", "red", "", "((5))");
  // Called by hand instead of through Show, because the test sets the pass and the group itself.
  // Pass 1 is drawn first, while the ground is still sea; after pass 0 the probe could no longer
  // tell whether pass 1 had painted.
  line.ScaleFeature(context_.get(), context_->GetGridRect());
  context_->PushPass(1);
  context_->PushGroup(0);
  line.Draw(context_.get(), context_->GetPixelRect());
  EXPECT_EQ(AtPixel(120, 200), kSea) << "three points have no inner segments";
  context_->PopGroup();
  context_->PopPass();
  line.Draw(context_.get(), context_->GetPixelRect());
  EXPECT_EQ(AtPixel(120, 200), kRed) << "pass 0: both end segments";
  EXPECT_EQ(AtPixel(280, 200), kRed);

  // Members of 3 and 2 colours: three group passes, the strokes interleaved.
  FChartGroupFeature group(&layer_);
  const std::tuple<LONG, const char*, const char*, LONG> members[] = {{20, "red,white,black", "((9),(5),(1))", 200},
                                                                      {21, "red,white", "((9),(5))", 204}};
  // The first member lies on row 200 with strokes over rows 196 to 204, 198 to 202 and 200. The
  // second lies on row 196 with strokes over 192 to 200 and 194 to 198. Drawn one member after the
  // other, the second's red would cover rows 199 and 200, so white and black there prove the
  // interleaving.
  for (auto [key, colours, widths, y] : members) {
    Define(key, "POLYLINE", "strokes", colours, "", widths);
    FChartPolySublayer* sublayer = Sublayer(key);
    Image(sublayer, 512)->AddCommand(new FPolylineCommand(Points({{40, y}, {360, y}}), 0));
    sublayer->CreateGroupMemberFeature(&layer_, &group, nullptr);
  }
  ASSERT_EQ(group.GetChildFeatures().GetCount(), 2);
  EXPECT_EQ(group.GetPassCount(), 3);
  View(512);
  // One layer pass is enough: the group pushes its own three stroke passes while drawing.
  Show(group, 1);
  EXPECT_EQ(AtPixel(120, 200), kBlack) << "the first member's stroke 2";
  EXPECT_EQ(AtPixel(120, 199), kWhite) << "its stroke 1 over the second member's stroke 0";
  EXPECT_EQ(AtPixel(120, 196), kWhite) << "the second member's stroke 1";
  EXPECT_EQ(AtPixel(120, 192), kRed);
  ExpectStacksEmpty();
}

TEST_F(Strokes, TunnelsGetArchesInStrokeZeroAndTubesIgnorePasses) {
  // Arches exist up to scale step 3; at 32 m a pixel one unit is 16 pixels. The same line with
  // and without tunnel ends: the arches are what differs, at both ends.
  auto draw = [&](LONG key, const char* keywords, DWORD termini, int passes) {
    Define(key, "POLYLINE", keywords, "red,white", "", "((5),(1))");
    FChartPolyImage* image = Image(Sublayer(key), 32);
    image->AddCommand(new FPolylineCommand(Points({{4, 12}, {20, 12}}), termini));
    FChartImageFeature feature(&layer_, image, FScale(32, 1));
    // The view covers 400 * 32 = 12800 metres. The line runs from pixel 64 to pixel 320 on row
    // 208, leaving room at both ends for the arches.
    View(32, 0, 12800);
    Show(feature, passes);
    ExpectStacksEmpty();
    std::vector<COLORREF> pixels;
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) pixels.push_back(AtPixel(x, y));
    return pixels;
  };
  const std::vector<COLORREF> plain = draw(30, "", 0, 1);
  const std::vector<COLORREF> tunnel = draw(31, "", 7 | 7 << 16, 1);
  const std::vector<COLORREF> core = draw(32, "core", 7 | 7 << 16, 1);
  const std::vector<COLORREF> coreOnly = draw(33, "core", 0, 1);
  // Uses the view left by the last draw call, which is the same for all four pictures. The line's
  // middle is pixel 192, and differences are sorted to the left or right of it.
  const int middle = PixelOf(12, 12).x;
  int left = 0;
  int right = 0;
  for (std::size_t i = 0; i < plain.size(); ++i) {
    if (plain[i] == tunnel[i]) continue;
    (static_cast<int>(i % kSide) < middle ? left : right)++;
  }
  EXPECT_GT(left, 0) << "an arch at the start";
  EXPECT_GT(right, 0) << "an arch at the end";
  EXPECT_EQ(core, coreOnly) << "no arches without stroke 0";

  // A tube: two edges in colour 0 at width group 0, the middle open, in every pass.
  draw(34, "tube,passes", 0, 2);
  // The picture of the tube is read straight from the bitmap that the last draw left behind.
  const FPoint centre = PixelOf(12, 12);
  EXPECT_EQ(AtPixel(centre.x, centre.y), kSea) << "a tube is open";
  bool edge = false;
  // The sea has no red component, so a value above 100 must come from a stroke. Searching six rows
  // to either side leaves the exact distance of the edges open.
  for (int dy = -6; dy <= 6; ++dy) edge = edge || GetRValue(AtPixel(centre.x, centre.y + dy)) > 100;
  EXPECT_TRUE(edge) << "its edges in colour 0";
}

// --- Photo mode

TEST_F(BackdropFeatures, PhotoModeDrawsOnlyTheCoastInPassOneAndOnlyWithTheFilter) {
  // The outline carries pass=1, which is the part photo mode may show. The road has the same
  // "passes" keyword but is a line, so it must stay away under either filter.
  Define(kLandKey, "POLYGON", "passes", "land,black", "", "((1),(line=1,pass=1))");
  Define(40, "POLYLINE", "passes", "red", "", "((9))");
  FChartPolyImage* land = Image(Sublayer(kLandKey), 512);
  land->AddCommand(new FPolygonCommand(Square(40, 360), 0));
  FChartPolyImage* road = Image(Sublayer(40), 512);
  road->AddCommand(new FPolylineCommand(Points({{40, 200}, {360, 200}}), 0));
  FChartImageFeature coast(&layer_, land, FScale(512, 1));
  FChartImageFeature roads(&layer_, road, FScale(512, 1));
  // Set before the first drawing and kept for both filters, so the filter text is what differs
  // between the two rounds.
  layer_.mode_ = 2;
  for (const char* filter : {"text", "coast"}) {
    ASSERT_TRUE(GetApplicationProfile()->WriteString("MAP LAYER FILTERS", "Backdrop", filter));
    View(512);
    Show(coast);
    Show(roads);
    const bool drawn = CString(filter) == "coast";
    EXPECT_EQ(At(200, 40) == kBlack, drawn) << filter;
    EXPECT_EQ(At(100, 100), kSea) << "no fill in pass 1, " << filter;
    // The road would cross this point and the land's fill would cover it, so sea here rules out
    // both.
    EXPECT_EQ(At(120, 200), kSea) << "no lines, " << filter;
  }
}

// --- Missing links

TEST_F(BackdropFeatures, MissingLinksReportTheirSitesAndLeaveTheFeatureEmpty) {
  // The features are built directly, without a tree, so each missing link can be reached alone.
  // E001 stands for a missing entity, and E002 for an image that leads to no chart or tile and so
  // has no extent.
  FTileLayerFeature tiles(&layer_, nullptr);
  tiles.BuildImages();
  FChartImagelistFeature images(&layer_, nullptr);
  images.BuildImages();
  FChartImageFeature chartImage(&layer_, nullptr, FScale(512, 1));
  chartImage.BuildPolygons(-1);
  chartImage.BuildPolylines(-1);
  FTileImageFeature tileImage(&layer_, nullptr, FScale(64, 1));
  tileImage.BuildPolygons(-1);
  tileImage.BuildPolylines(-1);
  FBackdrop chartless(nullptr, "");
  // Made by hand because Sublayer would attach it to the fixture's backdrop, which has a chart.
  auto* sublayer = new FChartPolySublayer(kChartPolySublayer, nullptr, &chartless, "x");
  chartless.GetEntities().Add(sublayer);
  FChartPolyImage* orphan = Image(sublayer, 512);
  orphan->AddCommand(new FPolygonCommand(Square(1, 2), 0));
  FChartImageFeature noChart(&layer_, orphan, FScale(512, 1));
  noChart.BuildPolygons(-1);
  noChart.BuildPolylines(-1);
  // The same chart image given to a tile feature: it has a command but no tile above it, so the
  // extent is missing here as well.
  FTileImageFeature noTile(&layer_, orphan, FScale(64, 1));
  noTile.BuildPolygons(-1);
  noTile.BuildPolylines(-1);
  // Checked together after all the calls. The image list reports under the "ChrtLyrFeat" site, so
  // that entry belongs to images and not to a chart layer feature.
  for (const char* site : {"TileLyrFeat:BldImgs:E001", "ChrtLyrFeat:BldImgs:E001", "ChrtImgFeat:BldPlygns:E001",
                           "ChrtImgFeat:BldPlylns:E001", "TileImgFeat:BldPlygns:E001", "TileImgFeat:BldPlylns:E001",
                           "ChrtImgFeat:BldPlygns:E002", "ChrtImgFeat:BldPlylns:E002", "TileImgFeat:BldPlygns:E002",
                           "TileImgFeat:BldPlylns:E002"})
    EXPECT_TRUE(BoxShows(site)) << site;
  EXPECT_EQ(tiles.GetChildFeatures().GetCount(), 0);
  EXPECT_EQ(images.GetChildFeatures().GetCount(), 0);
  EXPECT_TRUE(noChart.GetPolygons().IsEmpty());
  EXPECT_TRUE(noTile.GetPolylines().IsEmpty());
}

TEST_F(BackdropFeatures, TextFeaturesWithoutSublayerOrTileReportAndHoldNothing) {
  FChartTextFeature names(&layer_, nullptr);
  names.BuildHierarchy(&layer_, nullptr);
  FTileTextFeature noSublayer(&layer_, nullptr);
  noSublayer.BuildImages(&layer_);
  // A tile sublayer that was never bound to a tile. It is a local object declared before the
  // feature that points to it, so it outlives that feature.
  FTileTextSublayer unbound(backdrop_kinds::kTileTextSublayer, nullptr, &backdrop_, "x");
  FTileTextFeature noTile(&layer_, &unbound);
  noTile.BuildImages(&layer_);
  for (const char* site : {"ChrtTxtFeat:BldHrchy:E001", "TileTxtFeat:BldImgs:E001", "TileTxtFeat:BldImgs:E002"})
    EXPECT_TRUE(BoxShows(site)) << site;
  EXPECT_EQ(names.GetChildFeatures().GetCount(), 0);
  EXPECT_EQ(noTile.GetChildFeatures().GetCount(), 0);
  // A text point without a command for the scale has no place and is not added.
  FTextpointFeature bare(&layer_, nullptr, FScale(64, 1));
  EXPECT_TRUE(bare.GetPosition().IsUndefined());
}

}  // namespace backdrop_features_test
