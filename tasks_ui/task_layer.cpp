/*
 * Turns a task into map features and draws them in the "Task" style. BuildFeatures inserts the
 * legs first and then one vertex for each point, an order DrawFeatures relies on. Prepare scales
 * the features, and the drawing methods hold a LayerDrawing that pushes style, font, symbols and
 * flags for as long as they draw. OnUpdateHint drives the changes: it rebuilds the features,
 * cycles the filter or replaces the edited zone, and answers with the redraw bits.
 */
#include "tasks_ui/task_layer.h"

#include <cstdint>
#include <cstdlib>
#include <new>

#include "foundation/colour.h"
#include "foundation/dword_option.h"
#include "foundation/reporting.h"
#include "foundation/string_list.h"
#include "foundation/string_option.h"
#include "foundation/ularge.h"
#include "graphics/draw_font.h"
#include "graphics/oro_context.h"
#include "messages/update_hints.h"
#include "tasks/task.h"
#include "tasks/task_control.h"
#include "tasks_ui/active_task.h"
#include "tasks_ui/task_legs_feature.h"
#include "tasks_ui/task_vertex_feature.h"

namespace {

// Context flags: highlighted; quick GDI drawing; the caller pushed the style; the default
// filter; the narrow and the wide width pair.
constexpr DWORD kHighlighted = 2;
constexpr DWORD kQuick = 0x20;
constexpr DWORD kStylePushed = 0x40;
constexpr DWORD kDefaultFilter = 8;
constexpr DWORD kNarrowWidths = 0x10;
constexpr DWORD kWideWidths = 0x400;
constexpr const char* kWidthPairs = "(5,1),(6,2),(9,3),(12,4)";
constexpr const char* kOutputRatio = "(6,2)";
constexpr DWORD kRedrawAll = 0x2001;
constexpr DWORD kRedrawBuilt = 0x2003;
constexpr DWORD kRedrawSelections = 8;

bool Printing(const ROroContext* context) { return context->HasGraphicsFlags(kPlusZoom); }

bool PrintProfiles(const ROroContext* context) {
  return Printing(context) && FFlagOption("PRINT,LayerProfiles,0,fixed").IsSet();
}

// An index past the end gives an empty string, so a style with too few entries falls back to
// defaults: ColourOr takes its fallback, and NumberAt reads 0.
CString EntryAt(const FStringList& entries, int index) {
  return index < static_cast<int>(entries.GetCount()) ? entries.GetAt(entries.FindIndex(index)) : CString();
}

FStringList Split(const CString& text, BOOL wholeWhenFlat = TRUE) {
  FStringList entries;
  entries.SplitNested(text, wholeWhenFlat, TRUE);
  return entries;
}

LONG NumberAt(const FStringList& entries, int index) {
  return static_cast<LONG>(std::strtol(EntryAt(entries, index).GetString(), nullptr, 10));
}

COLORREF ColourOr(const CString& text, COLORREF fallback) {
  const COLORREF colour = FColour::Parse(text).GetRGB();
  return colour == static_cast<COLORREF>(-1) ? fallback : colour;
}

// The hint's data is read as a number here, not as an object. A set bit 0 makes OnUpdateHint
// rebuild but ask for no redraw.
bool DataHasBit0(const CObject* data) { return (reinterpret_cast<std::uintptr_t>(data) & 1) != 0; }

}  // namespace

FTaskLayer::FTaskLayer(ROroWindow* window, FTask* task, DWORD flags)
    : ROroLayer(window, kLayerId, kSymbolStrip), task_(task) {
  SetLayerFlags(GetLayerFlags() | flags | 0x10000000);
}

FTaskLayer::~FTaskLayer() {
  legs_ = nullptr;
  RemoveAllFeatures(FALSE);
}

FTask* FTaskLayer::GetTask() const { return task_ ? task_ : GetCurrentTask(); }

FTaskLegsFeature* FTaskLayer::GetLegsFeature() const {
  return legs_ && GetFeatures().FindFeature(legs_) ? legs_ : nullptr;
}

// The old features go before the task is looked at, so losing the task empties the layer. Without
// memory for the legs the layer stays empty; a vertex that cannot be made is skipped and the rest
// still follow.
void FTaskLayer::BuildFeatures() {
  legs_ = nullptr;
  RemoveAllFeatures(TRUE);
  FTask* task = GetTask();
  if (!task) return;
  auto* legs = new (std::nothrow) FTaskLegsFeature(this, task);
  if (!legs) return;
  InsertFeature(legs, FALSE);
  legs_ = legs;
  legs->DropInspectLabel();
  for (int i = 0; i < task->GetPointCount(); ++i) {
    if (auto* vertex = new (std::nothrow) FTaskVertexFeature(this, task->GetWaypoint(i), i)) InsertFeature(vertex, FALSE);
  }
}

