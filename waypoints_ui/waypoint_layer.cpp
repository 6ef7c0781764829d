/*
 * Groups the current chart's waypoint records into feature nodes, scales and draws them, and turns
 * hints and messages into rebuilds, redraws or dialogs. BuildFeatures makes the nodes from the
 * table, and Prepare then scales them to a context before they are drawn. Temporary waypoints hang
 * under a node of their own, which RefreshTemporaries refills without touching the rest. The
 * pointer to that node is cleared wherever the features are removed for a rebuild or a hint, and
 * is looked up in the feature list before use. Messages carry features as bare pointers that may
 * be older than the last rebuild, so the handlers search the tree for them first.
 */
#include "waypoints_ui/waypoint_layer.h"

#include <cstdint>
#include <new>
#include <unordered_map>
#include <vector>

#include "charts/chart.h"
#include "charts/chart_tile_manager.h"
#include "charts/charts_describers.h"
#include "charts/oro_tile.h"
#include "foundation/reporting.h"
#include "graphics/oro_context.h"
#include "graphics/symbol_image.h"
#include "map/map_describers.h"
#include "map/map_document.h"
#include "map/oro_window.h"
#include "map/posted_feature.h"
#include "messages/private_messages.h"
#include "messages/str_build.h"
#include "messages/update_hints.h"
#include "platform/mfc/win_app.h"
#include "platform/mfc/wnd.h"
#include "platform/win/message_pointer.h"
#include "storage/storage_describers.h"
#include "waypoints_ui/temporary_edit_dialog.h"
#include "waypoints_ui/waypoint_inspect_dialog.h"
#include "waypoints_ui/waypoint_layer_flags.h"
#include "waypoints_ui/waypoint_map_feature.h"
#include "waypoints_ui/waypoint_node_feature.h"
#include "waypoints_ui/waypoint_document.h"
#include "waypoints_ui/waypoint_record_dialog.h"
#include "waypoints/waypoint_table_cursor.h"
#include "waypoints/waypoints.h"

namespace {

constexpr DWORD kLayerFixedGroup = 0x10000000;
constexpr DWORD kLayerRedrawSelections = 8;
constexpr DWORD kLayerRedrawAllFull = 0x2001;

using namespace waypoint_layer;

// For these hints the object argument is a layer id cast to a pointer, so it is compared as a
// number and not dereferenced.
bool IsForLayer(const CObject* data, LONG id) { return reinterpret_cast<std::intptr_t>(data) == id; }

}  // namespace

FWaypointLayer::FWaypointLayer(ROroWindow* window) : ROroLayer(window, kLayerId, 0) {
  SetLayerFlags(GetLayerFlags() | kLayerFixedGroup);
}

FWaypointLayer::~FWaypointLayer() { RemoveAllFeatures(FALSE); }

// Looked up through the waypoint document at each call and not kept, so callers test for null each
// time.
FWaypoints* FWaypointLayer::GetChartWaypoints() {
  const FWaypointDocument* document = GetWaypointDocument();
  return document ? document->GetChartWaypoints() : nullptr;
}

const FChart* FWaypointLayer::GetCurrentChart() {
  const ROroDocument* document = GetActiveMapDocument();
  return document ? document->GetCurrentChart() : nullptr;
}

// --- Features.

