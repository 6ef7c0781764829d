#pragma once
// For tests: a profile of the test's own text, loaded as the run's.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/dictionary.h"
#include "foundation/profile_map.h"
#include "messages/run_tables.h"
#include "platform/testing/file_bytes.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/temporary_folder.h"
#include "platform/win/command_ids.h"

namespace storage_testing {

// The file at the path holds exactly the text and is the tables' profile.
inline void UseProfileText(FRunTables& tables, const std::string& path, const std::string& text) {
  platform::testing::WriteBytes(path, text);
  auto profile = std::make_shared<FProfileMap>();
  ASSERT_TRUE(profile->Load(path.c_str(), FALSE));
  tables.SetProfile(profile);
}

// A test over a profile file of its own, the started run's (StartedRun, or the application a
// dialog's test needs), with a dictionary; error boxes are answered apart from the dialogs'
// scripts.
template <class Started>
class ProfileFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    started_.app.SetDictionary(std::make_unique<FDictionary>());
    platform::testing::AnswerMessageBoxesWith([](const platform::testing::ShownMessageBox&) { return IDOK; });
    UseProfile("");
  }
  // The text (when there is one) becomes the profile file, loaded as the run's.
  void UseProfile(const std::string& text) {
    if (!text.empty()) platform::testing::WriteBytes(Path(), text);
    auto profile = std::make_shared<FProfileMap>();
    ASSERT_TRUE(profile->Load(Path().c_str(), FALSE));
    started_.app.SetProfile(profile);
  }
  std::string Path() const { return dir_.File("profile.ini"); }
  std::string Value(const char* section, const char* key) const {
    const FProfileMap* profile = started_.app.GetProfile();
    return profile->HasKey(section, key) ? profile->GetString(section, key, CString()).str() : "<absent>";
  }

  Started started_;
  platform::testing::TemporaryFolder dir_;
};

}  // namespace storage_testing
