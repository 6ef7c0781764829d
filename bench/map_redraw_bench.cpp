// The map window's redraws at 1280 x 800 and 1920 x 1080: a full redraw of every layer
// (0x2040), one with preparation (0x2042), a quick one (0x1000), the moving layer over the
// fixed snapshot, a pointer move, and the time from a queued key to the pass stopping. Target:
// a full redraw of a 1920 x 1080 map with backdrop, airspace and a 36,000-fix flight within a
// 16 ms frame (quick 40 ms, prepared 250 ms, pointer move 8 ms, abandoning 50 ms). The scene
// starts with benchmark layers of that size: a backdrop of 400 tiles, 500 airspace rings of 64
// points and a 36,000-point track; the real layers replace them as they are built.
//
// The first chart's vector backdrop through the backdrop layer's features at 1920 x 1080: a full
// redraw of cached geometry (target 16 ms with the other layers), one with preparation, and the
// first visit of a scale, its image commands read from the layer file on demand (target 1 s).
//
// The main map in its view at 1920 x 1080, with the same benchmark layers in the places of the
// layers not built yet: the copy to the clipboard (target 2 s) and a replay step, hints 37 and
// 38 drawing the flight layer over the fixed snapshot (quick 20 ms, full 40 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/bench_backdrop_document.h"
#include "charts/chart.h"
#include "charts/chart_tile_manager.h"
#include "flight_ui/master_flights_test_support.h"
#include "graphics/graphics_test_support.h"
#include "map/backdrop.h"
#include "map/backdrop_layer.h"
#include "map/first_chart.h"
#include "map/test_map_window.h"
#include "platform/gdi/gdi_object_classes.h"
#include "platform/testing/harness.h"
#include "platform/testing/headless_application.h"
#include "platform/testing/message_pump.h"
#include "platform/testing/recording_window.h"
#include "platform/win/message_queue.h"
#include "shell/master_test_fixture.h"

namespace {

constexpr double kMetresPerPixel = 32.0;

// Grid points converted to pixels once per preparation, drawn as one GDI polyline each.
class PolylineBenchLayer : public ROroLayer {
 public:
  PolylineBenchLayer(ROroWindow* window, LONG id, DWORD flags, COLORREF colour, int penWidth)
      : ROroLayer(window, id, 0), colour_(colour), penWidth_(penWidth) {
    SetLayerFlags(flags);
  }
  void AddLine(std::vector<FDecPoint> points) { lines_.push_back(std::move(points)); }
  void Prepare(ROroContext* context) override {
    pixels_.clear();
    for (const auto& line : lines_) {
      std::vector<POINT> converted;
      converted.reserve(line.size());
      for (const FDecPoint& point : line) converted.push_back(context->GridToPixel(point));
      pixels_.push_back(std::move(converted));
    }
  }
  int DrawFeatures(ROroContext* context, const FRect&) override {
    CDC* dc = context->GetDC();
    if (!dc) return 0;
    if (pixels_.size() != lines_.size()) Prepare(context);
    CPen pen(PS_SOLID, penWidth_, colour_);
    CPen* old = dc->SelectObject(&pen);
    for (const auto& line : pixels_) {
      dc->Polyline(line.data(), static_cast<int>(line.size()));
      if (context->CheckAbort()) break;
    }
    dc->SelectObject(old);
    return 0;
  }

 private:
  COLORREF colour_;
  int penWidth_;
  std::vector<std::vector<FDecPoint>> lines_;
  std::vector<std::vector<POINT>> pixels_;
};

// 20 x 20 tiles over the view, each a filled rectangle of its own shade.
class TileBenchLayer : public ROroLayer {
 public:
  TileBenchLayer(ROroWindow* window, const FGridRect& view) : ROroLayer(window, 9351, 0), view_(view) {
    SetLayerFlags(0x30000000);
  }
  int DrawFeatures(ROroContext* context, const FRect&) override {
    CDC* dc = context->GetDC();
    if (!dc) return 0;
    const double w = view_.Width() / 20;
    const double h = view_.Height() / 20;
    for (int row = 0; row < 20; ++row) {
      for (int column = 0; column < 20; ++column) {
        const FDecRect tile(FDecPoint(view_.Left() + column * w, view_.Top() - row * h), w, h);
        const FRect pixels = context->GridRectToPixel(tile);
        dc->FillSolidRect(&pixels, RGB(60 + column * 5, 90 + row * 5, 70));
        if (context->CheckAbort()) return 0;
      }
    }
    return 0;
  }

