// The backdrop feature tree: building it from the sublayers and walking only the part that
// serves the context's scale.
#include <algorithm>
#include <new>
#include <vector>

#include "charts/chart.h"
#include "charts/oro_tile.h"
#include "foundation/definition_set.h"
#include "foundation/main_window_progress.h"
#include "foundation/nested_csv_list.h"
#include "foundation/reporting.h"
#include "geo/scale_list.h"
#include "graphics/oro_context.h"
#include "map/backdrop_entity.h"
#include "map/backdrop_features.h"
#include "map/map_document.h"
#include "messages/private_messages.h"
#include "platform/mfc/win_app.h"
#include "platform/mfc/wnd.h"

namespace {

void SendStep(CWnd* progress) {
  if (progress) {
    progress->SendMessage(WM_PROGRESS_STEP, 0, 1);
  } else {
    SendProgressStep(1);
  }
}

// A scale equal to the boundary counts as a chart scale, so each scale belongs to exactly one
// side.
BOOL AtChartScale(const ROroContext& context) { return context.GetScale().GetValue() >= kChartImageScale; }

// Every image of the kind below the sublayer, by map scale on its side of the 512 boundary.
template <class Image>
std::vector<ROroFeature*> BuildImageFeatures(ROroLayer* layer, FBackdropEntity* sublayer, DWORD kind, BOOL chartScales) {
  std::vector<ROroFeature*> made;
  const ROroDocument* document = GetActiveMapDocument();
  // Without a document, a sublayer or its chart the vector returned is empty, and the caller
  // appends nothing.
  if (!document || !sublayer || !sublayer->GetChart()) return made;
  FGridList images;
  sublayer->CollectByKind(images, kind, 0, 0);
  const FScaleList& scales = document->GetMapScales();
  for (int i = 0; i < static_cast<int>(scales.GetCount()); ++i) {
    const FScale scale = scales.GetScaleAt(i);
    // Tile features pass FALSE and take the scales below the boundary, chart image features pass
    // TRUE and take the rest, so no map scale is built on both sides.
    if ((scale.GetValue() >= kChartImageScale) != chartScales) continue;
    auto* image = dynamic_cast<FBackdropEntity*>(images.FindForScale(scale));
    if (!image) continue;
    // There is one feature per map scale, not per image, and nothing here stops two scales from
    // using the same image. The raw pointers go to the caller, which must append them as children.
    if (auto* feature = new (std::nothrow) Image(layer, image, scale)) made.push_back(feature);
  }
  return made;
}

// The child serving the context's scale; none off the side of the boundary given.
ROroFeature* ChildForScale(const FFeatureList& children, const ROroContext& context, BOOL chartScales) {
  if (AtChartScale(context) != chartScales) return nullptr;
  return dynamic_cast<ROroFeature*>(children.FindForScale(context.GetScale()));
}

// At chart scales the walk starts at the image-list feature, without abort checks.
template <class Visit>
void ForEachFromCurrent(const FFeatureList& children, Visit visit) {
  const int count = static_cast<int>(children.GetCount());
  // With three tiles followed by the image list, the current index is 3 and the count 4, so only
  // the image list is visited. When IndexOf gives a negative index, nothing is visited at all.
  for (int i = children.IndexOf(children.GetCurrent()); i >= 0 && i < count; ++i) visit(children.GetFeatureAt(i));
}

}  // namespace

// --- FBackdropFeature

FBackdropFeature::FBackdropFeature(ROroLayer* layer) : ROroFeature(layer, FGridPoint(), nullptr) {}

FBackdropEntity* FBackdropFeature::GetEntity() const { return dynamic_cast<FBackdropEntity*>(GetLinkedItem()); }

LONG FBackdropFeature::GetSublayerKey() const {
  const FBackdropEntity* entity = GetEntity();
  return entity ? entity->GetSublayerKey() : 0;
}

LONG FBackdropFeature::GetModifierKey() const {
  const FBackdropEntity* entity = GetEntity();
  return entity ? entity->GetModifierKey() : 0;
}

ROroTile* FBackdropFeature::GetTile() const { return nullptr; }

CString FBackdropFeature::GetDefinitionField(int field) const {
  ROroDocument* document = GetActiveMapDocument();
  return document ? document->GetSublayerDefinitions().GetDefinitionField(GetSublayerKey(), field) : CString();
}

