// The flight layer's part in the map's interaction: the Inspect tool's labels and inspection,
// the Flight Position tool's fix highlight and track selection, going to a fix or a thermal,
// and the update hints other windows send about flights. The layer posts, never sends, so no
// other window is waited on while the map window holds the layer's lock.
#include <algorithm>
#include <cmath>
#include <vector>

#include "flight_ui/active_flight_document.h"
#include "flight/fix_cursor.h"
#include "flight/flight.h"
#include "flight/flight_document.h"
#include "flight_ui/flight_feature.h"
#include "flight_ui/flight_layer.h"
#include "flight/flight_list.h"
#include "flight/flight_ticket.h"
#include "graphics/oro_context.h"
#include "map/map_document.h"
#include "map/oro_window.h"
#include "map/posted_feature.h"
#include "messages/private_messages.h"
#include "messages/update_hints.h"
#include "platform/mfc/win_app.h"
#include "platform/mfc/wnd.h"
#include "platform/win/message_pointer.h"
#include "platform/win/window_messages.h"
#include "shell/main_frame.h"
#include "shell/tool_manager.h"

namespace {

// Redraw flags of a pointer move: the overlay changed and is to be shown; something was drawn
// into it that is to be erased afterwards.
constexpr DWORD kOverlayChanged = 0x20;
constexpr DWORD kOverlayDrawn = 0x10;
// Redraw flags of the hints.
constexpr DWORD kRedrawMap = 0x1;
constexpr DWORD kRedrawSelections = 0x8;
constexpr DWORD kRedrawTransients = 0x10;
// The kRedrawMap bit is contained in this value, so a hint answered with it asks for the map's
// redraw as well.
constexpr DWORD kRedrawWithEngineFlag = 0x2001;
// The hit square: 25 pixels about the pointer, never less than 825 grid metres.
constexpr double kHitPixels = 25;
// The two limits meet at 33 metres per pixel: at 20 the pixels give 500 m and 825 m is used, at 50
// they give 1250 m and the pixels decide.
constexpr double kHitMinimumMetres = 825;

// Without a map document or its tool manager the answer is kToolNone, which the pointer methods
// treat like a tool that is not theirs.
int ToolKind() {
  const ROroDocument* document = GetActiveMapDocument();
  const FToolManager* tools = document ? document->GetToolManager() : nullptr;
  return tools ? tools->GetToolKind() : FToolManager::kToolNone;
}

LONG ActiveLayer() {
  ROroDocument* document = GetActiveMapDocument();
  return document ? document->GetActiveLayer() : -1;
}

BOOL IsReplayRunning() {
  const FFlightDocument* document = GetFlightDocument();
  return document && document->IsReplayRunning();
}

// These are the document's flights even when the layer shows flights of its own; marking,
// selecting and recolouring go to this list.
FFlightList* DocumentFlights() {
  const FFlightDocument* document = GetFlightDocument();
  return document ? document->GetFlightList() : nullptr;
}

// A thermal feature is linked to its thermal result.
const FThermalResult* ResultOf(const ROroFeature* feature) {
  // The cast checks no type, so callers may pass thermal features only. A null feature gives a
  // null result, which is posted as nothing pointed at or chosen.
  return feature ? static_cast<const FThermalResult*>(feature->GetLinkedObject()) : nullptr;
}

// A hinted result may have gone with its analysis since it was sent: it is only compared with
// the boxes' results, never read, not even for its type.
const FThermalResult* HintedResult(const CObject* data) {
  // The way over void keeps the address bit for bit. The pointer methods post a result without
  // converting it to CObject, so a direct cast here could shift the address and the comparison
  // would fail.
  return static_cast<const FThermalResult*>(static_cast<const void*>(data));
}

}  // namespace

void FFlightLayer::Post(CWnd* window, UINT message, WPARAM wParam, const void* lParam) {
  if (window && window->GetSafeHwnd()) window->PostMessage(message, wParam, reinterpret_cast<LPARAM>(lParam));
}

// --- The pointer.

BOOL FFlightLayer::WantsMouse(UINT message) const {
  return (message == WM_MOUSEMOVE || message == WM_LBUTTONUP) && GetWindow() && !IsReplayRunning();
}

