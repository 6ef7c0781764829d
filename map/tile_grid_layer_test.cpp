// The tile grid layer: one feature per chart tile, picking by click, Shift click and drag with
// the pointer messages posted to a real map window, the messages it posts, its hints, and the
// grid drawn into the window bitmap.
#include "map/tile_grid_layer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "charts/chart_tile_manager.h"
#include "charts/oro_tile.h"
#include "foundation/flags_item.h"
#include "graphics/device_contexts.h"
#include "graphics/graphics_test_support.h"
#include "graphics/oro_context.h"
#include "map/test_map_window.h"
#include "messages/private_messages.h"
#include "platform/core/clock.h"
#include "platform/testing/main_window_stand_in.h"
#include "platform/testing/message_pump.h"
#include "platform/testing/recording_window.h"
#include "platform/testing/window_snapshot.h"
#include "platform/win/application_state.h"
#include "platform/win/pointer.h"

namespace tile_grid_layer_test {

using graphics_testing::ShownSites;
using platform::testing::RecordedMessage;

constexpr COLORREF kSilver = RGB(0xC0, 0xC0, 0xC0);
constexpr COLORREF kWhite = RGB(0xFF, 0xFF, 0xFF);

// Four columns and three rows of 100 km tiles.
class TileChart : public FChart {
 public:
  TileChart() : FChart("Tiles") {
    // An extent of 400000 by 300000 cut into tiles of 100000 gives the 4 columns and 3 rows, hence
    // the 12 features expected below.
    ParseDefinition("Tiles,2,(300000,600000),(0,0),400000,300000,100000,100000,1024,1024");
    // The tiles must exist before a layer is constructed, since its constructor makes the features
    // from the manager's list.
    GetTileManager()->BuildTiles(CString());
  }
};

class TileGrid : public ::testing::Test {
 protected:
  TileGrid() {
    app_.document.chart = &chart_;
    platform::SetApplicationActive(true);
    window_ = std::make_unique<ROroWindow>("tiles", &chart_, ROroWindow::kWindowInteractive);
    // The window is given the layer and the fixture does not delete it, so layer_ is to be used
    // only while window_ lives.
    layer_ = new FGridLayer(window_.get());
    window_->AddLayer(layer_);
    const RECT rect{0, 0, 400, 300};
    EXPECT_TRUE(window_->CreateMapWindow(rect, CWnd::FromHandle(parent_.hwnd()), 9121, 0));
    // A margin of empty map around the chart.
    FGridRect view = chart_.GetGridRect();
    // The view grows from 400 by 300 km to 520 by 420 km, which leaves room to click beside the
    // tiles.
    view.Inflate(60000, 60000);
    window_->SetInitialRect(view, TRUE, FALSE);
    Serve();
    // Messages caused by the set-up are dropped, so each test counts just its own.
    frame_.Clear();
    parent_.Clear();
  }
  ~TileGrid() override { window_.reset(); }

  void Serve() {
    // The clock moves before the messages are pumped, so that work falling due in that time can
    // run in the same call.
    platform::AdvanceClock(60);
    platform::testing::ProcessPendingMessages();
  }
  // The pixel of the tile's centre (column, row from the north-west).
  FPoint CentreOf(int column, int row) const {
    return window_->GetMapTransform()->GridToPixel(chart_.GetTileRect(column, row).GetCentre());
  }
  FRect PixelsOf(int column, int row) const {
    return window_->GetMapTransform()->GridRectToPixel(chart_.GetTileRect(column, row));
  }
  // The index relies on the manager listing its tiles row by row from the north-west: tile (3, 2)
  // is 2 * 4 + 3 = 11, the last of the 12.
  ROroFeature* FeatureOf(int column, int row) const { return layer_->GetFeatures().GetFeatureAt(row * 4 + column); }
  // The keys travel in wParam as MK_ flags and the pixel in lParam. Pumping straight after posting
  // lets a check on the next line see the result.
  void Post(UINT message, DWORD keys, const FPoint& at) {
    ::PostMessage(window_->m_hWnd, message, keys, MAKELPARAM(at.x, at.y));
    platform::testing::ProcessPendingMessages();
  }
  // The move comes first so that the tile is highlighted before the press. The release carries no
  // MK_LBUTTON, as the button is up by then.
  void Click(const FPoint& at, DWORD keys = 0) {
    Post(WM_MOUSEMOVE, keys, at);
    Post(WM_LBUTTONDOWN, keys | MK_LBUTTON, at);
    Post(WM_LBUTTONUP, keys, at);
  }
  // Keeps the order of the list, so comparing the result with a vector checks the order as well as
  // the members.
  std::vector<ROroFeature*> Listed(const FFeatureList& list) const {
    std::vector<ROroFeature*> features;
    ForEachFeature(list, [&](ROroFeature* feature) { features.push_back(feature); });
    return features;
  }
  std::vector<RecordedMessage> HintsPosted() const { return frame_.Messages(WM_POST_UPDATE_HINT, WM_POST_UPDATE_HINT); }
  COLORREF At(int x, int y) const { return platform::testing::SnapshotBackingImage(window_->m_hWnd).At(x, y); }

