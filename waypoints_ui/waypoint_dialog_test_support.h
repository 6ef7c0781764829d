/*
 * Builds a working chart on disk for each test and offers helpers that type into, click on and
 * read a dialog by its window handle. SetUp goes from the outside in: the chart definition is
 * written and loaded first, then a table file is filled, entered in the chart's settings and
 * loaded through the manager. Each step needs the one before, as the waypoint setting belongs to
 * the current chart and the file must exist when it is loaded. A modal dialog is driven by steps
 * queued before it opens, a modeless one directly.
 */
#pragma once
// The waypoint dialogs' tests: the document's current chart "Wales" (Mercator) from the chart
// manager, its waypoint file "club.wpt" with Lasham (LSH, number 12) and Membury (MEM), and
// dialogs run through the harness with the test's steps.
#include <functional>
#include <memory>
#include <string>

#include "charts/flight_chart_manager.h"
#include "foundation/profile_map.h"
#include "geo/projection.h"
#include "platform/testing/main_window_stand_in.h"
#include "platform/testing/message_pump.h"
#include "platform/testing/modal_script.h"
#include "platform/win/command_ids.h"
#include "platform/win/control_messages.h"
#include "platform/win/dialog.h"
#include "ui/coordinate_wnds.h"
#include "ui/window_helpers.h"
#include "waypoints_ui/waypoint_record_dialog.h"
#include "waypoints_ui/waypoint_test_support.h"

class WaypointDialogTest : public WaypointTableTest {
 protected:
  void SetUp() override {
    WaypointTableTest::SetUp();
    main = std::make_unique<platform::testing::MainWindowStandIn>();
    document.SetCurrentChart(nullptr);
    // The same 2 stands in the chart definition below; the corners fit the chart only while both
    // name one projection.
    const FProjection* mercator = app.FindProjection(2);
    // The corners span 51 to 53 north and 5 to 3 west, so both waypoints, at 52.2, -4.1 and 52.5,
    // -3.5, lie on the chart.
    const FGridPoint sw = mercator->GeoToGrid(FGeoPoint(51, -5));
    const FGridPoint ne = mercator->GeoToGrid(FGeoPoint(53, -3));
    // Cuts the fraction off towards zero: 1234.9 becomes 1234 and -1234.9 becomes -1234.
    auto number = [](double v) { return std::to_string(static_cast<long long>(v)); };
    const std::string width = number(ne.GetX() - sw.GetX()), height = number(ne.GetY() - sw.GetY());
    WriteFile("Charts.ini", "[Wales]\r\nDefinition = Wales,2,(" + number(sw.GetX()) + "," + number(sw.GetY()) +
                                "),(0,0)," + width + "," + height + "," + width + "," + height + ",3072,3072\r\n\r\n");
    app.GetProfile()->WriteString("CHART", "Selection", "Wales");
    document.SetChartManager(&manager);
    ASSERT_TRUE(manager.Load());
    {
      // The block ends this table's life before the manager loads the same file.
      std::unique_ptr<FWaypoints> table = NewTable();
      CWaypointRecord lasham = Record("Lasham", "LSH", 52.2, -4.1);
      lasham.SetNumber("12");
      lasham.SetDescription("Grass\nrunway 09/27");
      lasham.SetElevation("186");
      ASSERT_TRUE(table->AddRecord(&lasham, 0));
      CWaypointRecord membury = Record("Membury", "MEM", 52.5, -3.5);
      ASSERT_TRUE(table->AddRecord(&membury, 0));
    }
    manager.WriteChartString("Waypoints", programFolder.File("club.wpt").c_str());
    manager.LoadWaypoints();
    ASSERT_NE(Table(), nullptr);
    TakeBoxes();
  }
  void TearDown() override {
    // The manager is a member of this fixture and goes before the document does, so the document
    // must drop its pointer first.
    document.SetChartManager(nullptr);
    main.reset();
    WaypointTableTest::TearDown();
  }

  FWaypoints* Table() { return document.GetChartWaypoints(); }
  FWaypoint Stored(const char* name) {
    // An unknown name gives an undefined waypoint instead of stopping the test.
    std::unique_ptr<CWaypointRecord> record = Table()->GetRecordByName(name, TRUE);
    return record ? record->GetWaypoint() : FWaypoint();
  }
  // The dialog runs with the test's steps once it is shown; Cancel ends it when they did not.
  template <typename D>
  static int Run(D& dialog, std::function<void(HWND)> steps) {
    // Queued beforehand, because DoModal returns only when the dialog has ended.
    platform::testing::WhenNextDialogStarts([steps](HWND window) {
      steps(window);
      return IDCANCEL;
    });
    return static_cast<int>(dialog.DoModal());
  }
  static std::string Caption(HWND window) { return GetWindowTextOrEmpty(window).str(); }
  static std::string Text(HWND dialog, int id) { return GetWindowTextOrEmpty(::GetDlgItem(dialog, id)).str(); }
  static void Type(HWND dialog, int id, const char* text) { ::SetWindowText(::GetDlgItem(dialog, id), text); }
  static void Click(HWND dialog, int id) {
    ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
  }
  template <typename Field>
  static Field& FieldOf(HWND dialog, int id) {
    // FromHandlePermanent gives the dialog's own field object, never a temporary wrapper, so the
    // cast can find its real class.
    auto* field = dynamic_cast<Field*>(CWnd::FromHandlePermanent(::GetDlgItem(dialog, id)));
    EXPECT_NE(field, nullptr);
    return *field;
  }
  // As the pilot's typing reports it: the value changes, then the field tells the dialog.
  static void TypeLatitude(HWND dialog, double latitude) {
    auto& field = FieldOf<CLatitudeWnd>(dialog, FWaypointEditDialog::kLatitudeId);
    field.SetLatitude(latitude);
    field.OnElementChanged(CCoordinateWnd::kDegreesElement);
    platform::testing::ProcessPendingMessages();
  }
  static void TypeEasting(HWND dialog, double metres) {
    auto& field = FieldOf<CGridEastWnd>(dialog, FWaypointEditDialog::kEastingId);
    field.SetValue(metres);
    field.OnElementChanged(0);
    platform::testing::ProcessPendingMessages();
  }
  static bool Enabled(HWND dialog, int id) { return ::IsWindowEnabled(::GetDlgItem(dialog, id)); }
  // IsWindowVisible also asks the parents: in a hidden dialog this is false for a shown control
  // too.
  static bool Visible(HWND dialog, int id) { return ::IsWindowVisible(::GetDlgItem(dialog, id)); }
  // The id is in the low word; the high word only flags that there is a default button.
  static LONG DefaultButton(HWND dialog) { return LOWORD(::SendMessage(dialog, DM_GETDEFID, 0, 0)); }
  FChart* Chart() { return document.GetCurrentChart(); }

  // The main window the dialogs place themselves on; it records what they post.
  std::unique_ptr<platform::testing::MainWindowStandIn> main;
  // Takes just the path at construction, before SetUp has written the file; Load comes after that.
  FFlightChartManager manager{programFolder.File("Charts.ini").c_str()};
};

