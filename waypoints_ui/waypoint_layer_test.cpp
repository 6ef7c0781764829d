// The chart's waypoints on the map: the first chart staged from SKORVELAN_SOURCE_DIR as the program
// runs it, a waypoint file of real places in southern England, and the waypoint layer built into
// tile nodes, drawn over the chart's backdrop, hit under the pointer, collected in a circle and
// rebuilt on its hints.
#include "waypoints_ui/waypoint_layer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "charts/chart.h"
#include "charts/flight_chart_manager.h"
#include "charts/oro_tile.h"
#include "foundation/string_option.h"
#include "graphics/graphics_test_support.h"
#include "graphics/oro_context.h"
#include "graphics/text_extent.h"
#include "map/master_layers.h"
#include "map/staged_first_chart_test_support.h"
#include "graphics/test_application.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/window_snapshot.h"
#include "platform/win/command_ids.h"
#include "platform/win/control_messages.h"
#include "shell/skorvelan_dictionary.h"
#include "shell/tool_manager.h"
#include "ui/box_report_sink.h"
#include "ui/window_helpers.h"
#include "waypoints_ui/temporary_edit_dialog.h"
#include "waypoints_ui/waypoint_map_feature.h"
#include "waypoints_ui/waypoint_node_feature.h"
#include "waypoints/waypoint_record.h"
#include "waypoints/waypoints.h"

namespace {

struct Place {
  const char* name;
  const char* label;
  double latitude;
  double longitude;
  const char* type;
};

// Lasham and Dunstable (airfields), a turn point and a landing field in the chart's tiles, and
// Nottingham north of the chart but within the national grid.
const Place kPlaces[] = {
    {"Dunstable", "DUN", 51.8685, -0.5453, "A"},
    {"Lasham", "LAS", 51.1869, -1.0335, "A"},
    {"Membury", "MEM", 51.4840, -1.5620, "T"},
    {"Nottingham", "NOT", 52.9548, -1.1581, "T"},
    {"Rivar Hill", "RIV", 51.3431, -1.5455, "L"},
};

constexpr int kWidth = 480;
constexpr int kHeight = 320;
constexpr LONG kMetresPerPixel = 256;
constexpr COLORREF kAirfieldGreen = RGB(0, 192, 0);
constexpr COLORREF kTurnPointLine = RGB(255, 128, 255);

class WaypointLayer : public StagedFirstChartTest {
 protected:
  void SetUp() override {
    StagedFirstChartTest::SetUp();
    app.SetDictionary(std::make_unique<FSkorvelanDictionary>());
    ASSERT_TRUE(document.LoadData());
    chart = document.GetCurrentChart();
    ASSERT_TRUE(chart);
    TakeBoxes();
  }
  void TearDown() override {
    context.reset();
    view.reset();
    StagedFirstChartTest::TearDown();
  }

  FFlightChartManager& Manager() const { return *document.GetChartManager(); }
  FWaypoints& Table() const { return *document.GetChartWaypoints(); }

  void UseWaypoints(const std::vector<Place>& places) {
    const std::string path = programFolder.File("first.wpt");
    {
      FWaypoints table(path.c_str());
      for (const Place& place : places) {
        CWaypointRecord record(FWaypoint(FGeoPoint(place.latitude, place.longitude), place.name, place.label));
        record.SetType(place.type);
        ASSERT_TRUE(table.LoadRecord(&record));
      }
      ASSERT_TRUE(table.CreateFile());
    }
    Manager().WriteChartString("Waypoints", path.c_str());
    Manager().LoadWaypoints();
    ASSERT_NE(document.GetChartWaypoints(), nullptr);
  }

  FGridPoint GridOf(const char* label) const { return Table().GetWaypointByLabel(label).GetGridPoint(); }

