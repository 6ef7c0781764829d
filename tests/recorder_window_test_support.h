#pragma once
// The recorder window's tests: the program's application and its one document over the
// "Default" chart in a ready MDI main frame, the recorder library beside the program and a
// simulated recorder on COM3, and recorder windows opened on the document.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/document_test_support.h"
#include "app/skorvelan_app.h"
#include "app/skorvelan_doc.h"
#include "charts/flight_chart_manager.h"
#include "flight/flight_list.h"
#include "foundation/profile_map.h"
#include "import_ui/flight_recorder_frame.h"
#include "import_ui/flight_recorder_view.h"
#include "import_ui/fr_flights_dialog.h"
#include "import/import_dialogs.h"
#include "import/volkslogger_test_support.h"
#include "platform/mfc/doc_template.h"
#include "platform/testing/message_pump.h"
#include "platform/testing/program_folder.h"
#include "platform/testing/window_snapshot.h"
#include "platform/win/list_view.h"
#include "platform/win/message_box.h"
#include "platform/win/tab_control.h"
#include "shell/main_frame.h"
#include "shell/skorvelan_dictionary.h"
#include "ui/window_helpers.h"
#include "waypoints/waypoint_record.h"
#include "waypoints/waypoints.h"

namespace recorder_testing {

struct ChartWaypoint {
  std::string name;
  std::string label;
  std::string type;
  std::string elevation;
};

// The program's application and its one document over the "Default" chart, current in a ready
// MDI main frame; the recorder library beside the program and a simulated recorder on COM3.
// The import question is answered Yes, other questions No.
class RecorderWindowTest : public platform::testing::ProgramFolderTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(app.OnInit("", nullptr));
    app.SetDictionary(std::make_unique<FSkorvelanDictionary>());
    platform::testing::ResetHarness();
    platform::SetProgramFolder(programFolder.Path().c_str());
    app.StartLog(programFolder.File("log.txt").c_str());
    ASSERT_TRUE(app.BuildProjections());
    MapPorts({{3, &recorder_.DevicePath()}});
    recorder_testing::InstallLibrary(programFolder.Path());
    app.m_pMainWnd = &main_;
    ASSERT_TRUE(main_.LoadFrame(257, WS_OVERLAPPEDWINDOW));
    main_.MoveWindow(0, 0, 1000, 750);
    main_.ShowWindow(SW_SHOW);
    document_.m_bAutoDelete = FALSE;
    child_.SetDocument(&document_);
    main_.active = &child_;
    document_.SetChartManager(&manager_);
    app.SetDefaultDocument(&document_);
    manager_.Load();
    document_.CDocument::SetTitle("Flight1");
    AnswerQuestions([](int) { return IDYES; });
    platform::testing::ForgetShownMessageBoxes();
  }
  void TearDown() override {
    app.SetDefaultDocument(nullptr);
    main_.DestroyWindow();
    app.m_pMainWnd = nullptr;
    platform::testing::ProcessPendingMessages();
  }
  // The n-th import question (from 1) is answered as the function says; other questions No.
  void AnswerQuestions(std::function<int(int)> answer) {
    questions_ = 0;
    platform::testing::AnswerMessageBoxesWith([this, answer](const platform::testing::ShownMessageBox& box) {
      if (box.text.rfind("Q1720", 0) == 0) return answer(++questions_);
      return box.buttons == MB_YESNO ? IDNO : IDOK;
    });
  }
  // The next import summaries end with these buttons, in order.
  void AnswerSummaries(std::vector<int> buttons) {
    if (buttons.empty()) return;
    platform::testing::WhenNextDialogStarts([this, buttons](HWND dialog) {
      if (HWND next = ::GetDlgItem(dialog, FFlightImportCompleted::kContinue))
        continueOffered_.push_back(::IsWindowEnabled(next));
      ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(buttons.front(), BN_CLICKED), 0);
      AnswerSummaries(std::vector<int>(buttons.begin() + 1, buttons.end()));
      return buttons.front();
    });
  }
  // The ports mapped, and any further profile text after them.
  void MapPorts(const std::map<int, const std::string*>& devices, const std::string& more = std::string()) {
    const std::string path = programFolder.File("profile.ini");
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        << recorder_testing::PortsProfile(devices, programFolder.Path()) << more;
    auto profile = std::make_shared<FProfileMap>();
    ASSERT_TRUE(profile->Load(path.c_str(), FALSE));
    app.SetProfile(profile);
  }
  std::string Value(const char* section, const char* key) const {
    const FProfileMap* profile = app.GetProfile();
    return profile->HasKey(section, key) ? profile->GetString(section, key, CString()).str() : "<absent>";
  }
  // A recorder window on the document, as File > Device > Volkslogger opens one.
  FFlightRecorderFrame* Open() {
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(FFlightRecorderView);
    context.m_pCurrentDoc = &document_;
    auto* frame = new FFlightRecorderFrame;
    frame->m_bAutoDelete = TRUE;  // as the document template makes it
    if (!frame->LoadFrame(257, WS_CHILD, &main_, &context)) return nullptr;
    opened_ = frame->m_hWnd;
    frame->InitialUpdateFrame(&document_, TRUE);
    return frame;
  }
  static FFlightRecorderView* ViewOf(FFlightRecorderFrame* frame) {
    return dynamic_cast<FFlightRecorderView*>(CWnd::FromHandlePermanent(::GetDlgItem(frame->m_hWnd, AFX_IDW_PANE_FIRST)));
  }
  static FFRFlightsDialog* FlightsOf(FFlightRecorderFrame* frame) {
    return dynamic_cast<FFRFlightsDialog*>(ViewOf(frame)->GetPage(FFlightRecorderTabs::kFlightsPage));
  }
  static std::vector<std::string> FileNames(FFRFlightsDialog* page) {
    std::vector<std::string> names;
    for (int row = 0; row < page->GetList().GetItemCount(); ++row)
      names.push_back(page->GetList().GetCellText(row, "File Name").str());
    return names;
  }
  static void Select(FFRFlightsDialog* page, std::initializer_list<int> rows) {
    for (int row : rows) page->GetList().SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
  }
  static bool TransferEnabled(FFRFlightsDialog* page) { return ::IsWindowEnabled(::GetDlgItem(page->m_hWnd, 1196)); }
  // The chart's waypoint file holds the waypoints (in name order); records with an elevation
  // are added one by one, so that their columns are written.
  void UseChartWaypoints(const std::vector<ChartWaypoint>& waypoints) {
    {
      FWaypoints table(tablePath_.c_str());
      double latitude = 52.0;
      std::vector<CWaypointRecord> added;
      for (const ChartWaypoint& w : waypoints) {
        CWaypointRecord record(FWaypoint(FGeoPoint(latitude += 0.01, 1.25), w.name.c_str(), w.label.c_str()));
        record.SetType(w.type.c_str());
        if (w.elevation.empty()) {
          ASSERT_TRUE(table.LoadRecord(&record));
        } else {
          record.SetElevation(w.elevation.c_str());
          added.push_back(record);
        }
      }
      ASSERT_TRUE(table.CreateFile());
      for (CWaypointRecord& record : added) ASSERT_TRUE(table.AddRecord(&record, 0));
    }
    manager_.WriteChartString("Waypoints", tablePath_.c_str());
    manager_.LoadWaypoints();
    ASSERT_NE(document_.GetChartWaypoints(), nullptr);
  }
  // The page of the tab, shown as selecting its tab shows it (the tabs stand in page order).
  template <typename Page>
  static Page* ShowPage(FFlightRecorderFrame* frame, int pageId) {
    FFlightRecorderView* view = ViewOf(frame);
    ::SendMessage(view->GetTabs().m_hWnd, TCM_SETCURSEL, static_cast<WPARAM>(pageId), 0);
    switch (pageId) {
      case FFlightRecorderTabs::kWaypointsPage: view->ShowWaypointsPage(); break;
      case FFlightRecorderTabs::kTaskPage: view->ShowTaskPage(); break;
      case FFlightRecorderTabs::kDeclarationPage: view->ShowDeclarationPage(); break;
      default: view->ShowFlightsPage(); break;
    }
    return dynamic_cast<Page*>(view->GetPage(pageId));
  }
  static bool Enabled(CWnd* page, int id) { return ::IsWindowEnabled(::GetDlgItem(page->m_hWnd, id)); }
  static void Click(CWnd* page, int id) { page->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  static std::string Caption(CWnd* frame) { return GetWindowTextOrEmpty(frame->m_hWnd).str(); }
  static std::vector<std::string> Boxes() { return recorder_testing::Boxes(); }
  static std::string LastBox() { return recorder_testing::LastBox(); }
  // Two flights a day from 1 July 2017, of fixes fixes each.
  void AddFlights(int count, int fixes = 10) {
    for (int i = 0; i < count; ++i)
      recorder_.AddFlight(recorder_testing::Flight(46655, "07/0" + std::to_string(1 + i / 2) + "/17 1" +
                                                              std::to_string(i % 2) + ":00:00",
                                                   fixes + i));
  }
  std::vector<std::string> Questions() const {
    std::vector<std::string> questions;
    for (const std::string& text : Boxes())
      if (text.rfind("Q1720", 0) == 0) questions.push_back(text);
    return questions;
  }

  FSkorvelanApp app;
  FSkorvelanDoc document_;
  DocumentFrame main_;
  platform::testing::MdiChildStandIn child_;
  FFlightChartManager manager_{programFolder.File("Charts.ini").c_str()};
  platform::testing::VolksloggerSimulator recorder_;
  HWND opened_ = nullptr;
  int questions_ = 0;
  std::string tablePath_ = programFolder.File("club.wpt");
  std::vector<BOOL> continueOffered_;  // by each import summary
};

}  // namespace recorder_testing
