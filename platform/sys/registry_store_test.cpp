#include "platform/sys/registry_store.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/sys/fault_points.h"
#include "platform/testing/fault_runs.h"
#include "platform/testing/file_bytes.h"
#include "platform/testing/temporary_folder.h"

using platform::RegistryStore;
using platform::testing::ReadBytes;
namespace fault_points = platform::fault_points;

namespace {

const char* kApp = "HKEY_CURRENT_USER\\Software\\Skorvelan Software\\Skorvelan";

}  // namespace

TEST(RegistryStore, ValuesSurviveARestartOfTheStore) {
  platform::testing::TemporaryFolder dir;
  std::string path = dir.File("config/skorvelan/registry.ini");
  const char* awkward = "C:\\old \"quoted\" path\nsecond line été";
  {
    RegistryStore store(path.c_str());
    EXPECT_FALSE(store.KeyExists(kApp));
    ASSERT_TRUE(store.SetString(kApp, "Folder", "/home/pilot/Skorvelan"));
    ASSERT_TRUE(store.SetInteger(kApp, "Count", 0xFFFFFFFF));
    ASSERT_TRUE(store.SetString(kApp, "", awkward));
    ASSERT_TRUE(store.SetString((std::string(kApp) + "\\Settings").c_str(), "Zero", "0"));
  }
  RegistryStore store(path.c_str());
  RegistryStore::Value value;
  ASSERT_TRUE(store.GetValue(kApp, "folder", value));  // names and keys without regard to case
  EXPECT_EQ(value.type, RegistryStore::string);
  EXPECT_EQ(value.text, "/home/pilot/Skorvelan");
  ASSERT_TRUE(store.GetValue("hkey_current_user/software/SKORVELAN SOFTWARE/skorvelan/", "COUNT", value));
  EXPECT_EQ(value.type, RegistryStore::integer);
  EXPECT_EQ(value.number, 0xFFFFFFFFu);
  ASSERT_TRUE(store.GetValue(kApp, "", value));
  EXPECT_EQ(value.text, awkward);
  EXPECT_EQ(store.GetValueNames(kApp), (std::vector<CString>{"Folder", "Count", ""}));
  EXPECT_FALSE(store.GetValue(kApp, "Missing", value));

  // One section per key path, in the order the keys were made.
  std::string text = ReadBytes(path);
  EXPECT_EQ(text.find("[HKEY_CURRENT_USER\\Software\\Skorvelan Software\\Skorvelan]\n\"Folder\"=\"/home/pilot/Skorvelan\"\n"
                      "\"Count\"=dword:ffffffff\n"),
            0u);
  EXPECT_NE(text.find("[HKEY_CURRENT_USER\\Software\\Skorvelan Software\\Skorvelan\\Settings]"), std::string::npos);
}

TEST(RegistryStore, KeysExistThroughTheirChildrenAndDeleteWithThem) {
  platform::testing::TemporaryFolder dir;
  RegistryStore store(dir.File("registry.ini").c_str());
  ASSERT_TRUE(store.CreateKey("HKEY_CURRENT_USER\\Software\\A\\B\\C"));
  ASSERT_TRUE(store.SetString("HKEY_CURRENT_USER\\Software\\AB", "x", "1"));
  EXPECT_TRUE(store.KeyExists("HKEY_CURRENT_USER\\Software\\A"));
  EXPECT_TRUE(store.KeyExists("HKEY_CURRENT_USER\\software\\a\\b\\c"));
  EXPECT_FALSE(store.KeyExists("HKEY_CURRENT_USER\\Software\\A\\B\\C\\D"));

  EXPECT_TRUE(store.DeleteKey("HKEY_CURRENT_USER\\Software\\A"));
  EXPECT_FALSE(store.KeyExists("HKEY_CURRENT_USER\\Software\\A\\B\\C"));
  EXPECT_TRUE(store.KeyExists("HKEY_CURRENT_USER\\Software\\AB"));  // a name that only starts alike stays
  EXPECT_FALSE(store.DeleteKey("HKEY_CURRENT_USER\\Software\\A"));

  EXPECT_TRUE(store.DeleteValue("HKEY_CURRENT_USER\\Software\\AB", "X"));
  EXPECT_FALSE(store.DeleteValue("HKEY_CURRENT_USER\\Software\\AB", "x"));
}

TEST(RegistryStore, SeesChangesOfAnotherWriterAndKeepsItsOwnOnFailure) {
  platform::testing::TemporaryFolder dir;
  std::string path = dir.File("registry.ini");
  RegistryStore first(path.c_str()), second(path.c_str());
  ASSERT_TRUE(first.SetString(kApp, "A", "1"));
  ASSERT_TRUE(second.SetString(kApp, "B", "2"));  // reads first's change before writing
  RegistryStore::Value value;
  EXPECT_TRUE(first.GetValue(kApp, "B", value));
  EXPECT_TRUE(first.GetValue(kApp, "A", value));

  // A store whose folder cannot be made refuses the change and keeps what it had.
  std::ofstream(dir.File("blocker")) << "a file, not a folder";
  RegistryStore broken(dir.File("blocker/registry.ini").c_str());
  EXPECT_FALSE(broken.SetString(kApp, "A", "1"));
  EXPECT_NE(broken.GetLastError().m_cause, platform::CFileException::none);
  EXPECT_FALSE(broken.GetValue(kApp, "A", value));
}

