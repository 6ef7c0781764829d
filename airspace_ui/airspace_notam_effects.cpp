// The NOTAM effects of the airspace layer: a translucent band along each NOTAM not selected,
// and for the selection a dark band with a hatch over the outer outline of the NOTAMs' union
// (adjoining NOTAMs read as one area), lightened within. Each is drawn black into an alpha
// image of the part of the map the NOTAMs cover, then tinted onto the map.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "airspace_ui/airspace_layer.h"
#include "airspace_ui/airspace_symbols.h"
#include "airspace_ui/kept_notam_margins.h"
#include "airspace_ui/notam_feature.h"
#include "shapes/command_list.h"
#include "shapes/drawing_entity.h"
#include "shapes/entity_list.h"
#include "foundation/dword_option.h"
#include "foundation/reporting.h"
#include "foundation/ularge.h"
#include "graphics/alpha_image.h"
#include "graphics/bitmap.h"
#include "graphics/device_contexts.h"
#include "graphics/gdiplus_bitmap.h"
#include "graphics/gdiplus_colour.h"
#include "graphics/locked_pixels.h"
#include "graphics/oro_context.h"
#include "graphics/plus_context.h"
#include "graphics/string_ids.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"

namespace {

constexpr COLORREF kInk = RGB(0, 0, 0);
constexpr COLORREF kPaper = RGB(255, 255, 255);
constexpr COLORREF kMarginTint = RGB(144, 64, 144);
constexpr BYTE kMarginOpacity = 104;
constexpr COLORREF kSelectionTint = RGB(72, 32, 72);
constexpr BYTE kSelectionOpacity = 128;
constexpr COLORREF kSelectionLight = RGB(255, 255, 255);
constexpr BYTE kSelectionLightOpacity = 80;
constexpr LONG kLeastGlowWidth = 3;
// Both hatch bits: the vertical hatch, and the line widths of a hatched rendering.
constexpr DWORD kGlowPlusFlags = 0x300;
// The pieces of the union's outline meet within this many metres.
constexpr double kJoinTolerance = 5;
// A command whose other side lies within another selected NOTAM.
constexpr DWORD kOtherBeyond = 2;

bool ReportingAlpha() {
  return FFlagOption("REPORTS,Image,0,alpha").IsSet() && FFlagOption("REPORTS,Image,0,brief").IsSet();
}

constexpr LockSites kMaskSites{"AirNtm:Opacities:E002A", "AirNtm:Opacities:E002B", "AirNtm:Opacities:E002C",
                               "AirNtm:Opacities:E003", false};

// The black-on-white drawing's opacities (255 minus blue) in black into the mask of its size,
// as the alpha image's conversion of a drawing at its own size gives them, without its copies
// of the drawing: for a map-sized image those cost more than the bands drawn. The drawing is
// read in its own format (a window bitmap's 32-bit RGB), which takes no copy either.
bool TakeOpacities(const GBitmap& drawing, const GBitmap& mask, const FPoint& size) {
  GBitmapData read;
  const GpStatus status = drawing.LockBits(GRect(FRect(0, 0, size.x, size.y)), ImageLockModeRead, PixelFormat32bppRGB, &read);
  if (status != Ok) {
    ReportSystem("AirNtm:Opacities:E001", StrTraceInt(status));
    return false;
  }
  bool taken = false;
  {
    LockedPixels to(mask, FRect(0, 0, size.x, size.y), ImageLockModeWrite, kMaskSites, false);
    if (to.IsLocked()) {
      for (int y = 0; y < size.y; ++y) {
        const auto* in = reinterpret_cast<const ARGB*>(static_cast<const BYTE*>(read.Scan0) + static_cast<std::ptrdiff_t>(y) * read.Stride);
        ARGB* out = to.Row(y);
        for (int x = 0; x < size.x; ++x) out[x] = (255u - (in[x] & 0xFFu)) << 24;
      }
      taken = to.Unlock() == 1;
    }
  }
  drawing.UnlockBits(&read);
  return taken;
}

// A white picture of the part of the view the NOTAMs cover, with a map context drawing into it
// in map pixels, turned into an alpha image (black opaque) once drawn: a few NOTAMs never make
// and tint an image of the whole map.
class FNotamImage {
 public:
  FNotamImage(ROroContext* view, const FRect& area) : area_(area) {
    const FPoint size = area.Size();
    if (!bitmap_.CreateForDisplay(FRect(0, 0, size.x, size.y))) return;
    dc_ = std::make_unique<FMemoryDC>();
    old_ = dc_->SelectObject(&bitmap_);
    dc_->FillSolidRect(0, 0, size.x, size.y, kPaper);
    dc_->SetWindowOrg(area.left, area.top);
    context_ = std::make_unique<ROroContext>(*view, nullptr, dc_.get(), nullptr);
    context_->PushColours(kInk, static_cast<COLORREF>(-1), kInk, static_cast<COLORREF>(-1));
    context_->PushAlphas(255, 255);
  }
  ~FNotamImage() { Release(); }
  FNotamImage(const FNotamImage&) = delete;
  FNotamImage& operator=(const FNotamImage&) = delete;

