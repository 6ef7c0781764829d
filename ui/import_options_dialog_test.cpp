// "Import Options" over a real profile.ini in a temporary program folder, read back from the
// file; the harness plays the person.
#include <charconv>
#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "foundation/dictionary.h"
#include "foundation/profile_map.h"
#include "foundation/test_block_files.h"
#include "foundation/test_files.h"
#include "messages/test_log.h"
#include "platform/testing/dialog_recorder.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/program_folder.h"
#include "platform/win/command_ids.h"
#include "platform/win/focus.h"
#include "platform/win/message_queue.h"
#include "storage/test_dialogs.h"
#include "ui/compound_test_support.h"
#include "ui/import_option_dialogs.h"
#include "ui/ui_test_support.h"

using platform::testing::WhenNextDialogStarts;

namespace {

// Each test gets its own started application and program folder, so no profile is carried over
// from one test to another.
class ImportOptions : public ::testing::Test {
 protected:
  void SetUp() override {
    started_.app.SetDictionary(std::make_unique<FDictionary>());
    platform::testing::AnswerMessageBoxesWith([](const platform::testing::ShownMessageBox&) { return IDOK; });
  }
  // Speeds in km/hour and climb rates in metres/sec, so that the fields show round figures.
  void UseProfile(const std::string& import) {
    // IMPORT is the last section, so the lines passed in fall into it. The file must be written
    // before LoadProfile reads it.
    WriteBytes(Path(), "[UNITS]\r\nIndicatedSpeed = 1\r\nVario = 1\r\n[IMPORT]\r\n" + import);
    ASSERT_TRUE(started_.app.LoadProfile(0));
  }
  std::string Path() const { return folder_.File("profile.ini"); }
  // The value as the file holds it now.
  std::string Stored(const char* key) const {
    // Loads the file afresh on each call, so a value changed only in the application's memory
    // would not be seen.
    FProfileMap file;
    // A file that cannot be loaded and a missing key both give this mark, which keeps them apart
    // from a key with an empty value.
    if (!file.Load(Path().c_str(), FALSE) || !file.HasKey("IMPORT", key)) return "<absent>";
    return file.GetString("IMPORT", key, CString()).str();
  }
  double StoredNumber(const char* key) const {
    const std::string text = Stored(key);
    // Text that is not a number, such as the mark for an absent key, leaves this 0, which matches
    // none of the values the tests expect.
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
  }

