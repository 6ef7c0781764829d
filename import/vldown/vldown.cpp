// The recorder library: the entry points the program calls by name, each one request line to the
// recorder and one reply line back over the serial port (see docs/import.md for the protocol).
// It stands outside the program and links nothing of it but the platform's serial line and
// loaded-code folder, compiled into it.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "import/vldown/vldown_results.h"
#include "platform/sys/loaded_code_folder.h"
#include "platform/sys/recorder_line.h"
#include "platform/sys/serial_port.h"

#define VLDOWN_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using vldown::kBadAnswer;
using vldown::kBadPort;
using vldown::kFileNotWritten;
using vldown::kNoAnswer;
using vldown::kNoDevice;
using vldown::kNotOpen;

constexpr std::size_t kTextSize = 128;

// One connection for every user of the loaded library: two windows that open the same port share
// it, and it closes when the last of them closes. The line is not held exclusively, so the
// program's port probe still finds the port while a window has it open.
HANDLE device = nullptr;
int devicePort = 0;
int users = 0;
DWORD timeoutMs = 10000;

std::string Trim(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::string Upper(std::string text) {
  for (char& c : text) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  return text;
}

// The program's profile lies beside the library, as both lie beside the program.
std::string ProfilePath() {
  const std::string folder = platform::LoadedCodeFolder(reinterpret_cast<const void*>(&ProfilePath));
  return folder.empty() ? std::string() : folder + "/profile.ini";
}

// The device of port n: the profile's "SERIAL PORTS" entry, else the usual device of its number.
std::string DevicePath(int port) {
  const std::string key = "COM" + std::to_string(port);
  std::ifstream profile(ProfilePath());
  std::string line;
  bool inSection = false;
  while (std::getline(profile, line)) {
    line = Trim(line);
    if (!line.empty() && line.front() == '[') {
      inSection = Upper(line) == "[SERIAL PORTS]";
      continue;
    }
    const std::size_t equals = line.find('=');
    if (inSection && equals != std::string::npos && Upper(Trim(line.substr(0, equals))) == key)
      return Trim(line.substr(equals + 1));
  }
  return platform::DefaultSerialDevice(port);
}

void CloseDevice() {
  platform::CloseSerialDevice(device);
  device = nullptr;
}

// A library freed without Close lets its line go.
__attribute__((destructor)) void CloseOnUnload() {
  if (device) CloseDevice();
}

std::string pending;

// One line from the recorder, without its end; false when none comes in time.
bool ReadLine(std::string& line) {
  while (!platform::TakeLine(&pending, &line)) {
    char buffer[4096];
    const int n = platform::ReadSerial(device, buffer, sizeof buffer, timeoutMs);
    if (n <= 0) return false;
    pending.append(buffer, static_cast<std::size_t>(n));
  }
  return true;
}

// Sends one request and reads its reply: 0 and the reply's fields after "OK", the recorder's code
// after "ERR", or a failure of the library's own.
int Exchange(const std::string& request, std::vector<std::string>& fields) {
  fields.clear();
  if (!device) return kNotOpen;
  pending.clear();
  const std::string line = request + "\n";
  if (!platform::WriteSerial(device, line.data(), static_cast<DWORD>(line.size()))) return kNoAnswer;
  std::string answer;
  if (!ReadLine(answer)) return kNoAnswer;
  std::vector<std::string> reply = recorder_line::Fields(answer);
  if (reply[0] == "ERR" && reply.size() > 1) {
    int code = kBadAnswer;
    std::from_chars(reply[1].data(), reply[1].data() + reply[1].size(), code);
    return code;
  }
  if (reply[0] != "OK") return kBadAnswer;
  fields.assign(reply.begin() + 1, reply.end());
  return 0;
}

int Exchange(const std::string& request) {
  std::vector<std::string> fields;
  return Exchange(request, fields);
}

// A count the recorder answers; a failure answers its code, which callers read as no count.
int Count(const std::string& request) {
  std::vector<std::string> fields;
  const int result = Exchange(request, fields);
  if (result != 0) return result;
  int count = kBadAnswer;
  if (!fields.empty()) std::from_chars(fields[0].data(), fields[0].data() + fields[0].size(), count);
  return count;
}

std::string Number(int value) { return std::to_string(value); }

std::string Number(float value) { return recorder_line::FloatText(value); }

bool Read(const std::string& field, int* value) {
  if (!value) return true;
  return std::from_chars(field.data(), field.data() + field.size(), *value).ec == std::errc();
}

bool Read(const std::string& field, float* value) {
  if (!value) return true;
  return std::from_chars(field.data(), field.data() + field.size(), *value).ec == std::errc();
}

// Fills a caller's 128-byte buffer: at most 127 characters and the terminator. The test variant
// fills all 128 bytes of a long text and leaves no terminator.
void Fill(char* buffer, const std::string& text) {
  if (!buffer) return;
#ifdef VLDOWN_TEST_VARIANT
  std::memset(buffer, 0, kTextSize);
  std::memcpy(buffer, text.data(), std::min(text.size(), kTextSize));
#else
  const std::size_t n = std::min(text.size(), kTextSize - 1);
  std::memcpy(buffer, text.data(), n);
  std::memset(buffer + n, 0, kTextSize - n);
#endif
}

// The nine values of a task point after the fields' start.
int ReadTaskPoint(const std::vector<std::string>& fields, int* lineKm, int* cylinderM, int* sectorM, int* unused1,
                  int* zone, char* name, float* latitude, float* longitude, int* unused2) {
  if (fields.size() < 9) return kBadAnswer;
  Fill(name, fields[5]);
  const bool read = Read(fields[0], lineKm) && Read(fields[1], cylinderM) && Read(fields[2], sectorM) &&
                    Read(fields[3], unused1) && Read(fields[4], zone) && Read(fields[6], latitude) &&
                    Read(fields[7], longitude) && Read(fields[8], unused2);
  return read ? 0 : kBadAnswer;
}

std::string TaskPointFields(int lineKm, int cylinderM, int sectorM, int unused1, int zone, const char* name,
                            float latitude, float longitude, int unused2) {
  return Number(lineKm) + "\t" + Number(cylinderM) + "\t" + Number(sectorM) + "\t" + Number(unused1) + "\t" +
         Number(zone) + "\t" + recorder_line::Escape(name) + "\t" + Number(latitude) + "\t" + Number(longitude) + "\t" +
         Number(unused2);
}

int ReadTask(const std::string& request, int* lineKm, int* cylinderM, int* sectorM, int* unused1, int* zone, char* name,
             float* latitude, float* longitude, int* unused2) {
  std::vector<std::string> fields;
  const int result = Exchange(request, fields);
  if (result != 0) return result;
  return ReadTaskPoint(fields, lineKm, cylinderM, sectorM, unused1, zone, name, latitude, longitude, unused2);
}

}  // namespace

