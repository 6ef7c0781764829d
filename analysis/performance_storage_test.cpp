// The performance's block in a real flight file: its bytes, the reopened performance, in-place
// and appended rewrites and damaged counts; the adjustment's cut-off and points set by hand.
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "analysis/performance_test_support.h"
#include "flight/flight_file.h"
#include "tasks_ui/active_task.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

namespace {

using namespace performance_test;

// Little-endian fields read straight from the file.
struct FileBytes {
  std::vector<unsigned char> bytes;
  explicit FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  long Long(size_t at) const {
    return static_cast<int32_t>(bytes.at(at) | bytes.at(at + 1) << 8 | bytes.at(at + 2) << 16 |
                                static_cast<uint32_t>(bytes.at(at + 3)) << 24);
  }
  int Word(size_t at) const { return bytes.at(at) | bytes.at(at + 1) << 8; }
};

class PerformanceStorageTest : public PerformanceTest {
 protected:
  std::string Path(const std::string& name) const { return programFolder.File(name); }
  // The flight's own performance, analysed against the document's task.
  FPerformance* Analysed(int reset = 0, int split = 0) {
    flight_->AnalysePerformance(GetCurrentTask(), reset, StatusBarProgress());
    FPerformance* performance = flight_->GetPerformance();
    if (performance && split) performance->Analyse(GetCurrentTask(), 0, split, StatusBarProgress());
    return performance;
  }
  // Where the summary block of the file says the performance block is.
  LONG StoredPosition(const std::string& name) {
    FFlightFile file(flight_.get());
    file.TakePath(Path(name).c_str());
    EXPECT_TRUE(file.ReadHeader());
    const LONG summary = file.GetLongAt(FFlightFile::kSummaryLink);
    file.Close();
    return static_cast<LONG>(FileBytes(Path(name)).Long(static_cast<size_t>(summary) + 4));
  }
};

const Track& CompleteTrack() {
  static const Track track = MakeTrack({{-2000, 0}, {22000, -2000}, {22000, 22000}, {-1000, 20500}});
  return track;
}

TEST_F(PerformanceStorageTest, TheBlockIsStoredAsLaidOutAndComesBackFromTheReopenedFile) {
  document_.task = MakeTask(kPlane, {kS, kA, kB, kF});
  Fly(CompleteTrack());
  FPerformance* performance = Analysed(0, 1);
  ASSERT_TRUE(performance && performance->IsComplete());
  performance->GetPosition(1)->SetByHand(performance->GetAchievedFix(1));
  ASSERT_TRUE(flight_->SaveAs(Path("Flown.fli").c_str(), GetCurrentTask(), BoxReportSink()));

  const LONG at = StoredPosition("Flown.fli");
  ASSERT_GT(at, 0);
  EXPECT_EQ(at, performance->GetFilePosition());
  const FileBytes file(Path("Flown.fli"));
  const size_t block = static_cast<size_t>(at);
  EXPECT_EQ(file.Word(block), 11);
  EXPECT_EQ(file.Word(block + 2), 4);
  EXPECT_EQ(file.Long(block + 4), -1);
  EXPECT_EQ(file.Word(block + 8), 0x0004);
  for (int i = 0; i < 4; ++i) {
    const size_t entry = block + 10 + 36 * static_cast<size_t>(i);
    EXPECT_EQ(file.Long(entry + 24), static_cast<long>(performance->GetAchievedFix(i))) << i;
    EXPECT_EQ(file.Long(entry + 28), 0) << i;
    EXPECT_EQ(file.Long(entry + 32), static_cast<long>(performance->GetPositionFlags(i))) << i;
  }
  EXPECT_EQ(file.Long(block + 10 + 36 + 32), 0x06);  // point 1 by hand

  CFlight loaded(Path("Flown.fli").c_str());
  ASSERT_TRUE(loaded.LoadFile(BoxReportSink(), StatusBarProgress()));
  const FPerformance* read = loaded.GetPerformance();
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetAchievingFixes(), performance->GetAchievingFixes());
  for (int i = 0; i < 4; ++i) EXPECT_EQ(read->GetPositionFlags(i), performance->GetPositionFlags(i)) << i;
  EXPECT_TRUE(read->IsSplitAtEngineRuns());
  EXPECT_EQ(read->GetFilePosition(), at);
  EXPECT_EQ(read->GetElapsedTime().GetSeconds(), performance->GetElapsedTime().GetSeconds());
  EXPECT_FALSE(read->GetGridPoint().IsUndefined());
  // The file's task comes back geographic only under the document's chart, which a test lacks:
  // the distance is worked out again against the document's task.
  FFlightFile reopened(flight_.get());
  reopened.TakePath(Path("Flown.fli").c_str());
  ASSERT_TRUE(reopened.ReadHeader());
  FPerformance again(flight_.get());
  ASSERT_EQ(again.CalculateResults(&reopened, at, document_.task.get()), 1);
  reopened.Close();
  EXPECT_NEAR(again.GetAchievedDistance(), performance->GetAchievedDistance(), 1e-6);
  EXPECT_EQ(again.GetSpeed(), performance->GetSpeed());
  EXPECT_EQ(again.GetGridPoint(), performance->GetGridPoint());
}

