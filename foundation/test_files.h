#pragma once
// Helpers of the storage tests: small files on disk and the texts of the boxes shown.
#include <string>
#include <vector>

#include "messages/test_run.h"
#include "platform/testing/file_bytes.h"
#include "platform/testing/temporary_folder.h"

using platform::testing::WriteBytes;

inline std::string WriteBytes(const platform::testing::TemporaryFolder& folder, const std::string& name,
                              const std::string& bytes) {
  const std::string path = folder.File(name);
  WriteBytes(path, bytes);
  return path;
}

inline std::string ReadAll(const std::string& path) { return platform::testing::ReadBytes(path); }

// The texts of the boxes the test shows (messages_testing::TestBoxes).
inline std::vector<std::string> BoxTexts() { return messages_testing::TestBoxes().shown(); }
