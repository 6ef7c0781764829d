/*
 * Wraps each entry point of the recorder library in a method that looks it up by name, passes
 * plain C values and turns the result into a BOOL, a count or a filled record. Connect comes
 * first: it loads the library, opens the chosen port and has the directory and database read, and
 * Disconnect closes the port before the library is freed. Calls that must give 0 go through
 * CallExpectingZero and Expect, while counts are returned as they come. Positions read from the
 * recorder must also pass IsRecorderPosition. Task, waypoint and declaration writes are only
 * handed to the library until WriteDBAndDeclaration sends them.
 */
#include "import/volkslogger_dll.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "foundation/date.h"
#include "foundation/time_of_day.h"
#include "import/string_ids.h"
#include "import/vldown/vldown_results.h"
#include "messages/run_log.h"
#include "messages/message.h"
#include "messages/str_edit.h"
#include "shell/main_frame.h"
#include "ui/port_selection_dialog.h"

namespace {

// A text buffer the library fills: zeroed, and read back as at most its size, so a library that
// leaves no terminator is never read past the buffer.
struct LibraryText {
  std::array<char, FVolksloggerDLL::kTextSize> bytes{};
  char* data() { return bytes.data(); }
  CString Text() const {
    // Without a zero byte std::find returns the end, so the length is the full 128; with one, the
    // text stops just before it.
    return CString(bytes.data(), static_cast<int>(std::find(bytes.begin(), bytes.end(), '\0') - bytes.begin()));
  }
};

// Looks the entry point up by name and calls it; kDllCallFailed when the lookup failed (and
// reported itself).
template <typename... Args>
int CallByName(FDynamicLinkLibrary& library, const char* name, Args... args) {
  FDynamicLinkLibrary::Function function = library.GetFunction(name);
  if (!function) return kDllCallFailed;
  // The function's signature is deduced from the arguments, so the compiler cannot check it
  // against the library. Each caller must pass exactly the types the entry point takes: int and
  // float by value, text as a char pointer, results as addresses.
  return reinterpret_cast<int (*)(Args...)>(function)(args...);
}

// The same for calls that must give 0: a failed lookup stops the caller after its own message,
// any other nonzero result shows E0630.
template <typename... Args>
BOOL CallExpectingZero(FVolksloggerDLL& library, const char* name, Args... args) {
  FDynamicLinkLibrary::Function function = library.GetFunction(name);
  if (!function) return FALSE;
  return library.Expect(reinterpret_cast<int (*)(Args...)>(function)(args...), name);
}

// Words split at blanks and the control characters tab to carriage return, after trimming.
CString Word(const CString& text, int index) {
  // Counts words from 0 and gives an empty text when there are too few. In "07/09/17 10:00:00"
  // index 0 is "07/09/17" and index 1 is "10:00:00"; a run of separators counts as one.
  const std::string s = text.str();
  const char* const kSeparators = " \t\n\v\f\r";
  std::size_t at = s.find_first_not_of(kSeparators);
  for (int i = 0; at != std::string::npos; ++i) {
    const std::size_t end = s.find_first_of(kSeparators, at);
    if (i == index) return CString(s.substr(at, end == std::string::npos ? std::string::npos : end - at));
    if (end == std::string::npos) break;
    at = s.find_first_not_of(kSeparators, end);
  }
  return CString();
}

// "mm/dd/yy" as "dd/mm/yy"; empty when it is no date.
CString DayMonthYear(const CString& americanDate) {
  const std::string s = americanDate.str();
  const std::size_t first = s.find('/');
  const std::size_t second = first == std::string::npos ? first : s.find('/', first + 1);
  if (second == std::string::npos) return CString();
  // FromParts is given the day first, so the middle part leads. For "07/09/17" the slashes are at
  // 2 and 5, the day is "09", the month "07" and the year "17", which gives "09/07/17".
  const FDate date = FDate::FromParts(CString(s.substr(first + 1, second - first - 1)), CString(s.substr(0, first)),
                                      CString(s.substr(second + 1)));
  return date.IsDefined() ? date.FormatDayMonthYear('/') : CString();
}

CString TextOfNumber(int number) { return CString(std::to_string(number)); }

// A position the recorder gave: finite and on the globe, else refused with E1733 naming the
// point and the call.
BOOL IsRecorderPosition(float latitude, float longitude, const CString& name, const CString& functionName) {
  // The limits themselves are accepted: -90 and 180 pass, 180.5 does not.
  if (std::isfinite(latitude) && std::isfinite(longitude) && std::fabs(latitude) <= 90 && std::fabs(longitude) <= 180) {
    return TRUE;
  }
  FMessage::WithTwoArguments(kIdsRecorderCoordinates, name, functionName).ShowWarning();
  return FALSE;
}

}  // namespace