TEST(RegistryStore, DefaultFileFollowsXdgConfigHome) {
  const char* saved = std::getenv("XDG_CONFIG_HOME");
  std::string keep = saved ? saved : "";
  setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
  EXPECT_EQ(platform::DefaultRegistryFile(), "/tmp/cfg/skorvelan/registry.ini");
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(platform::DefaultRegistryFile(), CString(std::string(std::getenv("HOME")) + "/.config/skorvelan/registry.ini"));
  if (saved) setenv("XDG_CONFIG_HOME", keep.c_str(), 1);
}

namespace {

// A registry file of values "V0".."V<n-1>" under the application's key, written by hand.
std::string RegistryOf(int n) {
  std::string text = std::string("[") + kApp + "]\n";
  for (int i = 0; i < n; ++i) text += "\"V" + std::to_string(i) + "\"=\"" + std::to_string(i) + "\"\n";
  return text;
}

int ValueCount(const std::string& path) {
  RegistryStore store(path.c_str());
  return static_cast<int>(store.GetValueNames(kApp).size());
}

}  // namespace

// A read that fails (the file there but unreadable) is no empty file: the next change is refused
// with the read's cause and the file keeps its values; once it reads again, changes go in.
TEST(RegistryStore, AFileThatCouldNotBeReadIsNeverWrittenOver) {
  platform::testing::TemporaryFolder dir;
  const std::string path = dir.File("registry.ini");
  platform::testing::WriteBytes(path, RegistryOf(30));
  RegistryStore store(path.c_str());
  // The open refused once (EACCES), then once more (EMFILE).
  fault_points::Arm(1, EACCES, dir.Path().c_str(), fault_points::readOpen);
  EXPECT_FALSE(store.SetString(kApp, "New", "1"));
  EXPECT_EQ(store.GetLastError().m_cause, platform::CFileException::accessDenied);
  EXPECT_EQ(store.GetLastError().m_strFileName, path);
  fault_points::Arm(1, EMFILE, dir.Path().c_str(), fault_points::readOpen);
  EXPECT_FALSE(store.CreateKey("HKEY_CURRENT_USER\\Software\\Other"));
  EXPECT_EQ(store.GetLastError().m_cause, platform::CFileException::tooManyOpenFiles);
  fault_points::Disarm();
  EXPECT_EQ(ReadBytes(path), RegistryOf(30));
  ASSERT_TRUE(store.SetString(kApp, "New", "1"));
  EXPECT_EQ(ValueCount(path), 31);
}

// One change of the registry, ended at each of its writes, flushes and renames in turn: the
// file holds the old values or the new, and the next change removes the work files the killed
// writers left.
TEST(RegistryStore, AKillAtAnyCallOfAChangeLeavesTheOldValuesOrTheNew) {
  platform::testing::TemporaryFolder dir;
  const std::string path = dir.File("registry.ini");
  int k = 1;
  for (;; ++k) {
    platform::testing::WriteBytes(path, RegistryOf(30));
    const bool ended = platform::testing::EndsAtCall(k, dir.Path().c_str(), [&] {
      RegistryStore store(path.c_str());
      store.SetString(kApp, "V30", "30");
    });
    const int count = ValueCount(path);
    EXPECT_TRUE(count == 30 || count == 31) << "killed at call " << k << ": " << count << " values";
    if (!ended) break;
  }
  EXPECT_GE(k, 3);  // a write, a flush and a rename at least
  EXPECT_EQ(ValueCount(path), 31);
  RegistryStore store(path.c_str());
  platform::testing::WriteBytes(path, RegistryOf(30));
  ASSERT_TRUE(store.SetString(kApp, "V30", "30"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

// A write, flush or rename refused by the system (a full disk, a failing disk, a rename across
// devices): the change fails with that cause, named for the registry file, which keeps its old
// values and gains no work file.
TEST(RegistryStore, AFailedCallOfAChangeKeepsTheOldFileAndNamesIt) {
  platform::testing::TemporaryFolder dir;
  const std::string path = dir.File("registry.ini");
  struct Case {
    int error;
    unsigned calls;
    int cause;
  };
  for (const Case& c : {Case{ENOSPC, fault_points::write, platform::CFileException::diskFull},
                        Case{EIO, fault_points::flush, platform::CFileException::hardIO},
                        Case{EXDEV, fault_points::rename, platform::CFileException::genericException}}) {
    platform::testing::WriteBytes(path, RegistryOf(30));
    RegistryStore store(path.c_str());
    fault_points::Arm(1, c.error, dir.Path().c_str(), c.calls);
    EXPECT_FALSE(store.SetString(kApp, "V30", "30"));
    fault_points::Disarm();
    EXPECT_EQ(store.GetLastError().m_lOsError, c.error);
    EXPECT_EQ(store.GetLastError().m_cause, c.cause);
    EXPECT_EQ(store.GetLastError().m_strFileName, path);
    EXPECT_EQ(ReadBytes(path), RegistryOf(30));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
  }
}
