// The flight file: the bytes of a new file, Save As and its messages, the round trip of every
// fix and header value, Save in place, old files, missing blocks and damaged files.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "flight/fix_cursor.h"
#include "flight/fix_record.h"
#include "flight/flight_file.h"
#include "flight/flight_range.h"
#include "flight/string_ids.h"
#include "flight/test_flights.h"
#include "foundation/profile_map.h"
#include "foundation/test_block_files.h"
#include "foundation/test_files.h"
#include "geo/projection.h"
#include "tasks_ui/active_task.h"
#include "messages/test_fuzz.h"
#include "graphics/test_application.h"
#include "messages/test_report_sink.h"
#include "platform/sys/fault_points.h"
#include "platform/testing/fault_runs.h"
#include "platform/testing/file_bytes.h"
#include "platform/testing/fuzz_driver.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

namespace {

using platform::testing::ShownMessageBoxes;

LONG Le32At(const std::string& bytes, size_t at) {
  LONG value;
  std::memcpy(&value, bytes.data() + at, 4);
  return value;
}
WORD Le16At(const std::string& bytes, size_t at) { return static_cast<WORD>(Le32At(bytes, at) & 0xFFFF); }

class FlightFileTest : public FlightTest {
 protected:
  std::string Path(const std::string& name) const { return programFolder.File(name); }

  static std::unique_ptr<CFlight> Imported(LONG n, const std::string& source) { return ImportedFlight(n, source); }

  // The header text, whole altitude offset and fix count of the flight the file holds.
  static std::string Held(const std::string& path) {
    CFlight loaded(path.c_str());
    if (!loaded.LoadFile(BoxReportSink(), StatusBarProgress())) return "unreadable";
    return std::string(loaded.IsDamaged() ? "damaged " : "") + loaded.GetHeaderText().str() + " " +
           std::to_string(static_cast<int>(loaded.GetAltitudeOffset())) + " " + std::to_string(loaded.CountRecords());
  }

