/*
 * Draws one flight on the map as a feature whose children are the stretches of its track, with
 * thermals, selection and performance features when the layer's flags ask for them. ScaleFeature
 * rebuilds the children and the label bitmap for a scale; drawing and searching then walk those
 * children, limited to drawn_, the range of records that UpdateDrawnRange last set. Beside the
 * children stand the inspected labels and one transient, which is either a label or a performance
 * symbol. In a replay the walks run from the newest child back and stop at the first that has
 * something to give.
 */
#include "flight_ui/flight_feature.h"

#include <new>

#include "flight_ui/active_flight_document.h"
#include "flight/fix_cursor.h"
#include "flight/flight.h"
#include "flight_ui/flight_colours.h"
#include "flight/flight_document.h"
#include "flight_ui/flight_layer.h"
#include "flight/string_ids.h"
#include "flight_ui/track_events_feature.h"
#include "flight_ui/track_feature.h"
#include "foundation/colour_list.h"
#include "foundation/dword_option.h"
#include "foundation/range_list.h"
#include "foundation/reporting.h"
#include "foundation/time_of_day.h"
#include "foundation/timing_stamp.h"
#include "graphics/bitmap_image.h"
#include "graphics/device_contexts.h"
#include "graphics/draw_font.h"
#include "graphics/oro_context.h"
#include "graphics/shape_graphic.h"
#include "graphics/track_polyline.h"
#include "map/oro_window.h"
#include "map/symbols_bitmap.h"
#include "messages/str_build.h"
#include "platform/sys/threads.h"
#include "shell/shell_document.h"
#include "shell/tool_manager.h"

namespace {

constexpr int kReplayActivity = 3;
constexpr LONG kTrailSeconds = 120;
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kLabelKey = RGB(128, 128, 128);
constexpr int kArrowSize = 15;

// The label font of the scale: the first whose limit the metres per pixel do not pass.
struct FontStep {
  double metresPerPixel;
  LONG id;
};
// Limits must ascend, since the first one not passed is taken. A limit itself still counts: 9
// metres a pixel gives 3009, 20 gives 3033, and 300 gives no font, for which MakeLabelBitmap makes
// a small box without text.
constexpr FontStep kFontSteps[] = {{9, 3009}, {17, 3017}, {33, 3033}, {66, 3066}, {132, 3132}, {264, 3264}};

FDrawFont* LabelFontFor(ROroContext* context, ROroLayer* layer) {
  auto* flightLayer = dynamic_cast<FFlightLayer*>(layer);
  if (!flightLayer) return nullptr;
  const double metres = context->GetMetresPerPixelX();
  for (const FontStep& step : kFontSteps)
    if (metres <= step.metresPerPixel) return dynamic_cast<FDrawFont*>(flightLayer->GetFonts().FindById(step.id));
  return nullptr;
}

FGridPoint FixGridPoint(CFlight* flight, DWORD index) {
  return FFixCursor(flight, static_cast<LONG>(index)).GetGridPoint();
}

}  // namespace

// FALSE as well without a shell document or a process manager, so callers then treat the whole
// flight as drawn.
BOOL IsReplayActivity() {
  const FShellDocument* document = GetShellDocument();
  const FProcessManager* processes = document ? document->GetProcessManager() : nullptr;
  return processes && processes->GetProcessKind() == kReplayActivity;
}

// The position is worked out once, here. The flight and record number are kept so that
// GetInspectedFix can find the fix again.
FFlightInspectLabel::FFlightInspectLabel(ROroLayer* layer, CFlight* flight, DWORD fixIndex)
    : FLabelFeature(layer, FixGridPoint(flight, fixIndex), flight ? flight->GetGliderIdentifier(0) : CString()),
      flight_(flight),
      fixIndex_(fixIndex) {}

FFlightFeature::FFlightFeature(ROroLayer* layer, CFlight* flight)
    : ROroFeature(layer, FGridPoint(), nullptr),
      flight_(FlightHandle(flight)),
      subject_(flight),
      symbols_(std::make_unique<FSymbolsBitmap>(kFlightSymbolStrip)) {
  SetLinks(nullptr, flight, 0);
  // Last, because it fills the colour lists of symbols_, which the initialisers have made by now.
  RefreshColours();
}

FFlightFeature::~FFlightFeature() = default;

