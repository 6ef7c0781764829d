// The instrument panel over a real flight: its readings at chosen times checked against the
// flight's own B records, the clipboard text, and its pixels. The task readings:
// tests/panel_task_readings_test.cpp.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <numbers>
#include <string>

#include <gtest/gtest.h>

#include "analysis/performance.h"
#include "analysis/thermal_result.h"
#include "flight/fix_cursor.h"
#include "flight/flight.h"
#include "flight_ui/flight_colours.h"
#include "flight/flight_fix.h"
#include "flight/flight_list.h"
#include "foundation/colour_list.h"
#include "foundation/index_range.h"
#include "foundation/profile_map.h"
#include "foundation/string_list.h"
#include "graphics/application.h"
#include "platform/core/clock.h"
#include "platform/win/clipboard.h"
#include "replay/instrument_clam_window.h"
#include "replay/instrument_cluster_window.h"
#include "replay/instrument_look.h"
#include "replay/panel_clock_window.h"
#include "replay/panel_frame.h"
#include "replay/replay_control.h"
#include "shell/tool_manager.h"
#include "tests/barograph_test_support.h"
#include "tests/panel_test_support.h"

namespace {

const std::filesystem::path kLasham = SKORVELAN_SOURCE_DIR "/data/sample_flight_lasham.igc";

TEST_F(Panel, ReadingsAtTheReplayTimeAreThoseOfTheFlightsFixes) {
  if (!std::filesystem::exists(kLasham)) FAIL() << "no staged sample flight";
  const std::map<LONG, Record> records = ReadRecords(kLasham);
  CFlight* flight = Import(kLasham);
  ASSERT_NE(flight, nullptr);
  OpenPanel();
  ChooseUnit("Height", "1");  // metres
  ChooseUnit("Vario", "1");   // metres per second

  const double offset = flight->GetAltitudeOffset();
  // Climbing off the launch, high on a glide, and late in the flight.
  for (const LONG t : {10 * 3600 + 41 * 60 + 41, 12 * 3600 + 5 * 60 + 10, 14 * 3600 + 30 * 60}) {
    SCOPED_TRACE(t);
    ASSERT_TRUE(records.count(t) && records.count(t - 30) && records.count(t - 1));
    ReplayTo(t);
    const Record& now = records.at(t);
    const Record& before = records.at(t - 30);
    FPanelAltimeterWnd& altimeter = Clam().GetAltimeter();
    const double altitude = altimeter.GetAltitude().GetValue() - offset;
    const bool pressure = std::abs(altitude - now.pressure) < 0.5;
    EXPECT_TRUE(pressure || std::abs(altitude - now.gps) < 0.5) << altitude;
    const double climb = pressure ? (now.pressure - before.pressure) / 30.0 : (now.gps - before.gps) / 30.0;
    EXPECT_NEAR(altimeter.GetVario().GetValue(), climb, 1e-6);
    EXPECT_EQ(altimeter.GetAltitude().GetUnitText(), "m");

    // Track into the fix from the previous record, flat-earth bearing; the chart's grid
    // north is within a degree of true north here.
    const Record& previous = records.at(t - 1);
    const double dx = (now.longitude - previous.longitude) * std::cos(now.latitude * std::numbers::pi / 180);
    const double dy = now.latitude - previous.latitude;
    if (std::hypot(dx, dy) * 111000 > 15) {
      const double bearing = std::fmod(std::atan2(dx, dy) * 180 / std::numbers::pi + 360, 360);
      const double track = Clam().GetAirspeed().GetTrack().GetValue();
      EXPECT_NEAR(std::remainder(track - bearing, 360.0), 0, 6) << track << " " << bearing;
    }
    const double airspeed = Clam().GetAirspeed().GetAirspeed().GetValue();
    EXPECT_GE(airspeed, 0);
    EXPECT_LT(airspeed, 80);

    const FFlightFix& fix = Clam().GetFixWindow().GetFix();
    EXPECT_EQ(fix.GetFixTime().GetSeconds(), t);
    EXPECT_NEAR(fix.GetPosition().GetLatitude(), now.latitude, 1e-6);
    EXPECT_NEAR(fix.GetPosition().GetLongitude(), now.longitude, 1e-6);
    EXPECT_EQ(panel->GetClock()->GetTime().GetSeconds(), t);
    // The result box shows the thermal analysis's result over the fix.
    if (const FThermalResult* result = altimeter.GetResult()) {
      EXPECT_LE(result->GetIndexRange().GetLow(), static_cast<DWORD>(fix.GetRecordNumber()));
      EXPECT_GE(result->GetIndexRange().GetHigh(), static_cast<DWORD>(fix.GetRecordNumber()));
    }
  }
  // No task performance: the task readings stay 0.
  EXPECT_EQ(Clam().GetPerformance().GetTaskDistance().GetValueText(), "0.0");
  EXPECT_EQ(Clam().GetPerformance().GetTaskSpeed().GetValueText(), "0.0");
}

TEST_F(Panel, ReadingsFollowTheChosenUnits) {
  if (!std::filesystem::exists(kLasham)) FAIL() << "no staged sample flight";
  Import(kLasham);
  OpenPanel();
  FPanelReadingWnd& altitude = Clam().GetAltimeter().GetAltitude();
  altitude.SetValue(1000);
  ChooseUnit("Height", "1");
  EXPECT_EQ(altitude.GetValueText(), "1000");
  EXPECT_EQ(altitude.GetReadingLine(), "Altitude,1000 m");
  ChooseUnit("Height", "0");
  EXPECT_EQ(altitude.GetValueText(), "3281");  // 1000 × 3.2808 by "99990"
  EXPECT_EQ(altitude.GetUnitText(), "ft");
  FPanelReadingWnd& distance = Clam().GetPerformance().GetTaskDistance();
  distance.SetValue(123456);
  EXPECT_EQ(distance.GetReadingLine(), "Task Distance,123.5 km");
  FPanelReadingWnd& track = Clam().GetAirspeed().GetTrack();
  track.SetValue(87.6);
  EXPECT_EQ(track.GetReadingLine(), "Track,88 ");
}

TEST_F(Panel, EveryFurtherFlightGetsAClusterAndAClickedLabelMakesItsFlightCurrent) {
  if (!std::filesystem::exists(kLasham)) FAIL() << "no staged sample flight";
  CFlight* first = Import(kLasham);
  // A second glider 100 m above the first, as another file.
  const std::filesystem::path higher = programFolder.File("higher.igc");
  {
    std::ifstream in(kLasham);
    std::ofstream out(higher, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.rfind("HFGIDGLIDERID:", 0) == 0) line = "HFGIDGLIDERID:G-HIGH";
      if (line.size() >= 35 && line[0] == 'B') {
        char altitudes[32];
        std::snprintf(altitudes, sizeof altitudes, "%05d%05d", std::stoi(line.substr(25, 5)) + 100,
                      std::stoi(line.substr(30, 5)) + 100);
        line.replace(25, 10, altitudes);
      }
      out << line << "\r\n";
    }
  }
  document.RunImport(higher.string().c_str(), FSkorvelanDoc::kImportAdd);
  Hints();
  FFlightList& flights = *document.GetFlightList();
  ASSERT_EQ(flights.GetCount(), 2);
  ASSERT_EQ(flights.GetFlightAt(0), first);
  CFlight* second = flights.GetFlightAt(1);
  OpenPanel();
  ChooseUnit("Height", "1");
  FInstrumentScrollWindow& scroll = *panel->GetScrollWindow();
  ASSERT_EQ(scroll.GetClusterCount(), 1);
  EXPECT_EQ(scroll.GetCluster(0)->GetNumber(), 0);
  EXPECT_EQ(scroll.GetCluster(0)->GetText(), "Instrument Cluster 0");