  // A view of the size centred on the grid point, and a context over a fresh target.
  void ViewAbout(const FGridPoint& centre, LONG metresPerPixel = kMetresPerPixel) {
    context.reset();
    target = std::make_unique<graphics_testing::ColourDC>(kWidth, kHeight, RGB(255, 255, 255));
    const FGridRect area(FGridPoint(centre.GetX() - kWidth / 2 * metresPerPixel, centre.GetY() + kHeight / 2 * metresPerPixel),
                         FGridPoint(centre.GetX() + kWidth / 2 * metresPerPixel, centre.GetY() - kHeight / 2 * metresPerPixel));
    view = std::make_unique<ROroTransform>(area, FScale(static_cast<double>(metresPerPixel)), -1);
    context = std::make_unique<ROroContext>(target->dc, view.get(), 0);
  }
  COLORREF At(const FPoint& p) const { return target->image.At(p.x, p.y); }
  FPoint Pixel(const char* label) const { return context->GridToPixel(GridOf(label)); }

  void Draw(ROroLayer& layer) {
    layer.Prepare(context.get());
    layer.DrawFeatures(context.get(), context->GetPixelRect());
  }
  void Save(const char* name) const {
    if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG")) {
      EXPECT_TRUE(platform::testing::SaveDCPng(target->image.dc, std::string(folder) + "/" + name));
    }
  }
  std::vector<COLORREF> Snapshot() const {
    std::vector<COLORREF> pixels;
    for (LONG y = 0; y < kHeight; ++y)
      for (LONG x = 0; x < kWidth; ++x) pixels.push_back(At(FPoint(x, y)));
    return pixels;
  }
  // The pixels of the rectangle that differ from the snapshot.
  int Changed(const FRect& rect, const std::vector<COLORREF>& before) const {
    int changed = 0;
    for (LONG y = std::max<LONG>(rect.top, 0); y < std::min<LONG>(rect.bottom, kHeight); ++y) {
      for (LONG x = std::max<LONG>(rect.left, 0); x < std::min<LONG>(rect.right, kWidth); ++x)
        changed += At(FPoint(x, y)) != before[static_cast<size_t>(y * kWidth + x)] ? 1 : 0;
    }
    return changed;
  }
  // The pixels of the rectangle that are none of the colours.
  int InkIn(const FRect& rect, std::initializer_list<COLORREF> background) const {
    int ink = 0;
    for (LONG y = rect.top; y < rect.bottom; ++y) {
      for (LONG x = rect.left; x < rect.right; ++x) {
        bool plain = false;
        for (COLORREF colour : background) plain = plain || At(FPoint(x, y)) == colour;
        ink += plain ? 0 : 1;
      }
    }
    return ink;
  }

  // The waypoints of the node.
  static std::vector<std::string> Labels(const ROroFeature* feature) {
    std::vector<std::string> labels;
    const auto* node = dynamic_cast<const FWaypointNodeFeature*>(feature);
    for (int i = 0; node && i < node->GetWaypointCount(); ++i)
      labels.push_back(node->GetMarkAt(i).labelText.GetString());
    return labels;
  }

  const FChart* chart = nullptr;
  std::unique_ptr<graphics_testing::ColourDC> target;
  std::unique_ptr<ROroTransform> view;
  std::unique_ptr<ROroContext> context;
};

