/*
 * Lets the pilot choose what a statistics report covers, and turns that choice into filters and
 * field lists. LoadSelection fills the controls from the profile, with the logbook's own dates and
 * values as fallback; OnOK writes them back and keeps copies. The getters and BuildFilters rely on
 * those copies, so they are meant to be called after OK, when the window has gone. The report kind
 * alone decides the split, group and value fields.
 */
#include "logbook_ui/statistics_selection_dialog.h"

#include "foundation/dword_option.h"
#include "foundation/pointer_list.h"
#include "foundation/profile_map.h"
#include "foundation/string_option.h"
#include "logbook/logbook.h"
#include "logbook/logbook_entry.h"
#include "logbook/logbook_field_ids.h"
#include "logbook/report_filter.h"
#include "logbook/report_kinds.h"
#include "graphics/application.h"
#include "messages/str_build.h"
#include "platform/win/command_ids.h"
#include "platform/win/control_messages.h"
#include "ui/string_ids.h"

namespace {

constexpr char kStatisticsSection[] = "STATISTICS";
constexpr char kUndefinedDateDigits[] = "00000000";

FStringOption StatisticsSetting(const char* key) { return FStringOption(kStatisticsSection, key, CString()); }

FFlagOption PreviousExperienceFlag() { return FFlagOption("STATISTICS,Flags,0,1"); }

// The stored date, else the fallback's digits.
FDate StoredDate(const FStringList& dates, int index, const CString& fallback) {
  // A missing or empty item is read as zeros, which give no defined date. For "00000000,20150630",
  // index 0 yields the fallback and index 1 yields 30 June 2015.
  const CString digits = index < dates.GetCount() && !dates.GetAt(index).IsEmpty() ? dates.GetAt(index) : kUndefinedDateDigits;
  const FDate date = FDate::FromTextAndPicture(digits, CString());
  return date.IsDefined() ? date : FDate::FromTextAndPicture(fallback, CString());
}

// The entry of exactly that text, else the fallback entry.
void SelectExactText(FComboBox& box, const CString& text, int fallback = 0) {
  // Compares whole entries: a stored "KE" does not select "KEK".
  for (int k = 0; k < box.GetCount(); ++k) {
    if (box.GetEntryText(k) == text) {
      box.SetCurSel(k);
      return;
    }
  }
  box.SetCurSel(fallback);
}

}  // namespace

FStatisticsSelectionDialog::FStatisticsSelectionDialog(CWnd* parent, FLogbook* logbook)
    : FDialog(kTemplateId, parent), logbook_(logbook) {
  OnCommandId(kPreviousExperienceId, [this] { OnPreviousExperience(); });
  OnCommandId(kDefaultButton, [this] { OnDefault(); });
}

FStatisticsSelectionDialog::~FStatisticsSelectionDialog() = default;

BOOL FStatisticsSelectionDialog::OnInitDialog() {
  // Must come before LoadSelection, which uses the logbook without a test.
  if (!logbook_) {
    CloseDialog();
    return TRUE;
  }
  FDialog::OnInitDialog();
  glider_.SubclassItem(kGliderId, this);
  site_.SubclassItem(kSiteId, this);
  report_.SubclassItem(kReportId, this);
  LoadSelection();
  // FALSE tells Windows to keep the focus that LoadSelection has set.
  return FALSE;
}

void FStatisticsSelectionDialog::LoadSelection() {
  const FStringList dates = StatisticsSetting("Dates").GetList();
  const FDate start = StoredDate(dates, 0, logbook_->GetFirstEntryDate());
  const FDate end = StoredDate(dates, 1, logbook_->GetLastEntryDate());
  // OnDefault runs this method again on an open dialog; the date fields are then already attached
  // and only take new dates.
  if (startField_.m_hWnd) {
    startField_.SetDate(&start);
    endField_.SetDate(&end);
  } else {
    startField_.SubclassItem(kStartDateId, this, &start);
    endField_.SubclassItem(kEndDateId, this, &end);
  }
  LoadFilterList(glider_, logbook_->GetGliderNumbers(), StatisticsSetting("GliderNumber").GetValue());
  LoadFilterList(site_, logbook_->GetLaunchSites(), StatisticsSetting("Site").GetValue());
  LoadReports(FFullReportList(), StatisticsSetting("Report").GetValue());
  if (PreviousExperienceFlag().IsSet())
    CheckButton(kPreviousExperienceId);
  else
    UncheckButton(kPreviousExperienceId);
  // Called directly so that the start field and the report list match the tick just set. It needs
  // the reports loaded first, as it reads the selected one.
  OnPreviousExperience();
  startField_.FocusFirstElement(FALSE);
}