 private:
  FGridRect view_;
};

// Draws a short line at the pointer on the pointer bitmap and asks for it to be shown.
class PointerBenchLayer : public ROroLayer {
 public:
  explicit PointerBenchLayer(ROroWindow* window) : ROroLayer(window, 9352, 0) {}
  BOOL HandlesMouseMessage(UINT) const override { return TRUE; }
  DWORD OnPointerMove(ROroContext* context, const FPoint& pixel, BOOL, BOOL) override {
    if (CDC* dc = context->GetDC()) {
      dc->MoveTo(100, 100);
      dc->LineTo(pixel.x, pixel.y);
    }
    return 0x20 | 0x10;
  }
};

// 500 airspace rings of 64 points spread over the area.
PolylineBenchLayer* MakeRingsLayer(ROroWindow* window, const FGridRect& area, int penWidth) {
  auto* airspace = new PolylineBenchLayer(window, 9350, 0x10000000, RGB(200, 0, 0), penWidth);
  for (int zone = 0; zone < 500; ++zone) {
    const FDecPoint centre(area.Left() + area.Width() * ((zone * 37) % 100) / 100.0,
                           area.Bottom() + area.Height() * ((zone * 53) % 100) / 100.0);
    const double radius = 2000 + (zone % 7) * 1500;
    std::vector<FDecPoint> ring;
    for (int i = 0; i <= 64; ++i)
      ring.emplace_back(centre.GetX() + radius * std::cos(i * 0.0981747704),
                        centre.GetY() + radius * std::sin(i * 0.0981747704));
    airspace->AddLine(std::move(ring));
  }
  return airspace;
}

// A 36,000-point track looping over the area.
PolylineBenchLayer* MakeTrackLayer(ROroWindow* window, const FGridRect& area, int penWidth) {
  auto* flight = new PolylineBenchLayer(window, 9346, 0, RGB(0, 0, 160), penWidth);
  std::vector<FDecPoint> track;
  for (int i = 0; i < 36000; ++i)
    track.emplace_back(area.Left() + area.Width() * (0.5 + 0.45 * std::sin(i * 0.0007)),
                       area.Bottom() + area.Height() * (0.5 + 0.45 * std::sin(i * 0.0011)));
  flight->AddLine(std::move(track));
  return flight;
}

class RedrawScene {
 public:
  RedrawScene(int width, int height, int penWidth = 1)
      : view_(FGridPoint(0, height * kMetresPerPixel), FGridPoint(width * kMetresPerPixel, 0)) {
    platform::testing::EnsureHeadlessApplication();
    window_ = std::make_unique<ROroWindow>("map", nullptr, ROroWindow::kWindowInteractive);
    window_->AddLayer(new TileBenchLayer(window_.get(), view_));
    window_->AddLayer(MakeRingsLayer(window_.get(), view_, penWidth));
    flight_ = MakeTrackLayer(window_.get(), view_, penWidth);
    window_->AddLayer(flight_);
    window_->AddLayer(new PointerBenchLayer(window_.get()));
    const RECT rect{0, 0, width, height};
    window_->CreateMapWindow(rect, CWnd::FromHandle(parent_.hwnd()), 112, 0);
    window_->SetInitialRect(view_, TRUE, FALSE);
    window_->RedrawPaint(0x2042);
    platform::testing::ProcessPendingMessages();
    SavePicture(width, height, penWidth);
  }
  ~RedrawScene() { window_.reset(); }
  ROroWindow& Window() { return *window_; }
  // Whether the window bitmap holds more than one colour: the layers drew.
  bool Drawn() {
    const FRect client = window_->GetClientRect();
    std::vector<std::uint32_t> bits(static_cast<std::size_t>(client.Size().x) * client.Size().y);
    window_->GetWindowBitmap().GetBitmapBits(static_cast<DWORD>(bits.size() * 4), bits.data());
    return std::any_of(bits.begin(), bits.end(), [&bits](std::uint32_t pixel) { return pixel != bits.front(); });
  }