// Opens port 1-12 (mapped to a device as the program maps it) at the given speed; the third
// value is the answer timeout in seconds. The recorder is told all five values.
VLDOWN_EXPORT int Open(int port, int mode, int timeoutSeconds, int handshake, int baud) {
  if (port < 1 || port > 12) return kBadPort;
  const std::string hello = "HELLO\t" + Number(port) + "\t" + Number(mode) + "\t" + Number(timeoutSeconds) + "\t" +
                            Number(handshake) + "\t" + Number(baud);
  if (device && port == devicePort) {
    const int result = Exchange(hello);
    if (result == 0) ++users;
    return result;
  }
  if (device) CloseDevice();
  users = 0;
  device = platform::OpenSerialDeviceShared(DevicePath(port));
  if (!device) return kNoDevice;
  platform::SetSerialRaw(device, static_cast<DWORD>(baud));
  timeoutMs = static_cast<DWORD>(timeoutSeconds > 0 ? timeoutSeconds : 10) * 1000;
  const int result = Exchange(hello);
  if (result != 0) {
    CloseDevice();
    return result;
  }
  devicePort = port;
  users = 1;
  return 0;
}

VLDOWN_EXPORT int Close() {
  if (!device) return kNotOpen;
  if (--users > 0) return 0;
  const int result = Exchange("BYE");
  CloseDevice();
  return result;
}