void FStatisticsSelectionDialog::LoadFilterList(FComboBox& box, FStringList texts, const CString& stored) {
  // With KEK and R7 in the logbook the box has three entries, so the fallback index is 2, "< all
  // >".
  texts.Append(StrLoad(kIdsAllPorts));
  box.LoadStringList(texts, CString());
  // Nothing stored, or a glider or site no longer in the logbook: every flight counts.
  SelectExactText(box, stored, box.GetCount() - 1);
}

void FStatisticsSelectionDialog::LoadReports(const FItemList& kinds, const CString& selection) {
  report_.LoadItemList(kinds, CString());
  SelectExactText(report_, selection);
}

void FStatisticsSelectionDialog::OnPreviousExperience() {
  // Read before the list is replaced, so a report found in both lists stays selected.
  const CString current = report_.GetText();
  if (IsButtonChecked(kPreviousExperienceId)) {
    startField_.Disable();
    LoadReports(FSummaryReportList(), current);
  } else {
    startField_.Enable();
    LoadReports(FFullReportList(), current);
  }
}

void FStatisticsSelectionDialog::OnDefault() {
  if (FApplication* app = GetApplication(); app && app->GetProfile()) app->GetProfile()->ClearSection(kStatisticsSection);
  // With the section cleared the settings read as empty, so the period, glider, site and report
  // fall back to their defaults.
  LoadSelection();
  // Gives the default role back to OK, so that Enter confirms the selection.
  EnableAndMakeDefault(IDOK);
}

void FStatisticsSelectionDialog::OnOK() {
  start_ = startField_.GetDate();
  end_ = endField_.GetDate();
  // Leaves before anything is stored. An undefined start is let through, since it stands for an
  // open beginning.
  if (!end_.IsDefined()) return;
  StatisticsSetting("Dates").SetValue(start_.GetDigits() + "," + end_.GetDigits());
  // The texts are cached while the controls exist; FDialog::OnOK comes last because it ends the
  // dialog.
  glider_.UpdateCache();
  site_.UpdateCache();
  StatisticsSetting("GliderNumber").SetValue(glider_.GetText());
  StatisticsSetting("Site").SetValue(site_.GetText());
  report_.UpdateCache();
  StatisticsSetting("Report").SetValue(report_.GetText());
  PreviousExperienceFlag().Set(IsButtonChecked(kPreviousExperienceId));
  FDialog::OnOK();
}

CString FStatisticsSelectionDialog::GetReportName() const { return report_.GetText(); }

int FStatisticsSelectionDialog::GetReportKind() const { return static_cast<int>(report_.GetSelectedValue()); }

FIntegerList FStatisticsSelectionDialog::GetSplitFields() const { return GetReportSplitFields(GetReportKind()); }

int FStatisticsSelectionDialog::GetGroupField() const { return GetReportGroupField(GetReportKind()); }

FIntegerList FStatisticsSelectionDialog::GetValueFields() const { return GetReportValueFields(GetReportKind()); }

std::unique_ptr<FObjectList> FStatisticsSelectionDialog::BuildFilters() const {
  auto filters = std::make_unique<FObjectList>();
  // Both dates are added even when undefined, so start and end keep indexes 0 and 1.
  filters->Add(new FFilter(FFilter::kOnOrAfter, start_));
  filters->Add(new FFilter(FFilter::kOnOrBefore, end_));
  // Must be the same string that LoadFilterList appends, or "< all >" would be taken for a glider
  // number or site.
  const CString all = StrLoad(kIdsAllPorts);
  if (glider_.GetText() != all) filters->Add(new FFilter(FFilter::kFieldEquals, LogbookFieldId::kGliderNumber, glider_.GetText()));
  if (site_.GetText() != all) filters->Add(new FFilter(FFilter::kFieldEquals, LogbookFieldId::kLaunchSite, site_.GetText()));
  if (IsInstructingReport(GetReportKind()))
    filters->Add(new FFilter(FFilter::kFlagsInclude, static_cast<LONG>(FLogbookEntry::kInstructing)));
  return filters;
}