// A save writes the whole flight anew, so the stored block always holds the positions of the
// analysis saved, fewer or more than before.
TEST_F(PerformanceStorageTest, ASaveStoresTheNewAnalysisPositionsFewerOrMore) {
  document_.task = MakeTask(kPlane, {kS, kA, kB, kF});
  Fly(CompleteTrack());
  ASSERT_TRUE(Analysed());
  ASSERT_TRUE(flight_->SaveAs(Path("Again.fli").c_str(), GetCurrentTask(), BoxReportSink()));

  // Three points, analysed anew: fewer positions.
  document_.task = MakeTask(kPlane, {kS, kA, kB});
  ASSERT_TRUE(Analysed(1));
  ASSERT_EQ(flight_->GetPerformance()->GetPositionCount(), 3);
  ASSERT_TRUE(flight_->Save(GetCurrentTask(), BoxReportSink()));
  const LONG fewer = StoredPosition("Again.fli");
  EXPECT_EQ(FileBytes(Path("Again.fli")).Word(static_cast<size_t>(fewer) + 2), 3);

  // Five points: more positions than the block held.
  document_.task = MakeTask(kPlane, {kS, kA, kB, {0, 30000}, kF});
  ASSERT_TRUE(Analysed(1));
  ASSERT_TRUE(flight_->Save(GetCurrentTask(), BoxReportSink()));
  const LONG more = StoredPosition("Again.fli");
  EXPECT_EQ(FileBytes(Path("Again.fli")).Word(static_cast<size_t>(more) + 2), 5);
  CFlight loaded(Path("Again.fli").c_str());
  ASSERT_TRUE(loaded.LoadFile(BoxReportSink(), StatusBarProgress()));
  ASSERT_NE(loaded.GetPerformance(), nullptr);
  EXPECT_EQ(loaded.GetPerformance()->GetPositionCount(), 5);
}

