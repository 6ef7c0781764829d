/*
 * Scales, draws, hit-tests and collects waypoint marks grouped by tile or chart. ScaleFeature must
 * come before drawing: it sets the marks' pixel extents, their union in symbolExtent_ and the
 * scale in nodeScale_, and DrawChildren refuses to draw when that scale differs from the
 * context's. Adding a waypoint or emptying the node zeroes nodeScale_, so the next ScaleFeature
 * does its work again. Features are made through FeatureFor, whether at once by MakeFeature or on
 * demand by FeatureAt. The subclasses supply the bounds, the frame and the name.
 */
#include "waypoints_ui/waypoint_node_feature.h"

#include <new>
#include <vector>

#include "charts/chart.h"
#include "charts/oro_tile.h"
#include "foundation/reporting.h"
#include "graphics/oro_context.h"
#include "map/map_describers.h"
#include "map/map_document.h"
#include "map/string_ids.h"
#include "messages/plural.h"
#include "messages/str_build.h"
#include "messages/title_case.h"
#include "messages/trace_format.h"
#include "waypoints/string_ids.h"
#include "waypoints_ui/waypoint_document.h"
#include "waypoints_ui/waypoint_layer.h"
#include "waypoints_ui/waypoint_layer_flags.h"
#include "waypoints_ui/waypoint_map_feature.h"
#include "waypoints/waypoints.h"
#include "waypoints/waypoints_describers.h"

namespace {

constexpr char kTitleAcronyms[] = "EW,IGC,GIS,MID,MIF,CSV,ESRI,XML,JPEG,TIF,KML,CUP";

// The document's symbol size at the context's scale step; 0 past the table.
LONG SymbolSizeFor(const ROroContext* context) {
  const ROroDocument* document = GetActiveMapDocument();
  const int step = context->GetScaleStep();
  if (!document || step < 0 || step >= document->GetSymbolSizes().GetCount()) return 0;
  return document->GetSymbolSizes().GetValueAt(step);
}

// The pixel transform of the frame at the context's scale: the frame's north-west corner on the
// pixel raster is its origin.
ROroTransform FrameTransform(const ROroContext* context, const FGridRect& frame) {
  return ROroTransform(frame, context->GetScale(), context->GetYSign());
}

FPoint FrameOrigin(const ROroContext* context, const FGridRect& frame) {
  if (frame.IsUndefined()) return FPoint();
  return context->GridToPixel(FrameTransform(context, frame).GetOrigin());
}

// The waypoint and the node, for a report. Copied for the report only: a national table adds
// tens of thousands of waypoints at a time.
CString DescribeIn(const FWaypoint& waypoint, const FWaypointNodeFeature& node) {
  FWaypoint copy(waypoint);
  return StrJoin(copy.Dump(StrDescribeWaypoint(waypoint)), StrDescribeMapFeatureFields(node));
}

}  // namespace

// Shares FrameOrigin with DrawChildren, so both count from the same pixel for the same chart.
FPoint WaypointChartOrigin(const ROroContext* context, const FChart* chart) {
  if (!context || !chart) return FPoint();
  return FrameOrigin(context, chart->GetGridRect());
}

FWaypointNodeFeature::FWaypointNodeFeature(ROroLayer* layer) : ROroFeature(layer, FGridPoint(), nullptr) {}

void FWaypointNodeFeature::NameAfter(const CString& title) {
  SetName(StrTitleCaseKeepingText(StrLoad(kIdsWaypointsWord), kTitleAcronyms) + " - " + title);
  // Built from GetName(), so the node's own name must be set first.
  children_.GetItem().SetName(GetName() + " " + StrPluralFromId(kIdsFeatureWord));
}

void FWaypointNodeFeature::ScaleFeature(ROroContext* context, const FGridRect& area) {
  (void)area;
  const FGridRect bounds = GetNodeBounds();
  const FGridRect frame = GetFrameRect();
  if (!context || bounds.IsUndefined() || frame.IsUndefined()) return;
  const double scale = context->GetMetresPerPixelX();
  // An exact comparison is enough, since nodeScale_ is a stored copy of an earlier value from the
  // same call.
  if (nodeScale_ == scale && !(context->GetFlags() & waypoint_layer::kContextForceRescale)) return;
  // Cleared before the view test: a node that returns below as out of view keeps scale 0 and is
  // tried again on the next call, even at the same scale.
  nodeScale_ = 0;
  symbolExtent_ = FGridRect();
  // Symbols and labels of waypoints just outside the view still reach into it.
  const double size = static_cast<double>(SymbolSizeFor(context)) * scale;
  FGridRect reach = bounds;
  // With a 16 pixel symbol at 50 metres per pixel, size is 800 and Inflate gets 1600 and 800. A
  // symbol size of 0 leaves the bounds as they are.
  reach.Inflate(2 * size, size);
  if (!FGridRect::Intersects(reach, context->GetGridRect(), TRUE)) return;
  const ROroTransform transform = FrameTransform(context, frame);
  // The marks are scaled in a context of their own whose transform starts at the frame's corner,
  // which keeps their pixel positions independent of where the view lies.
  ROroContext children(*context, &transform, nullptr, nullptr);
  children.PushModifiedFlags(kContextDrawAll, 0);
  const FGridRect childArea = children.GetGridRect();
  FRect extent;
  for (FWaypointMark& mark : marks_) {
    mark.Scale(&children, childArea, mark.GetGridPoint());
    if (mark.extent.IsUndefined()) continue;
    if (extent.IsUndefined()) {
      extent = mark.extent;
    } else {
      extent.Include(mark.extent);
    }
  }
  children_.ScaleFeatures(&children, FALSE, nullptr);
  children.PopFlags();
  // Kept in grid units so that DrawChildren can test it against a view moved since. If no mark has
  // an extent it stays undefined, yet the scale is still recorded and the loop is not repeated at
  // this scale.
  if (!extent.IsUndefined()) symbolExtent_ = transform.PixelRectToGrid(extent);
  nodeScale_ = scale;
}