  StartedApplication started_;
  platform::testing::TemporaryProgramFolder folder_;
};

// A decimal field's number and fraction.
std::string FieldText(HWND dialog, int id) { return DecimalText(dialog, id); }

// A decimal field is made of several windows; the focus and the typing go to the edit of its
// integer part, not to the field itself.
HWND NumberOf(HWND dialog, int id) { return DecimalFieldOf(dialog, id)->GetIntegerElement().m_hWnd; }

TEST_F(ImportOptions, OpensWithSaveDisabledAndTheFocusInTheFirstField) {
  UseProfile("SpeedPeriod = 45\r\nGpsDatum = 32\r\n");
  // The script is set before DoModal, which does not return until the dialog has ended.
  WhenNextDialogStarts([](HWND dialog) {
    EXPECT_FALSE(Enabled(dialog, 10172));
    // The low word of the answer is the button's id; the high word only says that there is one, so
    // it is masked off.
    EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0) & 0xFFFF, IDCANCEL);
    EXPECT_EQ(GetFocus(), NumberOf(dialog, 1284));
    EXPECT_EQ(SendMessage(GetDlgItem(dialog, 331), CB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(SendMessage(GetDlgItem(dialog, 331), CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(ItemText(dialog, 331).str(), "glider");
    Choose(dialog, 331, 1);
    EXPECT_EQ(ItemText(dialog, 331).str(), "hang glider");
    EXPECT_FALSE(Enabled(dialog, 10172));  // the kind is no option
    EXPECT_EQ(ItemText(dialog, 330).str(), "OSGB36");
    // Only this field comes from the profile. The four below it have no key there and show their
    // defaults, the threshold the first of its pair: 10.29559 * 3.6 = 37.06, shown as 37.1.
    EXPECT_EQ(FieldText(dialog, 1284), "45");
    EXPECT_EQ(FieldText(dialog, 1285), "37.1");  // 10.29559 m/s in km/hour
    EXPECT_EQ(FieldText(dialog, 1286), "20");
    EXPECT_EQ(FieldText(dialog, 1287), "1.0");
    EXPECT_EQ(FieldText(dialog, 1288), "3.1");
    // As drawn: the threshold's number shows in its edit.
    const platform::testing::WindowSnapshot shot = platform::testing::SnapshotWindow(dialog);
    // The picture is saved only when the environment names a folder; no check depends on it.
    if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
      platform::testing::SaveWindowPng(dialog, std::string(folder) + "/import_options.png");
    RECT number;
    GetWindowRect(NumberOf(dialog, 1285), &number);
    // A RECT is passed as its two corner points, turned from screen coordinates into the dialog's.
    // The 2 taken off each side below keeps the edit's border out of the count of dark pixels.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<LPPOINT>(&number), 2);
    EXPECT_GT(CountDark(Region(shot, number.left + 2, number.top + 2, number.right - 2, number.bottom - 2)), 10);

    // The person types a period; the field tells the dialog by a posted command: Save is ready.
    TypeInto(NumberOf(dialog, 1286), "25");
    EXPECT_TRUE(Enabled(dialog, 10172));
    return IDCANCEL;
  });
  const std::string before = ReadAll(Path());
  EXPECT_EQ(FImportOptionsDialog().DoModal(), IDCANCEL);
  EXPECT_EQ(ReadAll(Path()), before);  // Cancel writes nothing
}

TEST_F(ImportOptions, DefaultForAHangGliderThenSaveWritesEveryOption) {
  // Every value given here differs from the default expected later, and the two climb options left
  // out must appear in the file after Save.
  UseProfile("SpeedPeriod = 45\r\nSpeedThreshold = 7\r\nClimbAverage = 2\r\nGpsDatum = 32\r\n");
  WhenNextDialogStarts([](HWND dialog) {
    Choose(dialog, 331, 1);
    Click(dialog, 113);
    EXPECT_TRUE(Enabled(dialog, 10172));
    EXPECT_EQ(FieldText(dialog, 1284), "30");
    // 2.5738975 * 3.6 = 9.266, shown as 9.3; the kind chosen above picked the second default.
    EXPECT_EQ(FieldText(dialog, 1285), "9.3");  // 2.5738975 m/s in km/hour
    EXPECT_EQ(FieldText(dialog, 1286), "20");
    EXPECT_EQ(FieldText(dialog, 1287), "1.0");
    EXPECT_EQ(FieldText(dialog, 1288), "3.1");
    EXPECT_EQ(ItemText(dialog, 330).str(), "WGS84");
    Click(dialog, 10172);
    // The click on Save has already ended the dialog with IDOK, so the script has no button left
    // to name.
    return 0;
  });
  EXPECT_EQ(FImportOptionsDialog().DoModal(), IDOK);
  EXPECT_DOUBLE_EQ(StoredNumber("SpeedPeriod"), 30);
  // The defaults themselves, not their rounding to the fields' pictures.
  EXPECT_DOUBLE_EQ(StoredNumber("SpeedThreshold"), 2.5738975);
  EXPECT_DOUBLE_EQ(StoredNumber("ClimbPeriod"), 20);
  EXPECT_DOUBLE_EQ(StoredNumber("ClimbInitial"), 1.029559);
  EXPECT_DOUBLE_EQ(StoredNumber("ClimbAverage"), 3.088677);
  EXPECT_EQ(Stored("GpsDatum"), "100");
  // Leaving out the first letter finds the word with either a capital or a small g.
  EXPECT_EQ(ReadAll(Path()).find("lider"), std::string::npos);  // the kind is never stored
}

TEST_F(ImportOptions, OnlyTheChangedDatumIsWritten) {
  // These numbers have more digits than their fields show. A threshold written back from its shown
  // 9.3 would become about 2.5833, so the checks below would notice a field stored without a
  // change.
  UseProfile("SpeedPeriod = 45\r\nSpeedThreshold = 2.5738975\r\nClimbInitial = 1.0295591234\r\nGpsDatum = 32\r\n");
  WhenNextDialogStarts([](HWND dialog) {
    Choose(dialog, 330, 0);
    EXPECT_TRUE(Enabled(dialog, 10172));
    // The change also makes Save the default button in place of Cancel.
    EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0) & 0xFFFF, 10172);
    Click(dialog, 10172);
    return 0;
  });
  EXPECT_EQ(FImportOptionsDialog().DoModal(), IDOK);
  EXPECT_EQ(Stored("GpsDatum"), "100");
  EXPECT_EQ(Stored("SpeedPeriod"), "45");
  EXPECT_EQ(Stored("SpeedThreshold"), "2.5738975");
  EXPECT_EQ(Stored("ClimbInitial"), "1.0295591234");
  // An option that had no key stays without one: showing a default does not write it.
  EXPECT_EQ(Stored("ClimbPeriod"), "<absent>");
  EXPECT_EQ(Stored("ClimbAverage"), "<absent>");
}

// The controls of the template, one a line, to leave one out.
const char* const kImportControls[] = {
    "control\tStatic\t1284\t5\t5\t100\t12\tWS_VISIBLE\t%D,(Interval,W),999,120,0\n",
    "control\tStatic\t1285\t5\t20\t100\t12\tWS_VISIBLE\t%D,(IndicatedSpeed,W),990.0,99,-99\n",
    "control\tStatic\t1286\t5\t35\t100\t12\tWS_VISIBLE\t%D,(Interval,W),999,120,0\n",
    "control\tStatic\t1287\t5\t50\t100\t12\tWS_VISIBLE\t%D,(Vario,W),990.0,99,-99\n",
    "control\tStatic\t1288\t5\t65\t100\t12\tWS_VISIBLE\t%D,(Vario,W),990.0,99,-99\n",
    "control\tComboBox\t331\t5\t80\t80\t60\tWS_VISIBLE|WS_TABSTOP|CBS_DROPDOWNLIST\t\n",
    "control\tComboBox\t330\t5\t95\t80\t60\tWS_VISIBLE|WS_TABSTOP|CBS_DROPDOWNLIST\t\n",
};

// The same dialog code over a template built from text, which replaces the resource named by the
// base class. The template is a member because DoModal needs it after the constructor has ended.
class LackingDialog : public FImportOptionsDialog {
 public:
  explicit LackingDialog(const std::string& text) : dialogTemplate_(platform::testing::TemplateFromText(text.c_str())) {
    InitModalIndirect(&dialogTemplate_);
  }

