#pragma once
// The program's application and its one document over the "Default" chart (the map layers
// filled), current in a ready main frame whose active child's view records the hints it gets,
// so that WM_COMMAND sent to the frame reaches the document's commands and WM_INITMENUPOPUP its
// update rules, as the menus and keys reach them. Questions without a scripted answer are
// answered No, so a close never loops on an unsaved import.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/document_test_support.h"
#include "app/skorvelan_app.h"
#include "app/skorvelan_doc.h"
#include "charts/chart.h"
#include "charts/flight_chart_manager.h"
#include "map/dynamic_layers.h"
#include "platform/testing/beep_record.h"
#include "platform/testing/harness.h"
#include "platform/testing/message_pump.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/program_folder.h"
#include "platform/win/menu.h"
#include "platform/win/message_box.h"
#include "platform/win/window_messages.h"
#include "shell/skorvelan_dictionary.h"

// The chart manager with the names it was asked to select.
class RecordingChartManager : public FFlightChartManager {
 public:
  using FFlightChartManager::FFlightChartManager;
  BOOL Select(const CString& name, BOOL withContents) override {
    selections.push_back(name.str());
    return FFlightChartManager::Select(name, withContents);
  }
  std::vector<std::string> selections;
};

class DocumentCommandTest : public platform::testing::ProgramFolderTest {
 protected:
  struct ItemState {
    bool enabled;
    bool checked;
    std::string text;
  };

  void SetUp() override {
    ASSERT_TRUE(app.OnInit("", nullptr));
    app.SetDictionary(std::make_unique<FSkorvelanDictionary>());
    platform::testing::ResetHarness();
    app.StartLog(programFolder.File("log.txt").c_str());
    ASSERT_TRUE(app.BuildProjections());
    app.SetRegistryKey("Skorvelan Software");
    app.LoadStdProfileSettings(6);
    ready.Show(app, document);
    ready.child.SetActiveView(&ready.view, FALSE);
    document.SetChartManager(&manager);
    app.SetDefaultDocument(&document);
    manager.Load();
    FSkvlDynamicLayers layers;
    document.GetLayerFlags().TakeOver(layers);
    platform::testing::AnswerMessageBoxesWith(
        [](const platform::testing::ShownMessageBox& box) { return box.buttons == MB_YESNO ? IDNO : IDOK; });
    platform::testing::ForgetShownMessageBoxes();
    Hints();
  }
  void TearDown() override {
    app.SetDefaultDocument(nullptr);
    ready.Release(app, document);
  }

  // As a menu item or a key sends it.
  void Command(UINT id) { ready.frame.SendMessage(WM_COMMAND, id, 0); }
  // The item's state after the frame's update of a popup that holds it, from the state given.
  ItemState Item(UINT id, bool enabled = true, bool checked = false, const char* text = "item") {
    HMENU popup = ::CreatePopupMenu();
    ::AppendMenu(popup, MF_STRING | (enabled ? 0 : MF_GRAYED) | (checked ? MF_CHECKED : 0), id, text);
    ready.frame.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), 0);
    const UINT state = ::GetMenuState(popup, id, MF_BYCOMMAND);
    ItemState item{!(state & MF_GRAYED), (state & MF_CHECKED) != 0, platform::MenuItemText(popup, id)};
    ::DestroyMenu(popup);
    return item;
  }
  bool Enabled(UINT id) { return Item(id).enabled; }

  // The hints that reached the views since the last call, posted ones included, with their
  // objects.
  std::vector<std::pair<LPARAM, LPARAM>> Hints() {
    platform::testing::ProcessPendingMessages();
    std::vector<std::pair<LPARAM, LPARAM>> hints;
    for (size_t i = 0; i < ready.view.hints.size(); ++i) hints.emplace_back(ready.view.hints[i], ready.view.objects[i]);
    ready.view.hints.clear();
    ready.view.objects.clear();
    return hints;
  }
  static std::vector<UINT> Beeps() {
    auto beeps = platform::testing::RecordedBeeps();
    platform::testing::ResetBeepRecord();
    return beeps;
  }
  // An imported flight, unsaved, as the current one.
  CFlight* AddFlight(const char* name = "one.igc", int firstSeconds = 36000) {
    document.RunImport(WriteTestIgc(programFolder.File(name), firstSeconds).c_str(), FSkorvelanDoc::kImportAdd);
    return document.GetCurrentFlight();
  }
  void SetPhotoTiles(bool photo) {
    FChart* chart = document.GetCurrentChart();
    chart->SetId(photo ? chart->GetId() | FChart::kHasPhotoTiles : chart->GetId() & ~FChart::kHasPhotoTiles);
  }

  FSkorvelanApp app;
  FSkorvelanDoc document;
  ReadyDocument ready;
  RecordingChartManager manager{programFolder.File("Charts.ini").c_str()};
};
