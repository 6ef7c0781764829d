// The track analysis in the flight file: the four blocks read back as written, are written once
// per file, go whole into a new file, and damaged blocks are refused with a coded report.
#include <cctype>
#include <cstring>
#include <fstream>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "analysis/drifting_circles_test_support.h"
#include "analysis/igc_test_fixes.h"
#include "analysis/igc_test_flight.h"
#include "analysis/track_analysis.h"
#include "analysis/track_analysis_test_support.h"
#include "analysis/wind_average.h"
#include "analysis/wind_estimate.h"
#include "flight/flight_file.h"
#include "foundation/block_buffer.h"
#include "foundation/block_descriptor.h"
#include "foundation/profile_map.h"
#include "foundation/test_files.h"
#include "messages/test_fuzz.h"
#include "platform/testing/file_bytes.h"
#include "platform/testing/fuzz_driver.h"
#include "tasks_ui/active_task.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

namespace {

using platform::testing::ShownMessageBoxes;

class TrackAnalysisStorageTest : public FlightTest {
 protected:
  void SetUp() override {
    FlightTest::SetUp();
    flight = std::make_unique<CFlight>();
    fixes = FlyDriftingCircles(*flight);
    range = FFlightRange(1, static_cast<DWORD>(fixes), flight.get());
    analysis = std::make_unique<FTrackAnalysis>(range);
    ASSERT_EQ(analysis->Analyse(10, 35.0, 30.0, 0.25, BoxReportSink(), StatusBarProgress()), 1);
  }
  std::string Path(const std::string& name) const { return programFolder.File(name); }
  // The flight saved under the name, its file open for the analysis's blocks.
  std::unique_ptr<FFlightFile> Saved(const std::string& name) {
    EXPECT_TRUE(flight->SaveAs(Path(name).c_str(), GetCurrentTask(), BoxReportSink()));
    auto file = std::make_unique<FFlightFile>(flight.get());
    EXPECT_TRUE(file->ReadHeader());
    platform::testing::ForgetShownMessageBoxes();  // the saved-as notice
    return file;
  }
  std::unique_ptr<FFlightFile> Opened(const std::string& name) {
    auto file = std::make_unique<FFlightFile>(flight.get());
    file->TakePath(Path(name).c_str());
    EXPECT_TRUE(file->ReadHeader());
    return file;
  }
  std::uintmax_t Size(const std::string& name) const { return std::filesystem::file_size(Path(name)); }