  map_testing::MapApplication app_;
  TileChart chart_;
  platform::testing::MainWindowStandIn frame_;
  platform::testing::RecordingWindow parent_{nullptr, 0, WS_OVERLAPPEDWINDOW | WS_VISIBLE};
  std::unique_ptr<ROroWindow> window_;
  FGridLayer* layer_ = nullptr;
};

TEST_F(TileGrid, HasOneFeaturePerTileInTheManagersOrder) {
  EXPECT_EQ(layer_->GetId(), 9353);
  EXPECT_EQ(layer_->GetDisplayName(), CString("Map Tile Grid"));
  EXPECT_EQ(layer_->GetLayerFlags(), 0x10000000u);
  const FChartTileManager& tiles = *chart_.GetTileManager();
  // An assertion, because the loop would otherwise ask for features that are not there.
  ASSERT_EQ(layer_->GetFeatureCount(), 12);
  for (int i = 0; i < tiles.GetTileCount(); ++i) {
    auto* feature = dynamic_cast<FGridFeature*>(layer_->GetFeatures().GetFeatureAt(i));
    ASSERT_NE(feature, nullptr);
    EXPECT_EQ(feature->GetTile(), tiles.GetTile(i));
    EXPECT_FALSE(tiles.GetTile(i)->GetTileName().IsEmpty());
    const std::string name = feature->GetName().str(), title = " " + tiles.GetTile(i)->GetTileName().str();
    // The name begins with text from the base class, so just its end is compared. The size test
    // comes first, since the subtraction of unsigned sizes would wrap for a shorter name.
    EXPECT_TRUE(name.size() > title.size() && name.compare(name.size() - title.size(), title.size(), title) == 0) << name;
    EXPECT_EQ(feature->GetPixelRect(), window_->GetMapTransform()->GridRectToPixel(tiles.GetTile(i)->GetTileRect()));
  }
  // Hint 2 builds them again, hint 4 clears only the selection of its own layer.
  EXPECT_EQ(layer_->OnUpdateHint(nullptr, 2, nullptr), 3u);
  // Rebuilding removes the old features first, so the count stays at 12 and does not become 24.
  EXPECT_EQ(layer_->GetFeatureCount(), 12);
}

TEST_F(TileGrid, DrawsSilverEdgesAndTitlesAndWhiteForSelectedAndHighlightedTiles) {
  const FRect tile = PixelsOf(1, 1);
  EXPECT_EQ(At(tile.left, tile.Centre().y - 20), kSilver) << "left edge";
  EXPECT_EQ(At(tile.Centre().x + 20, tile.top), kSilver) << "top edge";
  EXPECT_NE(At(tile.left + 5, tile.top + 5), kSilver) << "inside";
  // The title: silver pixels about the centre, nowhere near the edges.
  // One picture for the whole count: a snapshot per pixel read the whole window each time.
  const platform::testing::WindowSnapshot shot = platform::testing::SnapshotBackingImage(window_->m_hWnd);
  int title = 0;
  // The patch is 51 by 13 pixels, 663 in all. Asking for more than 10 silver ones shows that text
  // is there without depending on the exact glyphs.
  for (int y = tile.Centre().y - 6; y <= tile.Centre().y + 6; ++y)
    for (int x = tile.Centre().x - 25; x <= tile.Centre().x + 25; ++x) title += shot.At(x, y) == kSilver;
  EXPECT_GT(title, 10);

  Click(CentreOf(1, 1));
  Serve();
  EXPECT_EQ(At(tile.left, tile.Centre().y - 20), kWhite) << "selected";
  // A tile that was not clicked keeps its silver frame, so the white above comes from the
  // selection.
  EXPECT_EQ(At(PixelsOf(3, 2).left, PixelsOf(3, 2).Centre().y - 20), kSilver);
  // Hovering over another tile shows it white on the screen.
  Post(WM_MOUSEMOVE, 0, CentreOf(3, 2));
  // No Serve is needed before this check, because OnPointerMove draws the highlight itself.
  EXPECT_EQ(At(PixelsOf(3, 2).left, PixelsOf(3, 2).Centre().y - 20), kWhite) << "highlighted";
  // The picture is written only when the environment variable names a folder.
  if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG")) {
    EXPECT_TRUE(platform::testing::SaveWindowPng(window_->m_hWnd, std::string(folder) + "/tile_grid.png"));
  }
  // Drawing must not have reported any error along the way.
  EXPECT_TRUE(ShownSites().empty());
}

