// The NOTAM viewer as a pilot opens it from the menu after a bulletin was merged into the
// chart's airspace: one row per NOTAM not hidden, read in turn with the page keys.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "airspace/airspace.h"
#include "airspace/airspace_drawing.h"
#include "airspace_ui/airspace_layer.h"
#include "app/skorvelan_doc.h"
#include "app/string_ids.h"
#include "charts/flight_chart_manager.h"
#include "foundation/dword_option.h"
#include "foundation/import_status.h"
#include "foundation/rect.h"
#include "geo/oro_transform.h"
#include "map/drawing_feature.h"
#include "map/oro_window.h"
#include "messages/private_messages.h"
#include "messages/update_hints.h"
#include "notam_ui/notam_briefing_view.h"
#include "notam/notam_entity.h"
#include "notam/notam_merge.h"
#include "notam_ui/notam_summary_dialog.h"
#include "platform/mfc/frame_wnd.h"
#include "platform/testing/beep_record.h"
#include "platform/testing/fixture_copy.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/pdf_reading.h"
#include "platform/testing/print_dialog_script.h"
#include "platform/win/application_state.h"
#include "platform/win/focus.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_messages.h"
#include "shell/master_view.h"
#include "shell/master_window.h"
#include "shell/tool_manager.h"
#include "tests/running_program.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

namespace {

using Texts = std::vector<std::string>;

// The bulletin uses this one Q line for every NOTAM, so they all lie at the same place and tests
// can tell them apart only by name and text.
constexpr char kQ[] = "Q) EGTT/QRDCA/IV/BO/W/000/050/5130N00030W005";

// A view of the document that keeps the hints every UpdateAllViews brings.
class HintProbe : public CView {
 public:
  void OnDraw(CDC*) override {}
  // The object is stored as a number because a hint may carry either a real pointer or a plain
  // code cast to one, such as 9350 or 2. Comparing numbers never dereferences it.
  void OnUpdate(CView*, LPARAM hint, CObject* object) override {
    hints.emplace_back(hint, reinterpret_cast<uintptr_t>(object));
  }
  // In order of arrival, and growing until a test clears it. The probe lives on a test's stack, so
  // the test must take it out of the document with RemoveView before it goes out of scope.
  std::vector<std::pair<LPARAM, uintptr_t>> hints;
};

// Fixture that drives the whole program through menu commands and window messages.
// ChartWithBulletin has to run first: it starts the program and fills the status and heading that
// Summary shows. The helpers that read the viewer or send to it dereference View() unchecked, so a
// test opens the viewer and asserts that it exists before using them.
class NotamBriefing : public running_program::RunningProgram {
 protected:
  // The chart's airspace with the bulletin's three NOTAMs merged into it, and a NOTAM for each
  // further name.
  FAirspace* ChartWithBulletin(const Texts& more = {}) {
    // Failures come back as null because the ASSERT macros work only in functions returning void.
    // Each caller asserts on the result instead.
    if (!StartProgram(true)) return nullptr;
    // The answer to the file dialog is laid down before the command, because Command would
    // otherwise reach the dialog with no choice waiting.
    platform::testing::ChooseFiles(
        {platform::testing::FixtureCopy(SKORVELAN_SOURCE_DIR "/airspace/testdata/southern_england_airspace.txt")});
    Command(kCmdImportAirspace);
    FAirspace* airspace = GetSkorvelanDoc()->GetChartAirspace();
    if (!airspace) return nullptr;
    const std::string path = programFolder.File("bulletin.txt");
    {
      // The inner block closes the stream, so the whole bulletin is on disk before the merge opens
      // it. Binary mode keeps each written CR LF as it is, where Windows text mode would add a
      // second CR.
      std::ofstream out(path, std::ios::binary);
      // Two heading lines, a rule, then three NOTAMs, each ending with its name. The two lines
      // above the rule are what the summary test later expects as the heading. Only the first
      // NOTAM has an end time and height limits.
      for (const char* line : {"Narrative Bulletin EGTT", "PERIOD: 16/05/29 TO 16/05/30", "----", kQ,
                               "B) FROM: 16/05/29 08:00 C) TO: 16/06/30 23:59", "PARACHUTING OVER FARNBOROUGH",
                               "LOWER: SFC UPPER: FL050 A1111/16", kQ, "B) FROM: 16/05/29",
                               "GLIDER WINCH LAUNCHING A2222/16", kQ, "B) FROM: 16/05/29",
                               "AEROBATICS OVER THE FIELD A3333/16"})
        out << line << "\r\n";
      // The text repeats the NOTAM's own name, so a printout can be searched for each of these
      // NOTAMs separately.
      for (const std::string& name : more) out << kQ << "\r\nB) FROM: 16/05/29\r\nBALLOON MEETING " << name << "\r\n";
    }
    // Kept in a member because the summary dialog receives a raw pointer to it after this function
    // has returned, and a later merge in the same test reuses it.
    status_ = std::make_unique<FImportStatus>(CString(path.c_str()));
    FNotamMerge merge(path.c_str(), airspace, BoxReportSink(), StatusBarProgress());
    if (merge.Merge(*status_) != 1) return nullptr;
    // Taken out now, as the merge object ends with this function and the summary dialog needs the
    // heading later.
    heading_ = merge.GetHeaderLines();
    Serve();
    return airspace;
  }
  // The summary as the merge shows it; the script runs on the dialog.
  int Summary(std::function<int(HWND)> script) {
    // The script must be in place before DoModal, which does not return until the dialog has
    // ended.
    platform::testing::WhenNextDialogStarts(std::move(script));
    FNotamSummaryDialog dialog(status_.get(), heading_);
    const int result = static_cast<int>(dialog.DoModal());
    Serve();
    return result;
  }
  std::unique_ptr<FImportStatus> status_;
  FStringList heading_;