VLDOWN_EXPORT int GetAPIVersion() { return Count("VERSION"); }
VLDOWN_EXPORT int ReadInfo() { return Exchange("INFO"); }
VLDOWN_EXPORT int ReadDirectory() { return Exchange("DIRECTORY"); }
VLDOWN_EXPORT int ReadDBAndDeclaration() { return Exchange("READDB"); }
VLDOWN_EXPORT int ReadNoOfFlights() { return Count("FLIGHTS"); }
VLDOWN_EXPORT int GetNoOfWayPoints() { return Count("WAYPOINTS"); }

VLDOWN_EXPORT int ReadFlightHeader(int index, int* serial, char* start, char* end, int* duration, int* takeoff,
                                   char* fileName, char* pilot, char* competition, char* glider) {
  std::vector<std::string> fields;
  const int result = Exchange("HEADER\t" + Number(index), fields);
  if (result != 0) return result;
  if (fields.size() < 9) return kBadAnswer;
  Fill(start, fields[1]);
  Fill(end, fields[2]);
  Fill(fileName, fields[5]);
  Fill(pilot, fields[6]);
  Fill(competition, fields[7]);
  Fill(glider, fields[8]);
  return Read(fields[0], serial) && Read(fields[3], duration) && Read(fields[4], takeoff) ? 0 : kBadAnswer;
}

// Writes the flight's IGC file; the recorder sends its line count, then the lines.
VLDOWN_EXPORT int ReadIgcfile(const char* path, int index, int secure) {
  std::vector<std::string> fields;
  const int result = Exchange("IGC\t" + Number(index) + "\t" + Number(secure ? 1 : 0), fields);
  if (result != 0) return result;
  int count = -1;
  if (fields.empty() || !Read(fields[0], &count) || count < 0) return kBadAnswer;
  std::string text;
  std::string line;
  for (int i = 0; i < count; ++i) {
    if (!ReadLine(line)) return kNoAnswer;
    text += line + "\r\n";
  }
  std::FILE* file = path ? std::fopen(path, "wb") : nullptr;
  if (!file) return kFileNotWritten;
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  return std::fclose(file) == 0 && written ? 0 : kFileNotWritten;
}

VLDOWN_EXPORT int ReadWayPoint(int index, char* name, float* latitude, float* longitude, int* flags) {
  std::vector<std::string> fields;
  const int result = Exchange("WAYPOINT\t" + Number(index), fields);
  if (result != 0) return result;
  if (fields.size() < 4) return kBadAnswer;
  Fill(name, fields[0]);
  return Read(fields[1], latitude) && Read(fields[2], longitude) && Read(fields[3], flags) ? 0 : kBadAnswer;
}

VLDOWN_EXPORT int CreateWayPointsObject(int count) { return Count("NEWWAYPOINTS\t" + Number(count)); }

VLDOWN_EXPORT int CreateNewWayPoint(int index, const char* name, float latitude, float longitude, int flags) {
  return Exchange("SETWAYPOINT\t" + Number(index) + "\t" + recorder_line::Escape(name) + "\t" + Number(latitude) +
                  "\t" + Number(longitude) + "\t" + Number(flags));
}