TEST_F(WaypointLayer, WaypointsGoToTheirTileNodesOthersToTheChartNodeThenTheTemporaries) {
  UseWaypoints({std::begin(kPlaces), std::end(kPlaces)});
  Table().GenerateTemporary(FGridPoint(450000, 150000), BoxReportSink());
  FWaypointLayer layer(nullptr);
  EXPECT_EQ(layer.GetId(), 9349);
  EXPECT_TRUE(layer.GetLayerFlags() & 0x10000000);
  layer.BuildFeatures();

  std::vector<const ROroFeature*> nodes;
  ForEachFeature(layer.GetFeatures(), [&](ROroFeature* node) { nodes.push_back(node); });
  ASSERT_GE(nodes.size(), 3u);
  // Every tile node holds only waypoints of its tile; Nottingham, north of the chart, is in the
  // chart node, which comes after the tiles; the temporaries node is last.
  int tileWaypoints = 0;
  for (const ROroFeature* node : nodes) {
    const auto* tile = dynamic_cast<const FWaypointTileFeature*>(node);
    if (!tile) continue;
    ASSERT_GT(tile->GetWaypointCount(), 0);
    for (int i = 0; i < tile->GetWaypointCount(); ++i) {
      const FWaypointMark& mark = tile->GetMarkAt(i);
      EXPECT_TRUE(tile->GetTile()->GetTileRect().Contains(mark.GetGridPoint())) << mark.labelText.GetString();
      ++tileWaypoints;
    }
  }
  EXPECT_EQ(tileWaypoints, 4);
  ASSERT_TRUE(dynamic_cast<const FWaypointChartFeature*>(nodes[nodes.size() - 2]));
  EXPECT_EQ(Labels(nodes[nodes.size() - 2]), (std::vector<std::string>{"NOT"}));
  EXPECT_EQ(nodes.back(), layer.GetTemporariesNode());
  EXPECT_EQ(Labels(nodes.back()), (std::vector<std::string>{"W001"}));
  const PWaypointFeature* temporary = layer.GetTemporariesNode()->FeatureAt(0);
  ASSERT_TRUE(temporary);
  EXPECT_EQ(temporary->GetTypeText(), "T");
  // A landing field keeps its letter; a type of no known letter is taken as a turn point.
  EXPECT_EQ(PWaypointFeature(&layer, FWaypoint(), "L").GetTypeText(), "L");
  EXPECT_EQ(PWaypointFeature(&layer, FWaypoint(), "P").GetTypeText(), "PT");

  // A temporary waypoint made later joins its node; the selection does not keep the old ones.
  ROroFeature* old = layer.GetTemporariesNode()->FeatureAt(0);
  layer.ToggleSelection(old);
  Table().GenerateTemporary(FGridPoint(460000, 150000), BoxReportSink());
  EXPECT_EQ(layer.OnUpdateHint(nullptr, 32, nullptr), 0u);
  EXPECT_EQ(Labels(layer.GetTemporariesNode()), (std::vector<std::string>{"W001", "W002"}));
  EXPECT_EQ(layer.GetSelection().GetCount(), 0);
}

TEST_F(WaypointLayer, AWaypointOutsideItsNodeIsNamedInTheReport) {
  UseWaypoints({std::begin(kPlaces), std::end(kPlaces)});
  FWaypointLayer layer(nullptr);
  layer.BuildFeatures();
  FWaypointTileFeature* node = nullptr;
  ForEachFeature(layer.GetFeatures(), [&](ROroFeature* feature) {
    if (!node) node = dynamic_cast<FWaypointTileFeature*>(feature);
  });
  ASSERT_TRUE(node);
  const FWaypoint far(FGeoPoint(52.504166666666, -1.258333333333), FGridPoint(1, 1), "FAR", "Far away");
  EXPECT_EQ(node->MakeFeature(far, "T"), nullptr);
  // The waypoint's name and position, then the node.
  const std::string log = messages_testing::ReadBytes(programFolder.File("log.txt"));
  EXPECT_NE(log.find("E0502  Error detail: <'Far away' (N52°30.250'  W1°15.500')> <"), std::string::npos) << log;
}

// A mark keeps its waypoint's label, place and record only; the feature made for it has the whole
// waypoint, found again after records were inserted before it without the layer being rebuilt;
// a temporary's feature has the temporary.
TEST_F(WaypointLayer, AMarksFeatureHasItsWholeWaypointAfterTheTableChanged) {
  UseWaypoints({std::begin(kPlaces), std::end(kPlaces)});
  const FWaypoint temporary = Table().GenerateTemporary(FGridPoint(450000, 150000), BoxReportSink());
  FWaypointLayer layer(nullptr);
  layer.BuildFeatures();
  for (const char* name : {"Aaron Down", "Abbey Farm"}) {
    CWaypointRecord record(FWaypoint(FGeoPoint(51.4, -1.2), name, CString(name).Left(3)));
    record.SetType("T");
    ASSERT_NE(Table().InsertRecord(record, 0), FWaypoints::kResultFailed);
  }
  std::vector<std::string> found;
  ForEachFeature(layer.GetFeatures(), [&](ROroFeature* feature) {
    auto* node = dynamic_cast<FWaypointNodeFeature*>(feature);
    for (int i = 0; node && i < node->GetWaypointCount(); ++i) {
      const FWaypoint waypoint = node->FeatureAt(i)->GetWaypoint();
      EXPECT_EQ(waypoint.GetLabel(), node->GetMarkAt(i).labelText);
      found.push_back(std::string(waypoint.GetName().GetString()) + " " +
                      (waypoint.GetGeoPoint().IsUndefined() ? "nowhere" : "placed"));
    }
  });
  std::sort(found.begin(), found.end());
  std::vector<std::string> expected;
  for (const Place& place : kPlaces) expected.push_back(std::string(place.name) + " placed");
  expected.push_back(std::string(temporary.GetName().GetString()) + " placed");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(found, expected);
}

