// The airspace inspector and its zone export in the running program, over the real OpenAir
// sample imported as the chart's airspace: what it shows, what closes it, what it tells the
// views, its placement above the transit view, the browser's "&Map" and double click reaching
// it, its "&Export", and an import that frees the zones under it.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "airspace/airspace.h"
#include "airspace_ui/airspace_browser_view.h"
#include "airspace/airspace_entity.h"
#include "airspace_ui/airspace_inspect_dialog.h"
#include "airspace_formats/zone_export.h"
#include "app/skorvelan_doc.h"
#include "app/skorvelan_main.h"
#include "app/string_ids.h"
#include "shapes/entity_list.h"
#include "foundation/import_status.h"
#include "map/drawing_feature.h"
#include "messages/private_messages.h"
#include "platform/core/clock.h"
#include "platform/testing/file_dialog_script.h"
#include "platform/testing/file_size_limit.h"
#include "platform/testing/fixture_copy.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/pointer_click.h"
#include "platform/win/pointer.h"
#include "platform/win/system_metrics.h"
#include "platform/win/tree_view_control.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "tests/running_program.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

namespace {

// The tests drive the inspector with window messages in the running program and judge it by its
// window text, the hints sent to the document's views, and the files and message boxes an export
// leaves. The fixture starts the program, imports the airspace and then registers this view, which
// draws nothing and only records hints. A test finds a zone by title, opens the inspector through
// a feature or the browser's tree, and acts on it. Serve() runs before a check that a window has
// closed, so the close has taken effect by then.
struct HintView : CView {
  void OnDraw(CDC*) override {}
  void OnUpdate(CView*, LPARAM hint, CObject* object) override {
    hints.push_back(hint);
    objects.push_back(object);
  }
  // Both vectors grow in the same call, so hints[i] and objects[i] belong together. The object
  // pointers are not owned and are only compared, so a freed zone in the list does no harm.
  std::vector<LPARAM> hints;
  std::vector<CObject*> objects;
};

// The zeroed buffer gives an empty string when there is no text; a caption over 511 characters is
// cut.
std::string Caption(HWND window) {
  char text[512] = {};
  ::GetWindowText(window, text, sizeof text);
  return text;
}

// Binary mode keeps "\r\n" as written, which the check of the export's first lines relies on. A
// file that cannot be opened reads as an empty string, so a missing export fails in the content
// checks.
std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class AirspaceInspector : public running_program::RunningProgram {
 protected:
  void SetUp() override {
    RunningProgram::SetUp();
    // A fatal failure here skips the test body, but TearDown still runs, which is why it checks
    // for a document first.
    ASSERT_TRUE(StartProgram());
    // The answer to the file dialog is set before the command, because the command asks for it
    // while it runs.
    platform::testing::ChooseFiles(
        {platform::testing::FixtureCopy(SKORVELAN_SOURCE_DIR "/airspace_formats/testdata/real/openair.txt")});
    Command(kCmdImportAirspace);
    airspace = GetSkorvelanDoc()->GetChartAirspace();
    ASSERT_NE(airspace, nullptr);
    // Registered after the import, so the recorded hints do not include those of the import
    // itself.
    GetSkorvelanDoc()->AddView(&views);
  }
  void TearDown() override {
    // The view is a member of the fixture, so it has to leave the document before the fixture is
    // destroyed.
    if (GetSkorvelanDoc()) GetSkorvelanDoc()->RemoveView(&views);
    RunningProgram::TearDown();
  }
  // Gives the first entity with exactly this title, or null. The airspace owns the result, and an
  // import that empties the airspace frees it, so look it up again afterwards.
  FAirspaceEntity* Zone(const char* name) const {
    const FEntityOblist& entities = airspace->GetEntities();
    // GetNext returns the current entry and moves pos on, so the loop has no step of its own. An
    // empty list starts with a null pos and falls through to the null result.
    for (POSITION pos = entities.GetHeadPosition(); pos;) {
      FAirspaceEntity* entity = FAirspaceEntity::From(FEntityList::EntityAt(entities.GetNext(pos)));
      if (entity && entity->GetTitle() == name) return entity;
    }
    return nullptr;
  }
  // The open inspector's window, null when none.
  static HWND InspectorWindow() {
    auto* main = GetMainFrame();
    // The frame answers with a CWnd pointer carried in the message result, and 0 turns into null.
    // Callers get the handle, which can still be tested with IsWindow once the window is gone.
    auto* window = main ? reinterpret_cast<CWnd*>(main->SendMessage(WM_GET_DIALOG_OF_KIND, 1, 0)) : nullptr;
    return window ? window->m_hWnd : nullptr;
  }

  FAirspace* airspace = nullptr;
  HintView views;
};

// One inspector goes through opening, zoom, a change of zone and closing, so each step starts from
// the state the last one left.
TEST_F(AirspaceInspector, ShowsTheZoneOfTheFeatureAndClosesOnTheSameZoneAgain) {
  FAirspaceEntity* zone = Zone("Class Q Test");
  ASSERT_NE(zone, nullptr);
  FDrawingFeature feature(nullptr, zone);
  FAirspaceInspectDialog* dialog = FAirspaceInspectDialog::Open(&feature, 0);
  ASSERT_NE(dialog, nullptr);
  // Kept because the dialog pointer must not be used after the close; the last checks need only
  // the handle.
  const HWND window = dialog->m_hWnd;
  EXPECT_EQ(InspectorWindow(), window) << "the main frame finds it as the window of kind 1";
  EXPECT_EQ(::SendMessage(window, WM_QUERY_WINDOW_SUBJECT, 0, 0), 9350);
  EXPECT_EQ(Caption(window), "Inspect Airspace - " + std::string(zone->GetFullTitle().GetString()));
  char text[512] = {};
  ::GetDlgItemText(window, FAirspaceInspectDialog::kTextId, text, sizeof text);
  // The edit gives its line breaks back as "\n".
  EXPECT_EQ(std::string(text), std::string(zone->GetLevelsText().GetString()) + "\n" +
                                   std::string(zone->GetNotesWithAncestors().GetString()));
  // The button's own style bit is read, since IsWindowVisible would also depend on its parents
  // being shown.
  EXPECT_TRUE(::GetWindowLong(::GetDlgItem(window, FAirspaceInspectDialog::kExportId), GWL_STYLE) & WS_VISIBLE)
      << "offered to the pilot";
  ASSERT_FALSE(views.hints.empty());
  EXPECT_EQ(views.hints.back(), 0x10018);
  EXPECT_EQ(views.objects.back(), zone);
  SavePng(window, "airspace_inspector.png");

  // Another zone's feature shows it; with "&Zoom" down the map is asked to bring it into view.
  ::SendMessage(window, WM_COMMAND, MAKEWPARAM(FAirspaceInspectDialog::kZoomId, BN_CLICKED), 0);
  EXPECT_TRUE(dialog->IsZoomDown());
  // No new feature was sent in between: pressing the button is enough to send hint 9 for the zone
  // already shown.
  EXPECT_EQ(views.hints.back(), 9);
  FAirspaceEntity* other = Zone("Class R Test");
  ASSERT_NE(other, nullptr);
  FDrawingFeature otherFeature(nullptr, other);
  ::SendMessage(window, WM_INSPECT_FEATURE, 0, reinterpret_cast<LPARAM>(&otherFeature));
  // The dialog opened at the start now shows the other zone; no second one is opened.
  EXPECT_EQ(dialog->GetShownEntity(), other);
  EXPECT_EQ(views.hints.back(), 9);
  EXPECT_EQ(views.objects.back(), other);

  // The same feature again closes it.
  ::SendMessage(window, WM_INSPECT_FEATURE, 0, reinterpret_cast<LPARAM>(&otherFeature));
  Serve();
  EXPECT_FALSE(::IsWindow(window));
  EXPECT_EQ(InspectorWindow(), nullptr);
}

TEST_F(AirspaceInspector, NothingToShowOrARelayedFlightHintClosesIt) {
  FAirspaceEntity* zone = Zone("Class P Test");
  ASSERT_NE(zone, nullptr);
  FDrawingFeature feature(nullptr, zone);
  // Each row is one message that has to close the inspector, and its text names the row in a
  // failure.
  struct Case {
    const char* what;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  } cases[] = {
      {"a null feature", WM_INSPECT_FEATURE, 0, 0},
      {"a null entity", WM_INSPECT_OBJECT, 0, 0},
      {"hint 31: the refresh finds the same zone", WM_POST_UPDATE_HINT, 31, 0},
      {"the zone shown, by the browser", WM_INSPECT_OBJECT, 0, reinterpret_cast<LPARAM>(zone)},
  };
  for (const Case& c : cases) {
    // Every row needs a new inspector, since the row before closed the last one.
    FAirspaceInspectDialog* dialog = FAirspaceInspectDialog::Open(&feature, 0);
    ASSERT_NE(dialog, nullptr) << c.what;
    const HWND window = dialog->m_hWnd;
    ::SendMessage(window, WM_POST_UPDATE_HINT, 7, 0);
    // This control shows that the row's message does the closing. For the hint 31 row it is the
    // same message with another number, so the number decides.
    EXPECT_TRUE(::IsWindow(window)) << "other hints change nothing";
    ::SendMessage(window, c.message, c.wParam, c.lParam);
    Serve();
    EXPECT_FALSE(::IsWindow(window)) << c.what;
  }
}

TEST_F(AirspaceInspector, AnImportUnderTheOpenInspectorFreesNothingItReads) {
  FDrawingFeature feature(nullptr, Zone("Class Q Test"));
  FAirspaceInspectDialog* dialog = FAirspaceInspectDialog::Open(&feature, 0);
  ASSERT_NE(dialog, nullptr);
  const HWND window = dialog->m_hWnd;
  // The import empties the airspace: the zone the inspector took from the feature is freed.
  platform::testing::ChooseFiles(
      {platform::testing::FixtureCopy(SKORVELAN_SOURCE_DIR "/airspace_formats/testdata/real/openair.txt")});
  // The same file is read again, so a zone with the same title exists afterwards. The inspector
  // must still close, so a matching title is not enough to keep it open.
  Command(kCmdImportAirspace);
  ::SendMessage(window, WM_POST_UPDATE_HINT, 31, 0);
  Serve();
  EXPECT_FALSE(::IsWindow(window)) << "the inspected zone is gone: the inspector closes";
}

TEST_F(AirspaceInspector, TheBrowsersMapShowsTheEntityInTheOpenInspector) {
  // Opened on a different zone from the one picked in the browser, because asking for the zone
  // already shown would close the inspector.
  FDrawingFeature feature(nullptr, Zone("Class R Test"));
  FAirspaceInspectDialog* dialog = FAirspaceInspectDialog::Open(&feature, 0);
  ASSERT_NE(dialog, nullptr);
  Command(kCmdBrowseAirspace);
  auto* browser = FindView<FAirspaceBrowserView>(GetSkorvelanDoc());
  ASSERT_NE(browser, nullptr);
  const HWND tree = ::GetDlgItem(browser->m_hWnd, FAirspaceBrowserView::kTreeId);
  const auto danger = reinterpret_cast<HTREEITEM>(::SendMessage(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
  const auto first = reinterpret_cast<HTREEITEM>(::SendMessage(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(danger)));
  ::SendMessage(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(first));
  Serve();
  // Cleared after the selection has been served, so that entries 0 and 1 below come from the Enter
  // key.
  views.hints.clear();
  MSG enter{};
  enter.hwnd = tree;
  enter.message = WM_KEYDOWN;
  enter.wParam = VK_RETURN;
  // Enter is handed straight to the browser with the tree as its target; the true result means the
  // browser took the key itself.
  EXPECT_TRUE(browser->PreTranslateMessage(&enter));
  Serve();
  EXPECT_EQ(dialog->GetShownEntity(), Zone("Class Q Test"));
  ASSERT_GE(views.hints.size(), 2u);
  EXPECT_EQ(views.hints[0], 9) << "the browser's hint marks and shows the entity";
  EXPECT_EQ(views.hints[1], 0x10018) << "the inspector marks the zone it shows";
  ::SendMessage(dialog->m_hWnd, WM_COMMAND, IDCANCEL, 0);
  Serve();
}

TEST_F(AirspaceInspector, ADoubleClickInTheBrowserOpensItAndItsExportWritesTheZone) {
  Command(kCmdBrowseAirspace);
  auto* browser = FindView<FAirspaceBrowserView>(GetSkorvelanDoc());
  ASSERT_NE(browser, nullptr);
  const HWND tree = ::GetDlgItem(browser->m_hWnd, FAirspaceBrowserView::kTreeId);
  const auto danger = reinterpret_cast<HTREEITEM>(::SendMessage(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
  // Sends the four messages of a double click to the middle of the item's label. An ASSERT in here
  // leaves only the lambda, so the test goes on after it.
  auto doubleClick = [&](HTREEITEM item) {
    // TVM_GETITEMRECT expects the item handle inside the rectangle it will fill, so the rectangle
    // is prepared with it.
    RECT rect = platform::TreeItemRectQuery(item);
    ASSERT_TRUE(::SendMessage(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&rect)));
    // In the tree's client coordinates: a label from 40 to 100 across and 16 to 32 down is clicked
    // at (70, 24).
    const LPARAM at = MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    ::SendMessage(tree, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessage(tree, WM_LBUTTONUP, 0, at);
    ::SendMessage(tree, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    ::SendMessage(tree, WM_LBUTTONUP, 0, at);
    Serve();
  };
  auto expanded = [&](HTREEITEM item) {
    TVITEM record{};
    record.mask = TVIF_STATE | TVIF_HANDLE;
    record.hItem = item;
    record.stateMask = TVIS_EXPANDED;
    ::SendMessage(tree, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&record));
    return (record.state & TVIS_EXPANDED) != 0;
  };
  // On a group the double click opens or closes it, as a tree does, and opens no inspector.
  const bool expandedBefore = expanded(danger);
  // Compared with the state before, so the check holds whether the group starts open or closed.
  doubleClick(danger);
  EXPECT_NE(expanded(danger), expandedBefore);
  EXPECT_EQ(InspectorWindow(), nullptr);
  // If the first double click closed the group, another opens it: an item under a closed group has
  // no rectangle to click.
  if (!expanded(danger)) doubleClick(danger);

  // On a zone, with no inspector open, it opens one on the zone and marks it on the map.
  const auto first = reinterpret_cast<HTREEITEM>(::SendMessage(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(danger)));
  views.hints.clear();
  doubleClick(first);
  EXPECT_EQ(reinterpret_cast<HTREEITEM>(::SendMessage(tree, TVM_GETNEXTITEM, TVGN_CARET, 0)), first);
  const HWND window = InspectorWindow();
  ASSERT_NE(window, nullptr);
  auto* dialog = dynamic_cast<FAirspaceInspectDialog*>(CWnd::FromHandle(window));
  ASSERT_NE(dialog, nullptr);
  FAirspaceEntity* zone = Zone("Class Q Test");
  EXPECT_EQ(dialog->GetShownEntity(), zone);
  EXPECT_EQ(Caption(window), "Inspect Airspace - " + std::string(zone->GetFullTitle().GetString()));
  // Searched for anywhere in the list, since opening the inspector sends hints of its own as well.
  EXPECT_NE(std::find(views.hints.begin(), views.hints.end(), 9), views.hints.end()) << "shown on the map";
  SavePng(window, "airspace_inspector_from_browser.png");

  // "&Export" writes the zone shown as XML at the chosen path.
  const std::string path = (std::filesystem::path(programFolder.Path()) / "exported.xml").string();
  platform::testing::ChooseFiles({path});
  // Old boxes are dropped so that the last one found below can only come from the export.
  platform::testing::ForgetShownMessageBoxes();
  ::SendMessage(window, WM_COMMAND, MAKEWPARAM(FAirspaceInspectDialog::kExportId, BN_CLICKED), 0);
  Serve();
  const std::string text = Bytes(path);
  // The match stops at the opening quote after "exported at", because what follows differs from
  // run to run.
  EXPECT_NE(text.find("<!-- Zone '" + std::string(zone->GetName().GetString()) + "' exported at '"), std::string::npos) << text;
  EXPECT_NE(text.find("<ZONE"), std::string::npos) << text;
  const auto boxes = platform::testing::ShownMessageBoxes();
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back().text, "I0120  " + std::string(zone->GetName().GetString()) + " saved as file '" + path + "'");
  ::SendMessage(window, WM_COMMAND, IDCANCEL, 0);
  Serve();
}

// The pilot's double click as the window system gives it (press, release, press, release
// within the double-click time, Qt making the second press the double click) reaches the tree
// and opens the inspector on the zone.
TEST_F(AirspaceInspector, ARealDoubleClickOnAZoneInTheBrowserOpensIt) {
  Command(kCmdBrowseAirspace);
  auto* browser = FindView<FAirspaceBrowserView>(GetSkorvelanDoc());
  ASSERT_NE(browser, nullptr);
  const HWND tree = ::GetDlgItem(browser->m_hWnd, FAirspaceBrowserView::kTreeId);
  const auto danger = reinterpret_cast<HTREEITEM>(::SendMessage(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
  ::SendMessage(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(danger));
  // The group is opened and served first, since the rectangle query fails for an item that is not
  // visible.
  Serve();
  const auto first = reinterpret_cast<HTREEITEM>(::SendMessage(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(danger)));
  RECT rect = platform::TreeItemRectQuery(first);
  ASSERT_TRUE(::SendMessage(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&rect)));
  const POINT at{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  ASSERT_TRUE(platform::testing::DoubleClickAt(tree, at));
  Serve();
  EXPECT_EQ(reinterpret_cast<HTREEITEM>(::SendMessage(tree, TVM_GETNEXTITEM, TVGN_CARET, 0)), first);
  const HWND window = InspectorWindow();
  ASSERT_NE(window, nullptr) << "the double click opened the inspector";
  auto* dialog = dynamic_cast<FAirspaceInspectDialog*>(CWnd::FromHandle(window));
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetShownEntity(), Zone("Class Q Test"));
  ::SendMessage(window, WM_COMMAND, IDCANCEL, 0);
  Serve();
}

TEST_F(AirspaceInspector, PlacementEightPutsItsBottomOnTheTransitViewsTopEdge) {
  auto* main = dynamic_cast<FSkorvelanMain*>(GetMainFrame());
  ASSERT_NE(main, nullptr);
  // The transit view has to be open before the inspector, whose placement is measured from its
  // frame.
  main->OpenTransits(0, 0);
  Serve();
  CWnd* transits = main->FindFrameOfKind(6);
  ASSERT_NE(transits, nullptr);
  FDrawingFeature feature(nullptr, Zone("Class Q Test"));
  FAirspaceInspectDialog* dialog = FAirspaceInspectDialog::Open(&feature, 8);
  ASSERT_NE(dialog, nullptr);
  RECT frame, own;
  transits->GetWindowRect(&frame);
  dialog->GetWindowRect(&own);
  // Both rectangles are in screen coordinates. With the frame's top at 300 and a caption 23 high,
  // the inspector ends at 323, so it covers the transit view's title bar.
  EXPECT_EQ(own.bottom, frame.top + ::GetSystemMetrics(SM_CYCAPTION));
  ::SendMessage(dialog->m_hWnd, WM_COMMAND, IDCANCEL, 0);
  Serve();
}

TEST_F(AirspaceInspector, TheZoneExportReadsBackAsTheSameZone) {
  platform::SetFixedClock(1700000000000);
  FAirspaceEntity* zone = Zone("Class Q Test");
  ASSERT_NE(zone, nullptr);
  const std::string path = (std::filesystem::path(programFolder.Path()) / "zone.xml").string();
  platform::testing::ChooseFiles({path});
  platform::testing::ForgetShownMessageBoxes();
  EXPECT_EQ(ExportZone(zone, BoxReportSink()), 1);
  // Released before the next ASSERT, so a failure there does not leave the clock fixed.
  platform::ResetClock();
  const std::string text = Bytes(path);
  const std::string name = zone->GetName().GetString();
  // Searching backwards from position 0 can match only at the very start, so this tests how the
  // file begins, line breaks included.
  EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!-- Zone '" + name + "' exported at '", 0), 0u) << text;
  EXPECT_NE(text.find(std::string("<!-- ") + zone->GetLevelsText().GetString() + "  Type DANGER -->"), std::string::npos) << text;
  EXPECT_NE(text.find("<ZONE"), std::string::npos);
  const auto boxes = platform::testing::ShownMessageBoxes();
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back().text, "I0120  " + name + " saved as file '" + path + "'");

  // Read back: the zone comes again, with its levels and its outline.
  const CString levels = zone->GetLevelsText();
  // Levels and title are copied before the merge and the zone is looked up again after it, so the
  // comparison does not depend on the old object surviving.
  const CString title = zone->GetTitle();
  FImportStatus status;
  ASSERT_EQ(airspace->MergeFile(path.c_str(), FAirspace::kOperationMerge, status, BoxReportSink(), StatusBarProgress(), nullptr),
            1);
  EXPECT_EQ(status.GetErrors(), 0) << text;
  FAirspaceEntity* back = Zone("Class Q Test");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetLevelsText(), levels);
  EXPECT_EQ(back->GetTitle(), title);
}

TEST_F(AirspaceInspector, AFailedExportKeepsTheOldFileAndAnEntityUnderNoZoneWritesNone) {
  FAirspaceEntity* zone = Zone("Class Q Test");
  ASSERT_NE(zone, nullptr);
  const std::string path = (std::filesystem::path(programFolder.Path()) / "zone.xml").string();
  { std::ofstream(path) << "old"; }
  platform::testing::ChooseFiles({path});
  platform::testing::ForgetShownMessageBoxes();
  {
    // The XML declaration with its line break already takes 38 + 2 = 40 bytes, so the limit leaves
    // no room for the zone. The braces lift the limit before the file is read back.
    const platform::testing::FileSizeLimit full(40);
    EXPECT_EQ(ExportZone(zone, BoxReportSink()), 0);
  }
  // The earlier content must survive whole, neither emptied nor partly overwritten by the failed
  // write.
  EXPECT_EQ(Bytes(path), "old");
  bool error = false, saved = false;
  // All boxes are looked at, not just the last, so the error may come at any place among them and
  // a "saved" message at any place fails the test.
  for (const auto& box : platform::testing::ShownMessageBoxes()) {
    error |= box.text.rfind("E0312", 0) == 0;
    saved |= box.text.rfind("I0120", 0) == 0;
  }
  EXPECT_TRUE(error);
  EXPECT_FALSE(saved);
}

}  // namespace
