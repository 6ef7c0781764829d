#pragma once
// FWaypointInspectDialog: the modeless, read-only form of the waypoint the Inspect tool points
// at on the map. Each newly pointed waypoint replaces the one shown; pointing at the same one
// again, or at nothing, closes it. It shrinks to one third of the form with a scroll bar (More
// and Less) and keeps that choice, with the band scrolled to, per chart ("WaypointInspect").
#include "foundation/rect.h"
#include "waypoints_ui/waypoint_record_dialog.h"

class ROroFeature;

class FWaypointInspectDialog : public FWaypointRecordDialog {
 public:
  static constexpr UINT kHelpId = 1184;
  static constexpr LONG kLayerId = 9349;

  // A new one for the feature, created modeless on the side the map gives (2 top, 8 bottom), its
  // Edit posted to the map window; null (after "WptInspDlg:Cstr:E001" or "E002") when it could
  // not be made.
  static FWaypointInspectDialog* Open(ROroFeature* feature, DWORD side, HWND mapWindow);

  BOOL OnInitDialog() override;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnCancel() override;

  // A newly pointed feature: none or the shown one closes the dialog, another is shown.
  void OnInspect(ROroFeature* feature);
  void OnVScroll(UINT code, UINT position, CWnd* bar) override;

  BOOL IsCompact() const { return (mode_ & kCompactView) != 0; }
  int GetScrollPosition() const { return scroll_; }
  const ROroFeature* GetFeature() const { return feature_; }

 private:
  FWaypointInspectDialog(ROroFeature* feature, const FWaypoint& waypoint, DWORD side, HWND mapWindow);

  void CompactView();
  void FullView();
  void ScrollTo(int position);
  void OnMoreOrLess();
  int Third() const { return static_cast<int>(fullClient_.Size().y) / 3; }

  ROroFeature* feature_;
  HWND mapWindow_;
  FRect fullClient_;
  FRect editRect_;
  FRect initialWindow_;
  int scroll_ = 0;
  bool initialised_ = false;
};
