#pragma once
// FFlightStatusBar: the main frame's status bar, with the message pane and the position pane
// (9210), which shows the geographic point under the pointer over the map. The position panes
// are enabled while the document's title kind is not 0.
#include "shell/status_bar.h"
#include "shell/string_ids.h"

class FGeoPoint;

class FFlightStatusBar : public FStatusBar {
 public:
  static constexpr UINT kPositionPane = kIdsPositionPane;
  static constexpr UINT kSecondPositionPane = 9211;

  FFlightStatusBar();
  ~FFlightStatusBar() override = default;

  // Made on the frame per "SETTINGS,StatusBar,1" with its two panes, the position pane empty;
  // FALSE when the window or the panes cannot be made.
  BOOL Create(CWnd* frame);
  // The point's text in the position pane, shown at once; only while the frame is ready.
  void ShowPosition(const FGeoPoint& point);
  void ClearPosition();

  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};
