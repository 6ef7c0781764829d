// The installation pages driven as a person would: typing, ticking and pressing buttons, with
// the warnings they answer with and what each page gives its step.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/testing/modal_script.h"
#include "platform/testing/temporary_folder.h"
#include "platform/testing/window_snapshot.h"
#include "platform/win/command_ids.h"
#include "platform/win/control_messages.h"
#include "platform/win/dialog.h"
#include "platform/win/window.h"
#include "setup/component_select_dialog.h"
#include "setup/install_path_dialog.h"
#include "setup/logbook_name_dialog.h"
#include "setup/setup_test_support.h"

namespace {

using platform::testing::ShownMessageBoxes;
using SetupPages = SetupWindowTest;

// Runs the pages modally through their getters (GetFolder, GetComponents, GetName) and plays a
// scripted user inside them. A script is registered first, because the getter returns only when
// the page has closed. The small helpers act on the live controls by id, so a test sees the
// enabling and the warnings a user would. Where OK has already been accepted, the IDCANCEL a
// script returns does not change the result. Warnings are collected as message boxes and checked
// after the getter is done.
void Type(HWND page, int id, const char* text) { ::SetDlgItemText(page, id, text); }
// BM_CLICK is sent, not posted, so the page has answered by the time this returns.
void Press(HWND page, int id) { ::SendMessage(::GetDlgItem(page, id), BM_CLICK, 0, 0); }
bool Enabled(HWND page, int id) { return ::IsWindowEnabled(::GetDlgItem(page, id)); }
// The reply holds the button's id in its low word and a marker in its high word.
LRESULT DefaultButton(HWND page) { return LOWORD(::SendMessage(page, DM_GETDEFID, 0, 0)); }

TEST_F(SetupPages, TheFolderPageTakesAnAbsoluteFolderAndEndsItWithASlash) {
  const char* home = std::getenv("HOME");
  // Copied at once, since setenv may invalidate the pointer getenv gave. HOME then gets a known
  // value so that "~" expands predictably.
  const std::string saved = home ? home : "";
  setenv("HOME", "/home/pilot", 1);
  FInstallPathDialog page("~/Skorvelan", &main);
  platform::testing::WhenNextDialogStarts([](HWND dialog) {
    char text[256] = {};
    ::GetDlgItemText(dialog, FInstallPathDialog::kFolderId, text, sizeof text);
    EXPECT_STREQ(text, "/home/pilot/Skorvelan");
    // Without text OK is disabled and Enter falls to Cancel, so an empty folder cannot be
    // confirmed.
    Type(dialog, FInstallPathDialog::kFolderId, "");
    EXPECT_FALSE(Enabled(dialog, IDOK));
    EXPECT_EQ(DefaultButton(dialog), IDCANCEL);
    // A relative path still enables OK: the button asks only for text, and the rule of an absolute
    // path is applied when OK is pressed.
    Type(dialog, FInstallPathDialog::kFolderId, "gliding\\skovln");
    EXPECT_TRUE(Enabled(dialog, IDOK));
    EXPECT_EQ(DefaultButton(dialog), IDOK);
    Press(dialog, IDOK);  // not absolute: W2114, the page stays
    EXPECT_TRUE(::IsWindow(dialog));
    Type(dialog, FInstallPathDialog::kFolderId, "~/gliding");
    Press(dialog, IDOK);
    return IDCANCEL;
  });
  // The typed "~/gliding" comes back expanded and with a closing slash.
  EXPECT_EQ(page.GetFolder(), CString("/home/pilot/gliding/"));
  // Just one box, so the accepted path raised no warning.
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text, "W2114  Warning - path 'gliding\\skovln' cannot be used for the install folder ");
  if (!saved.empty()) setenv("HOME", saved.c_str(), 1);

  // Cancel gives an empty string, not the folder the page was opened with.
  platform::testing::WhenNextDialogStarts([](HWND) { return IDCANCEL; });
  EXPECT_EQ(FInstallPathDialog("/opt/skovln", &main).GetFolder(), CString());
}

TEST_F(SetupPages, BrowseAddsTheProgramFolderName) {
  // One slash joins the name whether or not the folder ends in one, and a folder that already has
  // the name, in any case, comes back unchanged.
  EXPECT_EQ(FInstallPathDialog::AddProgramFolderName("/data/gliding"), CString("/data/gliding/skovln"));
  EXPECT_EQ(FInstallPathDialog::AddProgramFolderName("/data/gliding/"), CString("/data/gliding/skovln"));
  EXPECT_EQ(FInstallPathDialog::AddProgramFolderName("/data/SKOVLN"), CString("/data/SKOVLN"));
}

