/*
 * Checks registry items against a registry store kept in a file of a temporary folder, so no test
 * depends on the machine's own keys. The fixture switches the store before a test and puts the
 * former one back afterwards. Each test writes keys through the platform's registry functions and
 * then reads them back through FRegistryItem or FRegistryAssocItem.
 */
#include "storage/registry_item.h"

#include <gtest/gtest.h>

#include <cstring>

#include "foundation/test_block_files.h"
#include "platform/sys/registry.h"
#include "platform/sys/registry_store.h"
#include "platform/testing/temporary_folder.h"

namespace {

class RegistryItems : public ::testing::Test {
 protected:
  void SetUp() override {
    // The path in use is kept before the switch; TearDown needs it, and later tests in the same
    // process would otherwise go on with a file in a removed folder.
    saved_ = platform::Registry().GetFilePath();
    platform::SetRegistryFile(dir_.File("registry.ini").c_str());
  }
  void TearDown() override { platform::SetRegistryFile(saved_); }
  platform::testing::TemporaryFolder dir_;
  CString saved_;
};

}  // namespace

TEST_F(RegistryItems, StringValuesOfKeysAndSubKeys) {
  platform::HKEY key = 0;
  ASSERT_EQ(platform::RegCreateKeyA(platform::HKEY_CURRENT_USER, "Software\\Skorvelan Software\\Setup", &key), 0);
  const char* folder = "/home/pilot/Skorvelan";
  // The size of a REG_SZ value counts the closing NUL, hence strlen + 1.
  ASSERT_EQ(platform::RegSetValueExA(key, "Folder", 0, platform::REG_SZ, reinterpret_cast<const BYTE*>(folder),
                                     static_cast<DWORD>(std::strlen(folder) + 1)),
            0);
  const std::string tooLong(300, 'x');
  ASSERT_EQ(platform::RegSetValueExA(key, "Long", 0, platform::REG_SZ, reinterpret_cast<const BYTE*>(tooLong.c_str()),
                                     static_cast<DWORD>(tooLong.size() + 1)),
            0);
  platform::RegCloseKey(key);

  FRegistryItem software(0x80000001, "Software\\Skorvelan Software");
  EXPECT_EQ(software.GetFullKeyName(), "HKEY_CURRENT_USER\\Software\\Skorvelan Software");
  EXPECT_EQ(software.GetString("Setup", "Folder"), folder);
  // A leading backslash on the sub-key makes no difference: "\\Setup" and "Setup" name the same
  // key.
  EXPECT_EQ(software.GetString("\\Setup", "Folder"), folder);
  EXPECT_EQ(software.GetString("Setup", "Long"), "");  // does not fit the value buffer
  EXPECT_EQ(software.GetString("Setup", "Absent"), "");
  EXPECT_EQ(software.GetString("Absent", "Folder"), "");
  EXPECT_EQ(FRegistryItem(0x80000001, "Software\\Skorvelan Software\\Setup").GetValue("Folder"), folder);
  EXPECT_EQ(FRegistryItem(0x12345678, "Any\\Key").GetFullKeyName(), "UNKNOWN\\Any\\Key");
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(RegistryItems, TheProgramOfAnOpenCommand) {
  // In the first case the blank inside "Globe Viewer" comes before the first '.', so it does not
  // end the program; the blank after the closing quote does, and the quotes are then dropped.
  const struct {
    const char* command;
    const char* program;
  } cases[] = {
      {"\"/opt/Globe Viewer/globe.bin\" \"%1\"", "/opt/Globe Viewer/globe.bin"},
      {"/usr/bin/globe.sh %f", "/usr/bin/globe.sh"},
      {"/usr/bin/globe.sh", "/usr/bin/globe.sh"},
      {"/usr/bin/globe", "/usr/bin/globe"},  // no '.': the bare path is the whole command
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FRegistryAssocItem::ProgramOfCommand(c.command), c.program) << c.command;

  // Without a registered class nothing opens the type.
  StartedRun started;
  platform::HKEY key = 0;
  // Creating the sub-key "x" also brings ".kml" into being, but without a default value, so the
  // extension exists and names no class.
  ASSERT_EQ(platform::RegCreateKeyA(platform::HKEY_CLASSES_ROOT, ".kml\\x", &key), 0);
  platform::RegCloseKey(key);
  FRegistryAssocItem none(36);
  EXPECT_EQ(none.GetName(), ".kml");
  EXPECT_EQ(none.GetClassName(), "");
  EXPECT_EQ(none.GetOpenProgram(), "");

  // A class registered in the store, as Windows would hold it.
  const char* className = "Globe.File";
  ASSERT_EQ(platform::RegCreateKeyA(platform::HKEY_CLASSES_ROOT, ".kml", &key), 0);
  // 11 is the 10 characters of "Globe.File" and the NUL; the description "Globe File" below has
  // the same length.
  platform::RegSetValueExA(key, "", 0, platform::REG_SZ, reinterpret_cast<const BYTE*>(className), 11);
  platform::RegCloseKey(key);
  const char* description = "Globe File";
  ASSERT_EQ(platform::RegCreateKeyA(platform::HKEY_CLASSES_ROOT, "Globe.File", &key), 0);
  platform::RegSetValueExA(key, "", 0, platform::REG_SZ, reinterpret_cast<const BYTE*>(description), 11);
  platform::RegCloseKey(key);
  const char* command = "\"/opt/globe/globe.bin\" \"%1\"";
  ASSERT_EQ(platform::RegCreateKeyA(platform::HKEY_CLASSES_ROOT, "Globe.File\\shell\\open\\command", &key), 0);
  platform::RegSetValueExA(key, "", 0, platform::REG_SZ, reinterpret_cast<const BYTE*>(command),
                           static_cast<DWORD>(std::strlen(command) + 1));
  platform::RegCloseKey(key);
  // A new item is needed here: class name and description are private and have no setter, so
  // "none" keeps the empty texts it was built with.
  FRegistryAssocItem kml(36);
  EXPECT_EQ(kml.GetClassName(), "Globe.File");
  EXPECT_EQ(kml.GetTypeDescription(), "Globe File");
  EXPECT_EQ(kml.GetOpenProgram(), "/opt/globe/globe.bin");
}