void FWaypointLayer::BuildFeatures() {
  // Both are needed before anything is removed: when either is null the features built earlier
  // stay as they are.
  const FChart* chart = GetCurrentChart();
  FWaypoints* table = GetChartWaypoints();
  if (!chart || !table) return;
  RemoveAllFeatures(TRUE);
  // This pointer and the hit feature may refer to features just removed, so both are dropped
  // before anything reads them.
  temporaries_ = nullptr;
  SetHitFeature(nullptr);
  std::unordered_map<DWORD, FWaypointTileFeature*> tiles;
  if (const FChartTileManager* manager = chart->GetTileManager()) {
    for (ROroTile* tile : manager->GetTiles()) {
      auto* node = new (std::nothrow) FWaypointTileFeature(this, tile);
      if (!node) {
        ReportMemory("WptLyr:BldFeats:E001", StrJoin(StrDescribeFeature(tile), StrDescribeMapLayerFields(*this)));
        return;
      }
      InsertFeature(node, FALSE);
      // A tile is filed under the cell of its bottom-left corner, so the key of a point in that
      // cell finds the tile's node without a search through the tiles.
      tiles[chart->GetCellKey(tile->GetTileRect().GetBottomLeft())] = node;
    }
  }
  auto* chartNode = new (std::nothrow) FWaypointChartFeature(this, chart);
  if (!chartNode) {
    ReportMemory("WptLyr:BldFeats:E002", StrJoin(StrDescribeChart(chart), StrDescribeMapLayerFields(*this)));
    return;
  }
  InsertFeature(chartNode, FALSE);
  const FGridRect extent = chart->GetGridRect();
  // Each record's node first, so that every node's marks are made once in room of their number:
  // a national table's marks copied as their arrays grow were a good share of the start.
  std::vector<FWaypointNodeFeature*> nodes;
  std::unordered_map<FWaypointNodeFeature*, size_t> counts;
  for (FWaypointTableCursor cursor(table); cursor.Next();) {
    const FGridPoint point = cursor.GetWaypointGridPoint();
    FWaypointNodeFeature* node = chartNode;
    // A point of the chart whose cell has no tile (a tile list short of the extent, a point on
    // the chart's north or east edge) goes to the chart node.
    if (!point.IsUndefined() && extent.Contains(point)) {
      const auto found = tiles.find(chart->GetCellKey(point));
      // The cell key alone does not settle it: the node must also contain the point, or the record
      // stays with the chart node.
      if (found != tiles.end() && found->second->GetNodeBounds().Contains(point)) node = found->second;
    }
    // Records falling in tile A, outside the chart and in tile A again give nodes {A, chart, A}
    // and counts of 2 for A and 1 for the chart.
    nodes.push_back(node);
    ++counts[node];
  }
  for (const auto& [node, count] : counts) node->ReserveWaypoints(count);
  size_t index = 0;
  // Records and nodes are paired by position alone, so this pass must walk the table in the same
  // order as the first. The index test ends it should the table yield more records than before.
  for (FWaypointTableCursor cursor(table); cursor.Next() && index < nodes.size(); ++index)
    nodes[index]->AddWaypoint(cursor.GetWaypoint(), cursor.GetTypeLetters(), cursor.GetRecordNumber());
  // Empty nodes are noted during the walk and taken out after it, because removing one inside
  // ForEachFeature would change the list being walked.
  std::vector<ROroFeature*> empty;
  ForEachFeature(GetFeatures(), [&](ROroFeature* feature) {
    auto* node = static_cast<FWaypointNodeFeature*>(feature);
    node->FinishWaypoints();
    if (node->GetWaypointCount() == 0) empty.push_back(node);
  });
  for (auto it = empty.rbegin(); it != empty.rend(); ++it) delete TakeFeature(*it);
  // Made after the empty nodes are gone: it starts with no waypoints itself and must stay for
  // RefreshTemporaries to fill.
  auto* temporaries = new (std::nothrow) FWaypointChartFeature(this, chart);
  if (!temporaries) {
    ReportMemory("WptLyr:BldFeats:E003", StrJoin(StrDescribeChart(chart), StrDescribeMapLayerFields(*this)));
    return;
  }
  // The node must be in the list and temporaries_ set before the refresh, which otherwise finds no
  // node and reports E001.
  AddFeatureToBoth(temporaries);
  temporaries_ = temporaries;
  RefreshTemporaries();
}

FWaypointChartFeature* FWaypointLayer::GetTemporariesNode() const {
  return temporaries_ && GetFeatures().FindFeature(temporaries_) ? temporaries_ : nullptr;
}

void FWaypointLayer::RefreshTemporaries() {
  FWaypoints* table = GetChartWaypoints();
  if (!table) return;
  FWaypointChartFeature* node = GetTemporariesNode();
  if (!node) {
    ReportLogic("WptLyr:RfshTemps:E001", StrJoin(StrDescribeRecordTable(table), StrDescribeMapLayerFields(*this)));
    return;
  }
  // The lists that share the old features must not keep them.
  bool highlighted = false;
  // Toggling a selected child takes it out of the selection. A highlighted one is just noted here,
  // as the highlight is cleared as a whole after the walk, other waypoints' included.
  ForEachFeature(node->GetChildFeatures(), [&](ROroFeature* child) {
    if (GetSelection().FindFeature(child)) ToggleSelection(child);
    if (GetHighlight().FindFeature(child)) highlighted = true;
    if (IsHitFeature(child)) SetHitFeature(nullptr);
  });
  if (highlighted) SetHighlight(nullptr);
  node->RemoveChildren();
  FWaypointList& temporary = table->GetTemporaryWaypoints();
  for (int i = 0; i < static_cast<int>(temporary.GetCount()); ++i) {
    if (const FWaypoint* waypoint = temporary.GetWaypointAt(i)) node->AddWaypoint(*waypoint, "T");
  }
}

