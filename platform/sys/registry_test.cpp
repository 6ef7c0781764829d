/*
 * Runs the Windows-style registry calls against a store kept in a temporary file and checks their
 * return codes, types and sizes. The fixture redirects the program's store before the test and
 * puts the earlier path back afterwards. The main test is one sequence in which later steps rely
 * on keys and values written by earlier ones, so its order matters. The test of the root names
 * needs no store and does without the fixture.
 */
#include "platform/sys/registry.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "platform/sys/registry_store.h"
#include "platform/testing/temporary_folder.h"

using namespace platform;

namespace {

// Points the program's store at a temporary file for one test.
class RegistryCalls : public ::testing::Test {
 protected:
  void SetUp() override {
    // The old path has to be read before SetRegistryFile replaces it, or TearDown would have
    // nothing to go back to.
    saved_ = Registry().GetFilePath();
    SetRegistryFile(dir_.File("registry.ini").c_str());
  }
  // GoogleTest calls this before the fixture's members are destroyed, so the store leaves the
  // temporary file while dir_ still exists.
  void TearDown() override { SetRegistryFile(saved_); }
  platform::testing::TemporaryFolder dir_;
  CString saved_;
};

}  // namespace

TEST_F(RegistryCalls, OpenQueryAndSetAsWindowsAnswers) {
  HKEY key = 0;
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Skorvelan Software", 0, KEY_QUERY_VALUE, &key), ERROR_FILE_NOT_FOUND);
  ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, "Software\\Skorvelan Software\\Setup", &key), ERROR_SUCCESS);
  const char* folder = "/home/pilot/Skorvelan";
  ASSERT_EQ(RegSetValueExA(key, "Folder", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder), std::strlen(folder) + 1), ERROR_SUCCESS);
  DWORD seven = 7;
  ASSERT_EQ(RegSetValueExA(key, "Level", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&seven), 4), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);

  // Creating Setup also made the key above it, which was not found at the start.
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Skorvelan Software", 0, KEY_QUERY_VALUE, &key), ERROR_SUCCESS);
  RegCloseKey(key);
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "software\\skorvelan software\\setup", 0, KEY_READ, &key), ERROR_SUCCESS);
  DWORD type = 0, size = 0;
  EXPECT_EQ(RegQueryValueExA(key, "Folder", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_SZ);
  EXPECT_EQ(size, std::strlen(folder) + 1);  // the NUL counts
  BYTE small[8];
  size = sizeof small;
  // The text has 21 characters, so its 22 bytes with the NUL do not fit in 8; the call must fail
  // and still report the 22 needed.
  EXPECT_EQ(RegQueryValueExA(key, "Folder", nullptr, &type, small, &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, std::strlen(folder) + 1);
  char text[240] = {};
  size = sizeof text;
  ASSERT_EQ(RegQueryValueExA(key, "Folder", nullptr, &type, reinterpret_cast<BYTE*>(text), &size), ERROR_SUCCESS);
  EXPECT_STREQ(text, folder);
  DWORD number = 0;
  size = 4;
  ASSERT_EQ(RegQueryValueExA(key, "Level", nullptr, &type, reinterpret_cast<BYTE*>(&number), &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_DWORD);
  EXPECT_EQ(number, 7u);
  EXPECT_EQ(RegQueryValueExA(key, "Absent", nullptr, &type, nullptr, &size), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegDeleteValueA(key, "Level"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValueA(key, "Level"), ERROR_FILE_NOT_FOUND);
  RegCloseKey(key);

  // Deleting the parent takes Setup with it, as the failed open of Setup shows next.
  EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Skorvelan Software"), ERROR_SUCCESS);
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Skorvelan Software\\Setup", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegQueryValueExA(12345, "Folder", nullptr, &type, nullptr, &size), ERROR_INVALID_HANDLE);
}

TEST(RegistryRootName, NamesThePredefinedRoots) {
  EXPECT_EQ(RegistryRootName(HKEY_CLASSES_ROOT), "HKEY_CLASSES_ROOT");
  EXPECT_EQ(RegistryRootName(HKEY_PERFORMANCE_NLSTEXT), "HKEY_PERFORMANCE_NLSTEXT");
  EXPECT_EQ(RegistryRootName(0x80000007), "");
}
