/*
 * Turns the entities of an airspace into map features, then draws, selects and refreshes them.
 * BuildFeatures empties the layer and has the airspace add its features, and Prepare sorts these
 * into the two lists that DrawFeatures walks, so a build must be followed by a preparation before
 * drawing. Those lists only refer to features of the main list and are emptied before it. What is
 * pushed on the context for a drawing is popped again before the method returns. OnUpdateHint ties
 * all this to changes of the airspace and reports what must be redrawn.
 */
#include "airspace/airspace_layer.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "airspace/airspace.h"
#include "airspace/airspace_definition_sets.h"
#include "airspace/airspace_entity.h"
#include "drawing/drawing_entity.h"
#include "foundation/string_list.h"
#include "foundation/ularge.h"
#include "graphics/colour.h"
#include "graphics/plus_context.h"
#include "map/oro_context.h"
#include "map/oro_feature.h"
#include "storage/dword_option.h"
#include "storage/string_option.h"

namespace {

constexpr DWORD kFixedGroup = 0x10000000;
// Set by callers that have pushed the layer's style already.
constexpr DWORD kContextStylesPushed = 0x40;
constexpr COLORREF kFourthColour = RGB(166, 202, 240);
constexpr LPARAM kHintLayerDialogClosed = 4;
// Another chart's airspace replaced the one the features showed.
constexpr LPARAM kHintChartChanged = 2;
constexpr LPARAM kHintSelectEntity = 24;
constexpr DWORD kRedrawSelections = 8;
constexpr DWORD kRedrawAllFull = 0x2001;

bool Printing(const ROroContext* context) { return context->HasGraphicsFlags(kPlusZoom); }

// The separate print style needs both a printing context and the option; otherwise a print uses
// the map style.
bool PrintStyles(const ROroContext* context) {
  return Printing(context) && FFlagOption("PRINT,LayerProfiles,0,fixed").IsSet();
}

// An index past the end gives an empty text instead of failing, which NumberAt turns into 0, so a
// style with too few entries can still be read.
CString EntryAt(const FStringList& entries, int index) {
  return index < static_cast<int>(entries.GetCount()) ? entries.GetAt(entries.FindIndex(index)) : CString();
}

LONG NumberAt(const FStringList& entries, int index) {
  return static_cast<LONG>(std::strtol(EntryAt(entries, index).GetString(), nullptr, 10));
}

// A flat text is one entry of the style, but its numbers when read as a pair of widths.
FStringList Split(const CString& text, BOOL wholeWhenFlat = TRUE) {
  FStringList entries;
  entries.SplitNested(text, wholeWhenFlat, TRUE);
  return entries;
}

// For these hints the pointer carries a layer id as a plain number. It is compared and must not be
// dereferenced.
bool IsFor(CObject* data, LONG id) { return reinterpret_cast<std::intptr_t>(data) == id; }

// The drawing entity a feature shows, walked up to the airspace entity it belongs to.
const FAirspaceEntity* ShownAirspaceEntity(const ROroFeature* feature) {
  for (const FDrawingEntity* entity = feature->GetDrawingEntity(); entity; entity = entity->GetParent()) {
    if (const auto* airspaceEntity = dynamic_cast<const FAirspaceEntity*>(entity)) return airspaceEntity;
  }
  return nullptr;
}

// Controlled airspace, prohibited, restricted and danger areas and airways take the two-pass
// line drawing.
bool InFirstPass(DWORD type) {
  using namespace airspace_types;
  // The range tests depend on the order of the type constants: a type inserted between two bounds
  // joins the first pass without any change here.
  return (type >= kCtr && type <= kCtaCtr) || (type >= kProhibited && type <= kDanger) || type == kRoute;
}

// Walks from the shown entity up through its parents, so a feature counts for each of its
// ancestors too. Selecting an entity therefore also selects the features of its descendants.
bool Shows(const ROroFeature* feature, const FDrawingEntity* entity) {
  for (const FDrawingEntity* shown = feature->GetDrawingEntity(); shown; shown = shown->GetParent()) {
    if (shown == entity) return true;
  }
  return false;
}

}  // namespace

FAirspaceLayer::FAirspaceLayer(ROroWindow* window, FAirspace* airspace)
    : ROroLayer(window, kLayerId, 0), airspace_(airspace) {
  SetLayerFlags(GetLayerFlags() | kFixedGroup);
}

FAirspaceLayer::~FAirspaceLayer() {
  // The passes share the main list's features.
  firstPass_.RemoveAllPlain();
  secondPass_.RemoveAllPlain();
  RemoveAllFeatures(FALSE);
}

// Asked again at each call, so a layer without an airspace of its own follows a change of chart.
FAirspace* FAirspaceLayer::GetAirspace() const { return airspace_ ? airspace_ : FAirspace::GetChartAirspace(); }

void FAirspaceLayer::ClearLayer(BOOL refresh) {
  firstPass_.RemoveAllPlain();
  secondPass_.RemoveAllPlain();
  RemoveAllFeatures(refresh);
}

void FAirspaceLayer::BuildFeatures() {
  ClearLayer(TRUE);
  if (const FAirspace* airspace = GetAirspace()) airspace->AddFeaturesToLayer(this);
}

