#pragma once
// FWaypointLayer: the current chart's waypoints and the temporary waypoints on the main map. The
// waypoints are grouped into one node per chart tile, a node of the chart for those outside every
// tile, and a node of the temporary waypoints, so that only nodes near the view are rescaled and
// drawn; every waypoint feature keeps its pixels relative to the chart's north-west corner (the
// chart origin). It answers the pointer for the Inspect, Collect, Temporary and task-building
// tools, and draws in the "Waypoints" layer style and filter.
#include <functional>
#include <memory>

#include "map/oro_layer.h"

class CWnd;
class FChart;
class FSymbolImage;
class FWaypoints;
class FWaypointChartFeature;
class PWaypointFeature;

class FWaypointLayer : public ROroLayer {
 public:
  static constexpr LONG kLayerId = 9349;
  static constexpr const char* kProfileKey = "Waypoints";
  static constexpr const char* kDefaultStyle = "((64,0,64),(255,128,255))";
  static constexpr const char* kDefaultFilter = "ADFfHLPSsTtXYyZz2";
  static constexpr const char* kFilterCycle = "ADFfHLPSsTtXYyZz2,ADHLPXYyZz2,FfSsTt";
  // The spare image the task-building tool highlights with, swapped in as image 2.
  static constexpr LONG kImageTaskHighlight = 2;
  // Collect modes: none, pick, circle, circle while the button is down.
  enum { kCollectNone = 0, kCollectPick = 1, kCollectCircle = 2, kCollectCircleDragging = 3 };
  // The collect dialog's toggle buttons.
  static constexpr LONG kPickButton = 10218;
  static constexpr LONG kCircleButton = 1215;

  explicit FWaypointLayer(ROroWindow* window);
  ~FWaypointLayer() override;

  // --- Features (waypoint_layer.cpp).
  // A node per tile holding waypoints, the chart node (when it holds any) and the temporaries
  // node; nothing without a current chart and its waypoint table.
  void BuildFeatures() override;
  // The temporaries node emptied and filled from the table's temporary waypoints.
  void RefreshTemporaries();
  FWaypointChartFeature* GetTemporariesNode() const;
  // Images rebuilt, transients cleared, the nodes rescaled in the layer's style.
  void Prepare(ROroContext* context) override;
  int DrawFeatures(ROroContext* context, const FRect& pixels) override;
  int DrawSelection(ROroContext* context, const FRect& pixels) override;
  DWORD OnUpdateHint(ROroContext* context, LPARAM hint, CObject* data) override;
  // The map zooms to the waypoint of the record; false (not taken) without a table or window.
  BOOL ShowRecord(LONG recordNumber) override;
  // The room a waypoint symbol with an eight-letter label needs about the rectangle.
  FGridRect GetItemBounds(ROroContext* context, const FGridRect& rect) override;
  // WM_INSPECT_FEATURE and the edit message of this layer.
  void OnLayersMessage(ROroContext* context, WPARAM wParam, LPARAM lParam) override;
  void OnLayerMessage(ROroContext* context, LPARAM lParam) override;
  void OnInspectFeature(ROroContext* context, LONG layerId, ROroFeature* feature);
  void EditFeature(ROroContext* context, ROroFeature* feature);

  // --- Style and images (waypoint_layer_style.cpp).
  // Colours, filter and flags of "Waypoints" pushed, unless the context has flag 0x40.
  void PushStyle(ROroContext* context) const;
  void PopStyle(ROroContext* context) const;
  void BuildSymbolImages(ROroContext* context);
  // The bold label font, enlarged by 18/10 for output; null, reported, without a context.
  FDrawFont* FindFont(ROroContext* context) override;
  // "MAP LAYER FILTERS","Waypoints" moved to the next value of the cycle.
  static void CycleFilter();
  // The chart origin in the context's view; undefined without a current chart.
  FPoint GetChartOrigin(const ROroContext* context) const;

  // --- The pointer (waypoint_layer_pointer.cpp).
  BOOL HandlesMouseMessage(UINT message) const override;
  DWORD OnPointerMove(ROroContext* context, const FPoint& pixel, BOOL leftDown, BOOL shiftDown) override;
  void OnPointerDown(ROroContext* context, FPoint& pixel, DWORD& keyState, BOOL shiftDown) override;
  int OnPointerUp(ROroContext* context, const FPoint& pixel, BOOL shiftDown, BOOL ctrlDown) override;
  void ResetTransients(ROroContext* context, BOOL keepHitFeature) override;
  // The nearest waypoint feature under the view pixel; null when none.
  ROroFeature* HitTest(const ROroContext* context, const FPoint& pixel) const;
  // A temporary waypoint made at the pixel and opened for editing.
  void GenerateTemporary(ROroContext* context, const FPoint& pixel);
  // The collect circle stretched to the pixel, the waypoints inside it highlighted; redraw bits.
  DWORD StretchTransform(ROroContext* context, const FPoint& pixel);
  // By the collect dialog's toggles; the left button as given.
  int GetCollectMode(BOOL leftDown) const;
  // The table the layer shows: the chart's.
  static FWaypoints* GetChartWaypoints();

 protected:
  static const FChart* GetCurrentChart();

 private:
  CWnd* GetCollectDialog() const;
  void PostToCollectDialog(UINT message, const FFeatureList& list) const;
  // Drawn into the overlay at the chart origin; true when anything was.
  bool DrawHighlightList(ROroContext* context) const;
  DWORD MoveCollect(ROroContext* context, const FPoint& pixel, BOOL leftDown);
  DWORD MoveTaskBuilding(ROroContext* context, const FPoint& pixel);
  DWORD MoveTemporary(ROroContext* context, const FPoint& pixel);
  // The task colours, and the spare image as image 2 when there is one (true then).
  bool PushTaskProfile(ROroContext* context);
  void PopTaskProfile(ROroContext* context, bool imagePushed);

  std::unique_ptr<FSymbolImage> spareTaskImage_;
  // The spare image's making, until a task is first built over the map.
  std::function<std::unique_ptr<FSymbolImage>()> spareTaskMaker_;
  FWaypointChartFeature* temporaries_ = nullptr;
};

// FWaypointSampleLayer: the waypoint layer with three fixed waypoints, a turn point, a landing
// place and an airfield ("WPT-T", "WPT-TL", "WPT-TA"), placed across the context's pixels; the
// style dialogs draw it as the legend of the waypoint style. Never hidden.
class FWaypointSampleLayer : public FWaypointLayer {
 public:
  explicit FWaypointSampleLayer(ROroContext* context);
  void Populate(ROroContext* context);
  // Prepared, then drawn.
  int DrawFeatures(ROroContext* context, const FRect& pixels) override;
};

// Fills this layer's places of the main map and its off-screen copy (map/master_layers.h) with
// its makers; the program does it at start-up, and a test that builds a main map with it too.
void InstallWaypointLayerPlaces();