  static FNotamEntity* Notam(FAirspace* airspace, const char* name) {
    // A null from FindNotam passes through the cast, so null means either no such name or an
    // entity of another type. Tests that dereference the result directly rely on the bulletin
    // containing that name.
    return dynamic_cast<FNotamEntity*>(airspace->FindNotam(name));
  }
  // Looked up afresh on each call and not kept, so tests can also use a null result to see that
  // the viewer has closed.
  FNotamBriefingView* View() { return FindView<FNotamBriefingView>(GetSkorvelanDoc()); }
  static std::string Text(HWND window) {
    // Zeroed so that a failed read gives an empty string. Text beyond 4095 characters is cut,
    // which matters when a test searches a long pane.
    char text[4096] = {};
    ::GetWindowText(window, text, sizeof text);
    return text;
  }
  std::string Caption() { return Text(View()->GetParentFrame()->m_hWnd); }
  std::string Pane() { return Text(::GetDlgItem(View()->m_hWnd, FNotamBriefingView::kTextPane)); }
  // The current NOTAM's name as the caption gives it, and its text pane, as the pilot steps.
  Texts Rows() {
    Texts rows;
    // Names come in the list's own order and are not sorted, so comparing them checks the order of
    // the rows too. GetNext moves pos on, which is why the loop has no step of its own.
    for (POSITION pos = View()->GetViewerList().GetHeadPosition(); pos;)
      rows.emplace_back(static_cast<FNotamEntity*>(View()->GetViewerList().GetNext(pos))->GetName().GetString());
    return rows;
  }
  void Press(int id) {
    // Sent, not posted, so the handler has finished before Serve deals with whatever it queued.
    // The message goes straight to the view: it arrives even when the button is disabled, and it
    // does not change a toggle's pushed state, which a test has to set first.
    View()->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    Serve();
  }
  void Key(WPARAM key) {
    // The key is handed to PreTranslateMessage directly, because a sent WM_KEYDOWN would go to the
    // window procedure and skip that step of the message loop.
    MSG msg{View()->m_hWnd, WM_KEYDOWN, key, 0, 0, {}};
    View()->PreTranslateMessage(&msg);
    Serve();
  }
  BOOL Enabled(int id) { return ::IsWindowEnabled(::GetDlgItem(View()->m_hWnd, id)); }
  // Changes only how the button looks and sends no click. A toggle is worked by SetPushed followed
  // by Press, in that order.
  void SetPushed(int id, BOOL pushed) { ::SendMessage(::GetDlgItem(View()->m_hWnd, id), BM_SETCHECK, pushed ? 1 : 0, 0); }
  BOOL Pushed(int id) { return ::SendMessage(::GetDlgItem(View()->m_hWnd, id), BM_GETCHECK, 0, 0) == 1; }
  Texts Collected() {
    Texts names;
    for (POSITION pos = View()->GetCollection().GetHeadPosition(); pos;)
      names.emplace_back(FEntityList::EntityAt(View()->GetCollection().GetNext(pos))->GetName().GetString());
    // Sorted so that comparisons depend on which NOTAMs are collected and not on the order they
    // were picked in.
    std::sort(names.begin(), names.end());
    return names;
  }
  // The chart's airspace layer on the map and its feature of the NOTAM.
  FAirspaceLayer* Layer() {
    FMasterView* master = MasterView(GetSkorvelanDoc());
    return master ? dynamic_cast<FAirspaceLayer*>(master->GetMapWindow().FindLayerById(FAirspaceLayer::kLayerId)) : nullptr;
  }
  ROroFeature* FeatureOf(const FDrawingEntity* notam) {
    FAirspaceLayer* layer = Layer();
    if (!layer) return nullptr;
    // Matches by the entity's address, so the feature found is the one drawing this very NOTAM. A
    // feature of another class fails the cast and is passed over.
    for (POSITION pos = layer->GetFeatures().GetHeadPosition(); pos;) {
      auto* feature = dynamic_cast<ROroFeature*>(FPointerList::ElementAt(layer->GetFeatures().GetNext(pos)));
      if (feature && feature->GetDrawingEntity() == notam) return feature;
    }
    return nullptr;
  }
  // Picked on the map with the collect tool: the layer asks the briefing.
  void Pick(FAirspace* airspace, const char* name) {
    ROroFeature* feature = FeatureOf(Notam(airspace, name));
    // A failed ASSERT here returns only from Pick. The test carries on, so it still has to check
    // the collection afterwards.
    ASSERT_NE(feature, nullptr) << name;
    Layer()->PickNotam(feature);
    Serve();
  }
  // Five NOTAMs in the viewer, the third current and the other four collected with the tool;
  // null when that could not be had.
  FAirspace* CollectingFourBesideTheThird() {
    FAirspace* airspace = ChartWithBulletin({"A4444/16", "A5555/16"});
    if (!airspace) return nullptr;
    // The fixture runs the merge object itself, so this notice is sent by hand. The 2 is a code
    // travelling in the object argument and must not be treated as a pointer.
    GetSkorvelanDoc()->UpdateAllViews(nullptr, kHintNotamNotice, reinterpret_cast<CObject*>(2));  // as the source merge
    Serve();
    Command(kCmdOpenNotamViewer);
    if (!View()) return nullptr;
    // The viewer opens on the first row, so two steps down make A3333/16 the current NOTAM.
    Press(FNotamBriefingView::kDown);
    Press(FNotamBriefingView::kDown);
    SetPushed(FNotamBriefingView::kCollect, TRUE);
    Press(FNotamBriefingView::kCollect);
    // Picked out of name order, so a printout sorted by name cannot simply be repeating the order
    // of picking.
    for (const char* name : {"A5555/16", "A1111/16", "A4444/16", "A2222/16"}) Pick(airspace, name);
    // Null unless exactly these four are collected, so a test that gets past its ASSERT starts
    // from a known collection.
    return Collected() == Texts{"A1111/16", "A2222/16", "A4444/16", "A5555/16"} ? airspace : nullptr;
  }
  static std::string PrintedText(const std::string& pdf) {
    std::string text;
    // The line break keeps the last word of one page from running into the first word of the next,
    // which could produce or spoil a match.
    for (const auto& page : platform::testing::ReadPdfPages(pdf)) text += platform::testing::PageText(page) + "\n";
    return text;
  }
};

TEST_F(NotamBriefing, OpenViewerListsTheMergedNotamsNotHiddenAndStepsThroughThem) {
  FAirspace* airspace = ChartWithBulletin();
  ASSERT_NE(airspace, nullptr);
  for (const char* name : {"A1111/16", "A2222/16", "A3333/16"}) ASSERT_NE(Notam(airspace, name), nullptr) << name;
  Notam(airspace, "A2222/16")->Hide(3);  // outside the task area
  // Entered before the viewer opens. With this entry A3333/16 shows as new below, while A1111/16,
  // which has none, does not.
  airspace->GetNotamStatusMap().AddDefinition("A3333/16,N", TRUE);
  // Drops any sound made while starting and merging, so the lists compared below hold only what
  // the viewer causes.
  platform::testing::ResetBeepRecord();

  Command(kCmdOpenNotamViewer);
  ASSERT_NE(View(), nullptr);
  SavePng(View()->GetParentFrame()->m_hWnd, "notam_briefing_view.png");
  EXPECT_EQ(Rows(), (Texts{"A1111/16", "A3333/16"}));
  // Of three NOTAMs one is hidden, so the position counts within the two listed rows and the
  // hidden one is reported separately.
  EXPECT_EQ(Caption(), "NOTAM - A1111/16 - 1/2 (1 hidden)");
  const std::string first = Pane();
  EXPECT_NE(first.find("PARACHUTING OVER FARNBOROUGH"), std::string::npos) << first;
  // Searching with a line break on both sides shows that the text has a line to itself. It would
  // also fail if this were the first or last line of the pane.
  EXPECT_NE(first.find("\nPARACHUTING OVER FARNBOROUGH\n"), std::string::npos) << "one line each";
  EXPECT_EQ(first.find("AEROBATICS"), std::string::npos);
  EXPECT_FALSE(Enabled(FNotamBriefingView::kTop));
  EXPECT_FALSE(Enabled(FNotamBriefingView::kUp));
  EXPECT_TRUE(Enabled(FNotamBriefingView::kDown));
  EXPECT_TRUE(platform::testing::RecordedBeeps().empty()) << "A1111/16 was not new";

  // The new NOTAM sounds once and is marked once; it then carries V.
  Key(VK_NEXT);
  // Second of two rows, with the marker that only the first showing of a new NOTAM carries.
  EXPECT_EQ(Caption(), "NOTAM - A3333/16 - 2/2 (1 hidden) **new**");
  EXPECT_NE(Pane().find("AEROBATICS OVER THE FIELD"), std::string::npos) << Pane();
  EXPECT_EQ(platform::testing::RecordedBeeps(), std::vector<UINT>{0x30});
  EXPECT_FALSE(Enabled(FNotamBriefingView::kDown));
  Key(VK_NEXT);  // past the last: a beep, nothing else
  EXPECT_EQ(platform::testing::RecordedBeeps(), (std::vector<UINT>{0x30, 0}));
  // Leaves the new NOTAM and comes back to it. The second showing has neither marker nor sound, so
  // the beep list stays at the two entries from before, and Home and End add none themselves.
  Key(VK_HOME);
  Key(VK_END);
  EXPECT_EQ(Caption(), "NOTAM - A3333/16 - 2/2 (1 hidden)");
  EXPECT_EQ(platform::testing::RecordedBeeps(), (std::vector<UINT>{0x30, 0}));

  // Hidden by the pilot: it leaves the list and the NOTAM now at its place shows.
  Press(FNotamBriefingView::kTop);
  ::SendMessage(::GetDlgItem(View()->m_hWnd, FNotamBriefingView::kHide), BM_SETCHECK, 1, 0);
  Press(FNotamBriefingView::kHide);
  EXPECT_EQ(Rows(), Texts{"A3333/16"});
  // Two hidden now: A2222/16 from the start and A1111/16 by the button. The remaining row moves up
  // to position 1 of 1.
  EXPECT_EQ(Caption(), "NOTAM - A3333/16 - 1/1 (2 hidden)");
  SavePng(View()->GetParentFrame()->m_hWnd, "notam_briefing_view_hidden.png");
}

TEST_F(NotamBriefing, WithTestModeAHiddenNotamStaysAndItsHideButtonStaysIn) {
  FAirspace* airspace = ChartWithBulletin();
  ASSERT_NE(airspace, nullptr);
  // Switched on before the viewer opens, so its list is built with test mode already in force.
  Command(kCmdNotamTestMode);
  Command(kCmdOpenNotamViewer);
  ASSERT_NE(View(), nullptr);
  ASSERT_EQ(Rows(), (Texts{"A1111/16", "A2222/16", "A3333/16"}));
  ::SendMessage(::GetDlgItem(View()->m_hWnd, FNotamBriefingView::kHide), BM_SETCHECK, 1, 0);
  Press(FNotamBriefingView::kHide);
  EXPECT_EQ(Rows(), (Texts{"A1111/16", "A2222/16", "A3333/16"}));
  EXPECT_EQ(::SendMessage(::GetDlgItem(View()->m_hWnd, FNotamBriefingView::kHide), BM_GETCHECK, 0, 0), 1);
  EXPECT_FALSE(Enabled(FNotamBriefingView::kProtect)) << "hidden by the pilot alone";

  // A NOTAM the filter hid can be protected, and then not hidden.
  Notam(airspace, "A2222/16")->Hide(3);
  // The NOTAM was hidden directly on the entity while another was showing. Stepping to it makes
  // the viewer work out its buttons from the new state.
  Press(FNotamBriefingView::kDown);
  EXPECT_TRUE(Enabled(FNotamBriefingView::kProtect));
  ::SendMessage(::GetDlgItem(View()->m_hWnd, FNotamBriefingView::kProtect), BM_SETCHECK, 1, 0);
  Press(FNotamBriefingView::kProtect);
  EXPECT_TRUE(Notam(airspace, "A2222/16")->IsProtected());
  EXPECT_FALSE(Enabled(FNotamBriefingView::kHide));
  EXPECT_EQ(::SendMessage(::GetDlgItem(View()->m_hWnd, FNotamBriefingView::kProtect), BM_GETCHECK, 0, 0), 1);
}

TEST_F(NotamBriefing, WarnAndExplainOpenTheExplanationAndTheGraphicShowsTheNotam) {
  FAirspace* airspace = ChartWithBulletin();
  ASSERT_NE(airspace, nullptr);
  Command(kCmdNotamTestMode);
  // Gives the NOTAM a reason for Explain to show. With test mode on it still has a row, and it is
  // the first one.
  Notam(airspace, "A1111/16")->Hide(3);
  // This message is what Warn has to show. A2222/16 gets none, and its button is expected to be
  // disabled at the end.
  Notam(airspace, "A1111/16")->GetMessages().AddTail("Information - nominal circle added for 'A1111/16'");
  Command(kCmdOpenNotamViewer);
  ASSERT_NE(View(), nullptr);
  ASSERT_EQ(Rows().front(), "A1111/16");
  EXPECT_TRUE(Enabled(FNotamBriefingView::kWarn));
  EXPECT_TRUE(Enabled(FNotamBriefingView::kExplain));
  EXPECT_FALSE(Enabled(FNotamBriefingView::kCycle));
  EXPECT_TRUE(View()->GetGraphicWindow().IsCreated());
  EXPECT_TRUE(View()->GetGraphicWindow().IsVisible());
  SavePng(View()->GetParentFrame()->m_hWnd, "notam_briefing_view_graphic.png");

  std::string caption, text;
  // One script serves both dialogs and overwrites the captured strings each time, so each pair of
  // checks must come before the next press. Returning IDOK ends the dialog.
  const auto read = [&](HWND dialog) {
    caption = Text(dialog);
    text = Text(::GetDlgItem(dialog, 1363));
    return IDOK;
  };
  platform::testing::WhenNextDialogStarts(read);
  Press(FNotamBriefingView::kExplain);
  EXPECT_EQ(caption, "NOTAM hidden because...");
  EXPECT_EQ(text, "- outside task area");
  platform::testing::WhenNextDialogStarts(read);
  Press(FNotamBriefingView::kWarn);
  EXPECT_EQ(caption, "NOTAM Alert Messages");
  EXPECT_EQ(text, "Information - nominal circle added for 'A1111/16'");

  Press(FNotamBriefingView::kDown);  // A2222/16: no messages, no reasons
  EXPECT_FALSE(Enabled(FNotamBriefingView::kWarn));
  EXPECT_FALSE(Enabled(FNotamBriefingView::kExplain));
}

TEST_F(NotamBriefing, SummaryShowsSourceHeadingAndCountsAndOpensTheViewer) {
  FAirspace* airspace = ChartWithBulletin();
  ASSERT_NE(airspace, nullptr);
  std::string source, heading;
  Texts rows;
  // Starts as the opposite of the expected value, so the check passes only if the script really
  // ran and read the button.
  BOOL openEnabled = FALSE;
  const int result = Summary([&](HWND dialog) {
    SavePng(dialog, "notam_summary_dialog.png");
    source = Text(::GetDlgItem(dialog, FNotamSummaryDialog::kSource));
    heading = Text(::GetDlgItem(dialog, FNotamSummaryDialog::kHeading));
    HWND list = ::GetDlgItem(dialog, FNotamSummaryDialog::kCounts);
    for (LRESULT i = 0; i < ::SendMessage(list, LB_GETCOUNT, 0, 0); ++i) {
      // LB_GETTEXT copies without knowing the buffer's size, so a row of the list has to fit in
      // 255 characters and the closing zero.
      char row[256] = {};
      ::SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(row));
      rows.emplace_back(row);
    }
    openEnabled = ::IsWindowEnabled(::GetDlgItem(dialog, FNotamSummaryDialog::kOpenViewer));
    ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(FNotamSummaryDialog::kOpenViewer, BN_CLICKED), 0);
    return -5;
  });
  // This 1 is the dialog's own result for the Open Viewer command. The script returned -5, so its
  // return value is not what ends up here.
  EXPECT_EQ(result, 1);
  EXPECT_EQ(source, programFolder.File("bulletin.txt"));
  EXPECT_EQ(heading, "Narrative Bulletin EGTT\nPERIOD: 16/05/29 TO 16/05/30");
  // Label and count share one row with a tab between them. The row is searched for anywhere, so
  // other counts may be added or reordered.
  EXPECT_NE(std::find(rows.begin(), rows.end(), "total NOTAMs\t3"), rows.end()) << ::testing::PrintToString(rows);
  EXPECT_TRUE(openEnabled);
  ASSERT_NE(View(), nullptr) << "Open Viewer opened the briefing";

  // Cancel closes the open briefing.
  EXPECT_EQ(Summary([](HWND dialog) {
              ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
              return -5;
            }),
            IDCANCEL);
  EXPECT_EQ(View(), nullptr);
}

