// The flight document's commands and update rules, sent and read as the main frame's menus and
// keys send and read them.
#include <algorithm>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "airspace/airspace.h"
#include "app/command_test_fixture.h"
#include "app/string_ids.h"
#include "charts/select_chart_dialog.h"
#include "drawing/layer_file.h"
#include "flight/flight.h"
#include "geo/waypoint.h"
#include "messages/private_messages.h"
#include "platform/mfc/wnd.h"
#include "platform/testing/file_dialog_script.h"
#include "platform/testing/modal_script.h"
#include "platform/win/control_messages.h"
#include "platform/win/message_queue.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "replay/replay_control.h"
#include "shell/skorvelan_view.h"
#include "shell/tool_manager.h"
#include "tasks/task.h"
#include "tasks/task_store.h"
#include "tasks_ui/waypoint_task_store.h"
#include "ui/prompt_test_support.h"
#include "waypoints_ui/chart_waypoints.h"
#include "waypoints_ui/waypoint_browser.h"
#include "waypoints/waypoint_record.h"
#include "waypoints/waypoints.h"

namespace {

using Hint = std::pair<LPARAM, LPARAM>;

// Adds to the shared fixture what these tests need: task points, a scripted chart choice, a chart
// with waypoints, and the message boxes shown since the last look.
class DocumentCommands : public DocumentCommandTest {
 protected:
  // The points lie 0.1 degrees of latitude apart, at 52.0, 52.1, 52.2 and so on. They go straight
  // into the task, without telling the document, and their label is empty.
  void GiveTaskPoints(int count) {
    for (int i = 0; i < count; ++i)
      document.GetCurrentTask()->AppendWaypoint(FWaypoint(FGeoPoint(52 + 0.1 * i, 1), "Point", ""));
  }
  // The next chart dialog chooses the name.
  static void ChooseChart(const char* name) {
    // Must be called before the command: the dialog is modal, so Command does not return until the
    // script has closed it. The name is kept as a bare pointer and has to live until then; the
    // callers pass literals.
    platform::testing::WhenNextDialogStarts([name](HWND dialog) {
      // Starting at -1 makes the exact search cover the list from its first entry; the index found
      // becomes the selection.
      HWND combo = ::GetDlgItem(dialog, FSelectChartDialog::kComboId);
      ::SendMessage(combo, CB_SETCURSEL, ::SendMessage(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                       reinterpret_cast<LPARAM>(name)), 0);
      prompt_testing::Click(dialog, IDOK);
      return 0;
    });
  }
  // The chart "North" current, given a new waypoint file through Waypoint > File > New.
  void UseChartWithWaypoints() {
    // Fails through ASSERT, which leaves just this helper: the calling test would go on, so its
    // later failures may have their cause here.
    std::ofstream(programFolder.File("Charts.ini"))
        << "[North]\r\nDefinition = North,2,(0,0),(0,0),200000,200000,100000,100000,1024,1024\r\n";
    ASSERT_TRUE(manager.Load());
    manager.Select("North", TRUE);
    ASSERT_EQ(document.GetCurrentChart()->GetName(), "North");
    // New Task is still greyed at this point, so a test that finds it enabled later knows that the
    // waypoint file made the difference.
    ASSERT_FALSE(Enabled(kCmdTaskNew));
    // The answer to the file dialog is queued before the command that opens it.
    platform::testing::ChooseFiles({programFolder.File("club.wpt")});
    Command(kCmdNewWaypointFile);
    ASSERT_NE(document.GetChartWaypoints(), nullptr);
    // Both calls drop what the preparation produced, so the tests see the boxes and hints of their
    // own commands alone.
    BoxTexts();
    Hints();
  }
  // Reading also forgets: a second call returns the boxes shown since the first. A call whose
  // result is ignored therefore clears the list.
  std::vector<std::string> BoxTexts() {
    std::vector<std::string> texts;
    for (const auto& box : platform::testing::ShownMessageBoxes()) texts.push_back(box.text);
    platform::testing::ForgetShownMessageBoxes();
    return texts;
  }
};

// A modeless inspector of the layer, registered with the main frame as the window of tool 1.
class Inspector : public CWnd {
 public:
  explicit Inspector(LONG layer) : layer_(layer) {}
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // These two answers identify the window as an inspector and name the layer it shows, which is
    // how a stale one can be recognised.
    if (message == WM_QUERY_WINDOW_KIND) return FToolManager::kToolInspect;
    if (message == WM_QUERY_WINDOW_SUBJECT) return layer_;
    return CWnd::WindowProc(message, wParam, lParam);
  }

