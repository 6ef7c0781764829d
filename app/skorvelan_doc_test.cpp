// The flight document: its set-up, its data load, its reaction to hints and their relay, the
// close of its contents, the task slots and the deferred actions.
#include "app/skorvelan_doc.h"

#include <gtest/gtest.h>

#include <vector>

#include "airspace/flight_transits.h"
#include "analysis/flight_summary.h"
#include "app/document_test_support.h"
#include "app/skorvelan_app.h"
#include "flight/flight.h"
#include "flight/flight_list.h"
#include "flight/flight_ticket.h"
#include "flight/test_flights.h"
#include "foundation/colour.h"
#include "logbook/logbook.h"
#include "messages/private_messages.h"
#include "platform/mfc/view.h"
#include "platform/testing/main_window_stand_in.h"
#include "platform/testing/message_pump.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/recording_window.h"
#include "platform/win/command_ids.h"
#include "platform/win/message_box.h"
#include "platform/win/window_messages.h"
#include "shell/main_frame.h"
#include "shell/tool_manager.h"
#include "storage/profile_test_support.h"
#include "tasks/task.h"
#include "ui/status_bar_progress.h"

namespace {

using platform::testing::MdiChildStandIn;
using platform::testing::RecordingWindow;
using platform::testing::ShownMessageBoxes;

// The document current in a ready main frame, with a view and a registered dialog that record
// the hints they get.
class FlightDocument : public FlightTest {
 protected:
  // The dialog is registered after the base set-up and the frame's showing. Relayed() reads what
  // this window gets, so a test sees the relay through it and the direct update through view.
  void SetUp() override {
    FlightTest::SetUp();
    ready.Show(app, document);
    frame.RegisterWindow(CWnd::FromHandle(dialog.hwnd()));
  }
  void TearDown() override { ready.Release(app, document); }
  // Pumps the message queue before reading, because the relay arrives as posted messages. Clearing
  // the dialog afterwards makes a call return just the hints that came since the previous call.
  std::vector<WPARAM> Relayed() {
    platform::testing::ProcessPendingMessages();
    std::vector<WPARAM> hints;
    for (const auto& m : dialog.Messages(WM_POST_UPDATE_HINT, WM_POST_UPDATE_HINT)) hints.push_back(m.wParam);
    dialog.Clear();
    return hints;
  }
  // A flight with fixes every 10 s, flying from its first to its last.
  static CFlight* MakeFlight(const char* path = "") {
    // The caller gets a bare pointer and hands the flight to the document's list, which frees it
    // when it is deleted there.
    auto* flight = new CFlight(path);
    // Times run 1000, 1010, 1020, 1030, 1040. The flying range 1 to 5 set below counts these fixes
    // from 1, so changing the number of fixes means changing that range too.
    for (int i = 0; i < 5; ++i) flight->AddFix(MakeFix(*flight, 1000 + 10 * i));
    flight->AnalyseImport(0, StatusBarProgress());
    flight->GetSummary()->SetFlyingRange(1, 5);
    flight->ClearModified();  // as a flight read from its file
    return flight;
  }
  // Call it before the document step that reads the setting, as the layer test does ahead of
  // OnNewDocument.
  void UseProfile(const std::string& text) { storage_testing::UseProfileText(app, programFolder.File("profile.ini"), text); }