TEST_F(WaypointLayer, AnEmptyTableKeepsOnlyTheTemporariesNodeAndNoChartNothing) {
  UseWaypoints({});
  FWaypointLayer layer(nullptr);
  layer.BuildFeatures();
  ASSERT_EQ(layer.GetFeatureCount(), 1);
  EXPECT_EQ(layer.GetFeatures().GetFeatureAt(0), layer.GetTemporariesNode());
  // Hint 30 removes every feature; 47 builds them again.
  EXPECT_EQ(layer.OnUpdateHint(nullptr, 30, nullptr), 0u);
  EXPECT_EQ(layer.GetFeatureCount(), 0);
  EXPECT_EQ(layer.GetTemporariesNode(), nullptr);
  EXPECT_EQ(layer.OnUpdateHint(nullptr, 47, nullptr), 0x2001u);
  EXPECT_EQ(layer.GetFeatureCount(), 1);
}

TEST_F(WaypointLayer, SymbolsAndLabelsAreDrawnOverTheFirstChart) {
  UseWaypoints({std::begin(kPlaces), std::end(kPlaces)});
  std::unique_ptr<ROroLayer> backdrop(GetMasterLayerPlaces().copyBackdrop());
  ASSERT_TRUE(backdrop);
  FWaypointLayer layer(nullptr);
  layer.BuildFeatures();
  ViewAbout(FGridPoint(450000, 165000));
  Draw(*backdrop);
  const std::vector<COLORREF> chartOnly = Snapshot();
  Draw(layer);
  Save("waypoint_layer.png");

  // An airfield: the white runway in a green disc; its label right of the symbol.
  const FPoint lasham = Pixel("LAS");
  EXPECT_EQ(At(lasham), RGB(255, 255, 255));
  int green = 0;
  for (int dx = -12; dx <= 12; ++dx) green += At(lasham + FPoint(dx, 0)) == kAirfieldGreen ? 1 : 0;
  EXPECT_GE(green, 2);
  EXPECT_GT(Changed(FRect(lasham.x + 10, lasham.y - 20, lasham.x + 60, lasham.y + 4), chartOnly), 20);
  // A turn point: the cross in the line colour.
  const FPoint membury = Pixel("MEM");
  int cross = 0;
  for (int d = -8; d <= 8; ++d) cross += At(membury + FPoint(d, 0)) == kTurnPointLine ? 1 : 0;
  EXPECT_GE(cross, 3);
  // Away from every waypoint the chart shows through.
  EXPECT_EQ(Changed(FRect(lasham.x - 20, lasham.y - 60, lasham.x + 20, lasham.y - 30), chartOnly), 0);

  // Turn points only: the airfield leaves nothing, not even its label.
  FStringOption("MAP LAYER FILTERS", "Waypoints", "").SetValue("FfSsTt");
  Draw(*backdrop);
  Draw(layer);
  Save("waypoint_layer_turn_points.png");
  EXPECT_EQ(Changed(FRect(lasham.x - 16, lasham.y - 20, lasham.x + 60, lasham.y + 16), chartOnly), 0);
  EXPECT_GE(Changed(FRect(membury.x - 8, membury.y - 8, membury.x + 8, membury.y + 8), chartOnly), 3);
}