TEST_F(NotamBriefing, SummaryOfNotamsAllFilteredOutEndsWithEnterThroughCancel) {
  FAirspace* airspace = ChartWithBulletin();
  ASSERT_NE(airspace, nullptr);
  // All three are hidden before the dialog starts, which leaves the viewer nothing to list, and
  // the Open Viewer button is expected to be disabled.
  for (const char* name : {"A1111/16", "A2222/16", "A3333/16"}) Notam(airspace, name)->Hide(3);
  BOOL openEnabled = TRUE;
  const int result = Summary([&](HWND dialog) {
    openEnabled = ::IsWindowEnabled(::GetDlgItem(dialog, FNotamSummaryDialog::kOpenViewer));
    // The key is posted to the control with the focus, or to the dialog if none has it, so it
    // passes through the dialog's message loop like a typed one. Sending it would skip the
    // handling that turns Enter into a button press.
    HWND focus = ::GetFocus();
    ::PostMessage(focus ? focus : dialog, WM_KEYDOWN, VK_RETURN, 0);
    ::PostMessage(focus ? focus : dialog, WM_KEYUP, VK_RETURN, 0);
    return -5;
  });
  EXPECT_FALSE(openEnabled);
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(View(), nullptr);
}

TEST_F(NotamBriefing, MinimisingClosingAndClearingTellTheMapAndEmptyTheList) {
  FAirspace* airspace = ChartWithBulletin();
  ASSERT_NE(airspace, nullptr);
  Command(kCmdOpenNotamViewer);
  ASSERT_NE(View(), nullptr);
  auto* main = dynamic_cast<CFrameWnd*>(app_->m_pMainWnd);
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->GetMessageText(), "Use page keys or dialog buttons to scroll through NOTAMs");
  // Joined after the viewer has opened, so none of the hints from opening are recorded.
  HintProbe probe;
  GetSkorvelanDoc()->AddView(&probe);
  const uintptr_t first = reinterpret_cast<uintptr_t>(Notam(airspace, "A1111/16"));
  // A number and not an address: hint 4 carries it in its object argument.
  const uintptr_t layer = 9350;

  // The frame minimised: the map drops its marks, and the viewer, told first, shows its NOTAM
  // again (hint 9 within hint 4).
  View()->SendMessage(WM_FRAME_MINIMISED, 5, 0);
  Serve();
  // The order is part of the check. The viewer joined the document before the probe, so it handles
  // hint 4 first and sends hint 9 from inside that call. The probe therefore records 9 before its
  // own turn for 4 comes.
  EXPECT_EQ(probe.hints, (std::vector<std::pair<LPARAM, uintptr_t>>{{9, first}, {4, layer}}));

  // NOTAMs > Clear: the list empties and the caption is the base one.
  probe.hints.clear();
  Command(kCmdClearNotams);
  EXPECT_TRUE(Rows().empty());
  // Clearing empties the list but leaves the window open, so the caption can still be read.
  EXPECT_EQ(Caption(), "NOTAM");

  probe.hints.clear();
  View()->GetParentFrame()->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
  Serve();
  EXPECT_EQ(View(), nullptr);
  EXPECT_NE(main->GetMessageText(), "Use page keys or dialog buttons to scroll through NOTAMs") << "the idle text again";
  // Counted and not compared as a whole list, so closing may send other hints as well, but this
  // one exactly once.
  EXPECT_EQ(std::count(probe.hints.begin(), probe.hints.end(), std::make_pair(LPARAM{4}, layer)), 1);
  GetSkorvelanDoc()->RemoveView(&probe);
}