// One running best is handed to the flight features in turn, and a non-zero index replaces the
// flight found before. Index 0 means no hit, so flight stays null when nothing lies in the square.
FFlightFix FFlightLayer::FindFixAt(ROroContext* context, const FPoint& pixel) const {
  if (!context) return FFlightFix();
  const double r = std::max(kHitPixels * context->GetMetresPerPixelY(), kHitMinimumMetres);
  const FGridPoint centre = context->PixelToGrid(pixel);
  const FGridRect square(FGridPoint(centre.GetX() - r, centre.GetY() + r), FGridPoint(centre.GetX() + r, centre.GetY() - r));
  // The bound is a squared distance. A corner of the square is 2 * r * r from the centre, so 8 * r
  // * r lets a fix anywhere in it count: for r = 825 that is 5445000 against 1361250.
  double best = 8 * r * r;
  CFlight* flight = nullptr;
  DWORD index = 0;
  ForEachFlightFeature([&](FFlightFeature* feature) {
    if (const DWORD found = feature->FindNearestFix(best, square)) {
      flight = feature->GetFlight();
      index = found;
    }
  });
  return flight ? FFlightFix(FFixCursor(flight, static_cast<LONG>(index))) : FFlightFix();
}

BOOL FFlightLayer::ShowLabelsAt(ROroContext* context, const FFlightFix& fix) {
  BOOL changed = FALSE;
  // The call stands before changed on purpose: the other way round, the first change would
  // short-circuit the rest and the remaining flights would keep their old labels.
  ForEachFlightFeature([&](FFlightFeature* feature) { changed = feature->ShowLabelAtFix(context, fix) || changed; });
  return changed;
}

BOOL FFlightLayer::HighlightFixAt(ROroContext* context, const FPoint& pixel) {
  const FFlightFix fix = FindFixAt(context, pixel);
  const BOOL changed = SetFixHighlight(context, fix);
  FFlightList* flights = DocumentFlights();
  // The local fix ends with this method, while the message is read later. What is posted is
  // therefore the address SetMarkedFix returns, or null without a flight list.
  const FFlightFix* marked = flights ? flights->SetMarkedFix(fix) : nullptr;
  Post(GetWindow(), WM_VIEW_UPDATE_OTHERS, kHintFixPointed, static_cast<const CObject*>(marked));
  return changed;
}

ROroFeature* FFlightLayer::FindThermalFeatureAt(ROroContext* context, const FPoint& pixel) const {
  ROroFeature* found = nullptr;
  ForEachFlightFeature([&](FFlightFeature* feature) {
    // A later hit replaces an earlier one, so among overlapping boxes the flight visited last
    // wins. FindThermalFeature below keeps the first instead.
    if (ROroFeature* hit = feature->FindThermalFeatureAt(context, pixel)) found = hit;
  });
  return found;
}

ROroFeature* FFlightLayer::FindThermalFeature(const FThermalResult* result) const {
  ROroFeature* found = nullptr;
  ForEachFlightFeature([&](FFlightFeature* feature) {
    if (!found) found = feature->FindThermalFeature(result);
  });
  return found;
}

BOOL FFlightLayer::HighlightThermalAt(ROroContext* context, const FPoint& pixel) {
  ROroFeature* feature = FindThermalFeatureAt(context, pixel);
  // A miss goes the same way with a null feature, so both the highlight here and the other windows
  // learn that the pointer has left the thermal.
  const BOOL changed = SetHighlight(feature);
  Post(GetWindow(), WM_VIEW_UPDATE_OTHERS, kHintResultPointed, ResultOf(feature));
  return changed;
}

