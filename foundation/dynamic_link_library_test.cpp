/*
 * A real shared library is loaded, called and freed, and the message boxes and the log are checked
 * for what failures leave there. The test framework builds a new fixture, and with it a new
 * LoggedRun, for each test, so boxes seen in one test were not shown by another.
 */
#include "foundation/dynamic_link_library.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "messages/test_run.h"

namespace {

// The library the build makes for these tests, copied beside the program as the installer
// puts the recorder library there.
class LibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // copy_file throws when the source is missing or the target exists, which fails the test
    // before its body runs.
    std::filesystem::copy_file(std::string(SKORVELAN_TEST_LIBRARY_FOLDER) + "/libskvtest.so",
                               logged.folder.File("libskvtest.so"));
  }
  std::string LastBox() const {
    auto boxes = logged.app->Boxes();
    // An empty answer makes the comparison fail cleanly where back() on an empty vector would be
    // undefined.
    return boxes.empty() ? std::string() : boxes.back().text;
  }
  messages_testing::LoggedRun logged;
};

}  // namespace

TEST_F(LibraryTest, CallingBeforeLoadingShowsE0620) {
  FDynamicLinkLibrary library("SkvTest.dll");
  // The call goes through GetFunction, which shows the box and gives null; CallFunction turns that
  // null into -12345.
  EXPECT_EQ(library.CallFunction("SkvAnswer"), -12345);
  EXPECT_EQ(LastBox(), "E0620  DLL error - call to function 'SkvAnswer' in DLL 'SkvTest.dll'\n\n"
                       "The DLL has not been loaded");
  EXPECT_EQ(logged.app->Boxes().back().helpId, 21620u);
  EXPECT_FALSE(library.Free());  // never loaded
}

TEST_F(LibraryTest, ADllNameFindsTheSharedObjectAndCallsByName) {
  FDynamicLinkLibrary library("SkvTest.dll");
  // An assertion, because the calls below mean nothing without a loaded library.
  ASSERT_TRUE(library.Load());
  EXPECT_EQ(library.CallFunction("SkvAnswer"), 4242);
  EXPECT_EQ(library.CallFunction("SkvNegative"), -7);
  EXPECT_TRUE(logged.app->Boxes().empty());

  // The handle is still valid here, so the lookup itself fails and the box is E0610, not E0620.
  EXPECT_EQ(library.GetFunction("NoSuchFunction"), nullptr);
  EXPECT_EQ(LastBox(), "E0610  DLL error - function 'NoSuchFunction' not found in DLL 'SkvTest.dll'\n\nCommand aborted");
  EXPECT_EQ(library.CallFunction("NoSuchFunction"), -12345);
  EXPECT_NE(logged.LogBytes().find("E0610  DLL error - function 'NoSuchFunction'"), std::string::npos);
  EXPECT_TRUE(library.Free());
  // Freed once: nothing further reaches the library.
  EXPECT_FALSE(library.IsLoaded());
  EXPECT_FALSE(library.Free());
  // Free has cleared the handle, so the lookup stops at the not-loaded branch.
  EXPECT_EQ(library.GetFunction("SkvAnswer"), nullptr);
  EXPECT_EQ(LastBox().substr(0, 5), "E0620");
}

TEST_F(LibraryTest, AMissingLibraryDoesNotLoad) {
  FDynamicLinkLibrary library("NoSuchLibrary.dll");
  EXPECT_FALSE(library.Load());
  EXPECT_FALSE(library.IsLoaded());
  EXPECT_TRUE(logged.app->Boxes().empty());  // the caller says what failed
}
