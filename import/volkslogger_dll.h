#pragma once
// FVolksloggerDLL: the Volkslogger recorder reached through its library "vldown.dll", whose
// entry points are looked up by name at each call. Lookups report their own failures (E0610,
// E0620); a result other than the 0 a call relies on shows E0630 and the caller stops.
#include <memory>

#include "foundation/dynamic_link_library.h"
#include "foundation/string_map.h"

class CWaypointRecord;
class FDeclaration;
class FTask;
class FTaskEntry;
class FWaypointRecordList;

// One point of the recorder's task: line length (km), cylinder and sector radii and zone kind
// (0 cylinder or sector, 1 line).
struct FRecorderTaskPoint {
  int lineLength = 0;
  int cylinderRadius = 0;
  int sectorRadius = 0;
  int zoneKind = 0;
  CString name;
  float latitude = 0;
  float longitude = 0;
};

struct FRecorderDeclaration {
  CString pilot;
  CString gliderId;
  CString gliderType;
  CString competitionClass;
  CString competitionId;
  CString homeName;
  float homeLatitude = 0;
  float homeLongitude = 0;
};

struct FRecorderWaypoint {
  CString name;
  float latitude = 0;
  float longitude = 0;
  int flags = 0;  // bit 0 type L, bit 2 type A
};

class FVolksloggerDLL : public FDynamicLinkLibrary {
 public:
  FVolksloggerDLL();
  ~FVolksloggerDLL() override = default;

  // Loads the library, asks for the port (section "DEVICE", key "VLPort"), opens it and reads
  // the directory and the database; true when connected. Every failure is shown once.
  BOOL Connect();
  // Close by name, then the library is freed.
  void Disconnect();
  const CString& GetSerialNumber() const { return serialNumber_; }

  int CountFlights();
  // "Serial Number", "Date", "Start Time", "End Time", "Duration", "Takeoff", "File Name",
  // "Pilot", "Competition", "Glider"; empty after a failure.
  FStringMap ReadFlightHeader(int index);
  // The flight's IGC file written to the path, under the wait state.
  BOOL DownloadIgcFile(int row, const CString& path, int secure);

  // The recorder's waypoint count, its reserved entry 0 included.
  int CountWaypoints();
  BOOL ReadWayPoint(int index, FRecorderWaypoint& waypoint);
  // A list of count new waypoints to be written (E0630 when the recorder makes another count).
  BOOL CreateWayPointsObject(int count);
  BOOL CreateNewWayPoint(int index, const FRecorderWaypoint& waypoint);
  BOOL ReadFlightInfo(FRecorderDeclaration& declaration);
  BOOL WriteFlightInfo(const FRecorderDeclaration& declaration);
  // The turn-point count; below 0 no task.
  int ReadNoOfTaskTurnpoints();
  BOOL ReadTaskStartpoint(FRecorderTaskPoint& point);
  BOOL ReadTaskFinishpoint(FRecorderTaskPoint& point);
  BOOL ReadTaskTurnpoint(int index, FRecorderTaskPoint& point);
  BOOL WriteTaskStartpoint(const FRecorderTaskPoint& point);
  BOOL WriteTaskFinishpoint(const FRecorderTaskPoint& point);
  BOOL WriteTaskTurnpoint(int index, const FRecorderTaskPoint& point);
  BOOL WriteNoOfTaskTurnpoints(int count);
  // Sends the writes to the recorder.
  BOOL WriteDBAndDeclaration();

  // --- The recorder's waypoints (index 0 is the recorder's own and is not read).
  // The waypoint at the index as a record of type "", "L", "A" or "LA" and source
  // "Volkslogger"; none after E0630.
  std::unique_ptr<CWaypointRecord> ReadWaypointRecord(int index);
  // At most the capacity (Q1732 above it), then sent; true when the recorder took them.
  BOOL WriteWaypoints(const FWaypointRecordList& records);
  BOOL WriteWaypointRecord(int index, const CWaypointRecord& record);

  // --- The recorder's task.
  // A new task of start, turn points and finish with their zones, named and oriented; none when
  // the recorder has no task or any point cannot be read or has no name.
  std::unique_ptr<FTask> ReadTask();
  std::unique_ptr<FTaskEntry> ReadStartEntry(FTask* task);
  std::unique_ptr<FTaskEntry> ReadTurnEntry(FTask* task, int index);
  std::unique_ptr<FTaskEntry> ReadFinishEntry(FTask* task);
  // The task's points written and sent; true when the recorder took them.
  BOOL WriteTask(const FTask* task);
  BOOL WriteStartEntry(const FTaskEntry* entry);
  BOOL WriteTurnEntry(const FTaskEntry* entry);
  BOOL WriteFinishEntry(const FTaskEntry* entry);

  // --- The recorder's declaration.
  std::unique_ptr<FDeclaration> ReadDeclaration();
  // Written and sent; true when the recorder took it. A declaration whose home has an undefined
  // coordinate is never written.
  BOOL WriteDeclaration(const FDeclaration& declaration);

  // The recorder's capacity of waypoints.
  static constexpr int kWaypointCapacity = 500;

  // E0630 unless the result is 0.
  BOOL Expect(int result, const CString& functionName) const;

  static constexpr int kTextSize = 128;

 protected:
  // The main frame's wait state over a caption, around the library's longer calls.
  virtual void BeginWaitState(UINT captionId);
  virtual void EndWaitState();
  // WriteDBAndDeclaration under the wait state "Transferring data".
  BOOL SendWrites();

 private:
  CString serialNumber_;
};

// The serial number in base 36, most significant digit first.
CString VolksloggerSerialText(int serial);
