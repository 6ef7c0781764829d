// The shared pattern of the presentation profile dialogs, on a dialog of the tests' own with
// airspace part combos: opening, pressing the toggle buttons, the combos' place and selection,
// reading, saving and cancelling; and the items drawn as frames around map samples.
#include "map/layer_profile_dialog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/string_list.h"
#include "graphics/graphics_test_support.h"
#include "airspace_ui/air_sample_combo.h"
#include "map/test_map_window.h"
#include "messages/private_messages.h"
#include "platform/testing/dialog_recorder.h"
#include "platform/testing/message_pump.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/window_snapshot.h"
#include "platform/win/system_metrics.h"
#include "ui/ui_test_support.h"

namespace layer_profile_dialog_test {

// One control to a line, its fields parted by tabs. The combos start at 0,0 because the dialog
// places them itself; the two hidden statics, 1341 and 1339, mark the top left and bottom right of
// that place. The order matters to the test that cuts out combo 1350 by searching for the line
// after it.
constexpr const char* kTemplate =
    "dialog\t0\t0\t0\t219\t108\tWS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME\tAirspace Presentation Profile\n"
    "font\t10\tTrebuchet MS\n"
    "control\tButton\t10312\t16\t20\t40\t12\tWS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX|BS_PUSHLIKE|BS_NOTIFY\tColou&r\n"
    "control\tButton\t10311\t16\t32\t40\t12\tWS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX|BS_PUSHLIKE|BS_NOTIFY\t&Line\n"
    "control\tButton\t9045\t16\t44\t40\t12\tWS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX|BS_PUSHLIKE|BS_NOTIFY\t&Style\n"
    "control\tButton\t3\t16\t56\t40\t12\tWS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX|BS_PUSHLIKE|BS_NOTIFY\t&Filter\n"
    "control\tComboBox\t1338\t0\t0\t10\t40\tWS_VISIBLE|WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST|CBS_OWNERDRAWFIXED|CBS_HASSTRINGS\t\n"
    "control\tComboBox\t1340\t0\t0\t10\t40\tWS_VISIBLE|WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST|CBS_OWNERDRAWFIXED|CBS_HASSTRINGS\t\n"
    "control\tComboBox\t1350\t0\t0\t10\t40\tWS_VISIBLE|WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST|CBS_OWNERDRAWFIXED|CBS_HASSTRINGS\t\n"
    "control\tComboBox\t1343\t0\t0\t10\t40\tWS_VISIBLE|WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST|CBS_OWNERDRAWFIXED|CBS_HASSTRINGS\t\n"
    "control\tStatic\t1341\t60\t20\t56\t8\tWS_DISABLED\tcombo top left\n"
    "control\tStatic\t1339\t99\t52\t68\t8\tWS_DISABLED\tcombo bottom right\n"
    "control\tButton\t-1\t12\t10\t160\t70\tWS_VISIBLE|BS_GROUPBOX\t\n"
    "control\tButton\t2\t136\t92\t30\t12\tWS_VISIBLE|WS_TABSTOP|BS_PUSHBUTTON\t&Cancel\n"
    "control\tButton\t10172\t166\t92\t30\t12\tWS_VISIBLE|WS_TABSTOP|BS_PUSHBUTTON\t&Save\n";

// An airspace part combo: its item is the part of the style value (or the filter) it edits.
class PartCombo : public FAirSampleCombo {
 public:
  PartCombo(int part, const char* site) : part_(part), site_(site) {}
  void SetSampleValues(const CString& style, const CString& filter) override {
    // The base takes the new values first, so that the selection made next is looked up in them.
    FAirSampleCombo::SetSampleValues(style, filter);
    SelectItemOfPart(part_);
  }
  void DrawItem(LPDRAWITEMSTRUCT item) override { DrawPartItem(item, part_, site_); }

 private:
  // The part's index in the style value, 0 to 2 here, or kFilterPart for the filter.
  int part_;
  // Only the pointer is kept, so the text must outlive the combo, as the string literals below do.
  const char* site_;
};

FStringList ListOf(std::initializer_list<const char*> texts) {
  FStringList list;
  for (const char* text : texts) list.AddTail(text);
  return list;
}

// A dialog with four pairs of toggle button and combo, built from text: buttons 10312, 10311 and
// 9045 edit the style's parts 0, 1 and 2, and button 3 the filter. The combos are public so that
// tests can read and change their selection, and the text can be replaced to leave a control out.
class TestProfileDialog : public FLayerProfileDialog {
 public:
  explicit TestProfileDialog(const std::string& text = kTemplate)
      : FLayerProfileDialog(0, nullptr, "Airspace", "AirDtlDlg:nBtnClkd"),
        dialogTemplate_(platform::testing::TemplateFromText(text.c_str())) {
    InitModalIndirect(&dialogTemplate_);
    AddPart(10312, 1338, &colour, 0);
    AddPart(10311, 1340, &line, 1);
    AddPart(9045, 1350, &style, 2);
    AddPart(3, 1343, &filter, kFilterPart);
    // The lists stand in the order of the AddPart calls, because LoadCombo uses one index for the
    // combo, its id and its list.
    lists_ = {ListOf({"(32,32,80),(255,255,255)", "(200,0,0),(0,0,200)"}), ListOf({"1,1", "3,1", "2,4", "2,6"}),
              ListOf({"0", "1"}), ListOf({"waypoints", "nothing"})};
  }
  using FLayerProfileDialog::GetCombo;

