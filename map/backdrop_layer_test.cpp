// The backdrop layer: what a drawing shows by backdrop mode and quality (read from the backing
// image of a real map window at interior points), the passes and modes its features see, the
// two point symbols, the hints, and a chart unload waiting for a drawing's lock.
#include "map/backdrop_layer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "charts/chart_backdrop.h"
#include "charts/chart_manager.h"
#include "charts/chart_tile_manager.h"
#include "charts/oro_tile.h"
#include "charts/tile_test_support.h"
#include "foundation/colour_list.h"
#include "foundation/definition_set.h"
#include "foundation/dword_list.h"
#include "foundation/dword_option.h"
#include "foundation/heap.h"
#include "foundation/mutex_lock.h"
#include "graphics/graphics_test_support.h"
#include "graphics/plus_context.h"
#include "graphics/polyline.h"
#include "graphics/symbol_image.h"
#include "map/backdrop_style.h"
#include "map/master_layers.h"
#include "map/oro_feature.h"
#include "map/test_map_window.h"
#include "map/tunnel_context.h"
#include "platform/sys/sync_object.h"
#include "platform/testing/message_pump.h"
#include "platform/testing/program_folder.h"
#include "platform/testing/recording_window.h"
#include "platform/testing/window_snapshot.h"

namespace backdrop_layer_test {

using graphics_testing::ShownSites;
using map_testing::CallLog;

constexpr COLORREF kBackground = RGB(40, 45, 65);
// Has to equal the "track" column of the "sea" definition that the fixture adds; kTown and kHalo
// depend on their definitions in the same way.
constexpr COLORREF kSea = RGB(0, 0, 200);
// The two tile colours differ so that one pixel tells which kind of tile was drawn.
constexpr COLORREF kTrackTile = RGB(0, 160, 0);
constexpr COLORREF kPhotoTile = RGB(160, 0, 160);
constexpr COLORREF kPassZero = RGB(250, 250, 250);
constexpr COLORREF kPassOne = RGB(250, 130, 0);
constexpr COLORREF kTown = RGB(200, 0, 0);
constexpr COLORREF kHalo = RGB(250, 250, 0);

// 100 m a pixel on the 200 x 150 window: the chart (0..100 km both ways) from pixel (50, 75)
// on, the world north and west of it.
const FGridRect kView(FGridPoint(-5000, 107500), FGridPoint(15000, 92500));
// Pixel (20, 20) is grid (-3000, 105500), north-west of the chart, where only the background can
// show.
const FPoint kInWorld(20, 20);
// Grid (3000, 97500): inside the chart but left of the feature, so it shows sea or tile.
const FPoint kInChart(80, 100);
// The test feature fills pixels 130..170 x 95..135 in pass 0 and the middle 140..160 x
// 105..125 in pass 1.
const FGridRect kFeatureSquare(FGridPoint(8000, 98000), FGridPoint(12000, 94000));
// Inside the outer square but outside the inner one, so pass 1 leaves it alone.
const FPoint kInPassZero(134, 100);
// The centre of both squares. Pass 1's colour here also proves that it was painted after pass 0.
const FPoint kInPassOne(150, 115);

// Logs "scale", and "draw <pass> <mode>" for each drawing.
class PassFeature : public ROroFeature {
 public:
  // The log is held by reference and must outlive the feature; in the fixture it is a member
  // declared before the window.
  PassFeature(ROroLayer* layer, CallLog& log, const FGridRect& square = kFeatureSquare)
      : ROroFeature(layer, FGridPoint(), nullptr), log_(log), square_(square) {}
  void ScaleFeature(ROroContext*, const FGridRect&) override { log_.Add("scale"); }
  void Draw(ROroContext* context, const FRect&) override {
    // Logged before anything is painted, so a context without a device context still leaves its
    // line.
    log_.Add("draw " + std::to_string(context->GetPass()) + " " + context->GetMode().GetString());
    FRect pixels = context->GridRectToPixel(square_);
    // Ten pixels come off each side, which turns the 40 x 40 square into the inner 20 x 20 one.
    if (context->GetPass() == 1) pixels.Inflate(-10);
    if (CDC* dc = context->GetDC()) dc->FillSolidRect(&pixels, context->GetPass() == 0 ? kPassZero : kPassOne);
  }

