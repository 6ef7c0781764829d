// A pointer move on the main map while the measuring line is stretched: the user layer stretches
// the line to the pointer, draws it with its circle on the pointer bitmap, the window shows that
// bitmap, and the Measure dialog shows the new end, distance and bearing. Target: 8 ms a move at
// 1920 x 1080.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "map/measure_drawing.h"
#include "platform/testing/headless_application.h"
#include "shell/test_measuring.h"

namespace {

// Width, height, and 1 for the line alone (Circle released).
void Sizes(benchmark::internal::Benchmark* bench) {
  bench->Args({1280, 800, 0})->Args({1920, 1080, 0})->Args({1920, 1080, 1})->Unit(benchmark::kMillisecond);
}

}  // namespace

static void BM_MeasuringPointerMove(benchmark::State& state) {
  platform::testing::EnsureHeadlessApplication();
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  auto scene = std::make_unique<measure_testing::MeasureFixture>(width, height);
  scene->StartTool();
  const bool lineOnly = state.range(2) != 0;
  if (lineOnly) {
    HWND circle = ::GetDlgItem(scene->dialog->m_hWnd, FMeasureDialog::kCircleButton);
    ::PostMessage(circle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(5, 5));
    ::PostMessage(circle, WM_LBUTTONUP, 0, MAKELONG(5, 5));
    scene->Serve();
  }
  const FPoint start(width / 4, height / 2);
  scene->Move(start);
  scene->Down(start);
  int step = 0;
  for (auto _ : state) {
    const FPoint to(width / 2 + step % 400, height / 4 + step % 300);
    ::SendMessage(scene->window->m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
    platform::testing::ProcessPendingMessages();
    ++step;
  }
  // The moves stretched the line only if the tool was stretching it all along.
  const bool stretched = scene->State() == FMeasureDrawing::kStateStretch;
  scene->Up(start);
  if (!stretched) state.SkipWithError("the measuring tool was not stretching a line");
  state.SetLabel(std::to_string(width) + " x " + std::to_string(height) +
                 " pointer move with the measuring line" + (lineOnly ? "" : " and circle") +
                 " stretched, the dialog updated; target 8 ms");
}
BENCHMARK(BM_MeasuringPointerMove)->Apply(Sizes);
