// The Map Layers dialog on the flight document: its template, the boxes bound to "MAP LAYERS"
// showing the document's hidden flags, the active layer's radio group, what Save stores, posts
// and selects, the boxes an activity locks, and the profile buttons.
#include "app/map_layers_dialog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/oro_application.h"
#include "app/skorvelan_doc.h"
#include "flight_ui/flight_detail_dialog.h"
#include "foundation/colour.h"
#include "foundation/flags_item.h"
#include "map/dynamic_layers.h"
#include "messages/private_messages.h"
#include "platform/testing/main_window_stand_in.h"
#include "platform/testing/message_pump.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/temporary_folder.h"
#include "platform/win/control_styles.h"
#include "platform/win/dialog_template.h"
#include "shell/main_frame.h"
#include "shell/tool_manager.h"
#include "storage/profile_test_support.h"
#include "ui/ui_test_support.h"

namespace map_layers_dialog_test {

class LayersDocument : public FSkorvelanDoc {
 public:
  // The tests use FindLayer's result without a null check, so the layer table has to be in place
  // before the first one runs.
  LayersDocument() {
    FSkvlDynamicLayers layers;
    layerFlags_.TakeOver(layers);
  }
};

// The main frame, ready, keeping the update hints posted to it: (hint, object).
class HintFrame : public FMainFrame {
 public:
  CMDIChildWnd* MDIGetActive(BOOL* = nullptr) const override { return active; }
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    if (message == WM_POST_UPDATE_HINT) posted.emplace_back(static_cast<LPARAM>(wParam), lParam);
    return FMainFrame::OnWndMsg(message, wParam, lParam, result);
  }
  CMDIChildWnd* active = nullptr;
  std::vector<std::pair<LPARAM, LPARAM>> posted;
};

// Read in binary mode so that the "\r\n" line ends Stored looks for survive. A file that cannot be
// opened gives an empty string, which reads like an empty profile.
std::string FileText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