 private:
  CallLog& log_;
  FGridRect square_;
};

// A tunnel between two grid points: its tube in pass 0, its arches in pass 1.
class TunnelFeature : public ROroFeature {
 public:
  TunnelFeature(ROroLayer* layer, const FGridPoint& from, const FGridPoint& to)
      : ROroFeature(layer, FGridPoint(), nullptr), from_(from), to_(to) {}
  // The end points are converted anew at each drawing, so the feature needs no ScaleFeature of its
  // own.
  void Draw(ROroContext* context, const FRect&) override {
    FPolyline line(2);
    line.SetPoint(0, context->GridToPixel(from_));
    line.SetPoint(1, context->GridToPixel(to_));
    FTunnelContext tunnel(*context);
    tunnel.PushWidth(7);
    if (context->GetPass() == 0) {
      // Only calls that report success are counted, so a full drawing over both passes adds 3: one
      // tube and two arches.
      drawn += tunnel.DrawTube(&line, RGB(60, 60, 60)) ? 1 : 0;
    } else {
      drawn += tunnel.DrawArch(&line, TRUE, RGB(0, 0, 0)) ? 1 : 0;
      drawn += tunnel.DrawArch(&line, FALSE, RGB(0, 0, 0)) ? 1 : 0;
    }
  }
  int drawn = 0;

 private:
  FGridPoint from_;
  FGridPoint to_;
};

// The chart's backdrop as the model will be: it makes the layer's features on request.
class FeatureBackdrop : public FChartBackdrop {
 public:
  // Stands in for a chart's backdrop with the least that FBackdropLayer needs; the reload
  // functions just report success and the file path is empty.
  explicit FeatureBackdrop(CallLog& log) : log_(log) {}
  BOOL Reload(const CString&) override { return TRUE; }
  BOOL ReloadTablesOnly() override { return TRUE; }
  CString GetFilePath() const override { return CString(); }
  // Adds one feature per call and removes none, so a feature count of 1 after a rebuild shows that
  // the layer emptied itself first.
  void BuildFeatures(ROroLayer* layer, CWnd*) override {
    ++builds;
    layer->InsertFeature(new PassFeature(layer, log_), FALSE);
  }
  int builds = 0;

