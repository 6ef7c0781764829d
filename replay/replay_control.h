#pragma once
// CReplayControl: the document's replay of its flights: the time range, the current replay
// time and the paused flag. Beginning and stopping tell the views (hints 37 and 40); the pause
// key is taken during a replay; the replay steps come with the replay.
#include "foundation/object.h"
#include "foundation/time_of_day.h"
#include "foundation/time_range.h"
#include "platform/win/window_types.h"

class CDocument;

class CReplayControl : public FObject {
 public:
  static constexpr LPARAM kHintReplayBegun = 37;
  static constexpr LPARAM kHintReplayStopped = 40;

  explicit CReplayControl(CDocument* document) : document_(document) {}

  CDocument* GetDocument() const { return document_; }
  const FTime& GetReplayTime() const { return replayTime_; }
  void SetReplayTime(const FTime& time) { replayTime_ = time; }
  const FTimeRange& GetTimeRange() const { return timeRange_; }
  BOOL IsPaused() const { return paused_; }
  BOOL IsReplaying() const { return replaying_; }
  // The replay of the document's activity 3 that is not paused.
  BOOL IsRunning() const;
  // Starts unpaused from the time (undefined: the flights' start) and posts hint 37.
  void BeginReplay(int flag, const FTime& time);
  // Stops; the time range and the paused flag cleared, hint 40 posted.
  void Stop();
  // Pauses, or resumes a paused replay.
  void TogglePause() { paused_ = !paused_; }
  // During a replay (the document's activity 3), Enter toggles the pause; while paused Space
  // and Backspace are taken for stepping. TRUE when the key was taken.
  BOOL PreTranslateKey(const MSG* message);

 private:
  void PostHint(LPARAM hint) const;

  CDocument* document_;  // not owned
  FTime replayTime_;
  FTimeRange timeRange_;
  BOOL paused_ = FALSE;
  BOOL replaying_ = FALSE;
};