TEST_F(PerformanceStorageTest, EntryCountsThatDoNotFitTheTaskOrTheFileAreReported) {
  document_.task = MakeTask(kPlane, {kS, kA, kB, kF});
  Fly(CompleteTrack());
  ASSERT_TRUE(Analysed());
  ASSERT_TRUE(flight_->SaveAs(Path("Odd.fli").c_str(), GetCurrentTask(), BoxReportSink()));
  const LONG at = StoredPosition("Odd.fli");
  const auto withCount = [&](int count) {
    std::fstream file(Path("Odd.fli"), std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(at + 2);
    const char bytes[2] = {static_cast<char>(count & 0xFF), static_cast<char>(count >> 8)};
    file.write(bytes, 2);
  };
  const auto read = [&](FPerformance& performance) {
    FFlightFile file(flight_.get());
    file.TakePath(Path("Odd.fli").c_str());
    EXPECT_TRUE(file.ReadHeader());
    platform::testing::ForgetShownMessageBoxes();
    const int result = performance.CalculateResults(&file, at, document_.task.get());
    file.Close();
    return result;
  };
  const struct {
    int count;
    int result;
    const char* site;
    int positions;
  } cases[] = {{5, 1, "TskAtmpt:CalcAchv:E001B", 5},  // read; the figures refused
               {3, 0, "TskAnlys:CalcRes:E002", 3},
               {60000, 0, "TskAnlys:CalcRes:E001", 0}};  // past the end of the file: nothing read
  for (const auto& c : cases) {
    withCount(c.count);
    FPerformance performance(flight_.get());
    EXPECT_EQ(read(performance), c.result) << c.count;
    EXPECT_TRUE(Shown(c.site)) << c.count;
    EXPECT_EQ(performance.GetPositionCount(), c.positions) << c.count;
    EXPECT_EQ(performance.GetAchievedDistance(), 0) << c.count;
  }
  // A flight whose block cannot be read opens without a performance of it.
  CFlight loaded(Path("Odd.fli").c_str());
  EXPECT_TRUE(loaded.LoadFile(BoxReportSink(), StatusBarProgress()));
  EXPECT_EQ(loaded.GetPerformance(), nullptr);
}

TEST_F(PerformanceStorageTest, TheCutOffClearsTheLaterPointsUntilTheNextAdjustmentRestoresThem) {
  document_.task = MakeTask(kPlane, {kS, kA, kB, kF});
  const Track& track = CompleteTrack();
  Fly(track);
  FPerformance& result = Analyse();
  const std::vector<LONG> found = result.GetAchievingFixes();
  const DWORD a = static_cast<DWORD>(found[1]), b = static_cast<DWORD>(found[2]);

  ASSERT_EQ(result.SetAdjustment(GetCurrentTask(), 4, (a + b) / 2), 1);
  EXPECT_EQ(flight_->GetSummary()->GetAdjustableFix(), static_cast<LONG>((a + b) / 2));
  EXPECT_EQ(result.GetAchievingFixes(), (std::vector<LONG>{found[0], found[1], 0, 0}));
  EXPECT_EQ(result.GetPosition(2)->GetSavedCount(), 1);
  EXPECT_TRUE(result.IsAdjusted());
  // A later cut-off first takes the cleared points back.
  ASSERT_EQ(result.SetAdjustment(GetCurrentTask(), 4, b + 5), 1);
  EXPECT_EQ(result.GetAchievingFixes(), (std::vector<LONG>{found[0], found[1], found[2], 0}));
  EXPECT_EQ(result.GetPosition(2)->GetSavedCount(), 0);
  EXPECT_EQ(result.GetPosition(3)->GetSavedCount(), 1);

  // Refused: no fix, an index out of range, a point before an earlier one, one after the cut-off.
  platform::testing::ForgetShownMessageBoxes();
  EXPECT_EQ(result.SetAdjustment(GetCurrentTask(), 2, 0), 0);
  EXPECT_EQ(result.SetAdjustment(GetCurrentTask(), -1, a), 0);
  EXPECT_TRUE(Shown("PerfAns:SetAdj:E002A"));
  EXPECT_EQ(result.SetAdjustment(GetCurrentTask(), 5, a), 0);
  EXPECT_TRUE(Shown("PerfAns:SetAdj:E002B"));
  EXPECT_EQ(result.SetAdjustment(GetCurrentTask(), 1, static_cast<DWORD>(found[0]) - 1), 0);
  EXPECT_EQ(result.SetAdjustment(GetCurrentTask(), 2, b + 6), 0);
  // Taken: point 1 by hand, the cut-off applied again.
  ASSERT_EQ(result.SetAdjustment(GetCurrentTask(), 1, a + 2), 1);
  EXPECT_EQ(result.GetPositionFlags(1), kPositionAchieved | kPositionByHand);
  EXPECT_EQ(result.GetAchievingFixes(), (std::vector<LONG>{found[0], static_cast<LONG>(a + 2), found[2], 0}));

  // Analysed with the cut-off: the attempt ends there, the open point marked "a".
  const FPerformance& cut = Analyse();
  EXPECT_FALSE(cut.IsComplete());
  EXPECT_EQ(cut.GetAchievedFix(1), a + 2);
  EXPECT_EQ(cut.GetAchievedFix(3), b + 5);
  EXPECT_EQ(cut.GetPositionFlags(3), kPositionPartial | kPositionEndsAtCutOff);
  EXPECT_STREQ(cut.GetPosition(3)->GetMark(), "a");
}

TEST_F(PerformanceStorageTest, ACopyHasItsOwnPositionsAndWithoutASourceIsEmpty) {
  document_.task = MakeTask(kPlane, {kS, kA, kB, kF});
  Fly(CompleteTrack());
  FPerformance& result = Analyse(1);
  const FPerformance copy(&result);
  EXPECT_EQ(copy.GetAchievingFixes(), result.GetAchievingFixes());
  EXPECT_TRUE(copy.IsSplitAtEngineRuns());
  EXPECT_EQ(copy.GetPosition(1)->GetOwner(), &copy);
  EXPECT_EQ(copy.GetGridPoint(), result.GetGridPoint());
  EXPECT_TRUE(platform::testing::ShownMessageBoxes().empty());
  const FPerformance none(static_cast<const FPerformance*>(nullptr));
  EXPECT_TRUE(Shown("Perf:Cstr2:E001"));
  EXPECT_EQ(none.GetPositionCount(), 0);
  EXPECT_EQ(none.GetFlight(), nullptr);
}

}  // namespace
