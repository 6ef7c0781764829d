/*
 * Keeps one symbol for each fix of a changing index list and draws the symbols over the flight's
 * track. The selection feature takes its list from the flight's track selection, the performance
 * feature from the event fixes of its analyses. Both pass the list to FollowIndexes, without a
 * context on construction and with one on a later refresh, and it alters only the children that
 * differ. At drawing time each symbol asks the flight feature which ranges are drawn and stays
 * away while its fix lies outside them.
 */
#include "flight_ui/track_events_feature.h"

#include <new>

#include "flight/fix_cursor.h"
#include "flight/flight.h"
#include "flight_ui/flight_feature.h"
#include "flight/track_selection.h"
#include "foundation/dword_list.h"
#include "foundation/range_list.h"
#include "foundation/reporting.h"
#include "graphics/oro_context.h"
#include "map/oro_layer.h"
#include "map/string_ids.h"
#include "messages/str_build.h"

namespace {

// A free function because the symbol needs its position for the base class initialiser, before its
// own members exist. Without a flight, or with index 0, the position is a default grid point.
FGridPoint FixPoint(const FFlightFeature* feature, DWORD index) {
  CFlight* flight = feature ? feature->GetFlight() : nullptr;
  if (!flight || index == 0) return FGridPoint();
  return FFixCursor(flight, static_cast<LONG>(index)).GetGridPoint();
}

// An empty result is meaningful: FollowIndexes then finds no index listed and removes the symbols
// it has.
FDWORDList SelectedIndexes(const CFlight* flight) {
  const FTrackSelection* selection = flight ? flight->GetTrackSelection() : nullptr;
  return selection ? FDWORDList(*selection) : FDWORDList();
}

FDWORDList EventIndexes(const CFlight* flight) {
  const FFlightAnalysesSlot* analyses = flight ? flight->GetAnalyses() : nullptr;
  return analyses ? analyses->GetEventFixes() : FDWORDList();
}

}  // namespace

FPerformSymbol::FPerformSymbol(ROroLayer* layer, FFlightFeature* flightFeature, DWORD fixIndex)
    : FSymbolFeature(layer, FixPoint(flightFeature, fixIndex), 0), fixIndex_(fixIndex), flightFeature_(flightFeature) {
  SetName(StrLoad(kIdsSymbolWord));
}

// The ranges are collected anew at each call, so a symbol appears or vanishes with the replay
// without being told.
BOOL FPerformSymbol::IsReached() const {
  if (!flightFeature_) return FALSE;
  FIndexRangeList drawn;
  flightFeature_->CollectDrawnRanges(drawn);
  return drawn.ContainsIndex(fixIndex_);
}

void FPerformSymbol::Draw(ROroContext* context, const FRect& pixels) {
  if (IsReached()) FSymbolFeature::Draw(context, pixels);
}

void FPerformSymbol::DrawSelected(ROroContext* context, const FRect& pixels) {
  if (IsReached()) FSymbolFeature::DrawSelected(context, pixels);
}

FTrackEventsFeature::FTrackEventsFeature(ROroLayer* layer, FFlightFeature* flightFeature)
    : FTrackFeature(layer, flightFeature) {}

void FTrackEventsFeature::ScaleFeature(ROroContext* context, const FGridRect& area) {
  if (!context) {
    ReportLogic("TrkEvntsFeat:Sclfeat:E001", GetTraceName());
    return;
  }
  if (!layer_) {
    ReportLogic("TrkEvntsFeat:Sclfeat:E002", GetTraceName());
    return;
  }
  // One symbol's extent at the centre of the area.
  FSymbolFeature probe(layer_, area.GetCentre(), 0);
  probe.ScaleFeature(context, area);
  FGridRect enlarged = area;
  if (!probe.GetPixelRect().IsUndefined()) {
    const FGridRect extent = context->PixelRectToGrid(probe.GetPixelRect());
    enlarged.Inflate(extent.Height(), extent.Width());
  }
  ROroFeature::ScaleFeature(context, enlarged);
}