CString VolksloggerSerialText(int serial) {
  static const char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::string text;
  // Unsigned arithmetic keeps the remainder a valid index into the digits even for a negative
  // serial.
  unsigned n = static_cast<unsigned>(serial);
  // Digits come out lowest first and are each put in front. 46655 leaves 35 three times, so it
  // becomes "ZZZ"; the body runs before the test so that 0 gives "0" and not an empty text.
  do {
    text.insert(text.begin(), kDigits[n % 36]);
    n /= 36;
  } while (n != 0);
  return CString(text);
}

// Only names the library. It is loaded in Connect, and a call made before that fails in its
// lookup.
FVolksloggerDLL::FVolksloggerDLL() : FDynamicLinkLibrary("vldown.dll") {}

BOOL FVolksloggerDLL::Expect(int result, const CString& functionName) const {
  if (result == 0) return TRUE;
  FMessage::WithTwoArguments(kIdsDllReturnCode, TextOfNumber(result), functionName).ShowWarning();
  return FALSE;
}

// Without a main frame the wait state is skipped and the library call still runs. Each begin needs
// its EndWaitState, on failure too.
void FVolksloggerDLL::BeginWaitState(UINT captionId) {
  if (FMainFrame* frame = GetMainFrame()) frame->BeginWait(captionId, 0);
}

void FVolksloggerDLL::EndWaitState() {
  if (FMainFrame* frame = GetMainFrame()) frame->EndWait();
}

BOOL FVolksloggerDLL::Connect() {
  if (!Load()) {
    FMessage::WithArgument(kIdsDllNotLoadable, GetFileName()).ShowWarning();
    return FALSE;
  }
  // Looked up before the dialog, so the user is not asked for a port when the library cannot open
  // one.
  if (!GetFunction("Open")) return FALSE;
  LONG port;
  {
    // The block destroys the dialog before the port is opened.
    FPortSelectionDialog dialog("DEVICE", "VLPort");
    port = dialog.SelectPort(FALSE);
  }
  if (port == FSerialPorts::kCancelled) {
    CString name;
    name.LoadString(kIdsVolkslogger);
    FMessage::WithArgument(kIdsCommandCancelled, name).ShowWarning();
    return FALSE;
  }
  if (port == FSerialPorts::kNoPort) {
    FMessage::FromId(kIdsNoSerialPorts).ShowWarning();
    return FALSE;
  }
  // The cancelled and no-port results were handled above with their own messages; any other value
  // outside the port range goes to the run log and not to a message box.
  if (port == FSerialPorts::kAllPorts || port < FSerialPorts::kFirstPort || port > FSerialPorts::kLastPort) {
    GetRunLog()->ReportLogicError("Volks:Cnct:E001", CString());
    return FALSE;
  }
  // Called without Expect because two of its results get messages of their own below. The cast
  // makes the deduced parameter an int, where port is a LONG.
  const int opened = CallByName(*this, "Open", static_cast<int>(port), 1, 10, 1, 115200);
  if (opened == kDllCallFailed) return FALSE;
  // The pilot is told what to check, on which port: not the library's number.
  if (opened == vldown::kNoAnswer || opened == vldown::kNoDevice) {
    const CString name = CString("COM") + TextOfNumber(static_cast<int>(port));
    FMessage::WithTwoArguments(opened == vldown::kNoAnswer ? kIdsNoRecorderAnswered : kIdsPortNotOpened, name,
                               FSerialPorts::GetDevicePath(name))
        .ShowWarning();
    return FALSE;
  }
  // Any other nonzero result, such as 3, shows E0630 with its number.
  if (!Expect(opened, "Open")) return FALSE;
  CallFunction("GetAPIVersion");
  CallFunction("ReadInfo");
  BeginWaitState(kIdsReadingDirectory);
  CallFunction("ReadDirectory");
  EndWaitState();
  BeginWaitState(kIdsReadingDatabase);
  CallFunction("ReadDBAndDeclaration");
  EndWaitState();
  // The serial number is taken from the first flight's header. With no flights, or a negative
  // count from a failed lookup, the header is not read and serialNumber_ keeps its former value.
  if (CountFlights() > 0) serialNumber_ = ReadFlightHeader(0).GetValue("Serial Number");
  return TRUE;
}

