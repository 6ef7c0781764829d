/*
 * Speaks the uploader's half of the recorder's line protocol and turns the flight names it gets
 * into file names. Each request goes out through Send, and its answer is taken line by line
 * through ReceiveLine, which keeps surplus bytes in pending_ for the next call. ListFlights comes
 * first, since its count gives the range of indexes for ReadFlight.
 */
#include "app/ew_uploader/recorder_link.h"

#include <cctype>

#include "platform/sys/serial_port.h"

namespace ew_uploader {

namespace {

// "EWCOUNT 3" gives 3; -1 for anything else.
int CountOf(const std::string& line) {
  const std::string prefix = "EWCOUNT ";
  if (line.compare(0, prefix.size(), prefix) != 0 || line.size() == prefix.size()) return -1;
  int count = 0;
  for (std::size_t i = prefix.size(); i < line.size(); ++i) {
    // The limit is checked before the next digit is added, so 99999 is still accepted, a sixth
    // digit after it gives -1, and the int cannot overflow.
    if (!std::isdigit(static_cast<unsigned char>(line[i])) || count > 9999) return -1;
    count = count * 10 + (line[i] - '0');
  }
  return count;
}

}  // namespace

bool RecorderLink::Send(const std::string& line) {
  const std::string bytes = line + "\r\n";
  return platform::WriteSerial(device_, bytes.data(), static_cast<DWORD>(bytes.size()));
}

bool RecorderLink::ReceiveLine(std::string* line) {
  for (;;) {
    // One read may bring several lines or part of one, so buffered bytes are used up before the
    // device is read again.
    if (platform::TakeLine(&pending_, line)) return true;
    char buffer[1024];
    const int n = platform::ReadSerial(device_, buffer, sizeof buffer, timeoutMs_);
    if (n <= 0) return false;
    pending_.append(buffer, static_cast<std::size_t>(n));
  }
}

bool RecorderLink::ListFlights(std::vector<std::string>* names) {
  names->clear();
  std::string line;
  if (!Send("EWLIST") || !ReceiveLine(&line)) return false;
  const int count = CountOf(line);
  if (count < 0) return false;
  const std::string prefix = "EWFLIGHT ";
  for (int i = 0; i < count; ++i) {
    // On a broken list the names read so far stay in the vector; only a true result makes it
    // complete.
    if (!ReceiveLine(&line) || line.compare(0, prefix.size(), prefix) != 0) return false;
    names->push_back(line.substr(prefix.size()));
  }
  return true;
}

bool RecorderLink::ReadFlight(int index, std::vector<std::string>* lines) {
  lines->clear();
  if (!Send("EWREAD " + std::to_string(index))) return false;
  for (std::string line; ReceiveLine(&line);) {
    if (line == "EWEND") return true;
    lines->push_back(line);
  }
  return false;
}

std::string SafeFileName(const std::string& name) {
  std::string file = name.substr(name.find_last_of("/\\") == std::string::npos ? 0 : name.find_last_of("/\\") + 1);
  while (!file.empty() && (file.front() == '.' || file.front() == ' ')) file.erase(0, 1);
  // Names such as ".." or "flights/" have nothing left by now, and the empty result tells the
  // caller to refuse them.
  if (file.empty()) return file;
  const std::size_t dot = file.rfind('.');
  std::string extension = dot == std::string::npos ? std::string() : file.substr(dot);
  // Only the copy is lowered for the comparison: "../c.IGC" becomes "c.IGC", while "b" becomes
  // "b.igc".
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (extension != ".igc") file += ".igc";
  return file;
}

}  // namespace ew_uploader
