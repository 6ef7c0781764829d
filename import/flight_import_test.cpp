/*
 * Checks how an importer is chosen from a path and how the shared importer base counts messages,
 * names its source, settles the datum, words its failures and analyses a flight. Most tests attach
 * a CFlight to a TestIgcImport through Import and then call the base methods directly, so the
 * counts and header text come from those calls. The limits are measured against the fixes in the
 * attached flight, and so the tests add fixes themselves. The first expectations in a test rely on
 * the "IMPORT" options standing at their defaults; an option is written where a test needs another
 * value.
 */
#include "import/flight_import.h"

#include <gtest/gtest.h>

#include <memory>

#include "flight/flight.h"
#include "foundation/dword_option.h"
#include "foundation/string_map.h"
#include "foundation/string_option.h"
#include "geo/geo_formats.h"
#include "import/ewt_import.h"
#include "import/ewx_import.h"
#include "import/filser_import.h"
#include "import/garmin_import.h"
#include "import/igc_import.h"
#include "import/import_error_list.h"
#include "import/source_datum_dialog.h"
#include "import/test_imports.h"
#include "messages/private_messages.h"
#include "platform/testing/main_window_stand_in.h"
#include "platform/testing/modal_script.h"
#include "platform/win/command_ids.h"
#include "storage/test_dialogs.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

using platform::testing::WhenNextDialogStarts;