void FAirspaceLayer::SortIntoPasses() {
  firstPass_.RemoveAllPlain();
  secondPass_.RemoveAllPlain();
  for (FFeatureCursor cursor(&GetFeatures()); cursor.Next();) {
    ROroFeature* feature = cursor.GetCurrentFeature();
    const FAirspaceEntity* entity = ShownAirspaceEntity(feature);
    // A NOTAM's feature enters neither list, so DrawFeatures does not reach it. A feature without
    // an airspace entity goes to the second pass.
    if (entity && entity->GetEffectiveType() == airspace_types::kNotam) continue;
    (entity && InFirstPass(entity->GetEffectiveType()) ? firstPass_ : secondPass_).Add(feature);
  }
}

void FAirspaceLayer::Prepare(ROroContext* context) {
  if (!context) return;
  ROroLayer::Prepare(context);
  SortIntoPasses();
}

void FAirspaceLayer::ReadStyles(ROroContext* context) const {
  // PopLayerStyles makes the same test, so the flag must not change between the two calls, or the
  // colour and width stacks lose their balance.
  if (context->GetFlags() & kContextStylesPushed) return;
  const bool print = PrintStyles(context);
  const FStringList style =
      Split(FStringOption(print ? "PRINT LAYER STYLES" : "MAP LAYER STYLES", "Airspace", kDefaultStyle).GetValue());
  // With the default style, entry 0 holds the colours (32,32,80) and (255,255,255) and entry 1 the
  // widths (3,1). The outer line is then dark and 3 wide, the inner one white and 1 wide. The
  // style lists outer before inner, but the widths are pushed inner first.
  const FStringList colours = Split(EntryAt(style, 0));
  const FStringList widths = Split(EntryAt(style, 1), FALSE);
  const COLORREF outer = FColour::Parse(EntryAt(colours, 0)).GetRGB();
  const COLORREF inner = FColour::Parse(EntryAt(colours, 1)).GetRGB();
  context->PushColours(inner, outer, inner, kFourthColour);
  context->PushWidths(NumberAt(widths, 1), NumberAt(widths, 0));
}

void FAirspaceLayer::PopLayerStyles(ROroContext* context) const {
  if (context->GetFlags() & kContextStylesPushed) return;
  context->PopColours();
  context->PopWidths();
}

int FAirspaceLayer::DrawFeatures(ROroContext* context, const FRect& pixels) {
  if (!context) return 0;
  // Tested before anything is pushed, so this early return leaves nothing to pop.
  if (IsHidden(-1)) return 1;
  ReadStyles(context);
  FDrawFont* font = FindLabelFont(context, FULarge::FromText("(18,10)"));
  context->PushFont(font);
  context->PushModifiedFlags(1, 0);
  // Every outer line under every inner line.
  for (int pass = 0; pass < 2; ++pass) {
    context->PushLineMode(pass);
    for (FFeatureCursor cursor(&firstPass_); cursor.Next();) cursor.GetCurrentFeature()->Draw(context, pixels);
    context->PopLineMode();
  }
  // Drawn once and after both line modes, so these features lie over the first pass.
  for (FFeatureCursor cursor(&secondPass_); cursor.Next();) cursor.GetCurrentFeature()->Draw(context, pixels);
  PopLayerStyles(context);
  context->PopFlags();
  context->PopFont();
  return 0;
}

int FAirspaceLayer::DrawSelection(ROroContext* context, const FRect& pixels) {
  if (!context || IsHidden(-1)) return 0;
  ReadStyles(context);
  context->PushModifiedFlags(2, 0);
  context->PushFont(FindLabelFont(context, FULarge::FromText("(18,10)")));
  // The shading of all selected features comes first, so that the base class draws the selection
  // over it.
  for (FFeatureCursor cursor(&GetSelection()); cursor.Next();) cursor.GetCurrentFeature()->DrawShading(context, pixels);
  ROroLayer::DrawSelection(context, pixels);
  context->PopFont();
  context->PopFlags();
  PopLayerStyles(context);
  return 0;
}

DWORD FAirspaceLayer::OnUpdateHint(ROroContext* context, LPARAM hint, CObject* data) {
  // The low 16 bits name the hint and bit 16 may carry an argument. For example, 0x10018 is hint
  // 24, select an entity, with the request to empty the selection first.
  switch (hint & 0xFFFF) {
    case kHintLayerDialogClosed:
      if (!IsFor(data, kLayerId)) return 0;
      ClearSelection(context);
      return kRedrawSelections;
    case FAirspace::kHintReloaded:
      // Features are dropped without asking for a redraw; a later hint that builds them again does
      // that.
      if (IsFor(data, kLayerId)) ClearLayer(TRUE);
      return 0;
    case kHintChartChanged:
    case FAirspace::kHintReverted:
      BuildFeatures();
      // The build has just emptied both passes, and without this step the redraw would find
      // nothing in them.
      Prepare(context);
      return kRedrawAllFull;
    case kHintSelectEntity:
      SelectEntity(context, reinterpret_cast<FAirspaceEntity*>(data), (hint >> 16) & 1);
      return kRedrawSelections;
    default:
      return 0;
  }
}

FAirspaceEntity* FAirspaceLayer::SelectEntity(ROroContext* context, FAirspaceEntity* entity, BOOL clear) {
  const FAirspace* airspace = GetAirspace();
  // Membership is tested before the selection is emptied, so an entity that the airspace does not
  // hold leaves the present selection as it was.
  if (!airspace || !entity || !airspace->FindEntity(entity, TRUE)) return nullptr;
  if (clear & 1) ClearSelection(context);
  for (FFeatureCursor cursor(&GetFeatures()); cursor.Next();) {
    ROroFeature* feature = cursor.GetCurrentFeature();
    if (Shows(feature, entity)) SelectFeature(context, feature, FALSE);
  }
  return entity;
}
