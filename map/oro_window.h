#pragma once
// ROroWindow: the child window that shows a map. Its layers (bottom first) draw through the
// map transform into an off-screen window bitmap that is copied to the screen. The picture is
// kept in three snapshots taken between the layer groups (base: the leading layers with layer
// flag 0x20000000; fixed: the following run with 0x10000000; then the moving layers), so that
// a change in an upper group restores the lower ones instead of drawing them again. A request
// is answered at once at quick quality; a full-quality drawing follows 50 ms later (timer 996)
// or from the window's own drawing thread (window flag 0x10). A second bitmap, the pointer
// bitmap, carries the drawing that follows the pointer.
//
// Redraw flags: 0x1 redraw (from a layer), 0x2 prepare every layer, 0x8 selections only, 0x10
// transients only, 0x20 fixed group changed, 0x40 base group changed, 0x100 lay the scroll
// bars out, 0x200 set their positions, 0x400 tell the parent the extent changed, 0x1000 quick,
// 0x2000 full quality, 0x4000 abandonable.
#include <functional>
#include <memory>

#include "geo/grid_rect.h"
#include "geo/oro_transform.h"
#include "graphics/bitmap.h"
#include "map/oro_layer.h"
#include "ui/window.h"

class CDC;
class CObject;
class FChart;
class ROroContext;
class ROroDrawingThread;

class ROroWindow : public FWindow {
 public:
  // Window flags: the low bits are given at construction, the high ones are run-time states.
  static constexpr DWORD kWindowInteractive = 0x1;
  static constexpr DWORD kWindowContext10 = 0x2;
  static constexpr DWORD kWindowContext8 = 0x4;
  static constexpr DWORD kWindowDeferred = 0x8;
  static constexpr DWORD kWindowThreaded = 0x10;
  static constexpr DWORD kWindowBusy = 0x10000;
  static constexpr DWORD kWindowThreadWaiting = 0x40000;
  static constexpr DWORD kWindowOutstanding = 0x80000000u;

  static constexpr DWORD kRedrawPrepare = 0x2;
  static constexpr DWORD kRedrawFixedChanged = 0x20;
  static constexpr DWORD kRedrawBaseChanged = 0x40;
  static constexpr DWORD kRedrawQuick = 0x1000;
  static constexpr DWORD kRedrawFull = 0x2000;
  static constexpr DWORD kRedrawAbandonable = 0x4000;

  static constexpr UINT_PTR kRedrawTimer = 996;  // IDT_MAP_REDRAW
  static constexpr UINT kRedrawDelay = 50;
  static constexpr LONG kBaseLayerId = 9351;
  // Snapshot states: valid, drawn at full quality.
  static constexpr DWORD kBitsValid = 1;
  static constexpr DWORD kBitsFull = 2;
  // Scroll bars range over 0..16383 whatever the extent.
  static constexpr int kScrollRange = 16383;

  ROroWindow() : ROroWindow(CString(), nullptr, 0) {}
  ROroWindow(const CString& name, const FChart* chart, DWORD flags);
  // A threaded window stops its thread (cancel, close, then up to 5 s for it to end) before
  // its layers and bitmaps go.
  ~ROroWindow() override;

  // --- Life.
  // A child window with the style plus WS_CHILD, WS_VISIBLE, WS_HSCROLL and WS_VSCROLL; both
  // client rectangles measured, and the drawing thread started for flag 0x10.
  virtual BOOL CreateMapWindow(const RECT& rect, CWnd* parent, UINT id, DWORD style);
  void StartSubthread();
  void OnSizeChanged(const FRect& rect);
  void ResetClientRects();
  void ResetBitmaps();
  void RecreateBitmaps();
  void ResetView();