namespace {

TEST_F(ImportTest, FileKindComesFromTheFileNameExtensionOnly) {
  struct Case {
    const char* path;
    int kind;
  };
  // The last two paths put a dot in a folder name. "/data/v1.igc/day" must give 7, because the
  // search for an extension may not run back past the final slash.
  for (const Case& c : {Case{"FLIGHT.IGC", 4}, Case{"x.fli", 0}, Case{"a.ewt", 1}, Case{"a.EWX", 2}, Case{"a.flx", 3},
                        Case{"a.gps", 5}, Case{"a.trk", 6}, Case{"a.doc", 7}, Case{"noextension", 7},
                        Case{"/data/v1.2/day.igc", 4}, Case{"/data/v1.igc/day", 7}}) {
    EXPECT_EQ(GetFlightFileKind(c.path), c.kind) << c.path;
  }
}

// Kinds 1 to 6 stand by themselves. A .txt file (7) and a .fli file (0) both fall outside that
// range, so the option decides for both.
TEST_F(ImportTest, TextFilesGoToTheImporterTheOptionNames) {
  EXPECT_EQ(GetImportType("/f/flight.txt"), 4);
  EXPECT_EQ(GetImportType("/f/day.gps"), 5);
  EXPECT_EQ(GetImportType("/f/day.TRK"), 6);
  // The option is matched without regard to case: "TRK" selects the .trk format, 6.
  FStringOption("IMPORT", "TextFile", "igc").SetValue("TRK");
  EXPECT_EQ(GetImportType("/f/flight.txt"), 6);
  EXPECT_EQ(GetImportType("/f/flight.fli"), 6);
  // An extension that no format has gives 0 for the text file, while day.igc keeps its own kind,
  // 4, because the option is not consulted for it.
  FStringOption("IMPORT", "TextFile", "igc").SetValue("kml");
  EXPECT_EQ(GetImportType("/f/flight.txt"), 0);
  EXPECT_EQ(GetImportType("/f/day.igc"), 4);
}

// The ids are compared as a sequence, because their order is the one the user meets in the prompt.
TEST_F(ImportTest, ImportPromptOffersTheTypesInItsOrder) {
  const FImportTypeList types;
  std::vector<int> ids;
  for (int i = 0; i < types.GetCount(); ++i) ids.push_back(types.GetValueAt(i));
  EXPECT_EQ(ids, (std::vector<int>{4, 1, 6, 3, 5, 2, 999}));
}

TEST_F(ImportTest, EachKindGetsTheImporterOfItsFormat) {
  // The maker returns a raw pointer that the caller must delete; the unique_ptr takes it over, and
  // an empty one compares equal to nullptr for the kinds without a format.
  const auto made = [](int kind) { return std::unique_ptr<FFlightImport>(MakeFlightImporter(kind, "/f/day", BoxReportSink(), StatusBarProgress())); };
  EXPECT_NE(dynamic_cast<FIgcImport*>(made(kFlightKindIgc).get()), nullptr);
  // Kinds 4 and 5 share one importer class, so the kind cannot be told from the importer's type.
  EXPECT_NE(dynamic_cast<FIgcImport*>(made(kFlightKindCambridge).get()), nullptr);
  EXPECT_NE(dynamic_cast<FEWTImport*>(made(kFlightKindEwTrace).get()), nullptr);
  EXPECT_NE(dynamic_cast<FEWXImport*>(made(kFlightKindEwText).get()), nullptr);
  EXPECT_NE(dynamic_cast<FFilserImport*>(made(kFlightKindFilser).get()), nullptr);
  EXPECT_NE(dynamic_cast<FGarminImport*>(made(kFlightKindGarmin).get()), nullptr);
  EXPECT_EQ(made(kFlightKindFlight), nullptr);
  EXPECT_EQ(made(kFlightKindOther), nullptr);
}

// A limit is reached when the count is above it and the count times 1000 is above the fixes times
// the limit. With a limit of 50, the fiftieth error passes even without fixes, and the fifty-first
// does not.
TEST_F(ImportTest, LimitsAreACountAndARatePerThousandFixes) {
  CFlight flight;
  TestIgcImport importer("/f/day.igc", BoxReportSink(), StatusBarProgress());
  importer.Import(&flight);
  const FItem line(7, "B1234");
  for (int i = 0; i < 50; ++i) importer.ReportError(line, kIdsInvalidDate, 4097);
  EXPECT_FALSE(importer.IsErrorLimitReached());
  importer.ReportError(line, kIdsInvalidDate, 4097);
  EXPECT_TRUE(importer.IsErrorLimitReached());  // 51 errors, no fixes
  for (LONG s = 0; s < 1019; ++s) flight.AddFix(MakeFix(flight, 3600 + s));
  EXPECT_TRUE(importer.IsErrorLimitReached());  // 51000 > 1019 * 50
  // This is fix 1020, the first at which 51 errors are no longer more than 50 per thousand. The
  // answer can therefore go back to false as fixes arrive.
  flight.AddFix(MakeFix(flight, 3600 + 1019));
  EXPECT_FALSE(importer.IsErrorLimitReached());  // 51000 = 1020 * 50
  // Nine warnings beside 51 errors: the two counts are kept and tested apart.
  for (int i = 51; i < 60; ++i) importer.ReportWarning(line, kIdsInvalidDate, 0);
  EXPECT_FALSE(importer.IsWarningLimitReached());

  CFlight thousand;
  TestIgcImport sixty("/f/day.igc", BoxReportSink(), StatusBarProgress());
  sixty.Import(&thousand);
  // With 1000 fixes the rate decides: 60 * 1000 is above 1000 * 50. At 1500 fixes the bound is
  // 75000 and the same 60 errors pass.
  for (LONG s = 0; s < 1000; ++s) thousand.AddFix(MakeFix(thousand, 3600 + s));
  for (int i = 0; i < 60; ++i) sixty.ReportError(line, kIdsInvalidDate, 4097);
  EXPECT_TRUE(sixty.IsErrorLimitReached());
  for (LONG s = 1000; s < 1500; ++s) thousand.AddFix(MakeFix(thousand, 3600 + s));
  EXPECT_FALSE(sixty.IsErrorLimitReached());
}

// The limits are read once per import: a long file with a warning in its header would otherwise
// read the profile on every later line.
TEST_F(ImportTest, TheLimitsAreReadOncePerImport) {
  CFlight flight;
  TestIgcImport importer("/f/day.igc", BoxReportSink(), StatusBarProgress());
  importer.Import(&flight);
  const FItem line(3, "HFPLTSmith");
  // A warning has to be counted before the question below, since with no warnings the answer is
  // given without reading the option, and no limit would be remembered.
  importer.ReportWarning(line, kIdsHeaderNoText, 0, "pilot");
  EXPECT_FALSE(importer.IsWarningLimitReached());
  FDwordOption("IMPORT", "WarningLimit", 100).SetValue(2);
  for (int i = 0; i < 4; ++i) importer.ReportWarning(line, kIdsHeaderNoText, 0, "pilot");
  EXPECT_FALSE(importer.IsWarningLimitReached()) << "the import goes on under the limit it began with";
  // A new importer starts with its limit unread, so it picks up the 2 and its five warnings exceed
  // it.
  TestIgcImport next("/f/day.igc", BoxReportSink(), StatusBarProgress());
  next.Import(&flight);
  for (int i = 0; i < 5; ++i) next.ReportWarning(line, kIdsHeaderNoText, 0, "pilot");
  EXPECT_TRUE(next.IsWarningLimitReached());
}

TEST_F(ImportTest, ReportsLogTheLineCountItAndGiveBackTheResult) {
  TestIgcImport importer("/f/day.igc", BoxReportSink(), StatusBarProgress());
  // The record is longer than the log shows: 100 characters go in and the quoted line below holds
  // the first 80.
  const FItem line(12, CString(std::string(100, 'B').c_str()));
  EXPECT_EQ(importer.ReportError(line, kIdsOutsideRange, 4100, "coordinates"), 4100);
  EXPECT_EQ(importer.ReportWarning(FItem(3, "HFPLTSmith"), kIdsHeaderNoText, 0, "pilot"), 0);
  EXPECT_EQ(importer.GetErrors(), 1);
  EXPECT_EQ(importer.GetWarnings(), 1);
  // Each report writes three lines: a blank one, the message with its line number, and the record
  // in quotes.
  EXPECT_EQ(LogTail(6), (std::vector<std::string>{"", "Error (line 12) - coordinates outside the supported range ",
                                                  "'" + std::string(80, 'B') + "'", "",
                                                  "Warning (line 3) - The pilot header record has no text ",
                                                  "'HFPLTSmith'"}));
  EXPECT_EQ(importer.CountSkippedFix(), 258);
  EXPECT_EQ(importer.GetSkippedFixes(), 1);
  importer.ResetCounts();
  EXPECT_EQ(importer.GetErrors() + importer.GetWarnings() + importer.GetSkippedFixes(), 0);
}

TEST_F(ImportTest, SourceNameNumbersLaterFlightsOfAFile) {
  TestIgcImport importer("/Flights/Day.TRK", BoxReportSink(), StatusBarProgress());
  // The flight number is still 0 here, and below 2 the path comes back unchanged.
  EXPECT_EQ(importer.GetSourceName("/Flights/Day.TRK"), "/Flights/Day.TRK");
  EXPECT_EQ(importer.GetSourceFileName(), "day.trk");
  importer.SetFlightNumber(2);
  // The number goes between title and extension, and the letters keep the case of the path passed
  // in.
  EXPECT_EQ(importer.GetSourceName("/flights/day.trk"), "/flights/day [2].trk");
  importer.SetFlightNumber(12);
  EXPECT_EQ(importer.GetSourceName("/Flights/Day.TRK"), "/Flights/Day [12].TRK");

  CFlight flight;
  // The flight must be set before SetFlightSource, which writes the "source" field into it. The
  // number is still 12 from above, so the field gets the numbered name.
  importer.SetFlight(&flight);
  importer.HeaderText() = "Pilot:  x\r\n";
  EXPECT_EQ(importer.SetFlightSource("/Flights/Day.TRK"), 0);
  EXPECT_TRUE(importer.GetHeaderText().IsEmpty());
  EXPECT_EQ(flight.GetSourceFields().GetValue("source"), "/Flights/Day [12].TRK");
}

TEST_F(ImportTest, KnownDatumNamesWriteOnlyTheSourceLine) {
  CFlight flight;
  TestIgcImport importer("/f/day.igc", BoxReportSink(), StatusBarProgress());
  importer.Import(&flight);
  // A datum other than the expected one is set first, so that the 32 below can only come from the
  // check.
  flight.SetGpsDatum(7);
  EXPECT_EQ(importer.CheckSourceDatum("OSGB36"), 256);
  EXPECT_EQ(flight.GetGpsDatum(), 32);
  EXPECT_EQ(importer.GetHeaderText(), "Source data recorded with GPS datum: 'OSGB36' \r\n");
  // The header text is appended to, so it is emptied before the next exact comparison.
  importer.HeaderText().Empty();
  EXPECT_EQ(importer.CheckSourceDatumCode(100), 256);
  EXPECT_EQ(importer.GetHeaderText(), "Source data recorded with GPS datum: 'WGS84' \r\n");
  EXPECT_TRUE(platform::testing::ShownMessageBoxes().empty());
}

TEST_F(ImportTest, UnknownDatumTakesAListedDefaultWithoutAsking) {
  CFlight flight;
  TestIgcImport importer("/f/day.igc", BoxReportSink(), StatusBarProgress());
  importer.Import(&flight);
  FDwordOption("IMPORT", "DefaultDatum", 0).SetValue(32);
  WhenNextDialogStarts([](HWND) {
    ADD_FAILURE() << "no dialog expected";
    return IDCANCEL;
  });
  // Code 26 is not a known datum, but the default 32 is, so it is taken silently. The header line
  // then names the source alone, without the "imported as" part that a choice in the dialog adds.
  EXPECT_EQ(importer.CheckSourceDatumCode(26), 256);
  EXPECT_EQ(flight.GetGpsDatum(), 32);
  EXPECT_EQ(importer.GetHeaderText(), "Source data recorded with GPS datum: 'IGC code: 26' \r\n");
  // The script was not used up, and left in place it would fire at the next dialog of a later
  // test.
  platform::testing::ResetModalScript();
}

TEST_F(ImportTest, DatumDialogCancelOkAndAlways) {
  CFlight flight;
  TestIgcImport importer("/f/day.igc", BoxReportSink(), StatusBarProgress());
  importer.Import(&flight);
  flight.SetGpsDatum(100);
  // The script runs while the modal dialog is open inside CheckSourceDatum, so the controls have
  // to be examined here, before the click that closes it.
  WhenNextDialogStarts([](HWND dialog) {
    Snapshot(dialog, "source_datum");
    EXPECT_EQ(ItemText(dialog, 327), "Tokyo");
    EXPECT_EQ(SendMessage(GetDlgItem(dialog, 330), CB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0) & 0xFFFF, IDOK);
    Click(dialog, IDCANCEL);
    return 0;
  });
  // Cancel leaves both the flight's datum and the header text as they were.
  EXPECT_EQ(importer.CheckSourceDatum("Tokyo"), 4102);
  EXPECT_EQ(flight.GetGpsDatum(), 100);
  EXPECT_TRUE(importer.GetHeaderText().IsEmpty());

  // OK with nothing chosen takes datum 0 and names no datum.
  WhenNextDialogStarts([](HWND dialog) {
    SendMessage(GetDlgItem(dialog, 330), CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    Click(dialog, IDOK);
    return 0;
  });
  EXPECT_EQ(importer.CheckSourceDatum("Tokyo"), 256);
  EXPECT_EQ(flight.GetGpsDatum(), 0);
  EXPECT_EQ(importer.GetHeaderText(), "Source data recorded with GPS datum: 'Tokyo' imported as: '' \r\n");
  // A choice confirmed by OK alone is not remembered as the default.
  EXPECT_EQ(FDwordOption("IMPORT", "DefaultDatum", 0).GetValue(), 0u);

  importer.HeaderText().Empty();
  WhenNextDialogStarts([](HWND dialog) {
    const LRESULT osgb = SendMessage(GetDlgItem(dialog, 330), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                     reinterpret_cast<LPARAM>("OSGB36"));
    Choose(dialog, 330, static_cast<int>(osgb));
    // Control 1283 makes the choice the new default. It has to be clicked before OK, which ends
    // the dialog.
    Click(dialog, 1283);
    Click(dialog, IDOK);
    return 0;
  });
  EXPECT_EQ(importer.CheckSourceDatum("Tokyo"), 256);
  EXPECT_EQ(flight.GetGpsDatum(), 32);
  EXPECT_EQ(importer.GetHeaderText(), "Source data recorded with GPS datum: 'Tokyo' imported as: 'OSGB36' \r\n");
  EXPECT_EQ(FDwordOption("IMPORT", "DefaultDatum", 0).GetValue(), 32u);
}

TEST_F(ImportTest, FailureTextsAndTheirLogLine) {
  const FImportErrorList errors;
  EXPECT_EQ(errors.GetLogText(10), "I0112  Flight import terminated - file contains no GPS fixes");
  EXPECT_EQ(errors.GetLogText(5), "I0112  Flight import terminated - file processing error ");
  EXPECT_EQ(errors.GetReason(13), "software logic error");
  platform::testing::AnswerMessageBoxesWith([](const platform::testing::ShownMessageBox&) { return IDOK; });
  // 4 is not an import result. It yields an empty text and one log line with the site, and the
  // count of one also shows that the valid codes above logged none.
  EXPECT_EQ(errors.GetLogText(4), "");
  const std::vector<std::string> lines = LogLines();
  int sites = 0;
  for (const std::string& l : lines) sites += l.find("ImpErrLst:GetLogTxt:E001") != std::string::npos;
  EXPECT_EQ(sites, 1);
  EXPECT_EQ(errors.GetLogText(15), "");
}

TEST_F(ImportTest, PostProcessAnalysesTheFlightUnderProgress) {
  platform::testing::MainWindowStandIn main;
  CFlight flight;
  TestIgcImport importer("/f/day.igc", BoxReportSink(), StatusBarProgress());
  importer.PostProcess(nullptr, false);  // no flight: nothing
  EXPECT_TRUE(main.Messages(WM_PROGRESS_BEGIN, WM_PROGRESS_END).empty());
  importer.Import(&flight);
  // Twenty fixes, four seconds apart and steadily climbing; their number comes back as the lParam
  // of the begin message.
  for (LONG s = 0; s < 20; ++s) flight.AddFix(MakeFix(flight, 3600 + s * 4, 500 + s * 10));
  importer.PostProcess(nullptr, false);
  EXPECT_TRUE(flight.GetFlightFlags() & 1);
  const auto sent = main.Messages(WM_PROGRESS_BEGIN, WM_PROGRESS_END);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].message, WM_PROGRESS_BEGIN);
  EXPECT_EQ(sent[0].wParam, 269u);
  EXPECT_EQ(sent[0].lParam, 20);
  EXPECT_EQ(sent[1].message, WM_PROGRESS_END);
}

}  // namespace