  const LONG t = 12 * 3600 + 5 * 60 + 10;
  ReplayTo(t);
  EXPECT_EQ(scroll.GetCluster(0)->GetFlight(), second);
  const double below = Clam().GetAltimeter().GetAltitude().GetValue();
  const double above = scroll.GetCluster(0)->GetInstruments().altimeter.GetAltitude().GetValue();
  EXPECT_NEAR(above - below, 100 + second->GetAltitudeOffset() - first->GetAltitudeOffset(), 1e-6);
  if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
    platform::testing::SaveWindowPng(panel->m_hWnd, std::string(folder) + "/panel_two.png");

  // A click on the clam's flight label: the other flight becomes current.
  FPanelAltimeterWnd& altimeter = Clam().GetAltimeter();
  const FPoint label = altimeter.GetLabelRect().Centre();
  altimeter.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(label.x, label.y));
  Hints();
  platform::testing::ProcessPendingMessages();
  EXPECT_EQ(document.GetCurrentFlight(), second);
  EXPECT_EQ(scroll.GetCluster(0)->GetFlight(), first);
  // The cluster's label makes its own flight current again; a click beside it does nothing.
  FPanelAltimeterWnd& other = scroll.GetCluster(0)->GetInstruments().altimeter;
  other.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(other.GetResultBox().left + 3, 3));
  Hints();
  platform::testing::ProcessPendingMessages();
  EXPECT_EQ(document.GetCurrentFlight(), second);
  other.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(label.x, label.y));
  Hints();
  platform::testing::ProcessPendingMessages();
  EXPECT_EQ(document.GetCurrentFlight(), first);

  // Closing the second flight: its cluster and instruments let go of it at once, so a click on
  // its label changes nothing, and the next synchronisation removes the cluster.
  ASSERT_EQ(scroll.GetCluster(0)->GetFlight(), second);
  document.RemoveFlight(second, FALSE);
  EXPECT_EQ(scroll.GetCluster(0)->GetFlight(), nullptr);
  EXPECT_EQ(other.GetFlight(), nullptr);
  other.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(label.x, label.y));
  platform::testing::ProcessPendingMessages();
  EXPECT_EQ(document.GetCurrentFlight(), first);
  document.UpdateAllViews(nullptr, 32, nullptr);
  EXPECT_EQ(scroll.GetClusterCount(), 0);
}