// Every shown label stands against its symbol by the placing rule (its text's extent widened by
// 6 and 2 pixels, its bottom on the symbol's, its left 3 pixels inside the symbol's right edge),
// and a label the view's edge cuts is drawn up to the edge.
TEST_F(WaypointLayer, LabelsStandAgainstTheirSymbolsAndOneTheEdgeCutsIsDrawn) {
  UseWaypoints({std::begin(kPlaces), std::end(kPlaces)});
  std::unique_ptr<ROroLayer> backdrop(GetMasterLayerPlaces().copyBackdrop());
  ASSERT_TRUE(backdrop);
  FWaypointLayer layer(nullptr);
  layer.BuildFeatures();
  // Lasham 24 pixels from the right edge: its label runs past it.
  const FGridPoint lashamGrid = GridOf("LAS");
  ViewAbout(FGridPoint(lashamGrid.GetX() - (kWidth / 2 - 24) * kMetresPerPixel, lashamGrid.GetY()));
  Draw(*backdrop);
  const std::vector<COLORREF> chartOnly = Snapshot();
  Draw(layer);
  const FPoint lasham = Pixel("LAS");
  ASSERT_EQ(lasham.x, kWidth - 24);
  EXPECT_GT(Changed(FRect(lasham.x + 10, lasham.y - 16, kWidth, lasham.y + 4), chartOnly), 10);

  context->PushFont(layer.FindFont(context.get()));
  int placed = 0;
  ForEachFeature(layer.GetFeatures(), [&](ROroFeature* feature) {
    const auto* node = dynamic_cast<const FWaypointNodeFeature*>(feature);
    for (int i = 0; node && i < node->GetWaypointCount(); ++i) {
      const FWaypointMark& mark = node->GetMarkAt(i);
      if (mark.label.IsUndefined()) continue;
      const FRect& symbol = mark.square;
      const SIZE extent = GetDCTextExtent(context->GetDC(), mark.labelText);
      const FRect expected(symbol.right - 3, symbol.bottom - (extent.cy + 2), symbol.right - 3 + extent.cx + 6, symbol.bottom);
      EXPECT_EQ(mark.label, expected) << mark.labelText.GetString();
      ++placed;
    }
  });
  context->PopFont();
  EXPECT_GE(placed, 4);
}

TEST_F(WaypointLayer, TheNearestShownWaypointIsHitAtAnyViewOfTheSameScale) {
  UseWaypoints({std::begin(kPlaces), std::end(kPlaces)});
  FWaypointLayer layer(nullptr);
  layer.BuildFeatures();
  ViewAbout(FGridPoint(450000, 180000));
  layer.Prepare(context.get());
  ROroFeature* hit = layer.HitTest(context.get(), Pixel("LAS"));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->GetWaypoint().GetLabel(), "LAS");
  EXPECT_EQ(layer.HitTest(context.get(), Pixel("LAS") + FPoint(0, -40)), nullptr);

  // The view moved at the same scale: no rescale, the same feature under the waypoint.
  const FPoint relative = hit->GetPixelPosition();
  ViewAbout(FGridPoint(470000, 160000));
  layer.Prepare(context.get());
  EXPECT_EQ(hit->GetPixelPosition(), relative);
  EXPECT_EQ(layer.HitTest(context.get(), Pixel("LAS")), hit);

  // Filtered out: neither drawn nor hit.
  FStringOption("MAP LAYER FILTERS", "Waypoints", "").SetValue("FfSsTt");
  EXPECT_EQ(layer.OnUpdateHint(context.get(), 21, reinterpret_cast<CObject*>(INT_PTR{9349})), 0x2001u);
  EXPECT_EQ(layer.HitTest(context.get(), Pixel("LAS")), nullptr);
  EXPECT_EQ(layer.HitTest(context.get(), Pixel("MEM"))->GetWaypoint().GetLabel(), "MEM");
  // Hint 21 for another layer changes nothing.
  EXPECT_EQ(layer.OnUpdateHint(context.get(), 21, reinterpret_cast<CObject*>(INT_PTR{9348})), 0u);
}

