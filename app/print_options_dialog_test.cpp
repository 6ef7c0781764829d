// "Print Options" over a real profile file, and the printable layers' settings it copies from
// the document's layer table; the harness plays the person (WhenNextDialogStarts).
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/skorvelan_doc.h"
#include "foundation/dictionary.h"
#include "foundation/flags_item.h"
#include "foundation/profile_map.h"
#include "foundation/test_block_files.h"
#include "foundation/test_files.h"
#include "map/dynamic_layers.h"
#include "messages/test_log.h"
#include "platform/testing/modal_script.h"
#include "storage/profile_test_support.h"
#include "storage/test_dialogs.h"
#include "ui/print_options_dialog.h"

using platform::testing::WhenNextDialogStarts;

namespace {

class PrintOptions : public storage_testing::ProfileFileTest<StartedApplication> {};

TEST_F(PrintOptions, SaveThePagesAndTheDynamicFlag) {
  WhenNextDialogStarts([](HWND dialog) {
    EXPECT_TRUE(Ticked(dialog, 1361));
    EXPECT_FALSE(Ticked(dialog, 1360));
    EXPECT_FALSE(Enabled(dialog, 10172));
    EXPECT_EQ(ItemText(dialog, 1313).str(), "single page");
    EXPECT_EQ(ItemText(dialog, 1152).str(), "1,000,000:1");
    Choose(dialog, 1313, 1);
    EXPECT_TRUE(Enabled(dialog, 10172));
    Click(dialog, 10172);
    return 0;
  });
  EXPECT_EQ(FPrintOptionsDialog().DoModal(), IDOK);
  // The profile holds page codes, not list positions: entry 1 is stored as 4, and in the last test
  // single page is 3 and 750,000:1 is 5.
  EXPECT_EQ(Value("PRINT", "TaskMap"), "4");
  // Save writes the list nobody touched as well, with 6 for the 1,000,000:1 it shows.
  EXPECT_EQ(Value("PRINT", "NOTAMMap"), "6");
  EXPECT_EQ(Value("PRINT", "LayerProfiles"), "(dynamic)");
}

TEST_F(PrintOptions, InFixedModeCopyThePrintableLayersSettings) {
  // Thermals and Events have settings here too, so their absence from the print sections below
  // shows that layers are picked, not copied wholesale.
  UseProfile(
      "[MAP LAYER STYLES]\r\nFlight = red\r\nThermals = blue\r\nBackdrop = topo\r\n"
      "[MAP LAYER FILTERS]\r\nAirspace = (A,B)\r\nEvents = all\r\n");
  FSkorvelanDoc document;
  FSkvlDynamicLayers layers;
  document.GetLayerFlags().TakeOver(layers);
  document.FindLayer(9351)->SetFlags(FSkorvelanDoc::kLayerHidden);  // Backdrop hidden
  // The dialog takes the hidden flags from the default document, so this one has to be set before
  // it opens.
  started_.app.SetDefaultDocument(&document);

  WhenNextDialogStarts([](HWND dialog) {
    Click(dialog, 1360);
    EXPECT_FALSE(Ticked(dialog, 1361));
    Click(dialog, 10172);
    return 0;
  });
  EXPECT_EQ(FPrintOptionsDialog().DoModal(), IDOK);
  EXPECT_EQ(Value("PRINT", "LayerProfiles"), "(fixed)");
  EXPECT_EQ(Value("PRINT", "Flight"), "1");
  // Hidden in the document, so stored as 0, yet its style is still copied below: the flag and the
  // style are separate settings.
  EXPECT_EQ(Value("PRINT", "Backdrop"), "0");
  EXPECT_EQ(Value("PRINT", "Task"), "1");
  EXPECT_EQ(Value("PRINT", "Thermals"), "<absent>");
  EXPECT_EQ(Value("PRINT", "Events"), "<absent>");
  EXPECT_EQ(Value("PRINT LAYER STYLES", "Flight"), "red");
  EXPECT_EQ(Value("PRINT LAYER STYLES", "Backdrop"), "topo");
  EXPECT_EQ(Value("PRINT LAYER STYLES", "Thermals"), "<absent>");
  EXPECT_EQ(Value("PRINT LAYER FILTERS", "Airspace"), "(A,B)");
  EXPECT_EQ(Value("PRINT LAYER FILTERS", "Events"), "<absent>");

  // Opened again in fixed mode, Save is ready at once and takes a new copy.
  document.FindLayer(9351)->ClearFlags(FSkorvelanDoc::kLayerHidden);
  WhenNextDialogStarts([](HWND dialog) {
    EXPECT_TRUE(Ticked(dialog, 1360));
    EXPECT_TRUE(Enabled(dialog, 10172));
    EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0) & 0xFFFF, 10172);
    Click(dialog, 10172);
    return 0;
  });
  EXPECT_EQ(FPrintOptionsDialog().DoModal(), IDOK);
  // Was 0 after the first save. The flag was cleared in between, so the second copy reflects the
  // document at the time of saving, not the values already in the profile.
  EXPECT_EQ(Value("PRINT", "Backdrop"), "1");
  // The document is local to this test and the application outlives it, so the pointer must not
  // stay behind.
  started_.app.SetDefaultDocument(nullptr);
}

TEST_F(PrintOptions, DefaultAndTheRefusedStateOfNeitherButton) {
  UseProfile("[PRINT]\r\nTaskMap = 5\r\nLayerProfiles = (fixed)\r\n");
  WhenNextDialogStarts([](HWND dialog) {
    EXPECT_EQ(ItemText(dialog, 1313).str(), "750,000:1");
    Click(dialog, 113);
    EXPECT_EQ(ItemText(dialog, 1313).str(), "single page");
    EXPECT_TRUE(Ticked(dialog, 1361));
    EXPECT_FALSE(Ticked(dialog, 1360));
    // BM_SETCHECK changes the tick without a click notification. A click would tick the button, so
    // this is how the test gets to neither button being ticked.
    SendMessage(GetDlgItem(dialog, 1361), BM_SETCHECK, BST_UNCHECKED, 0);
    Click(dialog, 10172);  // neither ticked: reported, still open
    EXPECT_TRUE(IsWindowVisible(dialog));
    return IDCANCEL;
  });
  EXPECT_EQ(FPrintOptionsDialog().DoModal(), IDCANCEL);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"E0508  Definition error detected at: 'PrntOptDlg:nSave:E001'"});
  EXPECT_EQ(Value("PRINT", "TaskMap"), "3");  // the pages were stored before the check
  // Default had ticked the dynamic button, but the check stops Save before the mode is written, so
  // the old value stays.
  EXPECT_EQ(Value("PRINT", "LayerProfiles"), "(fixed)");
}

}  // namespace