 private:
  LONG layer_;
};

TEST_F(DocumentCommands, SaveWaitsForAFlightFileWhileSaveAsAndReplayNeedOnlyAFlight) {
  EXPECT_FALSE(Enabled(kCmdFileSave));
  EXPECT_FALSE(Enabled(kCmdFileSaveAs));
  EXPECT_FALSE(Enabled(kCmdFileReplay));
  CFlight* flight = AddFlight();
  ASSERT_NE(flight, nullptr);
  ASSERT_TRUE(flight->GetModifiedFlags() & kModifiedFixData) << "imported, never saved";
  // SetModified adds to the flags already there. The fix data flag from the import stays set, so
  // Save remains greyed although there are other changes.
  flight->SetModified(kModifiedTask | kModifiedPerformance);
  EXPECT_FALSE(Enabled(kCmdFileSave)) << "Save As is the way to save an import";
  EXPECT_TRUE(Enabled(kCmdFileSaveAs));
  flight->ClearModified();
  EXPECT_FALSE(Enabled(kCmdFileSave)) << "nothing to save";
  // With the import's flag cleared, a changed task is the sole modification, and that is the case
  // in which Save is enabled.
  flight->SetModified(kModifiedTask);
  EXPECT_TRUE(Enabled(kCmdFileSave));

  EXPECT_TRUE(Item(kCmdFileReplay).enabled);
  EXPECT_FALSE(Item(kCmdFileReplay).checked);
  Command(kCmdFileReplay);
  // Activity 3 is the replay; its item must stay enabled so that the second command can end it.
  EXPECT_EQ(document.GetActivity(), 3);
  EXPECT_TRUE(Item(kCmdFileReplay).enabled);
  EXPECT_TRUE(Item(kCmdFileReplay).checked);
  Command(kCmdFileReplay);
  EXPECT_EQ(document.GetActivity(), 0) << "toggled off";
  // Activity 1 is the task definition. The replay item accepts no activity or its own, so 1 greys
  // it despite the flight.
  document.GetProcessManager()->SetCurrentProcess(1, nullptr);
  EXPECT_FALSE(Item(kCmdFileReplay).enabled) << "another activity";
}

TEST_F(DocumentCommands, PauseReadsContinueAndIsCheckedWhilePaused) {
  // The x handed in has to be gone afterwards: the rule writes the label at each update, even when
  // no replay was started.
  const ItemState running = Item(kCmdFilePause, true, true, "x");
  EXPECT_EQ(running.text, "&Pause\tCtrl+S");
  EXPECT_FALSE(running.checked);
  Command(kCmdFilePause);
  ASSERT_TRUE(document.GetReplayControl()->IsPaused());
  const ItemState paused = Item(kCmdFilePause);
  EXPECT_EQ(paused.text, "Con&tinue\tCtrl+S");
  EXPECT_TRUE(paused.checked);
  Command(kCmdFilePause);
  EXPECT_FALSE(document.GetReplayControl()->IsPaused());
}

