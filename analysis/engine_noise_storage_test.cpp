// The engine noise in the flight file: both blocks read back, the summary read without the
// flight, refused values, and the engine analysis report.
#include <fstream>
#include <memory>

#include "analysis/engine_noise.h"
#include "analysis/flight_summary.h"
#include "flight/flight_file.h"
#include "flight/test_flights.h"
#include "foundation/block_buffer.h"
#include "foundation/block_descriptor.h"
#include "foundation/profile_map.h"
#include "foundation/record_format.h"
#include "foundation/test_files.h"
#include "messages/test_fuzz.h"
#include "platform/testing/file_bytes.h"
#include "platform/testing/fuzz_driver.h"
#include "tasks_ui/active_task.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

namespace {

using platform::testing::ShownMessageBoxes;

// Gives the tests one standard flight of 40 fixes, a folder for their files and the steps that
// save the flight. Many expected numbers below follow from that flight, so they change with its
// fixes.
class EngineNoiseStorageTest : public FlightTest {
 protected:
  std::string Path(const std::string& name) const { return programFolder.File(name); }

  // Call this before making the object or import that should see the settings: an FEngineNoise
  // takes its sample when it is constructed, and an import writes its report as it runs. A failed
  // load ends only this helper, not the calling test.
  void UseProfile(const std::string& text) {
    std::ofstream(Path("profile.ini"), std::ios::binary) << text << "[PATHS]\r\nReport = " << Path("report.txt") << "\r\n";
    auto profile = std::make_shared<FProfileMap>();
    ASSERT_TRUE(profile->Load(Path("profile.ini").c_str(), FALSE));
    app.SetProfile(profile);
  }

  // 40 fixes 4 s apart, loud (200) over the last ten: the engine runs at the landing.
  std::unique_ptr<CFlight> Imported(int loudValue = 200) {
    auto flight = std::make_unique<CFlight>();
    // Fix n lies at 36000 + 4n seconds, so the first loud one, fix 31, is at 36124 s or 10:02:04,
    // and fix 40 at 10:02:40.
    for (int fix = 1; fix <= 40; ++fix) {
      auto made = MakeFix(*flight, 36000 + 4 * fix, 500, 52 + fix * 1e-4);
      made->SetGridPoint(FGridPoint(400000 + fix, 200000));
      EXPECT_TRUE(flight->AddFix(std::move(made), fix > 30 ? loudValue : 5).stored);
    }
    flight->AnalyseImport(0, StatusBarProgress());
    return flight;
  }