void FWaypointLayer::Prepare(ROroContext* context) {
  if (!context) return;
  ClearTransients(FALSE);
  BuildSymbolImages(context);
  context->PushFont(FindFont(context));
  PushStyle(context);
  const FGridRect area = context->GetGridRect();
  ForEachFeature(GetFeatures(), [&](ROroFeature* node) { node->ScaleFeature(context, area); });
  PopStyle(context);
  context->PopFont();
}

int FWaypointLayer::DrawFeatures(ROroContext* context, const FRect& pixels) {
  // Nothing is drawn when both tests say hidden; if one of them is false the nodes are drawn.
  if (!context || (IsHidden(-1) && IsHidden(kLayerTask))) return 0;
  PushStyle(context);
  // The bit is kContextNoShading. Shading runs over all nodes before the first symbol is drawn, so
  // one node's shading cannot cover another's symbols.
  if (!(context->GetFlags() & 0x80)) {
    ForEachFeature(GetFeatures(), [&](ROroFeature* node) { node->DrawShading(context, pixels); });
  }
  context->PushFont(FindFont(context));
  ForEachFeature(GetFeatures(), [&](ROroFeature* node) { node->Draw(context, pixels); });
  context->PopFont();
  PopStyle(context);
  return 0;
}

int FWaypointLayer::DrawSelection(ROroContext* context, const FRect& pixels) {
  (void)pixels;
  if (!context || (IsHidden(-1) && IsHidden(kLayerTask)) || !GetCurrentChart()) return 0;
  PushStyle(context);
  context->PushFont(FindFont(context));
  const FPoint origin = GetChartOrigin(context);
  // Features hold pixels relative to the chart origin. With the origin at (300, 200) the window
  // origin becomes (-300, -200), and a feature at (10, 20) lands on view pixel (310, 220). The
  // clip moves the same way: a view from 0 to 800 across becomes -300 to 500.
  context->PushWindowOrigin(FPoint(-origin.x, -origin.y));
  FRect clip = context->GetPixelRect();
  clip.OffsetBy(FPoint(-origin.x, -origin.y));
  ForEachFeature(GetSelection(), [&](ROroFeature* feature) { feature->DrawSelected(context, clip); });
  context->PopWindowOrigin();
  context->PopFont();
  PopStyle(context);
  return 0;
}

DWORD FWaypointLayer::OnUpdateHint(ROroContext* context, LPARAM hint, CObject* data) {
  // A new filter or style leaves the scale unchanged, and nodes at an unchanged scale are rescaled
  // only under this flag. The context is used untested, so callers check it first.
  const auto prepareRescaled = [&] {
    context->PushModifiedFlags(kContextForceRescale, 0);
    Prepare(context);
    context->PopFlags();
  };
  // The low 16 bits choose the case; the upper ones are ignored here.
  switch (hint & 0xFFFF) {
    case kHintDialogClosed:
      if (!IsForLayer(data, kLayerId)) return 0;
      ClearSelection(context);
      ClearTransients(FALSE);
      return kLayerRedrawSelections;
    case kHintLayerFilter:
      if (!IsForLayer(data, kLayerId)) return 0;
      CycleFilter();
      // The filter has moved on even without a context; just the rescaling needs one.
      if (context) prepareRescaled();
      return kLayerRedrawAllFull;
    case kHintLayerColour:
      if (IsForLayer(data, kLayerId) || IsForLayer(data, kLayerTask)) Prepare(context);
      return 0;
    case kHintLayerStyle:
      if (!IsForLayer(data, kLayerId) || !context) return 0;
      prepareRescaled();
      return kLayerRedrawAllFull;
    case kHintFeaturesGone:
      RemoveAllFeatures(TRUE);
      temporaries_ = nullptr;
      SetHitFeature(nullptr);
      return 0;
    case kHintFlightOpened:
    case kHintFlightsChanged:
      RefreshTemporaries();
      return 0;
    case kHintWaypointsChanged:
      // The rebuild comes first, since the new features have no pixels for this context until
      // Prepare scales them.
      BuildFeatures();
      Prepare(context);
      return kLayerRedrawAllFull;
    default:
      return 0;
  }
}

BOOL FWaypointLayer::ShowRecord(LONG recordNumber) {
  FWaypoints* table = GetChartWaypoints();
  ROroWindow* window = GetWindow();
  if (!table || !window) return FALSE;
  const FWaypoint waypoint = table->GetWaypointAt(recordNumber);
  // A record without a waypoint or a point leaves the map where it is, yet still counts as taken.
  if (!waypoint.IsUndefined() && !waypoint.GetGridPoint().IsUndefined()) window->ZoomPoint(waypoint.GetGridPoint(), 16, 0);
  return TRUE;
}

