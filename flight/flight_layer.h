#pragma once
// FFlightLayer: the map layer of the flights: one flight feature per shown flight, the
// document's current flight drawn last, over the others. It reads the "Flight" layer style
// (line widths, shadow offset, position-symbol code) onto the context around its drawing,
// keeps the inspected fix and the selected thermal over a rebuild, and draws the task-point
// and selection symbols with the selection, over the tracks.
//
// Layer flags: 1 thermals, 4 track selection, 8 task performance for every flight.
#include <memory>

#include "foundation/item_set.h"
#include "map/oro_layer.h"

class CFlight;
class FFlightFeature;
class FFlightFix;
class FFlightList;
class FIndexRangeList;

constexpr DWORD kFlightLayerThermals = 1;
constexpr DWORD kFlightLayerSelection = 4;
constexpr DWORD kFlightLayerPerformance = 8;
// The main map's layer: thermals, selection and performance.
constexpr DWORD kFlightLayerMain = kFlightLayerThermals | kFlightLayerSelection | kFlightLayerPerformance;

class FFlightLayer : public ROroLayer {
 public:
  FFlightLayer(ROroWindow* window, DWORD extraFlags);
  ~FFlightLayer() override;

  void Prepare(ROroContext* context) override;
  int DrawFeatures(ROroContext* context, const FRect& pixels) override;
  int DrawSelection(ROroContext* context, const FRect& pixels) override;
  // Every flight's transient label or symbol, then the highlighted features.
  void DrawHighlights(ROroContext* context, const FRect& pixels) override;
  void ResetTransients(ROroContext* context, BOOL keepHitFeature) override;
  // A flight shown (31) or the flights changed (32): a redraw that rebuilds the layer. The
  // other hints are not taken yet.
  DWORD OnUpdateHint(ROroContext* context, LPARAM hint, CObject* data) override;
  FDrawFont* FindFont(ROroContext* context) override;

  // The layer's own flights when it holds one, else the document's; null without either.
  const FFlightList* GetShownFlights() const;
  BOOL ShowsFlight(const CFlight* flight) const;
  FFlightList& GetOwnFlights() { return *ownFlights_; }
  FItemSet& GetFonts() { return fonts_; }
  void UpdateDrawnRanges(ROroContext* context);
  // The ranges the flight's feature draws now; nothing without a feature.
  void GetDrawnRanges(const CFlight* flight, FIndexRangeList& ranges) const;
  FFlightFeature* FindFlightFeature(const CFlight* flight) const;
  // The fix of the first flight feature's last inspected label; undefined without one.
  FFlightFix GetInspectedFix() const;
  // Every flight feature drops its inspected labels; the fix's own inspects it again.
  void InspectFixAt(ROroContext* context, const FFlightFix& fix);
  // Every flight highlights the fix (or the one nearest it in time); true when any changed.
  BOOL SetFixHighlight(ROroContext* context, const FFlightFix& fix);

  // The style onto the context and off it again; nothing for a null or sample context.
  void ApplyStyles(ROroContext* context);
  void RemoveStyles(ROroContext* context);
  // The next position-symbol code 16, 32, 48 written into the map's "Flight" style.
  static void CycleSymbolStyle();

 private:
  std::unique_ptr<FFlightList> ownFlights_;
  FItemSet fonts_;
};