TEST_F(DocumentCommands, ZoomsNeedAnExtentStopAtTheirLimitsAndSendHintSeven) {
  const std::vector<UINT> all{kCmdZoomIn, kCmdFineZoomIn, kCmdZoomOut, kCmdFineZoomOut,
                              kCmdZoomWhole, kCmdZoom4, kCmdZoom8, kCmdZoom64};
  for (const UINT id : all) EXPECT_FALSE(Enabled(id)) << id << " without an extent";

  // The scale sits exactly on the lower limit. Zooming in requires more than 1.0, so it is greyed
  // while zooming out works.
  document.SetMapExtent(FGridRect(0, 100000, 100000, 0), 1.0);
  EXPECT_FALSE(Enabled(kCmdZoomIn));
  EXPECT_FALSE(Enabled(kCmdFineZoomIn));
  EXPECT_TRUE(Enabled(kCmdZoomOut));
  // The same at the upper limit: zooming out requires less than 100000.0.
  document.SetMapExtent(FGridRect(0, 100000, 100000, 0), 100000.0);
  EXPECT_TRUE(Enabled(kCmdZoomIn));
  EXPECT_FALSE(Enabled(kCmdZoomOut));
  EXPECT_FALSE(Enabled(kCmdFineZoomOut));
  document.SetMapExtent(FGridRect(0, 100000, 100000, 0), 50.0);
  // Drops the hints that setting the extents caused, so that the list compared below holds the
  // eight zooms alone.
  Hints();
  for (const UINT id : all) {
    EXPECT_TRUE(Enabled(id)) << id;
    Command(id);
  }
  // One hint 7 per command, in the order sent, with the zoom code as its second value.
  EXPECT_EQ(Hints(), (std::vector<Hint>{{7, 1}, {7, 17}, {7, 2}, {7, 18}, {7, 32}, {7, 4}, {7, 8}, {7, 64}}));
}

TEST_F(DocumentCommands, ATaskDefinitionInProgressHoldsModifyAndClearAndNewEndsIt) {
  EXPECT_FALSE(Enabled(kCmdTaskModify));
  EXPECT_FALSE(Enabled(kCmdTaskClear));
  // Two points are the least that IsTaskOk accepts, so this is the smallest task that enables both
  // items.
  GiveTaskPoints(2);
  EXPECT_TRUE(Enabled(kCmdTaskModify));
  EXPECT_TRUE(Enabled(kCmdTaskClear));

  UseChartWithWaypoints();
  EXPECT_TRUE(Item(kCmdTaskNew).enabled);
  EXPECT_FALSE(Item(kCmdTaskNew).checked);
  // Sets the title kind to 0, the case in which New first shows the whole chart. That is why hint
  // 3 comes first in the list read below.
  document.ResetTitle();
  Command(kCmdTaskNew);
  EXPECT_EQ(document.GetActivity(), 1);
  EXPECT_EQ(Hints().front(), Hint(3, 0)) << "the whole chart, with nothing shown before";
  EXPECT_TRUE(document.GetExtentToShow().HasBothEnds());
  EXPECT_FALSE(Enabled(kCmdTaskModify));
  EXPECT_FALSE(Enabled(kCmdTaskClear));
  EXPECT_TRUE(Item(kCmdTaskNew).checked);
  Command(kCmdTaskNew);
  // The definition finishes its ending through posted messages. Without pumping them the activity
  // would not yet be 0 and the earlier task not yet back.
  platform::testing::ProcessPendingMessages();
  EXPECT_EQ(document.GetActivity(), 0) << "the definition ended, none started";
  EXPECT_EQ(document.GetCurrentTask()->GetPointCount(), 2) << "the task before it is back";

  Command(kCmdTaskModify);
  EXPECT_EQ(document.GetActivity(), 1);
  EXPECT_EQ(document.GetCurrentTask()->GetPointCount(), 2) << "a definition from the current task";
  // New also ends a definition that was begun through Modify.
  Command(kCmdTaskNew);
  platform::testing::ProcessPendingMessages();
  EXPECT_EQ(document.GetActivity(), 0);

  // Activity 2 is the performance adjustment, which blocks Clear but leaves Modify enabled.
  document.GetProcessManager()->SetCurrentProcess(2, nullptr);
  EXPECT_FALSE(Enabled(kCmdTaskClear)) << "nor during an adjustment";
  EXPECT_TRUE(Enabled(kCmdTaskModify));
}

TEST_F(DocumentCommands, TheWaypointBrowserShowsTheChartWaypointsOnlyWhenThereAreSome) {
  EXPECT_FALSE(Enabled(kCmdBrowseWaypoints));
  UseChartWithWaypoints();
  EXPECT_TRUE(Enabled(kCmdBrowseWaypoints));
  std::string caption;
  // The caption can be captured by reference because the modal dialog runs inside Command, while
  // the string is still in scope.
  platform::testing::WhenNextDialogStarts([&caption](HWND dialog) {
    CString text;
    CWnd::FromHandle(dialog)->GetWindowText(text);
    caption = text.str();
    return IDCANCEL;
  });
  Command(kCmdBrowseWaypoints);
  // The title carries the file's name and its record count, 0 for a file just created.
  EXPECT_EQ(caption, "Waypoints - club.wpt (0 records)");
}