void FFlightFeature::RefreshColours() {
  CFlight* flight = GetFlight();
  if (!flight) return;
  const FColourList colours = FlightColours(*flight);
  const COLORREF a = colours.GetHeadRGB();
  const COLORREF b = colours.GetCount() > 1 ? colours.GetTailRGB() : kNoColour;
  // The test for empty lists lets the first call through even when the flight's colours equal the
  // values the members start with.
  if (a == line_ && b == second_ && !symbols_->GetNormalColours().IsEmpty()) return;
  line_ = a;
  second_ = b;
  third_ = b;
  fill_ = FColour(a, 255).VaryBrightness(240);
  // New colours need new masks.
  symbols_->ReleaseMasks();
  // Cleared first, or the new pairs would join the old ones. The normal and selected lists carry
  // the flight's two colours, while the third has fixed greys that do not follow the flight.
  symbols_->ClearColourLists();
  symbols_->AddNormalPair(0xFFFF, a);
  symbols_->AddNormalPair(0x808000, b);
  symbols_->AddSelectedPair(0xFFFF, a);
  symbols_->AddSelectedPair(0x808000, b);
  symbols_->AddThirdPair(0xFFFF, 0x808080);
  symbols_->AddThirdPair(0x808000, 0x000000);
}

void FFlightFeature::PushColours(ROroContext* context) const { context->PushColours(line_, second_, third_, fill_); }

// Sets drawn_, the first and last record to draw. Outside a replay, and for a sample context, that
// is the whole flying range; in a replay it ends at the fix closest to the replay time, and with
// trail it also starts no earlier than the fix closest to 120 seconds before.
void FFlightFeature::UpdateDrawnRange(ROroContext* context, BOOL trail) {
  CFlight* flight = GetFlight();
  if (!flight) return;
  const FFlightRange flying = flight->GetFlightRange();
  if (!IsReplayActivity() || (context && context->HasFlags(kContextSample))) {
    drawn_ = flying.IsEmpty() ? FIndexRange() : FIndexRange(flying.GetLow(), flying.GetHigh());
    return;
  }
  const FFlightDocument* document = GetFlightDocument();
  const FTime replay = document ? document->GetReplayTime() : FTime();
  const FTime start = flying.GetStartTime();
  // A replay that has not reached this flight's start draws none of it.
  if (flying.IsEmpty() || !replay.IsDefined() || !start.IsDefined() || replay.IsBefore(start)) {
    drawn_ = FIndexRange();
    return;
  }
  const FFixCursor closest(flight, replay);
  DWORD high = flying.GetHigh();
  // The closest fix may lie after the flying range, so the range's own end caps it.
  if (!closest.IsUnpositioned() && static_cast<DWORD>(closest.GetRecordNumber()) < high)
    high = static_cast<DWORD>(closest.GetRecordNumber());
  drawn_ = FIndexRange(flying.GetLow(), high);
  if (!trail) return;
  FTime trailStart = replay;
  // With a fix a second from 10:00:00 as record 1, a replay time of 10:05:00 ends the range at
  // record 301 and the trail starts at 10:03:00, record 181.
  trailStart.AddSeconds(-kTrailSeconds);
  const FFixCursor trailFix(flight, trailStart);
  if (!trailFix.IsUnpositioned()) drawn_.RaiseLow(static_cast<DWORD>(trailFix.GetRecordNumber()));
  // Long after the flight's end the trail start can pass the capped end, say low 900 against high
  // 500; such a crossed range becomes empty.
  if (drawn_.IsEmpty() || drawn_.GetLow() > drawn_.GetHigh()) drawn_ = FIndexRange();
}

// The pointers are borrowed from children_, in its order, so that callers can walk them from
// either end. They do not outlast the next ScaleFeature, which empties that list.
std::vector<FTrackFeature*> FFlightFeature::TrackChildren() const {
  std::vector<FTrackFeature*> children;
  ForEachFeature(children_, [&](ROroFeature* child) {
    if (auto* track = dynamic_cast<FTrackFeature*>(child)) children.push_back(track);
  });
  return children;
}