// The highlight or label is changed first and drawn after, since the drawing shows the new state.
// The two outcomes are reported apart: a changed label that was also drawn gives 0x20 | 0x10 =
// 0x30, one that only moved out of reach gives 0x20.
DWORD FFlightLayer::OnMouseMove(ROroContext* context, const FPoint& pixel) {
  if (!GetWindow() || !context || IsReplayRunning()) return 0;
  BOOL changed = FALSE;
  BOOL drawn = FALSE;
  switch (ToolKind()) {
    case FToolManager::kToolInspect: {
      const LONG active = ActiveLayer();
      if (active == kLayerThermals) {
        if (IsHidden(kLayerThermals)) return 0;
        changed = HighlightThermalAt(context, pixel);
        drawn = GetHighlight().DrawHighlighted(context, FPoint(0, 0)) != 0;
      } else if (active == GetId()) {
        if (IsHidden(-1)) return 0;
        changed = ShowLabelsAt(context, FindFixAt(context, pixel));
        drawn = DrawFlightTransients(context);
      } else {
        return 0;
      }
      break;
    }
    case FToolManager::kToolFlightPosition:
      // Unlike the Inspect tool, this one does not ask which layer is active; it only needs the
      // flights to be visible.
      if (IsHidden(-1)) return 0;
      changed = HighlightFixAt(context, pixel);
      drawn = DrawFlightTransients(context);
      break;
    default:
      return 0;
  }
  return (changed ? kOverlayChanged : 0) | (drawn ? kOverlayDrawn : 0);
}

int FFlightLayer::OnLButtonUp(ROroContext* context, const FPoint& pixel) {
  if (!GetWindow() || !context || IsReplayRunning()) return 0;
  // The transients go before the tool is looked at, so a click removes them even when it hits
  // nothing or another tool is in hand.
  ForEachFlightFeature([](FFlightFeature* feature) { feature->RemoveTransient(); });
  CWnd* window = GetWindow();
  switch (ToolKind()) {
    case FToolManager::kToolInspect:
      if (IsActive(kLayerThermals)) {
        if (IsHidden(kLayerThermals)) break;
        const ROroFeature* thermal = FindThermalFeatureAt(context, pixel);
        // The message is posted for a miss too, with a null feature. The layer id travels in
        // wParam together with what OnLayersMessage needs to tell whether the address still means
        // the same feature.
        Post(window, WM_INSPECT_FEATURE, PostedFeatureWParam(kLayerThermals, thermal), thermal);
        Post(window, WM_VIEW_UPDATE_OTHERS, kHintResultChosen, ResultOf(thermal));
      } else if (IsActive(-1)) {
        if (IsHidden(-1)) break;
        const FFlightFix fix = FindFixAt(context, pixel);
        // This must come before the label is looked up: it makes the inspected label that is then
        // taken from the tail of the flight feature's list.
        InspectFixAt(context, fix);
        const FFlightFeature* feature = FindFlightFeature(fix.GetFlight());
        const auto* label =
            dynamic_cast<const ROroFeature*>(feature ? feature->GetInspectedLabels().GetTailOrNull() : nullptr);
        Post(window, WM_INSPECT_FEATURE, PostedFeatureWParam(GetId(), label), label);
      }
      break;
    case FToolManager::kToolFlightPosition: {
      if (IsHidden(-1)) break;
      FFlightList* flights = DocumentFlights();
      if (!flights) break;
      const FFlightFix fix = FindFixAt(context, pixel);
      // A click away from the tracks, or a fix that SelectFix does not take, leaves flight null;
      // all selections are then cleared and the hint below goes out with null data.
      CFlight* flight = fix.GetFlight() ? flights->SelectFix(fix) : nullptr;
      if (!flight) flights->ClearSelections();
      // OnUpdateHint casts the address back from CObject, so it has to be converted to CObject
      // before Post turns it into a plain void pointer.
      Post(window, WM_VIEW_UPDATE_ALL, kHintTrackSelection, static_cast<const CObject*>(flight));
      // Here lParam carries the layer id as a number, not an address. It is queued behind the
      // hint, so the selection is updated before the redraw is asked for.
      Post(window, WM_MAP_REDRAW, 0, reinterpret_cast<const void*>(static_cast<INT_PTR>(GetId())));
      break;
    }
    default:
      break;
  }
  return 0;
}

// --- Inspection.

FFlightInspectLabel* FFlightLayer::FindInspectedLabel(const ROroFeature* feature) const {
  // The feature passed in may already be deleted. It serves only as a key for the search, and
  // callers must read the returned label instead.
  FFlightInspectLabel* found = nullptr;
  ForEachFlightFeature([&](FFlightFeature* flightFeature) {
    if (!found && feature)
      found = dynamic_cast<FFlightInspectLabel*>(flightFeature->GetInspectedLabels().FindFeature(feature));
  });
  return found;
}

