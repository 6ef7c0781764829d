#pragma once
// FThermalFeature: one result of a flight's thermal analysis on the map, a small box at the
// result's middle fix: a grey square with a tab square beside it in which the result draws its
// own symbol. Drawn in the flight layer's shading pass, highlighted while it is selected, and
// during a replay only once the replayed track has reached it.
#include "flight_ui/track_feature.h"

class FThermalResult;

// Tab sides: left, above, right, below.
constexpr DWORD kThermalTabLeft = 1;
constexpr DWORD kThermalTabAbove = 2;
constexpr DWORD kThermalTabRight = 4;
constexpr DWORD kThermalTabBelow = 8;

// Where a symbol goes in pixels; all three undefined when it goes nowhere.
struct FThermalSymbolPlace {
  FRect square;
  FRect tab;
  FRect whole;
};

class FThermalFeature : public FTrackFeature {
 public:
  FThermalFeature(ROroLayer* layer, FFlightFeature* flightFeature, const FThermalResult* result);

  const FThermalResult* GetResult() const { return result_; }
  FIndexRange GetIndexRange() const;
  // The pixel rectangle becomes the symbol's; its centre the pixel position while it meets
  // the view, else the position is undefined.
  void ScaleFeature(ROroContext* context, const FGridRect& area) override;
  void Draw(ROroContext* context, const FRect& pixels) override { (void)context, (void)pixels; }
  // Highlighted only while the layer has it selected.
  void DrawSelected(ROroContext* context, const FRect& pixels) override;
  // The symbol highlighted, then the track through it again.
  void DrawHighlighted(ROroContext* context) override;
  int DrawShading(ROroContext* context, const FRect& pixels) override;
  BOOL IsVisible(ROroContext* context) const;

  // Nothing placed without a result or without a task performance of its flight.
  static FThermalSymbolPlace PlaceSymbol(ROroContext* context, const FThermalResult* result);
  // Right unless the result ends on a task leg; then to the side of the task's label point that
  // the leg's label point lies on, across the leg: left or right of a leg running more north
  // and south, above or below one running more east and west. Right while either label point
  // is unknown.
  static DWORD GetTabSide(const FThermalResult* result);
  // The size of a symbol's square: 0 for size class 0, else 5 + 5 per class.
  static int GetSymbolSize(int sizeClass) { return sizeClass <= 0 ? 0 : sizeClass * 5 + 5; }
  // The square of the given size centred on the pixel (half the size truncated) and its tab
  // on the side.
  static FThermalSymbolPlace PlaceAround(const FPoint& pixel, int size, DWORD side);
  void DrawSymbol(ROroContext* context, BOOL highlighted) const;

 private:
  BOOL WouldDraw(ROroContext* context, const FRect& pixels) const;

  const FThermalResult* result_;
};
