#pragma once
// A simulated Volkslogger on a pseudo-terminal: it answers the recorder library's request lines
// from the flights, waypoints, task and declaration it holds, on a thread of its own, and can be
// told to refuse any call with a code. Waypoint index 0 is the recorder's reserved entry, so it
// reports one waypoint more than it holds; waypoints, task and declaration written through the
// library take effect when the library sends them all (WriteDBAndDeclaration).
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/testing/pseudo_terminal.h"

namespace platform::testing {

class VolksloggerSimulator {
 public:
  struct Flight {
    int serial = 0;
    // "mm/dd/yy hh:mm:ss", as the library hands them on.
    std::string start;
    std::string end;
    int duration = 0;
    int takeoff = 1;
    std::string fileName;
    std::string pilot;
    std::string competition;
    std::string glider;
    // The IGC file's B records: one a second from the start time, moving north-east from
    // 52°30'N 1°15'E (inside the test charts).
    int fixes = 10;
  };
  struct Waypoint {
    std::string name;
    float latitude = 0;
    float longitude = 0;
    int flags = 0;
  };
  struct TaskPoint {
    int lineKm = 0;
    int cylinderM = 0;
    int sectorM = 0;
    int zone = 0;
    std::string name;
    float latitude = 0;
    float longitude = 0;
  };
  struct Declaration {
    std::string pilot, gliderId, gliderType, competitionClass, competitionId, homeName;
    float homeLatitude = 0;
    float homeLongitude = 0;
  };

  VolksloggerSimulator();
  ~VolksloggerSimulator();
  VolksloggerSimulator(const VolksloggerSimulator&) = delete;
  VolksloggerSimulator& operator=(const VolksloggerSimulator&) = delete;

  // The device the library opens.
  const std::string& DevicePath() const { return terminal_.DevicePath(); }

  void AddFlight(const Flight& flight);
  void AddWaypoint(const Waypoint& waypoint);
  // No task until set: the turn-point count is then -1.
  void SetTask(const TaskPoint& start, const std::vector<TaskPoint>& turnpoints, const TaskPoint& finish);
  void SetDeclaration(const Declaration& declaration);
  // The named library function answers code (nonzero) from now on.
  void FailCall(const std::string& function, int code);

  // The library functions called so far, by name, in order.
  std::vector<std::string> Calls() const;
  // The values Open passed on: port, the two fixed values, timeout, speed.
  std::vector<int> OpenArguments() const;
  std::vector<Waypoint> Waypoints() const;
  std::vector<TaskPoint> Task() const;
  Declaration GetDeclaration() const;
  // The IGC text the recorder sends for a flight.
  std::string IgcText(int index, bool secure) const;

 private:
  void Serve();
  std::string Answer(const std::vector<std::string>& request);
  std::string Igc(const Flight& flight, bool secure) const;

  PseudoTerminal terminal_;
  mutable std::mutex lock_;
  std::vector<Flight> flights_;
  std::vector<Waypoint> waypoints_;
  std::vector<Waypoint> newWaypoints_;
  bool hasTask_ = false;
  std::vector<TaskPoint> task_;  // start, turn points, finish
  std::map<std::string, TaskPoint> newTask_;
  int newTurnpoints_ = -1;
  Declaration declaration_;
  Declaration newDeclaration_;
  bool declarationWritten_ = false;
  std::map<std::string, int> failures_;
  std::vector<std::string> calls_;
  std::vector<int> openArguments_;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace platform::testing
