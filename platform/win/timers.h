#pragma once
// Timers. A timer of a window sends it WM_TIMER (wParam the id) every period; a timer without a
// window calls its TIMERPROC through DispatchMessage. Timer messages are made only when nothing
// posted and no painting is waiting, at most one at a time per timer: a timer that fell due
// several times while the thread was busy gives one message. Periods run on the tick count
// (tests move it with platform::AdvanceClock).
#include "platform/win/window_types.h"

using TIMERPROC = void (*)(HWND hwnd, UINT message, UINT_PTR id, DWORD tickCount);

constexpr UINT USER_TIMER_MINIMUM = 0x0000000A;
constexpr UINT USER_TIMER_MAXIMUM = 0x7FFFFFFF;

// With a window (of the calling thread): the timer id, which replaces and re-arms that window's
// timer of the same id; 0 for another thread's window or a dead one. Without a window: a new
// id of the calling thread, or the given id again when it names one of the thread's own timers.
// Periods are held within USER_TIMER_MINIMUM and USER_TIMER_MAXIMUM.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc);
// FALSE when the thread has no such timer.
BOOL KillTimer(HWND hwnd, UINT_PTR id);

namespace platform::detail {

// The procedure a live timer of the calling thread was set with (null when it has none or the
// timer does not exist): DispatchMessage calls only such a procedure.
bool IsTimerProc(HWND hwnd, UINT_PTR id, TIMERPROC proc);
// Every timer of a window that is being destroyed.
void KillWindowTimers(HWND hwnd);
// For tests of the callers' failure paths: the calling thread's next count SetTimer calls with a
// window fail (0), as for a dead window.
void RefuseWindowTimers(int count);

}  // namespace platform::detail