void FVolksloggerDLL::Disconnect() {
  // Close must come before Free, since its entry point is found in the loaded library. If nothing
  // was loaded, the lookup shows E0620.
  CallFunction("Close");
  Free();
}

int FVolksloggerDLL::CountFlights() { return CallFunction("ReadNoOfFlights"); }

FStringMap FVolksloggerDLL::ReadFlightHeader(int index) {
  FStringMap header;
  int serial = 0;
  int duration = 0;
  int takeoff = 0;
  LibraryText start, end, fileName, pilot, competition, glider;
  // Nothing is stored before this check, so a failed call returns an empty map, which callers can
  // test with IsEmpty.
  if (!CallExpectingZero(*this, "ReadFlightHeader", index, &serial, start.data(), end.data(), &duration, &takeoff,
                         fileName.data(), pilot.data(), competition.data(), glider.data()))
    return header;
  header.Store("Serial Number", VolksloggerSerialText(serial));
  // The start text holds date and time together: word 0 becomes the date and word 1 the start
  // time. Of the end text only the time is kept, so a header has a single date.
  header.Store("Date", DayMonthYear(Word(start.Text(), 0)));
  header.Store("Start Time", Word(start.Text(), 1));
  header.Store("End Time", Word(end.Text(), 1));
  header.Store("Duration", FTime::FromSeconds(duration).GetString(kDurationPicture));
  header.Store("Takeoff", takeoff == 1 ? "yes" : "no");
  header.Store("File Name", fileName.Text());
  header.Store("Pilot", pilot.Text());
  header.Store("Competition", competition.Text());
  header.Store("Glider", glider.Text());
  return header;
}

BOOL FVolksloggerDLL::DownloadIgcFile(int row, const CString& path, int secure) {
  BeginWaitState(kIdsTransferringFlight);
  // The result is held so that the wait state ends before returning, whether the transfer worked
  // or not.
  const BOOL done = CallExpectingZero(*this, "ReadIgcfile", path.GetString(), row, secure);
  EndWaitState();
  return done;
}

int FVolksloggerDLL::CountWaypoints() { return CallFunction("GetNoOfWayPoints"); }

BOOL FVolksloggerDLL::ReadWayPoint(int index, FRecorderWaypoint& waypoint) {
  LibraryText name;
  // The library writes straight into the caller's record, so after a position is refused the
  // record still holds it. Use the waypoint only when the result is TRUE.
  if (!CallExpectingZero(*this, "ReadWayPoint", index, name.data(), &waypoint.latitude, &waypoint.longitude,
                         &waypoint.flags))
    return FALSE;
  waypoint.name = name.Text();
  return IsRecorderPosition(waypoint.latitude, waypoint.longitude, waypoint.name, "ReadWayPoint");
}

BOOL FVolksloggerDLL::CreateWayPointsObject(int count) {
  const int made = CallByName(*this, "CreateWayPointsObject", count);
  if (made == kDllCallFailed) return FALSE;
  // This entry point answers with the count it made and not with 0, so Expect does not fit: asked
  // for 2, it must return 2.
  if (made == count) return TRUE;
  FMessage::WithTwoArguments(kIdsDllReturnCode, TextOfNumber(made), "CreateWayPointsObject").ShowWarning();
  return FALSE;
}

BOOL FVolksloggerDLL::CreateNewWayPoint(int index, const FRecorderWaypoint& waypoint) {
  return CallExpectingZero(*this, "CreateNewWayPoint", index, waypoint.name.GetString(), waypoint.latitude,
                           waypoint.longitude, waypoint.flags);
}

BOOL FVolksloggerDLL::ReadFlightInfo(FRecorderDeclaration& declaration) {
  LibraryText pilot, gliderId, gliderType, competitionClass, competitionId, homeName;
  int unused = 0;
  // The library needs an address for its last value too, though that value is dropped. As with
  // waypoints, the declaration is valid only when TRUE is returned.
  if (!CallExpectingZero(*this, "ReadFlightInfo", pilot.data(), gliderId.data(), gliderType.data(),
                         competitionClass.data(), competitionId.data(), homeName.data(), &declaration.homeLatitude,
                         &declaration.homeLongitude, &unused))
    return FALSE;
  declaration.pilot = pilot.Text();
  declaration.gliderId = gliderId.Text();
  declaration.gliderType = gliderType.Text();
  declaration.competitionClass = competitionClass.Text();
  declaration.competitionId = competitionId.Text();
  declaration.homeName = homeName.Text();
  return IsRecorderPosition(declaration.homeLatitude, declaration.homeLongitude, declaration.homeName, "ReadFlightInfo");
}

