#pragma once
// Which thread may call what. A few calls may be made from any thread (PostMessage,
// PostThreadMessage, SendMessage, IsWindow, GetWindowThreadProcessId, the invalidation calls,
// GDI and GDI+ objects on bitmaps and memory DCs, events and mutexes); every other call on a
// window belongs to the thread that created it. Debug and test builds stop at a call from the
// wrong thread; release builds go on as before.
#include "platform/core/types.h"

namespace platform::detail {

// Stops (debug and test builds) when the calling thread is not owner. call names the caller.
void RequireWindowThread(DWORD owner, const char* call);

}  // namespace platform::detail
