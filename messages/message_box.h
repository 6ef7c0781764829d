#pragma once
// The boxes of messages and error reports, shown by the run's log (FRunLog::AskInBox), which the
// program's application object fills with its windows: there a box appears only on the
// user-interface thread; asked there it is modal and its answer returned, asked on any other
// thread it is posted there and the call returns at once, so that a worker never waits on the
// user while it may hold a lock the user-interface thread needs. Without an installed log, or
// with one that shows nothing (FTestRun, a tool without windows), no box is shown and the
// answer that goes on safely is taken (SafeBoxAnswer).
#include <functional>

#include "platform/core/box_styles.h"
#include "platform/core/cstring.h"
#include "platform/core/types.h"

// Shows the box; the answer, or the safe one when the box was posted or not shown.
int ShowBox(const CString& text, UINT type, UINT helpId);

// Asks the question; answered(answer) runs once the user has answered, on the user-interface
// thread. Posted from another thread or not shown, the call returns the safe answer at once.
int AskBox(const CString& text, UINT type, UINT helpId, std::function<void(int)> answered);

// The answer that goes on safely when nobody answers: IDNO or IDCANCEL, whichever the box's
// buttons have, else IDOK.
int SafeBoxAnswer(UINT type);