TEST_F(Panel, ARunningReplayShowsItsTimeAndAPausedOneTheSelectedOrPointedFix) {
  if (!std::filesystem::exists(kLasham)) FAIL() << "no staged sample flight";
  CFlight* flight = Import(kLasham);
  OpenPanel();
  const LONG selected = 11 * 3600;
  const FFixCursor fix(flight, At(selected));
  // Selected once the replay runs: a selection made before it would be its range.
  ReplayTo(12 * 3600);
  document.GetFlightList()->SelectFix(FFlightFix(fix));
  document.UpdateAllViews(nullptr, 42, flight);
  EXPECT_EQ(panel->GetClock()->GetTime().GetSeconds(), 12 * 3600);  // running: the replay's time

  document.GetReplayControl()->TogglePause();
  document.UpdateAllViews(nullptr, 42, flight);
  EXPECT_EQ(panel->GetClock()->GetTime().GetSeconds(), selected);
  EXPECT_EQ(Clam().GetFixWindow().GetFix().GetFixTime().GetSeconds(), selected);

  // A pointed fix shows its own time.
  const FFlightFix pointed(FFixCursor(flight, At(13 * 3600)));
  document.UpdateAllViews(nullptr, 41, const_cast<FFlightFix*>(&pointed));
  EXPECT_EQ(panel->GetClock()->GetTime().GetSeconds(), 13 * 3600);
}

TEST_F(Panel, TheClockShowsMidnightAndTodayWithoutAFlightOrTime) {
  OpenPanel();
  panel->SetPanelTime(FTime());
  EXPECT_EQ(panel->GetClock()->GetTime().GetSeconds(), 0);
  const FToday today;
  EXPECT_EQ(panel->GetClock()->GetDate().GetDay(), today.GetDay());
  EXPECT_TRUE(panel->GetClock()->GetReadingLine().str().ends_with(",0:00:00")) << panel->GetClock()->GetReadingLine();
  // Without a current flight the instruments stand on no fix, and nothing is copied.
  EXPECT_EQ(Clam().GetFixWindow().GetFix().GetRecordNumber(), 0);
  EXPECT_EQ(panel->GetReadingsText(), "");
}