TEST_F(TileGrid, AClickPicksOneTileAShiftClickAddsAndEachClickWithoutShiftClearsOtherWindows) {
  Post(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, CentreOf(0, 0));
  EXPECT_TRUE(HintsPosted().empty()) << "Shift with nothing selected";
  Post(WM_LBUTTONUP, MK_SHIFT, CentreOf(0, 0));
  // The pick is committed although the press posted no hint, since OnPointerDown starts it before
  // looking at Shift.
  EXPECT_EQ(Listed(layer_->GetSelection()), std::vector<ROroFeature*>{FeatureOf(0, 0)});

  Post(WM_MOUSEMOVE, 0, CentreOf(2, 1));
  Post(WM_LBUTTONDOWN, MK_LBUTTON, CentreOf(2, 1));
  ASSERT_EQ(HintsPosted().size(), 1u);
  // The message carries the hint number, 4 for kHintDialogClosed, in wParam and the layer's id in
  // lParam.
  EXPECT_EQ(HintsPosted()[0].wParam, 4u);
  EXPECT_EQ(HintsPosted()[0].lParam, 9353);
  Post(WM_LBUTTONUP, 0, CentreOf(2, 1));
  EXPECT_EQ(Listed(layer_->GetSelection()), std::vector<ROroFeature*>{FeatureOf(2, 1)}) << "the tile alone";
  Click(CentreOf(3, 1), MK_SHIFT);
  // The two tiles are neighbours, so their joint rectangle meets no third one. With a gap between
  // them the tiles in the gap would be selected too.
  EXPECT_EQ(Listed(layer_->GetSelection()), (std::vector<ROroFeature*>{FeatureOf(2, 1), FeatureOf(3, 1)}));
  // The three commits are tile (0, 0), tile (2, 1) in its place, and tile (3, 1) added with Shift.
  EXPECT_EQ(parent_.Numbers(WM_MAP_REDRAW, WM_MAP_REDRAW).size(), 3u) << "each change passed on to the parent";

  frame_.Clear();
  // Hint 2 rebuilds the features, which leaves the selection empty for the click that follows.
  layer_->OnUpdateHint(nullptr, 2, nullptr);
  Click(CentreOf(1, 1));
  EXPECT_EQ(HintsPosted().size(), 1u) << "without Shift even when nothing is selected";
}

TEST_F(TileGrid, ADragHighlightsTheBandAndReleasingMakesItTheSelection) {
  // This earlier selection has to disappear, as the drag is made without Shift.
  Click(CentreOf(3, 2));
  Post(WM_MOUSEMOVE, 0, CentreOf(0, 0));
  Post(WM_LBUTTONDOWN, MK_LBUTTON, CentreOf(0, 0));
  Post(WM_MOUSEMOVE, MK_LBUTTON, CentreOf(1, 0));
  Post(WM_MOUSEMOVE, MK_LBUTTON, CentreOf(2, 1));
  EXPECT_TRUE(layer_->IsPicking());
  // The band from (0, 0) to (2, 1) covers three columns and two rows. Tile (0, 1) belongs to it
  // although no pointer message fell on it.
  const std::vector<ROroFeature*> band{FeatureOf(0, 0), FeatureOf(1, 0), FeatureOf(2, 0), FeatureOf(0, 1),
                                       FeatureOf(1, 1), FeatureOf(2, 1)};
  std::vector<ROroFeature*> highlighted = Listed(layer_->GetHighlight());
  // The order of the highlight is not part of the check, so both lists are sorted by address
  // before they are compared.
  std::sort(highlighted.begin(), highlighted.end());
  std::vector<ROroFeature*> sorted = band;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(highlighted, sorted);
  // The right bound lies just outside the rectangle, so its last column of pixels is right - 1.
  EXPECT_EQ(At(PixelsOf(2, 1).right - 1, PixelsOf(2, 1).Centre().y + 20), kWhite) << "shown on the screen";
  Post(WM_LBUTTONUP, 0, CentreOf(2, 1));
  EXPECT_FALSE(layer_->IsPicking());
  // CommitPick walks the layer's features in their order, so here the unsorted list must match.
  EXPECT_EQ(Listed(layer_->GetSelection()), band) << "in the layer's order";
}

