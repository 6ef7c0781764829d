/*
 * Turns symbols and labels from grid positions into pixel geometry, then paints them from it.
 * Scaling comes first: it stores a pixel position and rectangle, and the drawing methods skip a
 * feature whose position is undefined. A label with an anchor takes its place from the symbol's
 * pixel geometry, so the symbol must be scaled before its label. A symbol is painted from its
 * layer's image or else from the context's bitmap strip, while the context's flags choose a
 * label's box and text style.
 */
#include "map/symbol_feature.h"

#include <utility>

#include "shapes/shape_commands.h"
#include "foundation/ularge.h"
#include "graphics/oro_context.h"
#include "graphics/rect_drawing.h"
#include "graphics/rect_plus_drawing.h"
#include "graphics/rect_text.h"
#include "graphics/symbol_image.h"
#include "graphics/text_extent.h"
#include "map/map_document.h"
#include "map/oro_layer.h"
#include "map/string_ids.h"
#include "map/symbols_bitmap.h"
#include "messages/str_build.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/kept_text_extent.h"

namespace {

constexpr DWORD kContextTurnSymbols = 0x100;
constexpr DWORD kLabelGreenBox = 0x200;
constexpr DWORD kLabelRounded = 4;
constexpr DWORD kLabelRoundedHighlight = 0x1000;
constexpr DWORD kLabelSpaced = 0x2000;
constexpr int kPlainShadowStep = 6;
// How far a label's drawing can reach beyond its rectangle: a zoomed shadow's offset and more.
constexpr LONG kLabelReach = 4;

// Inside the grid rectangle, edges included.
bool InArea(const FGridPoint& point, const FGridRect& area) { return area.Contains(point) != FALSE; }

// The document's symbol size at the step; 0 past the table.
LONG SymbolSizeAt(int step) {
  const ROroDocument* document = GetActiveMapDocument();
  // The caller adds a shift to the scale step, so the sum can leave the table at either end: with
  // 8 sizes, steps 0 to 7 have an entry, while -1 and 8 give 0.
  if (!document || step < 0 || step >= document->GetSymbolSizes().GetCount()) return 0;
  return document->GetSymbolSizes().GetValueAt(step);
}

}  // namespace

FSymbolFeature::FSymbolFeature(ROroLayer* layer, const FGridPoint& position, LONG colourIndex)
    : ROroFeature(layer, position, nullptr), colourIndex_(colourIndex) {}

// The colour index stays 0, and DrawSymbol uses it when the layer has no image for the id.
FSymbolFeature* FSymbolFeature::WithSymbolId(ROroLayer* layer, const FGridPoint& position, LONG symbolId) {
  auto* feature = new FSymbolFeature(layer, position, 0);
  feature->symbolId_ = symbolId;
  return feature;
}

// The centre is reset before any test, so a caller never keeps an old point after an early return.
// A position outside the area is scaled only under kContextDrawAll.
FRect ScaleSymbolSquare(ROroContext* context, const FGridPoint& position, const FGridRect& area, FPoint& centre) {
  centre = FPoint();
  if (!context || position.IsUndefined()) return FRect();
  if (!InArea(position, area) && !context->HasFlags(kContextDrawAll)) return FRect();
  LONG size = SymbolSizeAt(context->GetScaleStep() + context->GetSymbolStepShift());
  if (context->HasGraphicsFlags(4)) size = FULarge::FromText("(4,2)").Zoom64(size);
  const FPoint at = context->GridToPixel(position);
  if (at.IsUndefined()) return FRect();
  // A size of 0 gives a square without extent, yet the centre is still handed back, so a label
  // anchored to the symbol can be placed.
  FRect square(0, 0, size, size);
  square.CentreOn(at);
  centre = at;
  return square;
}

namespace {

// The text's extent, laid out in the kept line when there is one.
SIZE LabelExtent(ROroContext* context, const CString& text, platform::gdi::KeptLine* kept) {
  if (!kept) return GetDCTextExtent(context->GetDC(), text);
  return GetKeptTextExtent(context->GetDC()->GetSafeHdc(), text.GetString(), text.GetLength(), kept);
}

}  // namespace

// The label stands to the right of the symbol, overlapping it by 3 pixels, with their bottoms
// level. For a symbol with right 40 and bottom 50 and a text of 30 by 12, the box is 36 by 14 and
// runs from 37 to 73 across and 36 to 50 down. Mapped mode swaps top and bottom last, once the
// offset is made.
FRect PlaceLabelAgainst(ROroContext* context, const CString& text, const FRect& symbol,
                        platform::gdi::KeptLine* kept) {
  if (!context || !context->GetDC() || text.IsEmpty()) return FRect();
  const SIZE extent = LabelExtent(context, text, kept);
  FRect rect(0, 0, extent.cx + 6, extent.cy + 2);
  rect.OffsetBy(FPoint(symbol.right - 3, symbol.bottom - rect.bottom));
  if (context->IsMappedMode()) std::swap(rect.top, rect.bottom);
  return rect;
}

