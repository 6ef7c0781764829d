#pragma once
// The uploader's side of the recorder link: a line protocol of the project's own over a raw
// serial line. The uploader asks "EWLIST"; the recorder answers "EWCOUNT n" and n lines
// "EWFLIGHT name". For each flight i (1 to n) the uploader asks "EWREAD i"; the recorder sends
// the flight's IGC lines and then "EWEND". Lines end with CR LF.
#include <string>
#include <vector>

#include "platform/core/types.h"

namespace ew_uploader {

class RecorderLink {
 public:
  // The link on an open serial device (not owned); the time-out is for each answer line.
  RecorderLink(HANDLE device, DWORD timeoutMs) : device_(device), timeoutMs_(timeoutMs) {}

  // The names of the flights the recorder holds; false when it did not answer as a recorder.
  bool ListFlights(std::vector<std::string>* names);
  // The lines of flight index (1 to n), without their line ends; false on a broken answer.
  bool ReadFlight(int index, std::vector<std::string>* lines);

 private:
  bool Send(const std::string& line);
  bool ReceiveLine(std::string* line);

  HANDLE device_;
  DWORD timeoutMs_;
  std::string pending_;
};

// The part of a recorder's flight name that may name a file in the folder: its last path
// component, with ".igc" appended when it has no such extension; empty when nothing is left.
std::string SafeFileName(const std::string& name);

}  // namespace ew_uploader
