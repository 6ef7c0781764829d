#pragma once
// Runs a command-line tool for a test (an independent reader, a converter) through the shell.
#include <string>
#include <vector>

namespace platform::testing {

// What the command writes to its standard output; its exit status in status when given (-1
// when it could not be started).
std::string RunTool(const std::string& command, int* status = nullptr);
// The same, line by line without line ends, standard error included, then "status N" when the
// command failed.
std::vector<std::string> RunToolLines(const std::string& command);

}  // namespace platform::testing