TEST_F(NotamBriefing, PrintPrintsTheBulletinHeaderAndEachVisibleNotamOfTheChart) {
  FAirspace* airspace = ChartWithBulletin();
  ASSERT_NE(airspace, nullptr);
  Notam(airspace, "A2222/16")->Hide(3);
  GetSkorvelanDoc()->GetChartManager()->WriteChartString("NOTAMSource", "/srv/notams/Bulletin_EGTT.TXT");
  // Set before the print command, which is expected to read it. With this value the test looks for
  // at least one map page ahead of the NOTAMs.
  FDwordOption("PRINT", "NOTAMMap", 6).SetValue(3);
  const std::string pdf = programFolder.File("notams.pdf");
  // Laid down before the command, so the print finds its target file when it runs.
  platform::testing::PrintNextToPdf(pdf);
  Command(kCmdPrintNotams);

  const std::vector<platform::testing::PdfPage> pages = platform::testing::ReadPdfPages(pdf);
  ASSERT_GE(pages.size(), 2u) << "a map page, then the NOTAMs";
  std::string text;
  for (const auto& page : pages) text += platform::testing::PageText(page) + "\n";
  // The title uses the source's file name without folder or extension and in lower case:
  // /srv/notams/Bulletin_EGTT.TXT becomes bulletin_egtt.
  EXPECT_NE(text.find("NOTAM Briefing: bulletin_egtt"), std::string::npos) << text;
  EXPECT_NE(text.find("Narrative Bulletin EGTT"), std::string::npos) << "the bulletin's header: " << text;
  for (const char* shown : {"A1111/16", "PARACHUTING OVER FARNBOROUGH", "A3333/16", "AEROBATICS OVER THE FIELD"})
    EXPECT_NE(text.find(shown), std::string::npos) << shown << " in " << text;
  EXPECT_EQ(text.find("GLIDER WINCH"), std::string::npos) << "a hidden NOTAM is not printed";
  EXPECT_NE(text.find("NOTAMs hidden:"), std::string::npos) << text;
  EXPECT_EQ(text.find("< none >"), std::string::npos);
  // Each NOTAM's graphic fills the square left of its text. The squares of a page are rendered
  // together, and only they.
  const auto square = [](const platform::testing::PdfWord& word) {
    const int x = static_cast<int>(platform::testing::PointsToTenthMm(word.xMin));
    const int y = static_cast<int>(platform::testing::PointsToTenthMm(word.yMin));
    return platform::testing::PdfPixelArea{x - 240, y, 240, 200};
  };
  // Keyed by page number. The first "Q)" on a page starts from a default area and each further one
  // widens it, so a page without any gets no entry.
  std::map<int, platform::testing::PdfPixelArea> squaresOfPage;
  for (const auto& page : pages)
    for (const auto& word : page.words)
      if (word.text == "Q)") squaresOfPage[word.page] = platform::testing::Union(squaresOfPage[word.page], square(word));
  int squares = 0;
  for (const auto& page : pages)
    for (const auto& word : page.words) {
      if (word.text != "Q)") continue;
      // Only the joined squares of the page are rendered, yet pixels are still addressed by their
      // position on the whole page.
      const platform::testing::PdfRaster paper = platform::testing::RasterisePdfPage(pdf, word.page, squaresOfPage[word.page]);
      const int x = static_cast<int>(platform::testing::PointsToTenthMm(word.xMin));
      const int y = static_cast<int>(platform::testing::PointsToTenthMm(word.yMin));
      // Counts pixels darker than 200 among the 240 x 200 = 48000 of the square. More than 400,
      // under one percent, is enough, so thin outlines pass while an empty square fails.
      int marked = 0;
      for (int py = y; py < y + 200; ++py)
        for (int px = x - 240; px < x; ++px) marked += paper.At(px, py) < 200;
      EXPECT_GT(marked, 400) << "the graphic beside the NOTAM at " << x << ", " << y;
      ++squares;
    }
  // One for each NOTAM not hidden. Without this count the loops would pass without checking
  // anything if no "Q)" were found.
  EXPECT_EQ(squares, 2);
  // The variable is tested before use because a std::string cannot be built from the null that
  // getenv returns when it is unset. An empty path then means that no picture is kept.
  const std::string keep = std::getenv("SKORVELAN_SAVE_PNG") ? std::string(std::getenv("SKORVELAN_SAVE_PNG")) + "/notam_briefing_page2.png" : std::string();
  if (!keep.empty()) platform::testing::RasterisePdfPageInColour(pdf, 2, 127, keep);
}

