// The tool and process managers in the started program: which tool a click means, which activity
// owns the map, the windows they open and close, the layers they show and the prompts they set.
#include "shell/tool_manager.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/document_test_support.h"
#include "app/skorvelan_doc.h"
#include "app/skorvelan_main.h"
#include "app/startup_test_support.h"
#include "app/update_hint_filter.h"
#include "foundation/flags_item.h"
#include "foundation/string_option.h"
#include "messages/private_messages.h"
#include "messages/str_build.h"
#include "messages/update_hints.h"
#include "platform/mfc/string_ids.h"
#include "platform/testing/message_pump.h"
#include "platform/testing/recording_window.h"
#include "platform/win/command_ids.h"
#include "replay/replay_control.h"
#include "tasks/task.h"
#include "tasks_ui/new_task_dialog.h"

using platform::testing::ProcessPendingMessages;

namespace {

// Expected after a hidden layer is shown and also after the waypoint filter is widened.
constexpr LPARAM kLayersShown = 15;

// Runs each test in a started program with a recording view attached to the document. The frame,
// document and manager pointers are borrowed from the program and are not deleted here.
class Managers : public startup_test::StartUp {
 protected:
  void SetUp() override {
    StartUp::SetUp();
    // Written before Start so that the program comes up with Flight as its active layer; the
    // inspect test hides that layer and expects the tool to show it again.
    WriteProfile("[MAP LAYERS]\nActive=Flight\n");
    ASSERT_TRUE(Start(true));
    frame_ = dynamic_cast<FSkorvelanMain*>(app_->m_pMainWnd);
    ASSERT_NE(frame_, nullptr);
    document_ = GetSkorvelanDoc();
    ASSERT_NE(document_, nullptr);
    document_->AddView(&view_);
    tools_ = document_->GetToolManager();
    processes_ = document_->GetProcessManager();
    // Hints still queued from the start are delivered and then dropped, so the first call of Hints
    // returns only what the test itself caused.
    ProcessPendingMessages();
    view_.hints.clear();
  }
  void TearDown() override {
    // The view is a member of the fixture, so the document has to let go of it before the program
    // is shut down. The pointer is still null when SetUp failed early, as TearDown runs even then.
    if (document_) document_->RemoveView(&view_);
    StartUp::TearDown();
  }
  // The hints the views got, once the posted ones arrived; forgotten afterwards.
  std::vector<LPARAM> Hints() {
    // Some hints are posted rather than sent, so the queue is emptied before the list is copied.
    // Clearing the list makes each call cover only the time since the last one.
    ProcessPendingMessages();
    std::vector<LPARAM> hints = view_.hints;
    view_.hints.clear();
    return hints;
  }
  static bool Holds(const std::vector<LPARAM>& hints, LPARAM hint) {
    return std::find(hints.begin(), hints.end(), hint) != hints.end();
  }
  // The layer has to exist, because the result of FindLayer is used directly.
  void Hide(LONG layer) { document_->FindLayer(layer)->SetFlags(ROroDocument::kLayerHidden); }
  // The prompt can arrive as a posted message, so the queue is emptied before the frame's text is
  // read. Hints that arrive meanwhile stay in view_ for a later call of Hints.
  std::string Prompt() {
    ProcessPendingMessages();
    return frame_->GetMessageText().GetString();
  }
  CWnd* Preferred() const { return frame_->GetPreferredChild(); }
  // A missing window gives 0, so a comparison with activity 1 fails as an ordinary expectation
  // instead of using a null pointer.
  LRESULT ProcessOf(CWnd* window) const { return window ? window->SendMessage(WM_QUERY_PROCESS, 0, 0) : 0; }

  FSkorvelanMain* frame_ = nullptr;
  FSkorvelanDoc* document_ = nullptr;
  FToolManager* tools_ = nullptr;
  FProcessManager* processes_ = nullptr;
  DocumentHintView view_;
};

}  // namespace