TEST_F(DocumentCommands, SaveTemplateStoresTheTaskBesideTheChartWaypoints) {
  GiveTaskPoints(2);
  // The task has its two points already, so the missing store alone greys the item.
  EXPECT_FALSE(Enabled(kCmdSaveTaskTemplate)) << "no waypoint table, no store";
  UseChartWithWaypoints();
  FWaypoints* table = document.GetChartWaypoints();
  // Looks the store up at each use. A pointer kept from before LoadWaypoints could refer to a
  // store that no longer exists.
  const auto chartStore = [this] { return FWaypointTaskStore::Of(FChartWaypoints::Of(&manager)); };
  ASSERT_NE(chartStore(), nullptr) << "a new waypoint file has its store";
  // Removes the two unlabelled points, so that the template holds labelled points which are also
  // records of the waypoint table.
  document.GetCurrentTask()->Clear();
  for (const char* label : {"ONE", "TWO"}) {
    // ONE lies at 0.5, 0.5 and TWO at 0.5, 0.6, so the two records differ in position as well as
    // in label.
    const FWaypoint waypoint(FGeoPoint(0.5, label[0] == 'O' ? 0.5 : 0.6), CString("Point ") + label, label);
    ASSERT_EQ(table->InsertRecord(CWaypointRecord(waypoint), FWaypoints::kInsertRebuildLabels),
              FRecordTable::kResultInserted);
    ASSERT_TRUE(document.GetCurrentTask()->AppendWaypoint(waypoint));
  }
  document.GetCurrentTask()->SetName("Out and return");
  EXPECT_TRUE(Enabled(kCmdSaveTaskTemplate));
  Command(kCmdSaveTaskTemplate);
  // No message box means that nothing went wrong while saving.
  EXPECT_TRUE(BoxTexts().empty());
  EXPECT_EQ(chartStore()->GetFirstName(), "Out and return");
  // The chart's waypoints scan their store when they are loaded again.
  ASSERT_TRUE(manager.LoadWaypoints());
  ASSERT_NE(chartStore(), nullptr);
  EXPECT_EQ(chartStore()->GetFirstName(), "Out and return");
  // Read after the waypoints were loaded again, so both points must have come back from what was
  // stored.
  const auto task = chartStore()->GetTask("Out and return");
  ASSERT_NE(task, nullptr);
  EXPECT_EQ(task->GetPointCount(), 2);
}

TEST_F(DocumentCommands, TheBrowsersTaskButtonAddsToTheTaskBeingDefined) {
  UseChartWithWaypoints();
  FWaypoints* table = document.GetChartWaypoints();
  const FWaypoint lasham(FGeoPoint(0.5, 0.5), "Lasham", "LAS");
  ASSERT_EQ(table->InsertRecord(CWaypointRecord(lasham), FWaypoints::kInsertRebuildLabels),
            FRecordTable::kResultInserted);
  // Opens the browser once, selects its first entry, presses Task if asked to, and closes it. The
  // result tells whether the Task button was enabled for that selection.
  const auto browse = [this](bool pressTask) {
    bool enabled = false;
    platform::testing::WhenNextDialogStarts([&enabled, pressTask](HWND dialog) {
      // LB_SETCURSEL does not notify the parent of the change, so the script sends LBN_SELCHANGE
      // itself; otherwise the dialog would not learn of the selection.
      HWND list = ::GetDlgItem(dialog, FWaypointBrowser::kListId);
      ::SendMessage(list, LB_SETCURSEL, 0, 0);
      ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(FWaypointBrowser::kListId, LBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(list));
      // Read before the button is pressed, so the answer is not influenced by what the press does.
      enabled = ::IsWindowEnabled(::GetDlgItem(dialog, FWaypointBrowser::kTaskId));
      if (pressTask) prompt_testing::Click(dialog, FWaypointBrowser::kTaskId);
      prompt_testing::Click(dialog, FWaypointBrowser::kCloseId);
      return 0;
    });
    Command(kCmdBrowseWaypoints);
    return enabled;
  };
  // The same entry is selected in both runs. What differs is the definition in progress, and that
  // decides about the button.
  EXPECT_FALSE(browse(false)) << "no task is being defined";
  Command(kCmdTaskNew);
  ASSERT_EQ(document.GetActivity(), 1);
  EXPECT_TRUE(browse(true));
  ASSERT_EQ(document.GetCurrentTask()->GetPointCount(), 1);
  EXPECT_EQ(document.GetCurrentTask()->GetPointLabel(0), "LAS");
  // Ends the definition and lets its posted messages run, so that none is left in progress when
  // the fixture is taken down.
  Command(kCmdTaskNew);
  platform::testing::ProcessPendingMessages();
}

