/*
 * Builds one feature per shown flight and draws them with the line styles, fonts and symbol
 * colours they share. Prepare makes the features afresh from the shown list and carries the
 * inspected fix across; the other calls reach those same features through ForEachFlightFeature.
 * DrawFeatures pushes the profile styles and DrawSelection the font and the recoloured strip, each
 * undoing its pushes before it returns. A flight added to the list gets its feature only at the
 * next Prepare.
 */
#include "flight_ui/flight_layer.h"

#include <cmath>
#include <cstdlib>
#include <new>

#include "flight_ui/active_flight_document.h"
#include "flight/flight_document.h"
#include "flight_ui/flight_feature.h"
#include "flight_ui/flight_fonts.h"
#include "flight/flight_list.h"
#include "flight_ui/track_feature.h"
#include "foundation/colour.h"
#include "foundation/dword_option.h"
#include "foundation/range_list.h"
#include "foundation/reporting.h"
#include "foundation/string_list.h"
#include "foundation/string_option.h"
#include "graphics/draw_font.h"
#include "graphics/oro_context.h"
#include "map/map_document.h"
#include "map/oro_window.h"

namespace {

constexpr const char* kStyleKey = "Flight";
// Three entries: a colour pair, a line triple and the position-symbol code. Code 2 is neither the
// pixel nor the arrow, so it draws the label bitmap.
constexpr const char* kDefaultStyle = "((0,0,128),(128,255,255)),(2,2,2),2";
constexpr const char* kMapStyles = "MAP LAYER STYLES";
constexpr const char* kPrintStyles = "PRINT LAYER STYLES";
// The line triple of context flag 0x10: the first of the thin-line choices.
constexpr const char* kThinLines = "(1,1,1),(2,2,1),(2,2,2),(3,3,2),(3,3,3)";
constexpr DWORD kContextThinLines = 0x10;
// The order of the cycle: pixel, then 32, which draws the label bitmap, then arrow.
constexpr LONG kSymbolStyles[] = {16, 32, 48};

// A flat text is one entry of a style, but a list of numbers when read as its line triple.
FStringList SplitStyle(const CString& text, BOOL wholeWhenFlat = TRUE) {
  FStringList entries;
  entries.SplitNested(text, wholeWhenFlat, TRUE);
  return entries;
}

// An index past the end gives an empty text, so a style with too few entries can still be read.
CString EntryAt(const FStringList& entries, int index) {
  return index < static_cast<int>(entries.GetCount()) ? entries.GetAt(entries.FindIndex(index)) : CString();
}

// A missing number counts as 0; decimals are cut to their whole part.
LONG NumberAt(const FStringList& entries, int index) {
  return static_cast<LONG>(std::trunc(std::strtod(EntryAt(entries, index).GetString(), nullptr)));
}

bool PrintStyles(const ROroContext* context) {
  return context->HasGraphicsFlags(kPlusZoom) && FFlagOption("PRINT,LayerProfiles,0,fixed").IsSet();
}

}  // namespace

FFlightLayer::FFlightLayer(ROroWindow* window, DWORD extraFlags)
    : ROroLayer(window, kLayerFlight, kFlightSymbolStrip),
      ownFlights_(std::make_unique<FFlightList>()),
      fonts_(0, CString("flight fonts"), 0) {
  SetLayerFlags(GetLayerFlags() | extraFlags);
  // Popping takes each font out of the temporary list before fonts_ gets it, so that list is empty
  // when it goes out of scope.
  FFlightFontList fonts;
  while (FObject* font = fonts.PopHead()) fonts_.AddItem(static_cast<FItem*>(font));
}

// The features go first, while the layer's own flights, fonts and scratch still exist; members are
// destroyed only after this body.
FFlightLayer::~FFlightLayer() { RemoveAllFeatures(FALSE); }

// One buffer is shared by all callers and replaced only when too small: with room for 500 fixes, a
// request for 300 reuses it. A larger request destroys the old buffer, so don't keep the reference
// across calls. Only the walk start is reset on reuse.
FStretchScratch& FFlightLayer::GetStretchScratch(int fixes) {
  if (!stretchScratch_ || stretchScratch_->GetRoom() < fixes)
    stretchScratch_ = std::make_unique<FStretchScratch>(fixes);
  stretchScratch_->start = FFixWalkStart();
  return *stretchScratch_;
}

// The layer's own flights, if there are any, hide the document's list; the two are never merged.
// Null when there are none and no flight document exists.
const FFlightList* FFlightLayer::GetShownFlights() const {
  if (ownFlights_->GetCount() > 0) return ownFlights_.get();
  const FFlightDocument* document = GetFlightDocument();
  return document ? document->GetFlightList() : nullptr;
}

BOOL FFlightLayer::ShowsFlight(const CFlight* flight) const {
  const FFlightList* flights = GetShownFlights();
  return flight && flights && flights->HoldsFlight(flight);
}