// The number of entries in definition field 5; a group uses it as the number of passes this
// sublayer needs.
int FBackdropFeature::GetStrokeCount() const {
  return static_cast<int>(FNestedCSVList(GetDefinitionField(5), FALSE, TRUE).GetCount());
}

// --- FChartGroupFeature

FChartGroupFeature::FChartGroupFeature(ROroLayer* layer) : ROroFeature(layer, FGridPoint(), nullptr) {}

int FChartGroupFeature::AddSublayers(ROroLayer* layer, const FBackdropEntityList& sublayers, CWnd* progress) {
  for (int i = 0; i < static_cast<int>(sublayers.GetCount()); ++i) {
    // The virtual call lets the sublayer decide: a chart polygon sublayer appends a feature to
    // this group, while the base version does nothing.
    if (FBackdropEntity* sublayer = sublayers.GetEntityAt(i)) sublayer->CreateGroupMemberFeature(layer, this, progress);
  }
  return 0;
}

int FChartGroupFeature::GetPassCount() const {
  int passes = 0;
  ForEachFeature(children_, [&](ROroFeature* child) {
    // Children that are not backdrop features are left out. The largest count wins, and with no
    // member the result is 0, so Draw paints nothing.
    if (const auto* member = dynamic_cast<const FBackdropFeature*>(child))
      passes = std::max(passes, member->GetStrokeCount());
  });
  return passes;
}

void FChartGroupFeature::Draw(ROroContext* context, const FRect& pixels) {
  if (!context) return;
  const int passes = GetPassCount();
  // Every pass goes over all members before the next begins, so a later stroke of one sublayer
  // lies over the earlier strokes of the others. Members with 2 and 3 strokes give three passes,
  // numbered 0 to 2 for PushGroup.
  for (int pass = 0; pass < passes; ++pass) {
    context->PushGroup(pass);
    ROroFeature::Draw(context, pixels);
    context->PopGroup();
  }
}

// --- FChartLayerFeature

FChartLayerFeature::FChartLayerFeature(ROroLayer* layer, FBackdropEntity* sublayer) : FBackdropFeature(layer) {
  // The link is what GetEntity reads back, so BuildHierarchy and the key lookups depend on it
  // being set here.
  SetLinks(sublayer, nullptr, 0);
}

// Tiles are appended first and the image list last. Keep that order: at chart scales the walk runs
// from the image list to the end of the children, and a tile placed after it would be visited too.
void FChartLayerFeature::BuildHierarchy(ROroLayer* layer, CWnd* progress) {
  FBackdropEntity* sublayer = GetEntity();
  if (sublayer) {
    const FEntityOblist& children = sublayer->GetChildList();
    for (POSITION pos = children.GetHeadPosition(); pos;) {
      auto* tile = dynamic_cast<FBackdropEntity*>(FEntityList::EntityAt(children.GetNext(pos)));
      // Other children, such as the chart's own images, are passed over here; the image-list
      // feature collects those itself.
      if (!tile || tile->GetEntityKind() != backdrop_kinds::kTilePolySublayer) continue;
      if (auto* feature = new (std::nothrow) FTileLayerFeature(layer, tile)) {
        // This only marks the tile's images as deferred, so building the tree stays cheap however
        // many tiles there are.
        feature->BuildImages();
        AppendChild(feature);
      }
      SendStep(progress);
    }
  }
  auto* images = new (std::nothrow) FChartImagelistFeature(layer, sublayer);
  if (images) {
    images->BuildImages();
    AppendChild(images);
  }
  SendStep(progress);
  // Marks where ForEachFromCurrent begins. If the allocation failed, the current child is left as
  // it was.
  if (images) children_.SetCurrent(images);
}

void FChartLayerFeature::ScaleFeature(ROroContext* context, const FGridRect& area) {
  (void)area;
  if (!context) return;
  if (!AtChartScale(*context)) {
    children_.ScaleFeatures(context, TRUE, nullptr);
    return;
  }
  // The context's own rectangle is handed to the children at chart scales, not the area passed in.
  const FGridRect view = context->GetGridRect();
  ForEachFromCurrent(children_, [&](ROroFeature* child) { child->ScaleFeature(context, view); });
}

void FChartLayerFeature::Draw(ROroContext* context, const FRect& pixels) {
  (void)pixels;
  if (!context) return;
  if (!AtChartScale(*context)) {
    children_.DrawFeatures(context, TRUE);
    return;
  }
  const FRect view = context->GetPixelRect();
  ForEachFromCurrent(children_, [&](ROroFeature* child) { child->Draw(context, view); });
}