  PartCombo colour{0, "AirClrCmbo:DrwItm"};
  PartCombo line{1, "AirLneCmbo:DrwItm"};
  PartCombo style{2, "AirStylCmbo:DrwItm"};
  PartCombo filter{FLayerProfileDialog::kFilterPart, "AirFltrCmbo:DrwItm"};

 protected:
  BOOL LoadCombo(int index) override {
    return GetCombo(index)->LoadSampleItems(GetComboId(index), this, lists_[static_cast<std::size_t>(index)],
                                            GetPlaceholders());
  }

 private:
  // A member, because InitModalIndirect keeps only a pointer to the template, which DoModal reads
  // later.
  platform::DialogTemplate dialogTemplate_;
  std::vector<FStringList> lists_;
};

std::string FileText(const std::string& path) {
  // Opened as binary so that the CR LF line ends reach the comparisons unchanged. A file that
  // cannot be opened gives an empty text.
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

bool Visible(HWND dialog, int id) { return ::IsWindowVisible(::GetDlgItem(dialog, id)) != 0; }
bool Enabled(HWND dialog, int id) { return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != 0; }
bool Checked(HWND dialog, int id) { return ::SendMessage(::GetDlgItem(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
bool IsDefault(HWND dialog, int id) { return LOWORD(::SendMessage(dialog, DM_GETDEFID, 0, 0)) == id; }

// Starts a map application on the given profile text, with its log in a file that tests can read
// and with error boxes answered so that they cannot hold up a test. The default profile stores a
// colour that is in no list, and neither of the other two style parts.
class ProfileDialog : public ::testing::Test {
 protected:
  explicit ProfileDialog(const char* profile = "[MAP LAYER STYLES]\nAirspace=((1,2,3),(4,5,6))\n"
                                               "[MAP LAYER FILTERS]\nAirspace=nothing\n")
      : app_(profile) {
    app_.app.StartLog(app_.dir.File("test.log").c_str());
    AnswerErrorBoxes();
  }
  std::string Profile() const { return FileText(app_.dir.File("profile.ini")); }

  map_testing::MapApplication app_;
};

// Opens on Colour, presses Line, sends an unknown button and cancels. The style in memory is
// filled in on the way, yet the profile file must not change.
TEST_F(ProfileDialog, OpeningPressesColourAndTheButtonsShowTheirCombosOnOnePlace) {
  const std::string before = Profile();
  TestProfileDialog dialog;
  std::vector<std::string> seen;
  platform::testing::WhenNextDialogStarts([&](HWND hwnd) {
    EXPECT_TRUE(Checked(hwnd, 10312));
    EXPECT_FALSE(Enabled(hwnd, 10312)) << "the pressed button is disabled";
    EXPECT_TRUE(Visible(hwnd, 1338));
    for (int id : {1340, 1350, 1343}) EXPECT_FALSE(Visible(hwnd, id)) << id;
    // Nothing has been changed yet, so Cancel is the default button and Save is disabled.
    EXPECT_TRUE(IsDefault(hwnd, 2));
    EXPECT_FALSE(Enabled(hwnd, 10172));

    // Every combo on the union of the placeholders, in client coordinates.
    FRect area = dialog.GetItemRect(1341);
    // The union reaches from the top left of 1341 to the bottom right of 1339: in the template's
    // units from 60,20 to 99 + 68 = 167 across and 52 + 8 = 60 down.
    area.Include(dialog.GetItemRect(1339));
    for (int id : {1338, 1340, 1350, 1343}) {
      const FRect r = dialog.GetItemRect(id);
      // The bottom is left out of this comparison; the height is checked through the item heights
      // below.
      EXPECT_EQ(std::vector<LONG>({r.left, r.top, r.right}), std::vector<LONG>({area.left, area.top, area.right})) << id;
      const int h = area.bottom - area.top;
      // Item -1 is the combo's selection field, which takes the full height of the area. The rows
      // of the list get eight tenths of it, rounded down: a height of 33 gives 26.
      EXPECT_EQ(::SendMessage(::GetDlgItem(hwnd, id), CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0), h) << id;
      EXPECT_EQ(::SendMessage(::GetDlgItem(hwnd, id), CB_GETITEMHEIGHT, 0, 0), h * 8 / 10) << id;
    }

    // The unmatched colour and the missing parts come from the first items once Colour is
    // pressed; only Save would store them.
    EXPECT_EQ(dialog.GetStyle(), CString("((32,32,80),(255,255,255)),(1,1),0"));
    EXPECT_EQ(dialog.colour.GetCurSel(), 0) << "an unmatched colour selects the first item";

    ::SendMessage(::GetDlgItem(hwnd, 10311), BM_CLICK, 0, 0);
    // The buttons work as a group: pressing Line releases Colour, makes it available again and
    // swaps the visible combo.
    EXPECT_TRUE(Checked(hwnd, 10311));
    EXPECT_FALSE(Checked(hwnd, 10312));
    EXPECT_TRUE(Enabled(hwnd, 10312));
    EXPECT_TRUE(Visible(hwnd, 1340));
    EXPECT_FALSE(Visible(hwnd, 1338));

    // The line combo's items drawn in the dialog.
    platform::testing::ProcessPendingMessages();
    const platform::testing::WindowSnapshot shot = platform::testing::SnapshotWindow(hwnd);
    const FRect combo = dialog.GetItemRect(1340);
    // Any colour but the dialog's face in the middle of the combo shows that an item was drawn
    // there.
    EXPECT_NE(shot.At((combo.left + combo.right) / 2, (combo.top + combo.bottom) / 2), GetSysColor(COLOR_BTNFACE));
    if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
      platform::testing::SaveWindowPng(hwnd, std::string(folder) + "/airspace_profile_dialog.png");

    ::SendMessage(hwnd, WM_BUTTON_CLICKED, 77, 0);
    EXPECT_TRUE(Visible(hwnd, 1340)) << "an unknown button changes nothing";
    return IDCANCEL;
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(Profile(), before) << "Cancel leaves the profile as it was";
  const std::vector<std::string> boxes = ShownBoxTexts();
  // The one box comes from the unknown button 77 and carries the code given to the dialog's
  // constructor; the button's number is looked for in the log.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("AirDtlDlg:nBtnClkd:E001"), std::string::npos) << boxes[0];
  const std::string log = FileText(app_.app.GetLogPath().GetString());
  EXPECT_NE(log.find("[77]"), std::string::npos) << log;
}

// Stores a style whose first part equals an item, whose second is only the beginning of one and
// whose third matches none, with a filter in capitals and cut short.
class StoredPrefix : public ProfileDialog {
 protected:
  StoredPrefix()
      : ProfileDialog("[MAP LAYER STYLES]\nAirspace=((200,0,0),(0,0,200)),(2),7\n[MAP LAYER FILTERS]\nAirspace=NOTH\n") {}
};

TEST_F(StoredPrefix, APrefixSelectsItsItemAChangeEnablesSaveAndSaveWritesTheWrittenForm) {
  TestProfileDialog dialog;
  platform::testing::WhenNextDialogStarts([&](HWND hwnd) {
    EXPECT_EQ(dialog.colour.GetCurSel(), 1);
    // The items 2,4 and 2,6 at indexes 2 and 3 both begin with 2, and the earlier one wins.
    EXPECT_EQ(dialog.line.GetCurSel(), 2) << "\"2\" selects the first item beginning with it";
    EXPECT_EQ(dialog.style.GetCurSel(), 0) << "\"7\" matches nothing";
    EXPECT_EQ(dialog.filter.GetCurSel(), 1) << "case is ignored";
    // Setting the selection from code sends no notification, so the CBN_SELCHANGE that a user's
    // choice would cause is sent by hand next.
    dialog.filter.SetCurSel(0);
    ::SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(1343, CBN_SELCHANGE), reinterpret_cast<LPARAM>(dialog.filter.m_hWnd));
    EXPECT_TRUE(Enabled(hwnd, 10172));
    EXPECT_TRUE(IsDefault(hwnd, 10172));
    ::SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(10172, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(hwnd, 10172)));
    // Save has already ended the dialog with its own id, so this value does not become the result.
    return IDCANCEL;
  });
  EXPECT_EQ(dialog.DoModal(), 10172);
  const std::string profile = Profile();
  // What is stored is the text of the selected items, not what was read: (2) has become (2,4) and
  // 7 has become 0.
  EXPECT_NE(profile.find("Airspace = ((200,0,0),(0,0,200)),(2,4),0\r\n"), std::string::npos) << profile;
  EXPECT_NE(profile.find("Airspace = waypoints\r\n"), std::string::npos) << profile;
}

TEST_F(ProfileDialog, ACombowThatCannotBeSubclassedClosesTheDialogAndStoresNothing) {
  const std::string before = Profile();
  std::string text = kTemplate;
  // Cuts from the start of the line of 1350 up to the start of the line of 1343, so only the style
  // combo is missing from the template.
  text.erase(text.find("control\tComboBox\t1350"), text.find("control\tComboBox\t1343") - text.find("control\tComboBox\t1350"));
  TestProfileDialog dialog(text);
  bool started = false;
  platform::testing::WhenNextDialogStarts([&](HWND) {
    started = true;
    // This is Save's id, so the IDCANCEL expected below cannot have come from the script.
    return 10172;
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  // The combos are made in the order of the parts, and the filter comes after the missing style
  // combo, so it has no window.
  EXPECT_EQ(dialog.filter.m_hWnd, nullptr) << "the later combos are not made";
  EXPECT_EQ(Profile(), before);
  (void)started;
}

}  // namespace layer_profile_dialog_test