// With symbols at fixes 5 and 9 and the list 9, 12, the symbol at 5 is deleted, the one at 9 stays
// the same object and one is made for 12. Pointers to symbols therefore hold only while their
// index stays listed.
void FTrackEventsFeature::FollowIndexes(ROroContext* context, const FDWORDList& indexes) {
  // Collected first and deleted afterwards, so the child list does not change while it is being
  // walked. A child that is no FPerformSymbol goes too.
  FPointerList gone;
  ForEachFeature(children_, [&](ROroFeature* child) {
    const auto* symbol = dynamic_cast<FPerformSymbol*>(child);
    if (!symbol || !indexes.Includes(FDWORDList::ToElement(symbol->GetFixIndex()))) gone.Add(child, TRUE);
  });
  children_.DeleteList(gone);
  for (int i = 0; i < static_cast<int>(indexes.GetCount()); ++i) {
    const DWORD index = indexes.GetValueAt(i);
    if (FPerformCursor(&children_, index).GetCurrentIndex() != 0) continue;
    auto* symbol = new (std::nothrow) FPerformSymbol(layer_, GetFlightFeature(), index);
    // A symbol that cannot be allocated is skipped without a report; the next call with the same
    // list tries it again.
    if (!symbol) continue;
    AddChildFeature(context, symbol);
  }
}

FTrackSelectionFeature::FTrackSelectionFeature(ROroLayer* layer, FFlightFeature* flightFeature)
    : FTrackEventsFeature(layer, flightFeature) {
  const CFlight* flight = GetFlight();
  if (!flight || !flight->GetTrackSelection()) {
    ReportLogic("TrkSelnFeat:Cstr:E003", GetTraceName());
    return;
  }
  FollowIndexes(nullptr, SelectedIndexes(flight));
}

void FTrackSelectionFeature::ShowSelection(ROroContext* context) {
  const char* site = nullptr;
  const CFlight* flight = GetFlight();
  if (!context) {
    site = "TrkSelnFeat:ShwSeln:E001";
  } else if (!flight) {
    site = "TrkSelnFeat:ShwSeln:E002";
  } else if (!flight->GetTrackSelection()) {
    site = "TrkSelnFeat:ShwSeln:E003";
  }
  if (site) {
    ReportLogic(site, GetTraceName());
    return;
  }
  // GetFlight returned a flight, which it can do only through a flight feature, so the feature
  // needs no check here. The bitmap must be in place while new symbols are added with the context,
  // and each push needs its pop.
  context->PushSymbolsBitmap(GetFlightFeature()->GetSymbolsBitmap());
  FollowIndexes(context, SelectedIndexes(flight));
  context->PopSymbolsBitmap();
}

void FTrackSelectionFeature::DrawSymbols(ROroContext* context, const FRect& pixels) {
  if (!context) return;
  context->PushSymbolsBitmap(GetFlightFeature()->GetSymbolsBitmap());
  // The base version is named outright because this class's own Draw does nothing; that keeps the
  // symbols out of the ordinary drawing pass.
  ROroFeature::Draw(context, pixels);
  context->PopSymbolsBitmap();
}

FPerformSymbol* FTrackSelectionFeature::FindSymbol(DWORD fixIndex) const {
  return FPerformCursor(&children_, fixIndex).GetCurrentSymbol();
}

FPerformanceFeature::FPerformanceFeature(ROroLayer* layer, FFlightFeature* flightFeature)
    : FTrackEventsFeature(layer, flightFeature) {
  FollowIndexes(nullptr, EventIndexes(GetFlight()));
}

void FPerformanceFeature::RefreshPerformance(ROroContext* context) {
  const CFlight* flight = GetFlight();
  // When the performance or its list is absent, the symbols already there are left standing.
  if (!context || !flight || !flight->GetPerformance() || !flight->GetPerformanceList()) return;
  FollowIndexes(context, EventIndexes(flight));
}

void FPerformanceFeature::DrawSymbols(ROroContext* context, const FRect& pixels) {
  if (layer_ && layer_->IsHidden(kIdsEventsLayer)) return;
  ROroFeature::Draw(context, pixels);
}

// The cast only satisfies the base class, which takes a non-const list; the search changes nothing
// in it. Index 0 leaves the cursor unpositioned, and a search that runs out resets it, so both
// read back as index 0.
FPerformCursor::FPerformCursor(const FPointerList* symbols, DWORD fixIndex)
    : FConstantCursor(const_cast<FPointerList*>(symbols)) {
  if (fixIndex == 0) return;
  while (Next())
    if (GetCurrentIndex() == fixIndex) return;
  Reset();
}

// A child of another type gives null and so index 0, which the search can never match because it
// refuses index 0 at the start.
FPerformSymbol* FPerformCursor::GetCurrentSymbol() const { return dynamic_cast<FPerformSymbol*>(GetCurrent()); }

DWORD FPerformCursor::GetCurrentIndex() const {
  const FPerformSymbol* symbol = GetCurrentSymbol();
  return symbol ? symbol->GetFixIndex() : 0;
}
