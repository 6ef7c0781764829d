#pragma once
// For tests: a file's bytes written or read back whole, in binary.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace platform::testing {

// The file is made anew: one cut to nothing and written again is flushed to the disk as it
// closes (ext4), a quarter of a millisecond on a quiet disk and many on a busy one, which tests
// that write one file hundreds of times pay over and over.
inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::remove(path.c_str());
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
