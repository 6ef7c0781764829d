#pragma once
// CReplayControl: the document's replay of its flights: the time range, the current replay
// time and the paused flag. So far it holds them, pauses and resumes, and takes the pause key;
// the replay steps come with the replay.
#include "foundation/object.h"
#include "foundation/time_of_day.h"
#include "platform/win/window_types.h"

class CDocument;

class CReplayControl : public FObject {
 public:
  explicit CReplayControl(CDocument* document) : document_(document) {}

  CDocument* GetDocument() const { return document_; }
  const FTime& GetReplayTime() const { return replayTime_; }
  void SetReplayTime(const FTime& time) { replayTime_ = time; }
  BOOL IsPaused() const { return paused_; }
  BOOL IsReplaying() const { return replaying_; }

  // Pauses, or resumes a paused replay.
  void TogglePause() { paused_ = !paused_; }
  // During a replay (the document's activity 3), Enter toggles the pause; while paused Space
  // and Backspace are taken for stepping. TRUE when the key was taken.
  BOOL PreTranslateKey(const MSG* message);

 private:
  CDocument* document_;  // not owned
  FTime replayTime_;
  BOOL paused_ = FALSE;
  BOOL replaying_ = FALSE;
};