 private:
  CallLog& log_;
};

// The factory function receives nothing but the chart, so the log reaches it through this pointer,
// which must be set before a backdrop is built.
CallLog* backdropLog = nullptr;
std::unique_ptr<FChartBackdrop> MakeFeatureBackdrop(FChart&) { return std::make_unique<FeatureBackdrop>(*backdropLog); }

// One 4 x 4 picture of one colour as a tile image.
std::vector<BYTE> SolidTile(COLORREF colour) {
  // Pixels are stored blue, green, red. A row of 4 pixels takes 12 bytes, already a multiple of 4,
  // so no padding is needed.
  std::vector<BYTE> bits;
  for (int i = 0; i < 16; ++i) bits.insert(bits.end(), {GetBValue(colour), GetGValue(colour), GetRValue(colour)});
  // The helper supplies a piece with its header filled in; the next two lines relabel it as
  // uncompressed 24-bit data, which is what the bits are. A lossless tile keeps the colour exact
  // for the pixel checks.
  tile_testing::Piece piece = tile_testing::JpegPiece(0, 0, 4, 4, bits);
  piece.info.biCompression = 0;
  piece.info.biBitCount = 24;
  tile_testing::TileLayout layout;
  // One tile spans the chart's whole 100 km square, so each point inside the chart meets it.
  layout.north = layout.east = 100000;
  layout.images = {{4, 4, {piece}}};
  return tile_testing::TileBytes(layout);
}

// Sets up an application, a document with a few colours, and a chart with one track tile, one
// photo tile and a backdrop that logs. The window is left to each test, since its flags and those
// of the layer vary.
class BackdropLayer : public ::testing::Test {
 protected:
  BackdropLayer() {
    app_.app.OnInit("");  // the file types of the tiles
    platform::testing::ForgetShownMessageBoxes();  // the new profile's absence
    // Makes "track" the scheme that GetBackdropScheme returns, and so the mode name the log lines
    // show.
    EXPECT_TRUE(GetApplicationProfile()->WriteString("MAP LAYER STYLES", "Backdrop", "(track),1"));
    backdropLog = &log_;
    // The previous factory is kept, because the setting outlives the fixture and the destructor
    // has to restore it.
    previousFactory_ = SetChartBackdropFactory(MakeFeatureBackdrop);
    app_.document.OnNewDocument();
    FDefinitionSet& colours = app_.document.GetBackdropColours();
    FStringList columns;
    for (const char* title : {"colour", "track", "briefing"}) columns.AddTail(title);
    // The columns after the title are schemes: "sea" is (0,0,200) in "track" and (0,0,150) in
    // "briefing".
    colours.SetColumns(columns);
    colours.AddDefinition(1, "sea,(0,0,200),(0,0,150)", "sea");
    colours.AddDefinition(2, "town,(200,0,0),(150,0,0)", "town");
    colours.AddDefinition(3, "halo,(250,250,0),(240,240,0)", "halo");
    // The last field lists colour names, and the layer reads index 0, "sea"; "land" has no
    // definition here and is not needed.
    app_.document.GetSublayerDefinitions().AddDefinition(0x50014, "relief - sea,a,b,c,d,(sea,land)", "relief - sea");
    SetUrbanColours("(town,halo)");

    EXPECT_TRUE(chart_.ParseDefinition("Alps,2,(0,0),(0,0),100000,100000,100000,100000,1024,1024"));
    std::filesystem::create_directories(chart_.GetTilesFolder().GetString());
    chart_.GetHeap()->Create(TRUE);
    // Both files are written before BuildTiles is called, and their folder has to be there before
    // them.
    tile_testing::WriteBytes(chart_.GetTilePath(0, 0, "track").GetString(), SolidTile(kTrackTile));
    tile_testing::WriteBytes(chart_.GetTilePath(0, 0, "photo").GetString(), SolidTile(kPhotoTile));
    chart_.GetTileManager()->BuildTiles("");
    // The tiles are loaded here, so that a drawing does not depend on when they would be read.
    for (ROroTile* tile : chart_.GetTileManager()->GetTiles()) EXPECT_TRUE(tile->Load());
    // Calls the factory set above, so chart_ gets a FeatureBackdrop tied to log_.
    chart_.BuildBackdrop(CString());
    // Makes this the document's current chart, the one BuildFeatures and the off-screen copy take
    // their features from.
    app_.document.chart = &chart_;
  }
  ~BackdropLayer() override {
    // The window goes first, while the chart its layer draws and the log its features write to
    // still exist.
    window_.reset();
    SetChartBackdropFactory(previousFactory_);
    backdropLog = nullptr;
  }

  // The first name becomes colour A of the symbols and the second colour B; passing a single name
  // leaves B out.
  void SetUrbanColours(const char* names) {
    app_.document.GetSublayerDefinitions().AddDefinition(0xCB03E8, CString("pop text - L urban,a,b,c,d,") + names,
                                                         "pop text - L urban");
  }
  void SetPhotoMode(bool photo) {
    // The chart's id bit and the document's mode are changed together, so the chart has photo
    // tiles whenever photo mode is chosen.
    chart_.SetId(photo ? chart_.GetId() | FChart::kHasPhotoTiles : chart_.GetId() & ~FChart::kHasPhotoTiles);
    app_.document.SelectBackdropMode(photo ? kBackdropPhoto : kBackdropTopo);
  }
  // A 200 x 150 window of the flags with the backdrop layer of the creator flags and its feature.
  void MakeWindow(DWORD windowFlags, DWORD creatorFlags) {
    window_ = std::make_unique<ROroWindow>("map", &chart_, windowFlags);
    layer_ = new FBackdropLayer(window_.get(), creatorFlags);
    window_->AddLayer(layer_);
    // A feature put in by hand, not through the chart's backdrop, so the builds counter is still 0
    // after this.
    layer_->InsertFeature(new PassFeature(layer_, log_), FALSE);
    ASSERT_TRUE(window_->CreateMapWindow(RECT{0, 0, 200, 150}, CWnd::FromHandle(parent_.hwnd()), 112, 0));
    // Sets the 100 m scale that the pixel constants above are worked out for.
    window_->SetInitialRect(kView, FALSE, FALSE);
  }
  void Redraw(DWORD flags) {
    // Cleared first, so the log holds just what this drawing does.
    log_.Clear();
    window_->RedrawPaint(flags);
    // Pending messages are handled before returning, so callers can check the picture and the log
    // at once.
    platform::testing::ProcessPendingMessages();
  }
  COLORREF At(const FPoint& point) const {
    return platform::testing::SnapshotBackingImage(window_->m_hWnd).At(point.x, point.y);
  }

