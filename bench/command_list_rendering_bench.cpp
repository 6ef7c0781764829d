// Zone outlines rebuilt and stroked anti-aliased on every redraw: 1,000 zones of 100 commands,
// 30 % of them arcs, on a 1920 x 1080 map. Target: the whole map pass (with clip regions and
// shading, not measured here) about 150 ms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "bench/bench_checks.h"
#include "shapes/arc_commands.h"
#include "shapes/command_list.h"
#include "shapes/line_commands.h"
#include "graphics/oro_context.h"
#include "graphics/application.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"
#include "platform/testing/headless_application.h"

namespace {

// Zones round random centres on a 19.2 x 10.8 km grid area (10 m a pixel): polygons of line-tos
// with every third or fourth side an arc-to of the zone's circle.
std::vector<std::unique_ptr<FCommandList>> MakeZones(int zones, int commands) {
  std::mt19937 random(40);
  std::uniform_real_distribution<double> x(0, 19200);
  std::uniform_real_distribution<double> y(0, 10800);
  std::uniform_real_distribution<double> r(200, 2000);
  std::vector<std::unique_ptr<FCommandList>> lists;
  for (int z = 0; z < zones; ++z) {
    auto list = std::make_unique<FCommandList>();
    const FGridPoint centre(x(random), y(random));
    const double radius = r(random);
    auto at = [&](int k) {
      const double angle = 2 * 3.1415926535 * k / commands;
      return FGridPoint(centre.GetX() + radius * std::cos(angle), centre.GetY() + radius * std::sin(angle));
    };
    list->Add(new FLineCommand(at(0), at(1), 0));
    for (int k = 2; k <= commands; ++k) {
      if (k % 10 < 3) {
        list->Add(new FArctoCommand(at(k), centre, FALSE, 0));
      } else {
        list->Add(new FLinetoCommand(at(k), 0));
      }
    }
    lists.push_back(std::move(list));
  }
  return lists;
}

}  // namespace

static void BM_DrawZoneOutlines(benchmark::State& state) {
  // Run alone, this is the process's first drawing of text.
  platform::testing::EnsureHeadlessApplication();
  FApplication app;
  app.StartGdiPlus();
  HDC display = ::CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  CDC dc;
  dc.Attach(::CreateCompatibleDC(display));
  HBITMAP bitmap = ::CreateCompatibleBitmap(display, 1920, 1080);
  HGDIOBJ old = ::SelectObject(dc, bitmap);
  dc.FillSolidRect(0, 0, 1920, 1080, RGB(255, 255, 255));
  {
    const ROroTransform view(FGridRect(FGridPoint(0, 10800), FGridPoint(19200, 0)), FScale(10.0), -1);
    ROroContext context(&dc, &view, 0);
    context.PushColours(RGB(0, 0, 160), static_cast<COLORREF>(-1), 0, 0xFFFFFF);
    context.PushWidth(2);
    const auto zones = MakeZones(1000, 100);
    for (auto _ : state) {
      for (const auto& zone : zones) zone->DrawPlus(&context);
    }
    if (CountDrawnPixels(dc, 1920, 1080, RGB(255, 255, 255)) == 0) state.SkipWithError("no outline was drawn");
  }
  state.SetLabel("1,000 zones, 100k commands, 30 % arcs, 1920 x 1080; target for the whole pass about 150 ms");
  ::SelectObject(dc, old);
  ::DeleteObject(bitmap);
  ::DeleteDC(display);
  app.ShutdownGdiPlus();
}
BENCHMARK(BM_DrawZoneOutlines)->Unit(benchmark::kMillisecond);