void FFlightFeature::ScaleFeature(ROroContext* context, const FGridRect& area) {
  // Emptied before the checks, so that a feature whose flight is gone keeps no old stretches.
  children_.RemoveAll();
  ClearPixelGeometry();
  CFlight* flight = GetFlight();
  if (!layer_ || !context || !flight) return;
  BuildStretches(context, area);
  const DWORD flags = layer_->GetLayerFlags();
  // Thermals go to the head, before the stretches; selection and performance follow them at the
  // tail. The backward walks therefore meet the last two first.
  if (flags & kFlightLayerThermals) children_.AddHeadAlways(MakeThermalsTrackFeature(layer_, this));
  if (flags & kFlightLayerSelection) children_.Append(new FTrackSelectionFeature(layer_, this));
  if (flags & kFlightLayerPerformance) children_.Append(new FPerformanceFeature(layer_, this));
  // The symbols are on the context just while the base scales the children, and the pop must match
  // the push.
  context->PushSymbolsBitmap(symbols_.get());
  ROroFeature::ScaleFeature(context, area);
  context->PopSymbolsBitmap();
  symbols_->SelectSymbolSize(context);
  MakeLabelBitmap(context);
  const FPoint label = GetLabelPixelPosition();
  SetPixelGeometry(label, FRect());
}

// Cuts the flying range into stretches, each built from the record where the one before stopped.
// Stretches kept on an early return stay in children_.
void FFlightFeature::BuildStretches(ROroContext* context, const FGridRect& area) {
  CFlight* flight = GetFlight();
  const FFlightRange flying = flight->GetFlightRange();
  DWORD index = flying.GetLow();
  // A low of 0 means there is no range, and a low equal to the high is a single fix, which makes
  // no line.
  if (index == 0 || index >= flying.GetHigh()) return;
  const FTrackArea clip(*context, area);
  // One walk over the fixes: each run is gathered in the scratch, with room for every fix from
  // the first on, then kept by its stretch at its own size.
  const int fixes = static_cast<int>(flight->CountRecords() - static_cast<LONG>(index) + 1);
  auto* layer = dynamic_cast<FFlightLayer*>(layer_);  // GetFlight found the flight through it
  if (!layer) return;
  // Room for each record from the first to the flight's last: 100 records with a first of 11 need
  // 90.
  FStretchScratch& scratch = layer->GetStretchScratch(fixes);
  if (scratch.GetRoom() < fixes) return;  // reported as a memory error
  while (index != 0 && index < flying.GetHigh()) {
    auto* stretch = new (std::nothrow) FTrackPolylineFeature(layer_, this);
    if (!stretch) {
      ReportMemory("FliFeat:ScaleFeat:E001", flight->GetFileName());
      return;
    }
    // Build returns the record to go on from, and 0 ends the loop.
    const DWORD next = stretch->Build(flight, index, clip, scratch);
    // Without progress the loop would never end, so the stretch is dropped and the walk given up.
    if (next == index) {
      delete stretch;
      ReportLogic("FliFeat:ScaleFeat:E002", flight->GetFileName());
      return;
    }
    // One point draws no line, so such a stretch is deleted here; the others pass to children_.
    if (stretch->GetPointCount() >= 2) {
      children_.Append(stretch);
    } else {
      delete stretch;
    }
    index = next;
  }
}

void FFlightFeature::MakeLabelBitmap(ROroContext* context) {
  // Reset first, so that an early return leaves no bitmap of an older scale; DrawPositionSymbol
  // checks for one before it draws.
  labelBitmap_.Reset();
  auto* layer = dynamic_cast<FFlightLayer*>(layer_);
  CFlight* flight = GetFlight();
  if (!layer || !flight) return;
  FDrawFont* font = LabelFontFor(context, layer_);
  CString text = flight->GetGliderIdentifier(1);
  // Two spaces give a flight without an identifier a box of some width.
  if (text.IsEmpty()) text = "  ";
  // The size used without a font. With the 4 added to the width below, the box is then 8 by 5.
  SIZE size{4, 5};
  if (font) size = font->GetTextExtent(text, FPoint(0, 0), FALSE, 0);
  const FRect rect(0, 0, size.cx + 4, size.cy);
  // A colour bitmap like the map's own, made on whichever thread draws.
  FMemoryDC screen;
  if (!labelBitmap_.Create(context->GetDC() ? context->GetDC() : &screen, rect)) return;
  {
    // The block ends the device context before the bitmap is used elsewhere, since GDI selects a
    // bitmap into one context at a time.
    FBitmapDC dc(&labelBitmap_, rect);
    dc.FillSolidRect(&rect, kLabelKey);
    CFont* saved = font ? dc.SelectObject(font->GetNormalFont()) : nullptr;
    // With a font, flag 1 frames the box in the second colour and leaves the text on. Without one,
    // 3 adds the plain fill in the first colour, which also drops the text.
    DrawFlightColoured(*flight, &dc, text, rect, font ? 1 : 3);
    if (saved) dc.SelectObject(saved);
  }
  if (FFlagOption(CString("REPORTS,Image,0,sym")).IsSet())
    FBitmapImage(&labelBitmap_).ReportImage(StrLoad(kIdsFlightGraphic) + " " + MakeTimingStamp(CString(), '-').Text);
}