 private:
  platform::DialogTemplate dialogTemplate_;
};

TEST_F(ImportOptions, ATemplateLackingAControlReportsTheFirstAndClosesUnshown) {
  UseProfile("");
  bool shown = false;
  // This script should not run at all, because the dialog closes while it is being initialised;
  // the flag would show it if it did.
  WhenNextDialogStarts([&](HWND) {
    shown = true;
    return IDCANCEL;
  });
  // The controls are listed in the order in which they are bound, so leaving out number n gives
  // report n + 1: 0 is field 1284 and E001, 5 is the glider kind and E006, 6 is the datum and
  // E007.
  for (int lacking = 0; lacking < 7; ++lacking) {
    std::string text = "dialog\t215\t0\t0\t200\t140\tWS_POPUP|WS_CAPTION\tImport Options\n";
    for (int i = 0; i < 7; ++i) {
      if (i != lacking) text += kImportControls[i];
    }
    text += "control\tButton\t10172\t5\t115\t40\t14\tWS_VISIBLE|WS_TABSTOP\tSave\n"
            "control\tButton\t2\t50\t115\t40\t14\tWS_VISIBLE|WS_TABSTOP\tCancel\n"
            "control\tButton\t113\t95\t115\t40\t14\tWS_VISIBLE|WS_TABSTOP\tDefault\n";
    // Forgets the box of the round before, so that each round must show exactly one.
    platform::testing::ForgetShownMessageBoxes();
    LackingDialog dialog(text);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"E0508  Definition error detected at: 'ImptOptDlg:GetPflVals:E00" +
                                                   std::to_string(lacking + 1) + "'"});
  }
  EXPECT_FALSE(shown);
  // The script was not used up, and would otherwise wait for the next dialog.
  platform::testing::ResetModalScript();
}

}  // namespace