TEST_F(DocumentCommands, ClearEmptiesTheTaskAndLeavesATaskTitleForTheMap) {
  GiveTaskPoints(3);
  // Kind 2 is a task title, the kind that Clear takes away; the map title, kind 1 with no text,
  // remains.
  document.SetTitle(2, "Task one");
  ASSERT_EQ(document.GetTitleKind(), 2);
  Hints();
  Command(kCmdTaskClear);
  EXPECT_EQ(document.GetCurrentTask()->GetPointCount(), 0);
  EXPECT_EQ(document.GetTitleKind(), 1);
  EXPECT_EQ(document.GetTitleText(), "");
  // Clearing sends several hints, so the test looks for 48 anywhere in the list and does not
  // depend on the order.
  const auto hints = Hints();
  EXPECT_NE(std::find(hints.begin(), hints.end(), Hint(48, 0)), hints.end());
}

TEST_F(DocumentCommands, SelectingTheCurrentChartKeepsTheContentsButStillAsksTheManager) {
  // The chart names an airspace file that is not there, so choosing North must end in the load
  // warning.
  std::ofstream(programFolder.File("Charts.ini"))
      << "[North]\r\nDefinition = North,2,(0,0),(0,0),200000,200000,100000,100000,1024,1024\r\nAirspaceLayer = "
      << programFolder.File("gone.lyr") << "\r\n";
  ASSERT_TRUE(manager.Load());
  ASSERT_EQ(document.GetCurrentChart()->GetName(), "Default");
  ASSERT_NE(AddFlight(), nullptr);
  ASSERT_EQ(document.GetCurrentChart()->GetName(), "Default");
  // Loading the charts and adding the flight may have selected charts themselves; the list starts
  // afresh for the command.
  manager.selections.clear();
  BoxTexts();
  Hints();

  // The name equals the current chart's, so the contents are not closed, but the manager is asked
  // all the same.
  ChooseChart("Default");
  Command(kCmdChartSelect);
  EXPECT_EQ(manager.selections, std::vector<std::string>{"Default"});
  EXPECT_NE(document.GetCurrentFlight(), nullptr) << "the contents stay";
  EXPECT_TRUE(BoxTexts().empty());

  // A different name closes the contents before the manager is asked, so the flight is gone even
  // though the selection ends in a warning.
  ChooseChart("North");
  Command(kCmdChartSelect);
  EXPECT_EQ(manager.selections.back(), "North");
  EXPECT_EQ(document.GetCurrentFlight(), nullptr) << "closed for another chart";
  const auto boxes = BoxTexts();
  EXPECT_NE(std::find(boxes.begin(), boxes.end(), "E0050  Error during data load"), boxes.end())
      << "the chart's airspace could not be had";

  // Cancelling gives an empty name, and the command returns before it reaches the manager.
  platform::testing::WhenNextDialogStarts([](HWND dialog) {
    prompt_testing::Click(dialog, IDCANCEL);
    return 0;
  });
  manager.selections.clear();
  Command(kCmdChartSelect);
  EXPECT_TRUE(manager.selections.empty()) << "cancelled";
}