void FFlightFeature::Draw(ROroContext* context, const FRect& pixels) {
  if (!context || !GetFlight() || (layer_ && layer_->IsHidden(-1))) return;
  RefreshColours();
  // The order sets what lies on top: shading, then the track with its position symbol, then what
  // the base draws.
  ROroFeature::DrawShading(context, pixels);
  DrawTrackAndPosition(context, pixels);
  ROroFeature::Draw(context, pixels);
}

// Two passes over the stretches, the second colour and then the first, so that the first colour of
// any stretch lies over the second colour of all of them. A normal map draws every stretch in both
// passes and no symbol. A replay stops each pass at the newest stretch that draws, and a sample
// stops just the second pass; both then get the position symbol.
void FFlightFeature::DrawTrackAndPosition(ROroContext* context, const FRect& pixels) {
  if (!context) return;
  const BOOL replay = IsReplayActivity();
  const BOOL still = context->HasFlags(kContextSample);
  const std::vector<FTrackFeature*> children = TrackChildren();
  context->PushColours(kNoColour, second_, 0, kWhite);
  for (auto child = children.rbegin(); child != children.rend(); ++child)
    if ((*child)->DrawStretch(drawn_, context, pixels) && replay && !still) break;
  context->PopColours();
  context->PushColours(line_, kNoColour, 0, kWhite);
  for (auto child = children.rbegin(); child != children.rend(); ++child) {
    if ((*child)->DrawStretch(drawn_, context, pixels) && (replay || still)) {
      DrawPositionSymbol(context);
      break;
    }
  }
  context->PopColours();
}

void FFlightFeature::DrawPositionSymbol(ROroContext* context) {
  CDC* dc = context->GetDC();
  CFlight* flight = GetFlight();
  if (!dc || !flight) return;
  // The symbol belongs at the last drawn record, which in a replay is the fix closest to the
  // replay time.
  const FFixCursor fix(flight, static_cast<LONG>(drawn_.GetHigh()));
  if (fix.IsUnpositioned()) return;
  const FGridPoint grid = fix.GetGridPoint();
  if (!grid.IsDefined()) return;
  const FPoint pixel = context->GridToPixel(grid);
  if (pixel.IsUndefined()) return;
  // The context chooses the symbol: a black pixel, an arrow, or for other codes the label bitmap
  // when there is one.
  const LONG code = static_cast<LONG>(context->GetSymbolId());
  if (code == kPositionSymbolPixel) {
    dc->SetPixel(pixel.x, pixel.y, RGB(0, 0, 0));
  } else if (code == kPositionSymbolArrow) {
    // Each list has two entries: shape 1 unreduced in the second colour, and shape 1 reduced by 4
    // in white. The arrow is turned to the fix's track.
    FDWORDList shapes;
    shapes.AddValue(1);
    shapes.AddValue(1);
    FIntegerList reductions;
    reductions.AddValue(0);
    reductions.AddValue(4);
    FColourList colours;
    colours.AddColour(second_, 255);
    colours.AddColour(kWhite, 255);
    const FShapeGraphic arrow(shapes, reductions, colours, FSizeList());
    arrow.DrawAtAngle(dc, pixel, kArrowSize, FAngle(fix.GetTrack()));
  } else if (labelBitmap_.m_hObject) {
    // Right and bottom are the left and top plus the full size, so an odd size loses no pixel: a
    // width of 31 at x 100 runs from 85 to 116.
    const FPoint size = labelBitmap_.GetSize();
    const FRect place(pixel.x - size.x / 2, pixel.y - size.y / 2, pixel.x - size.x / 2 + size.x,
                      pixel.y - size.y / 2 + size.y);
    labelBitmap_.DrawTransparent(dc, place, 0, 0);
  }
}

