// Image features: the pixel geometry cached per scale, the scaled copy, and where it is drawn.
#include <new>

#include "charts/chart.h"
#include "charts/oro_tile.h"
#include "shapes/command_cursor.h"
#include "shapes/poly_commands.h"
#include "foundation/nested_csv_list.h"
#include "foundation/reporting.h"
#include "graphics/oro_context.h"
#include "graphics/plus_polyline.h"
#include "graphics/transform_shapes.h"
#include "map/backdrop_entity.h"
#include "map/backdrop_features.h"

namespace {

// Each poly command of the type in the image's list, in order.
template <class Visit>
void ForEachPolyCommand(const FDrawingEntity& image, LONG type, Visit visit) {
  // The search itself moves the cursor on, so the loop has no step expression.
  for (FCommandCursor cursor(&image.GetCommands()); cursor.FindNextOfType(type);) {
    // A command that carries the type number but is of another class is skipped.
    if (const auto* command = dynamic_cast<const FPolyCommand*>(cursor.GetCurrentCommand())) visit(*command);
  }
}

}  // namespace

// The scale is fixed here for the feature's life as far as building goes: another scale gets a
// copy instead of a rebuild, so the cached pixels keep matching GetScale().
FVectorFeature::FVectorFeature(ROroLayer* layer, const FScale& scale) : FBackdropFeature(layer) { scale_ = scale; }

FVectorFeature::~FVectorFeature() = default;

// The copy is the first child. MakeScaledCopy empties the children before it appends, so one copy
// at most is kept by it; callers have to expect null.
FVectorFeature* FVectorFeature::GetScaledCopy() const {
  return dynamic_cast<FVectorFeature*>(children_.GetFeatureAt(0));
}

// At its own scale the feature fills its cache; at another scale it hands the work to a child copy
// made for that scale.
void FVectorFeature::ScaleFeature(ROroContext* context, const FGridRect& area) {
  if (!context || context->HasFlags(kContextQuick)) return;
  const int step = context->GetScaleStep(1);
  // Field 2 holds one number per scale step; 0 means that nothing is built at that step.
  if (FNestedCSVList(GetDefinitionField(2), FALSE, TRUE).GetIntAt(step, 0) == 0) return;
  if (GetScale() != context->GetScale()) {
    MakeScaledCopy(context, area);
    return;
  }
  // A model other than these two builds nothing, and the feature then draws nothing.
  const CString model = GetDefinitionField(1);
  if (model == "POLYGON") {
    BuildPolygons(-1);
  } else if (model == "POLYLINE") {
    BuildPolylines(-1);
  }
}

// Only the last foreign scale is cached, so switching between two of them builds the geometry
// again each time.
void FVectorFeature::MakeScaledCopy(ROroContext* context, const FGridRect& area) {
  const FVectorFeature* copy = GetScaledCopy();
  if (copy && copy->GetScale() == context->GetScale()) return;
  children_.RemoveAll();
  FVectorFeature* made = MakeCopy(context->GetScale());
  // When the allocation fails the earlier copy is already gone, and Draw shows nothing at this
  // scale until a later call succeeds.
  if (!made) return;
  AppendChild(made);
  // The copy has the context's scale, so this call takes the building branch and the recursion
  // ends after one level.
  made->ScaleFeature(context, area);
}

// Geometry is only drawn at the scale it was built for. Before ScaleFeature has made the copy for
// a foreign scale, nothing appears.
void FVectorFeature::Draw(ROroContext* context, const FRect& pixels) {
  if (!context) return;
  if (GetScale() != context->GetScale()) {
    if (FVectorFeature* copy = GetScaledCopy()) copy->Draw(context, pixels);
    return;
  }
  FGridRect extent;
  if (GetExtent(extent)) DrawVector(context, pixels, context->GridRectToPixel(extent));
}

