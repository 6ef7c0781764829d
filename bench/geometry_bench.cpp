#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include "bench/bench_track.h"
#include "foundation/block_buffer.h"
#include "geo/dec_polyline.h"
#include "geo/osgb_projection.h"

namespace {

// A ring of n vertices about the origin, radius varying so that edges slope every way.
FDecPolygon Zone(int n) {
  FDecPolygon ring;
  for (int i = 0; i < n; ++i) {
    const double a = 6.283185307 * i / n;
    const double r = 10000 + 3000 * std::sin(7 * a);
    ring.AddPoint(FDecPoint(r * std::cos(a), r * std::sin(a)), TRUE);
  }
  return ring;
}

}  // namespace

// Airspace transits test every fix against the zones near it.
static void BM_PolygonContains(benchmark::State& state) {
  const FDecPolygon zone = Zone(static_cast<int>(state.range(0)));
  double x = -12000;
  for (auto _ : state) {
    benchmark::DoNotOptimize(zone.Contains(FDecPoint(x, 1234.5)));
    x = x > 12000 ? -12000 : x + 97;
  }
}
BENCHMARK(BM_PolygonContains)->Arg(50)->Arg(1000)->Arg(2000);

// Drawing commands thin their points for the scale and store them as packed runs.
static void BM_PolylineThinned(benchmark::State& state) {
  const FDecPolyline track = WanderingTrack(100000);
  FDecPolyline output;
  for (auto _ : state) benchmark::DoNotOptimize(track.GetThinned(output, 200, FDecRect()));
}
BENCHMARK(BM_PolylineThinned);

static void BM_PolylinePackedRoundTrip(benchmark::State& state) {
  const FDecPolyline track = WanderingTrack(100000);
  FDecPolyline read;
  for (auto _ : state) {
    FBuffer out(track.GetPackedLength());
    track.WritePacked(&out);
    FBuffer again(out.GetPosition());
    std::copy(out.GetData(), out.GetData() + out.GetPosition(), again.GetData());
    benchmark::DoNotOptimize(read.ReadPacked(&again));
  }
}
BENCHMARK(BM_PolylinePackedRoundTrip);
// Every fix of a flight and every point of a backdrop goes through the chart's projection.
static void BM_NationalGridForward(benchmark::State& state) {
  const FOSGBProjection grid;
  double latitude = 50;
  for (auto _ : state) {
    benchmark::DoNotOptimize(grid.GeoToGrid(FGeoPoint(latitude, -1.5)));
    latitude = latitude > 58 ? 50 : latitude + 0.001;
  }
}
BENCHMARK(BM_NationalGridForward);

static void BM_NationalGridInverse(benchmark::State& state) {
  const FOSGBProjection grid;
  double northing = 100000;
  for (auto _ : state) {
    benchmark::DoNotOptimize(grid.GridToGeo(FGridPoint(450000.0, northing)));
    northing = northing > 1100000 ? 100000 : northing + 97;
  }
}
BENCHMARK(BM_NationalGridInverse);
