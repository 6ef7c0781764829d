// A layer of 5,000 drawing entities holding 200,000 commands (30 % arcs), written to a block
// file and reloaded from it (reload target about 0.5 s).
#include <benchmark/benchmark.h>

#include <fstream>
#include <random>

#include "drawing/test_drawings.h"
#include "foundation/file_type_ids.h"
#include "foundation/import_status.h"
#include "map/test_drawing_document.h"
#include "platform/testing/program_folder.h"

namespace {

// Builds one layer of random outlines per benchmark run, then times either writing it to a block
// file or reading it back. The generator's seed is fixed, so repeated runs work on the same
// outlines. On disk the roots form a chain of links, which the writer extends and the reloader
// follows from the same starting position.
constexpr int kRoots = 50;
constexpr int kChildren = 99;
constexpr int kCommandsEach = 40;
constexpr LONG kRootLink = 8;

void AddOutline(FDrawingEntity* entity, std::mt19937& random) {
  std::uniform_real_distribution<double> step(-5000, 5000);
  double x = step(random) * 100;
  double y = step(random) * 100;
  entity->AddCommand(new FLineCommand(FGridPoint(x, y), FGridPoint(x + 100, y), 0));
  x += 100;
  for (int k = 1; k < kCommandsEach; ++k) {
    const double endX = x + step(random);
    const double endY = y + step(random);
    // From k = 1 to 39 the remainder is below 3 at 1, 2, 10 to 12, 20 to 22 and 30 to 32, so an
    // outline has 11 arcs and 28 linetos after its opening line.
    if (k % 10 < 3)
      entity->AddCommand(new FArctoCommand(FGridPoint(endX, endY), FGridPoint((x + endX) / 2, (y + endY) / 2), k % 2, 0));
    else
      entity->AddCommand(new FLinetoCommand(FGridPoint(endX, endY), 0));
    x = endX;
    y = endY;
  }
}

// Roots linked through their next-sibling links, the first through anchor 0.
void WriteLayer(FDrawings& layer, const std::string& path) {
  AnchoredFile file(path, kFileTypeMapLayer);
  file.CreateWithAnchors();
  // Write takes the position of the link leading to its root and returns the one to pass for the
  // next root.
  LONG link = kRootLink;
  for (POSITION pos = layer.GetEntities().GetHeadPosition(); pos;)
    link = FEntityList::EntityAt(layer.GetEntities().GetNext(pos))->Write(&file, link);
}

int ReloadLayer(TestDrawings& layer, const std::string& path) {
  AnchoredFile file(path, kFileTypeMapLayer);
  if (!file.OpenForUpdate()) return 0;
  for (LONG linkPosition = kRootLink;;) {
    FBlockHeader link;
    if (!link.ReadAt(file, linkPosition)) return 0;
    // A position of -1 ends the chain and is the only successful exit; a failed open, read or
    // reload returns 0.
    if (link.GetPosition() == -1) return 1;
    if (!layer.ReloadRoot(file, linkPosition)) return 0;
    // The next root's link is the first word of this root's record.
    linkPosition = link.GetPosition();
  }
}

struct Layer {
  Layer() {
    std::mt19937 random(2026);
    FImportStatus status;
    for (int r = 0; r < kRoots; ++r) {
      auto* root = NewEntity(3, CString("R") + CString(std::to_string(r).c_str()), nullptr).release();
      AddOutline(root, random);
      for (int c = 0; c < kChildren; ++c) AddOutline(AddChildEntity(root, 4, "child"), random);
      layer.AddOrReplaceEntity(root, status);
    }
    path = folder.File("layer.lyr");
  }
  // Members are built in this order, so the folder and its empty profile.ini must stay declared
  // ahead of the application.
  platform::testing::TemporaryProgramFolder programFolder;
  // Before the start-up, which reads it.
  bool profileWritten = static_cast<bool>(std::ofstream(programFolder.File("profile.ini")));
  DrawingApplication started;
  platform::testing::TemporaryFolder folder;
  TestDrawings layer;
  std::string path;
};

}  // namespace

static void BM_WriteLayer(benchmark::State& state) {
  Layer fixture;
  for (auto _ : state) WriteLayer(fixture.layer, fixture.path);
  if (fixture.layer.CountEntities() != kRoots * (kChildren + 1)) state.SkipWithError("entities lost");
  state.SetLabel("5,000 entities, 200,000 commands");
}
BENCHMARK(BM_WriteLayer)->Unit(benchmark::kMillisecond);

static void BM_ReloadLayer(benchmark::State& state) {
  Layer fixture;
  WriteLayer(fixture.layer, fixture.path);
  // Counted on the source layer, so a reload that returns 1 but loses linetos still fails.
  const int commands = fixture.layer.CountCommandsOfType(kDrawLineto);
  for (auto _ : state) {
    TestDrawings reloaded;
    if (!ReloadLayer(reloaded, fixture.path) || reloaded.CountCommandsOfType(kDrawLineto) != commands)
      state.SkipWithError("reload failed");
    // Clearing the reloaded entities is left out of the measured time.
    state.PauseTiming();
    reloaded.ClearAll(FALSE);
    state.ResumeTiming();
  }
  state.SetLabel("5,000 entities, 200,000 commands; target about 0.5 s");
}
BENCHMARK(BM_ReloadLayer)->Unit(benchmark::kMillisecond);