  FSkorvelanDoc document;
  ReadyDocument ready;
  // The references bind to parts of ready, so ready has to stay declared above them: members are
  // initialised in the order of their declaration.
  DocumentFrame& frame = ready.frame;
  DocumentHintView& view = ready.view;
  MdiChildStandIn& child = ready.child;
  RecordingWindow dialog;
};

TEST_F(FlightDocument, ANewDocumentNeedsBothManagers) {
  EXPECT_TRUE(document.OnNewDocument());
  EXPECT_NE(document.GetCurrentTask(), nullptr);
  FSkorvelanDoc broken;
  // Takes the managers from a second document, so the fixture's own one keeps working for the
  // other checks and for TearDown.
  broken.ReleaseManagersForTest();
  EXPECT_FALSE(broken.OnNewDocument());
  ASSERT_FALSE(ShownMessageBoxes().empty());
  EXPECT_NE(ShownMessageBoxes().back().text.find("FliDoc:nNewDoc:E001A"), std::string::npos)
      << ShownMessageBoxes().back().text;
}

TEST_F(FlightDocument, LoadingTheDataTakesTheLayersTheirVisibilityAndTheStyleColours) {
  // Names just the task layer as hidden. The flight layer has no entry here, and the test expects
  // it to stay visible.
  UseProfile("[MAP LAYERS]\nTask=0\n");
  ASSERT_TRUE(document.OnNewDocument());
  ASSERT_NE(document.GetChartManager(), nullptr) << "made by the new document";
  document.LoadData();
  EXPECT_EQ(document.GetLayerFlags().GetItems().GetCount(), 7);
  EXPECT_EQ(document.GetDefaultLayer(), kLayerWaypoints);
  EXPECT_TRUE(document.IsLayerHidden(kLayerTask));
  EXPECT_FALSE(document.IsLayerHidden(kLayerFlight));
  EXPECT_EQ(document.LookupColour(3).GetRGB(), RGB(128, 255, 255));
  EXPECT_EQ(document.LookupColour(4).GetRGB(), RGB(0, 0, 128));
  EXPECT_EQ(document.LookupColour(5).GetRGB(), RGB(128, 255, 255));
  // Style 6 is a shade of the colour that styles 3 and 5 use unchanged. The expected value is
  // worked out with VaryBrightness instead of being written as a literal.
  EXPECT_EQ(document.LookupColour(6).GetRGB(), FColour(RGB(128, 255, 255), 255).VaryBrightness(224));
  EXPECT_EQ(document.LookupColour(12).GetRGB(), RGB(0, 68, 0));
}

TEST_F(FlightDocument, HintsReachTheViewsAndAreRelayedBut0And41) {
  CFlight* a = MakeFlight();
  CFlight* b = MakeFlight();
  document.GetFlightList()->AddFlight(a);
  document.GetFlightList()->AddFlight(b);
  const struct {
    // The low word carries the hint number and the high word a detail: 29 | (12 << 16) is 786461.
    // With hint 29 the details 12 and 13 drop the transits and 11 keeps them, so the low word
    // alone does not decide.
    LPARAM hint;
    bool dropsTransits;
  } cases[] = {{29 | (12 << 16), true}, {29 | (13 << 16), true}, {29 | (11 << 16), false}, {36, true}, {15, false}};
  for (const auto& c : cases) {
    // Made anew in each pass, since the case before may have dropped them. Both flights get one,
    // to show that the drop covers the list and not just the current flight.
    MakeTransitAnalysis(*a);
    MakeTransitAnalysis(*b);
    view.hints.clear();
    document.UpdateViews(nullptr, c.hint, nullptr);
    EXPECT_EQ(TransitAnalysisOf(*a) == nullptr, c.dropsTransits) << c.hint;
    EXPECT_EQ(TransitAnalysisOf(*b) == nullptr, c.dropsTransits) << c.hint;
    EXPECT_EQ(view.hints, std::vector<LPARAM>{c.hint});
    EXPECT_EQ(Relayed(), std::vector<WPARAM>{static_cast<WPARAM>(c.hint)});
  }
  // The last pass ended with Relayed(), which emptied the dialog, so the empty result below speaks
  // for hints 41 and 0 alone.
  view.hints.clear();
  document.UpdateViews(nullptr, 41, nullptr);
  document.UpdateViews(nullptr, 0, nullptr);
  EXPECT_EQ(view.hints, (std::vector<LPARAM>{41, 0}));
  EXPECT_TRUE(Relayed().empty());
}

TEST_F(FlightDocument, WithAManagerMissingNothingIsUpdatedOrRelayedAndTheFilterStillAnswers) {
  document.ReleaseManagersForTest();
  // TRUE comes back although neither the view nor the dialog gets anything: the return value
  // reports the filter's answer, not that an update took place.
  for (LPARAM hint : {6, 32}) EXPECT_TRUE(document.UpdateViews(nullptr, hint, nullptr));
  EXPECT_TRUE(view.hints.empty());
  EXPECT_TRUE(Relayed().empty());
  app.m_pMainWnd = nullptr;
  EXPECT_FALSE(document.UpdateViews(nullptr, 6, nullptr)) << "IsUpdateHintActive without a main window";
  // Put back before TearDown, which releases the application and the document.
  app.m_pMainWnd = &frame;
}

TEST_F(FlightDocument, ClosingAnEmptyDocumentStillSendsHint32AndResetsTheTitle) {
  // Starts from a task title, kind 2 with a text, so that the change to kind 3 and an empty text
  // can be seen.
  document.SetTitle(2, "Task 1");
  // The value 1 is a non-null marker and no real object. The main frame's OnClose passes the same
  // one.
  document.CloseContents(reinterpret_cast<CObject*>(1));
  EXPECT_EQ(view.hints, std::vector<LPARAM>{32});
  EXPECT_EQ(Relayed(), std::vector<WPARAM>{32});
  EXPECT_EQ(document.GetTitleKind(), 3) << "the close's hint titles by the (absent) flight";
  EXPECT_EQ(document.GetTitleText(), "");
  EXPECT_TRUE(ShownMessageBoxes().empty());
}

TEST_F(FlightDocument, ClosingAsksAgainWhileTheImportedFlightIsNotSaved) {
  CFlight* imported = MakeFlight();
  // The source is a full path, but the question quotes the file name alone.
  imported->SetImportSource(programFolder.File("160529-ABC.igc").c_str());
  imported->SetModified(kModifiedFixData);
  document.GetFlightList()->AddFlight(imported);
  // Yes twice (each save prompt cancelled), then No.
  platform::testing::AnswerMessageBoxes({IDYES, IDYES, IDNO});
  document.CloseContents(reinterpret_cast<CObject*>(1));
  const auto boxes = ShownMessageBoxes();
  // One box for each scripted answer: a cancelled save leaves the flight unsaved, so the question
  // returns until No ends it.
  ASSERT_EQ(boxes.size(), 3u);
  for (const auto& box : boxes)
    EXPECT_EQ(box.text, "Q1219  Do you want to save the imported flight '160529-ABC.igc' as a flight file?");
  EXPECT_EQ(document.GetCurrentFlight(), nullptr);
}

TEST_F(FlightDocument, ClosingAsksAboutAChangedFlight) {
  CFlight* opened = MakeFlight(programFolder.File("day.fli").c_str());
  opened->SetModified(kModifiedTask);
  document.GetFlightList()->AddFlight(opened);
  platform::testing::AnswerMessageBoxes({IDNO});
  document.CloseContents(reinterpret_cast<CObject*>(1));
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  // rfind with start 0 can match at position 0 alone, which makes it a prefix test. The list of
  // changed data that follows in the box is left open.
  EXPECT_EQ(ShownMessageBoxes()[0].text.rfind("Q1710  The following data for flight 'day.fli' has changed:", 0), 0u);
}

TEST_F(FlightDocument, ClosingClosesTheTransitsFrame) {
  RecordingWindow transits(frame.m_hWndMDIClient, 0, WS_CHILD);
  transits.SetHandler([](HWND, UINT message, WPARAM, LPARAM) -> LRESULT {
    return message == WM_QUERY_FRAME_KIND ? 6 : 0;
  });
  document.CloseContents(nullptr);
  const auto closes = transits.Messages(WM_SYSCOMMAND, WM_SYSCOMMAND);
  ASSERT_EQ(closes.size(), 1u);
  EXPECT_EQ(closes[0].wParam, SC_CLOSE);
}

TEST_F(FlightDocument, DeferredActionsRunInOrderWithTheArgument) {
  // With an empty queue and action 0 the argument 5 sends nothing.
  document.RunDeferredActions(0, 5);
  EXPECT_TRUE(view.hints.empty());
  EXPECT_EQ(document.QueueDeferredHint(4, 41, reinterpret_cast<CObject*>(8)), 1);
  document.QueueDeferredHint(4, 43, nullptr);
  // Both entries have the same first argument, 4, and still count as two: a later one does not
  // replace an earlier one.
  EXPECT_EQ(document.GetDeferredActions().GetCount(), 2);
  document.RunDeferredActions(0, 5);
  EXPECT_EQ(view.hints, (std::vector<LPARAM>{43, 0})) << "the second run sends hint 0";
  EXPECT_TRUE(document.GetDeferredActions().IsEmpty());
  view.hints.clear();
  // The queue is empty by now, so hint 28 comes from the action number 2 itself.
  document.RunDeferredActions(2, 0);
  EXPECT_EQ(view.hints, std::vector<LPARAM>{28});
}

TEST_F(FlightDocument, TaskSlots) {
  FTask* first = document.GetCurrentTask();
  // A null task is ignored: the current one stays and no hint goes out.
  document.SetCurrentTask(nullptr, nullptr);
  EXPECT_EQ(document.GetCurrentTask(), first);
  EXPECT_TRUE(view.hints.empty());

  // Moves the current task to the previous slot. Restoring brings the same object back and empties
  // that slot, and the two calls together send 49 and then 28.
  document.BeginNewTask();
  EXPECT_EQ(document.GetPreviousTask(), first);
  document.RestorePreviousTask();
  EXPECT_EQ(document.GetCurrentTask(), first);
  EXPECT_EQ(document.GetPreviousTask(), nullptr);
  EXPECT_EQ(view.hints, (std::vector<LPARAM>{49, 28}));

  view.hints.clear();
  CFlight* flight = MakeFlight();
  // Adding the flight sends the view nothing, so the 48 expected below belongs to SetCurrentTask.
  document.GetFlightList()->AddFlight(flight);
  auto* task = new FTask(0, 1);
  task->SetName("Out and return");
  document.SetCurrentTask(task, nullptr);
  EXPECT_EQ(document.GetCurrentTask(), task);
  EXPECT_EQ(view.hints, std::vector<LPARAM>{48});
  EXPECT_EQ(document.GetTitleKind(), 2);
  EXPECT_EQ(document.GetTitleText(), "Out and return");
  // MakeFlight cleared the modified flags, so this one was set by giving the document a new task
  // while the flight was in its list.
  EXPECT_TRUE(flight->GetModifiedFlags() & kModifiedTask);
}

TEST_F(FlightDocument, AFlightPostedAfterItLeftTheListIsDropped) {
  CFlight* kept = MakeFlight(programFolder.File("kept.fli").c_str());
  CFlight* gone = MakeFlight(programFolder.File("gone.fli").c_str());
  document.GetFlightList()->AddFlight(kept);
  document.GetFlightList()->AddFlight(gone);
  // The messages carry a ticket instead of the flight's address. They wait in the queue until the
  // pump below, by which time the flight no longer exists.
  for (WPARAM hint : {31, 42}) frame.PostMessage(WM_POST_UPDATE_HINT, hint, PostFlightTicket(gone));
  document.GetFlightList()->DeleteElement(gone);  // the flight is freed before delivery
  // Posted behind the two stale messages, to show that dropping those does not hold up the ones
  // after them.
  frame.PostMessage(WM_POST_UPDATE_HINT, 31, PostFlightTicket(kept));
  platform::testing::ProcessPendingMessages();
  EXPECT_EQ(view.hints, std::vector<LPARAM>{31}) << "only the live flight's hint";
  EXPECT_EQ(document.GetTitleText(), "kept.fli");
  EXPECT_EQ(Relayed(), std::vector<WPARAM>{31});
}

TEST(FlightDocumentClose, ResetsTheLogbooksCounters) {
  platform::testing::TemporaryProgramFolder folder;
  // Declared before the document, so it is destroyed after it.
  FSkorvelanApp app;
  ASSERT_TRUE(app.OnInit("", nullptr));
  app.CreateLogbook(folder.File("pilot.lbk").c_str());
  ASSERT_NE(app.GetLogbook(), nullptr);
  // Starts from 4 and 5, so that the zeros below can come only from a reset.
  app.GetLogbook()->SetBrowsePosition(4, 5, FALSE);
  FSkorvelanDoc document;
  document.CloseContents(nullptr);
  EXPECT_EQ(app.GetLogbook()->GetBrowseTop(), 0);
  EXPECT_EQ(app.GetLogbook()->GetBrowseSelection(), 0);
}

}  // namespace