TEST_F(SetupPages, TheComponentPageOffersTheSoftwareAndFiveCharts) {
  FStringList charts;
  // Six names meet five boxes: "Atlas", the sixth, gets none and so is missing from the result.
  for (const char* name : {"GB & Ireland", "Alps", "Pyrenees", "Alaska", "Andes", "Atlas"}) charts.AddTail(name);
  FComponentSelectDialog page("Skorvelan 2.3", charts, TRUE, &main);
  platform::testing::WhenNextDialogStarts([](HWND dialog) {
    EXPECT_FALSE(Enabled(dialog, FComponentSelectDialog::kSoftwareBox)) << "mandatory";
    for (int box : FComponentSelectDialog::kChartBoxes) {
      EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(dialog, box)));
      EXPECT_EQ(::SendDlgItemMessage(dialog, box, BM_GETCHECK, 0, 0), BST_CHECKED);
    }
    char text[64] = {};
    ::GetDlgItemText(dialog, 122, text, sizeof text);
    // A single & in a button's text marks a shortcut key, so the box needs it doubled; the chosen
    // name below has one again.
    EXPECT_STREQ(text, "GB && Ireland");
    Press(dialog, 123);  // Alps out
    Press(dialog, 125);  // Alaska out
    Press(dialog, IDOK);
    return IDCANCEL;
  });
  const FStringList chosen = page.GetComponents();
  // The software and five charts make six; less the two cleared, four remain, in the order they
  // were offered.
  ASSERT_EQ(chosen.GetCount(), 4);
  EXPECT_EQ(chosen.GetAt(0), CString("Skorvelan 2.3"));
  EXPECT_EQ(chosen.GetAt(1), CString("GB & Ireland"));
  EXPECT_EQ(chosen.GetAt(2), CString("Pyrenees"));
  EXPECT_EQ(chosen.GetAt(3), CString("Andes"));
}

TEST_F(SetupPages, ClearingEveryBoxLeavesOnlyCancel) {
  FStringList charts;
  charts.AddTail("Alps");
  FComponentSelectDialog page("Skorvelan 2.3", charts, FALSE, &main);
  platform::testing::WhenNextDialogStarts([](HWND dialog) {
    EXPECT_TRUE(Enabled(dialog, FComponentSelectDialog::kSoftwareBox));
    // The only chart takes box 122; the next box is hidden and also unticked, so it cannot count
    // as a choice.
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(dialog, 123)));
    EXPECT_EQ(::SendDlgItemMessage(dialog, 123, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    Press(dialog, FComponentSelectDialog::kSoftwareBox);
    Press(dialog, 122);
    EXPECT_FALSE(Enabled(dialog, IDOK));
    EXPECT_EQ(DefaultButton(dialog), IDCANCEL);
    // The chart alone, without the software, is enough to allow OK again.
    Press(dialog, 122);
    EXPECT_TRUE(Enabled(dialog, IDOK));
    EXPECT_EQ(DefaultButton(dialog), IDOK);
    if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
      platform::testing::SaveWindowPng(dialog, std::string(folder) + "/setup_components.png");
    return IDCANCEL;
  });
  EXPECT_EQ(page.GetComponents().GetCount(), 0) << "Cancel chooses nothing";
}

TEST_F(SetupPages, TheLogbookNameMustBeGivenAndNew) {
  platform::testing::TemporaryFolder data;
  // An empty file is enough to make the name "logbook" taken.
  std::ofstream(data.File("logbook.lbk")) << "";
  FLogbookNameDialog page("logbook", data.Path().c_str(), &main);
  platform::testing::WhenNextDialogStarts([](HWND dialog) {
    Press(dialog, IDOK);  // exists
    Type(dialog, FLogbookNameDialog::kNameId, "   ");
    Press(dialog, IDOK);  // blanks only
    EXPECT_TRUE(::IsWindow(dialog));
    // The blanks around the name are dropped and the one inside is kept.
    Type(dialog, FLogbookNameDialog::kNameId, " Pilot 2026 ");
    Press(dialog, IDOK);
    return IDCANCEL;
  });
  EXPECT_EQ(page.GetName(), CString("Pilot 2026"));
  ASSERT_EQ(ShownMessageBoxes().size(), 2u);
  EXPECT_EQ(ShownMessageBoxes()[0].text, "W2731  Warning - a logbook called 'logbook' already exists. Choose a different name.");
  // Searching back from position 0 can match only at the start, so this checks the prefix and
  // leaves the rest of the text open.
  EXPECT_EQ(ShownMessageBoxes()[1].text.rfind("W0221  Warning - '", 0), 0u);

  platform::testing::WhenNextDialogStarts([](HWND) { return IDCANCEL; });
  EXPECT_EQ(FLogbookNameDialog("logbook", data.Path().c_str(), &main).GetName(), CString());
}

}  // namespace
