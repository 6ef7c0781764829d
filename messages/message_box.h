#pragma once
// The boxes of messages and error reports. They appear only on the user-interface thread:
// asked there, a box is modal and its answer returned; asked on any other thread, it
// is posted to that thread and the call returns at once, so that a worker never waits on the
// user while it may hold a lock the user-interface thread needs. Shown by ui/message_box.cpp.
#include <functional>

#include "platform/core/cstring.h"
#include "platform/core/types.h"
#include "platform/win/command_ids.h"
#include "platform/win/message_box.h"

// Shows the box; the answer, or IDOK when the box was posted.
int ShowBox(const CString& text, UINT type, UINT helpId);

// Asks the question; answered(answer) runs once the user has answered, on the user-interface
// thread. Posted from another thread, the call returns the answer that goes on safely at once:
// IDNO or IDCANCEL, whichever the box has.
int AskBox(const CString& text, UINT type, UINT helpId, std::function<void(int)> answered);
