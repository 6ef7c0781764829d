// The five presentation profile dialogs on their own templates: the templates' places, the
// items each combo offers, what opening selects, what Save writes and posts, and the backdrop,
// waypoint and flight samples.
#include "airspace_ui/airspace_detail_dialog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/colour.h"
#include "foundation/colour_pair.h"
#include "flight_ui/flight_detail_dialog.h"
#include "foundation/item_set.h"
#include "graphics/graphics_test_support.h"
#include "graphics/oro_context.h"
#include "map/backdrop_detail_dialog.h"
#include "foundation/colour_pair_lists.h"
#include "map/map_sample.h"
#include "map/sample_look.h"
#include "map/test_map_window.h"
#include "messages/private_messages.h"
#include "platform/gdi/cdc.h"
#include "platform/testing/main_window_stand_in.h"
#include "platform/testing/message_pump.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/window_snapshot.h"
#include "platform/win/control_styles.h"
#include "platform/win/dialog_template.h"
#include "tasks_ui/task_detail_dialog.h"
#include "ui/ui_test_support.h"
#include "waypoints_ui/waypoint_detail_dialog.h"

namespace profile_dialogs_test {

// Binary mode keeps the \r\n line ends that the tests search for. A file that cannot be opened
// gives an empty string.
std::string FileText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The lines of one section of the profile file.
std::string Section(const std::string& profile, const std::string& name) {
  const std::size_t start = profile.find("[" + name + "]");
  if (start == std::string::npos) return std::string();
  // A section ends before the next line that begins with a bracket; the last one runs to the end
  // of the text. A missing section gives an empty string, so a check that something is absent from
  // it passes as well.
  const std::size_t end = profile.find("\r\n[", start);
  return profile.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::vector<std::string> Items(const FComboBox& combo) {
  std::vector<std::string> items;
  for (int i = 0; i < combo.GetCount(); ++i) items.emplace_back(combo.GetEntryText(i).GetString());
  return items;
}

// Sends the command a button would send but leaves its check state alone. Tests that need a toggle
// button really pressed send it BM_CLICK instead.
void Click(HWND dialog, int id) {
  ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

// Setting the selection from code raises no CBN_SELCHANGE, so the notification a user's choice
// would cause is sent by hand.
void Choose(HWND dialog, FComboBox& combo, int index) {
  combo.SetCurSel(index);
  ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(combo.m_hWnd), CBN_SELCHANGE),
                reinterpret_cast<LPARAM>(combo.m_hWnd));
}

// Writes a picture for looking at only when the environment variable names a folder; no test
// depends on it.
void SavePng(HWND window, const char* name) {
  if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
    platform::testing::SaveWindowPng(window, std::string(folder) + "/" + name);
}

class Profiles : public ::testing::Test {
 protected:
  // The text is passed to app_, which is built before the body runs, so the stored profile is in
  // place before a test opens a dialog. The default argument lets tests use this fixture directly
  // with an empty profile.
  explicit Profiles(const char* profile = "") : app_(profile) {
    app_.app.StartLog(app_.dir.File("test.log").c_str());
    AnswerErrorBoxes();
  }
  std::string Profile() const { return FileText(app_.dir.File("profile.ini")); }
  std::vector<platform::testing::RecordedMessage> Hints() const {
    // The first and last message of the range are the same, so only update hints come back.
    return frame_.Messages(WM_POST_UPDATE_HINT, WM_POST_UPDATE_HINT);
  }
  // Runs the dialog; the script acts on it and then cancels unless it saved.
  template <class Dialog, class Script>
  INT_PTR Run(Dialog& dialog, Script script) {
    // Has to be registered before DoModal, which does not return until the dialog has ended.
    platform::testing::WhenNextDialogStarts([&](HWND hwnd) {
      script(hwnd);
      // Closes a dialog that the script left open. After a Save the result is still 10172, as the
      // tests check.
      return IDCANCEL;
    });
    const INT_PTR result = dialog.DoModal();
    // The hints are posted, not sent, so they reach frame_ only when the queue is pumped; Hints
    // would otherwise miss them.
    platform::testing::ProcessPendingMessages();
    return result;
  }

