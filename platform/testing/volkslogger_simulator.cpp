/*
 * Plays the recorder's end of a line protocol on its own thread: a request line is split into
 * fields, answered from the held state, and the reply written back as OK with fields or ERR with a
 * code. Tests fill and read the same state from their threads, so one mutex guards it. Waypoints,
 * task and declaration sent by the library gather in separate members until WRITEDB takes them
 * over.
 */
#include "platform/testing/volkslogger_simulator.h"

#include <charconv>
#include <chrono>

#include "platform/sys/recorder_line.h"

namespace platform::testing {

namespace {

// The library function behind each request word.
const std::map<std::string, std::string>& FunctionsByRequest() {
  static const std::map<std::string, std::string> functions = {
      {"HELLO", "Open"},
      {"BYE", "Close"},
      {"VERSION", "GetAPIVersion"},
      {"INFO", "ReadInfo"},
      {"DIRECTORY", "ReadDirectory"},
      {"READDB", "ReadDBAndDeclaration"},
      {"FLIGHTS", "ReadNoOfFlights"},
      {"WAYPOINTS", "GetNoOfWayPoints"},
      {"HEADER", "ReadFlightHeader"},
      {"IGC", "ReadIgcfile"},
      {"WAYPOINT", "ReadWayPoint"},
      {"NEWWAYPOINTS", "CreateWayPointsObject"},
      {"SETWAYPOINT", "CreateNewWayPoint"},
      {"DECLARATION", "ReadFlightInfo"},
      {"SETDECLARATION", "WriteFlightInfo"},
      {"TURNPOINTS", "ReadNoOfTaskTurnpoints"},
      {"SETTURNPOINTS", "WriteNoOfTaskTurnpoints"},
      {"WRITEDB", "WriteDBAndDeclaration"},
  };
  return functions;
}

// Needs at least the request word. Task points share two words, and the field after them picks the
// function: SETTASKPOINT with "F" gives WriteTaskFinishpoint, with "2" WriteTaskTurnpoint. A word
// not in the table stands for itself, so it shows in Calls() as it was sent.
std::string FunctionOf(const std::vector<std::string>& request) {
  const std::string& word = request[0];
  if (word == "TASKPOINT" || word == "SETTASKPOINT") {
    const std::string which = request.size() > 1 ? request[1] : std::string();
    const std::string verb = word == "TASKPOINT" ? "ReadTask" : "WriteTask";
    return verb + (which == "S" ? "Startpoint" : which == "F" ? "Finishpoint" : "Turnpoint");
  }
  const auto it = FunctionsByRequest().find(word);
  return it == FunctionsByRequest().end() ? word : it->second;
}

// A missing, non-numeric or overflowing field reads as 0; "12x" reads as 12.
int Int(const std::vector<std::string>& fields, std::size_t i) {
  int value = 0;
  if (i < fields.size()) std::from_chars(fields[i].data(), fields[i].data() + fields[i].size(), value);
  return value;
}

// from_chars expects a decimal point whatever the locale, which matters as the run may choose a
// decimal-comma one.
float Float(const std::vector<std::string>& fields, std::size_t i) {
  float value = 0;
  if (i < fields.size()) std::from_chars(fields[i].data(), fields[i].data() + fields[i].size(), value);
  return value;
}

std::string Text(const std::vector<std::string>& fields, std::size_t i) {
  return i < fields.size() ? fields[i] : std::string();
}

std::string Number(float value) { return recorder_line::FloatText(value); }

std::string Ok(const std::vector<std::string>& fields = {}) {
  std::string line = "OK";
  for (const std::string& field : fields) line += "\t" + recorder_line::Escape(field);
  return line + "\n";
}

// Pads on the left and never cuts: 7 at width 2 gives "07", 123 stays "123".
std::string Digits(int value, int width) {
  std::string text = std::to_string(value);
  return std::string(width > static_cast<int>(text.size()) ? width - text.size() : 0, '0') + text;
}

// The recorder writes its serial number in base 36, digits then capitals ("A1Z").
std::string SerialText(int serial) {
  unsigned n = static_cast<unsigned>(serial);
  std::string text;
  // The lowest digit comes first, so later ones go in front: 13031 leaves 35 (Z), then 1, then 10
  // (A), giving "A1Z". Testing at the end lets serial 0 give "0".
  do {
    const unsigned digit = n % 36;
    text.insert(text.begin(), static_cast<char>(digit < 10 ? '0' + digit : 'A' + digit - 10));
    n /= 36;
  } while (n != 0);
  return text;
}


// The field order must match TaskPointFrom. The fourth and ninth fields are a constant 0 with no
// member behind them.
std::vector<std::string> TaskFields(const VolksloggerSimulator::TaskPoint& point) {
  return {std::to_string(point.lineKm),
          std::to_string(point.cylinderM),
          std::to_string(point.sectorM),
          "0",
          std::to_string(point.zone),
          point.name,
          Number(point.latitude),
          Number(point.longitude),
          "0"};
}

// Reads the order TaskFields writes and skips the constant at first + 3. SETTASKPOINT passes first
// = 2, so the name comes from field 7.
VolksloggerSimulator::TaskPoint TaskPointFrom(const std::vector<std::string>& fields, std::size_t first) {
  VolksloggerSimulator::TaskPoint point;
  point.lineKm = Int(fields, first);
  point.cylinderM = Int(fields, first + 1);
  point.sectorM = Int(fields, first + 2);
  point.zone = Int(fields, first + 4);
  point.name = Text(fields, first + 5);
  point.latitude = Float(fields, first + 6);
  point.longitude = Float(fields, first + 7);
  return point;
}

}  // namespace

VolksloggerSimulator::VolksloggerSimulator() {
  // Started in the body, once the members are built, as Serve uses the terminal and the lock
  // straight away.
  thread_ = std::thread([this] { Serve(); });
}

VolksloggerSimulator::~VolksloggerSimulator() {
  {
    std::lock_guard<std::mutex> guard(lock_);
    stop_ = true;
  }
  // Joined after the lock is released: Serve takes the same lock to read stop_, and would
  // otherwise wait for ever.
  thread_.join();
}

void VolksloggerSimulator::AddFlight(const Flight& flight) {
  std::lock_guard<std::mutex> guard(lock_);
  flights_.push_back(flight);
}

void VolksloggerSimulator::AddWaypoint(const Waypoint& waypoint) {
  std::lock_guard<std::mutex> guard(lock_);
  waypoints_.push_back(waypoint);
}

void VolksloggerSimulator::SetTask(const TaskPoint& start, const std::vector<TaskPoint>& turnpoints,
                                   const TaskPoint& finish) {
  std::lock_guard<std::mutex> guard(lock_);
  hasTask_ = true;
  // A task that is set holds at least start and finish, so its turn-point count is the size less
  // 2.
  task_ = {start};
  task_.insert(task_.end(), turnpoints.begin(), turnpoints.end());
  task_.push_back(finish);
}

void VolksloggerSimulator::SetDeclaration(const Declaration& declaration) {
  std::lock_guard<std::mutex> guard(lock_);
  declaration_ = declaration;
}

void VolksloggerSimulator::FailCall(const std::string& function, int code) {
  std::lock_guard<std::mutex> guard(lock_);
  // Keyed by the name FunctionOf gives, such as ReadTaskStartpoint, not by the request word. A
  // second code for the same function replaces the first.
  failures_[function] = code;
}

std::vector<std::string> VolksloggerSimulator::Calls() const {
  std::lock_guard<std::mutex> guard(lock_);
  // A copy, as the serving thread may append as soon as the lock is released.
  return calls_;
}

std::vector<int> VolksloggerSimulator::OpenArguments() const {
  std::lock_guard<std::mutex> guard(lock_);
  return openArguments_;
}

std::vector<VolksloggerSimulator::Waypoint> VolksloggerSimulator::Waypoints() const {
  std::lock_guard<std::mutex> guard(lock_);
  return waypoints_;
}

std::vector<VolksloggerSimulator::TaskPoint> VolksloggerSimulator::Task() const {
  std::lock_guard<std::mutex> guard(lock_);
  return task_;
}

VolksloggerSimulator::Declaration VolksloggerSimulator::GetDeclaration() const {
  std::lock_guard<std::mutex> guard(lock_);
  return declaration_;
}

std::string VolksloggerSimulator::IgcText(int index, bool secure) const {
  std::lock_guard<std::mutex> guard(lock_);
  return index >= 0 && index < static_cast<int>(flights_.size())
             ? Igc(flights_[static_cast<std::size_t>(index)], secure)
             : std::string();
}

// Takes no lock itself: IgcText and Answer call it with lock_ held, and a std::mutex must not be
// locked twice by one thread.
std::string VolksloggerSimulator::Igc(const Flight& flight, bool secure) const {
  // "mm/dd/yy hh:mm:ss"
  const std::string& s = flight.start;
  // Reorders to day, month, year: "07/21/05" becomes "210705".
  const std::string date = s.size() >= 8 ? s.substr(3, 2) + s.substr(0, 2) + s.substr(6, 2) : "010100";
  // Seconds since midnight: 09:30:15 gives 32400 + 1800 + 15 = 34215. A start without a full time
  // begins at 36000, which is 10:00:00.
  int seconds = s.size() >= 17
                    ? std::stoi(s.substr(9, 2)) * 3600 + std::stoi(s.substr(12, 2)) * 60 + std::stoi(s.substr(15, 2))
                    : 36000;
  std::string text = "AGCS" + SerialText(flight.serial) + "\r\n";
  text += "HFDTE" + date + "\r\n";
  text += "HFPLTPILOT:" + flight.pilot + "\r\n";
  text += "HFGTYGLIDERTYPE:" + flight.glider + "\r\n";
  text += "HFCIDCOMPETITIONID:" + flight.competition + "\r\n";
  for (int i = 0; i < flight.fixes; ++i, ++seconds) {
    // A flight past midnight starts again at 000000, while the date line stays that of the start.
    const int time = seconds % 86400;
    // Minutes are written in thousandths, so a fix moves 0.010' both ways. With a start at
    // 09:30:15, the fix for i = 1 is B0930165230010N00115010EA0050100521.
    text += "B" + Digits(time / 3600, 2) + Digits(time / 60 % 60, 2) + Digits(time % 60, 2) + "52" +
            Digits(30000 + 10 * i, 5) + "N001" + Digits(15000 + 10 * i, 5) + "EA" + Digits(500 + i, 5) +
            Digits(520 + i, 5) + "\r\n";
  }
  // The closing G lines are constant text, not computed from the flight.
  if (secure) text += "G5A1F0C3B9E2D4F60\r\nG0123456789ABCDEF\r\n";
  return text;
}

void VolksloggerSimulator::Serve() {
  for (;;) {
    {
      std::lock_guard<std::mutex> guard(lock_);
      if (stop_) return;
    }
    std::string line;
    if (terminal_.ReadLine(&line, 20) != PseudoTerminal::Read::kLine) {
      // Nothing came, or nobody holds the terminal open yet.
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      continue;
    }
    std::string reply;
    {
      // Answer runs wholly under the lock, so tests see a request such as WRITEDB take effect in
      // one step.
      std::lock_guard<std::mutex> guard(lock_);
      reply = Answer(recorder_line::Fields(line));
    }
    // Written after the state has changed, so whoever has the reply finds its effects; and outside
    // the lock, so a slow terminal does not hold up the tests' calls.
    terminal_.Write(reply);
  }
}

std::string VolksloggerSimulator::Answer(const std::vector<std::string>& request) {
  const std::string function = FunctionOf(request);
  // Logged before the failure check, so that refused calls appear in Calls() too.
  calls_.push_back(function);
  const auto failure = failures_.find(function);
  // A refusal returns before the request changes anything: a refused WRITEDB leaves what was
  // gathered for the next one.
  if (failure != failures_.end()) return "ERR\t" + std::to_string(failure->second) + "\n";
  const std::string& word = request[0];
  if (word == "HELLO") {
    // OpenArguments() thus shows the latest HELLO that was not refused.
    openArguments_.clear();
    for (std::size_t i = 1; i < request.size(); ++i) openArguments_.push_back(Int(request, i));
    return Ok();
  }
  if (word == "VERSION") return Ok({"412"});
  if (word == "BYE" || word == "INFO" || word == "DIRECTORY" || word == "READDB") return Ok();
  if (word == "FLIGHTS") return Ok({std::to_string(flights_.size())});
  if (word == "WAYPOINTS") return Ok({std::to_string(waypoints_.size() + 1)});
  if (word == "HEADER") {
    const int i = Int(request, 1);
    if (i < 0 || i >= static_cast<int>(flights_.size())) return "ERR\t-100\n";
    const Flight& f = flights_[static_cast<std::size_t>(i)];
    return Ok({std::to_string(f.serial), f.start, f.end, std::to_string(f.duration), std::to_string(f.takeoff),
               f.fileName, f.pilot, f.competition, f.glider});
  }
  if (word == "IGC") {
    const int i = Int(request, 1);
    if (i < 0 || i >= static_cast<int>(flights_.size())) return "ERR\t-100\n";
    std::string text = Igc(flights_[static_cast<std::size_t>(i)], Int(request, 2) != 0);
    // The reader learns from the OK line how many lines follow it. Five header lines, ten fixes
    // and two G lines give 17.
    int lines = 0;
    for (char c : text) lines += c == '\n';
    std::string body;
    // The body goes out without carriage returns, so it differs from IgcText() by these.
    for (char c : text)
      if (c != '\r') body += c;
    return Ok({std::to_string(lines)}) + body;
  }
  if (word == "WAYPOINT") {
    const int i = Int(request, 1);
    if (i == 0) return Ok({"", "0", "0", "0"});  // the reserved entry
    if (i < 0 || i > static_cast<int>(waypoints_.size())) return "ERR\t-100\n";
    // Index 1 is the first waypoint held, which is why the bound above lets i equal the size.
    const Waypoint& w = waypoints_[static_cast<std::size_t>(i - 1)];
    return Ok({w.name, Number(w.latitude), Number(w.longitude), std::to_string(w.flags)});
  }
  if (word == "NEWWAYPOINTS") {
    // Starts a fresh list of empty entries, dropping one not yet written. Its indexes have no
    // reserved entry: what SETWAYPOINT 0 stores is read after WRITEDB as WAYPOINT 1.
    newWaypoints_.assign(static_cast<std::size_t>(std::max(0, Int(request, 1))), Waypoint());
    return Ok({std::to_string(newWaypoints_.size())});
  }
  if (word == "SETWAYPOINT") {
    const int i = Int(request, 1);
    if (i < 0 || i >= static_cast<int>(newWaypoints_.size())) return "ERR\t-100\n";
    newWaypoints_[static_cast<std::size_t>(i)] = {Text(request, 2), Float(request, 3), Float(request, 4),
                                                  Int(request, 5)};
    return Ok();
  }
  if (word == "DECLARATION") {
    const Declaration& d = declaration_;
    return Ok({d.pilot, d.gliderId, d.gliderType, d.competitionClass, d.competitionId, d.homeName,
               Number(d.homeLatitude), Number(d.homeLongitude), "0"});
  }
  if (word == "SETDECLARATION") {
    newDeclaration_ = {Text(request, 1), Text(request, 2), Text(request, 3),  Text(request, 4),
                       Text(request, 5), Text(request, 6), Float(request, 7), Float(request, 8)};
    // A declaration may be blank, so a flag and not its contents tells WRITEDB that one was sent.
    declarationWritten_ = true;
    return Ok();
  }
  if (word == "TURNPOINTS") return Ok({std::to_string(hasTask_ ? static_cast<int>(task_.size()) - 2 : -1)});
  if (word == "TASKPOINT") {
    if (!hasTask_) return "ERR\t-101\n";
    const std::string which = Text(request, 1);
    const int turnpoints = static_cast<int>(task_.size()) - 2;
    // Turn point n sits at n + 1, after the start. With two turn points, "1" gives 2 and "F" gives
    // 3.
    const int i = which == "S" ? 0 : which == "F" ? turnpoints + 1 : Int(request, 1) + 1;
    // With two turn points, "2" also gives 3, the finish's place; the last condition refuses it.
    if (i < 0 || i > turnpoints + 1 || (which != "S" && which != "F" && i > turnpoints)) return "ERR\t-100\n";
    return Ok(TaskFields(task_[static_cast<std::size_t>(i)]));
  }
  if (word == "SETTASKPOINT") {
    // Kept under the name sent ("S", "F" or a number), so points may come in any order and a
    // repeated one replaces the earlier.
    newTask_[Text(request, 1)] = TaskPointFrom(request, 2);
    return Ok();
  }
  if (word == "SETTURNPOINTS") {
    newTurnpoints_ = Int(request, 1);
    return Ok();
  }
  if (word == "WRITEDB") {
    if (!newWaypoints_.empty()) waypoints_ = newWaypoints_;
    // Start, finish and count must have arrived, or the task held stays as it is.
    if (newTask_.count("S") && newTask_.count("F") && newTurnpoints_ >= 0) {
      hasTask_ = true;
      task_ = {newTask_["S"]};
      // A turn point that was never sent becomes a default one here, which keeps the size at the
      // count plus 2.
      for (int i = 0; i < newTurnpoints_; ++i) task_.push_back(newTask_[std::to_string(i)]);
      task_.push_back(newTask_["F"]);
    }
    if (declarationWritten_) declaration_ = newDeclaration_;
    // Cleared whether used or not, so that an incomplete task cannot mix with the next write; -1
    // again means no count sent.
    newWaypoints_.clear();
    newTask_.clear();
    newTurnpoints_ = -1;
    declarationWritten_ = false;
    return Ok();
  }
  return "ERR\t-102\n";
}

}  // namespace platform::testing