// Three NOTAMs about one airfield, the whole chart as the briefing area and the scaled layout:
// the map pages are those that hold the NOTAMs, here one, not pages of open sea and empty chart.
TEST_F(NotamBriefing, PrintOfNotamsNearOneAirfieldPrintsOnlyThePageThatHoldsThem) {
  FAirspace* airspace = ChartWithBulletin();
  ASSERT_NE(airspace, nullptr);
  GetSkorvelanDoc()->GetChartManager()->WriteChartString("NOTAMCoordLimits", "1");
  FDwordOption("PRINT", "NOTAMMap", 6).SetValue(6);
  const std::string pdf = programFolder.File("nearby.pdf");
  platform::testing::PrintNextToPdf(pdf);
  Command(kCmdPrintNotams);

  const std::vector<platform::testing::PdfPage> pages = platform::testing::ReadPdfPages(pdf);
  int mapPages = 0;
  std::string text;
  for (const auto& page : pages) {
    const std::string words = platform::testing::PageText(page);
    text += words + "\n";
    // A map page is recognised by what it lacks: neither NOTAM text nor the list of hidden ones. A
    // page of any other kind without these words would be counted too.
    if (words.find("Q)") == std::string::npos && words.find("NOTAMs hidden:") == std::string::npos) ++mapPages;
  }
  EXPECT_EQ(mapPages, 1) << pages.size() << " pages: " << text;
  for (const char* shown : {"PARACHUTING OVER FARNBOROUGH", "GLIDER WINCH LAUNCHING", "AEROBATICS OVER THE FIELD"})
    EXPECT_NE(text.find(shown), std::string::npos) << shown << " in " << text;
  if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
    platform::testing::RasterisePdfPageInColour(pdf, 1, 127, std::string(folder) + "/notam_briefing_nearby_map.png");
}

