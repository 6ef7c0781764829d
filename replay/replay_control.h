#pragma once
// CReplayControl: the document's replay of its flights: the replay range, the replay time, the
// paused flag and a 100 ms timer of the user-interface thread. Every ceil(1000 / Step) ticks the
// replay time moves on by 5 s (or straight to the fix after the closest one when that is more
// than 30 s away) and every view hears of it at once (hint 38); at the range end the replay
// pauses. While paused, Space and Backspace step one fix forward (38) or back (39). Hint 37 is
// posted when the replay is (re)positioned, 40 when it ends.
#include "foundation/delay_timer.h"
#include "foundation/object.h"
#include "foundation/time_of_day.h"
#include "foundation/time_range.h"
#include "platform/win/window_types.h"

class CDocument;

class CReplayControl : public FObject {
 public:
  static constexpr UINT kTickMilliseconds = 100;
  // The step timer's period, of which each tick takes the Step option's value.
  static constexpr LONG kStepPeriod = 1000;
  // Seconds of flight time per advance, and the gap to the next fix from which an advance
  // jumps straight to it.
  static constexpr LONG kAdvanceSeconds = 5;
  static constexpr LONG kJumpOverSeconds = 30;

  explicit CReplayControl(CDocument* document) : document_(document) {}
  // No timer outlives the control.
  ~CReplayControl() override;
  CReplayControl(const CReplayControl&) = delete;
  CReplayControl& operator=(const CReplayControl&) = delete;

  CDocument* GetDocument() const { return document_; }
  const FTime& GetReplayTime() const { return replayTime_; }
  // A defined time widens the range to include it; the replay time becomes the time.
  void SetReplayTime(const FTime& time);
  const FTimeRange& GetTimeRange() const { return timeRange_; }
  BOOL IsPaused() const { return paused_; }
  // The replay is the document's active process (kind 3).
  BOOL IsReplaying() const;
  // Replaying and not paused.
  BOOL IsRunning() const;
  UINT_PTR GetTimerId() const { return timerId_; }
  LONG GetStep() const { return step_; }
  const FDelayTimer& GetStepTimer() const { return stepTimer_; }
  const FDelayTimer& GetFlashTimer() const { return flashTimer_; }

  // The time (undefined: the range's start) and the range from the track selections or the
  // flight span; hint 37 posted; the timer started; paused unless running.
  void Begin(BOOL running, const FTime& time);
  void BeginReplay(int running, const FTime& time) { Begin(running, time); }
  // Reads the step, loads the step and flash timers and creates the 100 ms timer (E0250 when
  // there is none). Callers with a timer running stop it first.
  void Start();
  void StopTimer();
  // The timer, the range and the time gone, not paused, hint 40 posted.
  void Stop();
  void Resume();
  void TogglePause();
  // During a replay only: the time set and hint 37 posted.
  void JumpToTime(const FTime& time);
  // One step of the seconds (at least 1; undefined does nothing), restarting first from a
  // replay at or past its range end; hint 38 at once; a step that reaches the end pauses.
  void StepForward(LONG seconds);
  // One step back (hint 39), the whole flight span first when at the range's start.
  void StepBack(LONG seconds);
  // Replaces the range by the flights' track selections (which are emptied) or, with force, by
  // the flight span; TRUE when the range was replaced.
  BOOL RefreshTimeRange(BOOL force);
  // Earliest take-off to latest landing of the flights.
  FTimeRange GetFlightSpan() const;
  // A tick of the timer: dropped under a modal loop, ignored while paused.
  void OnTimerTick();
  // During a replay, Enter toggles the pause; while paused Space and Backspace step. TRUE when
  // the key was taken.
  BOOL PreTranslateKey(const MSG* message);
  // One trace line: replay time, range, paused, timer id; returns the text given.
  CString TraceState(const CString& text);

 private:
  void PostHint(LPARAM hint) const;
  void SendHint(LPARAM hint);
  LONG SecondsToNeighbourFix(BOOL forward) const;

  CDocument* document_;  // not owned
  FTime replayTime_;
  FTimeRange timeRange_;
  BOOL paused_ = FALSE;
  UINT_PTR timerId_ = 0;
  LONG step_ = 0;
  FDelayTimer stepTimer_{kStepPeriod};
  FDelayTimer flashTimer_{kStepPeriod};
};

// The replay timer's procedure: the current document's replay takes the tick.
void ReplayTimerProc(HWND hwnd, UINT message, UINT_PTR id, DWORD tickCount);