// A national table: the layer draws and hits its waypoints without a feature each, makes one only
// for a waypoint a caller takes, and gives that same feature again after every redraw, a moved
// view and a forced rescale, while the selection keeps it.
TEST_F(WaypointLayer, ASelectedWaypointOfTenThousandIsTheOneHitAfterRedraws) {
  std::vector<Place> places;
  std::vector<std::string> labels;
  const char* const types[] = {"T", "A", "L"};
  for (int k = 0; k < 10000; ++k) labels.push_back("P" + std::to_string(k));
  for (int k = 0; k < 10000; ++k) {
    places.push_back({labels[static_cast<size_t>(k)].c_str(), labels[static_cast<size_t>(k)].c_str(),
                      51.0 + 0.6 * ((k * 37) % 1000) / 1000.0, -1.6 + 1.0 * ((k * 61) % 997) / 997.0, types[k % 3]});
  }
  UseWaypoints(places);
  FWaypointLayer layer(nullptr);
  layer.BuildFeatures();
  int waypoints = 0;
  ForEachFeature(layer.GetFeatures(), [&](ROroFeature* node) {
    waypoints += dynamic_cast<FWaypointNodeFeature*>(node)->GetWaypointCount();
  });
  EXPECT_EQ(waypoints, 10000);
  const auto made = [&] {
    int count = 0;
    ForEachFeature(layer.GetFeatures(), [&](ROroFeature* node) { count += node->GetChildFeatures().GetCount(); });
    return count;
  };
  const FGridPoint centre = GridOf("P5000");
  ViewAbout(centre);
  Draw(layer);
  EXPECT_EQ(made(), 0);

  ROroFeature* hit = layer.HitTest(context.get(), Pixel("P5000"));
  ASSERT_TRUE(hit);
  const CString label = hit->GetWaypoint().GetLabel();
  const FPoint relative = hit->GetPixelPosition();
  EXPECT_EQ(made(), 1);
  layer.ToggleSelection(hit);
  const auto stillTheOne = [&](const char* step) {
    EXPECT_EQ(layer.HitTest(context.get(), Pixel("P5000")), hit) << step;
    EXPECT_TRUE(layer.GetSelection().FindFeature(hit)) << step;
    EXPECT_TRUE(layer.GetFeatures().FindInTrees(hit, TRUE)) << step;
    EXPECT_EQ(hit->GetWaypoint().GetLabel(), label) << step;
    EXPECT_EQ(hit->GetPixelPosition(), relative) << step;
  };
  Draw(layer);
  layer.DrawSelection(context.get(), context->GetPixelRect());
  stillTheOne("redrawn");
  ViewAbout(FGridPoint(centre.GetX() + 20000, centre.GetY() - 10000));
  Draw(layer);
  ViewAbout(centre);
  Draw(layer);
  stillTheOne("view moved and back");
  EXPECT_EQ(layer.OnUpdateHint(context.get(), 21, reinterpret_cast<CObject*>(INT_PTR{9349})), 0x2001u);
  Draw(layer);
  stillTheOne("rescaled");

  // The circle about it catches the same feature, and features only for what it caught.
  FFeatureList inside;
  const FGridPoint at = hit->GetWaypoint().GetGridPoint();
  ForEachFeature(layer.GetFeatures(), [&](ROroFeature* node) {
    node->CollectFeaturesInCircle(inside, at, FGridPoint(at.GetX() + 1500, at.GetY()), TRUE);
  });
  EXPECT_TRUE(inside.FindFeature(hit));
  EXPECT_GT(inside.GetCount(), 1);
  EXPECT_EQ(made(), inside.GetCount());
}