TEST_F(TileGrid, ReleasingOverEmptyMapEmptiesTheSelectionAndTellsTheWindow) {
  Click(CentreOf(1, 1));
  ASSERT_EQ(layer_->GetSelection().GetCount(), 1);
  // Forgets the redraw caused by the first click, so that exactly one message is expected below.
  parent_.Clear();
  // Twenty pixels beyond the north-west corner of the chart, inside the margin the fixture leaves
  // around it.
  const FPoint empty(PixelsOf(0, 0).left - 20, PixelsOf(0, 0).top - 20);
  EXPECT_EQ(layer_->GetFeatures().HitTestFlat(empty), nullptr);
  Click(empty);
  EXPECT_TRUE(layer_->GetSelection().IsEmpty());
  const std::vector<RecordedMessage> redraws = parent_.Messages(WM_MAP_REDRAW, WM_MAP_REDRAW);
  // Clearing the old selection is a change in itself, so a release that picks nothing still leads
  // to one redraw.
  ASSERT_EQ(redraws.size(), 1u);
  EXPECT_EQ(redraws[0].wParam, 0u);
  EXPECT_EQ(redraws[0].lParam, 9353);
}

TEST_F(TileGrid, HintFourClearsOnlyTheSelectionOfItsOwnLayer) {
  Click(CentreOf(1, 1));
  // The pointer is a layer id in disguise. 9350 names another layer, so the hint is ignored.
  EXPECT_EQ(layer_->OnUpdateHint(nullptr, 4, reinterpret_cast<CObject*>(INT_PTR{9350})), 0u);
  EXPECT_EQ(layer_->GetSelection().GetCount(), 1);
  EXPECT_EQ(layer_->OnUpdateHint(nullptr, 4, reinterpret_cast<CObject*>(INT_PTR{9353})), 8u);
  EXPECT_TRUE(layer_->GetSelection().IsEmpty());
  EXPECT_EQ(layer_->OnUpdateHint(nullptr, 5, nullptr), 0u);
}

TEST_F(TileGrid, AHiddenGridIgnoresThePointerAndDrawsNothing) {
  // The grid is hidden through the document's flags for layer id 9353, not by a call on the layer.
  app_.document.GetLayerFlags().AddItem(new FFlagsItem(9353, "Map Tile Grid", ROroDocument::kLayerHidden));
  window_->RedrawPaint(0x2002);
  Serve();
  const FRect tile = PixelsOf(1, 1);
  EXPECT_NE(At(tile.left, tile.Centre().y - 20), kSilver);
  EXPECT_FALSE(layer_->HandlesMouseMessage(WM_MOUSEMOVE));
  Click(CentreOf(1, 1));
  EXPECT_TRUE(layer_->GetSelection().IsEmpty());
  EXPECT_TRUE(HintsPosted().empty());
  FClientDC client(window_.get());
  ROroContext context(window_.get(), window_->GetMapTransform(), &client, 0);
  // Called directly, past HandlesMouseMessage, so this checks the handler's own test for a hidden
  // layer.
  EXPECT_EQ(layer_->OnPointerMove(&context, CentreOf(1, 1), FALSE, FALSE), 0u);
}

TEST_F(TileGrid, TilesOutsideTheScaledAreaAreNeitherDrawnNorHit) {
  window_->SetInitialRect(chart_.GetTileRect(0, 0), TRUE, FALSE);
  Serve();
  EXPECT_FALSE(FeatureOf(0, 0)->GetPixelPosition().IsUndefined());
  // Touching the area counts as in view, so the tile tested here is one that lies two columns and
  // a row away from it.
  EXPECT_TRUE(FeatureOf(3, 2)->GetPixelPosition().IsUndefined());
  EXPECT_TRUE(FeatureOf(3, 2)->GetPixelRect().IsUndefined());
  EXPECT_EQ(layer_->GetFeatures().HitTestFlat(FeatureOf(0, 0)->GetPixelPosition()), FeatureOf(0, 0));
}

TEST_F(TileGrid, AFeatureWithoutTileIsReportedAndStaysUndefined) {
  FGridFeature feature(layer_, nullptr);
  FClientDC client(window_.get());
  ROroContext context(window_.get(), window_->GetMapTransform(), &client, 0);
  feature.ScaleFeature(&context, context.GetGridRect());
  EXPECT_TRUE(feature.GetPixelPosition().IsUndefined());
  EXPECT_TRUE(feature.GetBounds().IsUndefined());
  feature.DrawTile(&context, TRUE);
  // The sites appear in the order of the calls: scaling first, then the bounds. Constructing the
  // feature and calling DrawTile without a tile report nothing.
  EXPECT_EQ(ShownSites(), (std::vector<std::string>{"E0501 GridFeat:ScaleFeat:E001", "E0501 GridFeat:GetBnds:E001"}));
}

}  // namespace tile_grid_layer_test
