// Runs between flagged commands, flagged commands dropped (never the whole outline when a run
// cannot be made), and the edit made under the layer's mutex while the drawing thread reads.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "shapes/draw_command_names.h"
#include "drawing/test_outlines.h"
#include "foundation/mutex_lock.h"
#include "foundation/test_files.h"
#include "map/test_drawing_document.h"

namespace {

constexpr DWORD kMark = 0x40;

std::vector<std::vector<std::string>> RunSegments(const FEntityOblist& runs) {
  std::vector<std::vector<std::string>> segments;
  FEntityCursor cursor(const_cast<FEntityOblist*>(&runs));
  while (cursor.Next()) segments.push_back(Segments(*cursor.GetEntity()));
  return segments;
}

// The square with the commands at the indexes marked.
std::unique_ptr<FDrawingEntity> MarkedSquare(const std::vector<int>& marked) {
  auto square = SquareOutline();
  for (int index : marked) static_cast<FCommand*>(square->GetCommandList()->GetAtOrNull(index))->AddFlags(kMark);
  return square;
}

TEST(FlagRuns, RunsLieBetweenMatchingCommands) {
  DrawingApplication started;
  const struct {
    std::vector<int> marked;
    DWORD mask;
    std::vector<std::vector<std::string>> runs;
    const char* what;
  } cases[] = {
      {{}, kMark, {{"0,0>0,1000", "0,1000>1000,1000", "1000,1000>1000,0", "1000,0>0,0"}}, "none matches"},
      {{0, 3}, kMark, {{"0,1000>1000,1000", "1000,1000>1000,0"}}, "first and last match"},
      {{1}, kMark, {{"1000,1000>1000,0", "1000,0>0,0", "0,0>0,1000"}}, "on through the start"},
      // The level sides carry no direction bits, so only their flag words are 0.
      {{}, 0, {{"0,0>0,1000"}, {"1000,1000>1000,0"}}, "mask 0"},
  };
  for (const auto& c : cases) {
    const auto square = MarkedSquare(c.marked);
    const std::vector<std::string> before = Segments(*square);
    FEntityOblist runs;
    EXPECT_TRUE(square->FlattenFlags(runs, c.mask)) << c.what;
    EXPECT_EQ(RunSegments(runs), c.runs) << c.what;
    EXPECT_EQ(Segments(*square), before) << c.what;
  }
  // The first command of a run keeps a start of its own.
  FEntityOblist through;
  MarkedSquare({1})->FlattenFlags(through, kMark);
  EXPECT_EQ(Types(*FEntityList::EntityAt(through.GetHeadOrNull())),
            (std::vector<LONG>{kDrawLine, kDrawLineto, kDrawLineto}));
}

TEST(FlagRuns, RemovingFlaggedCommandsKeepsTheRunsAndThePoints) {
  DrawingApplication started;
  const auto square = MarkedSquare({1});
  square->RemoveFlaggedCommands(kMark);
  EXPECT_EQ(Segments(*square), (std::vector<std::string>{"1000,1000>1000,0", "1000,0>0,0", "0,0>0,1000"}));
  // As they were: the outline's start, end and bounds are not rebuilt.
  EXPECT_TRUE(square->GetStartPoint() == FGridPoint(0, 0));
  EXPECT_TRUE(square->GetBounds().GetTopRight() == FGridPoint(1000, 1000));
}

// An entity whose runs cannot be made, as when no memory is left.
class NoRuns : public FDrawingEntity {
 public:
  NoRuns() : FDrawingEntity(3, nullptr, nullptr, "zone", CString()) {}

 protected:
  FDrawingEntity* NewRun() const override { return nullptr; }
};

TEST(FlagRuns, ARunThatCannotBeMadeLeavesTheOutlineWhole) {
  DrawingApplication started;
  NoRuns zone;
  zone.AddPolyline(Polyline({{0, 0}, {0, 1000}, {1000, 1000}, {0, 0}}), FALSE);
  static_cast<FCommand*>(zone.GetCommandList()->GetAtOrNull(1))->AddFlags(kMark);
  const std::vector<std::string> before = Segments(zone);
  zone.RemoveFlaggedCommands(kMark);
  EXPECT_EQ(Segments(zone), before);
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_NE(BoxTexts()[0].find("DrawEnt:FltnFlgs:E001"), std::string::npos);
  FEntityOblist runs;
  EXPECT_FALSE(zone.FlattenFlags(runs, kMark));
  EXPECT_EQ(runs.GetCount(), 0);
}

// The main thread drops commands holding the layer's mutex; the drawing thread, taking it for
// each pass, sees the outline before or after, never between.
TEST(FlagRuns, CommandsAreDroppedUnderTheLayersMutexWhileTheDrawingThreadReads) {
  DrawingApplication started;
  const auto square = MarkedSquare({1});
  FMutex layer;
  ASSERT_TRUE(layer.Enable());
  std::atomic<int> passes = 0;
  std::atomic<int> torn = 0;
  std::thread drawing([&] {
    for (int k = 0; k < 200; ++k) {
      FMutexLock lock(&layer);
      if (!lock.Lock(static_cast<DWORD>(-1))) return;
      FGridPolyline outline;
      square->ToPolyline(outline, 1);
      if (outline.GetCount() != 4 && outline.GetCount() != 3) ++torn;
      ++passes;
    }
  });
  while (passes < 50) std::this_thread::yield();
  {
    FMutexLock lock(&layer);
    ASSERT_TRUE(lock.Lock(static_cast<DWORD>(-1)));
    square->RemoveFlaggedCommands(kMark);
  }
  drawing.join();
  EXPECT_EQ(torn, 0);
  EXPECT_EQ(square->GetCommandCount(), 3);
}

}  // namespace
