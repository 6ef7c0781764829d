#pragma once
// CReplayControl: the document's replay of its flights: the time range, the current replay
// time and the paused flag. So far it holds them; the replay steps come with the replay.
#include "foundation/object.h"
#include "foundation/time_of_day.h"

class CDocument;

class CReplayControl : public FObject {
 public:
  explicit CReplayControl(CDocument* document) : document_(document) {}

  CDocument* GetDocument() const { return document_; }
  const FTime& GetReplayTime() const { return replayTime_; }
  void SetReplayTime(const FTime& time) { replayTime_ = time; }
  BOOL IsPaused() const { return paused_; }
  BOOL IsReplaying() const { return replaying_; }

 private:
  CDocument* document_;  // not owned
  FTime replayTime_;
  BOOL paused_ = FALSE;
  BOOL replaying_ = FALSE;
};
