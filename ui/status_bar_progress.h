#pragma once
// The program's progress: the main frame's status bar, through the progress messages sent to
// the main window (nothing while there is none). The status bar offers no way to stop.
#include "messages/work_progress.h"

class FStatusBarProgress final : public FWorkProgress {
 public:
  void Begin(UINT captionId, LPARAM steps) override;
  void Step(LPARAM steps) override;
  void Set(LPARAM position) override;
  void End() override;
  bool Cancelled() const override { return false; }
};

// The one the windows and commands hand to the work they start.
FWorkProgress& StatusBarProgress();