bool Checked(HWND dialog, int id) { return ::SendMessage(::GetDlgItem(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
bool Enabled(HWND dialog, int id) { return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != 0; }
// DM_GETDEFID puts the id in the low word and the DC_HASDEFID mark in the high word, so the two
// are split before the comparison.
bool IsDefault(HWND dialog, int id) { return LOWORD(::SendMessage(dialog, DM_GETDEFID, 0, 0)) == id; }
void Click(HWND dialog, int id) { ::SendMessage(::GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

constexpr int kRows[] = {1093, 9346, 9348, 1095, 9349, 9350, 9351};
// One shorter than kRows because the Events row has no radio button: kRadios[i] belongs to kRows[i
// + 1]. The ids do not rise with the rows; kRadios[3], 1104, is the Waypoints button on row 4.
constexpr int kRadios[] = {1108, 1107, 1103, 1104, 1105, 1106};

class MapLayers : public ::testing::Test {
 protected:
  MapLayers() {
    platform::testing::ResetModalScript();
    platform::testing::ForgetShownMessageBoxes();
    UseProfile("");
    frame_.CreateEx(0, nullptr, "Skorvelan", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 1000, 700, nullptr, nullptr);
    app_.m_pMainWnd = &frame_;
    app_.SetDefaultDocument(&document_);
    // document_ is a member of the fixture, not a heap object, so the framework must not delete it
    // when its last view goes.
    document_.m_bAutoDelete = FALSE;
    child_.SetDocument(&document_);
    frame_.active = &child_;
    app_.StartLog(dir_.File("test.log").c_str());
    AnswerErrorBoxes();
  }
  // Runs before the members are destroyed, so the application drops its pointers to the document
  // and the frame while both still exist. The members then go in reverse order, app_ after the
  // document and the frame.
  ~MapLayers() override {
    app_.SetDefaultDocument(nullptr);
    app_.m_pMainWnd = nullptr;
    frame_.DestroyWindow();
  }
  void UseProfile(const std::string& text) { storage_testing::UseProfileText(app_, dir_.File("profile.ini"), text); }
  std::string Profile() const { return FileText(dir_.File("profile.ini")); }
  std::string Log() const { return FileText(app_.GetLogPath().GetString()); }
  // The line end is part of the search, so "Flight = 1" is not found in a line reading "Flight =
  // 16".
  bool Stored(const std::string& line) const { return Profile().find(line + "\r\n") != std::string::npos; }
  // Runs the dialog; the script acts and the dialog is cancelled unless the script ended it.
  template <class Script>
  INT_PTR Run(ROroLayersDialog& dialog, Script script) {
    platform::testing::WhenNextDialogStarts([&](HWND hwnd) {
      script(hwnd);
      return IDCANCEL;
    });
    const INT_PTR result = dialog.DoModal();
    // Hints are posted, so they can still wait in the queue when DoModal returns. Without this
    // pump Posted could miss them.
    platform::testing::ProcessPendingMessages();
    return result;
  }
  // Compares the low word of the hint with the code but returns the pair whole: a hint of 65557
  // (65536 + 21) would be found as 21, with its high word still visible to the caller.
  std::vector<std::pair<LPARAM, LPARAM>> Posted(LPARAM hint) const {
    std::vector<std::pair<LPARAM, LPARAM>> found;
    for (const auto& posted : frame_.posted)
      if ((posted.first & 0xFFFF) == hint) found.push_back(posted);
    return found;
  }

  platform::testing::TemporaryFolder dir_;
  ROroApplication app_{"Skorvelan"};
  HintFrame frame_;
  LayersDocument document_;
  platform::testing::MdiChildStandIn child_;
};

TEST(MapLayersTemplate, RowsChecksRadiosAndProfileButtonsStandInTheirColumns) {
  const platform::DialogTemplate* dialog = platform::FindDialogTemplate(1068);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(std::vector<int>({dialog->cx, dialog->cy}), std::vector<int>({210, 134}));
  EXPECT_EQ(dialog->caption, "Map Layers");
  const auto place = [&](int id) {
    for (const platform::DialogItemTemplate& item : dialog->items)
      if (item.id == id) return std::vector<int>({item.x, item.y, item.cx, item.cy});
    // An id missing from the template gives an empty vector, which cannot equal four numbers, so
    // the check fails instead of reading a wrong control.
    return std::vector<int>();
  };
  // 0 marks a row without a "..." button: Events (row 0) and Thermals (row 3).
  const int profiles[] = {0, 158, 1317, 0, 1318, 1314, 1315};
  for (int row = 0; row < 7; ++row) {
    // Rows are 12 units apart, so the last box starts at 20 + 72 = 92 and ends at 102, inside the
    // group frames, which end at 8 + 100 = 108.
    const int y = 20 + 12 * row;
    EXPECT_EQ(place(kRows[row]), std::vector<int>({28, y, 66, 10})) << kRows[row];
    if (row > 0) {
      EXPECT_EQ(place(kRadios[row - 1]), std::vector<int>({126, y, 16, 10})) << kRadios[row - 1];
    }
    if (profiles[row]) {
      EXPECT_EQ(place(profiles[row]), std::vector<int>({168, y, 21, 10})) << profiles[row];
    }
  }
  EXPECT_EQ(place(113), std::vector<int>({94, 116, 34, 12}));
  EXPECT_EQ(place(2), std::vector<int>({128, 116, 30, 12}));
  EXPECT_EQ(place(10172), std::vector<int>({158, 116, 30, 12}));
  std::vector<std::vector<int>> frames;
  for (const platform::DialogItemTemplate& item : dialog->items)
    if ((item.style & 0xF) == BS_GROUPBOX) frames.push_back({item.x, item.y, item.cx, item.cy});
  EXPECT_EQ(frames, (std::vector<std::vector<int>>{{16, 8, 93, 100}, {112, 8, 34, 100}, {149, 8, 47, 100}}));
}

TEST_F(MapLayers, OpeningBindsTheBoxesShowsHiddenFlagsAndTheActiveLayer) {
  UseProfile("[MAP LAYERS]\nActive=Airspace\nTask=1\n");
  document_.FindLayer(9348)->SetFlags(ROroDocument::kLayerHidden);
  ROroLayersDialog dialog;
  Run(dialog, [&](HWND hwnd) {
    const char* names[] = {"Events", "Flight", "Task", "Thermals", "Waypoints", "Airspace", "Backdrop"};
    for (int row = 0; row < 7; ++row) {
      char caption[32] = {};
      ::GetWindowText(::GetDlgItem(hwnd, kRows[row]), caption, sizeof caption);
      EXPECT_STREQ(caption, names[row]);
      // Every row shown by default but Thermals, and Task hidden in the document whatever
      // its option says.
      EXPECT_EQ(Checked(hwnd, kRows[row]), kRows[row] != 1095 && kRows[row] != 9348) << names[row];
    }
    for (int radio : kRadios) EXPECT_EQ(Checked(hwnd, radio), radio == 1105) << radio;
    // Counts from Flight, the first layer with a radio button: Flight 0, Task 1, Thermals 2,
    // Waypoints 3, Airspace 4.
    EXPECT_EQ(dialog.GetActiveIndex(), 4);
    EXPECT_FALSE(Enabled(hwnd, 10172));
    EXPECT_TRUE(IsDefault(hwnd, 2));
    Click(hwnd, 1093);
    EXPECT_TRUE(Enabled(hwnd, 10172)) << "a box enables Save";
    EXPECT_TRUE(IsDefault(hwnd, 10172));
  });
  EXPECT_EQ(Profile().find("Events"), std::string::npos) << "Cancel stores nothing";
}

TEST_F(MapLayers, SaveWithoutChangesWritesEveryOptionAndTheActiveLayerAndPostsNoHint) {
  ROroLayersDialog dialog;
  // Save is still disabled because nothing has changed, so the command goes straight to the dialog
  // rather than through a click on the button.
  const INT_PTR result = Run(dialog, [&](HWND hwnd) { ::SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(10172, BN_CLICKED), 0); });
  EXPECT_EQ(result, IDOK);
  for (const char* line : {"Events = 1", "Flight = 1", "Task = 1", "Thermals = 0", "Waypoints = 1", "Airspace = 1",
                           "Backdrop = 1", "Active = Waypoints"})
    EXPECT_TRUE(Stored(line)) << line << "\n" << Profile();
  EXPECT_TRUE(Posted(15).empty());
  EXPECT_EQ(document_.GetToolManager()->GetToolKind(), FToolManager::kToolNone) << "the tool stays";
}

TEST_F(MapLayers, ChoosingAHiddenLayerShowsItAndSaveSelectsTheInspectorAndPostsTheChange) {
  UseProfile("[MAP LAYERS]\nBackdrop=0\n");
  // The dialog shows the document's flags, not the option, so the document has to read Backdrop=0
  // first. Without this the box would open ticked and the radio click would prove nothing.
  document_.LoadLayerVisibility();
  ROroLayersDialog dialog;
  Run(dialog, [&](HWND hwnd) {
    EXPECT_FALSE(Checked(hwnd, 9351));
    Click(hwnd, 1106);
    EXPECT_TRUE(Checked(hwnd, 9351)) << "an active layer is shown";
    EXPECT_TRUE(IsDefault(hwnd, 10172));
    ::SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(10172, BN_CLICKED), 0);
  });
  EXPECT_TRUE(Stored("Active = Backdrop")) << Profile();
  EXPECT_TRUE(Stored("Backdrop = 1")) << Profile();
  EXPECT_FALSE(document_.IsLayerHidden(9351));
  EXPECT_EQ(Posted(15), (std::vector<std::pair<LPARAM, LPARAM>>{{15, 9351}}));
  EXPECT_EQ(document_.GetToolManager()->GetToolKind(), FToolManager::kToolInspect);
  EXPECT_EQ(document_.GetToolManager()->GetToolLayer(), -1);
}

TEST_F(MapLayers, DefaultThenSaveStoresTheDefaultsAndTheDefaultLayerButSelectsNoTool) {
  // The three values are the opposite of the defaults (Waypoints, 0 and 1), so a Default button
  // that did nothing would fail the checks below.
  UseProfile("[MAP LAYERS]\nActive=Flight\nThermals=1\nEvents=0\n");
  document_.LoadLayerVisibility();
  ROroLayersDialog dialog;
  Run(dialog, [&](HWND hwnd) {
    Click(hwnd, 113);
    EXPECT_TRUE(Checked(hwnd, 1093));
    EXPECT_FALSE(Checked(hwnd, 1095));
    EXPECT_TRUE(Checked(hwnd, 1104)) << "the document's default layer";
    ::SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(10172, BN_CLICKED), 0);
  });
  EXPECT_TRUE(Stored("Thermals = 0")) << Profile();
  EXPECT_TRUE(Stored("Events = 1")) << Profile();
  EXPECT_TRUE(Stored("Active = Waypoints")) << Profile();
  // The active layer has moved from Flight to Waypoints, yet the inspector is not selected as it
  // is after a click on a radio button.
  EXPECT_EQ(document_.GetToolManager()->GetToolKind(), FToolManager::kToolNone);
}

TEST_F(MapLayers, AnActivityLocksItsLayersBoxes) {
  document_.GetProcessManager()->SetCurrentProcess(FProcessManager::kProcessReplay);
  UseProfile("[MAP LAYERS]\nFlight=0\n");
  {
    ROroLayersDialog dialog;
    Run(dialog, [&](HWND hwnd) {
      EXPECT_FALSE(Enabled(hwnd, 9346));
      EXPECT_TRUE(Enabled(hwnd, 9348));
      Click(hwnd, 113);
      EXPECT_TRUE(Checked(hwnd, 9346)) << "Default resets a locked box too";
      ::SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(10172, BN_CLICKED), 0);
    });
    EXPECT_TRUE(Stored("Flight = 1")) << Profile();
  }
  document_.GetProcessManager()->SetCurrentProcess(FProcessManager::kProcessTaskDefinition);
  UseProfile("[MAP LAYERS]\nThermals=1\n");
  ROroLayersDialog dialog;
  Run(dialog, [&](HWND hwnd) {
    // Waypoints and Task are the activity's own layers in FProcessManager's table; Thermals is
    // locked as well although the table does not name it there.
    for (int id : {9349, 9348, 1095}) EXPECT_FALSE(Enabled(hwnd, id)) << id;
    // The profile says Thermals=1, but the document still hides the layer, and the box shows the
    // document's state.
    EXPECT_FALSE(Checked(hwnd, 1095));
    // 1103 is the Thermals radio button. Choosing a layer ticks its box, as the Backdrop test
    // shows, but not while the box is locked.
    Click(hwnd, 1103);
    EXPECT_FALSE(Checked(hwnd, 1095)) << "a disabled box stays as it is";
    ::SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(10172, BN_CLICKED), 0);
  });
  EXPECT_TRUE(Stored("Thermals = 0")) << Profile();
  document_.GetProcessManager()->SetCurrentProcess(FProcessManager::kProcessNone);
}

