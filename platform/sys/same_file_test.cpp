// Two spellings of one file are one file; two files with the same bytes are not.
#include "platform/sys/same_file.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/testing/temporary_folder.h"

namespace {

TEST(SameFile, SpellingsOfOneFileMatchAndCopiesAndMissingFilesDoNot) {
  platform::testing::TemporaryFolder folder;
  const std::string file = folder.File("pilot.lbk");
  std::ofstream(file) << "logbook";
  // The copy has the same bytes but an inode of its own, so it must not match.
  std::filesystem::copy_file(file, folder.File("copy.lbk"));
  std::filesystem::create_symlink(file, folder.File("link.lbk"));
  // The folder has to exist for "sub/../pilot.lbk" to resolve, since the system walks through sub
  // before going back up.
  std::filesystem::create_directory(folder.File("sub"));
  const struct {
    std::string other;
    bool same;
  } cases[] = {{file, true},
               {folder.File("link.lbk"), true},
               {folder.File("sub/../pilot.lbk"), true},
               {folder.Path() + "/./pilot.lbk", true},
               {folder.File("copy.lbk"), false},
               {folder.File("missing.lbk"), false}};
  // The other path is added to the message to show which row failed.
  for (const auto& c : cases) EXPECT_EQ(platform::IsSameFile(file.c_str(), c.other.c_str()), c.same) << c.other;
  // A null path gives false before stat is called.
  EXPECT_FALSE(platform::IsSameFile(nullptr, file.c_str()));
}

}  // namespace
