// Offering an exported document to the globe viewer registered for KML files.
#include "kml/kml_viewer.h"

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "app/oro_application.h"
#include "platform/sys/registry.h"
#include "platform/sys/registry_store.h"
#include "platform/win/command_ids.h"
#include "platform/testing/harness.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/temporary_folder.h"

namespace {

class KmlViewer : public ::testing::Test {
 protected:
  void SetUp() override {
    app_.OnInit("");
    platform::testing::ResetHarness();
    saved_ = platform::Registry().GetFilePath();
    platform::SetRegistryFile(dir_.File("registry.ini").c_str());
  }
  void TearDown() override { platform::SetRegistryFile(saved_); }

  // KML files open with the program at the path, which writes beside it how many arguments it
  // was given and each of them, one a line.
  std::string Register(const std::string& folder) {
    std::filesystem::create_directories(dir_.File(folder));
    const std::string program = dir_.File(folder + "/globe.sh");
    const std::string opened = dir_.File(folder + "/opened.txt");
    // Written aside and moved into place, so that the file is whole once it is there.
    std::ofstream(program) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" << opened << ".part\" && mv \"" << opened
                           << ".part\" \"" << opened << "\"\n";
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    SetValue(".kml", "Globe.File");
    SetValue("Globe.File\\shell\\open\\command", "\"" + program + "\" \"%1\"");
    return program;
  }
  static void SetValue(const std::string& key, const std::string& value) {
    platform::HKEY handle = 0;
    ASSERT_EQ(platform::RegCreateKeyA(platform::HKEY_CLASSES_ROOT, key.c_str(), &handle), 0);
    platform::RegSetValueExA(handle, "", 0, platform::REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                             static_cast<DWORD>(value.size() + 1));
    platform::RegCloseKey(handle);
  }
  // What the started program wrote, once it has run (empty when it never did); then gone.
  std::string Opened(const std::string& folder) const {
    const std::string path = dir_.File(folder + "/opened.txt");
    for (int i = 0; i < 400 && !std::filesystem::exists(path); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::filesystem::remove(path);
    return text.str();
  }

  ROroApplication app_{"Skorvelan"};
  platform::testing::TemporaryFolder dir_;
  CString saved_;
};

TEST_F(KmlViewer, TheGlobeViewerIsAskedForAndStartedWithTheFileAsItsOneArgument) {
  Register("GoogleEarth");
  // A name sent with the flight may hold quotes meant to add options of the sender's choice.
  for (const char* name : {"my flight.kml", "x\" --option \"y.kml", "a\\\" b.kml"}) {
    const std::string kml = dir_.File(name);
    platform::testing::ForgetShownMessageBoxes();
    platform::testing::AnswerMessageBoxes({IDYES});
    EXPECT_TRUE(OfferKmlViewer("flight.fli", kml.c_str()));
    const auto boxes = platform::testing::ShownMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Q0121  flight.fli exported to file '" + kml +
                                 "'\n\nDo you want to open the file with flight.fli?");
    EXPECT_EQ(Opened("GoogleEarth"), "1\n" + kml + "\n") << name;
  }
}

TEST_F(KmlViewer, NoIsRespectedAndAMissingViewerIsNotStarted) {
  const std::string program = Register("googleearth");
  platform::testing::AnswerMessageBoxes({IDNO});
  EXPECT_TRUE(OfferKmlViewer("flight.fli", dir_.File("a.kml").c_str()));
  std::filesystem::remove(program);
  platform::testing::AnswerMessageBoxes({IDYES});
  EXPECT_TRUE(OfferKmlViewer("flight.fli", dir_.File("a.kml").c_str()));
  EXPECT_EQ(platform::testing::ShownMessageBoxes().size(), 2u);
  EXPECT_FALSE(std::filesystem::exists(dir_.File("googleearth/opened.txt")));
}

TEST_F(KmlViewer, AnyOtherProgramOrNoneIsNotOffered) {
  EXPECT_FALSE(OfferKmlViewer("flight.fli", dir_.File("a.kml").c_str()));
  Register("Atlas");
  EXPECT_FALSE(OfferKmlViewer("flight.fli", dir_.File("a.kml").c_str()));
  EXPECT_TRUE(platform::testing::ShownMessageBoxes().empty());
  EXPECT_FALSE(std::filesystem::exists(dir_.File("Atlas/opened.txt")));
}

}  // namespace