void FFlightLayer::Inspect(ROroContext* context, LONG layerId, ROroFeature* feature) {
  if (layerId == GetId()) {
    // A label posted before a rebuild may be gone; only one the features still hold is read.
    const FFlightInspectLabel* label = FindInspectedLabel(feature);
    if (!label) return;
    // The flight's feature is selected, not the label itself.
    if (FFlightFeature* flightFeature = FindFlightFeature(label->GetFlight())) SelectFeature(context, flightFeature, TRUE);
    // A layer window takes the inspection over completely; the document's inspect window is opened
    // only when there is none.
    if (CWnd* shown = GetLayerWindow(-1)) {
      if (shown->GetSafeHwnd()) shown->PostMessage(WM_INSPECT_OBJECT, 0, PostFlightTicket(label->GetFlight()));
      return;
    }
    if (FFlightDocument* document = GetFlightDocument())
      document->InspectFlight(label->GetFlight(), static_cast<DWORD>(VerticalSideOfPoint(label->GetPixelPosition())));
  } else if (layerId == kLayerThermals) {
    InspectThermal(context, feature);
  }
}

void FFlightLayer::OnLayersMessage(ROroContext* context, WPARAM wParam, LPARAM lParam) {
  // Posted before a rebuild, the address may now be another feature's: the serial tells.
  auto* posted = platform::PostedPointer<ROroFeature>(lParam);
  const LONG layerId = PostedLayerId(wParam);
  // The address is looked up among what the layer holds now before anything is read through it. An
  // id other than the two layers' finds nothing, and Inspect ignores it as well.
  ROroFeature* found = layerId == GetId()          ? FindInspectedLabel(posted)
                       : layerId == kLayerThermals ? GetFeatures().FindInTrees(posted, TRUE)
                                                   : nullptr;
  Inspect(context, layerId, PostedFeature(found, wParam));
}

// --- Going to a fix or a thermal.

BOOL FFlightLayer::GoToFix(DWORD fixIndex) {
  // The index counts in the document's current flight, whatever flights the layer shows. The map
  // is left where it is when the flight, the window or the fix's position is missing.
  const FFlightDocument* document = GetFlightDocument();
  CFlight* flight = document ? document->GetCurrentFlight() : nullptr;
  ROroWindow* window = GetWindow();
  if (!flight || !window) return FALSE;
  const FFixCursor cursor(flight, static_cast<LONG>(fixIndex));
  if (cursor.IsUnpositioned()) return FALSE;
  window->MoveToPoint(FDecPoint(cursor.GetGridPoint()), 0);
  return TRUE;
}

BOOL FFlightLayer::CentreOnFix(const FObject* fix) {
  const auto* flightFix = dynamic_cast<const FFlightFix*>(fix);
  // Only the record number is taken from the fix; GoToFix applies it to the current flight.
  return flightFix ? GoToFix(static_cast<DWORD>(flightFix->GetRecordNumber())) : FALSE;
}

// --- Update hints.