bool FWaypointNodeFeature::DrawChildren(ROroContext* context, bool shading, const char* site) {
  const FGridRect frame = GetFrameRect();
  if (!context || !context->GetDC() || GetNodeBounds().IsUndefined() || frame.IsUndefined()) return false;
  // Tested before the scale, so a node that was out of view when scaled, with scale 0 and no
  // extent, leaves here without a report. AddWaypoint keeps the old extent, so a draw before the
  // next ScaleFeature can get as far as the report below.
  if (symbolExtent_.IsUndefined() || !FGridRect::Intersects(symbolExtent_, context->GetGridRect(), TRUE)) return false;
  if (nodeScale_ != context->GetMetresPerPixelX()) {
    ReportLogic(site, StrJoin(StrTraceDouble(context->GetMetresPerPixelX()), StrTraceDouble(nodeScale_),
                              StrDescribeMapContext(context), StrDescribeMapFeatureFields(*this)));
    return false;
  }
  const FPoint origin = FrameOrigin(context, frame);
  FRect clip = context->GetPixelRect();
  // The clip moves into the marks' coordinates. With the frame's origin at (100, 40), a view
  // spanning 0 to 800 across becomes -100 to 700, and a mark at (10, 10) is drawn at (110, 50).
  clip.OffsetBy(FPoint(-origin.x, -origin.y));
  context->PushWindowOrigin(FPoint(-origin.x, -origin.y));
  const FWaypointDocument* document = GetWaypointDocument();
  for (FWaypointMark& mark : marks_) {
    if (shading) {
      DrawWaypointMarkShading(layer_, context, mark, document);
    } else {
      DrawWaypointMark(layer_, context, clip, mark, &mark.kept, document);
    }
  }
  context->PopWindowOrigin();
  return true;
}

void FWaypointNodeFeature::Draw(ROroContext* context, const FRect& pixels) {
  (void)pixels;
  DrawChildren(context, false, "WptNdeFeat:DrwFeat:E001");
}

int FWaypointNodeFeature::DrawShading(ROroContext* context, const FRect& pixels) {
  (void)pixels;
  return DrawChildren(context, true, "WptNdeFeat:DrwShdng:E001") ? 1 : 0;
}

void FWaypointNodeFeature::CollectFeaturesInCircle(FFeatureList& list, const FGridPoint& centre,
                                                   const FGridPoint& edge, BOOL unique) {
  if (centre.IsUndefined() || edge.IsUndefined()) return;
  // The edge point sets the radius, and a waypoint exactly on the circle is included.
  const double radius = centre.DistanceTo(edge);
  const FWaypointDocument* document = GetWaypointDocument();
  const FWaypoints* table = document ? document->GetChartWaypoints() : nullptr;
  for (int i = 0; i < GetWaypointCount(); ++i) {
    const FWaypointMark& mark = marks_[static_cast<size_t>(i)];
    if (centre.DistanceTo(mark.GetGridPoint()) > radius) continue;
    // Checked before FeatureAt so that no feature is made for a temporary waypoint. Without a
    // table nothing counts as temporary.
    if (table && table->IsTemporary(FWaypoint(FGeoPoint(), mark.GetGridPoint(), mark.labelText, CString()))) continue;
    PWaypointFeature* feature = FeatureAt(i);
    if (!feature) continue;
    if (unique) {
      list.AddUnique(feature);
    } else {
      list.Append(feature);
    }
  }
}

bool FWaypointNodeFeature::AddWaypoint(const FWaypoint& waypoint, const CString& typeText, LONG record) {
  const FGridRect bounds = GetNodeBounds();
  // Undefined bounds refuse the waypoint without a report, unlike a point outside defined bounds.
  if (bounds.IsUndefined()) return false;
  if (!bounds.Contains(waypoint.GetGridPoint())) {
    ReportLogic("WptNdeFeat:MkeFeat1:E001", DescribeIn(waypoint, *this));
    return false;
  }
  marks_.emplace_back(waypoint, typeText, record);
  // The new mark has not been scaled yet, so the node must be rescaled even at an unchanged scale.
  nodeScale_ = 0;
  return true;
}

