/*
 * Builds the label features of airspace entities and gives two kinds of them a drawing of their
 * own. AddEntityLabels and AttachEntityLabels walk an entity's label commands and hand each to
 * MakeEntityLabel, which picks the class from the effective type. FAirLabelFeature asks
 * InSymbolMode again whenever it scales or draws, so one feature can change between symbol and
 * text with the style flags; ScaleFeature must run before Draw, which uses the pixel position it
 * set. FNotamLabel changes its text only for the time of a highlighted draw.
 */
#include "airspace_ui/air_label_features.h"

#include <new>

#include "airspace/airspace_definition_sets.h"
#include "airspace/airspace_drawing.h"
#include "airspace/airspace_entity.h"
#include "airspace_ui/airspace_layer_style.h"
#include "airspace_ui/airspace_symbols.h"
#include "shapes/command_cursor.h"
#include "shapes/draw_command_names.h"
#include "shapes/drawing_entity.h"
#include "foundation/colour.h"
#include "graphics/oro_context.h"
#include "graphics/plus_context.h"
#include "graphics/symbol_image.h"
#include "map/entity_features.h"
#include "map/oro_layer.h"
#include "messages/str_build.h"
#include "messages/str_edit.h"

namespace {

constexpr DWORD kZoneKind = 3;
constexpr COLORREF kNotamHighlight = RGB(240, 202, 240);

DWORD EffectiveTypeOf(const FDrawingEntity* entity) {
  const auto* airspace = dynamic_cast<const FAirspaceEntity*>(entity);
  return airspace ? airspace->GetEffectiveType() : 0;
}

// Takes in both the NOTAM zone and its three drawing types, so the labels of either become
// FNotamLabel.
bool IsNotamType(DWORD type) {
  using namespace air_drawing_types;
  return type == airspace_types::kNotam || type == kNotamCircle || type == kNotamCoordinates ||
         type == kNotamReference;
}

template <typename Add>
void ForEachLabelCommand(FDrawingEntity* entity, Add add) {
  // A null entity makes no calls. Commands are visited in cursor order, which also decides the
  // numbers AttachEntityLabels gives out.
  if (!entity) return;
  FCommandCursor cursor(&entity->GetCommands());
  while (cursor.Next()) {
    if (cursor.GetCurrentType() == kDrawLabel) add(cursor.GetCurrentCommand());
  }
}

}  // namespace

FAirLabelFeature::FAirLabelFeature(ROroLayer* layer, FDrawingEntity* entity, const FCommand* command)
    : FDrawingLabel(layer, entity, command) {}

// A null context counts as text mode, so code that runs after a true result can use the context
// without testing it.
BOOL FAirLabelFeature::InSymbolMode(const ROroContext* context) const {
  return context && (context->GetStyleFlags() & 1) && EffectiveTypeOf(GetEntity()) == airspace_types::kPjz;
}

void FAirLabelFeature::ScaleFeature(ROroContext* context, const FGridRect& area) {
  if (!InSymbolMode(context)) {
    FDrawingLabel::ScaleFeature(context, area);
    return;
  }
  // Cleared first, so a point outside the area is not left with the pixel geometry of an earlier
  // scale.
  ClearPixelGeometry();
  if (!area.Contains(GetPosition())) return;
  const LONG size = AirspaceSymbolSize(context, 0);
  const FPoint pixel = context->GridToPixel(GetPosition());
  // Right and bottom are the left and top edges plus the full size, which keeps an odd size whole:
  // size 17 at x 100 gives 92 to 109, where x + size / 2 would end at 108.
  SetPixelGeometry(pixel, FRect(pixel.x - size / 2, pixel.y - size / 2, pixel.x - size / 2 + size, pixel.y - size / 2 + size));
}

void FAirLabelFeature::Draw(ROroContext* context, const FRect& pixels) {
  if (!InSymbolMode(context)) {
    FDrawingLabel::Draw(context, pixels);
    return;
  }
  if (IsHidden() || !GetLayer()) return;
  const LONG id = (context->GetFlags() & kContextHighlighted) ? kChuteSymbolHighlighted : kChuteSymbol;
  if (const FSymbolImage* symbol = GetLayer()->FindImage(id)) symbol->Draw(context->GetDC(), GetPixelPosition());
}