DWORD FFlightLayer::OnUpdateHint(ROroContext* context, LPARAM hint, CObject* data) {
  if (!context) return 0;
  // Depending on the hint, data is an object or a plain number. This is the number reading, a
  // layer id or a flag, and it means nothing for hints that carry an object.
  const auto subject = static_cast<LONG>(reinterpret_cast<INT_PTR>(data));
  const DWORD flags = GetLayerFlags();
  switch (hint) {
    case kHintDialogClosed:
      if (subject == GetId()) ForEachFlightFeature([&](FFlightFeature* feature) { feature->ClearInspected(context); });
      if (subject == kLayerThermals) ClearSelection(context);
      return 0;
    case kHintLayerShading:
      if (subject != GetId()) return 0;
      CycleSymbolStyle();
      return kRedrawMap;
    case kHintLayerColour:
      if (subject == GetId())
        if (FFlightList* flights = DocumentFlights()) flights->RefreshColours();
      return 0;
    case kHintLayerStyle:
      return subject == GetId() ? kRedrawMap : 0;
    case kHintFeaturesGone:
      RemoveAllFeatures(TRUE);
      RefreshLayerWindow(kLayerThermals);
      return 0;
    case kHintFlightOpened:
      // A flight newly shown rebuilds the layer with the map's next drawing.
      return kRedrawMap | ROroWindow::kRedrawPrepare;
    case kHintFlightsChanged:
      // The rebuild comes first, so the layer windows refreshed next list the new features.
      Prepare(context);
      RefreshLayerWindows({-1, kLayerThermals});
      // Bit 0 of the number suppresses the main window's redraw: data 0 posts it, data 1 does not.
      if (!(subject & 1))
        if (CWnd* main = AfxGetMainWnd(); main && main->GetSafeHwnd()) main->PostMessage(WM_POST_UPDATE_HINT, kHintRedraw, 0);
      return 0;
    case kHintPerformanceChanged: {
      if (!(flags & kFlightLayerPerformance)) return 0;
      // With null data, or a flight that has no feature, only is null and every flight feature is
      // refreshed.
      FFlightFeature* only = FindFlightFeature(static_cast<CFlight*>(data));
      // The symbols bitmap has to be on the context while the features refresh, and each push
      // needs its pop so that later drawing finds the context as before.
      context->PushSymbolsBitmap(&GetSymbolsBitmap());
      ForEachFlightFeature([&](FFlightFeature* feature) {
        if (!only || feature == only) feature->RefreshPerformance(context);
      });
      context->PopSymbolsBitmap();
      return kRedrawMap;
    }
    case kHintThermalsGone:
      if (!(flags & kFlightLayerThermals)) return 0;
      // The selection and the highlight may point at boxes the features are about to drop, so they
      // are released first.
      ForgetThermalBoxes();
      ForEachFlightFeature([&](FFlightFeature* feature) { feature->OnThermalsHint(hint); });
      RefreshLayerWindow(kLayerThermals);
      return 0;
    case kHintAnalysisShown:
      if (!(flags & kFlightLayerThermals)) return 0;
      ForgetThermalBoxes();
      ForEachFlightFeature([&](FFlightFeature* feature) { feature->OnThermalsChanged(context, hint); });
      return kRedrawWithEngineFlag;
    case kHintReplayStepped:
    case kHintReplaySteppedBack:
      ForEachFlightFeature([](FFlightFeature* feature) { feature->RemoveTransient(); });
      // The step's redraw does not rebuild the layer: without this the track and the glider
      // stayed where the last rebuild (the replay's start or the last jump) left them.
      UpdateDrawnRanges(context);
      return kRedrawWithEngineFlag;
    case kHintFixPointed: {
      const auto* fix = dynamic_cast<const FFlightFix*>(data);
      return SetFixHighlight(context, fix ? *fix : FFlightFix()) ? kRedrawTransients : 0;
    }
    case kHintTrackSelection: {
      if (!(flags & kFlightLayerSelection)) return 0;
      // A flight posted before it left the list is not read.
      auto* flight = static_cast<CFlight*>(data);
      // The test also keeps an unknown flight from reaching the fallback below, where a missing
      // feature means that all flights show their selection; only null data is meant to do that.
      if (flight && !ShowsFlight(flight)) return 0;
      FFlightFeature* only = FindFlightFeature(flight);
      ForEachFlightFeature([&](FFlightFeature* feature) {
        if (!only || feature == only) feature->ShowSelection(context);
      });
      return kRedrawSelections;
    }
    case kHintResultPointed: {
      // These are the conditions under which OnMouseMove highlights thermals itself, so a hint
      // from another window cannot light a box the pointer could not.
      if (!(flags & kFlightLayerThermals) || IsHidden(kLayerThermals) || ToolKind() != FToolManager::kToolInspect ||
          ActiveLayer() != kLayerThermals)
        return 0;
      // A result without a box gives null, which takes the present highlight off.
      return SetHighlight(FindThermalFeature(HintedResult(data))) ? kRedrawTransients : 0;
    }
    case kHintResultChosen:
      if (flags & kFlightLayerThermals)
        Inspect(context, kLayerThermals, FindThermalFeature(HintedResult(data)));
      return 0;
    default:
      return 0;
  }
}