FGridRect FWaypointLayer::GetItemBounds(ROroContext* context, const FGridRect& rect) {
  FGridRect result = rect;
  if (!context || rect.IsUndefined()) return result;
  const FWaypoint scratch(FGeoPoint(), rect.GetCentre(), "WWWWWWWW", "WWWWWWWW");
  // A feature on the stack, outside the layer's lists, is scaled just to measure it with the
  // layer's font and style. If it comes out 60 pixels wide at 10 metres a pixel, the rectangle is
  // inflated by 600.
  PWaypointFeature feature(this, scratch, CString());
  context->PushFont(FindFont(context));
  PushStyle(context);
  feature.ScaleFeature(context, rect);
  PopStyle(context);
  context->PopFont();
  const FRect& pixels = feature.GetPixelRect();
  if (pixels.IsUndefined()) return result;
  const double width = static_cast<double>(pixels.right - pixels.left) * context->GetMetresPerPixelX();
  const double height = static_cast<double>(pixels.bottom - pixels.top) * context->GetMetresPerPixelY();
  result.Inflate(width, context->IsMappedMode() ? -height : height);
  return result;
}

// --- Inspection and editing.

void FWaypointLayer::OnLayersMessage(ROroContext* context, WPARAM wParam, LPARAM lParam) {
  // A feature built since the post may have taken the posted address: the serial tells.
  auto* posted = platform::PostedPointer<ROroFeature>(lParam);
  // A null feature goes through without a lookup: it stands for a click on bare map and clears the
  // inspection.
  if (posted && !FindPostedFeature(GetFeatures(), posted, wParam)) return;
  OnInspectFeature(context, PostedLayerId(wParam), posted);
}

void FWaypointLayer::OnLayerMessage(ROroContext* context, LPARAM lParam) {
  EditFeature(context, platform::PostedPointer<ROroFeature>(lParam));
}

void FWaypointLayer::OnInspectFeature(ROroContext* context, LONG layerId, ROroFeature* feature) {
  if (layerId != kLayerId || !context) return;
  // A feature posted before the layer was rebuilt is no longer the layer's.
  if (feature && !GetFeatures().FindInTrees(feature, TRUE)) return;
  SelectFeature(context, feature, TRUE);
  // An open inspector gets the feature by message and no second dialog is made. Null is posted as
  // well, which closes it.
  if (CWnd* window = GetLayerWindow(-1)) {
    window->PostMessage(WM_INSPECT_FEATURE, 0, reinterpret_cast<LPARAM>(feature));
    return;
  }
  if (!feature) return;
  // The dialog opens on the side of the map away from the point.
  CWnd* map = context->GetWindow();
  FPoint screen = context->GridToPixel(feature->GetWaypoint().GetGridPoint());
  if (map && map->GetSafeHwnd()) map->ClientToScreen(&screen);
  const CWnd* main = AfxGetMainWnd();
  RECT area{};
  if (main && main->GetSafeHwnd()) ::GetWindowRect(main->GetSafeHwnd(), &area);
  // Both sides are in screen coordinates. For a main window from 100 to 900 the middle is 500: a
  // point at 620 puts the dialog at the top, one at 500 or higher up at the bottom.
  const DWORD side = screen.y > area.top + (area.bottom - area.top) / 2 ? FDialog::kPlaceTop : FDialog::kPlaceBottom;
  FWaypointInspectDialog::Open(feature, side, map ? map->GetSafeHwnd() : nullptr);
}

void FWaypointLayer::EditFeature(ROroContext* context, ROroFeature* feature) {
  FWaypoints* table = GetChartWaypoints();
  if (!context || !feature || !table || !GetFeatures().FindInTrees(feature, TRUE)) return;
  // Copied before a modal dialog runs, since messages are still handled meanwhile and a rebuild
  // could remove the feature.
  const FWaypoint waypoint = feature->GetWaypoint();
  if (table->IsTemporary(waypoint)) {
    SelectFeature(context, feature, TRUE);
    FTemporaryEditDialog dialog(waypoint);
    // The three named results leave the selection alone; any other clears it.
    switch (dialog.DoModal()) {
      case FTemporaryEditDialog::kChanged:
      case FTemporaryEditDialog::kDeleted:
      case FTemporaryEditDialog::kConverted: break;
      default: ClearSelection(context);
    }
    return;
  }
  CWnd* inspector = GetLayerWindow(-1);
  if (inspector) inspector->ShowWindow(SW_HIDE);
  FWaypointEditDialog dialog(waypoint, FWaypointRecordDialog::kModeEdit);
  dialog.DoModal();
  if (inspector && inspector->GetSafeHwnd()) inspector->ShowWindow(SW_SHOW);
}
