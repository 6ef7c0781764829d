// The map transform's conversions of a flight-sized track. Target: 10 ns per point, no
// allocation per point.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/bench_track.h"
#include "geo/grid_point.h"
#include "geo/oro_transform.h"
#include "graphics/plus_polyline.h"
#include "graphics/transform_shapes.h"

namespace {

constexpr int kTrackPoints = 30000;

// 30,000 points about (500 km, 500 km).
const FDecPolyline& Track() {
  // Built on the first call and then shared by the benchmarks below. Each of them calls Track()
  // before its loop, so generating the points is not timed.
  static const FDecPolyline track = WanderingTrack(kTrackPoints, 500000, 500000);
  return track;
}

// A 1920 x 1080 window at 16 m per pixel over the track's start, so that part of it lies outside.
ROroTransform View() {
  // The corner is the top left one, and y grows upwards, hence the negative height. 1920 * 16 =
  // 30,720 and 1080 * 16 = 17,280, so the view spans x 480,000 to 510,720 and y 502,720 to
  // 520,000.
  const FGridPoint corner(480000, 520000);
  return ROroTransform(FGridRect(corner, corner.Plus(FDecPoint(1920 * 16, -1080 * 16))), FScale(16.0), -1);
}

// The rate is points times iterations over the time, then inverted: 1,000 iterations in 0.3 s are
// 30,000,000 points, or 10 ns each. It holds only where one iteration handles kTrackPoints points.
void PerPoint(benchmark::State& state) {
  // Seconds per point ("4.2n" is 4.2 ns).
  state.counters["per_point"] =
      benchmark::Counter(kTrackPoints, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.SetLabel("target 10 ns per point");
}

}  // namespace

static void BM_GridToPixel(benchmark::State& state) {
  const FDecPolyline& track = Track();
  const ROroTransform view = View();
  for (auto _ : state)
    for (int i = 0; i < kTrackPoints; ++i) benchmark::DoNotOptimize(view.GridToPixel(*track.GetPointerAt(i)));
  PerPoint(state);
}
BENCHMARK(BM_GridToPixel);

static void BM_GridToPixelInts(benchmark::State& state) {
  const FDecPolyline& track = Track();
  std::vector<POINT> whole;
  // Rounding to whole metres is done before the loop, so only the overload taking a POINT is
  // timed.
  for (int i = 0; i < kTrackPoints; ++i) whole.push_back(POINT{FGridPoint(track.GetAt(i)).GetRoundedX(), FGridPoint(track.GetAt(i)).GetRoundedY()});
  const ROroTransform view = View();
  for (auto _ : state)
    for (const POINT& point : whole) benchmark::DoNotOptimize(view.GridToPixel(&point));
  PerPoint(state);
}
BENCHMARK(BM_GridToPixelInts);

static void BM_GridToPixelFast(benchmark::State& state) {
  const FDecPolyline& track = Track();
  const ROroTransform view = View();
  for (auto _ : state)
    for (int i = 0; i < kTrackPoints; ++i) benchmark::DoNotOptimize(view.GridToPixelFast(track.GetPointerAt(i)));
  PerPoint(state);
}
BENCHMARK(BM_GridToPixelFast);

static void BM_MakePolyline(benchmark::State& state) {
  const FDecPolyline& track = Track();
  const ROroTransform view = View();
  // One call converts the whole track. Its result is made and destroyed within the iteration, so
  // the cost of its storage counts too.
  for (auto _ : state) benchmark::DoNotOptimize(MakePolyline(view, track));
  PerPoint(state);
}
BENCHMARK(BM_MakePolyline);

static void BM_MakePixelPolygon(benchmark::State& state) {
  const FDecPolyline& track = Track();
  const ROroTransform view = View();
  for (auto _ : state) benchmark::DoNotOptimize(MakePixelPolygon(view, track));
  PerPoint(state);
}
BENCHMARK(BM_MakePixelPolygon);

static void BM_ClipSegmentToPixels(benchmark::State& state) {
  const FDecPolyline& track = Track();
  const ROroTransform view = View();
  // Stopping at i + 1 keeps the second pointer within the track. That makes 29,999 segments, which
  // PerPoint divides by 30,000, a negligible difference.
  for (auto _ : state)
    for (int i = 0; i + 1 < kTrackPoints; ++i)
      benchmark::DoNotOptimize(view.ClipSegmentToPixels(*track.GetPointerAt(i), *track.GetPointerAt(i + 1)));
  PerPoint(state);
}
BENCHMARK(BM_ClipSegmentToPixels);
