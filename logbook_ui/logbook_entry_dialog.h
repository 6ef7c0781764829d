#pragma once
// FLogbookEntryDialog: one logbook entry created (mode 0, templated on the given entry or the
// logbook's last one and filled from the current flight and task) or corrected (mode 1). Save
// validates the fields and hands the entry to the logbook: inserted in date order, or replacing
// the record it was read from; the dialog then ends with 10172.
#include <memory>

#include "logbook_ui/logbook_time_window.h"
#include "ui/combo_box.h"
#include "ui/date_wnd.h"
#include "ui/decimal_wnd.h"
#include "ui/dialog.h"
#include "ui/integer_element.h"

class CFlight;
class FLogbook;
class FLogbookEntry;
class FLogbookDocument;
class FTask;

class FLogbookEntryDialog : public FDialog {
 public:
  static constexpr UINT kTemplateId = 107;
  static constexpr int kSaveId = 10172;
  enum : int {
    kDateId = 289, kFlightCountId = 128, kDurationId = 279, kDistanceId = 290, kCrewCapacityId = 138,
    kInstructingId = 273, kGliderTypeId = 374, kGliderNumberId = 376, kLaunchSiteId = 1239,
    kLaunchTypeId = 137, kTaskNameId = 140, kFlightFileId = 357, kNotesId = 152, kSelectFileId = 129,
    kClearFileId = 127
  };
  enum { kNewEntry = 0, kEditEntry = 1 };

  // The dialog owns the entry until Save hands it to the logbook. An edited entry is stored over
  // the record number it was read from; the program hands in its
  // logbook.
  FLogbookEntryDialog(std::unique_ptr<FLogbookEntry> entry, int mode, CWnd* parent, LONG recordNumber = 0,
                      FLogbook* logbook = nullptr);
  ~FLogbookEntryDialog() override;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnSave();
  void OnCrewCapacityChanged();
  void OnNotes();
  void OnSelectFlightFile();
  void OnClearFlightFile();

  // A copy of the logbook's last entry with its texts, or an empty entry.
  std::unique_ptr<FLogbookEntry> MakeNewEntry() const;
  // The entry made new and filled from the flight and task (either may be null).
  void FillFromCurrentFlight(FLogbookDocument* document, CFlight* flight, const FTask* task);

  FLogbookEntry* GetEntry() const { return entry_.get(); }
  FLogbookTimeWindow& GetDurationField() { return duration_; }
  CDateWnd& GetDateField() { return date_; }
  CDecimalWnd& GetDistanceField() { return distance_; }

 private:
  void ShowEntry();
  void MarkChanged();
  void ShowFlightFile(const CString& path);
  // The trimmed text of the combo box, stored; W0221 and false when empty.
  bool AcceptText(int id, CString& text, const char* fieldName);

  int mode_;
  std::unique_ptr<FLogbookEntry> entry_;
  LONG recordNumber_;
  FLogbook* logbook_;
  CDateWnd date_;
  CIntegerElement flightCount_;
  FLogbookTimeWindow duration_;
  CDecimalWnd distance_;
  FComboBox crewCapacity_;
  FComboBox gliderType_;
  FComboBox gliderNumber_;
  FComboBox launchSite_;
  FComboBox launchType_;
  CString taskName_;
  CString gliderNumberText_;
  CString gliderTypeText_;
  CString launchSiteText_;
  CString crewCapacityText_;
  CString launchTypeText_;
  int instructing_ = 0;
  CString flightCountText_;
};
