#pragma once
// The user-interface thread's requests to the X server go out before the thread sleeps.
//
// Qt may leave requests buffered when it has painted (the pixels of a message box shown by the
// layer's own loops before the main loop runs); they reached the server only when some later
// event woke the thread, and the box stayed black until then. Nothing to do on a platform
// without an X connection (the offscreen one of the tests).

namespace platform::detail {

// Installs the sending on the calling thread's Qt event dispatcher, once for each dispatcher.
void FlushDisplayBeforeSleeping();

}  // namespace platform::detail
