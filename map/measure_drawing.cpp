/*
 * Keeps and draws a measurement between two grid points: a line from position_ to end_ and a
 * circle about position_ through end_. The feature flags hold the state, which picks the child
 * symbol, and choose whether line and circle are drawn. Moving and stretching both go through
 * SetEndPoint, which rebuilds the two geometries. The snap symbol under the pointer is kept apart
 * from the children: UpdateSnapSymbol places it, DrawSnapSymbol paints it and TakeSnapSymbolId
 * hands over its id and removes it.
 */
#include "map/measure_drawing.h"

#include <unordered_set>

#include "geo/angle.h"
#include "graphics/oro_context.h"
#include "graphics/plus_context.h"
#include "graphics/tip_image.h"
#include "map/map_document.h"
#include "map/oro_layer.h"
#include "map/string_ids.h"
#include "map/symbol_feature.h"
#include "messages/str_build.h"

namespace {

// The drawings that exist, all on the user-interface thread.
std::unordered_set<const FMeasureDrawing*>& LiveMeasurements() {
  static std::unordered_set<const FMeasureDrawing*> live;
  return live;
}

constexpr DWORD kMeasureTurnSymbols = 0x100;
constexpr LONG kMeasureArrowShape = 2;
constexpr int kMeasureArrowSize = 14;
constexpr DWORD kMeasureOuterCaps = 0x8100;

// A state without a symbol gives 0, which SetFeatureFlags takes as no child.
LONG MeasureStateImage(DWORD state) {
  switch (state) {
    case FMeasureDrawing::kStateMove: return FMeasureDrawing::kImageMove;
    case FMeasureDrawing::kStateStretch: return FMeasureDrawing::kImageStretch;
    case FMeasureDrawing::kStateComplete: return FMeasureDrawing::kImageComplete;
    case FMeasureDrawing::kStateDrag: return FMeasureDrawing::kImageDragOrigin;
    default: return 0;
  }
}

}  // namespace

// Both ends start at the same point, so the measurement has no length until it is stretched. The
// position is set before the flags because setting the flags may create the child symbol there.
FMeasureDrawing::FMeasureDrawing(ROroLayer* layer, const FGridPoint& start, DWORD word)
    : FDrawingFeature(layer, nullptr),
      circle_(0, FGridLine(start, start)),
      line_(0, FGridLine(start, start)),
      end_(start) {
  SetPosition(start);
  SetName(StrLoad(kIdsMeasureWord));
  SetFeatureFlags(word, 0xFFFFFFFF);
  LiveMeasurements().insert(this);
}

FMeasureDrawing::~FMeasureDrawing() { LiveMeasurements().erase(this); }

// Only the pointer's value is looked up, so a holder may ask about a drawing that has already been
// deleted.
BOOL FMeasureDrawing::IsAlive(const FMeasureDrawing* drawing) {
  return drawing && LiveMeasurements().count(drawing) != 0;
}

void FMeasureDrawing::ScaleFeature(ROroContext* context, const FGridRect& area) {
  ROroFeature::ScaleFeature(context, area);
  if (snap_) snap_->ScaleFeature(context, area);
  // The pixel geometry is that of the state's symbol, not of the line or circle; without a symbol
  // it is cleared.
  const ROroFeature* symbol = children_.GetFeatureAt(0);
  if (symbol) {
    SetPixelGeometry(symbol->GetPixelPosition(), symbol->GetPixelRect());
  } else {
    ClearPixelGeometry();
  }
}

void FMeasureDrawing::Draw(ROroContext* context, const FRect& pixels) {
  const DWORD state = GetMeasureState();
  if (!context || state == kStateNone) return;
  context->PushModifiedFlags(0, kContextQuick);
  const DWORD flags = GetFeatureFlags();
  const FCommandList& line = line_.GetCommands();
  // Once there is a line to show, the base drawing runs only in the move and drag states.
  if (line.IsEmpty() || !(flags & kDrawLine) || state == kStateMove || state == kStateDrag)
    ROroFeature::Draw(context, pixels);
  if (flags & kDrawCircle) DrawLines(context, circle_.GetCommandList());
  if (flags & kDrawLine) {
    const LONG secondWidth = context->GetSecondWidth(FALSE);
    const int secondAlpha = context->GetSecondAlpha();
    const DWORD secondStyle = static_cast<DWORD>(context->GetSecondLineStyle());
    // The line is drawn twice: first with the second width, alpha, style and colour in the first
    // places too, then with the caller's own look on top. The pops undo the pushes in reverse
    // order before the second pass.
    context->PushColours(context->GetSecondColour(), context->GetSecondColour(), context->GetThirdColour(),
                         context->GetFillColour());
    context->PushWidths(secondWidth, secondWidth);
    context->PushAlphas(secondAlpha, secondAlpha);
    context->PushStyles(secondStyle, secondStyle);
    context->PushCaps(static_cast<DWORD>(context->GetEndCap()) << 16 | kMeasureOuterCaps);
    line.DrawPlus(context);
    context->PopCaps();
    context->PopStyles();
    context->PopAlphas();
    context->PopWidths();
    context->PopColours();
    line.DrawPlus(context);
  }
  context->PopFlags();
}

