/*
 * Moves a replay time through a range of flight time and tells the views. Begin sets the time and
 * range and calls Start, whose thread timer reaches OnTimerTick through ReplayTimerProc; a due
 * tick ends in StepForward. The keys use the same step methods while paused. Steps reach the views
 * at once through SendHint, while a new position, a start or a stop is posted. Start expects no
 * running timer, so the step methods call StopTimer before they begin again.
 */
#include "replay/replay_control.h"

#include <algorithm>
#include <cmath>

#include "flight/flight_document.h"
#include "flight/flight_list.h"
#include "foundation/dword_option.h"
#include "foundation/kept_cast.h"
#include "messages/private_messages.h"
#include "messages/trace_format.h"
#include "messages/trace_text.h"
#include "messages/update_hints.h"
#include "platform/mfc/win_app.h"
#include "platform/mfc/wnd.h"
#include "platform/win/modal_loop.h"
#include "platform/win/timers.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_messages.h"
#include "replay/replay_document.h"
#include "replay/string_ids.h"
#include "shell/main_frame.h"
#include "shell/shell_document.h"
#include "shell/tool_bar.h"
#include "shell/tool_manager.h"
#include "ui/box_report_sink.h"

namespace {

// Marks that there is no neighbouring fix. It is the lowest LONG, so the step methods must test
// for it before they raise small values to 1.
constexpr LONG kNoSeconds = static_cast<LONG>(0x80000000u);
constexpr LONG kFlashTick = 100;
constexpr const char* kStepOption = "REPLAY,Step,550,1000,100";

const FProcessManager* ProcessesOf(const CDocument* document) {
  const auto* shell = KeptCast<const FShellDocument>(document);
  return shell ? shell->GetProcessManager() : nullptr;
}

const FFlightList* FlightsOf(const CDocument* document) {
  const auto* flights = KeptCast<const FFlightDocument>(document);
  return flights ? flights->GetFlightList() : nullptr;
}

// A main frame with an active child and a current document: steps and ticks need all three.
BOOL Guarded() {
  FMainFrame* frame = GetMainFrame();
  return frame && frame->GetSafeHwnd() && frame->MDIGetActive() && GetReplayDocument();
}

FToolBar* ReplayToolBar() {
  FMainFrame* frame = GetMainFrame();
  auto* bar = frame ? dynamic_cast<FToolBar*>(frame->GetToolBar()) : nullptr;
  return bar && bar->GetSafeHwnd() ? bar : nullptr;
}

// Two undefined times count as equal, and seconds are read only from defined ones.
BOOL SameRange(const FTimeRange& a, const FTimeRange& b) {
  const auto same = [](const FTime& x, const FTime& y) {
    return x.IsDefined() == y.IsDefined() && (!x.IsDefined() || x.GetSeconds() == y.GetSeconds());
  };
  return same(a.GetStartTime(), b.GetStartTime()) && same(a.GetEndTime(), b.GetEndTime());
}

}  // namespace

CReplayControl::~CReplayControl() {
  if (timerId_) ::KillTimer(nullptr, timerId_);
}

BOOL CReplayControl::IsReplaying() const {
  const FProcessManager* processes = ProcessesOf(document_);
  return processes && processes->GetProcessKind() == FProcessManager::kProcessReplay;
}

BOOL CReplayControl::IsRunning() const { return IsReplaying() && !paused_; }

void CReplayControl::SetReplayTime(const FTime& time) {
  // Widening first keeps a defined replay time inside the range: a step from 11:59:58 to 12:00:03
  // in a range ending at 12:00:00 moves the end to 12:00:03.
  timeRange_.Include(time);
  replayTime_ = time;
}

FTimeRange CReplayControl::GetFlightSpan() const {
  const FFlightList* flights = FlightsOf(document_);
  return flights ? flights->GetTimeRange() : FTimeRange();
}

// The time is set before the range is refreshed, so that RefreshTimeRange can keep it if it lies
// in the flight span. A track selection overrides it with the selection's start. With running set,
// the paused flag is left as it was, not cleared.
void CReplayControl::Begin(BOOL running, const FTime& time) {
  SetReplayTime(time);
  RefreshTimeRange(TRUE);
  PostHint(kHintReplayBegun);
  Start();
  if (!running) paused_ = TRUE;
}