VLDOWN_EXPORT int ReadFlightInfo(char* pilot, char* gliderId, char* gliderType, char* competitionClass,
                                 char* competitionId, char* homeName, float* homeLatitude, float* homeLongitude,
                                 int* unused) {
  std::vector<std::string> fields;
  const int result = Exchange("DECLARATION", fields);
  if (result != 0) return result;
  if (fields.size() < 9) return kBadAnswer;
  char* const texts[] = {pilot, gliderId, gliderType, competitionClass, competitionId, homeName};
  for (int i = 0; i < 6; ++i) Fill(texts[i], fields[static_cast<std::size_t>(i)]);
  return Read(fields[6], homeLatitude) && Read(fields[7], homeLongitude) && Read(fields[8], unused) ? 0 : kBadAnswer;
}

VLDOWN_EXPORT int WriteFlightInfo(const char* pilot, const char* gliderId, const char* gliderType,
                                  const char* competitionClass, const char* competitionId, const char* homeName,
                                  float homeLatitude, float homeLongitude, int unused) {
  return Exchange("SETDECLARATION\t" + recorder_line::Escape(pilot) + "\t" + recorder_line::Escape(gliderId) + "\t" +
                  recorder_line::Escape(gliderType) + "\t" + recorder_line::Escape(competitionClass) + "\t" +
                  recorder_line::Escape(competitionId) + "\t" + recorder_line::Escape(homeName) + "\t" +
                  Number(homeLatitude) + "\t" + Number(homeLongitude) + "\t" + Number(unused));
}

VLDOWN_EXPORT int ReadNoOfTaskTurnpoints() { return Count("TURNPOINTS"); }

VLDOWN_EXPORT int ReadTaskStartpoint(int* lineKm, int* cylinderM, int* sectorM, int* unused1, int* zone, char* name,
                                     float* latitude, float* longitude, int* unused2) {
  return ReadTask("TASKPOINT\tS", lineKm, cylinderM, sectorM, unused1, zone, name, latitude, longitude, unused2);
}

VLDOWN_EXPORT int ReadTaskFinishpoint(int* lineKm, int* cylinderM, int* sectorM, int* unused1, int* zone, char* name,
                                      float* latitude, float* longitude, int* unused2) {
  return ReadTask("TASKPOINT\tF", lineKm, cylinderM, sectorM, unused1, zone, name, latitude, longitude, unused2);
}

VLDOWN_EXPORT int ReadTaskTurnpoint(int index, int* lineKm, int* cylinderM, int* sectorM, int* unused1, int* zone,
                                    char* name, float* latitude, float* longitude, int* unused2) {
  return ReadTask("TASKPOINT\t" + Number(index), lineKm, cylinderM, sectorM, unused1, zone, name, latitude, longitude,
                  unused2);
}

VLDOWN_EXPORT int WriteTaskStartpoint(int lineKm, int cylinderM, int sectorM, int unused1, int zone, const char* name,
                                      float latitude, float longitude, int unused2) {
  return Exchange("SETTASKPOINT\tS\t" +
                  TaskPointFields(lineKm, cylinderM, sectorM, unused1, zone, name, latitude, longitude, unused2));
}

VLDOWN_EXPORT int WriteTaskFinishpoint(int lineKm, int cylinderM, int sectorM, int unused1, int zone, const char* name,
                                       float latitude, float longitude, int unused2) {
  return Exchange("SETTASKPOINT\tF\t" +
                  TaskPointFields(lineKm, cylinderM, sectorM, unused1, zone, name, latitude, longitude, unused2));
}

VLDOWN_EXPORT int WriteTaskTurnpoint(int index, int lineKm, int cylinderM, int sectorM, int unused1, int zone,
                                     const char* name, float latitude, float longitude, int unused2) {
  return Exchange("SETTASKPOINT\t" + Number(index) + "\t" +
                  TaskPointFields(lineKm, cylinderM, sectorM, unused1, zone, name, latitude, longitude, unused2));
}

#ifndef VLDOWN_TEST_VARIANT
VLDOWN_EXPORT int WriteNoOfTaskTurnpoints(int count) { return Exchange("SETTURNPOINTS\t" + Number(count)); }
#endif

VLDOWN_EXPORT int WriteDBAndDeclaration() { return Exchange("WRITEDB"); }