  // The order of the members matters: the chart needs its manager, the manager needs the
  // application's folder, and since destruction runs backwards the window is gone before the log
  // and the chart.
  platform::testing::TemporaryProgramFolder programFolder_;
  map_testing::MapApplication app_;
  platform::testing::RecordingWindow parent_{nullptr, 0, WS_OVERLAPPEDWINDOW | WS_VISIBLE};
  FChartManager manager_{"charts.ini", app_.dir.Path().c_str(), "charts"};
  FChart chart_{&manager_, "Alps"};
  CallLog log_;
  FChartBackdropFactory previousFactory_ = nullptr;
  std::unique_ptr<ROroWindow> window_;
  FBackdropLayer* layer_ = nullptr;
};

TEST_F(BackdropLayer, FlagsNameAndSymbolSizes) {
  const FBackdropLayer plain(nullptr, 0);
  EXPECT_EQ(plain.GetId(), 9351);
  EXPECT_EQ(plain.GetName(), "Backdrop");
  EXPECT_EQ(plain.GetLayerFlags(), 0x30000000u);
  // The creator flag is added to the layer's fixed flags and does not replace them.
  EXPECT_EQ(FBackdropLayer(nullptr, 1).GetLayerFlags(), 0x30000001u);
  EXPECT_EQ(plain.GetSpotSizes().GetValuesText(FALSE, 9), "11,11,9,7,5,5,5,5,5");
  EXPECT_EQ(plain.GetCairnSizes().GetValuesText(FALSE, 9), "15,13,11,9,7,7,7,7,7");
  struct Case {
    int step;
    BOOL printing;
    LONG spot, cairn;
  };
  // Printing takes 3/2 of the size, as "(3,2)" says (not two thirds: spot 11 gives 17).
  const Case cases[] = {{0, FALSE, 11, 15}, {1, FALSE, 11, 13}, {3, FALSE, 7, 9}, {8, FALSE, 5, 7},
                        {9, FALSE, 5, 7},   {40, FALSE, 5, 7},  {0, TRUE, 17, 23}, {9, TRUE, 8, 11}};
  // The lists have nine entries, so steps 9 and 40 lie past their ends and must give the same
  // sizes as step 8.
  for (const Case& c : cases) {
    EXPECT_EQ(FBackdropLayer::SymbolSizeAt(plain.GetSpotSizes(), c.step, c.printing), c.spot) << c.step;
    EXPECT_EQ(FBackdropLayer::SymbolSizeAt(plain.GetCairnSizes(), c.step, c.printing), c.cairn) << c.step;
  }
}

// Two drawings in one window: the full one must leave the tiles out, the quick one must leave the
// features out.
TEST_F(BackdropLayer, TopographicFullDrawingShowsBackgroundSeaAndFeaturesButNoTiles) {
  SetPhotoMode(false);
  MakeWindow(0, 0);
  Redraw(0x2042);
  EXPECT_EQ(At(kInWorld), kBackground);
  EXPECT_EQ(At(kInChart), kSea) << "the chart's extent as sea, no tile";
  EXPECT_EQ(At(kInPassZero), kPassZero);
  EXPECT_EQ(At(kInPassOne), kPassOne);
  // One scaling in Prepare, then one line for each pass. A second "scale" or a swapped pair would
  // fail here.
  EXPECT_EQ(log_.Lines(), (std::vector<std::string>{"scale", "draw 0 track", "draw 1 track"}));

  Redraw(0x1042);
  EXPECT_EQ(At(kInWorld), kBackground);
  EXPECT_EQ(At(kInChart), kTrackTile) << "a quick drawing shows the tiles";
  EXPECT_EQ(At(kInPassZero), kTrackTile) << "and no features";
  // Prepare returned before its feature loop, so not even "scale" was logged.
  EXPECT_TRUE(log_.Lines().empty()) << "not even prepared";
  EXPECT_EQ(layer_->FindImage(kSpotSymbol), layer_->FindImage(kSpotSymbol));
  EXPECT_EQ(ShownSites(), std::vector<std::string>{});
}

TEST_F(BackdropLayer, PhotoModeDrawsTilesAndFeaturesAlsoWhenQuick) {
  SetPhotoMode(true);
  MakeWindow(0, 0);
  // The same two kinds of drawing as in the topographic test, which here must give the same
  // result.
  for (DWORD flags : {0x2042u, 0x1042u}) {
    Redraw(flags);
    EXPECT_EQ(At(kInWorld), kBackground) << flags;
    EXPECT_EQ(At(kInChart), kPhotoTile) << flags;
    EXPECT_EQ(At(kInPassOne), kPassOne) << flags;
    // The layer pushes "photo" for the features, yet GetMode still answers with the mode pushed
    // first, here the scheme.
    EXPECT_EQ(log_.Lines(), (std::vector<std::string>{"scale", "draw 0 track", "draw 1 track"})) << flags;
  }
}

TEST_F(BackdropLayer, TheChartTilesWindowsLayerNeverPaintsTheSea) {
  SetPhotoMode(false);
  MakeWindow(0, FBackdropLayer::kLeaveChartArea);
  Redraw(0x2042);
  // With the sea left out, the background has to fill the chart's extent as well, although the
  // mode is topographic.
  EXPECT_EQ(At(kInChart), kBackground);
  EXPECT_EQ(At(kInPassOne), kPassOne);
}

TEST_F(BackdropLayer, WithoutAWindowOnlyTopographicHoldsTheSeaIsPaintedAndNoTiles) {
  // Photo mode is chosen on purpose: a layer that ignored its missing window would then leave the
  // sea out.
  SetPhotoMode(true);
  FBackdropLayer layer(nullptr, 0);
  EXPECT_TRUE(layer.IsBackdropMode(kBackdropTopo));
  EXPECT_FALSE(layer.IsBackdropMode(kBackdropPhoto));
  EXPECT_EQ(layer.GetBackdropMode(), kBackdropPhoto) << "the document's mode";
  // White is none of the expected colours, so a pixel that was left unpainted would be noticed.
  graphics_testing::ColourDC target(200, 150, RGB(255, 255, 255));
  // The same area and size as the test window, so kInWorld and kInChart mean the same places here.
  const ROroTransform view(kView, FRect(0, 0, 200, 150), &chart_, 0.0);
  // In photo mode tiles are asked for under either flag value, but without a window no chart is
  // found, and the sea stays visible.
  for (DWORD flags : {0u, 0x20u}) {
    ROroContext context(target.dc, &view, flags);
    layer.DrawFeatures(&context, FRect(0, 0, 200, 150));
    EXPECT_EQ(target.image.At(kInWorld.x, kInWorld.y), kBackground) << flags;
    EXPECT_EQ(target.image.At(kInChart.x, kInChart.y), kSea) << flags;
  }
  // A sea colour the scheme does not know fills nothing.
  app_.document.GetSublayerDefinitions().AddDefinition(0x50014, "relief - sea,a,b,c,d,(lake)", "relief - sea");
  // A fresh target, because the sea of the drawings above would otherwise still be in the picture.
  graphics_testing::ColourDC unfilled(200, 150, RGB(255, 255, 255));
  ROroContext context(unfilled.dc, &view, 0);
  layer.DrawFeatures(&context, FRect(0, 0, 200, 150));
  // An unknown sea colour must not keep the background from being filled under the chart.
  EXPECT_EQ(unfilled.image.At(kInChart.x, kInChart.y), kBackground);
}

// Draws into a context that already has a mode and a pass of its own, then takes these off one by
// one to see that the layer removed exactly what it added.
TEST_F(BackdropLayer, ModesAndPassesAreAsTheyWereAfterADrawing) {
  FBackdropLayer layer(nullptr, 0);
  layer.InsertFeature(new PassFeature(&layer, log_), FALSE);
  graphics_testing::ColourDC target(200, 150, RGB(255, 255, 255));
  const ROroTransform view(kView, FRect(0, 0, 200, 150), &chart_, 0.0);
  for (bool photo : {false, true}) {
    SetPhotoMode(photo);
    ROroContext context(target.dc, &view, 0);
    context.PushMode("briefing");
    // 7 is a pass the layer does not use itself, so getting it back below cannot be a leftover of
    // the layer's 0 and 1.
    context.PushPass(7);
    log_.Clear();
    layer.DrawFeatures(&context, FRect(0, 0, 200, 150));
    // No "scale" line, because DrawFeatures is called directly and preparing is a separate step.
    EXPECT_EQ(log_.Lines(), (std::vector<std::string>{"draw 0 briefing", "draw 1 briefing"})) << "an outer mode stays in force";
    EXPECT_EQ(context.GetMode(), "briefing") << photo;
    EXPECT_EQ(context.PopPass(), 7) << photo;
    context.PopMode();
    // With the outer mode gone, the name comes from the profile again; a leftover "photo" would
    // show here.
    EXPECT_EQ(context.GetMode(), "track") << "nothing left behind, " << photo;
    EXPECT_EQ(context.PopPass(), 0) << photo;
  }
  // An empty backdrop value: the empty scheme, and its background.
  ASSERT_TRUE(GetApplicationProfile()->WriteString("MAP LAYER STYLES", "Backdrop", ""));
  ROroContext context(target.dc, &view, 0);
  // An empty profile value gives an empty scheme name, which is still passed on to the colour
  // lookup.
  EXPECT_EQ(GetBackdropScheme(&context), "");
  SetPhotoMode(false);
  layer.DrawFeatures(&context, FRect(0, 0, 200, 150));
  EXPECT_EQ(target.image.At(kInWorld.x, kInWorld.y), app_.document.GetSchemeColour("", "background"));
}

// Checks the layer lists first, then the images made from them at two scales, with and without
// colour B.
TEST_F(BackdropLayer, SymbolsHaveFourLayersWithASecondColourAndOneWithout) {
  FDWORDList shapes;
  FIntegerList insets;
  FColourList colours;
  FBackdropLayer::MakeSymbolLayers(kTown, kHalo, 10, shapes, insets, colours);
  EXPECT_EQ(shapes.GetCount(), 4);
  EXPECT_EQ(colours.GetCount(), 4);
  // The mask drops the top byte of the stored value, which an RGB constant leaves at zero.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(colours.GetValueAt(i) & 0xFFFFFF, kHalo) << i;
  EXPECT_EQ(colours.GetValueAt(3) & 0xFFFFFF, kTown);
  FDWORDList one;
  FIntegerList oneInset;
  FColourList oneColour;
  FBackdropLayer::MakeSymbolLayers(kTown, static_cast<COLORREF>(-1), 3, one, oneInset, oneColour);
  EXPECT_EQ(one.GetCount(), 1);
  EXPECT_EQ(oneColour.GetCount(), 1);
  EXPECT_EQ(oneColour.GetValueAt(0) & 0xFFFFFF, kTown);

  FBackdropLayer layer(nullptr, 0);
  graphics_testing::ColourDC target(40, 40, RGB(255, 255, 255));
  for (const char* names : {"(town,halo)", "(town)"}) {
    SetUrbanColours(names);
    // Scale 8 falls on the first entries of the size lists (11 and 15), scale 128 on their
    // smallest (5 and 7).
    for (double scale : {8.0, 128.0}) {
      const ROroTransform view(kView, FScale(scale), -1);
      ROroContext context(target.dc, &view, 0);
      layer.Prepare(&context);
      ASSERT_NE(layer.FindImage(kSpotSymbol), nullptr);
      ASSERT_NE(layer.FindImage(kCairnSymbol), nullptr);
      EXPECT_EQ(layer.FindImage(kSpotSymbol)->GetWidth(), scale == 8.0 ? 11 : 5) << scale;
      EXPECT_EQ(layer.FindImage(kCairnSymbol)->GetWidth(), scale == 8.0 ? 15 : 7) << scale;
      layer.FindImage(kSpotSymbol)->Draw(target.dc, FPoint(20, 20));
      // The centre is covered by each layer of the disc, so it shows the one painted last.
      EXPECT_EQ(target.image.At(20, 20), kTown) << "colour A on top, " << names;
    }
    // Two preparations have run by now, so a count of 4 would mean that the first pair was not
    // removed. A popped image belongs to the caller, which is why the loop deletes it.
    int images = 0;
    while (FSymbolImage* image = layer.PopImage()) ++images, delete image;
    EXPECT_EQ(images, 2) << "exactly the two after each preparation";
  }
}

// The print scheme needs both the option and the zoom flag on the context; the test turns them on
// one after the other and ends by turning the option off.
TEST_F(BackdropLayer, PrintingTakesThePrintStylesAndScalesTheSymbols) {
  ASSERT_TRUE(GetApplicationProfile()->WriteString("PRINT LAYER STYLES", "Backdrop", "(briefing),1"));
  FFlagOption("PRINT,LayerProfiles,0,fixed").Set(TRUE);
  FBackdropLayer layer(nullptr, 0);
  const ROroTransform view(kView, FScale(8.0), -1);
  // No device context is needed, since BuildSymbols reads only the scale step, the flags and the
  // colours.
  ROroContext context(nullptr, &view, 0);
  EXPECT_EQ(GetBackdropScheme(&context), "track") << "not printing";
  // This flag is what BuildSymbols takes as the sign of printing.
  context.GetPlusContext().PushFlags(kPlusZoom);
  EXPECT_EQ(GetBackdropScheme(&context), "briefing");
  layer.BuildSymbols(&context);
  // 11 * 3 / 2 is 16.5, rounded to 17; the cairn's 15 gives 22.5 and so 23.
  EXPECT_EQ(layer.FindImage(kSpotSymbol)->GetWidth(), 17);
  EXPECT_EQ(layer.FindImage(kCairnSymbol)->GetWidth(), 23);
  FFlagOption("PRINT,LayerProfiles,0,fixed").Set(FALSE);
  // The zoom flag is still set, so it is the option alone that brings the screen scheme back.
  EXPECT_EQ(GetBackdropScheme(&context), "track");
}

TEST_F(BackdropLayer, HintsRebuildFromTheWindowsChartAndAnswerTheProfile) {
  MakeWindow(0, 0);
  // The cast holds because the fixture's factory makes the chart's backdrop.
  auto* backdrop = static_cast<FeatureBackdrop*>(chart_.GetBackdrop());
  ASSERT_NE(backdrop, nullptr);
  EXPECT_EQ(layer_->OnUpdateHint(nullptr, 13, nullptr), 3u);
  EXPECT_EQ(backdrop->builds, 1);
  EXPECT_EQ(layer_->GetFeatureCount(), 1) << "the old feature removed, one built";
  // The data argument is the layer's id, 9351, in the shape of a pointer; the next line tries
  // another layer's id, which must be ignored.
  EXPECT_EQ(layer_->OnUpdateHint(nullptr, 21, reinterpret_cast<CObject*>(9351)), 3u);
  EXPECT_EQ(layer_->OnUpdateHint(nullptr, 21, reinterpret_cast<CObject*>(9350)), 0u);
  EXPECT_EQ(layer_->OnUpdateHint(nullptr, 2, nullptr), 0u);

  // Takes the chart from the document this time. It is the same chart as the window's, so the same
  // counter goes up.
  layer_->BuildFeatures();
  EXPECT_EQ(backdrop->builds, 2);
  EXPECT_EQ(layer_->GetFeatureCount(), 1);

  FBackdropLayer loose(nullptr, 0);
  loose.InsertFeature(new PassFeature(&loose, log_), FALSE);
  EXPECT_EQ(loose.OnUpdateHint(nullptr, 13, nullptr), 3u) << "no window, no chart";
  // The old feature is removed although there is no chart to build new ones from.
  EXPECT_EQ(loose.GetFeatureCount(), 0);

  // Starting from photo mode makes the switch to topographic visible in the document.
  SetPhotoMode(true);
  EXPECT_TRUE(layer_->GetBackdropModeOf(kBackdropTopo) != nullptr);
  EXPECT_EQ(app_.document.GetBackdropMode(FALSE), kBackdropTopo);
  // 5 is not in the list of modes, so nothing is selected and the mode set above must remain.
  EXPECT_EQ(layer_->GetBackdropModeOf(5), nullptr);
  EXPECT_EQ(app_.document.GetBackdropMode(FALSE), kBackdropTopo) << "unchanged";
  EXPECT_EQ(layer_->GetBackdropModes(), &app_.document.GetBackdropModes());
}

// One thread holds the layer's lock as a drawing would, while the main thread unloads the chart.
// The three flags fix the order: the lock is held, the unload is announced, and the lock is about
// to be freed.
TEST_F(BackdropLayer, AChartUnloadWaitsForTheLockOfAThreadedWindowsBackdropLayer) {
  MakeWindow(ROroWindow::kWindowThreaded, 0);
  ASSERT_TRUE(layer_->GetMutex().IsEnabled());
  std::atomic<bool> held{false}, unloading{false}, released{false};
  std::thread drawing([&] {
    FMutexLock lock(&layer_->GetMutex());
    ASSERT_TRUE(lock.Lock(platform::INFINITE));
    held = true;
    while (!unloading) std::this_thread::yield();
    // Time for the unload to reach the lock; it must not get past it before this is set.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Set while the lock is still held, since the lock object is released at the end of the
    // lambda. An unload that waits properly therefore sees it as true.
    released = true;
  });
  while (!held) std::this_thread::yield();
  unloading = true;
  chart_.Unload();
  // Checked before the join; afterwards the flag would be true whether the unload had waited or
  // not.
  EXPECT_TRUE(released) << "the unload waited for the drawing";
  drawing.join();
}

TEST_F(BackdropLayer, TheMainMapAndItsCopyHaveTheBackdropLayerInTheFirstPlace) {
  MakeWindow(0, 0);
  // The test owns this layer: it is made for the window but not added to it.
  std::unique_ptr<ROroLayer> main(GetMasterLayerPlaces().backdrop(window_.get()));
  ASSERT_NE(dynamic_cast<FBackdropLayer*>(main.get()), nullptr);
  EXPECT_EQ(main->GetWindow(), window_.get());
  EXPECT_EQ(main->GetLayerFlags(), 0x30000000u);
  EXPECT_EQ(main->GetFeatureCount(), 0) << "built on the hints";
  std::unique_ptr<ROroLayer> copy(GetMasterLayerPlaces().copyBackdrop());
  ASSERT_NE(dynamic_cast<FBackdropLayer*>(copy.get()), nullptr);
  EXPECT_EQ(copy->GetWindow(), nullptr);
  // Building goes through the document's current chart, whose backdrop inserts one feature per
  // call.
  EXPECT_EQ(copy->GetFeatureCount(), 1) << "built from the current chart's backdrop";
}

// A view of the chart's north-west corner at 32 m a pixel (scale step 2): two features, a
// tunnel across the coast, topographic and then photographic.
TEST_F(BackdropLayer, SaveThePictures) {
  MakeWindow(0, 0);
  // 6400 m over 200 pixels and 4800 m over 150 pixels both come to 32 m a pixel, and the coast
  // runs along x = 50 and y = 50.
  const FGridRect corner(FGridPoint(-1600, 101600), FGridPoint(4800, 96800));
  window_->SetInitialRect(corner, FALSE, FALSE);
  // Covers about x 112 to 162 and y 50 to 100, so pixel (137, 75) is its middle. The feature from
  // MakeWindow starts at 8000 m east, outside this view.
  layer_->InsertFeature(new PassFeature(layer_, log_, FGridRect(FGridPoint(2000, 100000), FGridPoint(3600, 98400))), FALSE);
  auto* tunnel = new TunnelFeature(layer_, FGridPoint(-600, 98200), FGridPoint(4200, 97900));
  layer_->InsertFeature(tunnel, FALSE);
  // The pictures are written only when this variable names a folder; the checks run either way.
  const char* folder = std::getenv("SKORVELAN_SAVE_PNG");
  for (bool photo : {false, true}) {
    SetPhotoMode(photo);
    // The same feature serves both modes, so its counter starts again for each drawing.
    tunnel->drawn = 0;
    Redraw(0x2042);
    EXPECT_EQ(tunnel->drawn, 3) << "a tube and two arches";
    EXPECT_EQ(At(FPoint(20, 20)), kBackground);
    // The point is just inside the coast and clear of the features, so it tells sea from photo
    // tile.
    EXPECT_EQ(At(FPoint(60, 60)), photo ? kPhotoTile : kSea);
    EXPECT_EQ(At(FPoint(137, 75)), kPassOne);
    if (folder) {
      const std::string name = photo ? "/backdrop_photo.png" : "/backdrop_topographic.png";
      EXPECT_TRUE(platform::testing::SaveWindowPng(window_->m_hWnd, folder + name));
    }
  }
  EXPECT_EQ(ShownSites(), std::vector<std::string>{});
}

}  // namespace backdrop_layer_test
