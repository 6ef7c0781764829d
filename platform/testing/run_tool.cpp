/*
 * Runs a shell command through popen, gathers its output until end of file and can cut it into
 * lines.
 */
#include "platform/testing/run_tool.h"

#include <cstdio>

namespace platform::testing {

std::string RunTool(const std::string& command, int* status) {
  std::FILE* pipe = popen(command.c_str(), "r");
  std::string output;
  if (pipe) {
    char chunk[4096];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) output.append(chunk, got);
  }
  // pclose waits for the command to end and gives its wait status, in which exit code 1 reads 256.
  const int rc = pipe ? pclose(pipe) : -1;
  if (status) *status = rc;
  return output;
}

std::vector<std::string> RunToolLines(const std::string& command) {
  int status = 0;
  const std::string output = RunTool(command + " 2>&1", &status);
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < output.size();) {
    std::size_t end = output.find('\n', at);
    // Text after the last line end still counts: "a\nb" gives two lines, "a\n" only one.
    if (end == std::string::npos) end = output.size();
    lines.push_back(output.substr(at, end - at));
    at = end + 1;
  }
  if (status != 0) lines.push_back("status " + std::to_string(status));
  return lines;
}

}  // namespace platform::testing
