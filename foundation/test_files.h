#pragma once
// Helpers of the storage tests: small files on disk and the texts of the boxes shown.
#include <string>
#include <vector>

#include "messages/test_run.h"
#include "platform/testing/file_bytes.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/temporary_folder.h"

using platform::testing::WriteBytes;

inline std::string WriteBytes(const platform::testing::TemporaryFolder& folder, const std::string& name,
                              const std::string& bytes) {
  const std::string path = folder.File(name);
  WriteBytes(path, bytes);
  return path;
}

inline std::string ReadAll(const std::string& path) { return platform::testing::ReadBytes(path); }

// The texts of the boxes shown: those the test's run kept (FTestRun), else those the windows
// showed (a test with the program's application object).
inline std::vector<std::string> BoxTexts() {
  if (const auto* run = dynamic_cast<const FTestRun*>(GetRunLog())) return run->BoxTexts();
  std::vector<std::string> texts;
  for (const auto& box : platform::testing::ShownMessageBoxes()) texts.push_back(box.text);
  return texts;
}