void FAirLabelFeature::DrawSelected(ROroContext* context, const FRect& pixels) {
  if (!InSymbolMode(context)) {
    FDrawingLabel::DrawSelected(context, pixels);
    return;
  }
  // Draw chooses the symbol id from this flag, so it is set just for the one call and popped
  // before another feature draws.
  context->PushModifiedFlags(kContextHighlighted, 0);
  Draw(context, pixels);
  context->PopFlags();
}

void FAirLabelFeature::DrawHighlighted(ROroContext* context) {
  if (!InSymbolMode(context)) {
    FDrawingLabel::DrawHighlighted(context);
    return;
  }
  context->PushModifiedFlags(kContextHighlighted, 0);
  Draw(context, context->GetPixelRect());
  context->PopFlags();
}

FNotamLabel::FNotamLabel(ROroLayer* layer, FDrawingEntity* entity, const FCommand* command, int index)
    : FDrawingLabel(layer, entity, command) {
  // A negative index, as AddEntityLabels passes, keeps the name the base class gave.
  if (index < 0) return;
  CString name = GetName();
  StrAppendSeparated(name, StrNumberedName("S000", index + 1), '.');
  SetName(name);
}

CString FNotamLabel::GetShortZoneName() const {
  // Starts with the label's own entity and climbs the parents to the first of kind 3. A chain
  // without one ends the loop and gives an empty string.
  for (const FDrawingEntity* entity = GetEntity(); entity; entity = entity->GetParent()) {
    if (entity->GetEntityKind() != kZoneKind) continue;
    CString name = entity->GetDisplayName();
    const int slash = name.Find('/');
    // A display name "ABC / 12" has its slash at 4, is cut to "ABC " and trimmed to "ABC". A slash
    // at 0 leaves an empty name, and DrawHighlighted then keeps the label's own text.
    if (slash >= 0) name = name.Left(slash);
    name.Trim();
    return name;
  }
  return CString();
}

void FNotamLabel::DrawHighlighted(ROroContext* context) {
  if (!context) return;
  const FAirspaceLayerStyle style = FAirspaceLayerStyle::Parse(kNotamStyle);
  context->PushColours(style.inner, kNoColour, 0, kNotamHighlight);
  context->PushModifiedFlags(0x1000, 0);
  context->PushWidth(3);
  context->GetPlusContext().PushAlpha(255);
  // Kept as a copy, because the text is replaced below and must be put back once the base class
  // has drawn.
  const CString own = GetLabelText();
  const CString shortName = GetShortZoneName();
  if (!shortName.IsEmpty()) SetLabelText(shortName);
  FDrawingLabel::DrawHighlighted(context);
  SetLabelText(own);
  // The pops undo the pushes in reverse order; one left out would carry the highlight look into
  // whatever the context draws next.
  context->GetPlusContext().PopAlpha();
  context->PopWidths();
  context->PopFlags();
  context->PopColours();
}

// The allocations do not throw, so the result can be null and both callers test it. The index
// reaches only a NOTAM label.
FDrawingLabel* MakeEntityLabel(ROroLayer* layer, FDrawingEntity* entity, const FCommand* command, int index) {
  const DWORD type = EffectiveTypeOf(entity);
  if (type == airspace_types::kPjz) return new (std::nothrow) FAirLabelFeature(layer, entity, command);
  if (IsNotamType(type)) return new (std::nothrow) FNotamLabel(layer, entity, command, index);
  return new (std::nothrow) FDrawingLabel(layer, entity, command);
}

void AddEntityLabels(FDrawingEntity* entity, ROroLayer* layer) {
  if (!layer || !entity) return;
  ForEachLabelCommand(entity, [&](const FCommand* command) {
    if (FDrawingLabel* label = MakeEntityLabel(layer, entity, command, -1)) AddFeatureToLayer(layer, label, FALSE);
  });
}

void AttachEntityLabels(FDrawingEntity* entity, ROroFeature* parent) {
  if (!parent || !entity) return;
  ForEachLabelCommand(entity, [&](const FCommand* command) {
    // Counted anew for each command, before the label is appended, so numbers run on. Children of
    // other kinds count too: with two already there, the first NOTAM label gets index 2 and number
    // 3.
    const int index = static_cast<int>(parent->GetChildFeatures().GetCount());
    if (FDrawingLabel* label = MakeEntityLabel(parent->GetLayer(), entity, command, index)) parent->AppendChild(label);
  });
}
