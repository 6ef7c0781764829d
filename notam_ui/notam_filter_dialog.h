#pragma once
// NOTAMs > Filter: the modal "NOTAM Filter" dialog with the pages "Limits" (area, dates, times,
// ceiling) and "Q Code" (blocked categories and criteria), which read and write the filter's six
// settings of the current chart. Saving from either page saves both (the Q-code page only once
// it has been opened) and ends the dialog with the Save button's id; the filter then runs.
#include "ui/check_list_box.h"
#include "ui/coordinate_wnds.h"
#include "ui/date_picker.h"
#include "ui/tabbed_dialog.h"

class FAirspace;

// The filter dialog, then, after a save, the filter with the views told and the summary.
void FilterNotams(FAirspace* airspace);

class FNOTAMFilterModeless : public FTabModeless {
 public:
  static constexpr int kSaveId = 10172;
  static constexpr int kDefaultId = 113;
  FNOTAMFilterModeless(UINT templateId, CWnd* owner, const CString& title);
  virtual void Save() {}
  virtual void OnDefault() {}
};

class FNOTAMLimitsDialog : public FNOTAMFilterModeless {
 public:
  static constexpr UINT kTemplateId = 1235;
  static constexpr int kChart = 1306, kNorth = 1300, kSouth = 1301, kEast = 1302, kWest = 1303;
  static constexpr int kAnyDate = 1309, kFromDate = 277, kToDate = 278;
  static constexpr int kAnyTime = 1307, kFromTime = 279, kToTime = 280;
  static constexpr int kUnlimited = 1308, kCeiling = 129;
  explicit FNOTAMLimitsDialog(CWnd* owner);
  ~FNOTAMLimitsDialog() override;
  BOOL OnInitDialog() override;
  void Save() override;
  void OnDefault() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void EnableControls();
  void SetArea(double north, double south, double east, double west);
  CLatitudeWnd north_, south_;
  CLongitudeWnd east_, west_;
  FDatePicker fromDate_, toDate_;
  FTimePicker fromTime_, toTime_;
};

class FNOTAMQCodeDialog : public FNOTAMFilterModeless {
 public:
  static constexpr UINT kTemplateId = 1236;
  static constexpr int kCategories = 1298, kCriteria = 1299;
  explicit FNOTAMQCodeDialog(CWnd* owner);
  ~FNOTAMQCodeDialog() override;
  BOOL OnInitDialog() override;
  void Save() override;
  void OnDefault() override;

 private:
  FCheckListbox categories_, criteria_;
};

class FNOTAMFilterDialog : public FTabOwnerDialog {
 public:
  static constexpr UINT kTemplateId = 1233;
  explicit FNOTAMFilterDialog(CWnd* parent);
  ~FNOTAMFilterDialog() override;
  BOOL OnInitDialog() override;
  void OnTabSelChange(NMHDR* header, LRESULT* result) override;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  FNOTAMLimitsDialog* limits_ = nullptr;
  FNOTAMQCodeDialog* qCode_ = nullptr;
  BOOL qCodeOpened_ = FALSE;
};