bool LabelReaches(const FRect& rect, const FRect& pixels) {
  if (pixels.IsUndefined()) return true;
  FRect reach;
  // A label placed in mapped mode has top and bottom swapped, so it is normalised before being
  // inflated and compared. With a right edge at 100 it reaches 104, and a redraw starting at 103
  // still includes it.
  reach.SetNormalised(rect);
  return reach.Inflate(kLabelReach).Intersects(pixels) != FALSE;
}

void FSymbolFeature::ScaleFeature(ROroContext* context, const FGridRect& area) {
  FPoint centre;
  const FRect square = ScaleSymbolSquare(context, position_, area, centre);
  SetPixelGeometry(centre, square);
}

// FALSE tells DrawSymbol to fall back on the strip. The image gets no selected state, so selection
// changes only symbols drawn from the strip.
BOOL FSymbolFeature::DrawSymbolImage(ROroContext* context) {
  if (!context || symbolId_ == 0 || !layer_) return FALSE;
  const FSymbolImage* image = layer_->FindImage(symbolId_);
  if (!image) return FALSE;
  if (context->HasFlags(kContextTurnSymbols)) {
    image->DrawRotated(context->GetDC(), pixelPosition_, context->GetAngle());
  } else {
    image->Draw(context->GetDC(), pixelPosition_);
  }
  return TRUE;
}

void FSymbolFeature::DrawSymbol(ROroContext* context, BOOL selected) {
  if (!context || !context->GetDC() || pixelPosition_.IsUndefined()) return;
  if (DrawSymbolImage(context)) return;
  if (FSymbolsBitmap* strip = context->GetSymbolsBitmap()) strip->Draw(context, pixelRect_, selected, selected, colourIndex_);
}

void FSymbolFeature::Draw(ROroContext* context, const FRect& pixels) {
  // An undefined rectangle sets no limit, and the symbol is drawn.
  if (!pixels.IsUndefined() && !pixels.Intersects(pixelRect_)) return;
  DrawSymbol(context, FALSE);
}

void FSymbolFeature::DrawSelected(ROroContext* context, const FRect& pixels) {
  if (!pixels.IsUndefined() && !pixels.Intersects(pixelRect_)) return;
  DrawSymbol(context, TRUE);
}

void FSymbolFeature::DrawHighlighted(ROroContext* context) { DrawSymbol(context, TRUE); }

FLabelFeature::FLabelFeature(ROroLayer* layer, const FGridPoint& position, const CString& text)
    : ROroFeature(layer, position, nullptr), text_(text) {}

FLabelFeature::FLabelFeature(ROroLayer* layer, const CString& text, FSymbolFeature* anchor)
    : ROroFeature(layer, FGridPoint(), nullptr), text_(text), anchor_(anchor) {}

FLabelFeature::FLabelFeature(ROroLayer* layer, const FLabelCommand* command)
    : ROroFeature(layer, command ? command->GetLabel().GetPosition() : FGridPoint(), nullptr) {
  if (!command) return;
  text_ = command->GetLabel().GetText();
  // The link is held as a non-const pointer, hence the cast; the command itself is not changed
  // here.
  linkedObject_ = const_cast<FLabelCommand*>(command);
}

// The copy hangs on the same symbol as its source, not on a copy of that symbol.
FLabelFeature::FLabelFeature(const FLabelFeature* source)
    : ROroFeature(source),
      text_(source ? source->GetLabelText() : CString()),
      anchor_(source ? source->GetAnchorSymbol() : nullptr) {}

CString FLabelFeature::GetCaption() const { return text_ + " - " + ROroFeature::GetCaption(); }

// The padding of 6 and 2 matches PlaceLabelAgainst, so free and anchored labels with the same text
// get boxes of equal size. Change both together.
FRect FLabelFeature::PaddedExtent(ROroContext* context) {
  const SIZE extent = LabelExtent(context, text_, &kept_);
  return FRect(0, 0, extent.cx + 6, extent.cy + 2);
}