  // --- Access.
  DWORD GetWindowFlags() const { return windowFlags_; }
  void SetWindowFlags(DWORD flags) { windowFlags_ = flags; }
  BOOL HasWindowFlags(DWORD flags) const { return (windowFlags_ & flags) == flags; }
  const FChart* GetChart() const;
  const ROroTransform* GetMapTransform() const { return transform_.get(); }
  ROroTransform* GetMapTransform() { return transform_.get(); }
  void SetMapTransform(const ROroTransform& transform) { transform_ = std::make_unique<ROroTransform>(transform); }
  // Appended once; the list owns it.
  ROroLayer* AddLayer(ROroLayer* layer);
  ROroLayerOblist& GetLayers() { return layers_; }
  ROroLayer* FindLayerById(LONG id) const { return layers_.FindLayerById(id); }
  // 0x10 for window flag 0x2, 0x8 for window flag 0x4.
  DWORD GetContextFlags() const;
  FGridRect GetViewGridRect() const;
  FScale GetScale() const;
  double GetMetresPerPixel() const;
  void IncludeInExtent(const FGridRect& rect);
  const FGridRect& GetExtent() const { return extent_; }
  const FGridRect& GetHomeRect() const { return homeRect_; }
  const FRect& GetClientRectWithBars() const { return clientWithBars_; }
  const FRect& GetClientRectWithoutBars() const { return clientWithoutBars_; }
  void SetEmphasis(DWORD level, LONG layerId) { emphasisLevel_ = level, emphasisLayer_ = layerId; }
  DWORD GetEmphasisLevel() const { return emphasisLevel_; }
  LONG GetEmphasisLayer() const { return emphasisLayer_; }
  COLORREF GetBackgroundColour() const { return background_; }
  void SetBackgroundColour(COLORREF colour) { background_ = colour; }
  FWindowBitmap& GetWindowBitmap() { return windowBitmap_; }
  FWindowBitmap& GetPointerBitmap() { return pointerBitmap_; }
  FWindowBits& GetBaseBits() { return baseBits_; }
  FWindowBits& GetFixedBits() { return fixedBits_; }
  FWindowBits& GetFullBits() { return fullBits_; }
  DWORD GetPendingRedrawFlags() const { return pendingFlags_; }
  UINT_PTR GetRedrawTimer() const { return redrawTimer_; }
  ROroDrawingThread* GetDrawingThread() const { return thread_.get(); }
  const FPoint& GetPointerPosition() const { return pointer_; }
  // The drawings of every layer finished so far, at full quality (else quick).
  int GetDrawingCount(BOOL full) const { return drawings_[full ? 1 : 0]; }

  // --- Drawing (map_redraw.cpp).
  // The one entry of redraw requests; false before the first view.
  BOOL RedrawPaint(DWORD flags);
  void UpdateWindowBitmap(DWORD flags);
  BOOL RedrawSelections(CDC* dc);
  BOOL RedrawTransients(CDC* dc);
  void PresentRedraw(DWORD flags);
  void PaintBitmap(CDC* dc, const FRect& rect);
  // The transient drawing taken off the screen; the pointer position it had (undefined when
  // none, or when the copy failed while the application is active).
  FPoint MouseLost(int mode);
  void RedrawLayer(LONG layerId);

  // --- Update hints to the layers.
  void NotifyLayers(LPARAM hint, CObject* data, BOOL redrawAtOnce);
  // The layers told without the redraw they ask for, for a caller that redraws the whole map
  // straight after: the redraw flags they returned.
  DWORD TellLayers(LPARAM hint, CObject* data, BOOL redrawAtOnce);
  void ResetLayers();
  BOOL OfferFixToLayers(const FObject* fix);
  BOOL OfferObjectToLayers(const FObject* object);
  BOOL OfferPointToLayers(const FGeoPoint& point);
  BOOL OfferRecordToLayers(LONG recordNumber);

  // --- The drawing thread's side of the window (map_redraw.cpp).
  BOOL SignalThreadRedraw(DWORD flags);
  LRESULT OnStartThreadDrawing(WPARAM flags, LPARAM);
  LRESULT OnThreadDone(WPARAM flags, LPARAM status);

