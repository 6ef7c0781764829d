#pragma once
// The fix browser (File > Browse): the current flight's fixes, one row each with its number,
// time, position and height (the height with the flight's altitude offset).
#include "ui/table_dialog.h"

class CFlight;

class FFlightBrowser : public FRecordTableDialog {
 public:
  static constexpr UINT kTemplateId = 1190;

  explicit FFlightBrowser(CFlight* flight, CWnd* parent = nullptr);
  // Without a flight a logic error, and the dialog closes.
  BOOL OnInitDialog() override;

 private:
  CFlight* flight_;
};
