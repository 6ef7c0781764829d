// "setup.txt" read by the setup program, fed mutated texts by the fuzz driver: each is read and
// its fields asked for, or its setup type refused with the coded message, within the budget.
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "messages/test_fuzz.h"
#include "platform/testing/program_folder.h"
#include "setup/setup_app.h"

namespace {

using messages_testing::FuzzReader;
using messages_testing::FuzzVerdict;

using SetupReadersFuzz = platform::testing::ProgramFolderTest;

TEST_F(SetupReadersFuzz, SetupTexts) {
  std::ofstream(programFolder.File("profile.ini")) << "[PATHS]\n";
  FSetupApp app;
  ASSERT_TRUE(app.OnInit(""));
  const std::string path = programFolder.File("setup.txt");
  const auto result = FuzzReader(
      {"SETUP,INSTALL\r\nSOFTWARE,Skorvelan,2.3\r\n", "SOFTWARE,Skorvelan\nSETUP,PLUG-IN,photo,,WINXP\nSETUP,INSTALL\n",
       "SETUP,\"PLUG-IN\",(photo,map),,WINXP\r\nSOFTWARE,,2.3\r\n"},
      [&](const std::string& input) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << input;
        const BOOL read = app.ReadSetupText();
        app.GetSoftwareName(TRUE);
        for (int field = 0; field < 6; ++field) app.GetSetupField("SETUP", field);
        // Without a SETUP line there is nothing to refuse: the setup ends without a word.
        return read || !app.GetSetupText().HasKey("SETUP", TRUE) ? FuzzVerdict::kRead : FuzzVerdict::kRefused;
      },
      400);
  EXPECT_TRUE(result.failures.empty()) << result.Describe();
  EXPECT_GT(result.read, 100);
  EXPECT_GT(result.refused, 5);
}

}  // namespace
