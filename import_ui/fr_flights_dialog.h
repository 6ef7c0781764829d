#pragma once
// FFRFlightsDialog: the recorder window's first page (template 1139). It lists the flights the
// recorder holds, each under the short IGC name it will be saved as, and downloads the selected
// ones into a folder the pilot picks, offering each for import. A run of downloads that an
// import interrupts (the pilot views the flight) goes on when the window is restored.
#include <vector>

#include "foundation/string_map.h"
#include "import_ui/fr_modeless_dialog.h"
#include "ui/option_controls.h"
#include "ui/list_ctrl.h"

class FFRFlightsDialog : public FFRModelessDialog {
 public:
  explicit FFRFlightsDialog(FFlightRecorderView* view);
  ~FFRFlightsDialog() override = default;

  BOOL OnInitDialog() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void Refresh() override { DownloadFlights(); }

  void OnTransfer();
  // False when the pilot cancelled the folder browser.
  BOOL AskDownloadFolder();
  void DownloadFlights();

  const CString& GetDownloadFolder() const { return folder_; }
  // 0 when nothing is pending, else 1 + the row of the next flight to download.
  int GetPendingRow() const { return pendingRow_; }
  FListCtrl& GetList() { return list_; }

  static constexpr UINT kTemplateId = 1139;
  static constexpr int kListId = 1194;
  static constexpr int kSecureId = 1293;
  static constexpr int kTransferId = 1196;

 private:
  void EnableTransfer();

  FListCtrl list_;
  FCheckboxOption secure_;
  CString folder_;
  int pendingRow_ = 0;
};

// The short IGC names of the recorder's flights, by their header maps in directory order:
// flights of one date are counted 1, 2, ... (a flight whose header failed is counted for none),
// and a name given before in the list gets a numeric suffix, so no download overwrites another.
void NameRecorderFlights(std::vector<FStringMap>& headers);