  // --- Navigation (map_navigation.cpp).
  void SetInitialRect(const FGridRect& rect, BOOL redraw, BOOL fitToChart);
  void ZoomRect(const FGridRect& rect, int fitMode);
  void ZoomPoint(const FDecPoint& point, DWORD offsetMode, int steps);
  void ZoomInAbout(const FDecPoint& point, int scaleList);
  void ZoomOutAbout(const FDecPoint& point, int scaleList);
  void MoveToPoint(const FDecPoint& point, DWORD flags);
  LRESULT OnMoveToPoint(WPARAM dx, LPARAM dy);
  FGridRect GetGridRectOfPixels(const FRect& pixels) const;
  FPoint ClientToScreenPoint(const FPoint& pixel) const { return ClientToScreen(pixel); }
  CString GetScaleText() const;
  double GetScrollableHeight() const;
  double GetScrollableWidth() const;
  double GetVerticalOffset() const;
  double GetHorizontalOffset() const;
  void UpdateScrollBars();
  void UpdateScrollPositions();
  void RefreshScrollBars();
  void OnHScroll(UINT code, UINT position, CWnd* bar) override;
  void OnVScroll(UINT code, UINT position, CWnd* bar) override;

  // --- Pointer input (map_pointer.cpp). Key flags: 0x1 left button, 0x4 shift, 0x8 control.
  // A derived window may take the messages first; the moves the handlers make themselves stay
  // the base's.
  virtual void OnMouseMove(DWORD keyFlags, int x, int y);
  virtual void OnLButtonDown(DWORD keyFlags, int x, int y);
  virtual void OnLButtonUp(DWORD keyFlags, int x, int y);
  virtual void OnLButtonDblClk(DWORD keyFlags, int x, int y);
  LRESULT OnNcHitTest(LPARAM screenPoint);

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  virtual void OnPaint();
  void OnTimer(UINT_PTR id);
  LRESULT OnLayersMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnLayerMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnDrawOnClientDC(WPARAM wParam, LPARAM lParam);

 private:
  // The drawing pass on the calling thread into the bitmap selected on the DC.
  void DrawLayersOnWindow(CDC* dc, FBitmap* bitmap, const FRect& rect, DWORD flags);
  // One group of layers [first, end) under each layer's lock; false when the pass was
  // abandoned.
  BOOL DrawLayerGroup(ROroContext& context, int first, int end, const FRect& rect, DWORD flags);
  void DrawEmphasisVeil(ROroContext& context, LONG layerId);
  // The index past the base group, and past the fixed group.
  int GetBaseGroupEnd() const;
  int GetFixedGroupEnd() const;
  ROroLayer* LayerAt(int index) const;
  // The call for every layer in order under the layer's lock, until it answers true.
  void ForEachLockedLayer(const std::function<bool(ROroLayer*)>& call);
  // Where the pointer handlers may run; false leaves them doing nothing.
  BOOL TakesPointer() const;
  void StopSubthread();
  // The whole picture copied, shared until either bitmap is drawn on when they are alike.
  static BOOL CopyPicture(FBitmap& target, FBitmap& source);
  // The transform's pixel rectangle replaced, its origin and scale kept.
  void SetTransformPixels(const FRect& pixels);
  void ShowScrollBars(BOOL show);
  void MeasureClient(FRect& rect) const;
  // The view's new top-left corner moved back inside the extent; then a redraw.
  void ScrollView(double dx, double dy, DWORD quality);

  const FChart* chart_;
  DWORD windowFlags_;
  FRect clientWithBars_;
  FRect clientWithoutBars_;
  FGridRect homeRect_;
  FGridRect extent_;
  std::unique_ptr<ROroTransform> transform_;
  ROroLayerOblist layers_;
  DWORD emphasisLevel_ = 0;
  LONG emphasisLayer_ = 0;
  FWindowBits baseBits_;
  FWindowBits fixedBits_;
  FWindowBits fullBits_;
  FWindowBitmap windowBitmap_;
  FWindowBitmap pointerBitmap_;
  DWORD pendingFlags_ = 0;
  UINT_PTR redrawTimer_ = 0;
  FPoint pointer_;
  LRESULT lastHitTest_ = 0;
  DWORD pointerKeys_ = 0;
  COLORREF background_ = RGB(128, 128, 128);
  std::unique_ptr<ROroDrawingThread> thread_;
  CString name_;
  int drawings_[2] = {0, 0};
};
