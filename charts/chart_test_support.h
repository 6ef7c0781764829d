#pragma once
// The charts' tests: an application with its file types and projections in a fresh program
// folder, the boxes of its start-up forgotten, and a definitions file written there.
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "app/oro_application.h"
#include "platform/testing/harness.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/program_folder.h"

class ChartTest : public platform::testing::ProgramFolderTest {
 protected:
  void SetUp() override {
    app.OnInit("");
    ASSERT_TRUE(app.BuildProjections());
    platform::testing::ResetHarness();
  }

  std::string WriteFile(const std::string& name, const std::string& text) const {
    const std::string path = programFolder.File(name);
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  // The texts of the boxes shown since the last call.
  static std::vector<std::string> TakeBoxes() {
    std::vector<std::string> texts;
    for (const auto& box : platform::testing::ShownMessageBoxes()) texts.push_back(box.text);
    platform::testing::ForgetShownMessageBoxes();
    return texts;
  }

  ROroApplication app{"Skorvelan"};
};
