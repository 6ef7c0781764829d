#pragma once
// FMasterView: the view of the map child frame, the main map of the program. It fills its
// client area with the main map window and turns the document's update hints into map
// actions: zooms, redraws, initial views, following the replay, layer notifications, the
// emphasis of the active layer and the copy of the map to the clipboard. The main frame and
// the map document find it by its view id 2210.
#include "platform/mfc/dynamic_creation.h"
#include "shell/master_window.h"
#include "shell/skorvelan_view.h"

class FChart;

class FMasterView : public FSkorvelanView {
  DECLARE_DYNCREATE(FMasterView)

 public:
  static constexpr int kViewId = 2210;

  FMasterView();
  ~FMasterView() override;

  void OnInitialUpdate() override;
  // Only the low 16 bits of the hint choose; the layers get the whole value.
  void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
  // The map paints itself: the whole window is invalidated.
  void OnDraw(CDC* dc) override;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  // The map jumps to show the current fix with as much of the track ahead of it (behind it)
  // as fits in 90 % of the view.
  void FollowForward();
  void FollowBackward();
  // A replay step: the layers are told while the current fix stays in view, else the map
  // follows it.
  void OnStepForward();
  void OnStepBackward();

  FMasterWindow& GetMapWindow() { return mapWindow_; }
  // Whether the view still shows what the program fitted it to (the chart whole, or the
  // document's extent) as it was fitted: such a view is fitted again into the room a docking
  // pane leaves, where the pilot's own view keeps its content in place.
  BOOL ShowsFittedExtent() const;

 private:
  void Notify(LPARAM hint, CObject* hintObject, BOOL redrawAtOnce);
  // The point zoom steps keep still: the current position during the replay, else undefined
  // (the view centre).
  FGridPoint GetZoomPoint() const;
  void ZoomBySubCode(LONG subCode);
  // Hints 31 and 48: the document's extent as the initial view.
  void ShowDocumentExtent(LPARAM hint, CObject* hintObject);
  // The document's extent with a margin round it as the initial view; kept fitted while the
  // view shows it and the docked panes change the map's size.
  void FitDocumentExtent(const FGridRect& extent, BOOL redraw);
  // The chart whole, kept fitted in the same way, drawn with the redraw flags (a quality among
  // them, or none: quick now, full later).
  void FitChart(const FChart& chart, DWORD quality);
  void FitView(BOOL redraw);
  void ClearFlightIndexRange();
  void Follow(BOOL forward);
  void OnStep(BOOL forward, LPARAM hint);
  void RefreshToolBar() const;

  FMasterWindow mapWindow_;
  FGridRect fitted_;
  FGridRect fittedView_;
};
