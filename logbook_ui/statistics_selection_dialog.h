#pragma once
// FStatisticsSelectionDialog (template 194): the period, glider number, launch site and report
// kind of a logbook statistics report, remembered in the profile section "STATISTICS". With
// "Previous Experience" ticked the period starts at the beginning of the logbook and only the
// summaries are offered. After OK has ended it, the dialog object still answers the report's
// name, fields and filters from the values it kept.
#include <memory>

#include "foundation/date.h"
#include "foundation/integer_list.h"
#include "ui/combo_box.h"
#include "ui/date_wnd.h"
#include "ui/dialog.h"

class FItemList;
class FLogbook;
class FObjectList;

class FStatisticsSelectionDialog : public FDialog {
 public:
  static constexpr UINT kTemplateId = 194;
  enum : int {
    kStartDateId = 277, kEndDateId = 278, kPreviousExperienceId = 1138, kGliderId = 376, kSiteId = 1239,
    kReportId = 275
  };

  // The program hands in its logbook.
  explicit FStatisticsSelectionDialog(CWnd* parent = nullptr, FLogbook* logbook = nullptr);
  ~FStatisticsSelectionDialog() override;

  // Closes at once without a logbook.
  BOOL OnInitDialog() override;
  // An undefined end date keeps the dialog open; otherwise the selection is stored.
  void OnOK() override;
  void OnPreviousExperience();
  // Forgets the stored selection and shows the defaults.
  void OnDefault();
  // Fills the controls from the profile.
  void LoadSelection();

  CString GetReportName() const;
  int GetReportKind() const;
  FIntegerList GetSplitFields() const;
  int GetGroupField() const;
  FIntegerList GetValueFields() const;
  // Start and end of the period, the glider and site unless "< all >", instructing flights for
  // the instructing reports.
  std::unique_ptr<FObjectList> BuildFilters() const;

  const FDate& GetStartDate() const { return start_; }
  const FDate& GetEndDate() const { return end_; }
  CDateWnd& GetStartField() { return startField_; }
  CDateWnd& GetEndField() { return endField_; }

 private:
  // The texts with "< all >" last, the stored one selected (the first when it is not there).
  void LoadFilterList(FComboBox& box, FStringList texts, const CString& stored);
  void LoadReports(const FItemList& kinds, const CString& selection);

  FLogbook* logbook_;  // not owned
  CDateWnd startField_;
  CDateWnd endField_;
  FDate start_;
  FDate end_;
  FComboBox glider_;
  FComboBox site_;
  FComboBox report_;
};
