// The recorder library reached through the real loader, talking to a simulated recorder on a
// pseudo-terminal.
#include "import/volkslogger_dll.h"

#include <chrono>
#include <limits>
#include <memory>
#include <string>
#include <thread>

#include "import/declaration.h"
#include "import/volkslogger_test_support.h"
#include "graphics/test_application.h"
#include "platform/testing/pseudo_terminal.h"
#include "waypoints/waypoint_record.h"

using platform::testing::VolksloggerSimulator;
using platform::testing::WhenNextDialogStarts;

// The folder comes from a preprocessor macro, which must be defined as a string before this line.
const char* const kRecorderLibraryFolder = SKORVELAN_RECORDER_LIBRARY_FOLDER;

using messages_testing::ReadBytes;

// No library is installed, so Connect stops at Load. Comparing the whole list of boxes proves that
// E0600 is shown once and that no port dialog or further message follows.
TEST_F(RecorderTest, AMissingLibraryIsNotConnected) {
  FVolksloggerDLL recorder;
  EXPECT_FALSE(recorder.Connect());
  EXPECT_EQ(Boxes(), std::vector<std::string>{"E0600  DLL error - unable to load DLL: 'vldown.dll'\n\nCommand aborted"});
  // Closing a window that never connected: the lookup says the library is not loaded.
  recorder.Disconnect();
  EXPECT_EQ(LastBox(), "E0620  DLL error - call to function 'Close' in DLL 'vldown.dll'\n\nThe DLL has not been loaded");
}

TEST_F(RecorderTest, CallsBeforeLoadingYieldTheFailureValue) {
  InstallLibrary();
  FVolksloggerDLL recorder;
  // A failed lookup gives -12345 as the count. It is negative, so a caller that tests for more
  // than 0 flights, as Connect does, treats it as none.
  EXPECT_EQ(recorder.CountFlights(), -12345);
  EXPECT_EQ(LastBox(),
            "E0620  DLL error - call to function 'ReadNoOfFlights' in DLL 'vldown.dll'\n\nThe DLL has not been loaded");
  EXPECT_TRUE(recorder.ReadFlightHeader(0).IsEmpty());
  EXPECT_EQ(Boxes().size(), 2u) << "one message each, no E0630 after a failed lookup";
}

// Checks the whole sequence of calls. The last two, ReadNoOfFlights and ReadFlightHeader, are made
// only because Connect takes the serial number from the first flight.
TEST_F(RecorderTest, ConnectingOpensTheChosenPortAndReadsTheRecorder) {
  InstallLibrary();
  MapPorts({{5, &recorder_.DevicePath()}});
  recorder_.AddFlight(Flight(46655, "07/09/17 10:00:00"));
  WaitRecordingDLL recorder;
  ASSERT_TRUE(recorder.Connect());
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(recorder_.OpenArguments(), (std::vector<int>{5, 1, 10, 1, 115200}));
  EXPECT_EQ(recorder_.Calls(), (std::vector<std::string>{"Open", "GetAPIVersion", "ReadInfo", "ReadDirectory",
                                                         "ReadDBAndDeclaration", "ReadNoOfFlights", "ReadFlightHeader"}));
  // The captions appear in the order of the longer reads: 370 for the directory, then 372 for the
  // database.
  EXPECT_EQ(recorder.waits, (std::vector<UINT>{370, 372}));
  // 46655 is 35 * 36 * 36 + 35 * 36 + 35, three times the highest digit in base 36.
  EXPECT_EQ(recorder.GetSerialNumber().str(), "ZZZ");
  recorder.Disconnect();
  EXPECT_EQ(recorder_.Calls().back(), "Close");
}

