#pragma once
// A library start and the setup's main window as the application's main window, for tests of
// what the setup shows in front of it.
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "graphics/application.h"
#include "platform/testing/modal_script.h"
#include "setup/setup_main.h"

class SetupWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(app.OnInit(""));
    ASSERT_TRUE(main.CreateFrame("Setup"));
    app.m_pMainWnd = &main;
    platform::testing::ForgetShownMessageBoxes();
  }
  void TearDown() override {
    app.m_pMainWnd = nullptr;
    main.DestroyWindow();
  }

  FApplication app;
  FSetupMain main;
};

// The whole file, byte for byte; empty when there is none.
inline std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}