void FTaskLayer::PushStyle(ROroContext* context) const {
  // Paper takes the print settings only when the profile option is fixed; otherwise it prints with
  // the map's style and filter.
  const BOOL print = PrintProfiles(context);
  const FStringList style =
      Split(FStringOption(print ? "PRINT LAYER STYLES" : "MAP LAYER STYLES", "Task", kDefaultStyle).GetValue());
  const FStringList colours = Split(EntryAt(style, 0));
  // The style's first colour is pushed as the second one: the default text gives line
  // (255,255,128) and second (0,68,0).
  const COLORREF second = ColourOr(EntryAt(colours, 0), RGB(0, 68, 0));
  const COLORREF line = ColourOr(EntryAt(colours, 1), RGB(255, 255, 128));
  context->PushColours(line, second, line, FColour(line, 255).VaryBrightness(224));
  CString pair = EntryAt(style, 1);
  if (pair.IsEmpty()) pair = "(6,2)";
  const DWORD flags = context->GetFlags();
  // Either flag overrides the stored pair, and the wide one wins if both are set. Narrow picks
  // entry 1, (6,2), and wide entry 2, (9,3), which is pushed below as 3 and then 9.
  if (flags & kNarrowWidths) pair = EntryAt(Split(kWidthPairs), 1);
  if (flags & kWideWidths) pair = EntryAt(Split(kWidthPairs), 2);
  const FStringList widths = Split(pair, FALSE);
  context->PushWidths(NumberAt(widths, 1), NumberAt(widths, 0));
  if (Printing(context)) context->GetPlusContext().PushZoom(kOutputRatio);
  // On the screen the second alpha is 108 of 255, about 42%; printing makes it opaque.
  context->PushAlphas(255, Printing(context) ? 255 : 108);
  context->PushStyles(1, 0);
  // The flag fixes the filter at "nothing", whatever the settings hold.
  context->PushLabelFields((flags & kDefaultFilter)
                               ? CString("nothing")
                               : FStringOption(print ? "PRINT LAYER FILTERS" : "MAP LAYER FILTERS", "Task", "nothing")
                                     .GetValue());
}

// Pops in the reverse order of PushStyle. Printing is asked again here, so the context's graphics
// flags must be the same as at the push, or the zoom stack gets out of step.
void FTaskLayer::PopStyle(ROroContext* context) const {
  context->PopLabelFields();
  context->PopStyles();
  context->PopAlphas();
  if (Printing(context)) context->GetPlusContext().PopZoom();
  context->PopWidths();
  context->PopColours();
}

void FTaskLayer::CycleFilter() {
  const FStringOption option("MAP LAYER FILTERS", "Task", "nothing");
  const FStringList filters = Split(kFilters, FALSE);
  const CString value = option.GetValue();
  int next = 0;
  for (int i = 0; i < static_cast<int>(filters.GetCount()); ++i) {
    // "nothing" is entry 0 and gives 1, "controls". From there next becomes 2, which is past the
    // end and wraps to 0.
    if (EntryAt(filters, i) == value) next = i + 1;
  }
  if (next >= static_cast<int>(filters.GetCount())) next = 0;
  option.SetValue(EntryAt(filters, next));
}

// Call it with the style pushed, since both colours come from the context. The lists are emptied
// first because the pairs are added to them.
void FTaskLayer::SetSymbolColours(ROroContext* context) {
  if (!context) return;
  const COLORREF line = context->GetColour();
  const COLORREF second = context->GetSecondColour();
  FSymbolsBitmap& strip = GetSymbolsBitmap();
  strip.ReleaseMasks();
  strip.ClearColourLists();
  strip.AddNormalPair(0xFFFF, line);
  strip.AddNormalPair(0, second);
  strip.AddSelectedPair(0xFFFF, FColour(line, 255).VaryBrightness(240));
  strip.AddSelectedPair(0, second);
}

// The filter asked for here is the one PushStyle pushed, so the style has to be on the context
// before the font is looked up.
FDrawFont* FTaskLayer::FindFont(ROroContext* context) {
  if (!context) {
    ReportLogic("TskLyr:FndFont:E001", CString());
    return nullptr;
  }
  // Enlarged by 5/2 on paper: the ratio's text names the multiplier first.
  return FindBoldFont(context, FULarge::FromText("(5,2)"), context->OmitsLabelField("controls") ? 0 : 12);
}

void FTaskLayer::Prepare(ROroContext* context) {
  if (!context) return;
  GetSymbolsBitmap().SelectSymbolSize(context);
  context->SetSymbolsBitmap(&GetSymbolsBitmap());
  ResetTransients(context, FALSE);
  const BOOL styled = !(context->GetFlags() & kStylePushed);
  if (styled) PushStyle(context);
  FDrawFont* font = FindFont(context);
  if (font) context->PushGdiObject(font->GetNormalFont());
  // Scaling runs under the same style and font as LayerDrawing uses, so both work with the same
  // widths, filter and font.
  ScaleFeatures(context, context->GetGridRect());
  if (font) context->PopGdiObject();
  if (styled) PopStyle(context);
  context->ClearSymbolsBitmaps();
}