void FMeasureDrawing::DrawSelected(ROroContext* context, const FRect& pixels) {
  const ROroDocument* document = GetActiveMapDocument();
  CDC* dc = context ? context->GetDC() : nullptr;
  // An arrow needs a direction, so none is drawn while the two ends nearly coincide. It is painted
  // before Draw, which leaves the line on top.
  if (dc && document && !end_.IsNear(position_)) {
    FTipImage tip(0, "arrow tip", document->GetSilhouetteSet(kMeasureArrowShape), kMeasureArrowSize);
    FPlusContext look;
    look.PushStyle(context->GetSecondWidth(FALSE), -1);
    look.PushPenColour(context->GetFillColour());
    look.PushAlpha(context->GetSecondAlpha());
    const FRect line(context->GridToPixel(end_), context->GridToPixel(position_));
    if (tip.PaintAlongLine(dc, line, &look)) {
      // Shifts the image so that its tip lands on the pixel of end_: with that pixel at (100, 80)
      // and the tip at (7, 3) inside the image, the top left is (93, 77).
      const FPoint topLeft = line.TopLeft().Minus(tip.GetTipPoint(line));
      tip.GetWorkImage()->Draw(dc, FRect(topLeft, topLeft.Plus(tip.GetSize())));
    }
  }
  Draw(context, pixels);
}

// The child symbol is replaced only when the state changes, and TRUE means just that; a change to
// other flags is stored but gives FALSE.
int FMeasureDrawing::SetFeatureFlags(DWORD value, DWORD mask) {
  const DWORD before = GetMeasureState();
  ROroFeature::SetFeatureFlags(value, mask);
  const DWORD state = GetMeasureState();
  if (state == before) return FALSE;
  children_.RemoveAll();
  if (const LONG image = MeasureStateImage(state)) AppendChild(FSymbolFeature::WithSymbolId(layer_, position_, image));
  return TRUE;
}

BOOL FMeasureDrawing::MoveToPixel(ROroContext* context, const FPoint& pixel) {
  const FGridPoint start = position_;
  if (!ROroFeature::MoveToPixel(context, pixel)) return FALSE;
  ForEachFeature(children_, [&](ROroFeature* child) { child->MoveToPixel(context, pixel); });
  // The end takes the same shift as the start, so length and direction stay: a start going from
  // (100, 100) to (130, 90) takes an end at (200, 100) to (230, 90).
  SetEndPoint(FGridPoint(end_.GetX() + position_.GetX() - start.GetX(), end_.GetY() + position_.GetY() - start.GetY()));
  return TRUE;
}

LONG FMeasureDrawing::StretchTo(ROroContext* context, const FPoint& pixel) {
  if (!context) return FALSE;
  const FGridPoint point = context->PixelToGrid(pixel);
  if (point.IsUndefined() || point == end_) return FALSE;
  SetEndPoint(point);
  return TRUE;
}

// Both geometries are emptied first, or each stretch would add another line and circle to the old
// ones. They are built from position_, so a move must update that beforehand.
void FMeasureDrawing::SetEndPoint(const FGridPoint& end) {
  end_ = end;
  line_.ResetGeometry();
  circle_.ResetGeometry();
  line_.AddLine(FGridLine(position_, end));
  circle_.AddCircle(position_, position_.DistanceTo(end));
}

// Tries the start point first, then the circle, then the line, the last two only if their flags
// are set. The tolerance is a pixel count turned into a grid distance, so the reach on screen
// stays the same at each scale. With nothing near, the undefined point removes the symbol.
BOOL FMeasureDrawing::UpdateSnapSymbol(ROroContext* context, const FPoint& pixel) {
  if (!context || pixel.IsUndefined()) return DeleteSnapSymbol();
  const FGridPoint pointer = context->PixelToGrid(pixel);
  const double tolerance = context->GetScale().Zoom(kSnapPixels);
  if (pointer.IsWithin(position_, tolerance)) return SetSnapSymbol(context, position_, kImageDragHit);
  FGridPoint near;
  if (GetFeatureFlags() & kDrawCircle) near = circle_.GetCommands().FindNearestPoint(pointer, tolerance);
  if (near.IsUndefined() && (GetFeatureFlags() & kDrawLine))
    near = line_.GetCommands().FindNearestPoint(pointer, tolerance);
  return SetSnapSymbol(context, near, kImageRestart);
}

// TRUE means the symbol has changed; a pointer moving about the same snap point keeps the symbol
// and gives FALSE.
BOOL FMeasureDrawing::SetSnapSymbol(ROroContext* context, const FGridPoint& point, LONG imageId) {
  // No symbol stands where there is no point.
  if (snap_ ? snap_->GetPosition() == point : point.IsUndefined()) return FALSE;
  snap_.reset();
  if (point.IsUndefined()) return TRUE;
  snap_.reset(FSymbolFeature::WithSymbolId(layer_, point, imageId));
  // Scaled at once, because DrawSnapSymbol reads its pixel position and may run before the next
  // ScaleFeature.
  if (context) snap_->ScaleFeature(context, context->GetGridRect());
  return TRUE;
}

BOOL FMeasureDrawing::DeleteSnapSymbol() {
  const BOOL had = snap_ != nullptr;
  snap_.reset();
  return had;
}

BOOL FMeasureDrawing::DrawSnapSymbol(ROroContext* context) {
  if (!snap_ || !context) return FALSE;
  const BOOL turned = snap_->GetSymbolId() == kImageRestart;
  // Only the restart symbol is turned, to the direction from the start point to the symbol; the
  // symbol on the start point has no such direction.
  if (turned) {
    context->PushAngle(FAngle::FromPixelLine(FRect(context->GridToPixel(position_), snap_->GetPixelPosition())));
    context->PushModifiedFlags(kMeasureTurnSymbols, 0);
  }
  snap_->DrawHighlighted(context);
  if (turned) {
    context->PopFlags();
    context->PopAngle();
  }
  return TRUE;
}

LONG FMeasureDrawing::TakeSnapSymbolId() {
  // Read before the reset; a second call gives 0, as does a call without a symbol.
  const LONG id = snap_ ? snap_->GetSymbolId() : 0;
  snap_.reset();
  return id;
}