  // With SKORVELAN_BENCH_PICTURES set to a folder, the window bitmap's raw 32-bit rows are
  // written there once per scene, so a change meant only for speed can be compared byte for byte.
  void SavePicture(int width, int height, int penWidth) {
    const char* folder = std::getenv("SKORVELAN_BENCH_PICTURES");
    if (!folder) return;
    std::vector<unsigned char> bits(static_cast<std::size_t>(width) * height * 4);
    window_->GetWindowBitmap().GetBitmapBits(static_cast<DWORD>(bits.size()), bits.data());
    const std::string path = std::string(folder) + "/redraw_" + std::to_string(width) + "x" +
                             std::to_string(height) + "_pen" + std::to_string(penWidth) + ".raw";
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
      std::fwrite(bits.data(), 1, bits.size(), file);
      std::fclose(file);
    }
  }

 private:
  map_testing::MapApplication app_;
  platform::testing::RecordingWindow parent_{nullptr, 0, WS_OVERLAPPEDWINDOW | WS_VISIBLE};
  FGridRect view_;
  std::unique_ptr<ROroWindow> window_;
  PolylineBenchLayer* flight_ = nullptr;
};

void Label(benchmark::State& state, const char* what, const char* target) {
  state.SetLabel(std::to_string(state.range(0)) + " x " + std::to_string(state.range(1)) + " " + what +
                 "; target " + target);
}

void Sizes(benchmark::internal::Benchmark* bench) {
  bench->Args({1280, 800})->Args({1920, 1080})->Unit(benchmark::kMillisecond);
}

}  // namespace

static void BM_MapFullRedraw(benchmark::State& state) {
  RedrawScene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  if (!scene.Drawn()) state.SkipWithError("the layers were not drawn");
  for (auto _ : state) scene.Window().RedrawPaint(0x2040);
  Label(state, "full redraw of every layer (0x2040)", "a 16 ms frame at 1920 x 1080");
}
BENCHMARK(BM_MapFullRedraw)->Apply(Sizes);

static void BM_MapFullRedrawWidePens(benchmark::State& state) {
  RedrawScene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 2);
  if (!scene.Drawn()) state.SkipWithError("the layers were not drawn");
  for (auto _ : state) scene.Window().RedrawPaint(0x2040);
  Label(state, "full redraw of every layer, 2-pixel pens", "a 16 ms frame at 1920 x 1080");
}
BENCHMARK(BM_MapFullRedrawWidePens)->Apply(Sizes);

static void BM_MapFullRedrawPrepared(benchmark::State& state) {
  RedrawScene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  if (!scene.Drawn()) state.SkipWithError("the layers were not drawn");
  for (auto _ : state) scene.Window().RedrawPaint(0x2042);
  Label(state, "full redraw with preparation (0x2042)", "250 ms median");
}
BENCHMARK(BM_MapFullRedrawPrepared)->Apply(Sizes);

static void BM_MapQuickRedraw(benchmark::State& state) {
  RedrawScene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  if (!scene.Drawn()) state.SkipWithError("the layers were not drawn");
  for (auto _ : state) scene.Window().RedrawPaint(0x1000);
  Label(state, "quick redraw (0x1000) over the full snapshots", "40 ms median");
}
BENCHMARK(BM_MapQuickRedraw)->Apply(Sizes);

static void BM_MapMovingLayerOverFixedSnapshot(benchmark::State& state) {
  RedrawScene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  if (!scene.Drawn()) state.SkipWithError("the layers were not drawn");
  for (auto _ : state) scene.Window().RedrawLayer(9346);
  Label(state, "the flight layer over the fixed snapshot", "full replay step 40 ms");
}
BENCHMARK(BM_MapMovingLayerOverFixedSnapshot)->Apply(Sizes);

static void BM_MapPointerMove(benchmark::State& state) {
  RedrawScene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  if (!scene.Drawn()) state.SkipWithError("the layers were not drawn");
  int x = 0;
  for (auto _ : state) {
    ::SendMessage(scene.Window().m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(200 + x % 400, 300));
    ++x;
  }
  Label(state, "pointer move drawn on the pointer bitmap and shown", "8 ms");
}
BENCHMARK(BM_MapPointerMove)->Apply(Sizes);

