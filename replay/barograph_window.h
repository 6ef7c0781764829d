#pragma once
// FBarographWindow: the flights' heights against time, one 30-second column per pixel, drawn
// once into an off-screen bitmap as wide as all columns; the screen shows the columns up to the
// cursor (the replay time), scrolled by the offset, with the markers, strips and highlighted
// results drawn over them. Mode bits: 1 task markers, 2 track selection and map-track strip,
// 4 thermal results, 8 trial engine runs.
#include <memory>

#include "foundation/integer_range.h"
#include "foundation/point.h"
#include "foundation/rect.h"
#include "foundation/time_range.h"
#include "graphics/bitmap.h"
#include "replay/barograph_trace.h"
#include "ui/window.h"

class CFlight;
class FFlightFix;
class FFlightLayer;
class FThermalResult;

class FBarographWindow : public FWindow {
 public:
  static constexpr DWORD kModeTaskMarkers = 1;
  static constexpr DWORD kModeSelection = 2;
  static constexpr DWORD kModeResults = 4;
  static constexpr DWORD kModeTrialRuns = 8;
  static constexpr UINT kControlId = 115;
  static constexpr LONG kSecondsPerColumn = 30;
  static constexpr LONG kMargin = 4;
  static constexpr LONG kBottomMargin = 11;
  static constexpr LONG kRightPadding = 8;  // beyond the last column
  static constexpr LONG kRangeMarginSeconds = 180;
  static constexpr COLORREF kBackground = 0x02412D28;  // PALETTERGB(40, 45, 65)
  static constexpr COLORREF kRuling = 0x02554B4B;      // PALETTERGB(75, 75, 85)

  explicit FBarographWindow(DWORD mode);
  ~FBarographWindow() override;

  virtual int Create(const RECT& rect, CWnd* parent);

  void Rebuild(BOOL single);
  void Reset();
  LONG SetCursorColumn(LONG column, BOOL scroll);
  void SetCursorToTime(const FTime& time, BOOL scroll);
  void FollowReplay(CDC* dc);
  void SetCurrentFix(CDC* dc, const FFlightFix* fix);
  void ShowCurrentFix(CDC* dc, const FFlightFix* fix) { SetCurrentFix(dc, fix); }
  void SetHoverResult(CDC* dc, const FThermalResult* result);
  void SetSelectedResult(CDC* dc, const FThermalResult* result);
  void SelectResultFromList();
  void RefreshTaskMarkers(CDC* dc, const CFlight* flight);
  void RefreshSelectionMarkers(CDC* dc, const CFlight* flight);
  void RedrawMapTrackStrip(CDC* dc);
  void CopyToClipboard();
  void ScrollEarlier();
  void ScrollLater();
  BOOL IsAtLeftEnd() const { return offset_ >= 0; }
  BOOL IsAtRightEnd() const;
  void ClampOffset(const FRect& client);
  void SetThreshold(LONG threshold);
  FIntegerRange GetLastTraceVerticalRange() const;
  CFlight* GetReferenceFlight() const;

  // Geometry, in client pixels.
  LONG ColumnToX(LONG column) const { return offset_ + kMargin + column; }
  FPoint GetTraceOrigin() const;
  LONG GetDrawingHeight() const;
  FIntegerRange GetColumnRange() const { return FIntegerRange(0, columnCount_ - 1); }
  FIntegerRange GetShownRange() const { return FIntegerRange(0, cursorColumn_); }
  FIntegerRange GetVisibleRange() const;
  FRect GetStripRect() const;
  FTime ColumnToTime(LONG column) const;
  LONG TimeToColumn(const FTime& time) const;
  LONG ColumnAt(LONG x) const;
  LONG GetScrollStep() const;

  void RestoreColumns(CDC* dc, const FIntegerRange& columns);
  void RedrawBackgroundColumns(CDC* dc, const FIntegerRange& columns);
  // The client rows from top to bottom (exclusive) as the bitmap holds them.
  void RestoreRows(CDC* dc, LONG top, LONG bottom);
  void DrawBackground(CDC* dc);
  void DrawTraces(CDC* dc);
  void DrawOverlays(CDC* dc);
  void PaintShown(CDC* dc);
  void DrawMarkerAt(CDC* dc, LONG column, CFlight* flight);

  DWORD GetMode() const { return mode_; }
  const FTimeRange& GetTimeRange() const { return timeRange_; }
  LONG GetColumnCount() const { return columnCount_; }
  LONG GetCursorColumn() const { return cursorColumn_; }
  LONG GetOffset() const { return offset_; }
  void SetOffset(LONG offset) { offset_ = offset; }
  const FThermalResult* GetSelectedResult() const { return selectedResult_; }
  const FThermalResult* GetHoveredResult() const { return hoveredResult_; }
  const FFlightFix& GetCurrentFix() const { return *currentFix_; }
  FBarographTraceList& GetTraces() { return traces_; }
  FBitmap& GetBitmap() { return bitmap_; }
  // The map's flight layer, whose drawn ranges make the map-track strip: the one set, else the
  // document's main map's, asked at each call since the map window may close meanwhile.
  FFlightLayer* GetFlightLayer() const;
  void SetFlightLayer(FFlightLayer* layer) { flightLayer_ = layer; }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  void BuildTraces(BOOL single);
  void RenderBitmap();
  void ScrollToShowResult(const FThermalResult* result);
  FIntegerRange ColumnRangeOfResult(const FThermalResult* result) const;
  void ScrollBy(LONG pixels);
  // The client rectangle from x = 0, as the window draws it.
  FRect GetClientArea() const;
  LONG ClientWidth() const { const FRect client = GetClientArea(); return client.right - client.left; }

  void OnPaint();
  void OnMouseMove(LONG x);
  void OnLeftButtonDown(LONG x, WPARAM keys);
  void OnLeftButtonUp(LONG x, WPARAM keys);
  void HoverAt(CDC* dc, LONG column);
  void SelectAt(CDC* dc, LONG column);
  const FThermalResult* ResultUnderColumn(LONG column) const;
  FFlightFix FixAtColumn(LONG column) const;
  void PostToParent(UINT message, LPARAM hint, LPARAM object);

 private:
  DWORD mode_;
  FBitmap bitmap_;
  FTimeRange timeRange_;
  LONG leftMargin_ = kMargin;
  LONG topMargin_ = kMargin;
  LONG bottomMargin_ = kBottomMargin;
  FBarographTraceList traces_;
  LONG columnCount_ = 0;
  LONG cursorColumn_ = -1;
  const FThermalResult* selectedResult_ = nullptr;  // not owned
  const FThermalResult* hoveredResult_ = nullptr;   // not owned
  std::unique_ptr<FFlightFix> currentFix_;
  LONG offset_ = 0;
  FFlightLayer* flightLayer_ = nullptr;  // not owned
};
