#pragma once
// FMasterWindow: the main map, the map window named "Master" that the master view fills its
// client area with. It carries the six standard layers (backdrop, user, airspace, waypoints,
// task, flight; see master_layers.h), draws on the user-interface thread (interactive, deferred
// full drawing) and takes the shortcut clicks of the main map: Shift centres, Ctrl zooms to the
// chart's own scale, Ctrl and Shift two steps further in.
#include "map/oro_window.h"

class FMasterWindow : public ROroWindow {
 public:
  static constexpr UINT kControlId = 112;
  static constexpr DWORD kMasterFlags = kWindowInteractive | kWindowDeferred;
  // The levels of the emphasis veil, stepped through cyclically.
  static constexpr DWORD kEmphasisLevels[] = {0, 60, 90, 120, 150};
  // The off-screen copy's largest size, in pixels.
  static constexpr LONG kCopyWidth = 2030;
  static constexpr LONG kCopyHeight = 2920;

  // The layers in their places; the background from "MAP LAYERS,Background".
  FMasterWindow();

  BOOL Create(const RECT& rect, CWnd* parent);
  // The view fitted to the chart's scales; an undefined or empty rectangle is a logic error.
  void SetInitialRect(const FGridRect& rect, BOOL redraw);
  // The active layer's emphasis: the first call on a layer records it, each further one steps
  // its level; "MAP LAYERS,Emphasis" keeps the layer's name and the level.
  void StepEmphasis();
  // The view at the current scale drawn off the screen (at most 2030 x 2920 pixels) for
  // another output and put on the clipboard as a bitmap. Nothing without a view or a chart.
  void CopyMapToClipboard();
  void CentreOnClick(const FPoint& point);
  void ZoomOnClick(const FPoint& point, int steps);
  BOOL IsPaintedOnce() const { return paintedOnce_; }

  // Shift alone centres, Ctrl zooms (with Shift two steps further in); otherwise the base's.
  void OnLButtonDown(DWORD keyFlags, int x, int y) override;
  // Ignored with Shift or Ctrl.
  void OnLButtonUp(DWORD keyFlags, int x, int y) override;
  // The chart's own scale about the point.
  void OnLButtonDblClk(DWORD keyFlags, int x, int y) override;
  // The base's while the application is active; the pointer's position in the status bar.
  void OnMouseMove(DWORD keyFlags, int x, int y) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  // The base's, then the document's deferred actions; the first paint with a chart is logged.
  void OnPaint() override;

 private:
  LRESULT OnViewUpdateAll(WPARAM wParam, LPARAM lParam);
  LRESULT OnViewUpdateOthers(WPARAM wParam, LPARAM lParam);
  // The grid point under the pixel; undefined without a view.
  FGridPoint GridPointOf(int x, int y) const;
  // Redraw flags of an emphasis change touching the layer: 0x40 for the backdrop, 0x20 for a
  // fixed-group layer.
  DWORD EmphasisGroupFlags(LONG layerId) const;

  BOOL paintedOnce_ = FALSE;
};
