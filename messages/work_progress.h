#pragma once
// FWorkProgress: how long work shows how far it has gone, and hears that the user wants it to
// stop. Stages nest: Begin opens one (its caption's string id, 0 for none, and its number of
// steps), Step advances it, Set places it, End closes it. The program's progress is the main
// frame's status bar (ui/status_bar_progress.h).
#include "platform/core/types.h"

class FWorkProgress {
 public:
  virtual ~FWorkProgress() = default;

  virtual void Begin(UINT captionId, LPARAM steps) = 0;
  virtual void Step(LPARAM steps) = 0;
  virtual void Set(LPARAM position) = 0;
  virtual void End() = 0;
  // Checked between steps: true once the work is to stop where it stands.
  virtual bool Cancelled() const = 0;
};

// Work that nobody watches.
class FNoProgress final : public FWorkProgress {
 public:
  void Begin(UINT, LPARAM) override {}
  void Step(LPARAM) override {}
  void Set(LPARAM) override {}
  void End() override {}
  bool Cancelled() const override { return false; }
};