TEST_F(WaypointLayer, InspectHighlightsTheWaypointUnderThePointerAndTemporaryMakesOne) {
  UseWaypoints({std::begin(kPlaces), std::end(kPlaces)});
  FWaypointLayer layer(nullptr);
  layer.BuildFeatures();
  ViewAbout(FGridPoint(450000, 165000));
  layer.Prepare(context.get());
  FToolManager& tools = *document.GetToolManager();
  tools.SelectTool(FToolManager::kToolInspect, -1, FALSE);
  // Only while the layer is the active one.
  FStringOption("MAP LAYERS", "Active", "").SetValue("Airspace");
  EXPECT_EQ(layer.OnPointerMove(context.get(), Pixel("LAS"), FALSE, FALSE), 0u);
  FStringOption("MAP LAYERS", "Active", "").SetValue("Waypoints");
  EXPECT_EQ(layer.OnPointerMove(context.get(), Pixel("LAS"), FALSE, FALSE), 0x30u);
  ASSERT_EQ(layer.GetHighlight().GetCount(), 1);
  EXPECT_EQ(layer.GetHighlight().GetFeatureAt(0)->GetWaypoint().GetLabel(), "LAS");
  EXPECT_EQ(layer.OnPointerMove(context.get(), Pixel("LAS"), FALSE, FALSE), 0x10u);
  EXPECT_EQ(layer.OnPointerMove(context.get(), Pixel("LAS") + FPoint(0, -40), FALSE, FALSE), 0x20u);
  EXPECT_EQ(layer.GetHighlight().GetCount(), 0);

  // The Temporary tool: a provisional symbol follows the pointer; the click makes W001.
  tools.SelectTool(FToolManager::kToolTemporaryWaypoint, FWaypointLayer::kLayerId, FALSE);
  // The default filter shows turn points already: airfields stay shown.
  EXPECT_EQ(FStringOption("MAP LAYER FILTERS", "Waypoints", "unset").GetValue(), "unset");
  const FPoint spot = Pixel("LAS") + FPoint(-60, -30);
  EXPECT_EQ(layer.OnPointerMove(context.get(), spot, FALSE, FALSE), 0x30u);
  ASSERT_TRUE(layer.GetTransientFeature());
  EXPECT_EQ(layer.GetTransientFeature()->GetWaypoint().GetName(), "tran");
  layer.OnPointerUp(context.get(), spot, FALSE, FALSE);
  EXPECT_EQ(layer.GetTransientFeature(), nullptr);
  EXPECT_EQ(Labels(layer.GetTemporariesNode()), (std::vector<std::string>{"W001"}));
  EXPECT_EQ(Table().GetTemporaryWaypoints().GetCount(), 1);
  tools.ResetTool(FALSE, TRUE);
}

// Editing a temporary waypoint runs the temporary-edit dialog: cancelled, the selection goes;
// deleted, the point goes and the selection stays for the rebuild to drop.
TEST_F(WaypointLayer, EditingATemporaryWaypointRunsTheTemporaryEditDialog) {
  UseWaypoints({std::begin(kPlaces), std::end(kPlaces)});
  Table().GenerateTemporary(FGridPoint(450000, 150000), BoxReportSink());
  FWaypointLayer layer(nullptr);
  layer.BuildFeatures();
  ViewAbout(FGridPoint(450000, 165000));
  layer.Prepare(context.get());
  ROroFeature* made = layer.GetTemporariesNode()->FeatureAt(0);
  ASSERT_NE(made, nullptr);
  std::string caption;
  platform::testing::WhenNextDialogStarts([&](HWND dialog) {
    caption = GetWindowTextOrEmpty(dialog).str();
    return IDCANCEL;
  });
  layer.OnLayerMessage(context.get(), reinterpret_cast<LPARAM>(made));
  EXPECT_EQ(caption, "Edit Temporary");
  EXPECT_EQ(layer.GetSelection().GetCount(), 0);
  platform::testing::WhenNextDialogStarts([](HWND dialog) {
    ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(FTemporaryEditDialog::kDeleteId, BN_CLICKED), 0);
    return IDCANCEL;
  });
  layer.OnLayerMessage(context.get(), reinterpret_cast<LPARAM>(made));
  EXPECT_EQ(Table().GetTemporaryWaypoints().GetCount(), 0);
  EXPECT_EQ(layer.GetSelection().GetCount(), 1);
}