TEST_F(NotamBriefing, CycleZoomsToEachPartOfTheNotamInTurnThenToTheWholeNotam) {
  FAirspace* airspace = ChartWithBulletin();
  ASSERT_NE(airspace, nullptr);
  FNotamEntity* notam = Notam(airspace, "A1111/16");
  // Addresses of the parts in the order they were added, which is the order Cycle is expected to
  // follow.
  std::vector<uintptr_t> parts;
  const auto addPart = [&](double east) {
    FAirspaceDrawing* part = notam->AddDrawing(air_drawing_types::kNotamCoordinates);
    ASSERT_NE(part, nullptr);
    part->AddLine(FGridLine(FGridPoint(east, 200000), FGridPoint(east + 2000, 200000)));
    parts.push_back(reinterpret_cast<uintptr_t>(part));
  };
  addPart(400000);
  // Parsed without a shape of its own it was shown as its Q circle (0x80000); now it has one.
  notam->SetFlags(notam->GetFlags() & ~0x80000u);
  Command(kCmdOpenNotamViewer);
  ASSERT_NE(View(), nullptr);
  ASSERT_EQ(Rows().front(), "A1111/16");
  EXPECT_FALSE(Enabled(FNotamBriefingView::kCycle)) << "one part is the whole NOTAM";
  // The message reaches the view although the button is disabled, so the handler has to cope with
  // a NOTAM that has nothing to cycle through.
  Press(FNotamBriefingView::kCycle);

  addPart(410000);
  addPart(420000);
  Press(FNotamBriefingView::kTop);  // shown again with its three parts
  EXPECT_TRUE(Enabled(FNotamBriefingView::kCycle));
  // Joined after the NOTAM was shown again, so the list holds only the hints that cycling sends.
  HintProbe probe;
  GetSkorvelanDoc()->AddView(&probe);
  platform::testing::ResetBeepRecord();
  Press(FNotamBriefingView::kCycle);
  // Alt with a key arrives as WM_SYSKEYDOWN. It takes the second of the four steps, which shows
  // that the key and the button advance the same position.
  MSG altPageDown{View()->m_hWnd, WM_SYSKEYDOWN, VK_NEXT, 0, 0, {}};
  EXPECT_TRUE(View()->PreTranslateMessage(&altPageDown));
  Serve();
  Press(FNotamBriefingView::kCycle);
  Press(FNotamBriefingView::kCycle);
  const uintptr_t whole = reinterpret_cast<uintptr_t>(notam);
  // Four steps for three parts: each part once in order of adding, then the whole NOTAM.
  EXPECT_EQ(probe.hints, (std::vector<std::pair<LPARAM, uintptr_t>>{{9, parts[0]}, {9, parts[1]}, {9, parts[2]}, {9, whole}}));
  EXPECT_TRUE(platform::testing::RecordedBeeps().empty());
  // Cycling moves only the zoom. The 3 counts the NOTAMs in the list, which here happens to equal
  // the number of parts.
  EXPECT_EQ(Caption(), "NOTAM - A1111/16 - 1/3");

  // Shown as its Q circle, the NOTAM has no parts to cycle through.
  probe.hints.clear();
  SetPushed(FNotamBriefingView::kQCircle, TRUE);
  Press(FNotamBriefingView::kQCircle);
  Press(FNotamBriefingView::kTop);
  EXPECT_FALSE(Enabled(FNotamBriefingView::kCycle));
  Press(FNotamBriefingView::kCycle);
  // Only the hint for the first part is ruled out, because showing the NOTAM again may still send
  // hint 9 for the NOTAM itself.
  EXPECT_EQ(std::count(probe.hints.begin(), probe.hints.end(), std::make_pair(LPARAM{9}, parts[0])), 0);
  GetSkorvelanDoc()->RemoveView(&probe);
}

