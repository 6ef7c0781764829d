#pragma once
// FFlightLayer: the map layer of the flights: one flight feature per shown flight, the
// document's current flight drawn last, over the others. It reads the "Flight" layer style
// (line widths, shadow offset, position-symbol code) onto the context around its drawing,
// keeps the inspected fix and the selected thermal over a rebuild, and draws the task-point
// and selection symbols with the selection, over the tracks.
//
// Layer flags: 1 thermals, 4 track selection, 8 task performance for every flight.
#include <functional>
#include <memory>

#include "foundation/item_set.h"
#include "map/oro_layer.h"

class CFlight;
class CWnd;
class FFlightFeature;
class FFlightInspectLabel;
class FFlightFix;
class FFlightList;
class FIndexRangeList;
class FThermalResult;
struct FStretchScratch;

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
  FDrawFont* FindFont(ROroContext* context) override;

  // --- Interaction (flight_layer_interaction.cpp; the thermals' part in
  // analysis/flight_layer_thermals.cpp, beside the thermal features): the Inspect (1) and
  // Flight Position (4) tools, inspection, going to a fix or a thermal, and the update hints
  // about flights.
  // Moves and left-button releases while the layer has a window and no replay runs.
  BOOL WantsMouse(UINT message) const;
  BOOL HandlesMouseMessage(UINT message) const override { return WantsMouse(message); }
  // Pointer feedback of the tools: 0x20 when labels or highlights changed, 0x10 when drawn.
  DWORD OnMouseMove(ROroContext* context, const FPoint& pixel);
  DWORD OnPointerMove(ROroContext* context, const FPoint& pixel, BOOL, BOOL) override {
    return OnMouseMove(context, pixel);
  }
  int OnLButtonUp(ROroContext* context, const FPoint& pixel);
  int OnPointerUp(ROroContext* context, const FPoint& pixel, BOOL, BOOL) override {
    return OnLButtonUp(context, pixel);
  }
  // The map engine's redraw flags for the hint; 0 without a context.
  DWORD OnUpdateHint(ROroContext* context, LPARAM hint, CObject* data) override;
  // Centres the map on the current flight's fix of the index; FALSE when there is none.
  BOOL GoToFix(DWORD fixIndex);
  BOOL CentreOnFix(const FObject* fix) override;
  // Zooms to the start of a thermal result of a shown flight (the replay time set to it during
  // a replay); FALSE for another result.
  BOOL GoToThermal(const FThermalResult* result);
  BOOL CentreOnObject(const FObject* object) override;
  // A flight's inspected label (9346) or a thermal feature (1095) selected and shown in the
  // layer window or an inspect window.
  void Inspect(ROroContext* context, LONG layerId, ROroFeature* feature);
  void OnLayersMessage(ROroContext* context, WPARAM wParam, LPARAM lParam) override;
  // The drawn fix nearest the pixel within 25 pixels, at least 825 m, over all flights;
  // undefined when none.
  FFlightFix FindFixAt(ROroContext* context, const FPoint& pixel) const;
  // Every flight's transient label or symbol drawn; TRUE when one was.
  BOOL DrawFlightTransients(ROroContext* context);

  // The layer's own flights when it holds one, else the document's; null without either.
  const FFlightList* GetShownFlights() const;
  BOOL ShowsFlight(const CFlight* flight) const;
  FFlightList& GetOwnFlights() { return *ownFlights_; }
  FItemSet& GetFonts() { return fonts_; }
  // Where a flight feature gathers its stretches, with room for fixes points at least, its walk
  // starting at the first block. Kept from one rebuild to the next: a long flight's room is not
  // asked for, nor cleared, again at each.
  FStretchScratch& GetStretchScratch(int fixes);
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
  // The thermals layer's id.
  static constexpr LONG kLayerThermals = 1095;
  // Interaction helpers (flight_layer_interaction.cpp).
  // Posted to a window that still stands.
  static void Post(CWnd* window, UINT message, WPARAM wParam, const void* lParam);
  // A thermal box the flight features still hold selected and shown in the thermals window or
  // the thermal's inspect window.
  void InspectThermal(ROroContext* context, ROroFeature* feature);
  BOOL ShowLabelsAt(ROroContext* context, const FFlightFix& fix);
  BOOL HighlightFixAt(ROroContext* context, const FPoint& pixel);
  BOOL HighlightThermalAt(ROroContext* context, const FPoint& pixel);
  ROroFeature* FindThermalFeatureAt(ROroContext* context, const FPoint& pixel) const;
  ROroFeature* FindThermalFeature(const FThermalResult* result) const;
  // Every thermal box off the selection and the highlight, before the boxes are rebuilt or
  // dropped.
  void ForgetThermalBoxes();
  // The label still stands among the flights' inspected labels (a posted one may have gone).
  FFlightInspectLabel* FindInspectedLabel(const ROroFeature* feature) const;
  void ForEachFlightFeature(const std::function<void(FFlightFeature*)>& call) const;

  std::unique_ptr<FFlightList> ownFlights_;
  FItemSet fonts_;
  std::unique_ptr<FStretchScratch> stretchScratch_;
};

// Fills this layer's places of the main map and its off-screen copy (map/master_layers.h) with
// its makers; the program does it at start-up, and a test that builds a main map with it too.
void InstallFlightLayerPlaces();
