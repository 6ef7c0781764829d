#pragma once
// FMeasureDialog: the modeless "Measure" dialog of the measuring tool. It shows the start and
// end of the measurement in hand as geographic points with its bearing and distance, and its
// Line and Circle toggles choose what the measurement draws (never neither). It is the window
// of map tool 2, which the user layer's notices reach through the tool manager.
#include "ui/dialog.h"

class FGeopointWindow;
class FMeasureDrawing;
class QToggleButton;

class FMeasureDialog : public FModelessDialog {
 public:
  static constexpr UINT kTemplateId = 1151;
  static constexpr int kStartPoint = 1224;
  static constexpr int kEndPoint = 1225;
  static constexpr int kBearingText = 1228;
  static constexpr int kDistanceText = 290;
  static constexpr int kResetButton = 3;
  static constexpr int kLineButton = 10311;
  static constexpr int kCircleButton = 1215;
  static constexpr UINT kLineIcon = 10211;
  static constexpr UINT kCircleIcon = 10206;

  // The window of the tool kind given (the measuring tool's 2).
  explicit FMeasureDialog(int toolKind = 2);

  BOOL OnInitDialog() override;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  // Ends the measuring tool, then closes.
  void OnCancel() override;

  // 1 when the toggle of the id is down; 0 otherwise.
  LRESULT OnQueryButton(LPARAM id) const;
  // For the user layer only: both points from the drawing (none: both cleared).
  void OnMeasureStart(WPARAM layerId, const FMeasureDrawing* drawing);
  void OnMeasureEnd(WPARAM layerId, const FMeasureDrawing* drawing);
  void OnReset();
  void OnLine();
  void OnCircle();
  // Bearing and distance, when both points are defined.
  void ShowMeasure();
  void ClearPoints(BOOL both);
  // The Line and Circle bits of the toggles that are down.
  DWORD GetModeBits() const;

 private:
  // The drawing's end, and with both its start; a drawing gone since the notice was posted is
  // ignored.
  void ShowDrawing(WPARAM layerId, const FMeasureDrawing* drawing, BOOL both);
  // Tells the views that Line or Circle changed.
  void PostModeBits() const;

  FGeopointWindow* start_ = nullptr;
  FGeopointWindow* end_ = nullptr;
  QToggleButton* line_ = nullptr;
  QToggleButton* circle_ = nullptr;
};
