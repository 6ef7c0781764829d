// The main map's off-screen copy and its own layers.
#include "map/master_bitmap.h"

#include <cmath>
#include <vector>

#include "charts/chart.h"
#include "foundation/reporting.h"
#include "map/map_document.h"
#include "map/master_layers.h"
#include "map/oro_feature.h"
#include "map/oro_window.h"
#include "messages/str_build.h"
#include "platform/sys/sync_object.h"

namespace {

constexpr LONG kAirspaceLayerId = 9350;
constexpr LPARAM kSelectAirspaceHint = 0x20018;

// Checks each corner coordinate in both directions; the conversion to double comes before the
// absolute value, so the most negative LONG cannot overflow.
BOOL WithinPixelLimit(const FRect& pixels) {
  for (const LONG value : {pixels.left, pixels.top, pixels.right, pixels.bottom})
    if (std::fabs(static_cast<double>(value)) > FMasterBitmap::kPixelLimit) return FALSE;
  return TRUE;
}

}  // namespace

FMasterBitmap::FMasterBitmap(const FChart* chart) : ROroBitmap(chart) { GetLayers().SetOwnsElements(TRUE); }

// The layers go here, while the base bitmap is still whole, because base destructors run after
// this body.
FMasterBitmap::~FMasterBitmap() { GetLayers().RemoveAll(); }

BOOL FMasterBitmap::CreateForRect(const FPoint& size, const FGridRect& rect, const FScale& scale, BOOL exact) {
  const ROroDocument* document = GetActiveMapDocument();
  const FChart* chart = document ? document->GetCurrentChart() : nullptr;
  if (!chart) return FALSE;
  FGridRect grid = rect;
  FRect pixels(0, 0, size.x, size.y);
  if (exact) {
    grid.MatchAspect(size.x, size.y);
  } else {
    // Sides are rounded to whole grid units, so a side under 0.5 becomes 0 and is refused; this
    // also keeps the divisions below away from zero.
    const double width = std::round(rect.Width());
    const double height = std::round(rect.Height());
    if (!(width > 0 && height > 0)) return FALSE;
    LONG w = size.x;
    LONG h = size.y;
    // Cross-multiplying compares the proportions without dividing. A 400 by 100 rectangle in a
    // size of 800 by 600 compares 240000 with 80000, so the width stays 800, the height becomes
    // 200, and the pixels are (0, 200, 800, 400).
    if (width * size.y >= height * size.x) {
      h = static_cast<LONG>(std::lround(size.x * height / width));
    } else {
      w = static_cast<LONG>(std::lround(size.y * width / height));
    }
    const LONG left = (size.x - w) / 2;
    const LONG top = (size.y - h) / 2;
    pixels = FRect(left, top, left + w, top + h);
  }
  const ROroTransform transform(grid, pixels, chart, 0.0);
  return Create(&transform, scale);
}

// TRUE speaks for the bitmap only: when a layer cannot be allocated, MakeLayers reports it and the
// bitmap stays without layers.
BOOL FMasterBitmap::Create(const ROroTransform* transform, const FScale& scale) {
  if (!transform) return FALSE;
  const FRect& pixels = transform->GetPixelRect();
  // Written as a negated comparison so that a NaN scale is refused too.
  if (!WithinPixelLimit(pixels) || !(transform->GetMetresPerPixelX() > 0)) return FALSE;
  const FGridRect grid = transform->GetGridRect();
  if (grid.IsUndefined()) return FALSE;
  if (!ROroBitmap::Create(pixels, transform->GetMetresPerPixelX(), grid.GetCentre(), scale)) {
    ReportSystem("MstrBmp:Crte:E001", Describe());
    return FALSE;
  }
  MakeLayers();
  return TRUE;
}

// The ids are copied under the source layer's mutex and the hints sent after its release, so the
// new layer handles them without the main map's layer being locked. Without a main map window or
// its airspace layer, nothing is selected.
void FMasterBitmap::CopyAirspaceSelection(ROroLayer* airspace) {
  const ROroDocument* document = GetActiveMapDocument();
  const ROroWindow* window = document ? document->GetMainMapWindow() : nullptr;
  ROroLayer* source = window ? window->FindLayerById(kAirspaceLayerId) : nullptr;
  if (!source) return;
  std::vector<LONG> ids;
  {
    FMutexLock lock(&source->GetMutex());
    if (!lock.Lock(platform::INFINITE)) return;
    const FFeatureList& selection = source->GetSelection();
    for (int i = 0; i < selection.GetCount(); ++i) ids.push_back(selection.GetFeatureAt(i)->GetId());
  }
  // The hint's object argument carries the id itself as a number and must not be dereferenced.
  for (const LONG id : ids) airspace->OnUpdateHint(nullptr, kSelectAirspaceHint, reinterpret_cast<CObject*>(static_cast<INT_PTR>(id)));
}

void FMasterBitmap::MakeLayers() {
  const FMasterLayerPlaces& places = GetMasterLayerPlaces();
  struct Place {
    bool empty;
    ROroLayer* layer;
    const char* site;
  };
  // Keeps a place without a maker, which is allowed, apart from a maker that returned null, which
  // is a failed allocation.
  auto make = [](auto maker, const char* site, auto... arguments) {
    return Place{maker == nullptr, maker ? maker(arguments...) : nullptr, site};
  };
  Place made[] = {
      make(places.copyBackdrop, "MstrBmp:Makelyrs:E001A"),
      make(places.copyAirspace, "MstrBmp:Makelyrs:E001B"),
      make(places.copyWaypoints, "MstrBmp:Makelyrs:E001C"),
      // No task of its own: the task layer shows the document's current task.
      make(places.copyTask, "MstrBmp:Makelyrs:E001D", static_cast<FTask*>(nullptr)),
      make(places.copyFlight, "MstrBmp:Makelyrs:E001E"),
  };
  if (made[1].layer) CopyAirspaceSelection(made[1].layer);
  bool complete = true;
  // The loop goes on after a failure so that each missing layer is reported at its own site.
  for (const Place& place : made) {
    if (place.empty || place.layer) continue;
    ReportMemory(place.site, Describe());
    complete = false;
  }
  // Nothing is added until the whole set is known to be complete. Up to here the layers belong to
  // this method, which deletes them on failure; once added, they belong to the list.
  for (const Place& place : made) {
    if (!complete) {
      delete place.layer;
    } else if (place.layer) {
      AddLayer(place.layer);
    }
  }
}