void CReplayControl::Start() {
  if (!IsReplaying()) return;
  // A hand-edited Step outside the option's bounds would freeze the replay (0) or overflow the
  // countdown (negative): held within them, as the options dialog holds it.
  const FDwordOption option{CString(kStepOption)};
  const auto lowest = static_cast<LONG>(option.GetFifthNumber());
  const auto highest = static_cast<LONG>(option.GetFourthNumber());
  step_ = std::clamp(static_cast<LONG>(option.GetValue()), lowest, highest);
  stepTimer_ = FDelayTimer(kStepPeriod);
  // A larger step also makes the button blink faster. Step 550 gives 1000 - 306 = 694, used up at
  // the seventh tick of 100, while the step timer's 1000 is used up at the second tick of 550.
  const auto flash = static_cast<LONG>(kStepPeriod - std::lround(500.0 * step_ / (highest - lowest)));
  flashTimer_ = FDelayTimer(std::max<LONG>(flash, 1));
  // Without a window each such call makes a new timer, so a timer still running here would lose
  // its id and could not be killed.
  timerId_ = ::SetTimer(nullptr, 0, kTickMilliseconds, ReplayTimerProc);
  if (!timerId_) BoxReportSink().Warn(kIdsNoTimers, {}, kLogTextAlone);
}

void CReplayControl::StopTimer() {
  // Killed even without a frame or document, so that no timer outlives the replay.
  if (timerId_) ::KillTimer(nullptr, timerId_);
  timerId_ = 0;
}

void CReplayControl::Stop() {
  StopTimer();
  timeRange_ = FTimeRange();
  replayTime_ = FTime();
  paused_ = FALSE;
  PostHint(kHintReplayStopped);
}

void CReplayControl::Resume() {
  // A track selection made during the pause becomes the new range, and the replay goes on from its
  // start; otherwise it goes on from where it stood.
  if (RefreshTimeRange(FALSE)) PostHint(kHintReplayBegun);
  paused_ = FALSE;
}

void CReplayControl::TogglePause() {
  if (paused_) {
    Resume();
  } else {
    paused_ = TRUE;
  }
  // Ticks do nothing while paused, so the blinking has to be ended here.
  if (paused_)
    if (FToolBar* bar = ReplayToolBar()) bar->StopReplayBlink();
}

void CReplayControl::JumpToTime(const FTime& time) {
  if (!IsReplaying()) return;
  SetReplayTime(time);
  PostHint(kHintReplayBegun);
}

void CReplayControl::StepForward(LONG seconds) {
  if (!Guarded() || seconds == kNoSeconds) return;
  const FTime end = timeRange_.GetEndTime();
  // At the end of a part range, Begin takes the whole flight span, or a new selection, and the
  // step goes on from there. Only at the end of the span does it wrap: with flights from 09:30 to
  // 11:00, a step of 5 from 11:00 lands on 09:30:05.
  if (replayTime_.IsDefined() && end.IsDefined() && !replayTime_.IsBefore(end)) {
    const FTime at = replayTime_;
    StopTimer();
    Begin(TRUE, at);
    const FTime spanEnd = GetFlightSpan().GetEndTime();
    if (spanEnd.IsDefined() && !replayTime_.IsBefore(spanEnd)) SetReplayTime(GetFlightSpan().GetStartTime());
  }
  if (!replayTime_.IsDefined()) return;
  SetReplayTime(FTime::FromSeconds(replayTime_.GetSeconds() + std::max<LONG>(seconds, 1)));
  SendHint(kHintReplayStepped);
  // SetReplayTime has already moved the end along with an overshooting step, so reaching and
  // passing the end both pause here.
  if (!replayTime_.IsBefore(timeRange_.GetEndTime())) paused_ = TRUE;
}

void CReplayControl::StepBack(LONG seconds) {
  if (!Guarded() || seconds == kNoSeconds) return;
  const FTime start = timeRange_.GetStartTime();
  // The mirror of StepForward, but it leaves the replay paused. In a range from 10:00 within
  // flights from 09:30 to 11:00, a step of 1 from 10:00 gives 09:59:59; from 09:30 it wraps to
  // 10:59:59.
  if (replayTime_.IsDefined() && start.IsDefined() && !replayTime_.IsAfter(start)) {
    const FTime at = replayTime_;
    StopTimer();
    Begin(FALSE, at);
    const FTime spanStart = GetFlightSpan().GetStartTime();
    if (spanStart.IsDefined() && !replayTime_.IsAfter(spanStart)) SetReplayTime(GetFlightSpan().GetEndTime());
  }
  if (!replayTime_.IsDefined()) return;
  SetReplayTime(FTime::FromSeconds(replayTime_.GetSeconds() - std::max<LONG>(seconds, 1)));
  SendHint(kHintReplaySteppedBack);
}

