/*
 * Checks the association lookups, both called directly and through the registry functions, against
 * a small desktop built in a temporary folder. The fixture points the XDG variables and the
 * registry file there before each test and puts them back afterwards. It starts with a known MIME
 * type but no handler; a test that needs one calls InstallViewer first.
 */
#include "platform/sys/shell_association.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/sys/registry.h"
#include "platform/sys/registry_store.h"
#include "platform/testing/temporary_folder.h"

using namespace platform;

namespace {

// A desktop of its own: data and configuration folders with a globe viewer that opens KML.
class ShellAssociations : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DATA_DIRS"}) {
      const char* value = std::getenv(name);
      // The value is copied because the setenv calls below may invalidate getenv's pointer; the
      // flag tells an unset variable from an empty one.
      saved_.push_back({name, value ? value : "", value != nullptr});
    }
    savedRegistry_ = Registry().GetFilePath();
    SetRegistryFile(dir_.File("registry.ini").c_str());
    std::filesystem::create_directories(dir_.File("data/applications"));
    std::filesystem::create_directories(dir_.File("data/mime"));
    std::filesystem::create_directories(dir_.File("config"));
    std::filesystem::create_directories(dir_.File("bin"));
    std::ofstream(dir_.File("data/mime/globs2")) << "# globs\n50:application/vnd.google-earth.kml+xml:*.kml\n";
    program_ = dir_.File("bin/globe");
    std::ofstream(program_) << "#!/bin/sh\n";
    chmod(program_.c_str(), 0755);
    setenv("XDG_DATA_HOME", dir_.File("data").c_str(), 1);
    // The code under test does not read this one itself: xdg-mime inherits it and finds
    // mimeapps.list there.
    setenv("XDG_CONFIG_HOME", dir_.File("config").c_str(), 1);
    // This folder is never created, which keeps the machine's own globs and entries out of the
    // results.
    setenv("XDG_DATA_DIRS", dir_.File("none").c_str(), 1);
  }
  void TearDown() override {
    for (const auto& s : saved_) {
      if (s.present)
        setenv(s.name, s.value.c_str(), 1);
      else
        unsetenv(s.name);
    }
    SetRegistryFile(savedRegistry_);
  }
  void InstallViewer() {
    // The " %f" and the second Exec are there to be ignored: the lookup must give program_ alone.
    std::ofstream(dir_.File("data/applications/globe.desktop"))
        << "[Desktop Entry]\nType=Application\nName=Globe Viewer\nExec=" << program_ << " %f\n"
        << "MimeType=application/vnd.google-earth.kml+xml;\n[Desktop Action New]\nExec=other\n";
    std::ofstream(dir_.File("config/mimeapps.list"))
        << "[Default Applications]\napplication/vnd.google-earth.kml+xml=globe.desktop\n";
  }
  // Folds the outcome into one text: "(none)" when the key does not open, "(no value)" when it
  // opens but has no such string.
  static CString Query(const char* key, const char* sub) {
    HKEY handle = 0;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, key, 0, KEY_QUERY_VALUE, &handle) != ERROR_SUCCESS) return "(none)";
    char buffer[240] = {};
    DWORD size = sizeof buffer;
    DWORD type = 0;
    LONG result = RegQueryValueExA(handle, sub, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
    RegCloseKey(handle);
    return result == ERROR_SUCCESS && type == REG_SZ ? CString(buffer) : CString("(no value)");
  }

  struct Saved {
    const char* name;
    std::string value;
    bool present;
  };
  std::vector<Saved> saved_;
  CString savedRegistry_;
  platform::testing::TemporaryFolder dir_;
  std::string program_;
};

}  // namespace

TEST_F(ShellAssociations, NothingKnownWithoutAHandler) {
  // Upper case on purpose: the extension must match the "*.kml" glob whatever its case.
  EXPECT_EQ(ShellMimeType("KML"), "application/vnd.google-earth.kml+xml");
  EXPECT_EQ(ShellMimeType("xyz"), "");
  // A missing xdg-mime gives the same empty answer, so this test does not need the tool.
  EXPECT_EQ(ShellDefaultEntry("application/vnd.google-earth.kml+xml"), "");
  EXPECT_EQ(Query(".kml", ""), "(none)");
}

TEST_F(ShellAssociations, TheDesktopsHandlerAsClassesRootKeys) {
  ASSERT_EQ(system("command -v xdg-mime >/dev/null 2>&1"), 0) << "xdg-mime is missing: tools/install-deps installs it";
  InstallViewer();
  EXPECT_EQ(Query(".kml", ""), "globe.desktop");
  // The key opens, but the desktop answers only for the default value, not for named ones.
  EXPECT_EQ(Query(".kml", "Other"), "(no value)");
  // A null name asks for the default value just as "" does.
  EXPECT_EQ(Query("globe.desktop", nullptr), "Globe Viewer");
  EXPECT_EQ(Query("globe.desktop\\shell\\open\\command", ""), CString(program_.c_str()));
  EXPECT_EQ(Query("globe.desktop\\shell\\print", ""), "(none)");
  EXPECT_EQ(Query("absent.desktop", ""), "(none)");
  // A value the store holds wins over the desktop's.
  HKEY key = 0;
  ASSERT_EQ(RegCreateKeyA(HKEY_CLASSES_ROOT, ".kml", &key), ERROR_SUCCESS);
  const char* mine = "mine.desktop";
  // 13 is the 12 characters of "mine.desktop" and the terminating NUL.
  ASSERT_EQ(RegSetValueExA(key, "", 0, REG_SZ, reinterpret_cast<const BYTE*>(mine), 13), ERROR_SUCCESS);
  RegCloseKey(key);
  // The viewer is still installed, so this answer can only come from the store.
  EXPECT_EQ(Query(".kml", ""), "mine.desktop");
}