TEST_F(Panel, CopyPutsTheClockAndEveryReadingOnTheClipboard) {
  if (!std::filesystem::exists(kLasham)) FAIL() << "no staged sample flight";
  Import(kLasham);
  OpenPanel();
  ChooseUnit("Height", "1");
  ReplayTo(12 * 3600 + 5 * 60 + 10);
  document.UpdateAllViews(nullptr, 54, nullptr);
  ASSERT_TRUE(::OpenClipboard(nullptr));
  HANDLE data = ::GetClipboardData(CF_TEXT);
  ASSERT_NE(data, nullptr);
  const CString text(static_cast<const char*>(platform::GlobalLock(data)));
  platform::GlobalUnlock(data);
  ::CloseClipboard();
  FStringList lines;
  lines.Append(panel->GetClock()->GetReadingLine());
  Clam().GetReadingLines(lines);
  ASSERT_EQ(lines.GetCount(), 7);
  EXPECT_EQ(text, lines.JoinWith("\r\n"));
  EXPECT_EQ(lines.GetHead(), "Clock,14/06/26,12:05:10");
  EXPECT_TRUE(text.str().find("\r\nAltitude,") != std::string::npos) << text;
  EXPECT_TRUE(text.str().find("\r\nVariometer,") != std::string::npos) << text;
}

TEST_F(Panel, ThePanelIsDrawnInTheFlightsColourOnTheInstrumentColours) {
  if (!std::filesystem::exists(kLasham)) FAIL() << "no staged sample flight";
  CFlight* flight = Import(kLasham);
  OpenPanel();
  ReplayTo(12 * 3600 + 5 * 60 + 10);
  if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
    platform::testing::SaveWindowPng(panel->m_hWnd, std::string(folder) + "/panel.png");
  const platform::testing::WindowSnapshot shot = platform::testing::SnapshotWindow(panel->m_hWnd);
  const FRect reading = Clam().GetAltimeter().GetAltitude().GetRectRelativeTo(panel);
  // The reading's corner is its background; its figures are in the flight's colour.
  EXPECT_EQ(shot.At(reading.left + 1, reading.bottom - 2), kReadingBackground);
  const COLORREF colour = FlightColours(*flight).GetHeadRGB();
  int inColour = 0;
  for (LONG y = reading.top; y < reading.bottom; ++y)
    for (LONG x = reading.left + reading.Size().x / 2; x < reading.right; ++x) inColour += shot.At(x, y) == colour;
  EXPECT_GT(inColour, 20);
  const FRect altimeter = Clam().GetAltimeter().GetRectRelativeTo(panel);
  EXPECT_EQ(shot.At(altimeter.left + 1, altimeter.top + 1), kInstrumentBackground);
  // The glider's label: the sample flight's first track colour is the light cyan (128, 255, 255);
  // its box is each channel × 128 ÷ 255, at most 127, the identifier written on it in the colour.
  ASSERT_EQ(colour, RGB(128, 255, 255));
  FRect label = Clam().GetAltimeter().GetLabelRect();
  label.Offset(FPoint(altimeter.left, altimeter.top));
  EXPECT_EQ(shot.At(label.left, label.top), colour) << "the frame";
  EXPECT_EQ(shot.At(label.left + 2, label.top + 2), RGB(64, 127, 127)) << "the fill";
  int text = 0;
  for (LONG y = label.top + 2; y < label.bottom - 2; ++y)
    for (LONG x = label.left + 2; x < label.right - 2; ++x) text += shot.At(x, y) == colour;
  EXPECT_GT(text, 20) << "the identifier in the track colour";
}

}  // namespace