// Each block makes its own recorder fail at a different step of Connect and frees the library
// itself, since a failed Connect leaves it loaded. The boxes are counted at the end to show that
// each failure spoke once.
TEST_F(RecorderTest, ConnectingFailsOnceWithItsReason) {
  InstallLibrary();
  {
    MapPorts({});
    FVolksloggerDLL recorder;
    EXPECT_FALSE(recorder.Connect());
    EXPECT_EQ(LastBox(), "E0891  Connection error - there are no serial ports");
    recorder.Free();
  }
  {
    VolksloggerSimulator other;
    MapPorts({{2, &recorder_.DevicePath()}, {7, &other.DevicePath()}});
    // The handler is set before Connect, because the dialog runs inside that call and has to be
    // answered from within it.
    WhenNextDialogStarts([](HWND dialog) {
      prompt_testing::Click(dialog, IDCANCEL);
      return 0;
    });
    FVolksloggerDLL recorder;
    EXPECT_FALSE(recorder.Connect());
    EXPECT_EQ(LastBox(), "I0210  Volkslogger command cancelled");
    recorder.Free();
  }
  {
    MapPorts({{3, &recorder_.DevicePath()}});
    // 3 is neither of the two results of Open that have their own messages, so it must reach the
    // general E0630.
    recorder_.FailCall("Open", 3);
    FVolksloggerDLL recorder;
    EXPECT_FALSE(recorder.Connect());
    EXPECT_EQ(LastBox(), "E0630  DLL error - unexpected return code '3' from DLL function: 'Open'");
    recorder.Free();
  }
  {
    // A line that drops after the library's greeting, as an adapter whose recorder is switched
    // off: nothing answers, and the library says so at once instead of after its ten seconds.
    platform::testing::PseudoTerminal silent;
    MapPorts({{4, &silent.DevicePath()}});
    // Connect blocks this thread while it waits for an answer, so the far end of the line has to
    // run on another one.
    std::thread farEnd([&silent] {
      // Until the library's greeting: the port's probe opens and closes the line before it,
      // which reads as a hang-up while nothing holds the line open.
      std::string hello;
      // The number of tries is limited so that the thread ends, and the join below returns, even
      // when no greeting arrives.
      for (int tries = 0; tries < 2000; ++tries) {
        const auto read = silent.ReadLine(&hello, 100);
        if (read == platform::testing::PseudoTerminal::Read::kLine) break;
        if (read == platform::testing::PseudoTerminal::Read::kHungUp) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
      silent.HangUp();
    });
    FVolksloggerDLL recorder;
    EXPECT_FALSE(recorder.Connect());
    // Joined before the block ends: the thread uses silent by reference, and destroying a
    // std::thread that is still joinable ends the program.
    farEnd.join();
    EXPECT_EQ(LastBox(), "E0892  Connection error - no recorder answered on port 'COM4' (" + silent.DevicePath() + ")");
    recorder.Free();
  }
  {
    // The chosen port's device is gone by the time the library opens it.
    auto gone = std::make_unique<platform::testing::PseudoTerminal>();
    // A copy, because the terminal that owns the path is destroyed before the message is checked
    // against it.
    const std::string device = gone->DevicePath();
    // The profile already names port 2 under the key the dialog is given, so OK alone chooses the
    // device that is about to vanish.
    UseProfile(recorder_testing::PortsProfile({{2, &device}, {6, &recorder_.DevicePath()}}, dir_.Path()) +
               "[DEVICE]\r\nVLPort = 2\r\n");
    WhenNextDialogStarts([&gone](HWND dialog) {
      // Removed while the dialog is up: the port has been offered by then, but the library has not
      // opened it yet.
      gone.reset();
      prompt_testing::Click(dialog, IDOK);
      return 0;
    });
    FVolksloggerDLL recorder;
    EXPECT_FALSE(recorder.Connect());
    EXPECT_EQ(LastBox(), "E0893  Connection error - unable to open port 'COM2' (" + device + ")");
    recorder.Free();
  }
  // Five blocks, five boxes: no failure is reported twice, by the library's wrapper and again by
  // Connect.
  EXPECT_EQ(Boxes().size(), 5u);
}

// Two flights that differ in every converted field, so a value taken from the wrong flight or the
// wrong argument shows up.
TEST_F(RecorderTest, FlightHeadersAreReadIntoTheirMap) {
  InstallLibrary();
  recorder_.AddFlight(Flight(0, "07/09/17 10:00:00"));
  VolksloggerSimulator::Flight second = Flight(1295, "12/31/99 23:59:58");
  second.takeoff = 0;
  // 125 seconds are 2 minutes and 5 seconds; below an hour the text has no hour part, so "2:05" is
  // expected.
  second.duration = 125;
  recorder_.AddFlight(second);
  FVolksloggerDLL recorder;
  ASSERT_TRUE(recorder.Connect());
  // The serial number comes from flight 0 and not from the last one. A serial of 0 must still give
  // one digit.
  EXPECT_EQ(recorder.GetSerialNumber().str(), "0");
  ASSERT_EQ(recorder.CountFlights(), 2);
  const FStringMap first = recorder.ReadFlightHeader(0);
  // The simulator gives the month first, "07/09/17"; the header must show the day first.
  EXPECT_EQ(first.GetValue("Date").str(), "09/07/17");
  EXPECT_EQ(first.GetValue("Start Time").str(), "10:00:00");
  EXPECT_EQ(first.GetValue("End Time").str(), "18:00:00");
  EXPECT_EQ(first.GetValue("Duration").str(), "1:02:05");
  EXPECT_EQ(first.GetValue("Takeoff").str(), "yes");
  EXPECT_EQ(first.GetValue("File Name").str(), "flight.igc");
  EXPECT_EQ(first.GetValue("Pilot").str(), "A. Pilot");
  EXPECT_EQ(first.GetValue("Competition").str(), "XY");
  EXPECT_EQ(first.GetValue("Glider").str(), "LS4");
  const FStringMap other = recorder.ReadFlightHeader(1);
  EXPECT_EQ(other.GetValue("Serial Number").str(), "ZZ");
  EXPECT_EQ(other.GetValue("Date").str(), "31/12/99");
  EXPECT_EQ(other.GetValue("Duration").str(), "2:05");
  EXPECT_EQ(other.GetValue("Takeoff").str(), "no");

  // A nonzero result discards the whole header, so the map is empty and holds no partial values.
  recorder_.FailCall("ReadFlightHeader", -9);
  EXPECT_TRUE(recorder.ReadFlightHeader(0).IsEmpty());
  EXPECT_EQ(LastBox(), "E0630  DLL error - unexpected return code '-9' from DLL function: 'ReadFlightHeader'");
  recorder.Disconnect();
}

// The variant fills a long text to the buffer's last byte without a terminator, and lacks
// WriteNoOfTaskTurnpoints.
TEST_F(RecorderTest, TheVariantLibraryIsReadWithinItsBuffersAndMissesAnExport) {
  InstallLibrary(true);
  VolksloggerSimulator::Flight flight = Flight(7, "07/09/17 10:00:00");
  // One text is longer than the 128-byte buffer and the other fills it exactly. Both must come
  // back as 128 characters, with nothing read from beyond the buffer.
  flight.pilot = std::string(200, 'p');
  flight.glider = std::string(128, 'g');
  recorder_.AddFlight(flight);
  FVolksloggerDLL recorder;
  ASSERT_TRUE(recorder.Connect());
  const FStringMap header = recorder.ReadFlightHeader(0);
  EXPECT_EQ(header.GetValue("Pilot").str(), std::string(128, 'p'));
  EXPECT_EQ(header.GetValue("Glider").str(), std::string(128, 'g'));
  EXPECT_TRUE(Boxes().empty());

  // Entry points are looked up at each call, so Connect succeeded although this one is absent, and
  // the gap is noticed only now. The count below shows that E0610 is not followed by an E0630.
  EXPECT_FALSE(recorder.WriteNoOfTaskTurnpoints(2));
  EXPECT_EQ(LastBox(), "E0610  DLL error - function 'WriteNoOfTaskTurnpoints' not found in DLL 'vldown.dll'\n\n"
                       "Command aborted");
  EXPECT_EQ(Boxes().size(), 1u);
  recorder.Disconnect();
}

TEST_F(RecorderTest, AnIgcFileIsWrittenAsTheRecorderSendsIt) {
  InstallLibrary();
  recorder_.AddFlight(Flight(46655, "07/09/17 10:00:00", 25));
  WaitRecordingDLL recorder;
  ASSERT_TRUE(recorder.Connect());
  const std::string path = dir_.File("Flights/779azzz1.igc");
  // The folder is made here, before the library is asked to write the file into it.
  std::filesystem::create_directories(dir_.File("Flights"));
  ASSERT_TRUE(recorder.DownloadIgcFile(0, CString(path), 1));
  EXPECT_EQ(ReadBytes(path), recorder_.IgcText(0, true));
  // With secure set to 1 the file must contain a line that starts with G.
  EXPECT_NE(ReadBytes(path).find("\r\nG"), std::string::npos);
  // The same path is used again, so the comparison also proves that the second download replaces
  // the first file and leaves none of its longer text behind.
  ASSERT_TRUE(recorder.DownloadIgcFile(0, CString(path), 0));
  EXPECT_EQ(ReadBytes(path), recorder_.IgcText(0, false));
  EXPECT_EQ(recorder.waits.back(), 373u);

  recorder_.FailCall("ReadIgcfile", 7);
  EXPECT_FALSE(recorder.DownloadIgcFile(0, CString(path), 0));
  EXPECT_EQ(LastBox(), "E0630  DLL error - unexpected return code '7' from DLL function: 'ReadIgcfile'");
  recorder.Disconnect();
}

// Follows the order a writer needs: create the list, fill it, write task and declaration, then
// send everything with one call. What is read afterwards must equal what was written.
TEST_F(RecorderTest, WaypointsTaskAndDeclarationWrittenReadBack) {
  InstallLibrary();
  recorder_.AddWaypoint({"HOME", 47.5f, 8.25f, 1});
  FVolksloggerDLL recorder;
  ASSERT_TRUE(recorder.Connect());
  EXPECT_EQ(recorder.CountWaypoints(), 2) << "the reserved entry 0 counts";
  FRecorderWaypoint waypoint;
  ASSERT_TRUE(recorder.ReadWayPoint(1, waypoint));
  EXPECT_EQ(waypoint.name.str(), "HOME");
  EXPECT_EQ(waypoint.latitude, 47.5f);
  EXPECT_EQ(waypoint.longitude, 8.25f);
  EXPECT_EQ(recorder.ReadNoOfTaskTurnpoints(), -1) << "no task";

  // The count given here has to match the entries that follow, which are numbered from 0 in the
  // new list.
  ASSERT_TRUE(recorder.CreateWayPointsObject(2));
  ASSERT_TRUE(recorder.CreateNewWayPoint(0, {"ALPHA", 46.f, 7.f, 4}));
  // The tab must survive the round trip, since a text read from the library ends only at a zero
  // byte.
  ASSERT_TRUE(recorder.CreateNewWayPoint(1, {"BRAVO\tX", -33.5f, 151.25f, 5}));
  // The values follow the order of the struct's fields: line length, cylinder radius, sector
  // radius, zone kind, name, latitude, longitude. The finish is therefore a line of 1 km.
  FRecorderTaskPoint start{0, 3000, 0, 0, "ALPHA", 46.f, 7.f};
  FRecorderTaskPoint turn{0, 500, 20000, 0, "BRAVO", 46.5f, 7.5f};
  FRecorderTaskPoint finish{1, 0, 0, 1, "ALPHA", 46.f, 7.f};
  ASSERT_TRUE(recorder.WriteTaskStartpoint(start));
  ASSERT_TRUE(recorder.WriteTaskTurnpoint(0, turn));
  ASSERT_TRUE(recorder.WriteTaskFinishpoint(finish));
  ASSERT_TRUE(recorder.WriteNoOfTaskTurnpoints(1));
  ASSERT_TRUE(recorder.WriteFlightInfo({"Pilot", "D-1234", "LS4", "Standard", "XY", "ALPHA", 46.f, 7.f}));
  EXPECT_EQ(recorder.CountWaypoints(), 2) << "nothing changes before the writes are sent";
  ASSERT_TRUE(recorder.WriteDBAndDeclaration());

  // Reserved entry 0 plus the two new waypoints make 3: the list that was sent has replaced HOME
  // and was not added to it. BRAVO, index 1 when written, is therefore read at index 2.
  EXPECT_EQ(recorder.CountWaypoints(), 3);
  ASSERT_TRUE(recorder.ReadWayPoint(2, waypoint));
  EXPECT_EQ(waypoint.name.str(), "BRAVO\tX");
  EXPECT_EQ(waypoint.latitude, -33.5f);
  EXPECT_EQ(waypoint.flags, 5);
  ASSERT_EQ(recorder.ReadNoOfTaskTurnpoints(), 1);
  FRecorderTaskPoint point;
  ASSERT_TRUE(recorder.ReadTaskTurnpoint(0, point));
  EXPECT_EQ(point.name.str(), "BRAVO");
  EXPECT_EQ(point.sectorRadius, 20000);
  ASSERT_TRUE(recorder.ReadTaskFinishpoint(point));
  EXPECT_EQ(point.zoneKind, 1);
  EXPECT_EQ(point.lineLength, 1);
  ASSERT_TRUE(recorder.ReadTaskStartpoint(point));
  EXPECT_EQ(point.cylinderRadius, 3000);
  FRecorderDeclaration declaration;
  ASSERT_TRUE(recorder.ReadFlightInfo(declaration));
  EXPECT_EQ(declaration.gliderId.str(), "D-1234");
  EXPECT_EQ(declaration.homeName.str(), "ALPHA");
  EXPECT_EQ(declaration.homeLongitude, 7.f);

  // The simulator answers 1 where 4 were asked for. For this call the error is the differing
  // count, not a nonzero result.
  recorder_.FailCall("CreateWayPointsObject", 1);
  EXPECT_FALSE(recorder.CreateWayPointsObject(4));
  EXPECT_EQ(LastBox(), "E0630  DLL error - unexpected return code '1' from DLL function: 'CreateWayPointsObject'");
  EXPECT_TRUE(recorder.Free());
}

// A damaged recorder or library gives latitudes of 500 or "nan": each such point is refused with
// its name, never taken as a place.
TEST_F(RecorderTest, CoordinatesOffTheGlobeOrNotANumberAreRefused) {
  InstallLibrary();
  recorder_.AddWaypoint({"FAR", 500.f, 8.f, 0});
  recorder_.AddWaypoint({"NOWHERE", std::numeric_limits<float>::quiet_NaN(), 8.f, 0});
  recorder_.AddWaypoint({"EAST", 47.f, 180.5f, 0});
  // The south pole at longitude 180 lies exactly on both limits and must be accepted.
  recorder_.AddWaypoint({"HOME", -90.f, 180.f, 0});
  recorder_.SetDeclaration({"Pilot", "D-1234", "LS4", "Standard", "XY", "ALPHA", 3000.f, 7.f});
  // Only the start is off the globe. The finish has to remain readable, because each point is
  // checked by itself.
  recorder_.SetTask({0, 3000, 0, 0, "START", 12345.f, 7.f}, {}, {1, 0, 0, 1, "FINISH", 46.f, 7.f});
  FVolksloggerDLL recorder;
  ASSERT_TRUE(recorder.Connect());
  FRecorderWaypoint waypoint;
  const std::string refused = "E1733  Data error - coordinates out of range for ";
  EXPECT_FALSE(recorder.ReadWayPoint(1, waypoint));
  EXPECT_EQ(LastBox(), refused + "'FAR' from DLL function: 'ReadWayPoint'");
  EXPECT_FALSE(recorder.ReadWayPoint(2, waypoint));
  EXPECT_EQ(LastBox(), refused + "'NOWHERE' from DLL function: 'ReadWayPoint'");
  EXPECT_FALSE(recorder.ReadWayPoint(3, waypoint));
  EXPECT_TRUE(recorder.ReadWayPoint(4, waypoint)) << "the globe's corners are on it";
  // The record built on top of ReadWayPoint must pass the refusal on as null.
  EXPECT_EQ(recorder.ReadWaypointRecord(1), nullptr);
  FRecorderDeclaration declaration;
  EXPECT_FALSE(recorder.ReadFlightInfo(declaration));
  EXPECT_EQ(LastBox(), refused + "'ALPHA' from DLL function: 'ReadFlightInfo'");
  EXPECT_EQ(recorder.ReadDeclaration(), nullptr);
  FRecorderTaskPoint point;
  EXPECT_FALSE(recorder.ReadTaskStartpoint(point));
  EXPECT_EQ(LastBox(), refused + "'START' from DLL function: 'ReadTaskStartpoint'");
  EXPECT_TRUE(recorder.ReadTaskFinishpoint(point));
  // Three waypoints, one waypoint record, the flight info, the declaration and the start point
  // make seven refusals. The two accepted points show nothing.
  EXPECT_EQ(Boxes().size(), 7u);
  recorder.Disconnect();
}
