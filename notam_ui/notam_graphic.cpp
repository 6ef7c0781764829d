/*
 * Makes the picture of one NOTAM in a bitmap off the screen. Create takes the ground area from the
 * shape, sizes the bitmap's scale to it, hangs an airspace layer on the bitmap, fills that layer
 * with the NOTAM's features, selects them and draws. Each step works on what the one before it
 * left, so the order is fixed.
 */
#include "notam_ui/notam_graphic.h"

#include <algorithm>
#include <new>

#include "airspace/airspace.h"
#include "airspace_ui/airspace_layer.h"
#include "charts/chart.h"
#include "foundation/reporting.h"
#include "geo/oro_transform.h"
#include "geo/scale.h"
#include "graphics/oro_context.h"
#include "map/map_document.h"
#include "notam/notam_entity.h"

namespace {

// Low word: select an entity's features; high word: the selection emptied first.
constexpr LPARAM kSelectNotam = 0x10018;
constexpr double kMarginPart = 20.0;

}  // namespace

FNOTAMGraphic::FNOTAMGraphic() = default;

FNOTAMGraphic::~FNOTAMGraphic() {
  // The list does not own the layer, which goes after it.
  GetLayers().RemoveAllPlain();
}

FGridRect FNOTAMGraphic::GetGridRect(const FNotamEntity& entity) {
  FGridRect grid = entity.GetChildBounds();
  // One margin serves both directions: a shape of 4000 by 2000 gets 4000 / 20 = 200 on each side.
  // A single point has no extent, so its margin is 0 and its area stays a point.
  const double margin = std::max(grid.Width(), grid.Height()) / kMarginPart;
  if (margin > 0) grid.Inflate(margin, margin);
  return grid;
}

int FNOTAMGraphic::Create(const FRect& pixels, FNotamEntity* entity, DWORD contextFlags, DWORD drawingOption) {
  if (!entity) return 0;
  const ROroDocument* document = GetActiveMapDocument();
  const ROroTransform transform(GetGridRect(*entity), pixels, document ? document->GetCurrentChart() : nullptr, 0.0);
  if (!ROroBitmap::Create(transform.GetPixelRect(), transform.GetMetresPerPixelX(), transform.GetGridRect().GetCentre(),
                          FScale(1.0))) {
    ReportSystem("NtmGrphc:Crt:E001", Describe());
    return 0;
  }
  // The nothrow form gives null when memory runs out, so that failure ends in the same report as a
  // refused layer.
  layer_.reset(new (std::nothrow) FAirspaceLayer(nullptr, FAirspace::Of(entity)));
  if (!layer_ || !AddLayer(layer_.get())) {
    ReportSystem("NtmGrphc:Crt:E002", CString());
    return 0;
  }
  entity->AddFeaturesToLayer(layer_.get());
  {
    // Selecting needs a context; the picture has no window to redraw.
    ROroContext context(nullptr, GetTransform(), 0);
    layer_->OnUpdateHint(&context, kSelectNotam, reinterpret_cast<CObject*>(entity));
  }
  // Drawn last, so that the picture holds both the features and their selection.
  DrawLayersWithFlags(contextFlags, drawingOption);
  return 1;
}