// Both toggles pass the same kind and the same layer, -1, which is what makes the second one end
// the tool. Ending it gives no tool without an activity, but the activity's own tool when one is
// running.
TEST_F(Managers, InspectTwiceShowsTheActiveLayerThenEndsTheToolBackToTheActivitysDefault) {
  Hide(kLayerFlight);
  tools_->ToggleTool(FToolManager::kToolInspect, -1);
  EXPECT_EQ(tools_->GetToolKind(), FToolManager::kToolInspect);
  EXPECT_FALSE(document_->IsLayerHidden(kLayerFlight));
  EXPECT_TRUE(Holds(Hints(), kLayersShown));

  tools_->ToggleTool(FToolManager::kToolInspect, -1);
  // The low word is the hint, 26, and the high word the ending tool, 1 for inspect, so the value
  // is 26 + 65536 = 65562.
  EXPECT_TRUE(Holds(Hints(), kHintToolEnded + (1 << 16)));
  EXPECT_EQ(tools_->GetToolKind(), FToolManager::kToolNone);
  EXPECT_EQ(tools_->GetToolLayer(), -1);

  // During task definition the task-vertices tool comes back.
  processes_->StartProcess(FProcessManager::kProcessTaskDefinition);
  tools_->ToggleTool(FToolManager::kToolInspect, -1);
  EXPECT_EQ(tools_->GetToolKind(), FToolManager::kToolInspect);
  tools_->ToggleTool(FToolManager::kToolInspect, -1);
  EXPECT_EQ(tools_->GetToolKind(), FToolManager::kToolTaskVertices);
  EXPECT_EQ(tools_->GetToolLayer(), kLayerWaypoints);
}

// Selecting the tool may rewrite the stored filter. "Sf" and the empty filter both become "TtSsFf"
// and bring a hint, while "TS" is kept as it is and brings none.
TEST_F(Managers, TheTemporaryWaypointToolMakesTheWaypointFilterShowTemporaryTaskAndFreeWaypoints) {
  struct Case {
    const char* filter;
    const char* stored;
    bool hinted;
  };
  for (const Case& c : {Case{"Sf", "TtSsFf", true}, Case{"", "TtSsFf", true}, Case{"TS", "TS", false}}) {
    const FStringOption filter("MAP LAYER FILTERS", "Waypoints", CString());
    filter.SetValue(c.filter);
    // Update is FALSE, so the expected hint has to come from the changed filter and not from
    // showing a hidden layer.
    tools_->SelectTool(FToolManager::kToolTemporaryWaypoint, kLayerWaypoints, FALSE);
    EXPECT_EQ(std::string(filter.GetValue().GetString()), c.stored) << c.filter;
    EXPECT_EQ(Holds(Hints(), kLayersShown), c.hinted) << c.filter;
    // Ends the tool so that the next case selects it afresh instead of finding it already current.
    // The hint this leaves behind does not disturb the next case, which looks only for
    // kLayersShown.
    tools_->ResetTool(FALSE, TRUE);
  }
}

// Checks everything a first start of task definition sets up, then that a second start changes
// nothing, and last that Cancel undoes the activity.
TEST_F(Managers, TaskDefinitionOpensItsDialogShowsItsLayersSelectsItsToolAndPromptsOnce) {
  Hide(kLayerWaypoints);
  Hide(kLayerTask);
  const int result = processes_->StartProcess(FProcessManager::kProcessTaskDefinition);
  // A fresh start returns whether the started hint is active, not the kind; the kind comes back
  // only when the activity was already current, as in the second call below.
  EXPECT_EQ(result, IsUpdateHintActive(kHintProcessStarted));
  CWnd* dialog = Preferred();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(ProcessOf(dialog), 1);
  EXPECT_EQ(processes_->GetProcessWindow(), dialog);
  EXPECT_FALSE(document_->IsLayerHidden(kLayerWaypoints));
  EXPECT_FALSE(document_->IsLayerHidden(kLayerTask));
  EXPECT_EQ(tools_->GetToolKind(), FToolManager::kToolTaskVertices);
  EXPECT_EQ(tools_->GetToolLayer(), kLayerWaypoints);
  EXPECT_EQ(Prompt(), "Use the mouse or the waypoints browser to select task vertices");
  // Taken once and searched twice, because a second call of Hints would return an empty list.
  const std::vector<LPARAM> hints = Hints();
  EXPECT_TRUE(Holds(hints, kLayersShown));
  EXPECT_TRUE(Holds(hints, kHintProcessStarted));

  // Again: the same dialog, no hint.
  EXPECT_EQ(processes_->StartProcess(FProcessManager::kProcessTaskDefinition), FProcessManager::kProcessTaskDefinition);
  EXPECT_EQ(Preferred(), dialog);
  EXPECT_TRUE(Hints().empty());

  // The dialog's Cancel ends the activity and puts the previous task back.
  FTask* previous = document_->GetPreviousTask();
  // Without a previous task the comparison after Cancel would hold for two null pointers and prove
  // nothing.
  ASSERT_NE(previous, nullptr);
  dialog->SendMessage(WM_COMMAND, IDCANCEL, 0);
  ProcessPendingMessages();
  EXPECT_EQ(processes_->GetProcessKind(), FProcessManager::kProcessNone);
  EXPECT_EQ(document_->GetCurrentTask(), previous);
  EXPECT_EQ(Preferred(), nullptr);
  EXPECT_EQ(tools_->GetToolKind(), FToolManager::kToolNone);
}

