#pragma once
// A chart of the test's program folder on 29 May 2016 at 14:30 (UTC), bulletins written by the
// test with the file date it gives, and the summary that ends every merge answered and read.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "airspace/airspace_definition_sets.h"
#include "notam_ui/notam_summary_dialog.h"
#include "notam/notam_test_support.h"
#include "platform/core/clock.h"
#include "platform/testing/modal_script.h"
#include "platform/win/command_ids.h"
#include "platform/win/control_messages.h"
#include "platform/win/window.h"

class NotamSourceTest : public NotamAirspaceTest {
 protected:
  using Lines = std::vector<std::string>;
  // 29 May 2016 14:30:00 UTC.
  static constexpr std::int64_t kNow = 1464532200000;
  static constexpr std::int64_t kDay = 86400000;

  void SetUp() override {
    NotamAirspaceTest::SetUp();
    platform::SetFixedTimeZone(0);
    platform::SetFixedClock(kNow);
    UseChart();
  }
  void TearDown() override {
    NotamAirspaceTest::TearDown();
    platform::ResetClock();
  }

  // The bulletin's lines in a file last written at the time given (milliseconds since 1970).
  std::string Bulletin(const Lines& lines, std::int64_t written = kNow, const std::string& name = "bulletin.txt") {
    const std::string path = programFolder.File(name);
    {
      std::ofstream out(path, std::ios::binary);
      for (const std::string& line : lines) out << line << "\r\n";
    }
    SetWritten(path, written);
    return path;
  }
  static void SetWritten(const std::string& path, std::int64_t milliseconds) {
    const auto system = std::chrono::system_clock::time_point(std::chrono::milliseconds(milliseconds));
    std::filesystem::last_write_time(path, std::chrono::file_clock::from_sys(system));
  }
  // A bulletin holding NOTAMs of these names (a blank name: one without its number).
  static Lines NotamLines(const Lines& names) {
    Lines lines{"Narrative Bulletin EGTT", "PIB includes NOTAM", "PERIOD: 16/05/29 TO 16/05/30", "----"};
    for (const std::string& name : names) {
      lines.emplace_back("Q) EGTT/QRDCA/IV/BO/W/000/050/5130N00030W005");
      lines.emplace_back("PARACHUTING " + name);
    }
    return lines;
  }

  // The next summary is read and closed.
  void ReadNextSummary() {
    summaryRows.clear();
    summaryShown = false;
    platform::testing::WhenNextDialogStarts([this](HWND dialog) {
      summaryShown = true;
      HWND list = ::GetDlgItem(dialog, FNotamSummaryDialog::kCounts);
      for (LRESULT i = 0; i < ::SendMessage(list, LB_GETCOUNT, 0, 0); ++i) {
        char row[256] = {};
        ::SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(row));
        summaryRows.emplace_back(row);
      }
      return IDCANCEL;
    });
  }

  std::string Line(FDefinitionMap& map, const char* name) const { return map.GetValue(name).GetString(); }
  FDefinitionMap& Status() { return Airspace().GetNotamStatusMap(); }
  FDefinitionMap& Archive() { return Airspace().GetNotamArchiveMap(); }
  // The file's lines after its audit line, in file order.
  Lines FileBody(const std::string& name) const {
    Lines lines;
    std::ifstream in(RefdataFile(name), std::ios::binary);
    std::string line;
    for (bool first = true; std::getline(in, line); first = false) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (!first) lines.push_back(line);
    }
    return lines;
  }
  std::string AuditLine(const std::string& name) const {
    std::ifstream in(RefdataFile(name), std::ios::binary);
    std::string line;
    std::getline(in, line);
    return line;
  }
  std::vector<std::string> NotamNames() {
    std::vector<std::string> names;
    for (const FAirspaceZone* zone : Zones())
      if (zone && zone->GetType() == airspace_types::kNotam) names.emplace_back(zone->GetName().GetString());
    return names;
  }
  // The bulletin heading the airspace keeps.
  Lines HeadingTexts() {
    Lines texts;
    const FStringList& heading = Airspace().GetNotamStatusTexts();
    for (POSITION pos = heading.GetHeadPosition(); pos;) texts.emplace_back(heading.GetNext(pos).GetString());
    return texts;
  }
  std::string Setting(const char* key) const { return manager->ReadChartString(key, "").GetString(); }

  Lines summaryRows;
  bool summaryShown = false;
};
