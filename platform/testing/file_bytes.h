#pragma once
// For tests: a file's bytes written or read back whole, in binary.
#include <fstream>
#include <sstream>
#include <string>

namespace platform::testing {

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Empty when the file cannot be read.
inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  if (in) bytes << in.rdbuf();  // in one piece: a character at a time is slow under the sanitizers
  return std::move(bytes).str();
}

}  // namespace platform::testing
