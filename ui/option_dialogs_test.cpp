// Option controls and the units and import option dialogs, over a real profile file; the
// harness plays the person (WhenNextDialogStarts).
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/dictionary.h"
#include "foundation/dword_option.h"
#include "foundation/flags_item.h"
#include "foundation/item_list.h"
#include "foundation/profile_map.h"
#include "foundation/test_block_files.h"
#include "messages/test_log.h"
#include "platform/mfc/document.h"
#include "platform/testing/dialog_recorder.h"
#include "platform/testing/modal_script.h"
#include "platform/win/command_ids.h"
#include "platform/win/control_messages.h"
#include "storage/profile_test_support.h"
#include "storage/test_dialogs.h"
#include "ui/compound_test_support.h"
#include "ui/import_option_dialogs.h"
#include "ui/option_controls.h"
#include "ui/units_select_dialog.h"

using platform::testing::WhenNextDialogStarts;

namespace {

class OptionDialogs : public storage_testing::ProfileFileTest<StartedApplication> {};

// A dialog of a template written in the test, whose initialisation runs the test's binding.
class Host : public FDialog {
 public:
  // The template is kept as a member because InitModalIndirect gets its address and DoModal builds
  // the window from it later, so it has to live as long as the dialog.
  Host(const char* text, std::function<void(Host&)> init)
      : FDialog(0), dialogTemplate(platform::testing::TemplateFromText(text)), init(std::move(init)) {
    InitModalIndirect(&dialogTemplate);
  }
  // The binding waits until here because the child controls exist only once the dialog window has
  // been created, and Subclass looks them up by id.
  BOOL OnInitDialog() override {
    FDialog::OnInitDialog();
    init(*this);
    return TRUE;
  }
  platform::DialogTemplate dialogTemplate;
  std::function<void(Host&)> init;
};

// Buttons 11 to 14 give four check box texts: a full description, an empty section, no "%P" at the
// start, and no key. Combo 20 has no units list behind its id, while 10080 is the id of the Height
// list. The caption matters too, as it becomes the section of button 12.
const char* const kControls =
    "dialog\t900\t0\t0\t200\t100\tWS_POPUP|WS_CAPTION\tMap Layers\n"
    "control\tButton\t11\t5\t5\t100\t10\tWS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX\t%P,VOLKSLOGGER,Secure,0\n"
    "control\tButton\t12\t5\t17\t100\t10\tWS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX\t%P,,Events,1\n"
    "control\tButton\t13\t5\t29\t100\t10\tWS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX\tSecure\n"
    "control\tButton\t14\t5\t41\t100\t10\tWS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX\t%P,TEST,,1\n"
    "control\tComboBox\t20\t110\t5\t80\t60\tWS_VISIBLE|WS_TABSTOP|CBS_DROPDOWNLIST\n"
    "control\tComboBox\t10080\t110\t25\t80\t60\tWS_VISIBLE|WS_TABSTOP|CBS_DROPDOWNLIST\n";

CString Text(CWnd& window) {
  CString text;
  window.GetWindowText(text);
  return text;
}

TEST_F(OptionDialogs, CheckBoxesBindTheOptionTheirTextDescribes) {
  UseProfile("[VOLKSLOGGER]\r\nSecure = 5\r\n");
  FCheckboxOption secure, events, plain, keyless, missing;
  Host host(kControls, [&](Host& dialog) {
    EXPECT_TRUE(secure.Subclass(11, &dialog));
    EXPECT_TRUE(events.Subclass(12, &dialog));
    EXPECT_FALSE(plain.Subclass(13, &dialog));
    EXPECT_FALSE(keyless.Subclass(14, &dialog));
    EXPECT_FALSE(missing.Subclass(99, &dialog));
  });
  WhenNextDialogStarts([&](HWND) {
    EXPECT_EQ(secure.GetDescriptor().str(), "VOLKSLOGGER,Secure,0");
    EXPECT_EQ(Text(secure).str(), "Secure");
    EXPECT_TRUE(secure.IsTicked());  // 5 is not 0
    EXPECT_EQ(events.GetDescriptor().str(), "MAP LAYERS,Events,1");
    EXPECT_TRUE(events.IsTicked());  // no key: the default
    // Store writes the tick as 1, so the 5 in the profile becomes 1. The Reset after it changes
    // only the box to the default 0, and the final check of the profile still finds 1.
    EXPECT_TRUE(secure.Store());
    secure.Reset();
    EXPECT_FALSE(secure.IsTicked());
    return IDCANCEL;
  });
  host.DoModal();
  EXPECT_EQ(Value("VOLKSLOGGER", "Secure"), "1");
  std::vector<std::string> sites;
  for (const std::string& text : BoxTexts()) sites.push_back(text.substr(text.find('\'')));
  // The order is that of the Subclass calls: 13 gives E002, 14 gives E003, and the missing 99
  // gives two boxes, first the button's own and then the check box's.
  EXPECT_EQ(sites, (std::vector<std::string>{"'CbxOpt:Sub:E002'", "'CbxOpt:Sub:E003'", "'Btn:Sub1:E001'",
                                             "'CbxOpt:Sub:E001'"}));
}

TEST_F(OptionDialogs, ComboBoxesShowTheEntryOfTheValueItselfAndStoreItsId) {
  FItemList datums;
  datums.AddItem(100, "WGS84", FALSE);
  datums.AddItem(32, "OSGB36", FALSE);
  FItemList kinds;  // a name that begins another: the prefix would pick the wrong one
  kinds.AddItem(1, "GPS altitude", FALSE);
  kinds.AddItem(2, "GPS", FALSE);

  struct Case {
    const char* stored;
    int shown;
  };
  // No key falls back to the default 100 at entry 0, 32 is found at entry 1, and 7 belongs to no
  // item, so entry 0 is shown.
  for (const Case& c : {Case{"", 0}, Case{"32", 1}, Case{"7", 0}}) {
    UseProfile(std::string("[IMPORT]\r\nGpsDatum = ") + c.stored + "\r\n");
    if (!*c.stored) UseProfile("[IMPORT]\r\n");
    FDwordOptionCombo datum;
    Host host(kControls, [&](Host& dialog) { EXPECT_TRUE(datum.Subclass(20, &dialog, datums, "IMPORT,GpsDatum,100")); });
    WhenNextDialogStarts([&](HWND) {
      EXPECT_EQ(datum.GetCurSel(), c.shown) << c.stored;
      datum.Store();
      return IDCANCEL;
    });
    host.DoModal();
    // Store writes the id of the entry on show, so the unknown 7 is overwritten with 100 even
    // though nobody chose anything.
    EXPECT_EQ(Value("IMPORT", "GpsDatum"), c.shown ? "32" : "100") << c.stored;
  }

  UseProfile("[IMPORT]\r\nIgcAltitude = 2\r\n");
  FDwordOptionCombo kind;
  Host host(kControls, [&](Host& dialog) { kind.Subclass(20, &dialog, kinds, "IMPORT,IgcAltitude,1"); });
  WhenNextDialogStarts([&](HWND) {
    EXPECT_EQ(kind.GetText().str(), "GPS");
    // Reset goes by id as well: the default 1 brings back "GPS altitude". That entry is still
    // selected when the box is disabled, so the 0 stored next comes from the disabling and not
    // from an empty selection.
    kind.Reset();
    EXPECT_EQ(kind.GetText().str(), "GPS altitude");
    kind.EnableWindow(FALSE);  // a disabled box stores 0
    kind.Store();
    return IDCANCEL;
  });
  host.DoModal();
  EXPECT_EQ(Value("IMPORT", "IgcAltitude"), "0");
}

TEST_F(OptionDialogs, AUnitsListOffersTheUnitsOfItsIdAndStoresTheIndex) {
  UseProfile("[UNITS]\r\nHeight = 1\r\n");
  FOptionsListWnd height, unknown;
  Host host(kControls, [&](Host& dialog) {
    // The index -1 takes the choice from the profile, where Height = 1 means the second of two
    // units, metres. Choosing entry 0 and storing then writes the position 0, not the unit's name.
    EXPECT_TRUE(height.Subclass(10080, &dialog, -1));
    EXPECT_FALSE(unknown.Subclass(20, &dialog, -1));  // no units list has id 20
  });
  WhenNextDialogStarts([&](HWND) {
    EXPECT_EQ(height.GetUnitsName().str(), "Height");
    EXPECT_EQ(height.GetCount(), 2);
    EXPECT_EQ(height.GetText().str(), "metres");
    height.SetCurSel(0);
    height.Store();
    return IDCANCEL;
  });
  host.DoModal();
  EXPECT_EQ(Value("UNITS", "Height"), "0");
}

// The document the dialogs reach: the hints its views were told.
class Document : public CDocument {
 public:
  void UpdateAllViews(CView*, LPARAM hint, CObject*) override { hints.push_back(hint); }
  std::vector<LPARAM> hints;
};

TEST_F(OptionDialogs, UnitsSelectionStoresEachListAndTellsTheViews) {
  Document document;
  started_.app.SetDefaultDocument(&document);
  // No UNITS key is set up here, so both lists open on their first entry, and 10172 stays disabled
  // until something is chosen. Its click ends the dialog: DoModal answers 1 although the script
  // itself returns 0.
  WhenNextDialogStarts([](HWND dialog) {
    EXPECT_EQ(ItemText(dialog, 10080).str(), "feet");
    EXPECT_EQ(ItemText(dialog, 10086).str(), "km/hour");
    EXPECT_FALSE(Enabled(dialog, 10172));
    Choose(dialog, 10080, 1);
    Click(dialog, 10172);
    return 0;
  });
  EXPECT_EQ(FUnitsSelectDlg().DoModal(), 1);
  EXPECT_EQ(Value("UNITS", "Height"), "1");
  // This list was never touched, yet its 0 is written: saving also stores lists nobody changed.
  EXPECT_EQ(Value("UNITS", "AverageSpeed"), "0");
  EXPECT_EQ(document.hints, std::vector<LPARAM>{50});

  WhenNextDialogStarts([](HWND dialog) {
    EXPECT_EQ(ItemText(dialog, 10080).str(), "metres");
    Choose(dialog, 10080, 0);
    return IDCANCEL;  // Cancel writes nothing
  });
  EXPECT_EQ(FUnitsSelectDlg().DoModal(), IDCANCEL);
  EXPECT_EQ(Value("UNITS", "Height"), "1");
  // The document is a local, so the application must let go of it before the test returns.
  started_.app.SetDefaultDocument(nullptr);
}

TEST_F(OptionDialogs, TextFileImportOptionsStoreTheTypeAndTheFilserBits) {
  WhenNextDialogStarts([](HWND dialog) {
    EXPECT_EQ(ItemText(dialog, 305).str(), "igc");
    EXPECT_EQ(ItemText(dialog, 306).str(), "feet");  // no key: the default 1
    EXPECT_FALSE(Ticked(dialog, 307));
    EXPECT_FALSE(Enabled(dialog, 10172));
    // The type is stored as the text of the entry, "flx", while unit and tick share the one number
    // Filser: 1 reads as feet without the tick, 2 as metres with it.
    Choose(dialog, 305, 2);
    Choose(dialog, 306, 1);
    Click(dialog, 307);
    Click(dialog, 10172);
    return 0;
  });
  EXPECT_EQ(FTextImportOptionsDialog().DoModal(), IDOK);
  EXPECT_EQ(Value("IMPORT", "TextFile"), "flx");
  EXPECT_EQ(Value("IMPORT", "Filser"), "2");

  WhenNextDialogStarts([](HWND dialog) {
    EXPECT_EQ(ItemText(dialog, 305).str(), "flx");
    EXPECT_EQ(ItemText(dialog, 306).str(), "metres");
    EXPECT_TRUE(Ticked(dialog, 307));
    Click(dialog, 307);
    return IDCANCEL;
  });
  EXPECT_EQ(FTextImportOptionsDialog().DoModal(), IDCANCEL);
  EXPECT_EQ(Value("IMPORT", "Filser"), "2");
}

TEST_F(OptionDialogs, IgcOptionsStoreTheAltitudeAndTheMatchingBits) {
  WhenNextDialogStarts([](HWND dialog) {
    EXPECT_EQ(ItemText(dialog, 333).str(), "pressure");
    EXPECT_FALSE(Ticked(dialog, 332));
    EXPECT_TRUE(Ticked(dialog, 335));  // no key: 2
    EXPECT_FALSE(Ticked(dialog, 334));
    // Box 335 starts ticked from the default 2; ticking the other two adds the remaining bits 1
    // and 4, so IgcTask becomes 1 + 2 + 4 = 7. The altitude goes to its own key.
    Click(dialog, 332);
    Click(dialog, 334);
    Choose(dialog, 333, 1);
    Click(dialog, 10172);
    return 0;
  });
  EXPECT_EQ(FIgcOptionsDialog().DoModal(), IDOK);
  EXPECT_EQ(Value("IMPORT", "IgcTask"), "7");
  EXPECT_EQ(Value("IMPORT", "IgcAltitude"), "1");
}

// The first two texts differ in their picture: 990.0 gives a field with one decimal, 999 one
// without a fraction part. The third is no "%D" text, which makes Subclass fail.
const char* const kDecimals =
    "dialog\t901\t0\t0\t200\t60\tWS_POPUP|WS_CAPTION\tDecimals\n"
    "control\tStatic\t30\t5\t5\t120\t12\tWS_VISIBLE|SS_NOTIFY\t%D,(Vario,W),990.0,99,-99\n"
    "control\tStatic\t31\t5\t20\t120\t12\tWS_VISIBLE|SS_NOTIFY\t%D,(Interval,W),999,120,0\n"
    "control\tStatic\t32\t5\t35\t120\t12\tWS_VISIBLE|SS_NOTIFY\t%LT,,90:00,99,0,59\n";

CString ElementText(CDecimalWnd& field, int id) {
  return id == CDecimalWnd::kIntegerElement ? field.GetIntegerElement().GetText() : field.GetFractionElement().GetText();
}

TEST_F(OptionDialogs, DecimalFieldsShowTheValueInTheChosenUnitAndWriteOnlyAChange) {
  // The stored number has more decimals than the field can show, so a needless write would be
  // noticed. SpeedPeriod has no key and starts from its default 30.
  UseProfile("[IMPORT]\r\nClimbInitial = 1.0295591234\r\n[UNITS]\r\nInterval = 0\r\n");
  FDecimalOptionWnd climb("IMPORT,ClimbInitial,1.029559");
  FDecimalOptionWnd period("IMPORT,SpeedPeriod,30");
  FDecimalOptionWnd wrong("IMPORT,Other,1");
  Host host(kDecimals, [&](Host& dialog) {
    EXPECT_TRUE(climb.Subclass(30, &dialog));
    EXPECT_TRUE(period.Subclass(31, &dialog));
    EXPECT_FALSE(wrong.Subclass(32, &dialog));
  });
  WhenNextDialogStarts([&](HWND dialog) {
    // Vario in knots (the first unit): 1.0295591234 m/s is 2.0 kts.
    EXPECT_EQ(ElementText(climb, CDecimalWnd::kIntegerElement).str(), "2");
    EXPECT_EQ(ElementText(climb, CDecimalWnd::kFractionElement).str(), "0");
    EXPECT_FALSE(climb.IsChanged());
    EXPECT_EQ(ElementText(period, CDecimalWnd::kIntegerElement).str(), "30");
    EXPECT_FALSE(period.HasFraction());
    EXPECT_TRUE(climb.Store());  // untouched: the stored text keeps its decimals
    EXPECT_TRUE(period.Store());

    // The person types: the field is changed and tells the dialog.
    TypeInto(period.GetIntegerElement().m_hWnd, "45");
    EXPECT_TRUE(period.IsChanged());
    // The typed digits reach the value unchanged because Interval = 0 picks a unit that needs no
    // conversion.
    EXPECT_DOUBLE_EQ(period.GetValue(), 45.0);
    EXPECT_TRUE(period.Store());

    climb.SetValue(100.0);  // beyond the range: held at the picture's largest
    EXPECT_EQ(ElementText(climb, CDecimalWnd::kIntegerElement).str(), "99");
    EXPECT_EQ(ElementText(climb, CDecimalWnd::kFractionElement).str(), "9");
    // Reset replaces the 99.9 on show with the default 1.029559, which is 2.0 in knots. Read back,
    // the field gives 2.0 / 1.943844, about 1.02889, so going through the shown text loses the
    // default's decimals.
    climb.Reset(0);
    EXPECT_TRUE(climb.IsChanged());
    EXPECT_NEAR(climb.GetValue(), 2.0 / 1.943844, 1e-9);
    (void)dialog;
    return IDCANCEL;
  });
  host.DoModal();
  // Climb was stored before SetValue and Reset touched it and not again afterwards, so neither
  // reaches the profile.
  EXPECT_EQ(Value("IMPORT", "ClimbInitial"), "1.0295591234");
  EXPECT_EQ(Value("IMPORT", "SpeedPeriod"), "45.0");
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"E0508  Definition error detected at: 'DecWnd:Sub2:E001'"});
}

}  // namespace