TEST_F(WaypointLayer, TheCircleCollectsWaypointsOnItsEdgeButNoTemporaries) {
  UseWaypoints({std::begin(kPlaces), std::end(kPlaces)});
  const FGridPoint lasham = GridOf("LAS");
  Table().GenerateTemporary(FGridPoint(lasham.GetX() + 1000, lasham.GetY()), BoxReportSink());
  FWaypointLayer layer(nullptr);
  layer.BuildFeatures();
  const FGridPoint membury = GridOf("MEM");
  FFeatureList inside;
  ForEachFeature(layer.GetFeatures(), [&](ROroFeature* node) { node->CollectFeaturesInCircle(inside, lasham, membury, TRUE); });
  std::vector<std::string> labels;
  ForEachFeature(inside, [&](ROroFeature* f) { labels.push_back(f->GetWaypoint().GetLabel().GetString()); });
  std::sort(labels.begin(), labels.end());
  // Membury lies on the edge; Rivar Hill is nearer; the temporary W001 beside Lasham is left out.
  EXPECT_EQ(labels, (std::vector<std::string>{"LAS", "MEM", "RIV"}));
  // Collected again into the selection, each goes in once.
  ForEachFeature(layer.GetFeatures(), [&](ROroFeature* node) { node->CollectFeaturesInCircle(inside, lasham, membury, TRUE); });
  EXPECT_EQ(inside.GetCount(), 3);
}

TEST_F(WaypointLayer, TheFilterCyclesAndHintsForOtherLayersAreIgnored) {
  const FStringOption filter("MAP LAYER FILTERS", "Waypoints", FWaypointLayer::kDefaultFilter);
  const std::vector<std::pair<const char*, const char*>> cycle = {
      {"FfSsTt", "ADFfHLPSsTtXYyZz2"},
      {"ADFfHLPSsTtXYyZz2", "ADHLPXYyZz2"},
      {"ADHLPXYyZz2", "FfSsTt"},
      {"T", "ADFfHLPSsTtXYyZz2"},
  };
  for (const auto& [from, to] : cycle) {
    filter.SetValue(from);
    FWaypointLayer::CycleFilter();
    EXPECT_EQ(filter.GetValue(), to) << from;
  }
  FWaypointLayer layer(nullptr);
  EXPECT_EQ(layer.OnUpdateHint(nullptr, 17, reinterpret_cast<CObject*>(INT_PTR{9350})), 0u);
  EXPECT_EQ(filter.GetValue(), "ADFfHLPSsTtXYyZz2");
  EXPECT_EQ(layer.OnUpdateHint(nullptr, 17, reinterpret_cast<CObject*>(INT_PTR{9349})), 0x2001u);
  EXPECT_EQ(filter.GetValue(), "ADHLPXYyZz2");
}

TEST_F(WaypointLayer, TheSampleShowsThreeWaypointsAndIsNeverHidden) {
  ViewAbout(FGridPoint(0, 0), 16);
  FWaypointSampleLayer sample(context.get());
  ASSERT_EQ(sample.GetFeatureCount(), 3);
  std::vector<std::string> names;
  ForEachFeature(sample.GetFeatures(), [&](ROroFeature* f) { names.push_back(f->GetWaypoint().GetName().GetString()); });
  EXPECT_EQ(names, (std::vector<std::string>{"WPT-T", "WPT-TL", "WPT-TA"}));
  EXPECT_FALSE(sample.IsHidden(-1));
  sample.DrawFeatures(context.get(), context->GetPixelRect());
  Save("waypoint_sample.png");
  // The airfield's runway at the third point.
  const FPoint airfield(kWidth * 62 / 100, kHeight * 33 / 100);
  EXPECT_GT(InkIn(FRect(airfield.x - 6, airfield.y - 6, airfield.x + 6, airfield.y + 6), {RGB(255, 255, 255)}), 10);
}

TEST_F(WaypointLayer, TheMainMapAndItsCopyHaveTheWaypointLayer) {
  UseWaypoints({std::begin(kPlaces), std::end(kPlaces)});
  InstallWaypointLayerPlaces();
  const FMasterLayerPlaces& places = GetMasterLayerPlaces();
  ASSERT_TRUE(places.waypoints && places.copyWaypoints);
  std::unique_ptr<ROroLayer> copy(places.copyWaypoints());
  ASSERT_TRUE(dynamic_cast<FWaypointLayer*>(copy.get()));
  EXPECT_GE(copy->GetFeatureCount(), 3);
  std::unique_ptr<ROroLayer> main(places.waypoints(nullptr));
  EXPECT_EQ(main->GetFeatureCount(), copy->GetFeatureCount());
}

}  // namespace
