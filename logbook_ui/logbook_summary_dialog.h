#pragma once
// FLogbookSummaryDialog: the pilot's flights, hours:minutes and distance as solo, instructing and
// second pilot, and their total, over the logbook's records 1 to a limit. It only displays.
#include "logbook_ui/logbook_time_window.h"
#include "ui/decimal_wnd.h"
#include "ui/dialog.h"

class FLogbook;

class FLogbookSummaryDialog : public FDialog {
 public:
  static constexpr UINT kTemplateId = 1080;
  static constexpr int kRows = 4;
  // Per row solo, instructing, second pilot, total: the count, time and distance items.
  static constexpr int kCountIds[kRows] = {1122, 1125, 1128, 1131};
  static constexpr int kTimeIds[kRows] = {1123, 1126, 1129, 1132};
  static constexpr int kDistanceIds[kRows] = {1124, 1127, 1130, 1133};

  // The program hands in its logbook.
  FLogbookSummaryDialog(LONG recordLimit, CWnd* parent, FLogbook* logbook = nullptr);

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;

  FLogbookTimeWindow& GetTimeField(int row) { return times_[row]; }

 private:
  LONG recordLimit_;
  FLogbook* logbook_;
  FLogbookTimeWindow times_[kRows];
  CDecimalWnd distances_[kRows];
  CString countTexts_[kRows];
};
