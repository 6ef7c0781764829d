#pragma once
// A fresh, empty program folder for a test that writes beside the program (log, profile,
// reports). The harness returns to the executable's folder before each test.
#include <string>

#include <gtest/gtest.h>

#include "platform/testing/temporary_folder.h"

namespace platform::testing {

// The program folder is a new temporary folder for the object's lifetime.
class TemporaryProgramFolder {
 public:
  TemporaryProgramFolder();
  ~TemporaryProgramFolder();
  TemporaryProgramFolder(const TemporaryProgramFolder&) = delete;
  TemporaryProgramFolder& operator=(const TemporaryProgramFolder&) = delete;

  // The folder, without a final '/'; File gives a path in it.
  const std::string& Path() const { return folder_.Path(); }
  std::string File(const std::string& name) const { return folder_.File(name); }

 private:
  TemporaryFolder folder_;
};

// A fixture for tests that each need their own program folder.
class ProgramFolderTest : public ::testing::Test {
 protected:
  TemporaryProgramFolder programFolder;
};

}  // namespace platform::testing