void FFlightFeature::DrawSelected(ROroContext* context, const FRect& pixels) {
  if (!context) return;
  RefreshColours();
  // Flags and colours are pushed for the labels and the base alike, then popped in reverse order
  // to leave the context as it was.
  context->PushModifiedFlags(kContextHighlighted, 1);
  PushColours(context);
  ForEachFeature(inspected_, [&](ROroFeature* label) { label->DrawSelected(context, pixels); });
  ROroFeature::DrawSelected(context, pixels);
  context->PopColours();
  context->PopFlags();
}

// The place of the newest inspected label, or a default point without one.
FPoint FFlightFeature::GetLabelPixelPosition() const {
  const ROroFeature* last = inspected_.IsEmpty() ? nullptr : dynamic_cast<ROroFeature*>(inspected_.GetTailOrNull());
  return last ? last->GetPixelPosition() : FPoint();
}

// Follows what DrawTrackAndPosition shows: every stretch within drawn_, or in a replay just the
// newest that has a part in it. CollectRanges, by contrast, ignores drawn_ and gives whole
// stretches.
void FFlightFeature::CollectDrawnRanges(FIndexRangeList& ranges) const {
  const BOOL replay = IsReplayActivity();
  const std::vector<FTrackFeature*> children = TrackChildren();
  for (auto child = children.rbegin(); child != children.rend(); ++child)
    if ((*child)->AppendDrawnRange(drawn_, ranges) && replay) break;
}

void FFlightFeature::CollectRanges(FIndexRangeList& ranges) const {
  for (FTrackFeature* child : TrackChildren()) {
    const FFlightRange range = child->GetRange();
    if (!range.IsEmpty()) ranges.AddCopy(range);
  }
}

// The index and best go from child to child, so each one searches against what the others found. A
// return of 0 means no fix.
DWORD FFlightFeature::FindNearestFix(double& best, const FGridRect& rect) const {
  DWORD index = 0;
  const BOOL replay = IsReplayActivity();
  const std::vector<FTrackFeature*> children = TrackChildren();
  for (auto child = children.rbegin(); child != children.rend(); ++child)
    if ((*child)->FindNearestFix(index, best, drawn_, rect) && replay) break;
  return index;
}

// Puts a label in transient_, in place of whatever it held. Without a context, or with a fix of
// another flight or record 0, the transient goes instead and the result tells whether there was
// one.
BOOL FFlightFeature::ShowLabelAtFix(ROroContext* context, const FFlightFix& fix) {
  CFlight* flight = GetFlight();
  const DWORD index = static_cast<DWORD>(fix.GetRecordNumber());
  if (!context || !flight || fix.GetFlight() != flight || index == 0) return RemoveTransient();
  const FGridPoint point = FixGridPoint(flight, index);
  // A label already at this point is kept. A performance symbol fails the cast and is replaced.
  if (auto* label = dynamic_cast<FFlightInspectLabel*>(transient_.get()); label && label->GetPosition().IsNear(point))
    return TRUE;
  transient_ = std::make_unique<FFlightInspectLabel>(layer_, flight, index);
  transient_->ScaleFeature(context, context->GetGridRect());
  return TRUE;
}

FFlightInspectLabel* FFlightFeature::InspectFix(ROroContext* context, const FFlightFix& fix) {
  CFlight* flight = GetFlight();
  if (!flight || fix.GetFlight() != flight) return nullptr;
  // Cleared first, so at most one label is inspected after this call.
  ClearInspected(context);
  ShowLabelAtFix(context, fix);
  if (auto* label = dynamic_cast<FFlightInspectLabel*>(transient_.get())) {
    // transient_ must give the label up before the list takes it, or both would own it.
    transient_.release();
    inspected_.Append(label);
  }
  return inspected_.IsEmpty() ? nullptr : dynamic_cast<FFlightInspectLabel*>(inspected_.GetTailOrNull());
}

BOOL FFlightFeature::ClearInspected(ROroContext* context) {
  (void)context;
  // FALSE means there was nothing to clear, and no redraw is asked for.
  if (inspected_.IsEmpty()) return FALSE;
  inspected_.RemoveAll();
  // A rebuild on the drawing thread redraws the selections anyway.
  ROroWindow* window = layer_ ? layer_->GetWindow() : nullptr;
  if (window && platform::IsUserInterfaceThread()) window->RedrawPaint(0x8);
  return TRUE;
}

BOOL FFlightFeature::RemoveTransient() {
  if (!transient_) return FALSE;
  transient_.reset();
  return TRUE;
}