PWaypointFeature* FWaypointNodeFeature::MakeFeature(const FWaypoint& waypoint, const CString& typeText) {
  // The new mark is the last one. Its waypoint is already at hand, which spares the table lookup
  // FeatureAt makes.
  return AddWaypoint(waypoint, typeText) ? FeatureFor(GetWaypointCount() - 1, waypoint) : nullptr;
}

// This may move the marks in memory, as may adding one beyond the reserved room, so a reference
// from GetMarkAt must not be held across either.
void FWaypointNodeFeature::FinishWaypoints() { marks_.shrink_to_fit(); }

PWaypointFeature* FWaypointNodeFeature::FeatureAt(int index) {
  if (index < 0 || index >= GetWaypointCount()) return nullptr;
  const FWaypointMark& mark = marks_[static_cast<size_t>(index)];
  return mark.feature ? mark.feature : FeatureFor(index, mark.FindWaypoint(FWaypointLayer::GetChartWaypoints()));
}

PWaypointFeature* FWaypointNodeFeature::FeatureFor(int index, const FWaypoint& waypoint) {
  FWaypointMark& mark = marks_[static_cast<size_t>(index)];
  if (mark.feature) return mark.feature;
  // A failed allocation gives null instead of an exception. The mark stays without a feature, and
  // a later request tries again.
  auto* feature = new (std::nothrow) PWaypointFeature(layer_, mark, waypoint);
  if (!feature) {
    ReportMemory("WptNdeFeat:MkeFeat1:E002", DescribeIn(waypoint, *this));
    return nullptr;
  }
  children_.Append(feature);
  mark.feature = feature;
  return feature;
}

ROroFeature* FWaypointNodeFeature::HitWaypoint(LONG& best, const FPoint& pixel) {
  int nearest = -1;
  for (int i = 0; i < GetWaypointCount(); ++i) {
    const LONG distance = marks_[static_cast<size_t>(i)].HitDistance(pixel);
    // A negative best means nothing has been hit so far. With best 5 and distances 7, 3 and 3, the
    // second mark wins: 7 is too far, and the last 3 is not strictly nearer.
    if (distance >= 0 && (distance < best || best < 0)) {
      best = distance;
      nearest = i;
    }
  }
  // Only the winning mark gets a feature; the others are compared by distance alone.
  ROroFeature* result = nearest >= 0 ? FeatureAt(nearest) : nullptr;
  const LONG distance = HitDistance(pixel);
  // The node itself is returned only when strictly nearer than the best mark, so a tie goes to the
  // waypoint.
  if (distance >= 0 && (distance < best || best < 0)) {
    best = distance;
    result = this;
  }
  return result;
}

void FWaypointNodeFeature::RemoveChildren() {
  // Each feature made is held both here and by its mark, so the two lists are emptied together.
  children_.RemoveAll();
  // Swapping with an empty vector also releases the storage, which clear() would keep.
  std::vector<FWaypointMark>().swap(marks_);
  nodeScale_ = 0;
  symbolExtent_ = FGridRect();
}

FWaypointTileFeature::FWaypointTileFeature(ROroLayer* layer, ROroTile* tile)
    : FWaypointNodeFeature(layer), tile_(tile) {
  // Without a tile the node stays unnamed and its bounds undefined, so AddWaypoint refuses every
  // waypoint.
  if (tile_) NameAfter(tile_->GetTileName());
}

FGridRect FWaypointTileFeature::GetNodeBounds() const { return tile_ ? tile_->GetTileRect() : FGridRect(); }

// The frame is the whole chart's rectangle, not the tile's, so the tiles of one chart share a
// pixel origin.
FGridRect FWaypointTileFeature::GetFrameRect() const {
  const FChart* chart = tile_ ? tile_->GetChart() : nullptr;
  return chart ? chart->GetGridRect() : FGridRect();
}

FWaypointChartFeature::FWaypointChartFeature(ROroLayer* layer, const FChart* chart)
    : FWaypointNodeFeature(layer), chart_(chart) {
  if (chart_) NameAfter(chart_->GetName());
}

// A chart without a projection gives undefined bounds: the node then takes no waypoints and is
// neither scaled nor drawn.
FGridRect FWaypointChartFeature::GetNodeBounds() const {
  if (!chart_ || !chart_->GetProjection()) return FGridRect();
  const FGridRect bounds = chart_->GetProjectionGridRect();
  return bounds.IsUndefined() ? FGridRect() : bounds;
}

FGridRect FWaypointChartFeature::GetFrameRect() const { return chart_ ? chart_->GetGridRect() : FGridRect(); }