  std::unique_ptr<CFlight> flight;
  LONG fixes = 0;
  FFlightRange range;
  std::unique_ptr<FTrackAnalysis> analysis;
};

TEST_F(TrackAnalysisStorageTest, AllFourBlocksReadBackAsWritten) {
  // Altitudes are stored to the metre, halves away from zero.
  analysis->GetTour().SetDecimalAt(0, kTourAltitude, 123.5);
  analysis->GetTour().SetDecimalAt(1, kTourAltitude, -0.5);
  {
    auto file = Saved("Day1.fli");
    ASSERT_EQ(analysis->Save(file.get()), 1);
    EXPECT_TRUE(analysis->TestFlags(kTrackSaved, FALSE));
    file->Close();
  }
  FTrackAnalysis loaded(range);
  {
    auto file = Opened("Day1.fli");
    ASSERT_EQ(loaded.Load(file.get(), BoxReportSink(), StatusBarProgress()), 1);
    file->Close();
  }
  EXPECT_TRUE(ShownMessageBoxes().empty()) << BoxText(0);
  EXPECT_TRUE(loaded.TestFlags(kTrackAnalysisComplete | kTrackLoaded, FALSE));
  EXPECT_EQ(loaded.GetAveragerPeriod(), 10);
  EXPECT_EQ(loaded.GetPass1Spread(), 35.0);
  EXPECT_EQ(loaded.GetPass2Spread(), 30.0);
  EXPECT_EQ(loaded.GetZeroWindFactor(), 0.25);
  EXPECT_EQ(loaded.GetCalculation().GetRowCount(), 0);  // never stored
  // The "Analysis" rows byte for byte.
  const FStructureArray& rows = loaded.GetAnalysis();
  ASSERT_EQ(rows.GetRowCount(), fixes);
  EXPECT_EQ(rows.GetDisplayName(), "Analysis");
  EXPECT_EQ(std::memcmp(rows.GetBlock(), analysis->GetAnalysis().GetBlock(), static_cast<size_t>(rows.GetSize())), 0);
  // The tour: points as they were, altitudes rounded.
  const FStructureArray& tour = loaded.GetTour();
  ASSERT_EQ(tour.GetRowCount(), fixes);
  EXPECT_EQ(tour.GetDecimal(0, kTourAltitude), 124.0);
  EXPECT_EQ(tour.GetDecimal(1, kTourAltitude), -1.0);
  EXPECT_EQ(tour.GetDecimal(50, kTourAltitude), 500.0);
  // Stored to the metre.
  EXPECT_NEAR(tour.GetGridPoint(50, kTourPoint).GetX(), analysis->GetTour().GetGridPoint(50, kTourPoint).GetX(), 0.5);
  EXPECT_NEAR(tour.GetGridPoint(50, kTourPoint).GetY(), analysis->GetTour().GetGridPoint(50, kTourPoint).GetY(), 0.5);
  // The interpolations: one polyline per row, the last holding its fix alone.
  const std::vector<FGridPolyline> read = InterpolationCopies(loaded);
  const std::vector<FGridPolyline> written = InterpolationCopies(*analysis);
  ASSERT_EQ(read.size(), written.size());
  for (size_t k = 0; k < read.size(); ++k) {
    const FGridPolyline& line = read[k];
    ASSERT_EQ(line.GetCount(), written[k].GetCount()) << k;
    for (int i = 0; i < line.GetCount(); ++i) EXPECT_EQ(line.GetAt(i), written[k].GetAt(i)) << k;
  }
  EXPECT_EQ(read.back().GetCount(), 1);
  // The pass-2 estimates, and the averages rebuilt from them give each fix the same wind.
  ASSERT_GT(analysis->GetPass2Estimates().GetCount(), 0);
  ASSERT_EQ(loaded.GetPass2Estimates().GetCount(), analysis->GetPass2Estimates().GetCount());
  EXPECT_EQ(loaded.GetPass2Estimates().GetEstimateAt(0)->GetFlags(), analysis->GetPass2Estimates().GetEstimateAt(0)->GetFlags());
  ASSERT_EQ(loaded.GetPass2Averages().GetCount(), analysis->GetPass2Averages().GetCount());
  for (int row : {0, 90, static_cast<int>(fixes) - 1}) {
    EXPECT_NEAR(loaded.GetWindVector(row)->GetMagnitude(), analysis->GetWindVector(row)->GetMagnitude(), 1e-9) << row;
    EXPECT_NEAR(loaded.GetWindVector(row)->GetAngleValue(), analysis->GetWindVector(row)->GetAngleValue(), 1e-9) << row;
  }
}

TEST_F(TrackAnalysisStorageTest, AnAnalysisIsWrittenOncePerFileAndWholeIntoANewOne) {
  const auto before = [&] {
    auto file = Saved("Day1.fli");
    file->Close();
    return Size("Day1.fli");
  }();
  {
    auto file = Opened("Day1.fli");
    ASSERT_EQ(analysis->Save(file.get()), 1);
    file->Close();
  }
  const auto once = Size("Day1.fli");
  EXPECT_GT(once, before);
  {
    auto file = Opened("Day1.fli");
    ASSERT_EQ(analysis->Save(file.get()), 1);  // nothing to write
    file->Close();
  }
  EXPECT_EQ(Size("Day1.fli"), once);
  // A loaded analysis saved to its own file writes nothing either.
  FTrackAnalysis loaded(range);
  {
    auto file = Opened("Day1.fli");
    ASSERT_EQ(loaded.Load(file.get(), BoxReportSink(), StatusBarProgress()), 1);
    ASSERT_EQ(loaded.Save(file.get()), 1);
    file->Close();
  }
  EXPECT_EQ(Size("Day1.fli"), once);
  // The same file made anew by Save As gets the blocks again.
  {
    auto file = Saved("Day1.fli");
    ASSERT_EQ(analysis->Save(file.get()), 1);
    file->Close();
  }
  EXPECT_EQ(Size("Day1.fli"), once);
  // Saved as another file, the loaded analysis goes whole into it.
  {
    auto file = Saved("Copy.fli");
    ASSERT_EQ(loaded.Save(file.get()), 1);
    file->Close();
  }
  FTrackAnalysis copy(range);
  auto file = Opened("Copy.fli");
  EXPECT_EQ(copy.Load(file.get(), BoxReportSink(), StatusBarProgress()), 1);
  file->Close();
  EXPECT_TRUE(ShownMessageBoxes().empty()) << BoxText(0);
}

TEST_F(TrackAnalysisStorageTest, MissingBlocksLoadNothingWithoutAMessageAndABadTourIsReported) {
  {
    auto file = Saved("Plain.fli");
    FTrackAnalysis none(range);
    EXPECT_EQ(none.Load(file.get(), BoxReportSink(), StatusBarProgress()), 0);
    EXPECT_EQ(none.GetFlags(), 0u);
    file->Close();
  }
  EXPECT_TRUE(ShownMessageBoxes().empty()) << BoxText(0);

  // A tour of one row fewer than the analysis's fixes belongs to no analysis of this flight.
  ASSERT_TRUE(analysis->GetTour().SetRowCount(fixes - 1));
  auto file = Saved("Short.fli");
  ASSERT_EQ(analysis->Save(file.get()), 1);
  FTrackAnalysis loaded(range);
  EXPECT_EQ(loaded.Load(file.get(), BoxReportSink(), StatusBarProgress()), 0);
  file->Close();
  ASSERT_EQ(ShownMessageBoxes().size(), 1u) << BoxText(0) << BoxText(1);
  EXPECT_NE(BoxText(0).find("TrkAnlys:LoadTour:E004"), std::string::npos) << BoxText(0);
  EXPECT_TRUE(loaded.TestFlags(kTrackPass1Done | kTrackPass2Done | kTrackInterpolated, FALSE)) << loaded.GetFlags();
  EXPECT_FALSE(loaded.TestFlags(kTrackTourDone, TRUE));
  EXPECT_FALSE(loaded.TestFlags(kTrackLoaded, TRUE));
}

TEST_F(TrackAnalysisStorageTest, DamagedAnalysisBlocksAreReadOrRefusedWithAReport) {
  {
    auto file = Saved("Day1.fli");
    ASSERT_EQ(analysis->Save(file.get()), 1);
    file->Close();
  }
  const std::vector<std::string> seeds = {ReadAll(Path("Day1.fli"))};
  const auto result = messages_testing::FuzzReader(seeds, [&](const std::string& input) {
    platform::testing::WriteBytes(Path("fuzz.fli"), input);
    FFlightFile file(flight.get());
    file.TakePath(Path("fuzz.fli").c_str());
    if (!file.ReadHeader()) return messages_testing::Verdict(false);
    // A block or format whose name was damaged is not found: no analysis, as in an older file.
    bool present = true;
    for (const auto& [kind, id, name] : {std::tuple{4, 240, "track analysis block"}, std::tuple{4, 241, "wind estimate"},
                                         std::tuple{3, 251, "smooth tour block"},
                                         std::tuple{3, 250, "track interpolation block"}})
      present = present && !file.FindBlockAt(kind, FBlockDescriptor(id, name)).PointsNowhere() && file.FindFormat(name);
    FTrackAnalysis loaded(range);
    const bool read = loaded.Load(&file, BoxReportSink(), StatusBarProgress());
    file.Close();
    return messages_testing::Verdict(read || !present);
  }, 300);
  EXPECT_TRUE(result.failures.empty()) << result.Describe();
}

// A real flight (the sample IGC file, fixes on a local plane): the analysis read back from its
// flight file joins every fix once, and the load writes the turn, wind and interpolation
// reports with the stored figures.
TEST_F(FlightTest, ARealFlightsAnalysisComesBackFromItsFileWithTheLoadReports) {
  const std::filesystem::path igc = std::filesystem::path(SKORVELAN_SOURCE_DIR "/import/testdata/real") / "0asljd01.igc";
  if (!std::filesystem::exists(igc)) FAIL() << "no sample IGC file at " << igc;
  const std::vector<IgcFix> fixes = ReadIgcFixes(igc);
  const LocalPlane plane{fixes[0].latitude, fixes[0].longitude};
  CFlight flight;
  AddIgcFixes(flight, fixes, plane);
  flight.AnalyseImport(0, StatusBarProgress());
  flight.AnalyseThermals(GetCurrentTask(), BoxReportSink(), StatusBarProgress());  // runs the track analysis first
  FTrackAnalysis* analysis = flight.GetTrackAnalysis();
  ASSERT_TRUE(analysis && analysis->TestFlags(kTrackAnalysisComplete, FALSE));
  const std::string path = programFolder.File("Real.fli");
  ASSERT_TRUE(flight.SaveAs(path.c_str(), GetCurrentTask(), BoxReportSink()));
  {
    FFlightFile file(&flight);
    ASSERT_TRUE(file.ReadHeader());
    ASSERT_EQ(analysis->Save(&file), 1);
    file.Close();
  }
  const std::string report = programFolder.File("report.txt");
  std::ofstream(programFolder.File("profile.ini"), std::ios::binary)
      << "[REPORTS]\r\nAnalysis = track,wind,inter\r\n[PATHS]\r\nReport = " << report << "\r\n";
  auto profile = std::make_shared<FProfileMap>();
  ASSERT_TRUE(profile->Load(programFolder.File("profile.ini").c_str(), FALSE));
  app.SetProfile(profile);
  std::ofstream{report};
  platform::testing::ForgetShownMessageBoxes();

  FTrackAnalysis loaded(flight.GetFlightRange());
  FFlightFile file(&flight);
  file.TakePath(path.c_str());
  ASSERT_TRUE(file.ReadHeader());
  ASSERT_EQ(loaded.Load(&file, BoxReportSink(), StatusBarProgress()), 1);
  file.Close();
  EXPECT_TRUE(ShownMessageBoxes().empty()) << BoxText(0);
  // Joined in order, the interpolations pass through every fix of the flying range once.
  const FFlightRange flying = flight.GetFlightRange();
  const std::vector<FGridPolyline> lines = InterpolationCopies(loaded);
  ASSERT_EQ(lines.size(), static_cast<size_t>(flying.GetHigh() - flying.GetLow() + 1));
  FFixCursor fix(&flight, static_cast<LONG>(flying.GetLow()));
  for (const FGridPolyline& line : lines) {
    ASSERT_GE(line.GetCount(), 1);
    EXPECT_NEAR(line.GetAt(0).GetX(), fix.GetGridPoint().GetX(), 1e-6) << fix.GetRecordNumber();
    EXPECT_NEAR(line.GetAt(0).GetY(), fix.GetGridPoint().GetY(), 1e-6) << fix.GetRecordNumber();
    fix.Next();
  }
  // The same wind everywhere, from the estimates read back.
  ASSERT_GT(loaded.GetPass2Averages().GetCount(), 0);
  for (int row = 0; row < loaded.GetAnalysis().GetRowCount(); row += 500)
    EXPECT_NEAR(loaded.GetWindVector(row)->GetMagnitude(), analysis->GetWindVector(row)->GetMagnitude(), 1e-9) << row;
  const std::string text = ReadAll(report);
  for (const char* part : {"Wind Analysis -", "Pass: 1 Averager: 0 Max: 60 Spread:   0.0 Factor:  0.00",
                           "End of Wind Analysis Report", "Turn Analysis -", "Smoother: 120 Averager: 10",
                           "End of Turn Analysis Report", "Track Interpolations -", "End of Track Interpolation Report"})
    EXPECT_NE(text.find(part), std::string::npos) << part;
  // The turn report holds one line per row under its heading.
  const std::string heading = FTrackAnalysis::GetTurnReportHeader().GetString();
  const size_t at = text.find(heading);
  ASSERT_NE(at, std::string::npos);
  size_t rows = 0;
  for (size_t line = text.find('\n', at) + 1; line < text.size() && std::isdigit(static_cast<unsigned char>(text[line]));
       line = text.find('\n', line) + 1)
    ++rows;
  EXPECT_EQ(rows, lines.size());
}

}  // namespace
