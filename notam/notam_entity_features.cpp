// The NOTAM on a map layer and in print.
#include <algorithm>
#include <new>

#include "airspace/notam_feature.h"
#include "foundation/reporting.h"
#include "map/oro_layer.h"
#include "notam/notam_entity.h"
#include "notam/notam_graphic.h"

// Hands a NOTAM to two outputs: a feature built for a map layer, and a graphic drawn into a print
// rectangle. Without a layer or a device context the call does nothing.
void FNotamEntity::AddFeaturesToLayer(ROroLayer* layer) {
  if (!layer) return;
  auto* feature = new (std::nothrow) FNOTAMFeature(layer, this);
  if (!feature) {
    ReportMemory("NtmFeat:BldFeats:E001", CString());
    return;
  }
  feature->BuildFeatures();
  AddFeatureToLayer(layer, feature, FALSE);
}

void FNotamEntity::PrintGraphic(CDC* dc, const RECT& rect) {
  if (!dc) return;
  const FRect area(std::min(rect.left, rect.right), std::min(rect.top, rect.bottom), std::max(rect.left, rect.right),
                   std::max(rect.top, rect.bottom));
  // The graphic is created at a zero origin with the area's size; Draw then puts it at the area's
  // place on the page.
  FNOTAMGraphic graphic;
  if (!graphic.Create(FRect(0, 0, area.right - area.left, area.bottom - area.top), this, FNOTAMGraphic::kPrintFlags,
                      FNOTAMGraphic::kPrintOption))
    return;
  graphic.Draw(dc, area, 0, 0);
}
