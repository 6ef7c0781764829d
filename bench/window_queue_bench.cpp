// The window layer's hot paths: gathering invalidations, serving posted messages in the running
// loop, scrolling a full-screen window's pixels.
#include <benchmark/benchmark.h>

#include <random>

#include "platform/testing/headless_application.h"
#include "platform/testing/message_pump.h"
#include "platform/testing/recording_window.h"
#include "platform/win/message_queue.h"
#include "platform/win/painting.h"
#include "platform/win/window.h"

namespace {

// The posted bench messages the window has served.
long long served = 0;

LRESULT Quiet(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT ps;
    BeginPaint(hwnd, &ps);
    EndPaint(hwnd, &ps);
    return 0;
  }
  if (message == WM_APP + 1) ++served;
  return DefWindowProc(hwnd, message, wParam, lParam);
}

HWND MakeWindow(int width, int height) {
  static bool registered = [] {
    WNDCLASS c{};
    c.lpfnWndProc = Quiet;
    c.lpszClassName = "BenchWindow";
    return RegisterClass(&c) != 0;
  }();
  (void)registered;
  HWND hwnd = CreateWindow("BenchWindow", "", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr, nullptr,
                           nullptr, nullptr);
  platform::testing::ProcessPendingMessages();
  return hwnd;
}

// 8,000 small invalidations over a 1280 × 800 window, then the region read once (BeginPaint).
void BM_UpdateRegion8000Invalidations(benchmark::State& state) {
  platform::testing::EnsureHeadlessApplication();
  HWND hwnd = MakeWindow(1280, 800);
  std::mt19937 random(3);
  std::uniform_int_distribution<int> x(0, 1270), y(0, 790);
  std::vector<RECT> rects;
  for (int i = 0; i < 8000; ++i) {
    int l = x(random), t = y(random);
    rects.push_back(RECT{l, t, l + 12, t + 12});
  }
  if (!hwnd) state.SkipWithError("no window");
  for (auto _ : state) {
    for (const RECT& r : rects) InvalidateRect(hwnd, &r, FALSE);
    RECT box;
    const BOOL invalid = GetUpdateRect(hwnd, &box, FALSE);
    benchmark::DoNotOptimize(invalid);
    ValidateRect(hwnd, nullptr);
    if (!invalid) {
      state.SkipWithError("the invalidations left no update region");
      break;
    }
  }
  state.SetLabel("target < 2 ms per 8,000");
  DestroyWindow(hwnd);
}
BENCHMARK(BM_UpdateRegion8000Invalidations)->Unit(benchmark::kMillisecond);

// Posted messages served by the running loop (Qt's event loop), per message.
void BM_PostedMessageInRunningLoop(benchmark::State& state) {
  platform::testing::EnsureHeadlessApplication();
  HWND hwnd = MakeWindow(100, 100);
  constexpr int kBatch = 10000;
  served = 0;
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i) PostMessage(hwnd, WM_APP + 1, 0, 0);
    PostQuitMessage(0);
    platform::RunMessageLoop();
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
  state.counters["served"] = static_cast<double>(served);
  if (served == 0) state.SkipWithError("no posted message was served");
  state.SetLabel("target < 1 us per message (see items_per_second)");
  DestroyWindow(hwnd);
}
BENCHMARK(BM_PostedMessageInRunningLoop)->Unit(benchmark::kMillisecond);

// ScrollWindow of a 1920 × 1080 window by a few rows: to and fro (the first), always the same
// way (the spare rows run out now and then), sideways, sideways one way (the spare columns run
// out now and then) and diagonally.
void ScrollFullHd(benchmark::State& state, int dx, int dy, bool toAndFro) {
  platform::testing::EnsureHeadlessApplication();
  HWND hwnd = MakeWindow(1920, 1080);
  int step = 0;
  for (auto _ : state) {
    const int sign = toAndFro && (step++ % 2) ? -1 : 1;
    const BOOL scrolled = ScrollWindow(hwnd, sign * dx, sign * dy, nullptr, nullptr);
    ValidateRect(hwnd, nullptr);
    if (!scrolled) {
      state.SkipWithError("the window was not scrolled");
      break;
    }
  }
  state.SetLabel("target < 0.3 ms");
  DestroyWindow(hwnd);
}
void BM_ScrollWindowFullHd(benchmark::State& state) { ScrollFullHd(state, 0, 7, true); }
void BM_ScrollWindowFullHdOneWay(benchmark::State& state) { ScrollFullHd(state, 0, 7, false); }
void BM_ScrollWindowFullHdSideways(benchmark::State& state) { ScrollFullHd(state, 7, 0, true); }
void BM_ScrollWindowFullHdSidewaysOneWay(benchmark::State& state) { ScrollFullHd(state, 7, 0, false); }
void BM_ScrollWindowFullHdDiagonal(benchmark::State& state) { ScrollFullHd(state, 7, 5, true); }
BENCHMARK(BM_ScrollWindowFullHd)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScrollWindowFullHdOneWay)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScrollWindowFullHdSideways)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScrollWindowFullHdSidewaysOneWay)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScrollWindowFullHdDiagonal)->Unit(benchmark::kMicrosecond);

}  // namespace
