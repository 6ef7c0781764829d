// The drawing thread of a map window made with flag 0x10: its protocol with the window,
// abandoning a drawing for a newer request, its snapshots, and stopping it with the window.
#include "map/drawing_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>

#include "graphics/graphics_test_support.h"
#include "map/test_map_window.h"
#include "messages/private_messages.h"
#include "platform/sys/sync_object.h"
#include "platform/testing/message_pump.h"
#include "platform/testing/recording_window.h"
#include "platform/testing/window_snapshot.h"

namespace drawing_thread_test {

using graphics_testing::ShownSites;
using map_testing::CallLog;
using map_testing::SquareLayer;

using map_testing::Square;
const FGridRect& kView = map_testing::kSquaresView;

// A layer that draws until its pass is abandoned (two seconds at most).
class EndlessLayer : public ROroLayer {
 public:
  // Both references belong to the test and are used from the worker, so they must outlive the
  // thread.
  EndlessLayer(ROroWindow* window, CallLog& log, std::atomic<bool>& drawing)
      : ROroLayer(window, 9346, 0), log_(log), drawing_(drawing) {}
  int DrawFeatures(ROroContext* context, const FRect&) override {
    // A pass on the user-interface thread returns at once: only the worker may raise the flag, and
    // a loop here would keep the test from going on to close the window.
    if (platform::IsUserInterfaceThread()) return 0;
    drawing_ = true;
    // 400 rounds of 5 ms make the limit. IsCancelled then tells which condition ended the loop, so
    // a cancel that never arrives shows up as "gave up" in the log instead of hanging the test.
    for (int i = 0; i < 400 && !context->CheckAbort(); ++i) platform::Sleep(5);
    log_.Add(context->IsCancelled() ? "abandoned" : "gave up");
    return 0;
  }

 private:
  CallLog& log_;
  // Atomic because the worker sets it while the user-interface thread polls it.
  std::atomic<bool>& drawing_;
};

class DrawingThread : public ::testing::Test {
 protected:
  // A failed ASSERT leaves only this helper, not the calling test, and moving_ then stays null.
  void Make(DWORD flags) {
    map_testing::SquareLayers layers;
    window_ = map_testing::MakeSquaresWindow(flags, parent_.hwnd(), log_, layers);
    ASSERT_NE(window_, nullptr);
    moving_ = layers.moving;
  }
  // "Thread done" alone is not enough: the thread sets it before it posts WM_MAPTHREAD_DONE, so
  // the window may not have taken the snapshots yet. Hence the full snapshot must also be marked
  // valid and full, and no newer request may be waiting.
  bool Idle() {
    ROroDrawingThread* thread = window_->GetDrawingThread();
    return thread->GetDoneEvent().IsSignalled() && !window_->HasWindowFlags(ROroWindow::kWindowThreadWaiting) &&
           window_->GetFullBits().state == (ROroWindow::kBitsValid | ROroWindow::kBitsFull);
  }

