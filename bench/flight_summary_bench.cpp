// The flight summary's walk after an import: take-off, landing and altitude extremes of a
// 10-hour flight of 36,000 one-second fixes (5 minutes on the ground, flying at 25 m/s, 10
// minutes on the ground after landing). Target: under 20 ms.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>

#include "analysis/flight_summary.h"
#include "app/oro_application.h"
#include "flight/flight.h"
#include "flight/flight_fix.h"
#include "platform/testing/program_folder.h"

namespace {

constexpr LONG kFixes = 36000;
constexpr LONG kOnGroundBefore = 300;
constexpr LONG kOnGroundAfter = 600;
// 25 m/s northwards.
constexpr double kDegreesPerSecond = 25 / 111195.0;

bool AddFlownFlight(CFlight& flight) {
  double latitude = 52;
  for (LONG i = 0; i < kFixes; ++i) {
    const bool flying = i >= kOnGroundBefore && i < kFixes - kOnGroundAfter;
    if (flying) latitude += kDegreesPerSecond;
    const double altitude = flying ? 300 + (i % 1200 < 600 ? i % 600 : 600 - i % 600) : 300;
    auto fix = std::make_unique<FFlightFix>(&flight, FGeoPoint(latitude, -1), altitude, FTime::FromSeconds(36000 + i));
    if (!flight.AddFix(std::move(fix)).stored) return false;
  }
  return true;
}

void BM_FlightSummaryAnalyse(benchmark::State& state) {
  platform::testing::TemporaryProgramFolder programFolder;
  std::ofstream(programFolder.File("profile.ini"));
  ROroApplication app("Skorvelan");
  app.OnInit("", nullptr);
  CFlight flight;
  if (!AddFlownFlight(flight)) state.SkipWithError("fix refused");
  for (auto _ : state) {
    flight.GetSummary()->Analyse(1);
    benchmark::DoNotOptimize(flight.GetSummary()->GetLandingFix());
  }
  if (flight.GetSummary()->GetTakeOffFix() <= 1 || flight.GetSummary()->GetLandingFix() >= kFixes)
    state.SkipWithError("no take-off or landing found");
  state.SetLabel("36,000 fixes; target under 20 ms");
}

}  // namespace

BENCHMARK(BM_FlightSummaryAnalyse)->Unit(benchmark::kMillisecond);
