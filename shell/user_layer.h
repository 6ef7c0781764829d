#pragma once
// FUserLayer: the main map's layer of the measuring tool. While the measuring tool is the
// document's active map tool it turns pointer input into measuring states: a marker follows the
// pointer (move), the left button fixes the start and stretches a line to the pointer
// (stretch), releasing completes the measurement (complete); a completed measurement is taken
// hold of at its start to move it (drag) or on its line or circle to stretch it again. The
// measuring dialog hears of each step through the tool manager.
#include "map/oro_layer.h"

class FMeasureDrawing;
class FToolManager;

class FUserLayer : public ROroLayer {
 public:
  static constexpr LONG kLayerId = 9352;
  static constexpr int kMeasuringTool = 2;

  explicit FUserLayer(ROroWindow* window);

  // 0 when the layer is hidden or measuring is not the active tool; else the state of the
  // measurement in hand, of the completed one, or move.
  DWORD GetMeasureState() const;
  // The dialog's Line and Circle buttons as draw-mode bits; 0 without the dialog.
  DWORD GetMeasureMode() const;
  // The measurement being made or moved, else the completed one taken hold of.
  FMeasureDrawing* GetMeasurement() const;
  void ResetMeasuring();
  // The measurement in hand (made at the pointer when there is none) stretched to the pointer;
  // true when one was made or its end moved.
  BOOL StretchTransient(ROroContext* context, const FPoint& pixel);
  void CompleteMeasure(ROroContext* context);
  void StartDrag(ROroContext* context, const FPoint& pixel);
  void RestartStretch(ROroContext* context, const FPoint& pixel);
  // A completed measurement taken hold of by its snap symbol.
  void BeginChange(ROroContext* context, const FPoint& pixel);
  void BuildMeasureImages(ROroContext* context);
  // The line width of the state symbols for a symbol size: a quarter, made even.
  static LONG GetMeasureImageWidth(LONG symbolSize);

  void Prepare(ROroContext* context) override;
  int DrawFeatures(ROroContext* context, const FRect& pixels) override;
  int DrawSelection(ROroContext* context, const FRect& pixels) override;
  BOOL HandlesMouseMessage(UINT message) const override;
  DWORD OnPointerMove(ROroContext* context, const FPoint& pixel, BOOL leftDown, BOOL shiftDown) override;
  void OnPointerDown(ROroContext* context, FPoint& pixel, DWORD& keyState, BOOL shiftDown) override;
  int OnPointerUp(ROroContext* context, const FPoint& pixel, BOOL shiftDown, BOOL ctrlDown) override;
  // A stretch survives (repaints, the pointer leaving the map); the snap symbol does not.
  void ResetTransients(ROroContext* context, BOOL keepHitFeature) override;
  DWORD OnUpdateHint(ROroContext* context, LPARAM hint, CObject* data) override;

 protected:
  // Null when there is no memory for it.
  virtual FMeasureDrawing* MakeMeasureDrawing(const FGridPoint& start, DWORD word);

 private:
  FToolManager* GetToolManager() const;
  FMeasureDrawing* GetTransientMeasurement() const;
  // The completed measurement taken out of the feature list into the transient slot in the
  // state; false, reported at the site, when there is none.
  BOOL TakeHitMeasurement(ROroContext* context, DWORD state, const char* site);
  void PostToMainWindow(WPARAM hint, LPARAM data) const;

  FMeasureDrawing* hitMeasurement_ = nullptr;
};

// Fills the main map's user-layer place (map/master_layers.h) with this layer; the program does
// it at start-up.
void InstallUserLayerPlace();
