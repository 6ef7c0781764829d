#pragma once
// The statistics tests: a logbook file of entries with every field a report reads, the
// program's dictionary (column headings and width samples), and queries over that logbook.
#include <fstream>
#include <memory>
#include <string>

#include "foundation/pointer_list.h"
#include "foundation/profile_map.h"
#include "logbook_ui/logbook_dialog_test_support.h"
#include "logbook/logbook_field_ids.h"
#include "logbook/logbook_query_result.h"
#include "logbook/logbook_test_support.h"
#include "logbook/report_filter.h"
#include "logbook/report_kinds.h"
#include "shell/skorvelan_dictionary.h"
#include "ui/status_bar_progress.h"

// An entry of the date and glider type, with a number, site, launch, crew capacity and flags.
inline std::unique_ptr<FLogbookEntry> ReportEntry(const char* date, const char* type, const char* crew,
                                                   LONG flights = 1, LONG minutes = 60, double km = 0.0,
                                                   const char* number = "KEK", const char* site = "Lasham",
                                                   const char* launch = "W", LONG flags = 0) {
  auto entry = MakeEntry(date, type, flights, minutes, km);
  entry->SetCrewCapacity(crew);
  entry->SetGliderNumber(number);
  entry->SetLaunchSite(site);
  entry->SetLaunchType(launch);
  entry->SetRecordFlags(flags);
  return entry;
}

class StatisticsTest : public LogbookDialogTest {
 protected:
  void SetUp() override {
    LogbookDialogTest::SetUp();
    started_.app.SetDictionary(std::make_unique<FSkorvelanDictionary>());
    UseProfile("");
  }
  void UseProfile(const std::string& text) {
    std::ofstream(dir_.File("profile.ini"), std::ios::binary | std::ios::trunc) << text;
    auto profile = std::make_shared<FProfileMap>();
    ASSERT_TRUE(profile->Load(dir_.File("profile.ini").c_str(), FALSE));
    started_.app.SetProfile(profile);
  }
  // The stored setting, "<absent>" when the key is not there.
  std::string Setting(const char* key) const {
    const FProfileMap* profile = started_.app.GetProfile();
    return profile->HasKey("STATISTICS", key) ? profile->GetString("STATISTICS", key, CString()).str() : "<absent>";
  }
  void Add(std::unique_ptr<FLogbookEntry> entry) { ASSERT_TRUE(logbook_->InsertEntry(std::move(entry))); }

  // The query of the report kind over the logbook with the filters given (taken over).
  std::unique_ptr<FLogbookQueryResult> Query(int kind, FObjectList& filters) {
    FFullReportList kinds;
    return std::make_unique<FLogbookQueryResult>(GetReportSplitFields(kind), GetReportGroupField(kind),
                                                 GetReportValueFields(kind), filters, kinds.GetNameById(kind),
                                                 logbook_.get(), StatusBarProgress());
  }
  // The query over the period (either date may be "00000000").
  std::unique_ptr<FLogbookQueryResult> Query(int kind, const char* start, const char* end) {
    FObjectList filters;
    filters.Add(new FFilter(FFilter::kOnOrAfter, FDate::FromTextAndPicture(start, CString())));
    filters.Add(new FFilter(FFilter::kOnOrBefore, FDate::FromTextAndPicture(end, CString())));
    if (IsInstructingReport(kind)) filters.Add(new FFilter(FFilter::kFlagsInclude, 1L));
    return Query(kind, filters);
  }
};
