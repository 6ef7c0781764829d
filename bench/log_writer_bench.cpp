#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "graphics/application.h"
#include "messages/trace.h"

namespace {

// An application with its log in a folder of its own, removed afterwards.
struct BenchLog {
  BenchLog() {
    folder = std::filesystem::temp_directory_path() / ("skorvelan-bench-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::create_directories(folder);
    app = std::make_unique<FApplication>("bench");
    app->StartLog((folder / "log.txt").string().c_str());
  }
  ~BenchLog() {
    app.reset();  // writes what it still holds back
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  std::filesystem::path folder;
  std::unique_ptr<FApplication> app;
};

}  // namespace

// Each line opens, appends to and closes the log under its mutex.
static void BM_WriteLogLine(benchmark::State& state) {
  BenchLog log;
  for (auto _ : state) log.app->WriteLog("////  14:03:22 a line of ordinary length for the log", 0, 1);
  state.SetItemsProcessed(state.iterations());
  std::error_code missing;
  if (std::filesystem::file_size(log.folder / "log.txt", missing) == 0 || missing)
    state.SkipWithError("nothing was written to the log");
}
BENCHMARK(BM_WriteLogLine);

// Distinct trace lines, so none collapses (the length limit stops tracing past 128000 bytes,
// so the run is kept below it).
static void BM_TraceLine(benchmark::State& state) {
  BenchLog log;
  int n = 0;
  for (auto _ : state) {
    log.app->GetTrace()->Write(n % 2 ? "trace line one" : "trace line two", 0);
    ++n;
  }
  state.SetItemsProcessed(state.iterations());
  if (log.app->GetTrace()->IsDisabled()) state.SkipWithError("the trace stopped before the run ended");
}
BENCHMARK(BM_TraceLine)->Iterations(5000);