// Gives the extent that the pixel transform is based on and sees to the commands. The report site
// is put together from the class's prefix and the step, ending in ":BldPlygns:E001" for a wrong
// entity, for example.
BOOL FVectorFeature::PrepareBuild(const char* step, FGridRect& extent) {
  auto* image = dynamic_cast<FChartPolyImage*>(GetEntity());
  const CString site = CString(SitePrefix()) + ":" + step + ":";
  if (!image) {
    ReportLogic(site + "E001", CString());
    return FALSE;
  }
  if (!GetExtent(extent)) {
    ReportLogic(site + "E002", CString());
    return FALSE;
  }
  // The commands are loaded only when needed. TRUE does not promise that there are any: the list
  // may still be empty, and then the build adds nothing.
  if (image->GetCommandCount() == 0) image->ReloadOnDemand();
  return TRUE;
}

void FVectorFeature::BuildPolygons(LONG ySign) {
  FGridRect extent;
  // A filled cache is never built twice. An empty one is, so a build that found no commands is
  // tried again on the next call.
  if (!PrepareBuild("BldPlygns", extent) || !polygons_.IsEmpty()) return;
  const ROroTransform transform(extent, GetScale(), ySign);
  ForEachPolyCommand(*GetEntity(), FPolygonCommand::kType, [&](const FPolyCommand& command) {
    // A null polygon is left out, so the list holds real shapes only; release() passes the pointer
    // on to the list.
    if (std::unique_ptr<GPolygon> polygon = MakePolygon(transform, command.GetPoints())) polygons_.Add(polygon.release());
  });
}

void FVectorFeature::BuildPolylines(LONG ySign) {
  FGridRect extent;
  if (!PrepareBuild("BldPlylns", extent) || !polylines_.IsEmpty()) return;
  const ROroTransform transform(extent, GetScale(), ySign);
  ForEachPolyCommand(*GetEntity(), FPolylineCommand::kType, [&](const FPolyCommand& command) {
    std::unique_ptr<GPolyline> polyline = MakePolyline(transform, command.GetPoints());
    if (!polyline) return;
    // The end styles travel with the line as one value, the start in the low word and the end in
    // the high word, and DrawStrokes picks caps and tunnel arches from it.
    polyline->SetEndStyles(command.GetEndValues());
    polylines_.Add(polyline.release());
  });
}

// --- The two image classes

FChartImageFeature::FChartImageFeature(ROroLayer* layer, FBackdropEntity* image, const FScale& scale)
    : FVectorFeature(layer, scale) {
  // Without an image no link is set, and GetChart and GetExtent then have nothing to give.
  if (image) SetLinks(image, nullptr, 0);
}

FChart* FChartImageFeature::GetChart() const {
  const FBackdropEntity* image = GetEntity();
  return image ? image->GetChart() : nullptr;
}

BOOL FChartImageFeature::GetExtent(FGridRect& extent) const {
  const FChart* chart = GetChart();
  if (!chart) return FALSE;
  extent = chart->GetGridRect();
  return TRUE;
}

FVectorFeature* FChartImageFeature::MakeCopy(const FScale& scale) const {
  // The copy shares layer and image with this feature and differs in scale alone. A failed
  // allocation gives null, which MakeScaledCopy checks.
  return new (std::nothrow) FChartImageFeature(GetLayer(), GetEntity(), scale);
}

FTileImageFeature::FTileImageFeature(ROroLayer* layer, FBackdropEntity* image, const FScale& scale)
    : FVectorFeature(layer, scale) {
  if (image) SetLinks(image, nullptr, 0);
}

ROroTile* FTileImageFeature::GetTile() const {
  // The cast also gives null for an entity of another class, so such a feature has no extent and
  // is not drawn.
  const auto* image = dynamic_cast<const FBackdropPolyEntity*>(GetEntity());
  return image ? image->GetTile() : nullptr;
}

BOOL FTileImageFeature::GetExtent(FGridRect& extent) const {
  const ROroTile* tile = GetTile();
  if (!tile) return FALSE;
  extent = tile->GetTileRect();
  return TRUE;
}

FVectorFeature* FTileImageFeature::MakeCopy(const FScale& scale) const {
  return new (std::nothrow) FTileImageFeature(GetLayer(), GetEntity(), scale);
}
