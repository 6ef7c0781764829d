#pragma once
// The instrument panel window: CCPWnd, the frame (kind 3, the main frame's top child 1,
// placement "Panel"), docked along the MDI client's right edge, and CCPView, its view, which
// stacks the clock and the current flight's instruments and shows them at the replay time or
// at the time of the fix the user pointed at.
#include <memory>

#include "platform/mfc/dynamic_creation.h"
#include "shell/skorvelan_view.h"
#include "shell/top_child.h"

class CCPWnd : public CZkvTopChild {
  DECLARE_DYNCREATE(CCPWnd)

 public:
  static constexpr LONG kDockedWidth = 200;
  static constexpr LONG kLeastStoredSize = 30;

  CCPWnd() : CZkvTopChild(1, 3, "Panel") {}

  static LONG GetDockedWidth() { return kDockedWidth; }

  // The client's full height along its right edge, GetDockedWidth wide.
  FRect GetDefaultRect() const override;
  // The frame's rectangle with its bottom held above the other top child.
  FRect GetDockedRect(int otherId) const override;
  // Not minimised, on the client's top and right edges.
  BOOL IsDocked() const override;
  // The stored placement when its corner lies in the MDI client and it is at least 30 by 30
  // (its totals restored with it), else docked.
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  // Docked: the size recorded, the totals zeroed.
  int Dock() override;
  // Keeps the edge distances; records the size on WM_SIZE and the size changes on WM_MOVE.
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  // The sums of the size changes found at moves while not docked.
  LONG GetWidthChangeTotal() const { return widthChangeTotal_; }
  LONG GetHeightChangeTotal() const { return heightChangeTotal_; }

 private:
  void RecordSize();
  void TrackSizeChange();

  LONG width_ = 0;
  LONG height_ = 0;
  LONG widthChangeTotal_ = 0;
  LONG heightChangeTotal_ = 0;
};

class CFlight;
class FAuxiliaryMapWindow;
class FFlightFix;
class FItemSet;
class FInstrumentClamWindow;
class FInstrumentScrollWindow;
class FPanelClockWindow;
class FTime;

class CCPView : public FSkorvelanView {
  DECLARE_DYNCREATE(CCPView)

 public:
  static constexpr int kViewId = 2211;

  CCPView();
  ~CCPView() override;

  // The small map, the clock below it, the instrument clam below that and the scroll window
  // below that, as wide as the view; the map zoomed to the flights and the task; then the
  // readings.
  void OnInitialUpdate() override;
  // The replay's hints, the pointed fix (41), the track selection (42), the open flights (30 to
  // 32, 48, 49) and the copy (54); the small map's layers are told of hints 6 to 54.
  void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
  void OnDraw(CDC* dc) override;
  // Answers for the instrument fonts and the current flight; restacks on size and layout changes.
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  // The panel time: the replay time while it runs, else the flight's last selected fix, else
  // the end of the flights' selections, else a paused replay's time.
  void RefreshReadings(CFlight* flight);
  // Every window at the time, repainted; an undefined time clears the readings.
  void SetPanelTime(const FTime& time);
  void ClearReadings();
  // The fix's time when it differs from the last one pointed at; without a fix, the readings.
  void ShowFixTime(const FFlightFix* fix);
  // The clusters synchronised with the open flights, then the readings.
  void Relayout();
  void RestackWindows();
  // The clock's line and the clam's, joined by CR LF; empty without a current flight.
  CString GetReadingsText();
  // The readings as text on the clipboard; failures are silent.
  void CopyReadings();

  FAuxiliaryMapWindow* GetAuxiliaryMap() const { return map_.get(); }
  FPanelClockWindow* GetClock() const { return clock_.get(); }
  FInstrumentClamWindow* GetClam() const { return clam_.get(); }
  FInstrumentScrollWindow* GetScrollWindow() const { return scroll_.get(); }

 private:
  // The small map's layers told of the hint.
  void PassToMap(LPARAM hint, CObject* hintObject);
  // The small map showing the open flights and the current task.
  void ZoomMapToContent(LPARAM hint, CObject* hintObject);
  // The flight layer's replay display refreshed, then the small map redrawn when asked.
  void RefreshMapReplay(BOOL redraw);

  std::unique_ptr<FItemSet> fonts_;
  std::unique_ptr<FAuxiliaryMapWindow> map_;
  std::unique_ptr<FPanelClockWindow> clock_;
  std::unique_ptr<FInstrumentClamWindow> clam_;
  std::unique_ptr<FInstrumentScrollWindow> scroll_;
  std::unique_ptr<FTime> hoverTime_;
  BOOL initialised_ = FALSE;
};