BOOL CReplayControl::RefreshTimeRange(BOOL force) {
  const FTimeRange span = GetFlightSpan();
  const FFlightList* flights = FlightsOf(document_);
  const FTimeRange selection = flights ? flights->GetSelectionTimeRange(TRUE) : FTimeRange();
  if (!selection.GetStartTime().IsDefined()) {
    if (!force) return FALSE;
    // The result speaks of the range only: the replay time may still move to the span's start when
    // this is FALSE.
    const BOOL replaced = !SameRange(span, timeRange_);
    if (replaced) timeRange_ = span;
    if (!span.Contains(replayTime_)) replayTime_ = span.GetStartTime();
    return replaced;
  }
  // A selection without duration (one selected fix) replays from it to the end of the flights.
  timeRange_ = selection.GetEndTime().IsAfter(selection.GetStartTime())
                   ? selection
                   : FTimeRange(selection.GetStartTime(), span.GetEndTime());
  replayTime_ = timeRange_.GetStartTime();
  return TRUE;
}

LONG CReplayControl::SecondsToNeighbourFix(BOOL forward) const {
  const FFlightList* flights = FlightsOf(document_);
  return flights ? flights->SecondsToNeighbourFix(replayTime_, forward) : kNoSeconds;
}

void CReplayControl::OnTimerTick() {
  FMainFrame* frame = GetMainFrame();
  // A modal loop goes on dispatching timer messages, so without the depth test the replay would
  // run on behind an open dialog.
  if (!frame || platform::ModalLoop::Depth() > 0 || !IsReplaying() || paused_) return;
  const BOOL advance = stepTimer_.Tick(step_, TRUE);
  const BOOL flash = flashTimer_.Tick(kFlashTick, TRUE);
  if (advance) {
    const LONG gap = SecondsToNeighbourFix(TRUE);
    // A gap of 31 s is jumped in one step, while a gap of 30 s, or no further fix, advances by 5
    // s.
    StepForward(gap != kNoSeconds && gap > kJumpOverSeconds ? gap : kAdvanceSeconds);
  }
  if (flash)
    if (FToolBar* bar = ReplayToolBar()) bar->ToggleReplayBlink();
}

BOOL CReplayControl::PreTranslateKey(const MSG* message) {
  if (!message || !IsReplaying() || message->message != WM_KEYDOWN) return FALSE;
  switch (message->wParam) {
    case VK_RETURN:
      TogglePause();
      return TRUE;
    case VK_SPACE:
    case VK_BACK:
      break;
    default:
      return FALSE;
  }
  // While the replay runs, Space and Backspace are left to the focused window.
  if (!paused_) return FALSE;
  const BOOL forward = message->wParam == VK_SPACE;
  // With a fresh selection the key only moves to its start; the next press steps.
  if (RefreshTimeRange(FALSE)) {
    PostHint(kHintReplayBegun);
  } else if (forward) {
    StepForward(SecondsToNeighbourFix(TRUE));
  } else {
    StepBack(SecondsToNeighbourFix(FALSE));
  }
  return TRUE;
}

CString CReplayControl::TraceState(const CString& text) {
  const FTime start = timeRange_.GetStartTime();
  const FTime end = timeRange_.GetEndTime();
  WriteTraceLine(replayTime_.GetString("24:00:00") + " " + start.GetString("24:00:00") + "-" +
                 end.GetString("24:00:00") + " " + StrTraceInt(paused_) + " " +
                 StrTraceLong(static_cast<LONG>(timerId_)));
  return text;
}

void CReplayControl::PostHint(LPARAM hint) const {
  // The hint waits in the main window's queue, so the views hear of it later than the caller's
  // change; without a main window it is dropped.
  if (CWnd* main = AfxGetMainWnd(); main && main->GetSafeHwnd())
    main->PostMessage(WM_POST_UPDATE_HINT, static_cast<WPARAM>(hint), 0);
}

void CReplayControl::SendHint(LPARAM hint) {
  if (document_) document_->UpdateAllViews(nullptr, hint, nullptr);
}

void ReplayTimerProc(HWND, UINT, UINT_PTR, DWORD) {
  if (!Guarded()) return;
  // The tick does not say which control set the timer, so the active document's control takes it.
  if (CReplayControl* replay = GetReplayDocument()->GetReplayControl()) replay->OnTimerTick();
}