void FFlightLayer::ForEachFlightFeature(const std::function<void(FFlightFeature*)>& call) const {
  ForEachFeature(GetFeatures(), [&](ROroFeature* feature) {
    if (auto* flightFeature = dynamic_cast<FFlightFeature*>(feature)) call(flightFeature);
  });
}

// Compares the subject pointer without reading through it, so a feature is found even when its
// flight has left the list. The walk can't stop early, hence the test that keeps the first match.
FFlightFeature* FFlightLayer::FindFlightFeature(const CFlight* flight) const {
  if (!flight) return nullptr;
  FFlightFeature* found = nullptr;
  ForEachFlightFeature([&](FFlightFeature* feature) {
    if (!found && feature->GetSubject() == flight) found = feature;
  });
  return found;
}

void FFlightLayer::Prepare(ROroContext* context) {
  // Read before the features are removed, because the inspected labels belong to them. Without a
  // context the layer is then left empty.
  const FFlightFix inspected = GetInspectedFix();
  RemoveAllFeatures(FALSE);
  if (!context) return;
  // From the last flight to the first, so the current flight is drawn over the others.
  if (const FFlightList* flights = GetShownFlights()) {
    for (int i = static_cast<int>(flights->GetCount()) - 1; i >= 0; --i)
      if (auto* feature = new (std::nothrow) FFlightFeature(this, flights->GetFlightAt(i))) InsertFeature(feature, FALSE);
  }
  UpdateDrawnRanges(context);
  ROroLayer::Prepare(context);
  // With nothing inspected before, the fix has no flight: this only clears labels, and the search
  // below finds no feature to select.
  InspectFixAt(context, inspected);
  if (FFlightFeature* feature = FindFlightFeature(inspected.GetFlight())) SelectFeature(context, feature, FALSE);
}

void FFlightLayer::UpdateDrawnRanges(ROroContext* context) {
  const FFlightList* flights = GetShownFlights();
  // Decided once for all features: one flight gives FALSE, two or more give TRUE.
  const BOOL trail = flights && flights->GetCount() > 1;
  ForEachFlightFeature([&](FFlightFeature* feature) { feature->UpdateDrawnRange(context, trail); });
}

void FFlightLayer::GetDrawnRanges(const CFlight* flight, FIndexRangeList& ranges) const {
  if (const FFlightFeature* feature = FindFlightFeature(flight)) feature->CollectDrawnRanges(ranges);
}

// The first feature with an inspected label answers; without one the result is a default fix.
FFlightFix FFlightLayer::GetInspectedFix() const {
  FFlightFix fix;
  bool found = false;
  ForEachFlightFeature([&](const FFlightFeature* feature) {
    if (found || feature->GetInspectedLabels().IsEmpty()) return;
    fix = feature->GetInspectedFix();
    found = true;
  });
  return fix;
}

// Every feature is cleared first, so inspection moves from one flight to another, and a fix
// without a flight just clears.
void FFlightLayer::InspectFixAt(ROroContext* context, const FFlightFix& fix) {
  ForEachFlightFeature([&](FFlightFeature* feature) {
    feature->ClearInspected(context);
    // The null test matters: a feature whose flight has left the list also returns null and would
    // otherwise match an empty fix.
    if (fix.GetFlight() && fix.GetFlight() == feature->GetFlight()) feature->InspectFix(context, fix);
  });
}

BOOL FFlightLayer::SetFixHighlight(ROroContext* context, const FFlightFix& fix) {
  BOOL changed = FALSE;
  // The call stands before the || so that it runs for every feature; the other way round, the
  // first change would skip the rest.
  ForEachFlightFeature([&](FFlightFeature* feature) { changed = feature->SetFixHighlight(context, fix) || changed; });
  return changed;
}

// Each push here has its pop in RemoveStyles, under the same tests. The context's flags must
// therefore not change between the two calls.
void FFlightLayer::ApplyStyles(ROroContext* context) {
  if (!context || context->HasFlags(kContextSample)) return;
  const FStringList style =
      SplitStyle(FStringOption(PrintStyles(context) ? kPrintStyles : kMapStyles, kStyleKey, kDefaultStyle).GetValue());
  const CString triple =
      context->HasFlags(kContextThinLines) ? EntryAt(SplitStyle(kThinLines), 0) : EntryAt(style, 1);
  const FStringList lines = SplitStyle(triple, FALSE);
  // The triple's second number is passed first: 3,2,1 pushes widths 2 and 3, then an offset of 1
  // in both directions.
  context->PushWidths(NumberAt(lines, 1), NumberAt(lines, 0));
  const LONG offset = NumberAt(lines, 2);
  context->PushOffset(FPoint(offset, offset), kContextOffset);
  if (context->HasGraphicsFlags(kPlusZoom)) context->GetPlusContext().PushZoom("(5,2)");
  context->PushSymbolId(static_cast<DWORD>(NumberAt(style, 2)));
}