static void BM_MapAbandonOnKey(benchmark::State& state) {
  RedrawScene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  if (!scene.Drawn()) state.SkipWithError("the layers were not drawn");
  HWND hwnd = scene.Window().m_hWnd;
  for (auto _ : state) {
    state.PauseTiming();
    ::PostMessage(hwnd, WM_KEYDOWN, 'Q', 0);
    state.ResumeTiming();
    scene.Window().RedrawPaint(0x6040);
    state.PauseTiming();
    MSG msg;
    while (::PeekMessage(&msg, hwnd, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE)) {
    }
    state.ResumeTiming();
  }
  Label(state, "from a queued key to the full pass stopping", "50 ms");
}
BENCHMARK(BM_MapAbandonOnKey)->Apply(Sizes);

namespace {

// The chart's rectangle, over which the main map's benchmark layers lie.
const FGridRect kChartRect(FGridPoint(0, 300000), FGridPoint(400000, 0));

// The master view in a frame whose map is 1920 x 1080, with benchmark layers in the backdrop,
// airspace and flight places, the chart as the view and the replay at a fix in view.
class MasterBenchScene : public master_testing::MasterScene {
 public:
  MasterBenchScene() {
    platform::testing::EnsureHeadlessApplication();
    FMasterLayerPlaces& places = GetMasterLayerPlaces();
    places.backdrop = [](ROroWindow* window) -> ROroLayer* { return new TileBenchLayer(window, kChartRect); };
    places.airspace = [](ROroWindow* window) -> ROroLayer* { return MakeRingsLayer(window, kChartRect, 1); };
    places.flight = [](ROroWindow* window) -> ROroLayer* { return MakeTrackLayer(window, kChartRect, 1); };
    places.copyBackdrop = []() -> ROroLayer* { return new TileBenchLayer(nullptr, kChartRect); };
    places.copyAirspace = []() -> ROroLayer* { return MakeRingsLayer(nullptr, kChartRect, 1); };
    places.copyFlight = []() -> ROroLayer* { return MakeTrackLayer(nullptr, kChartRect, 1); };
    ready_ = Start("[MAP LAYERS]\nActive=Task\n", 1920 + 40, 1080 + 80) && Open();
    if (!ready_) return;
    // The frame's menu and borders differ: the map is made 1920 x 1080 whatever they take.
    const FRect map = Map().GetClientRect();
    frame_.MoveWindow(0, 0, 1920 + 40 + (1920 - map.Size().x), 1080 + 80 + (1080 - map.Size().y));
    platform::testing::ProcessPendingMessages();
    master_testing::AddEastwardFlight(*this, 400);
    SetReplayFix(200);
    ShowChart();
  }
  ~MasterBenchScene() override {
    Close();
    GetMasterLayerPlaces() = saved_;
  }
  bool Ready() const { return ready_; }
  std::string Size() {
    const FRect map = Map().GetClientRect();
    return std::to_string(map.Size().x) + " x " + std::to_string(map.Size().y);
  }

 private:
  FMasterLayerPlaces saved_ = GetMasterLayerPlaces();
  bool ready_ = false;
};

}  // namespace

static void BM_MasterClipboardCopy(benchmark::State& state) {
  MasterBenchScene scene;
  if (!scene.Ready()) {
    state.SkipWithError("the master view could not be made");
    return;
  }
  for (auto _ : state) scene.Hint(55);
  state.SetLabel(scene.Size() + " map copied to the clipboard (up to 2030 x 2920); target 2 s");
}
BENCHMARK(BM_MasterClipboardCopy)->Unit(benchmark::kMillisecond);

static void BM_MasterReplayStepQuick(benchmark::State& state) {
  MasterBenchScene scene;
  if (!scene.Ready()) {
    state.SkipWithError("the master view could not be made");
    return;
  }
  for (auto _ : state) {
    scene.Hint(37);
    scene.Hint(38);
  }
  state.SetLabel(scene.Size() + " replay step (hints 37, 38), quick drawing; target 20 ms");
}
BENCHMARK(BM_MasterReplayStepQuick)->Unit(benchmark::kMillisecond);

static void BM_MasterReplayStepFull(benchmark::State& state) {
  MasterBenchScene scene;
  if (!scene.Ready()) {
    state.SkipWithError("the master view could not be made");
    return;
  }
  HWND map = scene.Map().m_hWnd;
  for (auto _ : state) {
    state.PauseTiming();
    scene.Hint(37);
    scene.Hint(38);
    state.ResumeTiming();
    ::SendMessage(map, WM_TIMER, ROroWindow::kRedrawTimer, 0);  // the full drawing that follows
  }
  state.SetLabel(scene.Size() + " replay step, the full drawing 50 ms later; target 40 ms");
}
BENCHMARK(BM_MasterReplayStepFull)->Unit(benchmark::kMillisecond);