  // Members are destroyed in reverse order, so the window ends before the log its layers write to,
  // the parent window and the application.
  map_testing::MapApplication app_;
  platform::testing::RecordingWindow parent_{nullptr, 0, WS_OVERLAPPEDWINDOW | WS_VISIBLE};
  CallLog log_;
  std::unique_ptr<ROroWindow> window_;
  SquareLayer* moving_ = nullptr;
};

TEST_F(DrawingThread, ARequestWhileTheThreadDrawsAbandonsItAndOnlyTheNewestIsDrawn) {
  Make(ROroWindow::kWindowThreaded | ROroWindow::kWindowDeferred);
  ASSERT_NE(window_->GetDrawingThread(), nullptr);
  // The thread's first pass is held in the moving layer's preparation, past the other layers'
  // checks for abandoning, while the two requests come.
  std::atomic<bool> preparing = false;
  std::atomic<bool> released = false;
  // The callback lets the user-interface thread through at its first line. That thread is the one
  // that sets released later, so blocking it here would never end.
  moving_->whilePreparing = [&] {
    if (platform::IsUserInterfaceThread()) return;
    preparing = true;
    while (!released) platform::Sleep(1);
  };
  window_->SetInitialRect(kView, TRUE, FALSE);
  EXPECT_EQ(log_.Starting("draw").size(), 3u) << "the quick drawing on this thread";
  platform::testing::ServeEventsUntil([&] { return preparing.load(); });
  platform::testing::ProcessPendingMessages();
  // No worker line for the moving layer's drawing yet, so the first pass is still under way when
  // the two requests come.
  EXPECT_TRUE(log_.Starting("T:draw 9346").empty());
  EXPECT_TRUE(window_->RedrawPaint(0x22));
  EXPECT_TRUE(window_->RedrawPaint(0x20));
  // The second request takes the place of the first and is not merged with it: 0x22 combined with
  // 0x20 would have left 0x22.
  EXPECT_EQ(window_->GetPendingRedrawFlags(), 0x20u) << "only the newest waits";
  released = true;
  platform::testing::ServeEventsUntil([&] { return Idle(); });
  // The first pass stopped in the moving layer; the second, without preparation, is 0x20's.
  EXPECT_EQ(log_.Starting("T:"),
            (std::vector<std::string>{"T:prep 9351", "T:draw 9351 40000", "T:prep 9350", "T:draw 9350 40000",
                                      "T:prep 9346", "T:draw 9346 40000", "T:draw 9351 40000", "T:draw 9350 40000",
                                      "T:draw 9346 40000"}));
  const auto shown = platform::testing::SnapshotBackingImage(window_->m_hWnd);
  EXPECT_EQ(shown.At(150, 40), RGB(0, 0, 255));
  EXPECT_EQ(shown.At(11, 21), RGB(0, 0, 0)) << "the selections drawn over the thread's picture";
  EXPECT_EQ(ShownSites(), std::vector<std::string>{});
}

TEST_F(DrawingThread, ARedrawWithoutLayersStillReportsAndNothingIsTakenAsAPicture) {
  platform::testing::RecordingWindow owner;
  ROroDrawingThread thread(owner.hwnd());
  ASSERT_EQ(thread.Begin(), 1);
  // The test plays the window's part, and the order matters. Signalled before the fields are
  // filled, the worker could read half a request; "thread done" reset after the signal could wipe
  // out the worker's own setting of it.
  thread.SetRequest(nullptr, ROroTransform(), FRect(0, 0, 10, 10), RGB(1, 2, 3), 0x1234);
  thread.GetDoneEvent().Reset();
  thread.GetRedrawEvent().Set();
  // Waits for the message, which the worker sends last. Once it is here, the request fields can be
  // read below without racing the thread.
  platform::testing::ServeEventsUntil([&] { return !owner.Messages(WM_MAPTHREAD_DONE, WM_MAPTHREAD_DONE).empty(); });
  const auto done = owner.Messages(WM_MAPTHREAD_DONE, WM_MAPTHREAD_DONE);
  // The flags come back unchanged in wParam, and the status is exactly 2: not drawn, with the
  // abandoned bit clear.
  EXPECT_EQ(done[0].wParam, 0x1234u);
  EXPECT_EQ(done[0].lParam, ROroDrawingThread::kStatusNotDrawn);
  // The request was reset before "thread done" was set.
  EXPECT_EQ(thread.GetRequestLayers(), nullptr);
  EXPECT_EQ(thread.GetRedrawFlags(), 0u);
  thread.GetCloseEvent().Set();
  EXPECT_TRUE(thread.HasEnded(5000));

  // The window neither takes nor marks the snapshots; the full drawing stays outstanding.
  Make(ROroWindow::kWindowThreaded);
  window_->SetInitialRect(kView, TRUE, FALSE);
  platform::testing::ServeEventsUntil([&] { return window_->GetDrawingThread()->GetDoneEvent().IsSignalled(); });
  // Messages still queued are served before the state is noted, so that a completion already
  // posted by the window's own worker is not mistaken for an effect of the call below.
  platform::testing::ProcessPendingMessages();
  const DWORD state = window_->GetFullBits().state;
  window_->OnThreadDone(0x502, ROroDrawingThread::kStatusNotDrawn);
  EXPECT_EQ(window_->GetFullBits().state, state);
  EXPECT_TRUE(window_->HasWindowFlags(ROroWindow::kWindowOutstanding));
}

TEST_F(DrawingThread, WithAllLayersInTheFixedGroupTheFixedAndFullSnapshotsAreEqual) {
  platform::testing::RecordingWindow owner;
  ROroLayerList layers;
  SquareLayer a(nullptr, 9351, 0x30000000, RGB(255, 0, 0), Square(1000), log_);
  SquareLayer b(nullptr, 9350, 0x10000000, RGB(0, 255, 0), Square(7000), log_);
  layers.AddLayer(&a);
  layers.AddLayer(&b);
  // Declared after the list and the layers it draws, so its joining destructor runs before theirs,
  // even when an ASSERT leaves the test early.
  ROroDrawingThread thread(owner.hwnd());
  ASSERT_EQ(thread.Begin(), 1);
  const ROroTransform view(kView, FScale(100.0), -1);
  thread.SetRequest(&layers, view, FRect(0, 0, 200, 150), RGB(128, 128, 128), 0x2000);
  thread.GetDoneEvent().Reset();
  thread.GetRedrawEvent().Set();
  platform::testing::ServeEventsUntil([&] { return !owner.Messages(WM_MAPTHREAD_DONE, WM_MAPTHREAD_DONE).empty(); });
  EXPECT_EQ(owner.Messages(WM_MAPTHREAD_DONE, WM_MAPTHREAD_DONE)[0].lParam, 0);
  ASSERT_GT(thread.GetFullBits().GetSize(), 0);
  // Asserted before the comparison because memcmp reads that many bytes from both blocks.
  ASSERT_EQ(thread.GetFixedBits().GetSize(), thread.GetFullBits().GetSize());
  EXPECT_EQ(std::memcmp(thread.GetFixedBits().GetBlock(), thread.GetFullBits().GetBlock(),
                        static_cast<std::size_t>(thread.GetFullBits().GetSize())),
            0);
  // The difference proves that the equality above is not just that of snapshots which all came out
  // alike, such as bare background.
  EXPECT_NE(std::memcmp(thread.GetBaseBits().GetBlock(), thread.GetFullBits().GetBlock(),
                        static_cast<std::size_t>(thread.GetFullBits().GetSize())),
            0)
      << "the base snapshot before the fixed layer";
  thread.GetCloseEvent().Set();
  EXPECT_TRUE(thread.HasEnded(5000));
}

TEST_F(DrawingThread, ClosingTheWindowAbandonsTheDrawingAndWaitsForTheThread) {
  std::atomic<bool> drawing = false;
  window_ = std::make_unique<ROroWindow>("map", nullptr, ROroWindow::kWindowThreaded);
  window_->AddLayer(new EndlessLayer(window_.get(), log_, drawing));
  const RECT rect{0, 0, 200, 150};
  ASSERT_TRUE(window_->CreateMapWindow(rect, CWnd::FromHandle(parent_.hwnd()), 112, 0));
  window_->SetInitialRect(kView, TRUE, FALSE);
  window_->PostMessage(WM_MAPTHREAD_START, 0x2000, 0);
  // The window is closed only once the worker is inside the layer's drawing. Closed earlier, the
  // thread might end without drawing and the log would stay empty.
  platform::testing::ServeEventsUntil([&] { return drawing.load(); });
  // When this returns the layer has already logged its line, so the log can be read without
  // waiting. The line must come from the cancel, as the two-second limit would log "gave up".
  window_.reset();
  EXPECT_EQ(log_.Lines(), std::vector<std::string>{"T:abandoned"}) << "ended before the layers went";
  EXPECT_EQ(ShownSites(), std::vector<std::string>{});
}

}  // namespace drawing_thread_test
