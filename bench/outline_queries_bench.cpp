// The outline queries at airspace sizes: 30,000 fixes against 1,000 zones with a bounds
// pre-filter (target under 1 s), and 1,000 zones across a view edge clipped and flattened.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "drawing/test_zones.h"
#include "geo/geometry_constants.h"
#include "geo/grid_polyline.h"
#include "map/test_drawing_document.h"

namespace {

// The nested loops of the first benchmark pair each fix with each zone, so one round makes
// 30,000,000 bounds tests.
constexpr int kZones = 1000;
constexpr int kFixes = 30000;

std::vector<std::unique_ptr<FDrawingEntity>> MakeZones() {
  // The seed is fixed and the generator local, so each benchmark gets the same zones in one build.
  // The distributions' results may differ between standard libraries: compare the counters only
  // between runs of one build.
  std::mt19937 random(1234);
  std::uniform_real_distribution<double> place(0, 1000000);
  std::uniform_real_distribution<double> size(10000, 30000);
  std::vector<std::unique_ptr<FDrawingEntity>> zones;
  for (int k = 0; k < kZones; ++k)
    zones.push_back(MakeSyntheticZone(random, FGridPoint(place(random), place(random)), size(random), 0.3));
  return zones;
}

// A flight wandering across the zones' square.
std::vector<FGridPoint> MakeFixes() {
  std::mt19937 random(5678);
  std::uniform_real_distribution<double> step(-300, 300);
  std::vector<FGridPoint> fixes;
  double x = 100000;
  double y = 100000;
  for (int k = 0; k < kFixes; ++k) {
    // The random part averages zero, so the drift of 25 m a fix carries the flight: 30,000 fixes
    // move it about 750,000 m along each axis, from 100,000 to near 850,000, still inside the
    // million-metre square of zone places.
    x += step(random) + 25;
    y += step(random) + 25;
    fixes.emplace_back(x, y);
  }
  return fixes;
}

void BM_ContainsPointFixesByZones(benchmark::State& state) {
  // Declared before the zones, so it outlives them.
  DrawingApplication started;
  const auto zones = MakeZones();
  const auto fixes = MakeFixes();
  std::vector<FGridRect> bounds;
  // Entry z belongs to zones[z]: the loop below pairs them by index. Filled before the timed loop,
  // so the pre-filter's preparation costs nothing there.
  for (const auto& zone : zones) bounds.push_back(zone->GetBounds());
  int inside = 0;
  for (auto _ : state) {
    inside = 0;
    for (const FGridPoint& fix : fixes)
      for (size_t z = 0; z < zones.size(); ++z)
        if (bounds[z].Contains(fix) && zones[z]->ContainsPoint(fix)) ++inside;
    benchmark::DoNotOptimize(inside);
  }
  state.counters["inside"] = inside;
  // Without a hit, the time would miss the full cost of points that lie inside.
  if (inside == 0) state.SkipWithError("no fix was found inside a zone");
  state.SetLabel("30,000 fixes x 1,000 zones; target under 1 s");
}
BENCHMARK(BM_ContainsPointFixesByZones)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ClipToAreaAcrossViewEdge(benchmark::State& state) {
  DrawingApplication started;
  const auto zones = MakeZones();
  INT_PTR pieces = 0;
  for (auto _ : state) {
    pieces = 0;
    for (const auto& zone : zones) {
      // A view whose west edge runs through the zone's middle.
      const FGridRect zoneBounds = zone->GetBounds();
      const FGridPoint centre = zoneBounds.GetCentre();
      FEntityOblist out;
      // Upper left corner, then lower right: a centre of (500000, 300000) gives (500000, 500000)
      // to (900000, 100000). The other three edges lie far beyond zone sizes of 10,000 to 30,000,
      // so the west edge does the cutting.
      zone->ClipToArea(out, FGridRect(FGridPoint(centre.GetX(), centre.GetY() + 200000),
                                      FGridPoint(centre.GetX() + 400000, centre.GetY() - 200000)));
      pieces += out.GetCount();
    }
  }
  state.counters["pieces"] = static_cast<double>(pieces);
  if (pieces == 0) state.SkipWithError("no zone was cut");
  state.SetLabel("1,000 zones, 30 % arcs, each cut by a view edge");
}
// The library picks the number of rounds, so the count restarts in each one and the counter shows
// a single round's pieces.
BENCHMARK(BM_ClipToAreaAcrossViewEdge)->Unit(benchmark::kMillisecond);

void BM_ToPolylineAtPixelDeviation(benchmark::State& state) {
  DrawingApplication started;
  const auto zones = MakeZones();
  int points = 0;
  for (auto _ : state) {
    points = 0;
    for (const auto& zone : zones) {
      FGridPolyline polyline;
      // About one pixel at 50 m per pixel.
      zone->ToPolyline(polyline, 50);
      points += polyline.GetCount();
    }
  }
  state.counters["points"] = points;
  if (points == 0) state.SkipWithError("no polyline was made");
  state.SetLabel("1,000 zones, 30 % arcs, deviation 50 m");
}
BENCHMARK(BM_ToPolylineAtPixelDeviation)->Unit(benchmark::kMillisecond);

// One zone of about 2,000 commands (its polygon through MakeSyntheticZone's vertices, then
// densified) across a view edge, as the map clips a large zone on every redraw.
void BM_ClipToAreaLargeZone(benchmark::State& state) {
  DrawingApplication started;
  auto zone = std::make_unique<FDrawingEntity>(3, nullptr, nullptr, "zone", CString());
  zone->MoveTo(FGridPoint(100000, 0));
  for (int k = 1; k <= 2000; ++k) {
    const double angle = kTwoPi * k / 2000;
    // The radius swings between 97,000 and 103,000 in 17 waves. At k = 2000 the sine is back at
    // about zero, so the ring ends where it began, at (100000, 0).
    const double r = 100000 + 3000 * std::sin(17 * angle);
    // Every third step is an arc about the origin: 666 arcs among 1,334 straight lines.
    if (k % 3 == 0)
      zone->AddArcTo(FGridPoint(r * std::cos(angle), r * std::sin(angle)), FGridPoint(0, 0), 0, FALSE);
    else
      zone->AddLineTo(FGridPoint(r * std::cos(angle), r * std::sin(angle)));
  }
  INT_PTR pieces = 0;
  for (auto _ : state) {
    FEntityOblist out;
    // The west edge runs through the ring's centre; the other edges stand at 200,000, outside its
    // largest radius, so the eastern half is kept.
    zone->ClipToArea(out, FGridRect(FGridPoint(0, 200000), FGridPoint(200000, -200000)));
    pieces = out.GetCount();
  }
  state.counters["commands"] = zone->GetCommandCount();
  state.counters["pieces"] = static_cast<double>(pieces);
  if (pieces == 0) state.SkipWithError("the zone was not cut");
  state.SetLabel("one 2,000-command zone on the view edge (part of the 2 ms clip-region target)");
}
BENCHMARK(BM_ClipToAreaLargeZone)->Unit(benchmark::kMillisecond);

}  // namespace