// Collecting and printing are tests of their own: a print is most of a test's time.
TEST_F(NotamBriefing, CollectPicksNotamsOnTheMapAndReleasingOrAnotherToolEndsIt) {
  FAirspace* airspace = ChartWithBulletin({"A4444/16", "A5555/16"});
  ASSERT_NE(airspace, nullptr);
  GetSkorvelanDoc()->UpdateAllViews(nullptr, kHintNotamNotice, reinterpret_cast<CObject*>(2));  // as the source merge
  Serve();
  Command(kCmdOpenNotamViewer);
  ASSERT_NE(View(), nullptr);
  ASSERT_EQ(Rows(), (Texts{"A1111/16", "A2222/16", "A3333/16", "A4444/16", "A5555/16"}));
  Press(FNotamBriefingView::kDown);
  Press(FNotamBriefingView::kDown);  // A3333/16 current
  EXPECT_TRUE(Enabled(FNotamBriefingView::kCollect));
  EXPECT_TRUE(Enabled(FNotamBriefingView::kPrint));

  FToolManager* tools = GetSkorvelanDoc()->GetToolManager();
  SetPushed(FNotamBriefingView::kCollect, TRUE);
  Press(FNotamBriefingView::kCollect);
  EXPECT_EQ(tools->GetToolKind(), FToolManager::kToolCollect);
  EXPECT_EQ(tools->GetToolLayer(), 1094);
  platform::testing::ResetBeepRecord();
  for (const char* name : {"A5555/16", "A1111/16", "A4444/16", "A2222/16"}) Pick(airspace, name);
  EXPECT_EQ(Collected(), (Texts{"A1111/16", "A2222/16", "A4444/16", "A5555/16"}));
  Pick(airspace, "A3333/16");  // the current NOTAM: never collected, the map beeps
  EXPECT_EQ(Collected().size(), 4u);
  EXPECT_EQ(platform::testing::RecordedBeeps(), std::vector<UINT>{0x30});
  // A drawing of a NOTAM stands for its NOTAM.
  FNotamEntity* fourth = Notam(airspace, "A4444/16");
  // The child is a drawing that the merge gave the NOTAM, as this test adds none.
  FDrawingEntity* circle = FEntityList::EntityAt(fourth->GetChildList().GetHeadOrNull());
  ASSERT_NE(circle, nullptr);
  // Built on the stack around the drawing, without going through the layer. That works because the
  // message is sent and so handled before the feature goes away.
  FDrawingFeature child(nullptr, circle);
  // A pick is a toggle. A4444/16 is already collected, so picking its circle takes it out, and the
  // same message again below puts it back. The 1 tells the sender that the pick was accepted.
  EXPECT_EQ(View()->SendMessage(WM_MAP_FEATURE_PICKED, FAirspaceLayer::kLayerId, reinterpret_cast<LPARAM>(&child)), 1);
  EXPECT_EQ(Collected(), (Texts{"A1111/16", "A2222/16", "A5555/16"}));
  EXPECT_EQ(View()->SendMessage(WM_MAP_FEATURE_PICKED, FAirspaceLayer::kLayerId, reinterpret_cast<LPARAM>(&child)), 1);
  ASSERT_EQ(Collected().size(), 4u);
  SavePng(View()->GetParentFrame()->m_hWnd, "notam_briefing_view_collect.png");

  // Released: the tool ends, the collection empties, the map marks the current NOTAM alone.
  HintProbe probe;
  GetSkorvelanDoc()->AddView(&probe);
  SetPushed(FNotamBriefingView::kCollect, FALSE);
  Press(FNotamBriefingView::kCollect);
  EXPECT_NE(tools->GetToolKind(), FToolManager::kToolCollect);
  EXPECT_TRUE(Collected().empty());
  // Searched for among all recorded hints, since releasing Collect may send others before or after
  // it.
  EXPECT_NE(std::find(probe.hints.begin(), probe.hints.end(),
                      std::make_pair(LPARAM{0x10018}, reinterpret_cast<uintptr_t>(Notam(airspace, "A3333/16")))),
            probe.hints.end());
  GetSkorvelanDoc()->RemoveView(&probe);

  // Another tool taken while collecting releases Collect.
  SetPushed(FNotamBriefingView::kCollect, TRUE);
  Press(FNotamBriefingView::kCollect);
  Pick(airspace, "A1111/16");
  ASSERT_EQ(Collected().size(), 1u);
  // Chosen through the tool manager and not through the viewer, so the viewer has to notice the
  // change itself. Serve lets that happen before the button is read.
  tools->SelectTool(FToolManager::kToolMeasure, -1, TRUE);
  Serve();
  EXPECT_FALSE(Pushed(FNotamBriefingView::kCollect));
  EXPECT_TRUE(Collected().empty());
}

TEST_F(NotamBriefing, PrintOfFiveCollectedNotamsNamesThreeAndPrintsEachNotamOnceByName) {
  FAirspace* airspace = CollectingFourBesideTheThird();
  ASSERT_NE(airspace, nullptr);
  // Five NOTAMs: three names and "...", sorted by name, each NOTAM's text once.
  const std::string five = programFolder.File("five.pdf");
  platform::testing::PrintNextToPdf(five);
  Press(FNotamBriefingView::kPrint);
  const std::string text = PrintedText(five);
  // The title covers the current NOTAM as well as the four collected ones. A3333/16 stands in its
  // sorted place although it was never picked.
  EXPECT_NE(text.find("NOTAM Briefing: A1111/16 A2222/16 A3333/16 ..."), std::string::npos) << text;
  // Each search starts where the last line was found, so the lines must appear in this order. A
  // missing line leaves the position alone, and the later ones are still looked for.
  size_t at = 0;
  for (const char* line : {"PARACHUTING OVER FARNBOROUGH", "GLIDER WINCH LAUNCHING", "AEROBATICS OVER THE FIELD",
                           "BALLOON MEETING A4444/16", "BALLOON MEETING A5555/16"}) {
    const size_t found = text.find(line, at);
    EXPECT_NE(found, std::string::npos) << line << " after " << at << " in " << text;
    if (found != std::string::npos) at = found;
  }
}