// Covers the change from replay to task definition, then the end of each activity. The replay must
// have stopped by the time StartProcess returns, so no messages are processed before it is
// checked.
TEST_F(Managers, TaskNewDuringAReplayStopsTheReplayAtOnceAndEndingEitherActivityShowsTheIdlePrompt) {
  const std::string idle = StrLoad(kIdsIdleMessage).GetString();
  CReplayControl* replay = document_->GetReplayControl();
  processes_->StartProcess(FProcessManager::kProcessReplay);
  EXPECT_TRUE(replay->IsReplaying());
  EXPECT_TRUE(replay->IsRunning());
  EXPECT_EQ(tools_->GetToolKind(), FToolManager::kToolNone);
  EXPECT_EQ(Prompt(), "Use Pause to suspend - Toggle Replay to quit");
  EXPECT_TRUE(Holds(Hints(), kHintReplayBegun));

  processes_->StartProcess(FProcessManager::kProcessTaskDefinition);
  EXPECT_FALSE(replay->IsReplaying());
  EXPECT_FALSE(replay->IsRunning());
  EXPECT_EQ(processes_->GetProcessKind(), FProcessManager::kProcessTaskDefinition);
  EXPECT_EQ(ProcessOf(Preferred()), 1);
  EXPECT_TRUE(Holds(Hints(), kHintReplayStopped));

  // Ended by its window: the tool cleared, no preferred child, the idle prompt.
  CWnd* dialog = Preferred();
  // FALSE stands for a window that reports its own end, so the manager leaves the dialog alone.
  // The dialog was fetched beforehand because the frame no longer prefers it afterwards, and the
  // test destroys it itself.
  processes_->EndProcess(FALSE);
  EXPECT_EQ(processes_->GetProcessKind(), FProcessManager::kProcessNone);
  EXPECT_EQ(tools_->GetToolKind(), FToolManager::kToolNone);
  EXPECT_EQ(Preferred(), nullptr);
  // Read straight from the frame and not through Prompt, so the idle text must already be in place
  // when EndProcess returns.
  EXPECT_EQ(std::string(frame_->GetMessageText().GetString()), idle);
  dialog->DestroyWindow();

  processes_->StartProcess(FProcessManager::kProcessReplay);
  ProcessPendingMessages();
  processes_->EndProcess(TRUE);
  EXPECT_FALSE(replay->IsReplaying());
  EXPECT_EQ(std::string(frame_->GetMessageText().GetString()), idle);
}