TEST_F(MapLayers, AnActiveLayerOutsideTheListIsReportedAndSaveStoresFlight) {
  UseProfile("[MAP LAYERS]\nActive=Events\n");
  ROroLayersDialog dialog;
  Run(dialog, [&](HWND hwnd) {
    // Events has no radio button, so it is not in the layer list. SetActiveLayer reports that and
    // leaves the index at -1; Save then calls GetActiveLayer, which reports again and falls back
    // to the first layer, Flight.
    for (int radio : kRadios) EXPECT_FALSE(Checked(hwnd, radio)) << radio;
    ::SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(10172, BN_CLICKED), 0);
  });
  EXPECT_TRUE(Stored("Active = Flight")) << Profile();
  const std::vector<std::string> boxes = ShownBoxTexts();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_NE(boxes[0].find("MapLyrDlg:SetActveLyr:E001"), std::string::npos) << boxes[0];
  EXPECT_NE(boxes[1].find("MapLyrDlg:GetActveLyr:E001A"), std::string::npos) << boxes[1];
}

TEST_F(MapLayers, AProfileSavedFromItsButtonPostsItsHintAndOutlivesCancel) {
  struct Case {
    int button;
    const char* key;
    std::pair<LPARAM, LPARAM> hint;
  };
  // Task differs from the others: its hint is 49 with object 0, where the other buttons post 21
  // with their layer's id.
  const Case cases[] = {{158, "Flight = ", {21, 9346}},    {1317, "Task = ", {49, 0}},
                        {1318, "Waypoints = ", {21, 9349}}, {1314, "Airspace = ", {21, 9350}},
                        {1315, "Backdrop = ", {21, 9351}}};
  for (const Case& c : cases) {
    // Emptied on each pass, like the posted hints, so that nothing left by the previous button can
    // satisfy the checks.
    UseProfile("");
    frame_.posted.clear();
    ROroLayersDialog dialog;
    const INT_PTR result = Run(dialog, [&](HWND hwnd) {
      // The inner script has to be waiting before the button's command is sent, because that call
      // runs the profile dialog modally and returns after it has closed.
      platform::testing::WhenNextDialogStarts([](HWND profile) {
        ::SendMessage(profile, WM_COMMAND, MAKEWPARAM(10172, BN_CLICKED), 0);
        return IDCANCEL;
      });
      ::SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(c.button, BN_CLICKED), 0);
      EXPECT_TRUE(IsDefault(hwnd, 2)) << "Save is still disabled";
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_NE(Profile().find(c.key), std::string::npos) << c.button << "\n" << Profile();
    EXPECT_EQ(Posted(c.hint.first), (std::vector<std::pair<LPARAM, LPARAM>>{c.hint})) << c.button;
  }
  EXPECT_TRUE(ShownBoxTexts().empty());
}

TEST_F(MapLayers, TheFlightProfileSelectsSixteenForCodeTwoAndWritesNoFilter) {
  // A palette pair, so that Save keeps it.
  UseProfile("[MAP LAYER STYLES]\nFlight=((0,68,0),(255,255,128)),(2,2,2),2\n");
  FFlightDetailDialog dialog(nullptr);
  platform::testing::WhenNextDialogStarts([&](HWND hwnd) {
    std::vector<std::string> items;
    for (int i = 0; i < dialog.line.GetCount(); ++i) items.emplace_back(dialog.line.GetEntryText(i).GetString());
    EXPECT_EQ(items, std::vector<std::string>({"1,1,1", "2,2,1", "2,2,2", "3,3,2", "3,3,3"}));
    EXPECT_EQ(dialog.symbol.GetCount(), 3);
    EXPECT_EQ(dialog.symbol.GetEntryText(2), CString("48"));
    // The stored symbol code 2 opens as 16, not as list entry 2, which is 48; Save then writes 16
    // in its place.
    EXPECT_EQ(dialog.symbol.GetText(), CString("16"));
    EXPECT_EQ(dialog.line.GetText(), CString("2,2,2"));
    ::SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(10172, BN_CLICKED), 0);
    return IDCANCEL;
  });
  // This dialog ends with the Save button's own id, whereas the Map Layers dialog returns IDOK.
  EXPECT_EQ(dialog.DoModal(), 10172);
  platform::testing::ProcessPendingMessages();
  EXPECT_TRUE(Stored("Flight = ((0,68,0),(255,255,128)),(2,2,2),16")) << Profile();
  EXPECT_EQ(Profile().find("MAP LAYER FILTERS"), std::string::npos) << Profile();
  // The stored pair is (0,68,0) then (255,255,128). Entry 4 takes the first colour, entries 3 and
  // 5 the second, and entry 6 a variation of the second.
  EXPECT_EQ(document_.LookupColour(3).GetRGB(), RGB(255, 255, 128));
  EXPECT_EQ(document_.LookupColour(4).GetRGB(), RGB(0, 68, 0));
  EXPECT_EQ(document_.LookupColour(5).GetRGB(), RGB(255, 255, 128));
  EXPECT_EQ(document_.LookupColour(6).GetRGB(), FColour(RGB(255, 255, 128), 255).VaryBrightness(224));
  EXPECT_EQ(Posted(18), (std::vector<std::pair<LPARAM, LPARAM>>{{18, 9346}}));
}

}  // namespace map_layers_dialog_test