namespace {

// The first chart's backdrop, its features built, over a 1920 x 1080 view of the chart's middle
// at the metres per pixel.
class BackdropScene {
 public:
  explicit BackdropScene(LONG metresPerPixel) : chart_(first_chart::kFolder) {
    StartBackdropDocument(app_);
    chart_.ParseDefinition(first_chart::kDefinition);
    chart_.GetTileManager()->BuildTiles(CString());
    app_.document.chart = &chart_;
    const LONG halfWidth = 960 * metresPerPixel;
    const LONG halfHeight = 540 * metresPerPixel;
    view_ = std::make_unique<ROroTransform>(
        FGridRect(FGridPoint(400000 - halfWidth, 150000 + halfHeight), FGridPoint(400000 + halfWidth, 150000 - halfHeight)),
        FScale(metresPerPixel, 1), -1);
    Load();
  }
  ~BackdropScene() { layer_.RemoveAllFeatures(FALSE); }

  // Read anew: no image has its commands or geometry yet.
  void Load() {
    layer_.RemoveAllFeatures(FALSE);
    backdrop_ = std::make_unique<FBackdrop>(&chart_, "");
    backdrop_->Reload(SKORVELAN_SOURCE_DIR "/data/Charts/SEngland/Tiles/backdrop Z230b.lyr", FBackdrop::kReloadClear,
                      nullptr);
    backdrop_->BuildFeatures(&layer_, nullptr);
  }
  // Whether the chart's land was drawn at the view's centre.
  bool ShowsLand() const {
    return target_.image.At(960, 540) == app_.document.GetBackdropColour("track", 0x00640014, 0);
  }
  void Redraw(bool prepare) {
    ROroContext context(target_.dc, view_.get());
    if (prepare) layer_.Prepare(&context);
    layer_.DrawFeatures(&context, FRect(0, 0, 1920, 1080));
  }

 private:
  map_testing::MapApplication app_;
  FChart chart_;
  std::unique_ptr<FBackdrop> backdrop_;
  FBackdropLayer layer_{nullptr, 0};
  graphics_testing::ColourDC target_{1920, 1080};
  std::unique_ptr<ROroTransform> view_;
};

void BackdropLabel(benchmark::State& state, const char* what, const char* target) {
  state.SetLabel("first chart at " + std::to_string(state.range(0)) + " m/px, 1920 x 1080 " + what + "; target " +
                 target);
}

void BackdropScales(benchmark::internal::Benchmark* bench) {
  bench->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);
}

}  // namespace

static void BM_BackdropFeaturesFullRedraw(benchmark::State& state) {
  BackdropScene scene(static_cast<LONG>(state.range(0)));
  scene.Redraw(true);
  if (!scene.ShowsLand()) state.SkipWithError("the first chart's land was not drawn");
  for (auto _ : state) scene.Redraw(false);
  BackdropLabel(state, "backdrop redraw of cached geometry (0x2040)", "a 16 ms frame with all layers");
}
BENCHMARK(BM_BackdropFeaturesFullRedraw)->Apply(BackdropScales);

static void BM_BackdropFeaturesPreparedRedraw(benchmark::State& state) {
  BackdropScene scene(static_cast<LONG>(state.range(0)));
  scene.Redraw(true);
  if (!scene.ShowsLand()) state.SkipWithError("the first chart's land was not drawn");
  for (auto _ : state) scene.Redraw(true);
  BackdropLabel(state, "backdrop redraw with preparation (0x2042)", "250 ms median");
}
BENCHMARK(BM_BackdropFeaturesPreparedRedraw)->Apply(BackdropScales);

static void BM_BackdropFeaturesFirstVisitOfAScale(benchmark::State& state) {
  BackdropScene scene(static_cast<LONG>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    scene.Load();
    state.ResumeTiming();
    scene.Redraw(true);
  }
  if (!scene.ShowsLand()) state.SkipWithError("the first chart's land was not drawn");
  BackdropLabel(state, "first visit of a scale, commands read on demand", "1 s");
}
BENCHMARK(BM_BackdropFeaturesFirstVisitOfAScale)->Apply(BackdropScales);