void FLabelFeature::PlaceLabel(ROroContext* context) {
  // Cleared first, so a label whose symbol has no pixel position does not keep the place of an
  // earlier scaling.
  ClearPixelGeometry();
  if (!anchor_ || anchor_->GetPixelPosition().IsUndefined()) return;
  const FRect rect = PlaceLabelAgainst(context, text_, anchor_->GetPixelRect(), &kept_);
  if (!rect.IsUndefined()) SetPixelGeometry(anchor_->GetPixelPosition(), rect);
}

void FLabelFeature::ScaleFeature(ROroContext* context, const FGridRect& area) {
  ClearPixelGeometry();
  if (!context || !context->GetDC() || text_.IsEmpty()) return;
  // An anchored label skips the area test below: whether it shows depends on its symbol having
  // been scaled to a position.
  if (anchor_) {
    PlaceLabel(context);
    return;
  }
  if (position_.IsUndefined() || (!InArea(position_, area) && !context->HasFlags(kContextDrawAll))) return;
  const FPoint centre = context->GridToPixel(position_);
  if (centre.IsUndefined()) return;
  FRect rect = PaddedExtent(context);
  rect.CentreOn(centre);
  if (context->IsMappedMode()) std::swap(rect.top, rect.bottom);
  SetPixelGeometry(centre, rect);
}

void FLabelFeature::Draw(ROroContext* context, const FRect& pixels) {
  if (pixelPosition_.IsUndefined() || !LabelReaches(pixelRect_, pixels)) return;
  // Scaling measured the text with this same kept line, so the drawing can use that layout again.
  DrawLabel(context, &kept_);
}

void FLabelFeature::DrawSelected(ROroContext* context, const FRect& pixels) {
  if (pixelPosition_.IsUndefined()) return;
  FRect overlap;
  if (overlap.SetToIntersection(pixelRect_, pixels).IsEmpty()) return;
  DrawLabel(context);
}

void FLabelFeature::DrawHighlighted(ROroContext* context) {
  if (!context || pixelPosition_.IsUndefined()) return;
  // DrawLabelBox picks its style from the context's flags, so the highlight is pushed around this
  // one call and popped before the next feature is drawn.
  context->PushModifiedFlags(kContextHighlighted, 0);
  DrawLabel(context);
  context->PopFlags();
}

void FLabelFeature::DrawLabel(ROroContext* context, platform::gdi::KeptLine* kept) {
  if (!layer_) return;
  DrawLabelBox(context, pixelRect_, text_, kept);
}

void DrawLabelBox(ROroContext* context, const FRect& rect, const CString& text, platform::gdi::KeptLine* kept) {
  if (!context || !context->GetDC()) return;
  CDC* dc = context->GetDC();
  FPlusContext& plus = context->GetPlusContext();
  const DWORD flags = context->GetFlags();
  // Tested first, so the green box wins over highlighting and rounding.
  if (flags & kLabelGreenBox) {
    FillRectFramed(rect, dc, RGB(0, 255, 0), RGB(0, 0, 0), 1);
    DrawTextIn(rect, dc, text, RGB(0, 0, 0), COLORREF(-1), kSideCentre, 0, kept);
    return;
  }
  if (flags & (kContextHighlighted | kLabelRounded)) {
    const bool highlighted = (flags & kContextHighlighted) != 0;
    // Rounded alone gives the round box and highlighted alone the framed one; highlighted with
    // kLabelRoundedHighlight gives the round box again. Without the highlight, that last flag has
    // no effect.
    if (!highlighted || (flags & kLabelRoundedHighlight)) {
      FillRoundPlus(rect, dc, &plus);
    } else {
      FillRectFramed(rect, dc, context->GetFillColour(), context->GetSecondColour(), 1);
    }
    // Pushed after the box is filled, so the black and the absent fourth colour apply to the text
    // alone. Each push needs its pop below, since the context outlives this call.
    if (highlighted) {
      plus.PushThirdColour(RGB(0, 0, 0));
      plus.PushFourthColour(COLORREF(-1));
    }
    const bool spaced = (flags & kLabelSpaced) != 0;
    if (spaced) context->PushTextSpacing(1, 0);
    DrawTextWithContext(rect, dc, text, &plus, 0, kept);
    if (spaced) context->PopTextSpacing();
    if (highlighted) {
      plus.PopFourthColour();
      plus.PopThirdColour();
    }
    return;
  }
  // Text without a box keeps the context's fourth colour, the shadow, up to step 5; from step 6 it
  // is switched off for this one drawing.
  const bool noShadow = context->GetScaleStep() >= kPlainShadowStep;
  if (noShadow) plus.PushFourthColour(COLORREF(-1));
  DrawTextWithContext(rect, dc, text, &plus, 0, kept);
  if (noShadow) plus.PopFourthColour();
}