  // The save ended at each of its file calls in the program folder in turn, then failed there
  // with EIO, the file put back to old before each: what state() sees is before or after once
  // the save was ended, before once it failed (and the save answers 0 when refusesWhenFailing).
  // The number of the first call past the save's last.
  int EndAndFailAtEveryCall(const std::string& file, const std::string& old, const std::function<bool()>& save,
                            const std::function<std::string()>& state, const std::string& before,
                            const std::string& after, bool refusesWhenFailing = true) {
    const std::string folder = programFolder.Path();
    int k = 1;
    for (;; ++k) {
      platform::testing::WriteBytes(file, old);
      const bool ended = platform::testing::EndsAtCall(k, folder.c_str(), [&] { save(); });
      const std::string now = state();
      EXPECT_TRUE(now == before || now == after) << "killed at call " << k << ": " << now;
      if (!ended) break;
    }
    for (int failing = 1; failing < k; ++failing) {
      platform::testing::WriteBytes(file, old);
      platform::fault_points::Arm(failing, EIO, folder.c_str());
      const bool saved = save();
      platform::fault_points::Disarm();
      if (refusesWhenFailing) {
        EXPECT_FALSE(saved) << failing;
      }
      EXPECT_EQ(state(), before) << "failed at call " << failing;
    }
    // The ended saves' work files (and anything kept beside them) are gone.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      EXPECT_EQ(entry.path().filename().string().find(".part"), std::string::npos) << entry.path();
    return k;
  }
};

TEST_F(FlightFileTest, ANewFileHasItsHeadersAnchorsAndBlocksInPlace) {
  std::unique_ptr<CFlight> flight = Imported(171, Path("Day1.IGC"));
  ASSERT_TRUE(flight->SaveAs(Path("Day1.IGC").c_str(), GetCurrentTask(), BoxReportSink()));
  const std::string bytes = ReadAll(Path("Day1.fli"));
  ASSERT_GT(bytes.size(), 168u + 2 * 4090);
  EXPECT_EQ(bytes.substr(0, 8), std::string("FI\x01\x00\x02\x00\x03\x00", 8));
  EXPECT_EQ(Le16At(bytes, 8), 170);   // slots
  EXPECT_EQ(Le16At(bytes, 10), 24);   // record size
  EXPECT_EQ(Le32At(bytes, 30), 104);  // the anchor table
  // The flight header at 42.
  EXPECT_EQ(Le16At(bytes, 42), 0);
  EXPECT_EQ(Le32At(bytes, 44), -1);  // no header text
  EXPECT_EQ(Le32At(bytes, 48), 0);
  EXPECT_GT(Le32At(bytes, 52), 168);  // the summary block
  for (size_t slot : {56u, 64u}) EXPECT_EQ(Le32At(bytes, slot + 4), -1) << slot;
  EXPECT_EQ(Le16At(bytes, 72), 100);
  EXPECT_EQ(Le16At(bytes, 74), 1);
  EXPECT_EQ(bytes.substr(76, 8), "00000000");
  EXPECT_EQ(Le32At(bytes, 88), 0);  // time shift
  // The fix blocks: linked from the chain head, after 168, 4090 bytes each with 170 fixes.
  const LONG first = Le32At(bytes, 8 + 26 + 4);
  EXPECT_EQ(Le16At(bytes, 8 + 26), 5);
  EXPECT_EQ(Le16At(bytes, 8 + 28), 4090);
  EXPECT_GE(first, 168);
  EXPECT_EQ(Le16At(bytes, static_cast<size_t>(first) + 8), 170);
  EXPECT_EQ(Le32At(bytes, static_cast<size_t>(first) + 10 + kFixLatitude), 3090000);
  EXPECT_EQ(Le32At(bytes, static_cast<size_t>(first) + 10 + kFixLongitude), -75000);
  const LONG second = Le32At(bytes, static_cast<size_t>(first) + 4);
  EXPECT_GT(second, first);
  EXPECT_EQ(Le16At(bytes, static_cast<size_t>(second) + 8), 1);
}

TEST_F(FlightFileTest, SaveAsForcesOnlyTheExtensionAndTellsWhereTheFlightWent) {
  std::unique_ptr<CFlight> flight = Imported(3, Path("Day1.IGC"));
  ASSERT_TRUE(flight->SaveAs(Path("Day1.IGC").c_str(), GetCurrentTask(), BoxReportSink()));
  EXPECT_EQ(flight->GetPathName(), Path("Day1.fli").c_str());
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(BoxText(0), "I0120  Flight 'Day1.IGC' saved as file '" + Path("Day1.fli") + "'");
  EXPECT_EQ(flight->GetModifiedFlags(), 0u);
  EXPECT_EQ(flight->GetFilePath(), Path("Day1.fli").c_str());

  ASSERT_TRUE(flight->SaveAs(Path("abc").c_str(), GetCurrentTask(), BoxReportSink()));
  EXPECT_EQ(flight->GetPathName(), Path("abc.fli").c_str());
  EXPECT_FALSE(ReadAll(Path("abc.fli")).empty());
  EXPECT_TRUE(ReadAll(Path("abc.fli.~new")).empty());  // no work file left behind

  ASSERT_TRUE(flight->Save(GetCurrentTask(), BoxReportSink()));
  EXPECT_EQ(BoxText(2), "I0122  Changes to flight 'abc.fli' have been saved");
  EXPECT_FALSE(flight->SaveAs(CString(), GetCurrentTask(), BoxReportSink()));
  EXPECT_TRUE(HasBox("'Fli:SavAs:E001'"));
}

// Save and Save As tell of what they did only through the sink they are handed: the document
// that saved shows the box.
TEST_F(FlightFileTest, SavingReportsIntoTheSinkItIsHanded) {
  std::unique_ptr<CFlight> flight = Imported(3, Path("Day1.IGC"));
  messages_testing::RecordingReportSink reports;
  ASSERT_TRUE(flight->SaveAs(Path("abc").c_str(), GetCurrentTask(), reports));
  ASSERT_TRUE(flight->Save(GetCurrentTask(), reports));
  EXPECT_TRUE(ShownMessageBoxes().empty());
  ASSERT_EQ(reports.ReportIds(), (std::vector<UINT>{kIdsSavedAsFile, kIdsChangesSaved}));
  EXPECT_EQ(reports.reports[0].Severity, FReportSeverity::kInformation);
  const auto texts = [&reports](size_t i) {
    std::vector<std::string> arguments;
    for (const CString& argument : reports.reports[i].Arguments) arguments.emplace_back(argument.GetString());
    return arguments;
  };
  EXPECT_EQ(texts(0), (std::vector<std::string>{"Flight 'Day1.IGC'", Path("abc.fli")}));
  EXPECT_EQ(texts(1), std::vector<std::string>{"flight 'abc.fli'"});
}

TEST_F(FlightFileTest, AFailedSaveAsKeepsTheFlightOnItsOwnFile) {
  std::unique_ptr<CFlight> flight = Imported(400, Path("Day1.IGC"));
  ASSERT_TRUE(flight->SaveAs(Path("abc").c_str(), GetCurrentTask(), BoxReportSink()));
  std::filesystem::create_directory(Path("taken.fli"));
  // A folder that does not exist (nothing written), and a target the rename cannot replace
  // (everything written to the work file first).
  for (const std::string& target : {Path("missing/Day1"), Path("taken")}) {
    flight->SetModified(kModifiedTakeOffAltitude);
    EXPECT_FALSE(flight->SaveAs(target.c_str(), GetCurrentTask(), BoxReportSink())) << target;
    EXPECT_EQ(flight->GetPathName(), Path("abc.fli").c_str()) << target;
    EXPECT_EQ(flight->GetFileName(), "abc.fli") << target;
    EXPECT_EQ(flight->GetModifiedFlags(), static_cast<DWORD>(kModifiedTakeOffAltitude)) << target;
  }
  EXPECT_FALSE(std::filesystem::exists(Path("missing")));
  EXPECT_TRUE(std::filesystem::is_directory(Path("taken.fli")));
  // The pilot's file and the real cause, not a work file and a read-only file.
  EXPECT_TRUE(HasBox("E0352  Save error - '" + Path("taken.fli") + "' was not replaced")) << BoxTexts().back();
  EXPECT_TRUE(HasBox("Cause: 'Is a directory'")) << BoxTexts().back();
  EXPECT_FALSE(HasBox(".part"));

  // File > Save then writes the flight's own file, whole.
  flight->SetAltitudeOffset(25);
  ASSERT_TRUE(flight->Save(GetCurrentTask(), BoxReportSink()));
  CFlight loaded(Path("abc.fli").c_str());
  ASSERT_TRUE(loaded.LoadFile(BoxReportSink(), StatusBarProgress()));
  EXPECT_EQ(loaded.CountRecords(), 400);
  EXPECT_EQ(FixRecordBytes(loaded), FixRecordBytes(*flight));
  EXPECT_EQ(loaded.GetAltitudeOffset(), 25);
}

TEST_F(FlightFileTest, AThousandFixesReadBackByteForByte) {
  std::unique_ptr<CFlight> flight = Imported(1000, Path("Day1.IGC"));
  flight->SetHeaderText("Pilot: A. Wing\r\nGlider Type: ASW 20\r\n");
  flight->SetGpsDatum(32);
  flight->SetProjectionId(3);
  flight->SetDate(FDate::FromNumbers(29, 5, 2016));
  flight->SetFlightFlags(kFlightGeoValid | kFlightPressureAltitudes);
  flight->SetAltitudeOffset(-12.25);
  ASSERT_TRUE(flight->SaveAs(Path("Day1.IGC").c_str(), GetCurrentTask(), BoxReportSink()));

  CFlight loaded(Path("Day1.fli").c_str());
  ASSERT_TRUE(loaded.LoadFile(BoxReportSink(), StatusBarProgress()));
  EXPECT_EQ(loaded.CountRecords(), 1000);
  EXPECT_EQ(FixRecordBytes(loaded), FixRecordBytes(*flight));
  EXPECT_EQ(loaded.GetHeaderText(), flight->GetHeaderText());
  EXPECT_EQ(loaded.GetGpsDatum(), 32);
  EXPECT_EQ(loaded.GetProjectionId(), 3);
  EXPECT_EQ(loaded.GetDate().GetDigits(), "20160529");
  EXPECT_EQ(loaded.GetFlightFlags(), kFlightGeoValid | kFlightPressureAltitudes);
  EXPECT_EQ(loaded.GetAltitudeOffset(), -12.25);
  EXPECT_EQ(loaded.GetAuditAction(), kAuditImported);
  EXPECT_EQ(loaded.GetAuditSource(), Path("Day1.IGC").c_str());
  EXPECT_EQ(loaded.GetAuditVersion(), "Skorvelan 2.3.0");
  EXPECT_EQ(loaded.GetAuditTimeStamp(), "10:00:00 01/06/2016");
  EXPECT_EQ(loaded.GetModifiedFlags(), 0u);
  EXPECT_EQ(loaded.GetFilePath(), Path("Day1.fli").c_str());
  // Bounds come from the blocks as they are read.
  loaded.ComputeBounds();
  EXPECT_EQ(loaded.GetBoundingGridRect().Left(), 400000);
  EXPECT_EQ(loaded.GetBoundingGridRect().Right(), 400999);
  // The summary comes back with the file; the other analyses are not in it yet.
  EXPECT_FALSE(HasBox("'Fli:ReadAns:E001'"));
  EXPECT_EQ(loaded.GetFlightRange().GetLow(), flight->GetFlightRange().GetLow());
  EXPECT_EQ(loaded.GetFlightRange().GetHigh(), flight->GetFlightRange().GetHigh());
  ASSERT_NE(loaded.GetTask(), nullptr);
}

// File > Save writes the whole file anew, as Save As does: nothing of the old file is kept in
// place (a mark in its first block is gone), and the header takes the fields the flight owns.
TEST_F(FlightFileTest, SaveWritesTheWholeFileAndTheHeaderFieldsItOwns) {
  std::unique_ptr<CFlight> flight = Imported(200, Path("Day1.IGC"));
  ASSERT_TRUE(flight->SaveAs(Path("Day1.IGC").c_str(), GetCurrentTask(), BoxReportSink()));
  CFlight loaded(Path("Day1.fli").c_str());
  ASSERT_TRUE(loaded.LoadFile(BoxReportSink(), StatusBarProgress()));
  const std::string before = ReadAll(Path("Day1.fli"));
  const LONG first = Le32At(before, 8 + 26 + 4);
  PatchFile(Path("Day1.fli"), first + 10 + 22, std::string("\x5A", 1));
  ASSERT_TRUE(loaded.AddFix(MakeFix(loaded, 50000, 700)).stored);
  loaded.SetProjectionId(7);
  loaded.SetFlightFlags(kFlightGeoValid | kFlightGridValid);
  loaded.SetAltitudeOffset(3.5);
  loaded.SetTimeShift(-60);
  ASSERT_TRUE(loaded.Save(GetCurrentTask(), BoxReportSink()));
  const std::string after = ReadAll(Path("Day1.fli"));
  const LONG rewritten = Le32At(after, 8 + 26 + 4);
  EXPECT_EQ(after[static_cast<size_t>(rewritten) + 10 + 22], before[static_cast<size_t>(first) + 10 + 22]);
  // The header's words that are neither links (2, 10, 18) nor the flight's own fields.
  for (size_t i : {0u, 1u, 6u, 7u, 8u, 9u, 14u, 15u, 16u, 17u, 22u, 23u, 24u, 25u, 26u, 27u, 28u, 29u, 30u, 31u, 34u,
                   35u, 36u, 37u, 38u, 39u, 40u, 41u, 50u, 51u, 52u, 53u})
    EXPECT_EQ(before[42 + i], after[42 + i]) << "header offset " << i;
  EXPECT_EQ(Le16At(after, 42 + 32), 7);
  EXPECT_EQ(Le32At(after, 42 + 42), 3);
  EXPECT_EQ(Le32At(after, 42 + 46), -60);

  CFlight again(Path("Day1.fli").c_str());
  ASSERT_TRUE(again.LoadFile(BoxReportSink(), StatusBarProgress()));
  EXPECT_EQ(again.CountRecords(), 201);
  EXPECT_EQ(FFixCursor(&again, 201).GetTime().GetSeconds(), 50000);
  EXPECT_EQ(again.GetAltitudeOffset(), 3.5);
  EXPECT_EQ(again.GetTimeShift(), 0);  // written, never read back
}

// A file as the earliest writers left it: grid coordinates of the national grid only.
TEST_F(FlightFileTest, FilesOfOldWritersGetTheirPositionsFromTheNationalGrid) {
  const FProjection* grid = app.FindProjection(0);
  ASSERT_NE(grid, nullptr);
  const FGridPoint at = grid->GeoToGrid(FGeoPoint(52.25, -1.5));
  struct Case {
    const char* writer;
    LONG flags;
    bool converted;
  };
  for (const Case& c : {Case{"\x01\x00\x01\x01", 0, true}, Case{"\x01\x00\x01\x01", 3, false},
                        Case{"\x02\x00\x03\x00", 0, false}}) {
    CFlight old;
    for (LONG i = 0; i < 3; ++i) {
      auto fix = std::make_unique<FFlightFix>(&old, FGeoPoint(0, 0), 400, FTime::FromSeconds(100 + i));
      fix->SetGridPoint(at);
      ASSERT_TRUE(old.AddFix(std::move(fix)).stored);
    }
    old.SetFlightFlags(static_cast<DWORD>(c.flags));
    ASSERT_TRUE(old.SaveAs(Path("old").c_str(), GetCurrentTask(), BoxReportSink()));
    PatchFile(Path("old.fli"), 4, std::string(c.writer, 4));
    CFlight loaded(Path("old.fli").c_str());
    ASSERT_TRUE(loaded.LoadFile(BoxReportSink(), StatusBarProgress())) << c.flags;
    const FFlightFix fix(FFixCursor(&loaded, 2));
    if (c.converted) {
      EXPECT_NEAR(fix.GetPosition().GetLatitude(), 52.25, 1e-4);
      EXPECT_NEAR(fix.GetPosition().GetLongitude(), -1.5, 1e-4);
      EXPECT_EQ(loaded.GetFlightFlags(), 3u);
      EXPECT_EQ(loaded.GetProjectionId(), 0);
      // Rewritten during the load.
      const std::string bytes = ReadAll(Path("old.fli"));
      EXPECT_EQ(Le32At(bytes, 42 + 42), 3);
      EXPECT_EQ(Le16At(bytes, 42 + 32), 0);
    } else {
      EXPECT_EQ(fix.GetPosition().GetLatitude(), 0) << c.flags;
      EXPECT_EQ(loaded.GetFlightFlags(), static_cast<DWORD>(c.flags));
    }
  }
}

TEST_F(FlightFileTest, MissingAuditTrailsAndFormatsStillLoad) {
  std::unique_ptr<CFlight> flight = Imported(5, Path("Day1.IGC"));
  {
    flight->SetPathName(Path("bare.fli").c_str());
    FFlightFile file(flight.get());
    ASSERT_TRUE(file.WriteHeader());
    ASSERT_TRUE(flight->WriteRecords(&file, GetCurrentTask()));
    file.Close();
  }
  CFlight bare(Path("bare.fli").c_str());
  ASSERT_TRUE(bare.LoadFile(BoxReportSink(), StatusBarProgress()));
  EXPECT_EQ(bare.GetAuditAction(), 0u);
  EXPECT_EQ(bare.CountRecords(), 5);

  ASSERT_TRUE(flight->SaveAs(Path("Day1.IGC").c_str(), GetCurrentTask(), BoxReportSink()));
  std::string bytes = ReadAll(Path("Day1.fli"));
  // The stored format of the audit trail is renamed; its block stays.
  const size_t format = bytes.find("file audit trail");
  ASSERT_NE(format, std::string::npos);
  PatchFile(Path("Day1.fli"), static_cast<long>(format), "FILE");
  platform::testing::ForgetShownMessageBoxes();
  CFlight unformatted(Path("Day1.fli").c_str());
  EXPECT_TRUE(unformatted.LoadFile(BoxReportSink(), StatusBarProgress()));
  EXPECT_TRUE(HasBox("'Fli:ReadAudt:E001'"));
  EXPECT_EQ(unformatted.GetAuditAction(), 0u);
}

TEST_F(FlightFileTest, AFileWithoutFixesIsRefused) {
  CFlight empty;
  ASSERT_TRUE(empty.SaveAs(Path("empty.fli").c_str(), GetCurrentTask(), BoxReportSink()));
  CFlight loaded(Path("empty.fli").c_str());
  EXPECT_FALSE(loaded.LoadFile(BoxReportSink(), StatusBarProgress()));
  EXPECT_TRUE(HasBox("E1711  Flight data error\n\nNo GPS fixes in flight '" + Path("empty.fli") +
                     "'\n\nFlight load terminated"));
}

TEST_F(FlightFileTest, FixesOutOfRangeAreCorruptAndLoggedAsAnImportLogsThem) {
  ASSERT_TRUE(app.StartLog(Path("log.txt").c_str()));
  std::unique_ptr<CFlight> flight = Imported(5, Path("Day1.IGC"));
  const std::string records = FixRecordBytes(*flight);
  ASSERT_TRUE(flight->SaveAs(Path("Day1.IGC").c_str(), GetCurrentTask(), BoxReportSink()));
  const std::string file = messages_testing::ReadBytes(Path("Day1.fli"));
  const auto recordAt = [&](int number) {
    const size_t at = file.find(records.substr(static_cast<size_t>(number - 1) * kFixRecordLength, kFixRecordLength));
    EXPECT_NE(at, std::string::npos) << number;
    return static_cast<long>(at);
  };
  // Longitude 425.97 degrees at fix 3, a time before midnight of the first day at fix 4.
  PatchFile(Path("Day1.fli"), recordAt(3) + kFixLongitude, Le32({static_cast<LONG>(425.97 * kFixUnitsPerDegree)}));
  PatchFile(Path("Day1.fli"), recordAt(4) + kFixTime, Le32({-100}));
  platform::testing::ForgetShownMessageBoxes();
  CFlight loaded(Path("Day1.fli").c_str());
  EXPECT_FALSE(loaded.LoadFile(BoxReportSink(), StatusBarProgress()));
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(BoxText(0).rfind("E0507", 0), 0u) << BoxText(0);
  EXPECT_TRUE(HasBox("'Fli:ChkFixes:E001'"));
  const std::vector<std::string> log = messages_testing::SplitLines(messages_testing::ReadBytes(Path("log.txt")));
  const auto logged = [&](const std::string& line) { return std::find(log.begin(), log.end(), line) != log.end(); };
  EXPECT_TRUE(logged("Warning (line 3) - coordinates outside the supported range"));
  EXPECT_TRUE(logged("Warning (line 4) - time outside the supported range"));
  EXPECT_FALSE(logged("Warning (line 2) - coordinates outside the supported range"));
}

TEST_F(FlightFileTest, AFailedHeaderLeavesTheFlightAsItWas) {
  std::unique_ptr<CFlight> flight = Imported(5, Path("Day1.IGC"));
  ASSERT_TRUE(flight->SaveAs(Path("Day1.IGC").c_str(), GetCurrentTask(), BoxReportSink()));
  PatchFile(Path("Day1.fli"), 0, "XX");
  CFlight loaded(Path("Day1.fli").c_str());
  loaded.SetAltitudeOffset(9);
  loaded.SetGpsDatum(32);
  EXPECT_FALSE(loaded.LoadFile(BoxReportSink(), StatusBarProgress()));
  EXPECT_TRUE(HasBox("E0722"));
  EXPECT_EQ(loaded.GetAltitudeOffset(), 9);
  EXPECT_EQ(loaded.GetGpsDatum(), 32);
  EXPECT_EQ(loaded.CountRecords(), 0);
}

// An archived flight: opened and shown, its file only read.
TEST_F(FlightFileTest, AReadOnlyFlightOpensAndStaysAsItWas) {
  std::unique_ptr<CFlight> flight = Imported(5, Path("Day1.IGC"));
  ASSERT_TRUE(flight->SaveAs(Path("Day1.IGC").c_str(), GetCurrentTask(), BoxReportSink()));
  std::filesystem::permissions(Path("Day1.fli"), std::filesystem::perms::owner_read);
  const std::string bytes = ReadAll(Path("Day1.fli"));
  CFlight loaded(Path("Day1.fli").c_str());
  ASSERT_TRUE(loaded.LoadFile(BoxReportSink(), StatusBarProgress()));
  EXPECT_EQ(loaded.CountRecords(), 5);
  EXPECT_FALSE(HasBox("E0301"));
  EXPECT_EQ(ReadAll(Path("Day1.fli")), bytes);
}

// File > Save of a changed header text, altitude offset and fixes, ended at each of its writes,
// flushes and renames in turn, then failed there with EIO: the file loads as the old flight or as
// the new one, never the new offset under the old text.
TEST_F(FlightFileTest, ASaveKilledOrFailingAnywhereLeavesTheOldFlightOrTheNew) {
  std::unique_ptr<CFlight> flight = Imported(400, Path("Day1.IGC"));
  flight->SetHeaderText("old text");
  ASSERT_TRUE(flight->SaveAs(Path("abc").c_str(), GetCurrentTask(), BoxReportSink()));
  const std::string old = ReadAll(Path("abc.fli"));
  flight->SetHeaderText("new text");
  flight->SetAltitudeOffset(25);
  ASSERT_TRUE(flight->AddFix(MakeFix(*flight, 36400, 900, 51.6, -1.3)).stored);
  const auto state = [&] { return Held(Path("abc.fli")); };
  const std::string before = "old text 0 400", after = "new text 25 401";
  ASSERT_EQ(state(), before);
  EXPECT_GE(EndAndFailAtEveryCall(Path("abc.fli"), old, [&] { return flight->Save(GetCurrentTask(), BoxReportSink()) != 0; }, state, before, after), 5);
  EXPECT_TRUE(HasBox("Path: '" + Path("abc.fli") + "'"));
  ASSERT_TRUE(flight->Save(GetCurrentTask(), BoxReportSink()));
  EXPECT_EQ(state(), after);
}

// File > Save As over another flight's file, ended and failed at each of its file calls: the
// file holds the other flight or the one saved, and a failed Save As leaves the flight on its own.
TEST_F(FlightFileTest, ASaveAsKilledOrFailingAnywhereLeavesTheOldFileOrTheNew) {
  std::unique_ptr<CFlight> other = Imported(300, Path("Other.IGC"));
  other->SetHeaderText("old text");
  ASSERT_TRUE(other->SaveAs(Path("abc").c_str(), GetCurrentTask(), BoxReportSink()));
  const std::string old = ReadAll(Path("abc.fli"));
  std::unique_ptr<CFlight> flight = Imported(401, Path("Day1.IGC"));
  flight->SetHeaderText("new text");
  flight->SetAltitudeOffset(25);
  ASSERT_TRUE(flight->SaveAs(Path("own").c_str(), GetCurrentTask(), BoxReportSink()));
  const auto state = [&] { return Held(Path("abc.fli")); };
  const std::string before = "old text 0 300", after = "new text 25 401";
  ASSERT_EQ(state(), before);
  const auto saveAs = [&] {
    const bool saved = flight->SaveAs(Path("abc").c_str(), GetCurrentTask(), BoxReportSink()) != 0;
    if (!saved) {
      EXPECT_EQ(flight->GetPathName(), Path("own.fli").c_str());
    }
    return saved;
  };
  EXPECT_GE(EndAndFailAtEveryCall(Path("abc.fli"), old, saveAs, state, before, after), 5);
  EXPECT_FALSE(HasBox(".part"));

  EXPECT_EQ(Held(Path("own.fli")), after);
}

// An older writer's file, converted as it opens, is written back whole: an opening ended or
// failed at any call of that write leaves the old file or the converted one, never a mixture.
TEST_F(FlightFileTest, AnOpeningsWriteBackKilledAnywhereLeavesTheOldFileOrTheNew) {
  const FProjection* grid = app.FindProjection(0);
  ASSERT_NE(grid, nullptr);
  CFlight made;
  for (LONG i = 0; i < 400; ++i) {
    auto fix = std::make_unique<FFlightFix>(&made, FGeoPoint(0, 0), 400, FTime::FromSeconds(100 + i));
    fix->SetGridPoint(grid->GeoToGrid(FGeoPoint(52.25, -1.5 + i * 1e-4)));
    ASSERT_TRUE(made.AddFix(std::move(fix)).stored);
  }
  ASSERT_TRUE(made.SaveAs(Path("old").c_str(), GetCurrentTask(), BoxReportSink()));
  PatchFile(Path("old.fli"), 4, std::string("\x01\x00\x01\x01", 4));
  const std::string old = ReadAll(Path("old.fli"));
  // Read before it is opened: opening the old file would convert it.
  const auto state = [&] {
    if (ReadAll(Path("old.fli")) == old) return std::string("old");
    CFlight loaded(Path("old.fli").c_str());
    if (!loaded.LoadFile(BoxReportSink(), StatusBarProgress())) return std::string("unreadable");
    const FFlightFix last(FFixCursor(&loaded, 400));
    const bool converted = loaded.GetFlightFlags() == 3 && std::abs(last.GetPosition().GetLatitude() - 52.25) < 1e-4;
    return std::string(converted ? "converted " : "mixed ") + std::to_string(loaded.CountRecords());
  };
  const auto open = [&] {
    CFlight loaded(Path("old.fli").c_str());
    return loaded.LoadFile(BoxReportSink(), StatusBarProgress()) != 0;
  };
  EXPECT_GE(EndAndFailAtEveryCall(Path("old.fli"), old, open, state, "old", "converted 400", false), 5);
}

TEST_F(FlightFileTest, LoadingReportsTheTableWhenAskedTo) {
  std::unique_ptr<CFlight> flight = Imported(5, Path("Day1.IGC"));
  ASSERT_TRUE(flight->SaveAs(Path("Day1.IGC").c_str(), GetCurrentTask(), BoxReportSink()));
  std::ofstream(Path("profile.ini"), std::ios::binary)
      << "[REPORTS]\r\nTable = flight,load\r\n[PATHS]\r\nReport = " << Path("report.txt") << "\r\n";
  auto profile = std::make_shared<FProfileMap>();
  ASSERT_TRUE(profile->Load(Path("profile.ini").c_str(), FALSE));
  app.SetProfile(profile);
  std::ofstream(Path("report.txt"));  // reports go only into a report file the user made
  CFlight loaded(Path("Day1.fli").c_str());
  ASSERT_TRUE(loaded.LoadFile(BoxReportSink(), StatusBarProgress()));
  const std::string report = ReadAll(Path("report.txt"));
  EXPECT_NE(report.find("Record Table Report"), std::string::npos) << report;
  EXPECT_NE(report.find("Records: 5"), std::string::npos) << report;
}

TEST_F(FlightFileTest, AFlightFileInUseIsNotOpenedAgain) {
  std::unique_ptr<CFlight> flight = Imported(5, Path("Day1.IGC"));
  ASSERT_TRUE(flight->SaveAs(Path("Day1.IGC").c_str(), GetCurrentTask(), BoxReportSink()));
  FFile holder(Path("Day1.fli").c_str());
  ASSERT_TRUE(holder.OpenForUpdate());
  platform::testing::ForgetShownMessageBoxes();
  CFlight loaded(Path("Day1.fli").c_str());
  EXPECT_FALSE(loaded.LoadFile(BoxReportSink(), StatusBarProgress()));
  EXPECT_FALSE(flight->Save(GetCurrentTask(), BoxReportSink()));
  EXPECT_TRUE(HasBox("E0301"));
  holder.Close();
  EXPECT_TRUE(loaded.LoadFile(BoxReportSink(), StatusBarProgress()));
}

TEST_F(FlightFileTest, DamagedFilesAreReadOrRefusedWithAReport) {
  std::unique_ptr<CFlight> flight = Imported(200, Path("Day1.IGC"));
  flight->SetHeaderText("Pilot: A. Wing\r\n");
  ASSERT_TRUE(flight->SaveAs(Path("Day1.IGC").c_str(), GetCurrentTask(), BoxReportSink()));
  const std::vector<std::string> seeds = {ReadAll(Path("Day1.fli"))};
  const auto result = messages_testing::FuzzReader(seeds, [&](const std::string& input) {
    platform::testing::WriteBytes(Path("fuzz.fli"), input);
    CFlight loaded(Path("fuzz.fli").c_str());
    return messages_testing::Verdict(loaded.LoadFile(BoxReportSink(), StatusBarProgress()));
  }, 300);
  EXPECT_TRUE(result.failures.empty()) << result.Describe();
}

}  // namespace