BOOL FFlightFeature::DrawTransient(ROroContext* context) {
  if (!transient_ || !context) return FALSE;
  RefreshColours();
  context->PushModifiedFlags(kContextHighlighted, 1);
  PushColours(context);
  context->PushSymbolsBitmap(symbols_.get());
  transient_->DrawHighlighted(context);
  context->PopSymbolsBitmap();
  context->PopColours();
  context->PopFlags();
  return TRUE;
}

// Marks a fix with a performance symbol in transient_. A fix of another flight is matched by time,
// so that flights shown together can be marked at the same moment. The result is TRUE when the
// highlight was set or taken away.
BOOL FFlightFeature::SetFixHighlight(ROroContext* context, const FFlightFix& fix) {
  CFlight* flight = GetFlight();
  if (!flight) return FALSE;
  DWORD index = 0;
  if (fix.GetFlight() == flight) {
    index = static_cast<DWORD>(fix.GetRecordNumber());
  } else if (!fix.IsTimeUndefined()) {
    const FFixCursor closest(flight, fix.GetFixTime());
    if (!closest.IsUnpositioned()) index = static_cast<DWORD>(closest.GetRecordNumber());
  }
  if (index != 0) {
    // A record outside the drawn ranges is treated as no fix, so the symbol never stands where no
    // track is shown.
    FIndexRangeList drawn;
    CollectDrawnRanges(drawn);
    if (!drawn.ContainsIndex(index)) index = 0;
  }
  const auto* current = dynamic_cast<const FPerformSymbol*>(transient_.get());
  // The same record is marked already, so there is nothing to change.
  if (current && current->GetFixIndex() == index) return FALSE;
  transient_.reset();
  if (index == 0) return TRUE;
  auto* symbol = new (std::nothrow) FPerformSymbol(layer_, this, index);
  if (!symbol) {
    ReportMemory("FliFeat:SetFixHlte:E001", flight->GetFileName());
    return FALSE;
  }
  transient_.reset(symbol);
  if (context) {
    // The symbol is scaled with the flight's symbols on the context, as the children are in
    // ScaleFeature.
    context->PushSymbolsBitmap(symbols_.get());
    symbol->ScaleFeature(context, context->GetGridRect());
    context->PopSymbolsBitmap();
  }
  return TRUE;
}

// Reads the fix again by its record number. The result is a default fix when no label is
// inspected.
FFlightFix FFlightFeature::GetInspectedFix() const {
  const auto* label = inspected_.IsEmpty() ? nullptr : dynamic_cast<FFlightInspectLabel*>(inspected_.GetTailOrNull());
  // A flight the document no longer holds is not read.
  CFlight* flight = GetFlight();
  if (!label || !flight || label->GetFlight() != flight) return FFlightFix();
  return FFlightFix(FFixCursor(label->GetFlight(), static_cast<LONG>(label->GetFixIndex())));
}

ROroFeature* FFlightFeature::FindThermalFeature(const FThermalResult* result) const {
  if (!result || !GetFlight()) return nullptr;
  ROroFeature* found = nullptr;
  // The first child to know the result wins, and the rest are not asked.
  for (FTrackFeature* child : TrackChildren())
    if (!found) found = child->FindFeatureOfResult(result);
  return found;
}

// Every child is asked and the last hit wins, so the order of children_ decides between features
// that share a pixel.
ROroFeature* FFlightFeature::FindThermalFeatureAt(ROroContext* context, const FPoint& pixel) const {
  ROroFeature* found = nullptr;
  for (FTrackFeature* child : TrackChildren())
    if (ROroFeature* hit = child->FeatureAt(context, pixel)) found = hit;
  return found;
}

// This and the methods below pass the call to the track children of the moment, listed afresh
// because a rescale replaces them.
void FFlightFeature::ShowSelection(ROroContext* context) {
  for (FTrackFeature* child : TrackChildren()) child->ShowSelection(context);
}

void FFlightFeature::RefreshPerformance(ROroContext* context) {
  for (FTrackFeature* child : TrackChildren()) child->RefreshPerformance(context);
}

void FFlightFeature::OnThermalsChanged(ROroContext* context, LPARAM hint) {
  for (FTrackFeature* child : TrackChildren()) child->OnThermalsChanged(context, hint);
}

// Like OnThermalsChanged, for callers that have no context to give.
void FFlightFeature::OnThermalsHint(LPARAM hint) {
  for (FTrackFeature* child : TrackChildren()) child->OnThermalsHint(hint);
}