TEST_F(NotamBriefing, PrintOfFourNotamsAfterOneIsPickedAgainNamesEveryOne) {
  FAirspace* airspace = CollectingFourBesideTheThird();
  ASSERT_NE(airspace, nullptr);
  // Four NOTAMs: every name.
  Pick(airspace, "A4444/16");
  const std::string four = programFolder.File("four.pdf");
  platform::testing::PrintNextToPdf(four);
  Press(FNotamBriefingView::kPrint);
  const std::string text = PrintedText(four);
  EXPECT_NE(text.find("NOTAM Briefing: A1111/16 A2222/16 A3333/16 A5555/16"), std::string::npos) << text;
  // Its text repeats its name, so this rules it out of the title and the printed NOTAMs alike.
  EXPECT_EQ(text.find("A4444/16"), std::string::npos) << text;
}

TEST_F(NotamBriefing, NotamNoticesThatDeleteNotamsEmptyTheCollectionSoPrintNeverReachesAFreedNotam) {
  FAirspace* airspace = ChartWithBulletin();
  ASSERT_NE(airspace, nullptr);
  Command(kCmdOpenNotamViewer);
  ASSERT_NE(View(), nullptr);
  // Sends the picks straight to the viewer and returns how many are then collected. As a pick
  // toggles, a NOTAM left over from before would be taken out and the count would fall short of 2,
  // so the result also shows that the collection had been empty.
  const auto collectAll = [&] {
    for (const char* name : {"A2222/16", "A3333/16"}) {
      FDrawingFeature picked(nullptr, Notam(airspace, name));
      View()->SendMessage(WM_MAP_FEATURE_PICKED, FAirspaceLayer::kLayerId, reinterpret_cast<LPARAM>(&picked));
    }
    return Collected().size();
  };
  // The object is held as a number because these notices carry codes or an id, or nothing, in
  // their pointer argument.
  const struct {
    const char* what;
    LPARAM hint;
    uintptr_t object;
  } notices[] = {{"a merge (code 2)", kHintNotamNotice, 2},
                 {"NOTAMs about to go (code 8)", kHintNotamNotice, 8},
                 {"the airspace layer cleared", 5, 9350},
                 {"the airspace reverted", 36, 0}};
  for (const auto& notice : notices) {
    Command(kCmdOpenNotamViewer);
    ASSERT_EQ(collectAll(), 2u) << notice.what;
    GetSkorvelanDoc()->UpdateAllViews(nullptr, notice.hint, reinterpret_cast<CObject*>(notice.object));
    Serve();
    EXPECT_TRUE(Collected().empty()) << notice.what;
    // Each turn ends with the merge notice, after which the next one must again be able to collect
    // both NOTAMs.
    GetSkorvelanDoc()->UpdateAllViews(nullptr, kHintNotamNotice, reinterpret_cast<CObject*>(2));
  }
  // The NOTAMs merged again: the earlier ones are freed, and Print reads only the new ones.
  ASSERT_EQ(collectAll(), 2u);
  // The same file goes into the same airspace, so the names stay while the entities behind them
  // are replaced. An address taken before this point must not be used after it.
  FNotamMerge again(programFolder.File("bulletin.txt").c_str(), airspace, BoxReportSink(), StatusBarProgress());
  ASSERT_EQ(again.Merge(*status_), 1);
  Serve();
  // Checked before the notice below is sent by hand, so it is the merge itself that must have
  // emptied the collection.
  EXPECT_TRUE(Collected().empty());
  GetSkorvelanDoc()->UpdateAllViews(nullptr, kHintNotamNotice, reinterpret_cast<CObject*>(2));  // as the source merge
  Serve();
  const std::string pdf = programFolder.File("after_merge.pdf");
  platform::testing::PrintNextToPdf(pdf);
  Press(FNotamBriefingView::kPrint);
  // With nothing collected, Print falls back on the current NOTAM, and the title begins with its
  // name.
  EXPECT_NE(PrintedText(pdf).find("NOTAM Briefing: A1111/16"), std::string::npos);
}

// A main window too small to leave the map any height: the pointer's copy to the screen has
// nothing to copy, which is no system error (the fixture fails on any E0505 in the log).
class SqueezedNotamBriefing : public NotamBriefing {
 protected:
  // Set in the constructor because the program starts inside ChartWithBulletin, and the window
  // settings have to be ready by then.
  SqueezedNotamBriefing() { mainWindow = "\n[SETTINGS]\nMainframe=(0,0,240,40,1)\n"; }
};

TEST_F(SqueezedNotamBriefing, OpeningTheViewerOverAMapOfNoHeightIsNoSystemError) {
  FAirspace* airspace = ChartWithBulletin();
  ASSERT_NE(airspace, nullptr);
  // The viewer takes the room the map had.
  platform::SetApplicationActive(true);
  Command(kCmdOpenNotamViewer);
  Serve();
  EXPECT_NE(View(), nullptr);
  FMasterView* master = MasterView(GetSkorvelanDoc());
  ASSERT_NE(master, nullptr);
  ROroWindow& map = master->GetMapWindow();
  const ROroTransform* transform = map.GetMapTransform();
  ASSERT_NE(transform, nullptr);
  const FRect pixels = transform->GetPixelRect();
  // Confirms that the squeeze worked. If the map still had room, the steps below would copy real
  // pixels and the case under test would go untried.
  EXPECT_TRUE(pixels.IsEmpty()) << "the map still has room: " << pixels.Size().x << " x " << pixels.Size().y;
  // The pointer leaving the map clears what it drew there.
  map.MouseLost(1);
  Serve();
  platform::SetApplicationActive(false);
}

}  // namespace