BOOL FVolksloggerDLL::WriteFlightInfo(const FRecorderDeclaration& d) {
  // The argument order mirrors ReadFlightInfo, with a constant 0 in the place of the value dropped
  // there.
  return CallExpectingZero(*this, "WriteFlightInfo", d.pilot.GetString(), d.gliderId.GetString(), d.gliderType.GetString(),
                           d.competitionClass.GetString(), d.competitionId.GetString(), d.homeName.GetString(), d.homeLatitude,
                           d.homeLongitude, 0);
}

int FVolksloggerDLL::ReadNoOfTaskTurnpoints() { return CallFunction("ReadNoOfTaskTurnpoints"); }

namespace {

// The nine values of a task point, read into the point (the two unused ints dropped); index
// comes first for turn points.
template <typename... Index>
BOOL ReadTaskPoint(FVolksloggerDLL& library, const char* name, FRecorderTaskPoint& point, Index... index) {
  LibraryText text;
  int unused1 = 0;
  int unused2 = 0;
  // For the start and finish points index... expands to nothing and the call begins with the line
  // length; for a turn point the index stands in front of it.
  if (!CallExpectingZero(library, name, index..., &point.lineLength, &point.cylinderRadius, &point.sectorRadius,
                         &unused1, &point.zoneKind, text.data(), &point.latitude, &point.longitude, &unused2))
    return FALSE;
  point.name = text.Text();
  return IsRecorderPosition(point.latitude, point.longitude, point.name, name);
}

template <typename... Index>
BOOL WriteTaskPoint(FVolksloggerDLL& library, const char* name, const FRecorderTaskPoint& point, Index... index) {
  // Must keep the same order as ReadTaskPoint, with 0 in both places whose values are dropped
  // there. The floats stay floats, because the deduced signature is not variadic.
  return CallExpectingZero(library, name, index..., point.lineLength, point.cylinderRadius, point.sectorRadius, 0,
                           point.zoneKind, point.name.GetString(), point.latitude, point.longitude, 0);
}

}  // namespace

BOOL FVolksloggerDLL::ReadTaskStartpoint(FRecorderTaskPoint& point) {
  return ReadTaskPoint(*this, "ReadTaskStartpoint", point);
}

BOOL FVolksloggerDLL::ReadTaskFinishpoint(FRecorderTaskPoint& point) {
  return ReadTaskPoint(*this, "ReadTaskFinishpoint", point);
}

BOOL FVolksloggerDLL::ReadTaskTurnpoint(int index, FRecorderTaskPoint& point) {
  // The index is given last here so that the template can take it as an optional pack; the library
  // still receives it first.
  return ReadTaskPoint(*this, "ReadTaskTurnpoint", point, index);
}

BOOL FVolksloggerDLL::WriteTaskStartpoint(const FRecorderTaskPoint& point) {
  return WriteTaskPoint(*this, "WriteTaskStartpoint", point);
}

BOOL FVolksloggerDLL::WriteTaskFinishpoint(const FRecorderTaskPoint& point) {
  return WriteTaskPoint(*this, "WriteTaskFinishpoint", point);
}

BOOL FVolksloggerDLL::WriteTaskTurnpoint(int index, const FRecorderTaskPoint& point) {
  return WriteTaskPoint(*this, "WriteTaskTurnpoint", point, index);
}

BOOL FVolksloggerDLL::WriteNoOfTaskTurnpoints(int count) {
  return CallExpectingZero(*this, "WriteNoOfTaskTurnpoints", count);
}

BOOL FVolksloggerDLL::WriteDBAndDeclaration() { return CallExpectingZero(*this, "WriteDBAndDeclaration"); }

BOOL FVolksloggerDLL::SendWrites() {
  BeginWaitState(kIdsTransferringData);
  const BOOL sent = WriteDBAndDeclaration();
  EndWaitState();
  return sent;
}
