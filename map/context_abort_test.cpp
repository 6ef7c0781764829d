// Abandoning a map drawing pass: a pending key on the user-interface thread, or the drawing
// thread's cancel event.
#include <gtest/gtest.h>

#include "graphics/oro_context.h"
#include "map/drawing_thread.h"
#include "platform/testing/recording_window.h"
#include "platform/win/message_queue.h"
#include "platform/win/pointer.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_messages.h"

namespace {

// The message queue belongs to the thread, not to the window or the test, so whatever one test
// leaves behind would be seen by the next test's CheckAbort. The destructor therefore empties it,
// and each test also drains it before posting.
class ContextAbort : public ::testing::Test {
 protected:
  ~ContextAbort() override { Drain(); }
  // Whether a message of the kind is still queued.
  static bool Queued(UINT kind) {
    MSG message{};
    // PM_NOREMOVE leaves the message where it is, so asking does not change what a later check
    // sees.
    return PeekMessage(&message, nullptr, kind, kind, PM_NOREMOVE) != 0;
  }
  static void Drain() {
    MSG message{};
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
  }
  platform::testing::RecordingWindow window_;
};

TEST_F(ContextAbort, APendingLetterKeyAbortsOnlyAPassThatMayBeAbandoned) {
  Drain();
  ASSERT_TRUE(PostMessage(window_.hwnd(), WM_KEYDOWN, 'Q', 0));
  // Without kContextMayAbort the waiting key makes no difference: the pass carries on and is not
  // marked as cancelled.
  ROroContext plain(nullptr, nullptr, 0);
  EXPECT_FALSE(plain.CheckAbort());
  EXPECT_FALSE(plain.IsCancelled());

  ROroContext pass(nullptr, nullptr, kContextMayAbort);
  EXPECT_TRUE(pass.CheckAbort());
  EXPECT_TRUE(pass.IsCancelled());
  // The abort is also recorded in bit 0 of the context's id, so code that holds just the id can
  // see it.
  EXPECT_EQ(pass.GetId() & 1, 1);
  EXPECT_TRUE(Queued(WM_KEYDOWN)) << "the key stays for the window";
  EXPECT_TRUE(window_.Numbers(WM_KEYDOWN, WM_KEYDOWN).empty()) << "nor dispatched";
}

TEST_F(ContextAbort, PointerInputAndOtherKeysDoNotAbort) {
  Drain();
  ROroContext pass(nullptr, nullptr, kContextMayAbort);
  ASSERT_TRUE(PostMessage(window_.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, 0));
  ASSERT_TRUE(PostMessage(window_.hwnd(), WM_LBUTTONUP, 0, 0));
  EXPECT_FALSE(pass.CheckAbort());
  ASSERT_TRUE(PostMessage(window_.hwnd(), WM_KEYDOWN, VK_SHIFT, 0));
  EXPECT_FALSE(pass.CheckAbort());
  EXPECT_FALSE(pass.IsCancelled());
  // Each turn of the loop must start with an empty queue, so that a true result comes from the key
  // posted in that turn.
  Drain();
  for (WPARAM key : {VK_F1, VK_F12, static_cast<WPARAM>('A'), static_cast<WPARAM>('Z')}) {
    ROroContext keyed(nullptr, nullptr, kContextMayAbort);
    ASSERT_TRUE(PostMessage(window_.hwnd(), WM_SYSKEYDOWN, key, 0));
    EXPECT_TRUE(keyed.CheckAbort()) << key;
    Drain();
  }
  // This pass can be used again because it has not been cancelled so far; an abort here could come
  // from this key alone.
  ASSERT_TRUE(PostMessage(window_.hwnd(), WM_KEYDOWN, VK_F12 + 1, 0));
  EXPECT_FALSE(pass.CheckAbort()) << "F13";
}

TEST_F(ContextAbort, TheDrawingThreadsCancelEventAbortsItsPass) {
  Drain();
  ROroDrawingThread thread;
  // A context built with a cancel event watches that event instead of the queue. The same 'Q' that
  // aborts a pass without an event in the first test is ignored here.
  ROroContext pass(&thread.GetCancelEvent(), nullptr, nullptr, kContextMayAbort);
  ASSERT_TRUE(PostMessage(window_.hwnd(), WM_KEYDOWN, 'Q', 0));
  EXPECT_FALSE(pass.CheckAbort()) << "keys are for passes on the user-interface thread";
  thread.GetCancelEvent().Set();
  EXPECT_TRUE(pass.CheckAbort());
  EXPECT_TRUE(pass.IsCancelled());
  EXPECT_TRUE(thread.GetCancelEvent().IsSignalled()) << "polled, not consumed";
}

}  // namespace
