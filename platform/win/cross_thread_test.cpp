// What other threads may do to a window, and what happens to what outlives a window.
#include <QImage>

#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "platform/core/exception.h"
#include "platform/gdi/gdi.h"
#include "platform/gdiplus/gdiplus.h"
#include "platform/sys/threads.h"
#include "platform/testing/message_pump.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/recording_window.h"
#include "platform/win/message_box.h"
#include "platform/win/message_queue.h"
#include "platform/win/painting.h"
#include "platform/win/timers.h"
#include "platform/win/window.h"

namespace {

using platform::testing::ProcessPendingMessages;
using platform::testing::RecordingWindow;

// The cast keeps the counts signed, so they compare with int literals without a sign mismatch.
int CountPaints(const RecordingWindow& w) { return static_cast<int>(w.Messages(WM_PAINT, WM_PAINT).size()); }

// The racing part has no expectations: it passes by ending without a crash or a hang. The checks
// after the join then show that painting still works, from this thread and from another.
TEST(CrossThread, AWorkerInvalidatesWhileTheOwnerResizesAndRebuildsChildren) {
  RecordingWindow parent(nullptr, 0, WS_POPUP | WS_VISIBLE);
  MoveWindow(parent.hwnd(), 0, 0, 300, 200, FALSE);
  ProcessPendingMessages();
  parent.Clear();
  // Null between two children, so the worker's calls meet a null handle, a live one or one whose
  // window has just gone.
  std::atomic<HWND> child{nullptr};
  std::atomic<bool> stop{false};
  std::atomic<int> rounds{0};
  platform::WorkerThread worker;
  // A few bursts of requests for each round of the owner: always racing it, never so many that
  // the test's pump (which serves until the queue is empty) cannot catch up.
  ASSERT_TRUE(worker.Start([&] {
    RECT r{10, 10, 60, 40};
    HRGN region = CreateRectRgn(5, 5, 25, 25);
    // Differs from the starting 0 of rounds, so the first pass already counts as a new round.
    int seen = -1;
    int bursts = 0;
    while (!stop) {
      if (rounds.load() != seen) {
        seen = rounds.load();
        bursts = 0;
      }
      // After 8 bursts of 4 requests the worker idles until the owner finishes a round.
      if (bursts == 8) {
        std::this_thread::yield();
        continue;
      }
      ++bursts;
      InvalidateRect(parent.hwnd(), &r, FALSE);
      InvalidateRgn(parent.hwnd(), region, TRUE);
      RedrawWindow(child.load(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
      ValidateRect(child.load(), &r);
    }
    DeleteObject(region);
  }));
  // The width repeats after 50 rounds and the height after 30, so successive rounds differ in size
  // and each move is a real resize.
  for (int round = 0; round < 300; ++round) {
    MoveWindow(parent.hwnd(), 0, 0, 300 + round % 50, 200 + round % 30, TRUE);
    auto* made = new RecordingWindow(parent.hwnd(), 7, WS_CHILD | WS_VISIBLE);
    child = made->hwnd();
    ProcessPendingMessages();
    // Cleared before the delete so that the worker stops picking the handle up; one it has already
    // loaded may still be used.
    child = nullptr;
    delete made;
    ProcessPendingMessages();
    rounds = round + 1;
  }
  // The worker uses this function's locals by reference and must have ended before they go.
  // Joining before Clear also keeps late requests out of the counts below.
  stop = true;
  worker.Join();
  parent.Clear();
  InvalidateRect(parent.hwnd(), nullptr, FALSE);  // nothing left to paint but this
  ProcessPendingMessages();
  EXPECT_GE(CountPaints(parent), 1);
  int before = CountPaints(parent);
  // The join puts the request before the pumping, so the exact count does not depend on timing.
  std::thread([&] { InvalidateRect(parent.hwnd(), nullptr, FALSE); }).join();
  ProcessPendingMessages();
  EXPECT_EQ(CountPaints(parent), before + 1);  // the worker's request arrives as a paint
}

// Covers a DC from GetDC, one from BeginPaint and a graphics object built on the first. The calls
// that succeed before the delete show that the later failures come from the lost window, not from
// bad arguments.
TEST(CrossThread, DcsAndGraphicsThatOutliveTheirWindowFailAndDrawNothing) {
  auto* w = new RecordingWindow(nullptr, 0, WS_POPUP | WS_VISIBLE);
  MoveWindow(w->hwnd(), 0, 0, 50, 40, FALSE);
  ProcessPendingMessages();
  HDC client = GetDC(w->hwnd());
  PAINTSTRUCT ps;
  HDC paint = BeginPaint(w->hwnd(), &ps);
  GpGraphics* graphics = nullptr;
  ASSERT_EQ(GdipCreateFromHDC(client, &graphics), Ok);
  GpSolidFill* brush = nullptr;
  GdipCreateSolidFill(0xFF0000FF, &brush);
  EXPECT_EQ(GdipFillRectangleI(graphics, brush, 0, 0, 10, 10), Ok);
  RECT r{0, 0, 20, 20};
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  EXPECT_TRUE(FillRect(client, &r, red));

  delete w;  // DestroyWindow

  EXPECT_FALSE(FillRect(client, &r, red));
  EXPECT_FALSE(FillRect(paint, &r, red));
  EXPECT_FALSE(Rectangle(paint, 0, 0, 10, 10));
  // SetPixel answers a colour, so its failure value is all bits set, which no RGB() gives.
  EXPECT_EQ(SetPixel(client, 1, 1, RGB(1, 2, 3)), static_cast<COLORREF>(-1));
  EXPECT_NE(GdipFillRectangleI(graphics, brush, 0, 0, 10, 10), Ok);
  GdipDeleteBrush(brush);
  // Deleted before its DC is released, as it was built on that DC.
  GdipDeleteGraphics(graphics);
  DeleteObject(red);
  // The window is gone, so the DCs are given back without one; the paint DC goes this way too,
  // since EndPaint would need the window.
  EXPECT_TRUE(ReleaseDC(nullptr, client));
  EXPECT_TRUE(ReleaseDC(nullptr, paint));
}

TEST(CrossThread, AWorkersBoxNeverHoldsUpTheUserInterfaceThreadWaitingForIt) {
  // The scripted IDNO differs from the default IDYES, so the answer below shows which of the two
  // reached the worker.
  platform::testing::AnswerMessageBoxes({IDNO});
  int answer = 0;
  platform::WorkerThread worker;
  ASSERT_TRUE(worker.Start([&] { answer = MessageBox(nullptr, "Download failed", "Skorvelan", MB_YESNO); }));
  worker.Join();  // waits without serving anything: the box must not need this thread
  EXPECT_EQ(answer, IDYES);  // the default answer, at once
  EXPECT_TRUE(platform::testing::ShownMessageBoxes().empty());
  ProcessPendingMessages();  // the box is shown here, in its turn
  auto shown = platform::testing::ShownMessageBoxes();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Download failed");
  // The record keeps the id of the worker that asked, although that thread has already ended.
  EXPECT_EQ(shown[0].askingThread, worker.GetThreadId());
  EXPECT_TRUE(shown[0].shownOnUserInterfaceThread);
}

using CrossThreadDeathTest = ::testing::Test;

// Runs in debug builds only: under NDEBUG the skip returns before the death check.
TEST(CrossThreadDeathTest, AnotherThreadsWindowCallStops) {
#ifdef NDEBUG
  GTEST_SKIP() << "optimised builds leave the thread check out";
#endif
  // This style starts the test program afresh for the dying process instead of only forking, which
  // suits a statement that itself starts a thread.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        RecordingWindow w;
        std::thread([&] { ShowWindow(w.hwnd(), SW_SHOW); }).join();
      },
      "used on thread");
}

}  // namespace