void FFlightLayer::RemoveStyles(ROroContext* context) {
  if (!context || context->HasFlags(kContextSample)) return;
  context->PopWidths();
  context->PopOffset();
  if (context->HasGraphicsFlags(kPlusZoom)) context->GetPlusContext().PopZoom();
  context->PopSymbolId();
}

// Rewrites the stored map style with the next symbol code and leaves the print style alone. The
// default's code 2 becomes 16, while its colours and line triple are written back unchanged.
void FFlightLayer::CycleSymbolStyle() {
  const FStringOption option(kMapStyles, kStyleKey, kDefaultStyle);
  FStringList style = SplitStyle(option.GetValue());
  while (style.GetCount() < 3) style.AddTail(CString());
  const LONG current = NumberAt(style, 2);
  // Code 48 and codes outside the list match nothing in the loop, so both lead to 16; 16 leads to
  // 32 and 32 to 48.
  LONG next = kSymbolStyles[0];
  for (size_t i = 0; i + 1 < std::size(kSymbolStyles); ++i)
    if (kSymbolStyles[i] == current) next = kSymbolStyles[i + 1];
  CString text;
  int index = 0;
  for (POSITION position = style.GetHeadPosition(); position; ++index) {
    CString entry = style.GetNext(position);
    if (index == 2) entry.Format("%ld", static_cast<long>(next));
    // Splitting strips an entry's outer brackets. Without them, 2,2,2 would be read next time as
    // three entries and the symbol code would no longer be third.
    if (entry.Find(',') >= 0) entry = "(" + entry + ")";
    text += (index == 0 ? CString() : CString(",")) + entry;
  }
  option.SetValue(text);
}

int FFlightLayer::DrawFeatures(ROroContext* context, const FRect& pixels) {
  if (!context) return 0;
  ApplyStyles(context);
  const int result = ROroLayer::DrawFeatures(context, pixels);
  RemoveStyles(context);
  return result;
}

int FFlightLayer::DrawSelection(ROroContext* context, const FRect& pixels) {
  if (!context) return 0;
  // The font can be null, as at scales above the last band, so push and pop hang on the same test.
  FDrawFont* font = FindFont(context);
  if (font) context->PushGdiObject(font->GetNormalFont());
  // The layer's strip in the task style's colours.
  const ROroDocument* document = GetActiveMapDocument();
  if (document) {
    const COLORREF line = document->LookupColour(11).GetRGB();
    const COLORREF second = document->LookupColour(12).GetRGB();
    FSymbolsBitmap& strip = GetSymbolsBitmap();
    // Old masks and pairs are dropped before the new ones are added, since this runs at every
    // drawing and the colours may have changed. Without a map document the strip keeps its earlier
    // colours.
    strip.ReleaseMasks();
    strip.ClearColourLists();
    strip.AddNormalPair(0xFFFF, line);
    strip.AddNormalPair(0x808000, second);
    strip.AddSelectedPair(0xFFFF, FColour(line, 255).VaryBrightness(240));
    strip.AddSelectedPair(0x808000, second);
  }
  context->PushSymbolsBitmap(&GetSymbolsBitmap());
  // A hidden layer skips its features here, but the base class still runs and gives the result.
  if (!IsHidden(-1))
    ForEachFeature(GetFeatures(), [&](ROroFeature* feature) { feature->DrawSelected(context, pixels); });
  const int result = ROroLayer::DrawSelection(context, pixels);
  context->ClearSymbolsBitmaps();
  if (font) context->PopGdiObject();
  return result;
}

void FFlightLayer::DrawHighlights(ROroContext* context, const FRect& pixels) {
  (void)pixels;
  if (!context) return;
  // Transients come first, so highlighted features are drawn over them.
  DrawFlightTransients(context);
  ForEachFeature(GetHighlight(), [&](ROroFeature* feature) { feature->DrawHighlighted(context); });
}

// Pushes the label font itself, so it can be called outside DrawHighlights. The result tells
// whether any feature drew something.
BOOL FFlightLayer::DrawFlightTransients(ROroContext* context) {
  if (!context) return FALSE;
  FDrawFont* font = FindFont(context);
  if (font) context->PushGdiObject(font->GetNormalFont());
  BOOL drawn = FALSE;
  ForEachFlightFeature([&](FFlightFeature* feature) { drawn = feature->DrawTransient(context) || drawn; });
  if (font) context->PopGdiObject();
  return drawn;
}

// keepHitFeature reaches only the base class; the flights' transients are removed either way.
void FFlightLayer::ResetTransients(ROroContext* context, BOOL keepHitFeature) {
  ROroLayer::ResetTransients(context, keepHitFeature);
  ForEachFlightFeature([](FFlightFeature* feature) { feature->RemoveTransient(); });
}

// A null context is reported and answered with null before the base class sees it.
FDrawFont* FFlightLayer::FindFont(ROroContext* context) {
  if (!context) {
    ReportLogic("FliLyr:FndFont:E001", GetDisplayName());
    return nullptr;
  }
  return ROroLayer::FindFont(context);
}
