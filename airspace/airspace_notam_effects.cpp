// The NOTAM effects of the airspace layer: a translucent band inside each NOTAM not selected,
// and for the selection a dark band inside the outline of the NOTAMs' union (so adjoining
// NOTAMs read as one area), lightened within. Each is drawn into a one-bit mask of the view by
// regions, then tinted onto the map.
#include <algorithm>
#include <memory>
#include <vector>

#include "airspace/airspace_layer.h"
#include "airspace/airspace_symbols.h"
#include "airspace/notam_feature.h"
#include "graphics/mono_image.h"
#include "graphics/monochrome.h"
#include "graphics/region.h"
#include "map/oro_context.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_object_classes.h"
#include "storage/dword_option.h"

namespace {

constexpr COLORREF kMarginTint = RGB(144, 64, 144);
constexpr BYTE kMarginOpacity = 104;
constexpr COLORREF kSelectionTint = RGB(72, 32, 72);
constexpr BYTE kSelectionOpacity = 128;
constexpr COLORREF kSelectionLight = RGB(255, 255, 255);
constexpr BYTE kSelectionLightOpacity = 80;
constexpr LONG kLeastGlowWidth = 3;

bool ReportingAlpha() {
  return FFlagOption("REPORTS,Image,0,alpha").IsSet() && FFlagOption("REPORTS,Image,0,brief").IsSet();
}

// A one-bit mask of the part of the view the NOTAMs cover, white, with a map context drawing
// into it in map pixels: a few NOTAMs never make and tint a mask of the whole map.
struct FNotamMask {
  FNotamMask(ROroContext* view, const FRect& area) : area(area) {
    bitmap.Create(area.Size());
    dc = std::make_unique<FMonochromeDC>(&bitmap, area.TopLeft(), TRUE);
    context = std::make_unique<ROroContext>(dc.get(), view, 0);
  }
  // The regions are made in the mask's device pixels; painting takes logical ones.
  void Frame(const FRegion& region, LONG width) {
    CBrush black(RGB(0, 0, 0));
    FRegion logical(&region);
    logical.OffsetRgn(area.left, area.top);
    dc->FrameRgn(&logical, &black, width, width);
  }
  void Fill(const FRegion& region) {
    CBrush black(RGB(0, 0, 0));
    FRegion logical(&region);
    logical.OffsetRgn(area.left, area.top);
    dc->FillRgn(&logical, &black);
  }
  void Tint(ROroContext* view, COLORREF colour, BYTE opacity, const char* caption) {
    dc.reset();
    if (ReportingAlpha()) FMonoImage(&bitmap).ReportImage(CString(caption) + " - alpha");
    FMonoImage(&bitmap).Shade(view->GetDC(), area.TopLeft(), colour, opacity);
  }

  FRect area;
  FMonochromeBitmap bitmap;
  std::unique_ptr<FMonochromeDC> dc;
  std::unique_ptr<ROroContext> context;
};

// The view's pixels the features cover; empty when they cover none.
FRect CoveredPixels(ROroContext* view, const std::vector<FNOTAMFeature*>& notams) {
  FRect area;
  for (const FNOTAMFeature* notam : notams) {
    const FRect& pixels = notam->GetPixelRect();
    if (pixels.IsUndefined()) continue;
    if (area.IsUndefined()) {
      area = pixels;
    } else {
      area.Include(pixels);
    }
  }
  if (area.IsUndefined()) return FRect(0, 0, 0, 0);
  area.Inflate(2);
  FRect visible;
  visible.SetToIntersection(area, view->GetPixelRect());
  return visible;
}

}  // namespace

void FAirspaceLayer::DrawNotamMargins(ROroContext* context) {
  if (!context || !context->GetDC() || notams_.GetCount() == 0) return;
  std::vector<FNOTAMFeature*> shown;
  ForEachFeature(notams_, [&](ROroFeature* feature) {
    auto* notam = dynamic_cast<FNOTAMFeature*>(feature);
    if (notam && !notam->IsHidden() && !notam->IsSelected(TRUE)) shown.push_back(notam);
  });
  const FRect area = CoveredPixels(context, shown);
  if (area.IsUndefined() || area.IsEmpty()) return;
  FNotamMask mask(context, area);
  bool any = false;
  for (FNOTAMFeature* notam : shown) {
    FRegionList parts;
    notam->AddShapeRegions(mask.context.get(), parts);
    for (FRegionCursor part(&parts); part.Next();) {
      if (const FRegion* region = part.GetCurrentRegion(); region && region->HasRegion()) {
        mask.Frame(*region, notam->GetLineWidth(context));
        any = true;
      }
    }
  }
  if (any) mask.Tint(context, kMarginTint, kMarginOpacity, "NOTAM margins");
}

void FAirspaceLayer::DrawNotamSelection(ROroContext* context) {
  if (!context || !context->GetDC() || notams_.GetCount() == 0) return;
  std::vector<FNOTAMFeature*> selected;
  LONG width = kLeastGlowWidth;
  ForEachFeature(GetSelection(), [&](ROroFeature* feature) {
    // The NOTAM itself or one of its parts is selected.
    FNOTAMFeature* notam = nullptr;
    ForEachFeature(notams_, [&](ROroFeature* candidate) {
      if (!notam && candidate->FindInTree(feature)) notam = dynamic_cast<FNOTAMFeature*>(candidate);
    });
    if (!notam || notam->IsHidden() || std::find(selected.begin(), selected.end(), notam) != selected.end()) return;
    width = std::max(width, notam->GetLineWidth(context));
    selected.push_back(notam);
  });
  const FRect area = CoveredPixels(context, selected);
  if (area.IsUndefined() || area.IsEmpty()) return;
  FNotamMask mask(context, area);
  FRegionList parts;
  for (FNOTAMFeature* notam : selected) notam->AddShapeRegions(mask.context.get(), parts);
  if (parts.GetCount() == 0) return;
  // Adjoining NOTAMs share no boundary of the union.
  const FRegion united(parts, RGN_OR);
  if (!united.HasRegion()) return;
  mask.Frame(united, width);
  mask.Tint(context, kSelectionTint, kSelectionOpacity, "NOTAM selection");
  FNotamMask inside(context, area);
  inside.Fill(united);
  inside.Tint(context, kSelectionLight, kSelectionLightOpacity, "NOTAM selection inside");
}

void FAirspaceLayer::LoadSymbols(ROroContext* context) { LoadAirspaceSymbols(this, context); }