// --- FTileLayerFeature

FTileLayerFeature::FTileLayerFeature(ROroLayer* layer, FBackdropEntity* sublayer) : FBackdropFeature(layer) {
  SetLinks(sublayer, nullptr, 0);
}

void FTileLayerFeature::BuildImages() {
  FBackdropEntity* sublayer = GetEntity();
  if (!sublayer) {
    ReportLogic("TileLyrFeat:BldImgs:E001", CString());
    return;
  }
  DeferChildren();
}

void FTileLayerFeature::MakeDeferredChildren() {
  // The made_ flag keeps a repeated request from appending the same images twice.
  MakeChildrenOnce(made_, [this] {
    for (ROroFeature* image : BuildImageFeatures<FTileImageFeature>(layer_, GetEntity(), backdrop_kinds::kTilePolyImage, FALSE))
      AppendDeferredChild(image);
  });
}

ROroTile* FTileLayerFeature::GetTile() const {
  const auto* sublayer = dynamic_cast<const FBackdropPolyEntity*>(GetEntity());
  return sublayer ? sublayer->GetTile() : nullptr;
}

void FTileLayerFeature::ScaleFeature(ROroContext* context, const FGridRect& area) {
  const ROroTile* tile = GetTile();
  // The area test comes before ProvideChildren, so a tile that is not in the area does not get its
  // image features made.
  if (!context || !tile || !FGridRect::Intersects(tile->GetTileRect(), area, FALSE)) return;
  // The children must exist before the lookup below, which would otherwise search a list still
  // waiting to be filled.
  ProvideChildren();
  if (ROroFeature* child = ChildForScale(children_, *context, FALSE)) child->ScaleFeature(context, area);
}

void FTileLayerFeature::Draw(ROroContext* context, const FRect& pixels) {
  // Drawing does not make children. A tile that ScaleFeature has not yet reached is still deferred
  // and draws nothing, so scaling has to come before drawing.
  if (!context || !GetTile() || ChildrenDeferred()) return;
  if (ROroFeature* child = ChildForScale(children_, *context, FALSE)) child->Draw(context, pixels);
}

// --- FChartImagelistFeature

FChartImagelistFeature::FChartImagelistFeature(ROroLayer* layer, FBackdropEntity* sublayer)
    : ROroFeature(layer, FGridPoint(), nullptr) {
  SetLinks(sublayer, nullptr, 0);
}

FChart* FChartImagelistFeature::GetChart() const {
  const auto* sublayer = dynamic_cast<const FBackdropEntity*>(GetLinkedItem());
  return sublayer ? sublayer->GetChart() : nullptr;
}

void FChartImagelistFeature::BuildImages() {
  auto* sublayer = dynamic_cast<FBackdropEntity*>(GetLinkedItem());
  // BuildHierarchy makes this feature even for a null sublayer; that case is reported here and the
  // children are not deferred.
  if (!sublayer) {
    ReportLogic("ChrtLyrFeat:BldImgs:E001", CString());
    return;
  }
  DeferChildren();
}

void FChartImagelistFeature::MakeDeferredChildren() {
  MakeChildrenOnce(made_, [this] {
    auto* sublayer = dynamic_cast<FBackdropEntity*>(GetLinkedItem());
    // TRUE selects the scales at or above the boundary, the counterpart of the FALSE used for tile
    // images.
    for (ROroFeature* image : BuildImageFeatures<FChartImageFeature>(layer_, sublayer, backdrop_kinds::kChartPolyImage, TRUE))
      AppendDeferredChild(image);
  });
}

void FChartImagelistFeature::ScaleFeature(ROroContext* context, const FGridRect& area) {
  const FChart* chart = GetChart();
  // The whole chart's rectangle is tested here, where a tile feature tests only its tile; outside
  // it the images stay unmade.
  if (!context || !chart || !FGridRect::Intersects(chart->GetGridRect(), area, FALSE)) return;
  ProvideChildren();
  if (ROroFeature* child = ChildForScale(children_, *context, TRUE)) child->ScaleFeature(context, area);
}

void FChartImagelistFeature::Draw(ROroContext* context, const FRect& pixels) {
  // As with tiles, children still deferred mean that nothing is drawn, and a scale below the
  // boundary finds no child.
  if (!context || !GetChart() || ChildrenDeferred()) return;
  if (ROroFeature* child = ChildForScale(children_, *context, TRUE)) child->Draw(context, pixels);
}