TEST_F(DocumentCommands, LayerKeysStepTheActiveLayerSelectInspectAndCloseAStaleInspector) {
  document.SetActiveLayer(kLayerFlight);
  // The inspector shows the flight layer, which is active at first, so it becomes stale with the
  // first step.
  Inspector inspector(kLayerFlight);
  // It needs a real window: the test below checks that this window has been destroyed.
  ASSERT_TRUE(inspector.CreateEx(0, nullptr, "Inspect", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  ready.frame.RegisterWindow(&inspector);
  document.GetToolManager()->SelectTool(FToolManager::kToolInspect, -1, FALSE);
  Command(kCmdNextLayer);
  EXPECT_NE(document.GetActiveLayer(), kLayerFlight);
  EXPECT_EQ(document.GetToolManager()->GetToolKind(), FToolManager::kToolInspect);
  EXPECT_FALSE(::IsWindow(inspector.GetSafeHwnd())) << "its layer is no longer the active one";
  // The inspector is a local object, so the frame must forget it before it goes out of scope.
  ready.frame.UnregisterWindow(&inspector);

  // A step back undoes the step forward, which shows that both move through the same order of
  // layers.
  Command(kCmdPreviousLayer);
  EXPECT_EQ(document.GetActiveLayer(), kLayerFlight);
}

TEST_F(DocumentCommands, CopyMapFollowsTheTitleAndTheRemovedChartItemsOnlyNeedAirspace) {
  // Title kind 0 greys Copy Map; the empty title of kind 1 set next enables it, so the kind counts
  // and not the text.
  document.ResetTitle();
  EXPECT_FALSE(Enabled(kCmdCopyMap));
  document.SetTitle(1, "");
  EXPECT_TRUE(Enabled(kCmdCopyMap));
  Hints();
  Command(kCmdCopyMap);
  EXPECT_EQ(Hints(), std::vector<Hint>{Hint(55, 0)});
  EXPECT_FALSE(Enabled(kCmdCopyBarograph)) << "no flight, no barograph";

  for (const UINT id : {kCmdCheckX, kCmdCheckY}) EXPECT_FALSE(Enabled(id)) << "no chart airspace";
  std::ofstream(programFolder.File("Charts.ini"))
      << "[North]\r\nDefinition = North,2,(0,0),(0,0),200000,200000,100000,100000,1024,1024\r\n";
  ASSERT_TRUE(manager.Load());
  ASSERT_TRUE(manager.Select("North", TRUE));
  // The entry is written once North is selected, so that it goes to that chart.
  ASSERT_TRUE(manager.WriteChartString("AirspaceLayer", programFolder.File("north.lyr").c_str()));
  {
    // Makes a layer file without content. The inner scope ends and the file is closed before
    // LoadAirspace reads it.
    FAirspace made(programFolder.File("north.lyr").c_str());
    FLayerFile file(&made);
    ASSERT_TRUE(file.Create());
    file.Close();
  }
  ASSERT_TRUE(manager.LoadAirspace());
  Hints();
  for (const UINT id : {kCmdCheckX, kCmdCheckY}) {
    EXPECT_TRUE(Enabled(id));
    Command(id);
  }
  // Both commands were enabled and handled, yet they had no effect on the views.
  EXPECT_TRUE(Hints().empty());
  // Save needs nothing but airspace, while Revert waits for unsaved changes.
  EXPECT_TRUE(Enabled(kCmdSaveAirspace));
  EXPECT_FALSE(Enabled(kCmdRevertAirspace)) << "nothing changed";
}

TEST_F(DocumentCommands, WithoutAnActiveChildTheRulesLeaveTheItemsAsTheyAre) {
  ASSERT_NE(AddFlight(), nullptr);
  EXPECT_TRUE(Enabled(kCmdFileSaveAs));
  // Without an active child the main frame is not ready, so the rule is skipped although the
  // flight would satisfy it.
  ready.frame.active = nullptr;
  // Both starting states are needed: a rule that wrongly enabled or greyed the item would go
  // unnoticed in one of them.
  for (const bool enabled : {false, true}) {
    HMENU popup = ::CreatePopupMenu();
    ::AppendMenu(popup, MF_STRING | (enabled ? 0 : MF_GRAYED), kCmdFileSaveAs, "Save As");
    CCmdUI ui;
    ui.m_pMenu = popup;
    ui.m_nIndex = 0;
    ui.m_nID = kCmdFileSaveAs;
    // FALSE keeps DoUpdate from greying an item without a handler, so a change could come from the
    // rule alone.
    ui.DoUpdate(&document, FALSE);
    EXPECT_EQ(!(::GetMenuState(popup, kCmdFileSaveAs, MF_BYCOMMAND) & MF_GRAYED), enabled);
    ::DestroyMenu(popup);
  }
  // Restores the active child for the rest of the fixture's life.
  ready.frame.active = &ready.child;
}

TEST_F(DocumentCommands, TheViewGivesKeysToTheReplayFirstAndBringsTheActivityForward) {
  FSkorvelanView view;
  MSG enter{};
  enter.message = WM_KEYDOWN;
  enter.wParam = VK_RETURN;
  // Without a replay the view does not take the key, which leaves it to the normal handling.
  EXPECT_FALSE(view.PreTranslateMessage(&enter)) << "no replay";
  // With activity 3, the replay, the Return key toggles the pause: the first press pauses and the
  // next one below continues.
  document.GetProcessManager()->SetCurrentProcess(3, nullptr);
  EXPECT_TRUE(view.PreTranslateMessage(&enter));
  EXPECT_TRUE(document.GetReplayControl()->IsPaused());
  MSG other = enter;
  // A key the replay has no use for is passed on even while it is paused.
  other.wParam = 'A';
  EXPECT_FALSE(view.PreTranslateMessage(&other));
  EXPECT_TRUE(view.PreTranslateMessage(&enter));
  EXPECT_FALSE(document.GetReplayControl()->IsPaused());

  MSG posted{};
  // Empties the queue of earlier requests, so that the checks below see only what OnActivateView
  // posts.
  while (::PeekMessage(&posted, ready.frame.m_hWnd, WM_ACTIVATE_PREFERRED_CHILD, WM_ACTIVATE_PREFERRED_CHILD, PM_REMOVE)) {
  }
  // Being deactivated must post nothing; otherwise the activity's window would be brought forward
  // when the user leaves the view.
  view.OnActivateView(FALSE, nullptr, &view);
  EXPECT_FALSE(::PeekMessage(&posted, ready.frame.m_hWnd, WM_ACTIVATE_PREFERRED_CHILD, WM_ACTIVATE_PREFERRED_CHILD, PM_REMOVE));
  view.OnActivateView(TRUE, &view, nullptr);
  EXPECT_TRUE(::PeekMessage(&posted, ready.frame.m_hWnd, WM_ACTIVATE_PREFERRED_CHILD, WM_ACTIVATE_PREFERRED_CHILD, PM_REMOVE));
}

TEST_F(DocumentCommands, TheDocumentExtentIsTheChartWithoutWorkElseTheFlightWithAMargin) {
  const FSkorvelanView view;
  // With no flight loaded the extent is the chart's rectangle, without a margin.
  const FGridRect chart = document.GetCurrentChart()->GetGridRect();
  const FGridRect empty = view.GetDocumentExtent();
  EXPECT_EQ(empty.Left(), chart.Left());
  EXPECT_EQ(empty.Top(), chart.Top());
  EXPECT_EQ(empty.Right(), chart.Right());
  EXPECT_EQ(empty.Bottom(), chart.Bottom());

  const CFlight* flight = AddFlight();
  ASSERT_NE(flight, nullptr);
  const FGridRect bounds = flight->GetBoundingGridRect();
  const FGridRect extent = view.GetDocumentExtent();
  // The margin of 2000 widens the rectangle on all four sides: a left edge at 10000 becomes 8000,
  // a right edge at 50000 becomes 52000.
  EXPECT_EQ(extent.Left(), bounds.Left() - 2000);
  EXPECT_EQ(extent.Right(), bounds.Right() + 2000);
  // Grid values grow upwards, so the top edge gains 2000 and the bottom edge loses 2000. Swapped
  // signs would shrink the rectangle instead.
  EXPECT_EQ(extent.Top(), bounds.Top() + 2000);
  EXPECT_EQ(extent.Bottom(), bounds.Bottom() - 2000);
}

}  // namespace