namespace {

// Style, font, strip and flags around one drawing of the layer; undone in reverse.
class LayerDrawing {
 public:
  LayerDrawing(FTaskLayer& layer, ROroContext* context, DWORD setFlags) : layer_(layer), context_(context) {
    // Remembered so that the destructor pops only a style pushed here; one the caller pushed stays
    // for the caller to pop.
    styled_ = !(context->GetFlags() & kStylePushed);
    if (styled_) layer.PushStyle(context);
    font_ = layer.FindFont(context);
    if (font_) context->PushGdiObject(font_->GetNormalFont());
    context->SetSymbolsBitmap(&layer.GetSymbolsBitmap());
    context->PushModifiedFlags(setFlags, kQuick);
  }
  ~LayerDrawing() {
    context_->PopFlags();
    layer_.GetSymbolsBitmap().ReleaseMasks();
    context_->ClearSymbolsBitmaps();
    if (font_) context_->PopGdiObject();
    if (styled_) layer_.PopStyle(context_);
  }
  // A copy would pop the context's stacks a second time.
  LayerDrawing(const LayerDrawing&) = delete;
  LayerDrawing& operator=(const LayerDrawing&) = delete;

 private:
  FTaskLayer& layer_;
  ROroContext* context_;
  FDrawFont* font_ = nullptr;
  BOOL styled_ = FALSE;
};

}  // namespace

int FTaskLayer::DrawFeatures(ROroContext* context, const FRect& pixels) {
  if (!context || IsHidden(-1) || !GetTask()) return 0;
  LayerDrawing drawing(*this, context, 0);
  int index = 0;
  for (FFeatureCursor cursor(&GetFeatures()); cursor.Next(); ++index) {
    // Feature 0 is the legs. A three-point task has four features when all could be made, and
    // without kDrawPoints only the first is drawn.
    if (index > 0 && !(GetLayerFlags() & kDrawPoints)) break;
    cursor.GetCurrentFeature()->Draw(context, pixels);
  }
  // The edited zone belongs to the preview's picture: the full redraw that follows every
  // change would wipe it off an overlay.
  if (auto* edited = dynamic_cast<FVertexEditFeature*>(GetTransientFeature())) edited->Draw(context, pixels);
  return 0;
}

int FTaskLayer::DrawSelection(ROroContext* context, const FRect& pixels) {
  if (!context || IsHidden(-1) || !GetTask()) return 0;
  LayerDrawing drawing(*this, context, kHighlighted);
  return ROroLayer::DrawSelection(context, pixels);
}

void FTaskLayer::DrawHighlights(ROroContext* context, const FRect& pixels) {
  if (!context || IsHidden(-1) || !GetTask()) return;
  LayerDrawing drawing(*this, context, kHighlighted);
  // Comes after LayerDrawing, whose pushed style supplies the colours.
  SetSymbolColours(context);
  ROroFeature* transient = GetTransientFeature();
  if (transient && !dynamic_cast<FVertexEditFeature*>(transient)) transient->Draw(context, pixels);
}

// If the new feature cannot be made, the earlier transient stays as it was.
BOOL FTaskLayer::BeginVertexEdit(FTaskControl* zone) {
  if (!zone) return DeleteTransientFeature();
  auto* edit = new (std::nothrow) FVertexEditFeature(this, zone);
  if (!edit) return FALSE;
  SetTransientFeature(edit);
  return TRUE;
}

DWORD FTaskLayer::OnUpdateHint(ROroContext* context, LPARAM hint, CObject* data) {
  // The low 16 bits name the hint; the high 16 carry a detail that kHintZoneShown checks.
  switch (hint & 0xFFFF) {
    case kHintBuildLayer:
    case kHintFlightOpened:
    case kHintFlightsChanged:
    case kHintTaskChanged:
      BuildFeatures();
      return DataHasBit0(data) ? 0 : kRedrawBuilt;
    case kHintDialogClosed: {
      FTaskLegsFeature* legs = GetLegsFeature();
      return legs && legs->ClearClicked() ? kRedrawSelections : 0;
    }
    case kHintZoneShown:
      if (((hint >> 16) & 0xFFFF) != 3) return 0;
      // Null data, or an object that is not a zone, casts to null and so removes the edited zone.
      return BeginVertexEdit(dynamic_cast<FTaskControl*>(data)) ? kRedrawAll : 0;
    case kHintLayerFilter:
      // For this hint the data is a layer id, and other layers' ids are ignored.
      if (reinterpret_cast<std::intptr_t>(data) != kLayerId) return 0;
      // The new filter must be stored before Prepare, which reads it again through PushStyle.
      CycleFilter();
      Prepare(context);
      return kRedrawAll;
    case kHintTaskEdited:
      BuildFeatures();
      Prepare(context);
      return DataHasBit0(data) ? 0 : kRedrawAll;
    default:
      return 0;
  }
}
