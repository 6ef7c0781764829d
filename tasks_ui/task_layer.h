#pragma once
// FTaskLayer: the map layer of a task: its legs as one polyline and, for every point, its zone
// with its label (or, with "controls" in the layer filter, a labelled box). The task is the one
// given at construction, else the document's current task. On the main map it serves the
// Inspect tool (the leg under the pointer named, a click inspects it) and the task-building
// tool of the new-task dialog (a rubber band from the neighbouring points to the pointer). A
// zone dialog's preview shows the zone being edited as the layer's transient.
//
// Layer flags: 1 the points drawn after the legs (without it the legs alone); 0x80000000 never
// hidden.
#include "map/oro_layer.h"

class FTask;
class FTaskControl;
class FTaskLegsFeature;

class FTaskLayer : public ROroLayer {
 public:
  static constexpr LONG kLayerId = 9348;
  static constexpr int kSymbolStrip = 1076;
  static constexpr DWORD kDrawPoints = 1;
  static constexpr const char* kDefaultStyle = "((0,68,0),(255,255,128)),(6,2)";
  static constexpr const char* kFilters = "nothing,controls";

  // A null task shows the document's current task; the task is not owned.
  FTaskLayer(ROroWindow* window, FTask* task, DWORD flags);
  ~FTaskLayer() override;

  // The own task, else the document's current task; null when neither.
  FTask* GetTask() const;
  FTaskLegsFeature* GetLegsFeature() const;

  void BuildFeatures() override;
  void Prepare(ROroContext* context) override;
  int DrawFeatures(ROroContext* context, const FRect& pixels) override;
  int DrawSelection(ROroContext* context, const FRect& pixels) override;
  // The rubber band; an edited zone is drawn with the features.
  void DrawHighlights(ROroContext* context, const FRect& pixels) override;
  DWORD OnUpdateHint(ROroContext* context, LPARAM hint, CObject* data) override;
  // The bold font, 12 at least when the points are boxes; null, reported, without a context.
  FDrawFont* FindFont(ROroContext* context) override;

  // The "Task" style and filter pushed on the context, unless its caller pushed them (flag
  // 0x40); PopStyle undoes exactly what PushStyle did.
  void PushStyle(ROroContext* context) const;
  void PopStyle(ROroContext* context) const;
  // "MAP LAYER FILTERS","Task" moved to the next of "nothing,controls" (an unknown value to the
  // first).
  static void CycleFilter();
  // The strip's normal colours from the context's line and second colours, its highlighted ones
  // with the line colour brightened.
  void SetSymbolColours(ROroContext* context);
  // An edited zone shown as the transient (none for null); whether the transient changed.
  BOOL BeginVertexEdit(FTaskControl* zone);

  // --- The pointer (task_layer_pointer.cpp).
  BOOL HandlesMouseMessage(UINT message) const override;
  DWORD OnPointerMove(ROroContext* context, const FPoint& pixel, BOOL leftDown, BOOL shiftDown) override;
  void OnPointerDown(ROroContext* context, FPoint& pixel, DWORD& keyState, BOOL shiftDown) override;
  int OnPointerUp(ROroContext* context, const FPoint& pixel, BOOL shiftDown, BOOL ctrlDown) override;
  void ResetTransients(ROroContext* context, BOOL keepHitFeature) override;
  // The rubber band of the task-building tool: stretched while dragging, else made or dropped
  // by whether the pointer is at the point the new-task dialog edits. Redraw bits; 1 without a
  // task, an open new-task dialog or a context.
  DWORD DoEditMouseMove(ROroContext* context, const FPoint& pixel, BOOL leftDown);
  // WM_INSPECT_FEATURE for this layer: the legs selected and the clicked leg's entry inspected.
  void OnLayersMessage(ROroContext* context, WPARAM wParam, LPARAM lParam) override;
  void OnInspectFeature(ROroContext* context, LONG layerId, ROroFeature* feature);

 private:
  FTask* task_;
  // The legs of the last build; read only while the feature list still holds them.
  FTaskLegsFeature* legs_ = nullptr;
};

// Fills this layer's places of the main map and its off-screen copy (map/master_layers.h) with
// its makers; the program does it at start-up, and a test that builds a main map with it too.
void InstallTaskLayerPlaces();