  ROroContext* Context() const { return context_.get(); }

  // The drawing as an alpha image, reported under the caption; null when it has no pixels. A
  // spare image at least the drawing's size takes it in its top left corner, the rest left as
  // it was: only that corner is ever tinted.
  std::unique_ptr<FAlphaImage> Alpha(const char* caption, std::unique_ptr<FAlphaImage> spare = nullptr) {
    if (!context_) return nullptr;
    Release();
    const GBitmap drawing(&bitmap_);
    const FPoint size = drawing.GetSize();
    if (size.x <= 0 || size.y <= 0) return nullptr;
    std::unique_ptr<FAlphaImage> image = std::move(spare);
    const FPoint spareSize = image && image->GetBitmap() ? image->GetBitmap()->GetSize() : FPoint(0, 0);
    if (spareSize.x < size.x || spareSize.y < size.y) image = std::make_unique<FAlphaImage>(size.x, size.y);
    if (!image->HasPixels() || !TakeOpacities(drawing, *image->GetBitmap(), size)) return nullptr;
    if (ReportingAlpha()) image->ReportImage(CString(caption) + " - " + StrLoad(kIdsAlphaWord));
    return image;
  }

  // The drawing tinted onto the view in the colour at the opacity.
  void Tint(ROroContext* view, COLORREF colour, BYTE opacity, const char* caption) {
    if (const std::unique_ptr<FAlphaImage> image = Alpha(caption)) TintOnto(view, *image, area_, colour, opacity);
  }

  // An alpha image of the area tinted onto the view.
  static void TintOnto(ROroContext* view, const FAlphaImage& image, const FRect& area, COLORREF colour, BYTE opacity) {
    FPlusContext& plus = view->GetPlusContext();
    plus.PushPenColour(colour);
    plus.PushAlpha(opacity);
    image.DrawTintedAlpha(view->GetDC(), area.TopLeft(), FRect(0, 0, area.Size().x, area.Size().y), &plus);
    plus.PopAlpha();
    plus.PopPenColour();
  }

 private:
  void Release() {
    context_.reset();
    if (dc_) {
      if (old_) dc_->SelectObject(old_);
      dc_.reset();
    }
  }

  FRect area_;
  FWindowBitmap bitmap_;
  std::unique_ptr<FMemoryDC> dc_;
  CBitmap* old_ = nullptr;
  std::unique_ptr<ROroContext> context_;
};

// The view's pixels the features cover, widened by the band; empty when they cover none.
FRect CoveredPixels(ROroContext* view, const std::vector<FNOTAMFeature*>& notams, LONG band) {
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
  area.Inflate(band + 2);
  FRect visible;
  visible.SetToIntersection(area, view->GetPixelRect());
  return visible;
}

// Copies of the selected NOTAMs' shapes, cut where they border one another and joined again
// into the outline of their union.
std::vector<std::unique_ptr<FDrawingEntity>> UnionOutline(const std::vector<FNOTAMFeature*>& notams) {
  std::vector<std::unique_ptr<FDrawingEntity>> parts;
  for (FNOTAMFeature* notam : notams) {
    for (const FCommandList* shape : notam->GetShapeLists()) {
      auto part = std::make_unique<FDrawingEntity>(0, nullptr, nullptr, CString(), CString());
      part->GetCommandList()->AppendCopies(*shape);
      part->RecomputeGeometry();
      parts.push_back(std::move(part));
    }
  }
  for (std::size_t i = 0; i < parts.size(); ++i)
    for (std::size_t j = i + 1; j < parts.size(); ++j) parts[i]->MergeFlagsFrom(parts[j].get());
  std::vector<std::unique_ptr<FDrawingEntity>> pieces;
  for (const auto& part : parts) {
    FEntityOblist runs;
    if (!part->FlattenFlags(runs, kOtherBeyond)) continue;
    for (POSITION pos = runs.GetHeadPosition(); pos;) pieces.emplace_back(FEntityList::EntityAt(runs.GetNext(pos)));
    // The pieces own the runs now.
    runs.RemoveAllPlain();
  }
  // Joined sweep by sweep until a sweep joins nothing more.
  for (std::size_t before = pieces.size() + 1; pieces.size() < before;) {
    before = pieces.size();
    std::vector<std::unique_ptr<FDrawingEntity>> kept;
    for (auto& piece : pieces) {
      const bool joined = std::any_of(kept.begin(), kept.end(),
                                      [&piece](const auto& into) { return into->JoinWith(piece.get(), kJoinTolerance); });
      if (!joined) kept.push_back(std::move(piece));
    }
    pieces = std::move(kept);
  }
  return pieces;
}

}  // namespace

