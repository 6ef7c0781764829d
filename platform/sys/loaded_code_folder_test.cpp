// The folder of loaded code: the running test program's own, absolute even when the program
// was started by a relative name, and none for an address outside every loaded file.
#include "platform/sys/loaded_code_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

int LocalFunction() { return 1; }

TEST(LoadedCodeFolder, TheProgramsOwnFolderIsAbsoluteAndResolved) {
  const std::filesystem::path program = std::filesystem::canonical("/proc/self/exe");
  const std::string folder = platform::LoadedCodeFolder(reinterpret_cast<const void*>(&LocalFunction));
  EXPECT_EQ(folder, program.parent_path().string());
  EXPECT_EQ(folder.front(), '/');
}

TEST(LoadedCodeFolder, AnAddressInNoLoadedFileHasNoFolder) {
  EXPECT_EQ(platform::LoadedCodeFolder(nullptr), "");
  int onStack = 0;
  EXPECT_EQ(platform::LoadedCodeFolder(&onStack), "");
}

}  // namespace