// Closing an activity's window is only requested by EndProcess, and the activity lasts until that
// window has gone. A window that closes after another activity has started must therefore leave
// the newer one current, which is tried in both directions between the task dialog and the
// airspace editor.
TEST_F(Managers, AnActivityWithAWindowEndsInTwoStepsAndALateCloseNeverEndsTheNextActivity) {
  processes_->StartProcess(FProcessManager::kProcessTaskDefinition);
  processes_->EndProcess(TRUE);
  // Told to close; the activity ends with its window.
  EXPECT_EQ(processes_->GetProcessKind(), FProcessManager::kProcessTaskDefinition);
  ProcessPendingMessages();
  EXPECT_EQ(processes_->GetProcessKind(), FProcessManager::kProcessNone);
  EXPECT_EQ(Preferred(), nullptr);

  // Airspace editing started while the task is defined: the dialog closes late and leaves it.
  processes_->StartProcess(FProcessManager::kProcessTaskDefinition);
  processes_->StartProcess(FProcessManager::kProcessAirspaceEditing);
  // The old dialog closes during this call, when airspace editing is already current; the kind
  // checked next shows that the late close did not reset it.
  ProcessPendingMessages();
  EXPECT_EQ(processes_->GetProcessKind(), FProcessManager::kProcessAirspaceEditing);
  EXPECT_EQ(Preferred(), nullptr);
  EXPECT_EQ(tools_->GetToolKind(), FToolManager::kToolAirspaceFeatures);
  ASSERT_NE(frame_->FindFrameOfKind(4), nullptr);
  EXPECT_EQ(Prompt(), "Use the mouse to select airspace features");

  // Task definition started while the editor is open: the editor's frame closes late, the
  // definition stays.
  processes_->StartProcess(FProcessManager::kProcessTaskDefinition);
  ProcessPendingMessages();
  // The editor's frame is gone, yet the checks that follow still find task definition with its
  // dialog and its tool.
  EXPECT_EQ(frame_->FindFrameOfKind(4), nullptr);
  EXPECT_EQ(processes_->GetProcessKind(), FProcessManager::kProcessTaskDefinition);
  EXPECT_EQ(ProcessOf(Preferred()), 1);
  EXPECT_EQ(tools_->GetToolKind(), FToolManager::kToolTaskVertices);

  // The editor closed by the person ends its own activity.
  processes_->ToggleProcess(FProcessManager::kProcessTaskDefinition, nullptr);
  ProcessPendingMessages();
  processes_->StartProcess(FProcessManager::kProcessAirspaceEditing);
  ProcessPendingMessages();
  view_.hints.clear();
  CWnd* editor = frame_->FindFrameOfKind(4);
  ASSERT_NE(editor, nullptr);
  // This is the command a window's close box sends, so the end starts from the editor and not from
  // the manager. No messages are processed before the checks, so the activity and its tool must
  // end within this call.
  editor->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(processes_->GetProcessKind(), FProcessManager::kProcessNone);
  EXPECT_EQ(tools_->GetToolKind(), FToolManager::kToolNone);
}

// Uses a recording window in place of a real tool window to see which notices arrive, and checks
// that the manager leaves that window alone when told not to close it.
TEST_F(Managers, NoticesReachTheCurrentToolsOrActivitysWindowAndAClosedToolWindowIsNotClosedAgain) {
  platform::testing::RecordingWindow toolWindow;
  toolWindow.SetHandler([](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    // The frame's windows are told apart by this answer, so the manager takes the recording window
    // for the measure tool's window once it is registered.
    if (message == WM_QUERY_WINDOW_KIND) return FToolManager::kToolMeasure;
    return ::DefWindowProc(hwnd, message, wParam, lParam);
  });
  frame_->RegisterWindow(CWnd::FromHandle(toolWindow.hwnd()));

  // Without the tool, and without an activity, nothing is posted.
  tools_->NotifyToolWindow(0x8028, 1, 2);
  EXPECT_FALSE(processes_->NotifyProcessWindow(0x8028, 1, 2));
  tools_->SelectTool(FToolManager::kToolMeasure, 9352, TRUE);
  for (UINT message = 0x8026; message <= 0x802A; ++message) tools_->NotifyToolWindow(message, message, 7);
  ProcessPendingMessages();
  // Comparing the whole list proves that each notice arrived once and in the order it was posted.
  EXPECT_EQ(toolWindow.Numbers(0x8026, 0x802A), (std::vector<UINT>{0x8026, 0x8027, 0x8028, 0x8029, 0x802A}));

  // The window cancels itself: the tool ends, the window is not destroyed by the manager.
  tools_->ResetTool(TRUE, FALSE);
  EXPECT_TRUE(::IsWindow(toolWindow.hwnd()));
  EXPECT_EQ(tools_->GetToolKind(), FToolManager::kToolNone);
  // The recording window lives only as long as this test, so the frame must forget it first.
  frame_->UnregisterWindow(CWnd::FromHandle(toolWindow.hwnd()));

  processes_->StartProcess(FProcessManager::kProcessTaskDefinition);
  EXPECT_TRUE(processes_->NotifyProcessWindow(0x802A, 3, 4));
  processes_->StartProcess(FProcessManager::kProcessReplay);
  ProcessPendingMessages();
  // Replay is current but has no window of its own, so there is nothing to post to and the answer
  // is false, just as without an activity.
  EXPECT_FALSE(processes_->NotifyProcessWindow(0x802A, 3, 4));
}