  map_testing::MapApplication app_;
  platform::testing::MainWindowStandIn frame_;
};

// Reads the templates alone, without opening a dialog, so positions are in dialog units and do not
// depend on the font or screen.
TEST(ProfileTemplates, ControlsStandAtTheirDialogUnitPlaces) {
  struct Case {
    int id;
    int cx, cy;
    std::vector<int> buttons;  // toggle buttons, 12 apart from y 20
    RECT area;                 // the placeholders' union
  };
  const Case cases[] = {{1243, 219, 110, {10312, 3}, {60, 20, 167, 60}},
                        {1242, 219, 108, {10312, 10311, 9045, 3}, {60, 20, 196, 76}},
                        {1269, 219, 108, {10312, 10311, 3}, {60, 20, 196, 76}},
                        {1271, 219, 108, {10312, 3}, {60, 20, 196, 76}},
                        {1272, 219, 108, {10312, 10311, 1345}, {60, 20, 196, 76}}};
  for (const Case& c : cases) {
    const platform::DialogTemplate* dialog = platform::FindDialogTemplate(c.id);
    ASSERT_NE(dialog, nullptr) << c.id;
    EXPECT_EQ(std::vector<int>({dialog->cx, dialog->cy}), std::vector<int>({c.cx, c.cy})) << c.id;
    EXPECT_EQ(dialog->face, "Trebuchet MS");
    EXPECT_EQ(dialog->pointSize, 10);
    // Starts inside out, so that the first placeholder sets all four sides and later ones only
    // widen it. If no placeholder is found the values stay at 1000 and 0 and the comparison below
    // fails.
    RECT area{1000, 1000, 0, 0};
    std::vector<int> buttons;
    for (const platform::DialogItemTemplate& item : dialog->items) {
      if (item.id == 1341 || item.id == 1339) {
        EXPECT_EQ(item.style & WS_VISIBLE, 0u) << "placeholders are hidden";
        area = RECT{std::min<LONG>(area.left, item.x), std::min<LONG>(area.top, item.y),
                    std::max<LONG>(area.right, item.x + item.cx), std::max<LONG>(area.bottom, item.y + item.cy)};
      }
      // The low four bits hold the button type as a number, not as separate flags, so they are
      // compared whole. BS_PUSHLIKE then tells the toggle buttons from ordinary check boxes.
      if ((item.style & 0xF) == BS_AUTOCHECKBOX && (item.style & BS_PUSHLIKE)) {
        buttons.push_back(item.id);
        // The button was just added, so its index is size() - 1: the first stands at y 20, the
        // third at 20 + 12 * 2 = 44.
        EXPECT_EQ(std::vector<int>({item.x, item.y, item.cx, item.cy}),
                  std::vector<int>({16, 20 + 12 * static_cast<int>(buttons.size() - 1), 40, 12}))
            << c.id << " " << item.id;
      }
      // Cancel and Save stand side by side: Cancel starts at 136 and is 30 wide, so it ends at
      // 166, where Save begins.
      if (item.id == 2 || item.id == 10172) {
        EXPECT_EQ(std::vector<int>({item.x, item.y, item.cx, item.cy}),
                  std::vector<int>({item.id == 2 ? 136 : 166, 92, 30, 12}));
      }
    }
    // Compared in order, so moving a button within a template fails here even if the same ids
    // remain.
    EXPECT_EQ(buttons, c.buttons) << c.id;
    EXPECT_EQ(std::vector<LONG>({area.left, area.top, area.right, area.bottom}),
              std::vector<LONG>({c.area.left, c.area.top, c.area.right, c.area.bottom}))
        << c.id;
  }
}

TEST_F(Profiles, BackdropDefaultSelectsTrackAndSaveWritesTheWrittenForm) {
  // The samples draw the document's land shape in its map font.
  app_.document.OnNewDocument();
  FBackdropDetailDialog dialog(nullptr);
  const INT_PTR result = Run(dialog, [&](HWND hwnd) {
    EXPECT_EQ(Items(dialog.colour), std::vector<std::string>({"track", "briefing"}));
    EXPECT_EQ(Items(dialog.filter), std::vector<std::string>({"text", "nothing"}));
    EXPECT_EQ(dialog.colour.GetText(), CString("track"));
    EXPECT_EQ(dialog.colour.GetFilter(), CString()) << "the schemes are drawn without texts";
    Click(hwnd, 3);
    ::SendMessage(::GetDlgItem(hwnd, 3), BM_CLICK, 0, 0);
    // The filter samples use the photo scheme although track is selected in the colour combo; the
    // scheme samples above have no filter.
    EXPECT_EQ(dialog.filter.GetStyle(), CString("photo")) << "the texts in the photographic scheme";
    EXPECT_EQ(dialog.filter.GetFilter(), CString("text"));
    SavePng(hwnd, "backdrop_profile_dialog.png");
    ::SendMessage(hwnd, WM_BUTTON_CLICKED, 77, 0);
    Click(hwnd, 10172);
  });
  EXPECT_EQ(result, 10172);
  // The profile was empty at the start, so both lines come from Save. The defaults are written out
  // although nothing was chosen.
  EXPECT_NE(Section(Profile(), "MAP LAYER STYLES").find("Backdrop = track\r\n"), std::string::npos) << Profile();
  EXPECT_NE(Section(Profile(), "MAP LAYER FILTERS").find("Backdrop = text\r\n"), std::string::npos) << Profile();
  const std::vector<std::string> boxes = ShownBoxTexts();
  // The one box comes from the message with 77, which is no button of this dialog. Reporting it
  // neither closes the dialog nor stops the Save that follows.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("BkdrpDtlDlg:nBtnClkd:E001"), std::string::npos) << boxes[0];
}

class StoredBackdrop : public Profiles {
 protected:
  // The stored scheme, photo, is not among the combo's items, while the stored filter is.
  StoredBackdrop() : Profiles("[MAP LAYER STYLES]\nBackdrop=(photo)\n[MAP LAYER FILTERS]\nBackdrop=nothing\n") {}
};

TEST_F(StoredBackdrop, AnUnofferedSchemeSelectsTrackAndIsReplacedOnSave) {
  app_.document.OnNewDocument();
  FBackdropDetailDialog dialog(nullptr);
  Run(dialog, [&](HWND hwnd) {
    // Item 0 is track, the fallback for a scheme the combo lacks. The filter is matched on its own
    // and keeps its stored value.
    EXPECT_EQ(dialog.colour.GetCurSel(), 0);
    EXPECT_EQ(dialog.filter.GetText(), CString("nothing"));
    Click(hwnd, 10172);
  });
  // The fixture's text has no spaces round the equals sign, so finding the spaced form shows that
  // Save wrote the line anew.
  EXPECT_NE(Section(Profile(), "MAP LAYER STYLES").find("Backdrop = track\r\n"), std::string::npos) << Profile();
  EXPECT_NE(Section(Profile(), "MAP LAYER FILTERS").find("Backdrop = nothing\r\n"), std::string::npos) << Profile();
}

TEST_F(Profiles, AirspaceDefaultsItemsAndSaveWithoutChanges) {
  FAirspaceDetailDialog dialog(nullptr);
  const INT_PTR result = Run(dialog, [&](HWND hwnd) {
    EXPECT_EQ(Items(dialog.colour), std::vector<std::string>({"(32,32,80),(255,255,255)", "(128,128,128),(128,128,128)",
                                                              "(32,32,80),(32,32,80)"}));
    EXPECT_EQ(Items(dialog.line), std::vector<std::string>({"2,1", "3,1", "4,2", "5,2"}));
    EXPECT_EQ(Items(dialog.style), std::vector<std::string>({"0", "1"}));
    EXPECT_EQ(Items(dialog.filter), std::vector<std::string>({"waypoints", "nothing"}));
    EXPECT_EQ(dialog.colour.GetCurSel(), 0);
    // The default is the second line item, not the first, so the selection comes from a default
    // value and not from position.
    EXPECT_EQ(dialog.line.GetText(), CString("3,1"));
    EXPECT_EQ(dialog.style.GetText(), CString("0"));
    ::SendMessage(::GetDlgItem(hwnd, 10311), BM_CLICK, 0, 0);
    SavePng(hwnd, "airspace_profile_dialog.png");
    ::SendMessage(hwnd, WM_BUTTON_CLICKED, 10, 0);
    Click(hwnd, 10172);
  });
  EXPECT_EQ(result, 10172);
  const std::string profile = Profile();
  EXPECT_NE(Section(profile, "MAP LAYER STYLES").find("Airspace = ((32,32,80),(255,255,255)),(3,1),0\r\n"),
            std::string::npos)
      << profile;
  EXPECT_NE(Section(profile, "MAP LAYER FILTERS").find("Airspace = waypoints\r\n"), std::string::npos) << profile;
  const std::vector<std::string> boxes = ShownBoxTexts();
  // Caused by the message with 10, which this dialog does not know. Pressing 10311 just before it
  // raises no box.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("AirDtlDlg:nBtnClkd:E001"), std::string::npos) << boxes[0];
}

TEST_F(Profiles, AirspaceLineAndFilterChoicesGoToTheirOwnSections) {
  FAirspaceDetailDialog dialog(nullptr);
  Run(dialog, [&](HWND hwnd) {
    ::SendMessage(::GetDlgItem(hwnd, 10311), BM_CLICK, 0, 0);
    // Item 3 is 5,2, which must show up both in the filter samples and in the saved style.
    Choose(hwnd, dialog.line, 3);
    ::SendMessage(::GetDlgItem(hwnd, 3), BM_CLICK, 0, 0);
    // Read before Save, so the choice passes straight from one combo to the samples of another and
    // not by way of the profile.
    EXPECT_EQ(dialog.filter.GetStyle(), CString("((32,32,80),(255,255,255)),(5,2),0"))
        << "the filter samples draw the line chosen";
    Choose(hwnd, dialog.filter, 1);
    Click(hwnd, 10172);
  });
  const std::string profile = Profile();
  EXPECT_NE(Section(profile, "MAP LAYER STYLES").find("Airspace = ((32,32,80),(255,255,255)),(5,2),0\r\n"),
            std::string::npos)
      << profile;
  EXPECT_NE(Section(profile, "MAP LAYER FILTERS").find("Airspace = nothing\r\n"), std::string::npos) << profile;
  // The filter must not slip into the style value. The check above has already found the style
  // line, so this does not pass merely because the section is missing.
  EXPECT_EQ(Section(profile, "MAP LAYER STYLES").find("nothing"), std::string::npos) << profile;
}

class ShortAirspace : public Profiles {
 protected:
  // Only the colour pair is stored; the line widths and the style are left out.
  ShortAirspace() : Profiles("[MAP LAYER STYLES]\nAirspace=((32,32,80),(255,255,255))\n") {}
};

TEST_F(ShortAirspace, MissingPartsTakeTheFirstItemsAndCancelLeavesTheFileAsItWas) {
  // Taken before a dialog opens, as the text that Cancel has to leave unchanged.
  const std::string before = Profile();
  {
    FAirspaceDetailDialog dialog(nullptr);
    const INT_PTR result = Run(dialog, [&](HWND hwnd) {
      // An entry that lacks its line part selects item 0, which is 2,1. That differs from a
      // profile with no entry at all, where the default 3,1 is selected.
      EXPECT_EQ(dialog.line.GetCurSel(), 0);
      EXPECT_EQ(dialog.style.GetCurSel(), 0);
      // A real change, so that the unchanged file shows Cancel dropping it and not merely having
      // nothing to write.
      Choose(hwnd, dialog.colour, 2);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(Profile(), before) << "Cancel writes nothing";
  }
  FAirspaceDetailDialog dialog(nullptr);
  Run(dialog, [&](HWND hwnd) { Click(hwnd, 10172); });
  // The second dialog reads the profile afresh: the first colour pair is back, the cancelled
  // choice is gone, and the missing parts are written as the items 2,1 and 0.
  EXPECT_NE(Profile().find("Airspace = ((32,32,80),(255,255,255)),(2,1),0\r\n"), std::string::npos) << Profile();
}

TEST_F(Profiles, TaskColourItemsPutTheSecondColourFirstAndSaveSetsTheTaskColours) {
  FTaskDetailDialog dialog(nullptr);
  // The palette's own pair, in its own order, against which the swapped text of item 0 is checked.
  const FColourPair first = FLayerColours(40).GetPairAt(0);
  Run(dialog, [&](HWND hwnd) {
    ASSERT_EQ(dialog.colour.GetCount(), 24);
    EXPECT_EQ(dialog.colour.GetEntryText(0),
              FColour(first.GetSecond(), 255).Format(TRUE) + "," + FColour(first.GetFirst(), 255).Format(TRUE));
    // The comma, the brackets and 255,128,128 make 14 characters, so Right(14) is the whole second
    // colour with the comma that joins it.
    EXPECT_EQ(dialog.colour.GetEntryText(0).Right(14), CString(",(255,128,128)")) << "the lighter colour second";
    EXPECT_EQ(Items(dialog.line), std::vector<std::string>({"5,1", "6,2", "9,3", "12,4"}));
    EXPECT_EQ(Items(dialog.filter), std::vector<std::string>({"nothing", "controls"}));
    EXPECT_EQ(dialog.colour.GetText(), CString("(0,68,0),(255,255,128)")) << "the default pair is a palette item";
    EXPECT_EQ(dialog.line.GetText(), CString("6,2"));
    EXPECT_EQ(dialog.filter.GetText(), CString("nothing"));
    ::SendMessage(::GetDlgItem(hwnd, 10311), BM_CLICK, 0, 0);
    SavePng(hwnd, "task_profile_dialog.png");
    Click(hwnd, 10172);
  });
  // The second colour of the selected text. Document colours 11 and 13 take it as it is, 12 takes
  // the dark first colour, and 14 is the light one varied to 224.
  const COLORREF light = RGB(255, 255, 128);
  EXPECT_EQ(app_.document.LookupColour(11).GetRGB(), light);
  EXPECT_EQ(app_.document.LookupColour(12).GetRGB(), RGB(0, 68, 0));
  EXPECT_EQ(app_.document.LookupColour(13).GetRGB(), light);
  EXPECT_EQ(app_.document.LookupColour(14).GetRGB(), FColour(light, 255).VaryBrightness(224));
  const auto hints = Hints();
  // One Save posts one hint, even though four document colours change.
  ASSERT_EQ(hints.size(), 1u);
  // wParam is unsigned and lParam signed, so the first is cast to let both stand in one vector.
  // The waypoint dialog posts the same 18 with 9349 in place of 9348.
  EXPECT_EQ(std::vector<LPARAM>({static_cast<LPARAM>(hints[0].wParam), hints[0].lParam}), std::vector<LPARAM>({18, 9348}));
}

class StoredTask : public Profiles {
 protected:
  // Only the first width is stored, where the combo's items are pairs.
  StoredTask() : Profiles("[MAP LAYER STYLES]\nTask=((0,68,0),(255,255,128)),(6)\n[MAP LAYER FILTERS]\nTask=controls\n") {}
};

TEST_F(StoredTask, ALinePrefixSelectsTheFirstItemBeginningWithIt) {
  FTaskDetailDialog dialog(nullptr);
  Run(dialog, [&](HWND) {
    // The stored 6 begins no earlier item: 5,1 does not match and 6,2 does.
    EXPECT_EQ(dialog.line.GetText(), CString("6,2"));
    EXPECT_EQ(dialog.filter.GetText(), CString("controls"));
  });
}

TEST_F(Profiles, WaypointSaveSetsItsColoursFromThePairSavedAndAnUnknownButtonIsReported) {
  // The sample waypoints are drawn with the document's symbol shapes.
  app_.document.OnNewDocument();
  // The dialog opens with the default colours, which the palette lacks, so the script has to
  // choose a pair before saving.
  FWaypointDetailDialog dialog(nullptr);
  CString saved;
  Run(dialog, [&](HWND hwnd) {
    EXPECT_EQ(Items(dialog.filter), std::vector<std::string>({"ADFfHLPSsTtXYyZz2", "ADHLPXYyZz2", "FfSsTt"}));
    // The default pair ((64,0,64),(255,128,255)) is no palette item: the first item stands.
    EXPECT_EQ(dialog.colour.GetCurSel(), 0);
    SavePng(hwnd, "waypoint_profile_dialog.png");
    ::SendMessage(hwnd, WM_BUTTON_CLICKED, 10311, 0);
    // The palette pair with (255,128,255) as its lighter colour.
    for (int i = 0; i < dialog.colour.GetCount(); ++i)
      if (dialog.colour.GetEntryText(i).Right(14) == CString(",(255,128,255)")) Choose(hwnd, dialog.colour, i);
    // Read while the dialog is open, because the combo's window is gone once DoModal returns.
    saved = dialog.colour.GetText();
    Click(hwnd, 10172);
  });
  // If the palette had no such pair, the loop would have chosen nothing. Stopping here keeps the
  // lines below from parsing some other item.
  ASSERT_EQ(saved.Right(14), CString(",(255,128,255)"));
  // Taking off the last 14 characters, comma included, leaves just the bracketed dark colour.
  const COLORREF dark = FColour::Parse(saved.Left(saved.GetLength() - 14)).GetRGB();
  EXPECT_NE(Profile().find("Waypoints = (" + std::string(saved.GetString()) + ")\r\n"), std::string::npos) << Profile();
  // The same pattern as for tasks, four numbers lower: 7 and 9 are the light colour, 8 the dark
  // one, and 10 the light one varied to 224.
  EXPECT_EQ(app_.document.LookupColour(7).GetRGB(), RGB(255, 128, 255));
  EXPECT_EQ(app_.document.LookupColour(8).GetRGB(), dark);
  EXPECT_EQ(app_.document.LookupColour(9).GetRGB(), RGB(255, 128, 255));
  EXPECT_EQ(app_.document.LookupColour(10).GetRGB(), FColour(RGB(255, 128, 255), 255).VaryBrightness(224));
  const auto hints = Hints();
  ASSERT_EQ(hints.size(), 1u);
  EXPECT_EQ(std::vector<LPARAM>({static_cast<LPARAM>(hints[0].wParam), hints[0].lParam}), std::vector<LPARAM>({18, 9349}));
  const std::vector<std::string> boxes = ShownBoxTexts();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("WptDtlDlg:nBtnClkd:E001"), std::string::npos) << boxes[0];
  // The airspace and task dialogs have a button 10311, but this one reports it as unknown, and the
  // log gives the id in brackets.
  EXPECT_NE(FileText(app_.app.GetLogPath().GetString()).find("[10311]"), std::string::npos);
}

// Checks the look each sample pushes by applying it to an empty context and reading it back, so no
// dialog and no drawing are needed.
TEST(ProfileSamples, WaypointAndFlightSamplesPushTheirLook) {
  map_testing::MapApplication app;
  const COLORREF pen = RGB(255, 128, 255);
  const COLORREF second = RGB(64, 0, 64);
  FMapSample waypoints = FWptSampleCombo::GetMapSample(pen, second, "FfSsTt");
  EXPECT_EQ(waypoints.metresPerPixel, 64.0);
  EXPECT_EQ(waypoints.reportNameId, 424u);
  ROroContext context;
  waypoints.pushLook(context);
  FSampleLook look = FSampleLook::Read(context);
  // The waypoint text takes the pen's colour and the fill is that colour varied to 240, unlike the
  // flight sample below, which has black text and a white fill.
  EXPECT_EQ(std::vector<COLORREF>({look.pen, look.second, look.text, look.fill}),
            std::vector<COLORREF>({pen, second, pen, FColour(pen, 255).VaryBrightness(240)}));
  EXPECT_EQ(look.filter, CString("FfSsTt"));

  // The numbers come back from the context one by one: 2 and 3 as the line widths, 4 as the offset
  // in both directions, 32 as the symbol id.
  FMapSample flight = FFlightSampleCombo::GetMapSample(pen, 2, second, 3, 4, 32);
  EXPECT_EQ(flight.metresPerPixel, 32.0);
  EXPECT_EQ(flight.reportNameId, 421u);
  // A fresh context, so nothing that the waypoint look pushed can answer for the flight look.
  ROroContext track;
  flight.pushLook(track);
  look = FSampleLook::Read(track);
  EXPECT_EQ(std::vector<COLORREF>({look.pen, look.second, look.text, look.fill}),
            std::vector<COLORREF>({pen, second, 0, 0xFFFFFF}));
  EXPECT_EQ(std::vector<LONG>({look.width, look.secondWidth}), std::vector<LONG>({2, 3}));
  EXPECT_EQ(track.GetOffset(FALSE).x, 4);
  EXPECT_EQ(track.GetOffset(FALSE).y, 4);
  EXPECT_TRUE(track.HasFlags(0x10000000));
  EXPECT_EQ(track.GetSymbolId(), 32u);
}

// A document with its shapes and fonts, and the colours of three schemes for the four
// sublayers the backdrop sample asks for.
class BackdropSample : public ::testing::Test {
 protected:
  BackdropSample() {
    app_.app.StartLog(app_.dir.File("test.log").c_str());
    AnswerErrorBoxes();
    app_.document.OnNewDocument();
    FDefinitionSet& colours = app_.document.GetBackdropColours();
    FStringList columns;
    // The column titles name what each definition below lists in order, so the second colour after
    // a name belongs to briefing and the third to photo.
    for (const char* title : {"colour", "track", "briefing", "photo"}) columns.AddTail(title);
    colours.SetColumns(columns);
    colours.AddDefinition(1, "sea,(0,0,200),(0,0,100),(0,0,50)", "sea");
    colours.AddDefinition(2, "coast,(200,0,0),(100,0,0),(50,0,0)", "coast");
    colours.AddDefinition(3, "land,(0,200,0),(0,100,0),(0,50,0)", "land");
    // White appears only as the photo scheme's town colour, which lets the test recognise place
    // names by counting white pixels.
    colours.AddDefinition(4, "town,(250,250,0),(100,100,0),(255,255,255)", "town");
    colours.AddDefinition(5, "shadow,(1,1,1),(2,2,2),(0,0,0)", "shadow");
    // The last part of each text names entries of the colour set above, so these names have to
    // match its names exactly.
    FDefinitionSet& sublayers = app_.document.GetSublayerDefinitions();
    sublayers.AddDefinition(0x50014, "relief - sea,a,b,c,d,(sea,land)", "relief - sea");
    sublayers.AddDefinition(0x65003C, "admin - coast,a,b,c,d,(land,coast)", "admin - coast");
    sublayers.AddDefinition(0x640014, "relief - land 0000,a,b,c,d,(land)", "relief - land 0000");
    sublayers.AddDefinition(0x6503E8, "pop text - S town,a,b,c,d,(town,shadow)", "pop text - S town");
  }
  map_testing::MapApplication app_;
  // Not attached to a window: the tests call DrawSample with a device context of their own.
  FBkdropSampleCombo combo_;
};

// Draws each case on a fresh bitmap and reads the pixels back: sea in the corner, enough land, a
// coast ring where one is due, and white only where text is asked for.
TEST_F(BackdropSample, SeaCoastAndLandInTheSchemeAndPlaceNamesOnlyWithText) {
  struct Case {
    const char* scheme;
    const char* filter;
    COLORREF sea, coast, land;
  };
  // A coast equal to the land marks a case without a ring. The photo scheme draws the ring only
  // when the filter names coast, while track and briefing draw it with filters that do not.
  const Case cases[] = {{"track", "", RGB(0, 0, 200), RGB(200, 0, 0), RGB(0, 200, 0)},
                        {"briefing", "nothing", RGB(0, 0, 100), RGB(100, 0, 0), RGB(0, 100, 0)},
                        {"photo", "text", RGB(0, 0, 50), RGB(0, 50, 0), RGB(0, 50, 0)},
                        {"photo", "text,coast", RGB(0, 0, 50), RGB(50, 0, 0), RGB(0, 50, 0)}};
  for (const Case& c : cases) {
    // The colour (1,2,3) occurs in none of the definitions, so it cannot pass for a drawn one.
    graphics_testing::ColourDC shown(120, 48, RGB(1, 2, 3));
    combo_.DrawSample(shown.dc, FRect(0, 0, 120, 48), c.scheme, c.filter);
    EXPECT_EQ(shown.image.At(2, 2), c.sea) << c.scheme << c.filter;
    int land = 0, town = 0;
    for (int y = 0; y < 48; ++y) {
      for (int x = 0; x < 120; ++x) {
        // Only exact colours count, so blended edge pixels add to neither sum.
        land += shown.image.At(x, y) == c.land ? 1 : 0;
        town += shown.image.At(x, y) == RGB(255, 255, 255) ? 1 : 0;
      }
    }
    // More than 200 of the 120 * 48 = 5760 pixels, so a few stray ones are not enough.
    EXPECT_GT(land, 200) << c.scheme << c.filter;
    // The coast ring (anti-aliased, so read by its hue) between the sea and the land, on rows
    // clear of the text.
    int reddish = 0;
    for (int y = 4; y < 12; ++y) {
      for (int x = 0; x < 60; ++x) {
        const COLORREF at = shown.image.At(x, y);
        // Sea and land have no red in these schemes, so neither they nor a blend of the two can
        // count; red above both other parts must come from the coast.
        reddish += GetRValue(at) > GetGValue(at) && GetRValue(at) > GetBValue(at) ? 1 : 0;
      }
    }
    EXPECT_EQ(reddish > 0, c.coast != c.land) << c.scheme << c.filter;
    // Looks for text anywhere in the filter, so that text,coast counts as well.
    const bool text = CString(c.filter).Find("text") >= 0;
    EXPECT_EQ(town > 0, text) << "the photo scheme's town colour draws place names: " << c.scheme << c.filter;
    const char* folder = std::getenv("SKORVELAN_SAVE_PNG");
    // Only the case whose filter is exactly text is saved, since a second picture would overwrite
    // the first under the same name.
    if (folder && std::string(c.filter) == "text")
      platform::testing::SaveDCPng(shown.image.dc, std::string(folder) + "/backdrop_sample.png");
  }
  EXPECT_TRUE(ShownBoxTexts().empty());
}

TEST_F(BackdropSample, WithoutAMapFontTheTextIsReportedAndLeftOut) {
  // Holds the document's fonts while the sample is drawn without them.
  FItemSet fonts(0, "kept", 0);
  fonts.TakeOver(app_.document.GetMapFonts());
  graphics_testing::ColourDC shown(120, 48, RGB(1, 2, 3));
  combo_.DrawSample(shown.dc, FRect(0, 0, 120, 48), "photo", "text");
  // Given back before the checks, so the document has its fonts again whatever the checks find.
  app_.document.GetMapFonts().TakeOver(fonts);
  const std::string log = FileText(app_.app.GetLogPath().GetString());
  EXPECT_NE(log.find("BkdrpSmplCmbo:DrwSmpl:E002"), std::string::npos) << log;
  EXPECT_NE(log.find("[12]"), std::string::npos) << log;
  // The centre of the 120 by 48 sample. A missing font costs only the text; the land is still
  // drawn.
  EXPECT_EQ(shown.image.At(60, 24), RGB(0, 50, 0)) << "the land drawn, no text over it";
}

// Does not use the BackdropSample fixture, whose constructor calls OnNewDocument; without that
// call the document has no land shape.
TEST(BackdropSampleFailure, WithoutTheLandShapeTheSampleReportsAndStops) {
  map_testing::MapApplication bare;
  bare.app.StartLog(bare.dir.File("test.log").c_str());
  AnswerErrorBoxes();
  FBkdropSampleCombo combo;
  graphics_testing::ColourDC shown(120, 48, RGB(1, 2, 3));
  combo.DrawSample(shown.dc, FRect(0, 0, 120, 48), "track", "text");
  const std::string log = FileText(bare.app.GetLogPath().GetString());
  // The missing shape has its own code, E001, apart from the E002 of a missing font. The second
  // search checks the value logged with it.
  EXPECT_NE(log.find("BkdrpSmplCmbo:DrwSmpl:E001"), std::string::npos) << log;
  EXPECT_NE(log.find("[x0000000A]"), std::string::npos) << log;
}

}  // namespace profile_dialogs_test
