/*
 * Checks the painting layer through its public calls, by the pixels of the backing image, by what
 * the widget shows and by the order in which WM_PAINT arrives. PaintingWindow fills each update
 * rectangle with its current colour and records the paint, so a test that changes the colour in
 * between can tell from a pixel which paint reached it. Fill draws through a client DC instead,
 * outside a paint, to set up pixels that a later scroll, erase or resize should move, replace or
 * keep. Most tests first run ProcessPendingMessages to use up the paint owed to a newly shown
 * window, so that later counts and rectangles belong to the step being tested.
 */
#include "platform/win/painting.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QObject>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "platform/core/clock.h"
#include "platform/gdi/gdi.h"
#include "platform/testing/message_pump.h"
#include "platform/testing/recording_window.h"
#include "platform/win/message_queue.h"
#include "platform/win/system_metrics.h"
#include "platform/win/timers.h"
#include "platform/win/window.h"

// Must stay outside the unnamed namespace: gtest's templates find it by argument-dependent lookup
// on RECT, both for EXPECT_EQ on rectangles and inside them.
static bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

namespace {

using platform::testing::ProcessPendingMessages;
using platform::testing::RecordingWindow;

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// One WM_PAINT as the handler saw it. posted is true when the message came from the queue, false
// when it was sent directly, as UpdateWindow and RDW_UPDATENOW do.
struct Paint {
  RECT rect;
  BOOL erase;
  bool posted;
};

// A window that fills what it is asked to paint with the next colour of a list.
class PaintingWindow : public RecordingWindow {
 public:
  explicit PaintingWindow(DWORD style = WS_POPUP | WS_VISIBLE, HWND parent = nullptr)
      : RecordingWindow(parent, 1, style) {
    MoveWindow(hwnd(), 0, 0, 100, 80, FALSE);
    // The handler captures this, so the object has to stay where it was built. It is in place
    // before the first pump, so the first queued paint is already recorded.
    SetHandler([this](HWND h, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
      if (message != WM_PAINT) return DefWindowProc(h, message, wParam, lParam);
      PAINTSTRUCT ps;
      // BeginPaint comes before anything reads ps: it fills in rcPaint and fErase and takes over
      // the update region, without which the same WM_PAINT would come again.
      BeginPaint(h, &ps);
      HBRUSH brush = CreateSolidBrush(colour);
      FillRect(ps.hdc, &ps.rcPaint, brush);
      DeleteObject(brush);
      paints.push_back({ps.rcPaint, ps.fErase, platform::CurrentMessageWasPosted()});
      EndPaint(h, &ps);
      return 0;
    });
  }
  COLORREF colour = kRed;
  std::vector<Paint> paints;