  // Saved as "Day1.fli", the engine noise written into it.
  static bool SaveWithNoise(CFlight& flight, const std::string& path) {
    if (!flight.SaveAs(path.c_str(), GetCurrentTask(), BoxReportSink())) return false;
    // The file object is made from the flight, so SaveAs must have run before the header can be
    // read here. The noise is written only after a good header, and the file is closed either way.
    FFlightFile file(&flight);
    const bool saved = file.ReadHeader() && flight.GetEngineNoise()->Save(&file);
    file.Close();
    return saved;
  }
};

TEST_F(EngineNoiseStorageTest, BothBlocksReadBackAndTheStoredOptionsReplaceTheProfilesOnes) {
  std::unique_ptr<CFlight> flight = Imported();
  const FEngineNoise& noise = *flight->GetEngineNoise();
  // The engine still runs at the landing, so the automatic threshold is put above its 200. Nothing
  // reaches 440, and the flight therefore has no runs.
  ASSERT_EQ(noise.GetAutomaticThreshold(), 440);
  ASSERT_TRUE(SaveWithNoise(*flight, Path("Day1.fli")));
  platform::testing::ForgetShownMessageBoxes();

  // Another sample in the profile: the stored one wins.
  UseProfile("[ENGINE ANALYSIS]\r\nNoiseSample = 5\r\n");
  FFlightFile file(flight.get());
  ASSERT_TRUE(file.ReadHeader());
  FEngineNoise loaded(flight.get());
  // The new object starts with the profile's 5, so the 2 found after loading must come from the
  // file.
  ASSERT_EQ(loaded.GetSample(), 5);
  ASSERT_TRUE(loaded.Load(&file, StatusBarProgress()));
  file.Close();
  EXPECT_EQ(loaded.GetThreshold(), -1);  // stored as 0xFFFFFFFF
  EXPECT_EQ(loaded.GetSample(), 2);
  EXPECT_EQ(loaded.GetPersistence(), 10);
  EXPECT_EQ(loaded.GetCount(), 40);
  // Values are counted from 0, so this is the one of fix 40.
  EXPECT_EQ(loaded.GetValue(39), 200);
  EXPECT_EQ(loaded.GetMedian(), noise.GetMedian());
  EXPECT_EQ(loaded.GetLanding(), 200);
  EXPECT_EQ(loaded.GetLaunch(), -1);
  EXPECT_EQ(loaded.GetDuration(), noise.GetDuration());
  ASSERT_EQ(loaded.GetRuns().size(), noise.GetRuns().size());
  EXPECT_TRUE(ShownMessageBoxes().empty()) << BoxText(0);

  // A summary record is nine words, the runs (4 + 8 each) and the duration.
  FBuffer sizing(0, &file);
  const FFieldList* format = app.GetDictionary()->FindFormat("engine analysis summary");
  // This flight has no runs, so the record comes to 36 + 4 + 0 + 4 = 44 bytes.
  EXPECT_EQ(loaded.GetBufferLength(&sizing, format), 9 * 4 + 4 + 8 * static_cast<int>(noise.GetRuns().size()) + 4);
}

TEST_F(EngineNoiseStorageTest, TheFlightFileCarriesTheNoiseOnlyWhenThereIsSome) {
  std::unique_ptr<CFlight> flight = Imported();
  // SaveAs stores the noise by itself; no separate Save call is needed.
  ASSERT_TRUE(flight->SaveAs(Path("Loud.fli").c_str(), GetCurrentTask(), BoxReportSink()));
  CFlight loud(Path("Loud.fli").c_str());
  ASSERT_TRUE(loud.LoadFile(BoxReportSink(), StatusBarProgress()));
  ASSERT_NE(loud.GetEngineNoise(), nullptr);
  EXPECT_EQ(loud.GetEngineNoise()->GetCount(), 40);
  EXPECT_EQ(loud.GetEngineNoise()->GetValue(39), 200);

  CFlight quiet;
  // These fixes are added without a noise value, and the loaded flight then has no noise object at
  // all, not an empty one.
  for (int fix = 1; fix <= 5; ++fix) ASSERT_TRUE(quiet.AddFix(MakeFix(quiet, 36000 + 4 * fix, 500)).stored);
  ASSERT_TRUE(quiet.SaveAs(Path("Quiet.fli").c_str(), GetCurrentTask(), BoxReportSink()));
  CFlight loaded(Path("Quiet.fli").c_str());
  ASSERT_TRUE(loaded.LoadFile(BoxReportSink(), StatusBarProgress()));
  EXPECT_EQ(loaded.GetEngineNoise(), nullptr);
}

TEST_F(EngineNoiseStorageTest, TheSummaryIsReadFromTheFileWithoutTheFlight) {
  std::unique_ptr<CFlight> flight = Imported();
  ASSERT_TRUE(SaveWithNoise(*flight, Path("Day1.fli")));
  const FStringMap summary = FEngineNoise::ReadFileSummary(Path("Day1.fli").c_str());
  // The stored -1 means automatic; the level it led to is kept separately as the active one.
  EXPECT_EQ(summary.GetValue("threshold"), "-1");
  EXPECT_EQ(summary.GetValue("active"), "440");
  EXPECT_EQ(summary.GetValue("background"), "40");
  EXPECT_EQ(summary.GetValue("launch"), "");  // never worked out
  EXPECT_EQ(summary.GetValue("starts"), "0");
  EXPECT_EQ(summary.GetValue("duration"), "0");

  // A flight file without engine blocks, and no file at all, give an empty map.
  CFlight quiet;
  for (int fix = 1; fix <= 5; ++fix) ASSERT_TRUE(quiet.AddFix(MakeFix(quiet, 36000 + 4 * fix, 500)).stored);
  ASSERT_TRUE(quiet.SaveAs(Path("Day2.fli").c_str(), GetCurrentTask(), BoxReportSink()));
  EXPECT_TRUE(FEngineNoise::ReadFileSummary(Path("Day2.fli").c_str()).IsEmpty());
  EXPECT_TRUE(FEngineNoise::ReadFileSummary(Path("none.fli").c_str()).IsEmpty());
  // Another kind of file is refused.
  WriteBytes(Path("other.fli"), std::string("XX\x01\x00\x02\x00\x03\x00", 8) + std::string(200, '\0'));
  // The file exists and holds 208 bytes, so the empty map comes from its contents, not from a
  // missing file.
  EXPECT_TRUE(FEngineNoise::ReadFileSummary(Path("other.fli").c_str()).IsEmpty());
}

TEST_F(EngineNoiseStorageTest, ValuesOutsideZeroTo999AreRefusedAsDamage) {
  // 1000 is the first value above the range. Each side of the range has its own report code, which
  // shows which check refused the value.
  const struct {
    int value;
    const char* site;
  } cases[] = {{1000, "EngnNse:ExtFrm:014B"}, {-3, "EngnNse:ExtFrm:014A"}};
  for (const auto& c : cases) {
    std::unique_ptr<CFlight> flight = Imported();
    ASSERT_TRUE(flight->SaveAs(Path("Day1.fli").c_str(), GetCurrentTask(), BoxReportSink()));
    FFlightFile file(flight.get());
    ASSERT_TRUE(file.ReadHeader());
    // Without a flight, nothing bounds the count: the values alone are refused.
    FEngineNoise written(nullptr);
    // The bad value stands between two good ones. Save accepts it; the range is checked on
    // loading.
    for (int value : {5, c.value, 7}) written.Append(value);
    ASSERT_TRUE(written.Save(&file));
    platform::testing::ForgetShownMessageBoxes();
    FEngineNoise loaded(nullptr);
    EXPECT_FALSE(loaded.Load(&file, StatusBarProgress())) << c.site;
    file.Close();
    EXPECT_NE(BoxText(0).find(c.site), std::string::npos) << BoxText(0);
  }
  // With the flight, more values than fixes is damage too.
  std::unique_ptr<CFlight> flight = Imported();
  // This makes 41 values for 40 fixes, which saving accepts and loading with the flight refuses.
  flight->GetEngineNoise()->Append(5);
  ASSERT_TRUE(SaveWithNoise(*flight, Path("Day1.fli")));
  platform::testing::ForgetShownMessageBoxes();
  FFlightFile file(flight.get());
  ASSERT_TRUE(file.ReadHeader());
  FEngineNoise loaded(flight.get());
  EXPECT_FALSE(loaded.Load(&file, StatusBarProgress()));
  file.Close();
  EXPECT_NE(BoxText(0).find("EngnNse:ExtFrm:E013"), std::string::npos) << BoxText(0);
}

TEST_F(EngineNoiseStorageTest, DamagedEngineBlocksAreReadOrRefusedWithAReport) {
  std::unique_ptr<CFlight> flight = Imported();
  ASSERT_TRUE(SaveWithNoise(*flight, Path("Day1.fli")));
  const std::vector<std::string> seeds = {ReadAll(Path("Day1.fli"))};
  const auto result = messages_testing::FuzzReader(seeds, [&](const std::string& input) {
    platform::testing::WriteBytes(Path("fuzz.fli"), input);
    // The result is ignored: the call only has to get through damaged input.
    FEngineNoise::ReadFileSummary(Path("fuzz.fli").c_str());
    FFlightFile file(flight.get());
    // The object was made from the flight, whose file is Day1.fli, so it must be pointed at the
    // damaged copy before the header is read.
    file.TakePath(Path("fuzz.fli").c_str());
    if (!file.ReadHeader()) return messages_testing::Verdict(false);
    // A block whose name was damaged is not found: no engine data, as in an older file.
    const bool present = !file.FindBlockAt(2, FBlockDescriptor(231, "engine noise data")).PointsNowhere() &&
                         !file.FindBlockAt(3, FBlockDescriptor(232, "engine analysis summary")).PointsNowhere();
    FEngineNoise noise(flight.get());
    const bool loaded = noise.Load(&file, StatusBarProgress());
    file.Close();
    // Load may fail merely because a block is missing, so that case counts as accepted. A failure
    // with both blocks found is passed on as a refusal.
    return messages_testing::Verdict(loaded || !present);
  }, 300);
  EXPECT_TRUE(result.failures.empty()) << result.Describe();
}

TEST_F(EngineNoiseStorageTest, TheReportHoldsTheStatisticsRunsAndMarkedFixes) {
  // The fixed threshold of 100 replaces the automatic 440, so the ten fixes at 200 form one run.
  // The profile must be set before Imported, whose analysis writes the report.
  UseProfile("[REPORTS]\r\nAnalysis = engine\r\n[ENGINE ANALYSIS]\r\nNoiseThreshold = 100\r\n");
  std::ofstream(Path("report.txt"));  // reports go only into a report file the user made
  std::unique_ptr<CFlight> flight = Imported();
  const std::string report = ReadAll(Path("report.txt"));
  // The run covers nine steps of 4 s, from fix 31 to fix 40, hence 00:00:36. A star marks a fix
  // whose noise reaches the threshold.
  for (const char* part : {"Engine Analysis -", "Median: 6", "Background: 40", "Threshold: 100", "Starts: 1",
                           "----range---- --time-- --durn-- median", "--fix- --time-- noise",
                           "000031 000040 10:02:04 00:00:36    200", "000040 10:02:40   200*",
                           "000030 10:02:00     5", "End of Engine Analysis Report"})
    EXPECT_NE(report.find(part), std::string::npos) << part << "\n" << report;
  // The text sought above would also match a starred line, so the absence of the star needs its
  // own check.
  EXPECT_EQ(report.find("000030 10:02:00     5*"), std::string::npos);
}

}  // namespace
