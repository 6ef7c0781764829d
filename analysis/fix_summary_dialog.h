#pragma once
// FFixSummaryDialog: the fixes page of the Flight Summary: the fix count, the take-off and
// landing fixes with their times, the duration between them, the date and where the flight
// came from. Nothing on it is applied to the flight.
#include <memory>

#include "ui/tabbed_dialog.h"

class CDateWnd;
class FEdit;
class FFieldEdit;

class FFixSummaryDialog : public FTabModeless {
 public:
  static constexpr UINT kTemplateId = 1254;
  enum : UINT {
    kFixCountId = 1037, kTakeOffFixId = 261, kTakeOffTimeId = 124, kLandingFixId = 125,
    kLandingTimeId = 126, kDurationId = 128, kDateId = 325, kSourceId = 377, kImportedId = 379
  };

  // Creates the page's window; "FixSmryDlg:Cstr:E001" when that fails.
  explicit FFixSummaryDialog(CWnd* owner);
  ~FFixSummaryDialog() override;

  BOOL OnInitDialog() override;
  void Fill();

 private:
  std::unique_ptr<FEdit> edits_[6];
  std::unique_ptr<CDateWnd> date_;
  std::unique_ptr<FFieldEdit> source_;
  std::unique_ptr<FFieldEdit> imported_;
};

// The page's window made from its template, reporting the site given when that fails.
void CreateSummaryPage(FTabModeless* page, CWnd* owner, const char* site);