void FAirspaceLayer::DrawNotamMargins(ROroContext* context) {
  if (!context || !context->GetDC() || notams_.GetCount() == 0) return;
  std::vector<FNOTAMFeature*> shown;
  LONG band = 0;
  // Only a redraw of the prepared view may take the kept image, and only of the same NOTAMs.
  FKeptNotamMargins::Key key;
  key.preparation = IsPrepared(context, FALSE) ? preparations_ : 0;
  std::vector<const FCommandList*> lists;
  ForEachFeature(notams_, [&](ROroFeature* feature) {
    auto* notam = dynamic_cast<FNOTAMFeature*>(feature);
    if (!notam || notam->IsHidden() || notam->IsSelected(TRUE)) return;
    shown.push_back(notam);
    const LONG width = notam->GetLineWidth(context);
    band = std::max(band, width);
    if (key.preparation == 0) return;
    const FRect& pixels = notam->GetPixelRect();
    for (const LONG value : {width, pixels.left, pixels.top, pixels.right, pixels.bottom})
      key.notams.push_back(static_cast<std::uintptr_t>(value));
    key.notams.push_back(reinterpret_cast<std::uintptr_t>(notam));
    lists.clear();
    notam->AddShapeLists(lists);
    for (const FCommandList* list : lists) {
      key.notams.push_back(reinterpret_cast<std::uintptr_t>(list));
      key.notams.push_back(list->GetCount());
      key.notams.push_back(reinterpret_cast<std::uintptr_t>(list->GetHeadOrNull()));
    }
  });
  const FRect area = CoveredPixels(context, shown, band);
  if (area.IsUndefined() || area.IsEmpty()) return;
  key.area = area;
  // An image asked for by the image report is drawn anew, to be reported.
  if (const FAlphaImage* kept = ReportingAlpha() ? nullptr : keptMargins_.Find(key)) {
    FNotamImage::TintOnto(context, *kept, area, kMarginTint, kMarginOpacity);
    return;
  }
  FNotamImage image(context, area);
  if (!image.Context()) return;
  for (FNOTAMFeature* notam : shown) notam->DrawOutlinePlus(image.Context());
  // The image report shows the image whole: it is drawn into a new one.
  std::unique_ptr<FAlphaImage> spare = keptMargins_.Release();
  if (ReportingAlpha()) spare.reset();
  std::unique_ptr<FAlphaImage> margins = image.Alpha("NOTAM margins", std::move(spare));
  if (!margins) return;
  FNotamImage::TintOnto(context, *margins, area, kMarginTint, kMarginOpacity);
  if (key.preparation != 0) keptMargins_.Keep(std::move(key), std::move(margins));
}

void FAirspaceLayer::DrawNotamSelection(ROroContext* context) {
  if (!context || !context->GetDC() || notams_.GetCount() == 0) return;
  std::vector<FNOTAMFeature*> selected;
  LONG width = kLeastGlowWidth;
  FPlusContext& plus = context->GetPlusContext();
  plus.ChangeFlags(kGlowPlusFlags, 0);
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
  plus.PopFlags();
  const FRect area = CoveredPixels(context, selected, width);
  if (area.IsUndefined() || area.IsEmpty()) return;
  const std::vector<std::unique_ptr<FDrawingEntity>> pieces = UnionOutline(selected);
  if (pieces.empty()) return;
  FNotamImage image(context, area);
  ROroContext* drawing = image.Context();
  if (!drawing) return;
  FPlusContext& inked = drawing->GetPlusContext();
  inked.ChangeFlags(kGlowPlusFlags, 0);
  const LONG spacing = FULarge::FromText("(13,8)").Zoom(width);
  for (const auto& piece : pieces) {
    inked.ChangeFlags(2, 4);
    drawing->PushWidth(width);
    piece->GetCommands().DrawPlus(drawing);
    drawing->PopWidths();
    inked.PopFlags();
    drawing->PushWidths(width, spacing);
    piece->GetCommands().HatchPlus(drawing);
    drawing->PopWidths();
  }
  inked.PopFlags();
  image.Tint(context, kSelectionTint, kSelectionOpacity, "NOTAM selection");
  plus.PushPenColour(kSelectionLight);
  plus.PushAlpha(kSelectionLightOpacity);
  for (const auto& piece : pieces) piece->GetCommands().FillPlus(context);
  plus.PopAlpha();
  plus.PopPenColour();
}

void FAirspaceLayer::LoadSymbols(ROroContext* context) { LoadAirspaceSymbols(this, context); }