  // Takes client coordinates and needs an image to exist: BackingImage is null for a window
  // without one, so a test lets something draw first.
  COLORREF Pixel(int x, int y) const {
    // QRgb keeps red in bits 16 to 23 while COLORREF keeps it in the lowest byte, so the channels
    // are taken apart and packed again before comparing with kRed or kBlue.
    QRgb p = platform::BackingImage(hwnd())->pixel(x, y);
    return RGB(qRed(p), qGreen(p), qBlue(p));
  }
};

// Renders the widget together with its child widgets and reads a pixel in widget coordinates,
// border included. The grab runs the widget's painting at once, which can itself invalidate parts
// left undrawn.
COLORREF Shown(QWidget* widget, int x, int y) {
  QRgb p = widget->grab().toImage().pixel(x, y);
  return RGB(qRed(p), qGreen(p), qBlue(p));
}

// Fills the rectangle through a client DC, outside any paint.
void Fill(HWND hwnd, const RECT& r, COLORREF colour) {
  HDC dc = GetDC(hwnd);
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
  ReleaseDC(hwnd, dc);
}

TEST(Painting, RedrawNowPaintsTheUpdateRegionBeforeItReturns) {
  PaintingWindow w;
  ProcessPendingMessages();  // the first paint of the shown window, from the queue
  ASSERT_EQ(w.paints.size(), 1u);
  EXPECT_TRUE(w.paints[0].posted);
  EXPECT_EQ(w.paints[0].rect, (RECT{0, 0, 100, 80}));
  EXPECT_EQ(w.Pixel(50, 40), kRed);

  w.colour = kBlue;
  RECT part{10, 10, 20, 20};
  // RDW_UPDATENOW sends WM_PAINT inside the call, so the second paint is checked without pumping
  // messages and is recorded as not posted.
  RedrawWindow(w.hwnd(), &part, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  ASSERT_EQ(w.paints.size(), 2u);
  EXPECT_FALSE(w.paints[1].posted);
  EXPECT_EQ(w.paints[1].rect, part);
  EXPECT_EQ(w.Pixel(15, 15), kBlue);
  EXPECT_EQ(w.Pixel(25, 15), kRed);  // outside the update region

  // Nothing left to paint: neither the queue nor UpdateWindow paints again.
  UpdateWindow(w.hwnd());
  ProcessPendingMessages();
  EXPECT_EQ(w.paints.size(), 2u);
}

TEST(Painting, PaintComesAfterPostedMessagesAndBeforeTimers) {
  PaintingWindow w;
  ProcessPendingMessages();
  w.Clear();
  SetTimer(w.hwnd(), 1, 1000, nullptr);
  // The timer is already due and the window already invalid before the two messages are posted, so
  // the order expected below can come only from the queue's priorities, not from the order of the
  // calls.
  platform::AdvanceClock(1000);
  InvalidateRect(w.hwnd(), nullptr, FALSE);
  PostMessage(w.hwnd(), WM_APP + 1, 0, 0);
  PostMessage(w.hwnd(), WM_APP + 2, 0, 0);
  ProcessPendingMessages();
  KillTimer(w.hwnd(), 1);
  EXPECT_EQ(w.Numbers(WM_PAINT, WM_APP + 2), (std::vector<UINT>{WM_APP + 1, WM_APP + 2, WM_PAINT, WM_TIMER}));
}

TEST(Painting, AClientDcDrawsAtAnyTimeAndTheWidgetShowsTheImage) {
  RecordingWindow parent(nullptr, 0, WS_POPUP | WS_VISIBLE);
  MoveWindow(parent.hwnd(), 0, 0, 200, 200, FALSE);
  PaintingWindow child(WS_CHILD | WS_VISIBLE | WS_BORDER, parent.hwnd());
  MoveWindow(child.hwnd(), 20, 30, 100, 80, FALSE);
  ProcessPendingMessages();

  Fill(child.hwnd(), RECT{5, 5, 10, 10}, kBlue);
  EXPECT_EQ(child.Pixel(7, 7), kBlue);
  QWidget* widget = platform::WidgetOf(child.hwnd());
  // The one-pixel border shifts the client area inside the widget: client (7, 7) is widget (8, 8),
  // and widget (0, 0) lies on the border itself.
  EXPECT_EQ(Shown(widget, 1 + 7, 1 + 7), kBlue);  // inside the border
  EXPECT_EQ(Shown(widget, 1 + 20, 1 + 20), kRed);
  EXPECT_EQ(Shown(widget, 0, 0), GetSysColor(COLOR_WINDOWFRAME));
}

TEST(Painting, TheWidgetShowsWhiteWhereNothingWasDrawnOnTheImage) {
  // A window whose paints draw nothing (its children would cover it): the image a client DC
  // draws on is made, and sized to the client, only when something draws.
  RecordingWindow w(nullptr, 0, WS_POPUP | WS_VISIBLE);
  w.SetHandler([](HWND h, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    if (message != WM_PAINT) return DefWindowProc(h, message, wParam, lParam);
    // Validating stands in for BeginPaint here; an update region left in place would keep
    // producing WM_PAINT.
    ValidateRect(h, nullptr);
    return 0;
  });
  MoveWindow(w.hwnd(), 0, 0, 100, 80, FALSE);
  ProcessPendingMessages();
  QWidget* widget = platform::WidgetOf(w.hwnd());
  const COLORREF white = RGB(255, 255, 255);
  EXPECT_EQ(Shown(widget, 50, 40), white);

  Fill(w.hwnd(), RECT{5, 5, 10, 10}, kBlue);
  EXPECT_EQ(Shown(widget, 7, 7), kBlue);
  EXPECT_EQ(Shown(widget, 50, 40), white);

  // Grown without drawing since: the drawing stays, the new strip is white.
  MoveWindow(w.hwnd(), 0, 0, 140, 100, TRUE);
  ProcessPendingMessages();
  EXPECT_EQ(Shown(widget, 7, 7), kBlue);
  EXPECT_EQ(Shown(widget, 120, 40), white);
  EXPECT_EQ(Shown(widget, 50, 90), white);
}

TEST(Painting, WhatChildrenCoverIsPaintedOnceItShows) {
  PaintingWindow parent;  // 100 x 80, red
  PaintingWindow child(WS_CHILD | WS_VISIBLE, parent.hwnd());
  child.colour = kBlue;
  MoveWindow(child.hwnd(), 0, 0, 100, 80, FALSE);
  ProcessPendingMessages();
  QWidget* widget = platform::WidgetOf(parent.hwnd());
  EXPECT_EQ(Shown(widget, 50, 40), kBlue);

  // Under the child the parent's paint drew nothing; uncovered, that part is painted.
  ShowWindow(child.hwnd(), SW_HIDE);
  // Called for its effect, the result is dropped: painting the widget finds the part left undrawn
  // under the child and invalidates it, and the pump on the next line delivers that paint.
  Shown(widget, 50, 40);
  ProcessPendingMessages();
  EXPECT_EQ(Shown(widget, 50, 40), kRed);
  EXPECT_EQ(Shown(widget, 5, 5), kRed);
}

TEST(Painting, EraseUsesTheClassBrushInsideTheUpdateRegionOnly) {
  // The brush and the registration are static, so repeating the test in one process registers the
  // class once, and the brush lives as long as the class that refers to it.
  static HBRUSH background = CreateSolidBrush(kBlue);
  WNDCLASS c;
  c.lpszClassName = "PaintingEraseTest";
  c.hbrBackground = background;
  c.lpfnWndProc = DefWindowProc;
  static const ATOM registered = RegisterClass(&c);
  ASSERT_NE(registered, 0);
  HWND hwnd = CreateWindowEx(0, "PaintingEraseTest", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr,
                             nullptr, nullptr);
  ProcessPendingMessages();  // DefWindowProc paints: erases everything blue
  const QImage* image = platform::BackingImage(hwnd);
  EXPECT_EQ(image->pixel(25, 25), qRgb(0, 0, 255));

  HDC dc = GetDC(hwnd);
  RECT all{0, 0, 50, 50};
  HBRUSH red = CreateSolidBrush(kRed);
  FillRect(dc, &all, red);
  DeleteObject(red);
  ReleaseDC(hwnd, dc);
  RECT part{0, 0, 10, 10};
  InvalidateRect(hwnd, &part, FALSE);  // no erase asked
  UpdateWindow(hwnd);
  EXPECT_EQ(image->pixel(5, 5), qRgb(255, 0, 0));
  InvalidateRect(hwnd, &part, TRUE);
  RECT update;
  // Passing FALSE only looks at the update region; it stays pending, so the UpdateWindow below
  // still has something to paint.
  EXPECT_TRUE(GetUpdateRect(hwnd, &update, FALSE));
  EXPECT_EQ(update, part);
  UpdateWindow(hwnd);
  EXPECT_EQ(image->pixel(5, 5), qRgb(0, 0, 255));
  EXPECT_EQ(image->pixel(15, 15), qRgb(255, 0, 0));
  EXPECT_FALSE(GetUpdateRect(hwnd, &update, FALSE));
  DestroyWindow(hwnd);

  // Without a class brush the painter is told to erase.
  PaintingWindow w;
  ProcessPendingMessages();
  InvalidateRect(w.hwnd(), nullptr, TRUE);
  UpdateWindow(w.hwnd());
  EXPECT_TRUE(w.paints.back().erase);
}

TEST(Painting, HiddenValidatedOrSuspendedWindowsAreNotPainted) {
  PaintingWindow w(WS_POPUP);
  InvalidateRect(w.hwnd(), nullptr, FALSE);
  ProcessPendingMessages();
  EXPECT_TRUE(w.paints.empty());  // hidden
  ShowWindow(w.hwnd(), SW_SHOW);
  // Showing the window makes it due for a paint; validating before the queue is pumped cancels it.
  ValidateRect(w.hwnd(), nullptr);
  ProcessPendingMessages();
  EXPECT_TRUE(w.paints.empty());

  SendMessage(w.hwnd(), WM_SETREDRAW, FALSE, 0);
  EXPECT_FALSE(IsWindowVisible(w.hwnd()));  // as Windows: the visible bit goes
  EXPECT_TRUE(platform::WidgetOf(w.hwnd())->isVisible());
  InvalidateRect(w.hwnd(), nullptr, FALSE);
  ProcessPendingMessages();
  EXPECT_TRUE(w.paints.empty());
  // Nothing is invalidated after this; switching redraw on again is enough for exactly one paint
  // to follow.
  SendMessage(w.hwnd(), WM_SETREDRAW, TRUE, 0);
  ProcessPendingMessages();
  EXPECT_EQ(w.paints.size(), 1u);
}

TEST(Painting, GrowingUncoversOnlyTheNewStripsUnlessTheClassRedrawsOnSize) {
  PaintingWindow w;
  ProcessPendingMessages();
  w.paints.clear();
  MoveWindow(w.hwnd(), 0, 0, 120, 80, TRUE);
  ProcessPendingMessages();
  ASSERT_EQ(w.paints.size(), 1u);
  EXPECT_EQ(w.paints[0].rect, (RECT{100, 0, 120, 80}));
  // The image is cut to the new client size even though no paint happens.
  MoveWindow(w.hwnd(), 0, 0, 60, 40, TRUE);  // shrinking uncovers nothing
  ProcessPendingMessages();
  EXPECT_EQ(w.paints.size(), 1u);
  EXPECT_EQ(platform::BackingImage(w.hwnd())->size(), QSize(60, 40));
}

TEST(Painting, RedrawWithChildrenPaintsTheParentFirst) {
  PaintingWindow parent;
  PaintingWindow child(WS_CHILD | WS_VISIBLE, parent.hwnd());
  ProcessPendingMessages();
  std::vector<HWND> order;
  for (PaintingWindow* w : {&parent, &child}) {
    w->SetHandler([&order, w](HWND h, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
      // DefWindowProc completes the paint, so each window appears once in the list.
      if (message == WM_PAINT) order.push_back(h);
      return DefWindowProc(h, message, wParam, lParam);
    });
    (void)w;
  }
  RedrawWindow(parent.hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  EXPECT_EQ(order, (std::vector<HWND>{parent.hwnd(), child.hwnd()}));
  order.clear();
  // The child is invalidated first on purpose: the parent must still be painted before it, or its
  // fill would cover the child's.
  InvalidateRect(child.hwnd(), nullptr, FALSE);
  InvalidateRect(parent.hwnd(), nullptr, FALSE);  // no WS_CLIPCHILDREN: the child is included
  ProcessPendingMessages();
  EXPECT_EQ(order, (std::vector<HWND>{parent.hwnd(), child.hwnd()}));
}

TEST(Painting, ScrollWindowMovesThePixelsAndAsksForTheUncoveredPart) {
  PaintingWindow w;
  ProcessPendingMessages();
  HDC dc = GetDC(w.hwnd());
  RECT left{0, 0, 10, 80};
  HBRUSH blue = CreateSolidBrush(kBlue);
  FillRect(dc, &left, blue);
  DeleteObject(blue);
  ReleaseDC(w.hwnd(), dc);
  w.paints.clear();
  w.colour = RGB(0, 255, 0);
  ScrollWindow(w.hwnd(), 30, 0, nullptr, nullptr);
  // Read before any paint: the scroll itself moved the stripe from columns 0 to 9 to columns 30 to
  // 39, so (35, 5) holds what was at (5, 5). Columns 0 to 29 are then left to be painted.
  EXPECT_EQ(w.Pixel(35, 5), kBlue);
  UpdateWindow(w.hwnd());
  ASSERT_EQ(w.paints.size(), 1u);
  EXPECT_EQ(w.paints[0].rect, (RECT{0, 0, 30, 80}));
  EXPECT_EQ(w.Pixel(5, 5), RGB(0, 255, 0));
}

// What moving the pixels by (dx, dy) row by row inside the image gives: pixel (x, y) takes
// (x - dx, y - dy), the pixels uncovered keep theirs.
QImage PixelsMoved(const QImage& image, int dx, int dy) {
  QImage moved = image.copy();
  // The bounds keep the source pixel inside the image. With a height of 80, dy = 7 fills rows 7 to
  // 79 from 0 to 72, and dy = -45 fills rows 0 to 34 from 45 to 79. Reading from the untouched
  // source keeps overlapping rows from smearing.
  for (int y = std::max(dy, 0); y < image.height() + std::min(dy, 0); ++y) {
    for (int x = std::max(dx, 0); x < image.width() + std::min(dx, 0); ++x) moved.setPixel(x, y, image.pixel(x - dx, y - dy));
  }
  return moved;
}

TEST(Painting, WholeWindowScrollsGiveThePixelsMovedWhateverTheirLengthDirectionAndOrder) {
  PaintingWindow w;  // 100 x 80
  ProcessPendingMessages();
  for (int y = 0; y < 80; ++y) {
    // Red is y * 3, at most 237, so it differs in each row; green drops by 20 from one ten-pixel
    // block to the next. A row or block that lands in the wrong place therefore shows.
    for (int x = 0; x < 100; x += 10) Fill(w.hwnd(), RECT{x, y, x + 10, y + 1}, RGB(y * 3, 255 - x * 2, (y * 37 + x) & 255));
  }
  QImage expected = platform::BackingImage(w.hwnd())->copy();
  // Runs one way past any spare rows or columns, single rows and columns, steps longer than the
  // spare, diagonal steps, steps of all but one row or column, and scrolls mixed with drawing.
  const POINT steps[] = {{0, 7},  {0, 7},   {0, 7},  {0, 7},   {0, 7},   {0, 7},  {0, -3},  {0, -11}, {0, -11},
                         {0, -11}, {0, -11}, {0, -11}, {0, 1}, {0, -1},  {0, 30}, {0, -45}, {0, 79},  {0, -79},
                         {7, 0},  {7, 0},   {7, 0},  {7, 0},   {-3, 0},  {-9, 0}, {-9, 0},  {-9, 0},  {-9, 0},
                         {1, 0},  {-1, 0},  {30, 0}, {-45, 0}, {99, 0},  {-99, 0}, {5, 5},  {5, 5},   {5, 5},
                         {5, 5},  {-6, 4},  {-6, 4}, {-6, 4},  {-6, 4},  {3, -9}, {3, -9},  {-7, -7}, {-7, -7},
                         {-7, -7}, {16, -20}, {17, 3}, {2, 21},  {99, 79}, {-1, 1},  {0, 5},   {5, 0},   {5, 5}};
  int drawn = 0;
  for (const POINT& d : steps) {
    // No messages are pumped inside the loop: a WM_PAINT would fill the uncovered strips red,
    // while the model expects them to keep their old pixels.
    ScrollWindow(w.hwnd(), d.x, d.y, nullptr, nullptr);
    expected = PixelsMoved(expected, d.x, d.y);
    ASSERT_EQ(*platform::BackingImage(w.hwnd()), expected) << "after a scroll by " << d.x << ", " << d.y;
    // The remainders keep the 10 x 10 square inside the 100 x 80 client while it wanders: the
    // ninth step, drawn = 8, gives left 8 and top 104 % 70 = 34.
    RECT r{drawn % 90, (drawn * 13) % 70, drawn % 90 + 10, (drawn * 13) % 70 + 10};
    Fill(w.hwnd(), r, RGB(drawn, 0, 200));
    for (int y = r.top; y < r.bottom; ++y) {
      for (int x = r.left; x < r.right; ++x) expected.setPixel(x, y, qRgb(drawn, 0, 200));
    }
    ++drawn;
  }
  // The loop compares before it draws, so the last square is checked only here.
  EXPECT_EQ(*platform::BackingImage(w.hwnd()), expected);
  EXPECT_EQ(Shown(platform::WidgetOf(w.hwnd()), 50, 40), w.Pixel(50, 40));
}

TEST(Painting, ACopyOfTheBackingImageKeepsItsPixelsThroughScrollsAndDrawing) {
  PaintingWindow w;
  ProcessPendingMessages();
  Fill(w.hwnd(), RECT{0, 0, 100, 40}, kBlue);
  ScrollWindow(w.hwnd(), 0, 5, nullptr, nullptr);
  // Copying a QImage shares its pixels until one side is written, while copy() on the next line
  // duplicates them at once. The scrolls and the fill below must therefore leave the shared data
  // alone for kept to go on matching snapshot.
  const QImage kept = *platform::BackingImage(w.hwnd());
  const QImage snapshot = kept.copy();
  ScrollWindow(w.hwnd(), 0, 5, nullptr, nullptr);
  ScrollWindow(w.hwnd(), 0, -9, nullptr, nullptr);
  ScrollWindow(w.hwnd(), 6, -2, nullptr, nullptr);
  ScrollWindow(w.hwnd(), -4, 0, nullptr, nullptr);
  Fill(w.hwnd(), RECT{0, 0, 100, 80}, RGB(0, 255, 0));
  EXPECT_EQ(kept, snapshot);
  EXPECT_EQ(w.Pixel(50, 70), RGB(0, 255, 0));
}

// Counts the paints its widget gets.
class PaintCounter : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    // False lets the event go on to the widget, which still paints normally.
    return false;
  }
  int paints = 0;
};

TEST(Painting, AChildsNewCaptionIsPaintedOnTheScreen) {
  // An MDI child frame's caption lies on its own widget (a transit view stepping "1/3", "2/3").
  PaintingWindow parent(WS_POPUP | WS_VISIBLE);
  RecordingWindow child(parent.hwnd(), 2, WS_CHILD | WS_VISIBLE | WS_CAPTION);
  MoveWindow(child.hwnd(), 5, 5, 80, 60, FALSE);
  ProcessPendingMessages();
  // Qt's own outstanding paint events are flushed before the filter goes on, so the count starts
  // after the window's first showing.
  QCoreApplication::processEvents();
  PaintCounter counter;
  platform::WidgetOf(child.hwnd())->installEventFilter(&counter);
  SetWindowText(child.hwnd(), "airspace transit - 2/3");
  ProcessPendingMessages();
  QCoreApplication::processEvents();
  // At least one, not exactly one, since Qt may merge or split repaints.
  EXPECT_GE(counter.paints, 1);
  platform::WidgetOf(child.hwnd())->removeEventFilter(&counter);
}

}  // namespace
