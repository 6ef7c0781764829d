/*
 * Shows one logbook entry for making or editing and stores it on Save. A new entry starts from the
 * logbook's last one and is filled from the current flight and task; an edited one is handed in.
 * ShowEntry carries the entry into the fields, and OnSave reads them back, checks them and gives
 * the logbook a copy. Notes and the flight-file link change the dialog's own entry at once, but
 * reach the logbook only through OnSave. The entry's distance is in kilometres, the distance
 * field's in metres.
 */
#include "logbook_ui/logbook_entry_dialog.h"

#include <algorithm>
#include <cmath>

#include "analysis/performance.h"
#include "analysis/thermal_analysis.h"
#include "charts/string_ids.h"
#include "flight_ui/active_flight_document.h"
#include "flight/flight.h"
#include "flight/flight_document.h"
#include "flight/flight_fix.h"
#include "flight/string_ids.h"
#include "foundation/date.h"
#include "foundation/digit_picture.h"
#include "foundation/file_type_ids.h"
#include "foundation/string_list.h"
#include "logbook/logbook.h"
#include "logbook_ui/active_logbook_document.h"
#include "logbook/logbook_entry.h"
#include "logbook_ui/logbook_notes_dialog.h"
#include "logbook/string_ids.h"
#include "geo/waypoint.h"
#include "messages/title_case.h"
#include "platform/win/command_ids.h"
#include "platform/win/control_messages.h"
#include "tasks_ui/active_task.h"
#include "tasks/task.h"
#include "ui/path_prompts.h"

namespace {

// The record's 16-bit duration.
constexpr LONG kLongestDuration = 65535;

FStringList Choices(const char* texts) { return FStringList::SplitAtChar(texts, ',', FALSE); }

// The text after the label up to the end of its line, trimmed; empty when there is no label.
CString TextAfterLabel(const CString& text, const CString& label) {
  // For the label "Type:" and the text "Type:  LS4" followed by a line break, the value runs from
  // 5 to 10 and is trimmed to "LS4". The first occurrence of the label counts.
  const int at = text.Find(label);
  if (at < 0) return CString();
  const int start = at + label.GetLength();
  int end = start;
  while (end < text.GetLength() && text[end] != '\r' && text[end] != '\n') ++end;
  CString value = text.Mid(start, end - start);
  value.Trim();
  return value;
}

// Minutes from take-off to landing, rounded half away from zero, over midnight.
LONG FlightMinutes(CFlight& flight) {
  // From 23:50:00 to 00:20:30 the difference is -84570 seconds; adding a day gives 1830, or 30.5
  // minutes, which rounds to 31.
  LONG seconds = flight.GetRangeEndFix().GetFixTime().GetSeconds() - flight.GetRangeStartFix().GetFixTime().GetSeconds();
  if (seconds < 0) seconds += 24 * 3600;
  return static_cast<LONG>(std::lround(seconds / 60.0));
}

// Metres between the climbs of the flight's thermal analysis; 0 without one.
double DistanceFlown(const CFlight& flight) {
  const FThermalAnalysesList* analyses = flight.GetThermalAnalysesList();
  // Only the head of the list is looked at. A missing list, an empty one or a head of another type
  // all end as a null pointer and so as 0.
  const auto* analysis = analyses ? dynamic_cast<const FThermalAnalysis*>(analyses->GetHeadOrNull()) : nullptr;
  return analysis ? analysis->GetDistanceFlown() : 0;
}

}  // namespace

FLogbookEntryDialog::FLogbookEntryDialog(std::unique_ptr<FLogbookEntry> entry, int mode, CWnd* parent,
                                         LONG recordNumber, FLogbook* logbook)
    : FDialog(kTemplateId, parent),
      mode_(mode),
      entry_(std::move(entry)),
      recordNumber_(recordNumber),
      logbook_(logbook),
      date_(kElementReportsChange),
      flightCount_(kElementStandAlone, 65535, 1),
      duration_(kElementReportsChange, kElementReportsChange),
      distance_(kElementReportsChange, kElementReportsChange) {
  OnCommandId(kSaveId, [this] { OnSave(); });
  OnCommandId(kNotesId, [this] { OnNotes(); });
  OnCommandId(kSelectFileId, [this] { OnSelectFlightFile(); });
  OnCommandId(kClearFileId, [this] { OnClearFlightFile(); });
  // These fields report a change under their plain command id. The text fields and combo boxes
  // send notification codes instead, which OnCommand sorts out.
  for (int id : {kDateId, kDurationId, kDistanceId, kInstructingId}) OnCommandId(id, [this] { MarkChanged(); });
}

FLogbookEntryDialog::~FLogbookEntryDialog() = default;

std::unique_ptr<FLogbookEntry> FLogbookEntryDialog::MakeNewEntry() const {
  // The unique_ptr deletes what GetLastEntry returns, so that must be an object handed over to the
  // caller, not one the logbook still holds.
  std::unique_ptr<FLogbookEntry> last(logbook_ ? logbook_->GetLastEntry(TRUE) : nullptr);
  return last ? std::move(last) : std::make_unique<FLogbookEntry>(0);
}

BOOL FLogbookEntryDialog::OnInitDialog() {
  FDialog::OnInitDialog();
  crewCapacity_.SubclassItem(kCrewCapacityId, this);
  gliderType_.SubclassItem(kGliderTypeId, this);
  gliderNumber_.SubclassItem(kGliderNumberId, this);
  launchSite_.SubclassItem(kLaunchSiteId, this);
  launchType_.SubclassItem(kLaunchTypeId, this);
  if (mode_ == kEditEntry) {
    // Editing needs an entry from the caller; without one the dialog closes before ShowEntry would
    // use it.
    if (!entry_) {
      CloseDialog();
      return TRUE;
    }
  } else {
    PrefixTitle(kIdsNewWord);
    const FFlightDocument* flights = GetFlightDocument();
    FillFromCurrentFlight(GetLogbookDocument(), flights ? flights->GetCurrentFlight() : nullptr, GetCurrentTask());
  }
  ShowEntry();
  SetLimitText(kGliderTypeId, 24);
  SetLimitText(kGliderNumberId, 6);
  SetLimitText(kLaunchSiteId, 24);
  SetLimitText(kTaskNameId, 48);
  // ShowEntry has only set the member texts; this writes them into the controls. Crew capacity and
  // launch type are not part of the exchange, so they are selected by text afterwards, once their
  // lists are loaded.
  UpdateData(FALSE);
  crewCapacity_.SelectByText(crewCapacityText_);
  launchType_.SelectByText(launchTypeText_);
  if (mode_ == kEditEntry) {
    // Save stays off until something changes. This comes after the fields are filled, because
    // writing text into an edit control can send EN_CHANGE, which would switch Save on again.
    DisableAndSwitchDefault(kSaveId, IDCANCEL);
    FocusItem(IDCANCEL);
  } else {
    EnableAndMakeDefault(kSaveId);
    date_.FocusFirstElement(FALSE);
  }
  // FALSE tells Windows that the focus has been set here and must not be moved to the first
  // control.
  return FALSE;
}

// Document, flight and task may each be null; what they cannot supply stays as the reset entry has
// it, except the notes, which are emptied without a flight.
void FLogbookEntryDialog::FillFromCurrentFlight(FLogbookDocument* document, CFlight* flight, const FTask* task) {
  if (!entry_) entry_ = MakeNewEntry();
  entry_->ResetForNewEntry();
  if (flight) {
    if (document) document->QuerySaveImportedFlight();
    // Read after the question about saving, so that the flags reflect its outcome. A flight whose
    // import is still unsaved gets no link to a file.
    const bool unsavedImport = (flight->GetModifiedFlags() & kModifiedFixData) != 0;
    if (flight->GetDate().IsDefined()) entry_->SetDateDigits(flight->GetDate().GetDigits());
    // Capped because the record holds the duration in 16 bits; a larger number would not fit.
    entry_->SetDuration(std::min(FlightMinutes(*flight), kLongestDuration));
    CString number = flight->GetGliderIdentifier(0);
    number.Trim();
    // An empty identifier must not wipe out a number the entry already has; the glider type below
    // is treated the same way.
    if (!number.IsEmpty()) entry_->SetGliderNumber(number);
    const CString type = TextAfterLabel(flight->GetHeaderText(), TitleFromId(kIdsHeaderGliderType) + ":");
    if (!type.IsEmpty()) entry_->SetGliderType(type);
    if (!unsavedImport) entry_->SetFlightFile(flight->GetFilePath());
    if (const FPerformance* performance = flight->GetPerformance())
      entry_->SetDistance(performance->GetAchievedDistance() / 1000.0);
  }
  // The launch site from the task's start, else from the site the flight took off at.
  const FFlightDocument* flights = GetFlightDocument();
  // A task needs at least two points to count, here and for its name and distance below.
  const CString site = task && task->GetPointCount() >= 2 ? task->GetWaypoint(0).GetName()
                       : flight && flights                 ? flight->FindTakeOffSiteName(*flights)
                                                           : CString();
  if (!site.IsEmpty()) {
    // Only the first word of the name is kept: "LASHAM AIRFIELD" is cut to "LASHAM" before the
    // title casing.
    const int blank = site.Find(' ');
    entry_->SetLaunchSite(StrTitleCase(blank < 0 ? site : site.Left(blank), CString(), CString()));
  }
  if (task && task->GetPointCount() >= 2) {
    entry_->SetTaskName(task->GetName());
    // The flight's achieved distance goes first; the task's length is used only while the entry
    // still has 0. Metres become kilometres: 312500 gives 312.5.
    if (entry_->GetDistance() == 0) entry_->SetDistance(task->GetDistance() / 1000.0);
  } else if (flight && entry_->GetDistance() == 0) {
    // Without a task the pilot still flew somewhere: the ground the thermal analysis covered.
    entry_->SetDistance(DistanceFlown(*flight) / 1000.0);
  }
  entry_->SetNotes(flight ? flight->GetHeaderText() : CString());
}

// Needs entry_ to be set. It attaches the compound fields with their values and prepares the
// member texts, so it has to run before UpdateData(FALSE).
void FLogbookEntryDialog::ShowEntry() {
  const FDate date = entry_->GetDate();
  date_.SubclassItem(kDateId, this, &date);
  flightCountText_ = FormatByPicture(entry_->GetFlightCount(), "99999");
  flightCount_.SubclassItemWithValue(kFlightCountId, this, static_cast<int>(entry_->GetFlightCount()));
  duration_.Subclass(kDurationId, this, entry_->GetDuration());
  // The field works in metres: 312.5 in the entry becomes 312500 here, and OnSave divides by 1000
  // again.
  distance_.SubclassItemWithValue(kDistanceId, this, entry_->GetDistance() * 1000.0);
  gliderNumberText_ = entry_->GetGliderNumber();
  gliderTypeText_ = entry_->GetGliderType();
  launchSiteText_ = entry_->GetLaunchSite();
  launchTypeText_ = entry_->GetLaunchType();
  crewCapacityText_ = entry_->GetCrewCapacity();
  taskName_ = entry_->GetTaskName();
  ShowFlightFile(entry_->GetFlightFile());
  instructing_ = entry_->IsInstructing() ? 1 : 0;
  // P2 and instructing exclude each other. The box is shown unticked and disabled, and as OnSave
  // reads the box, a flag stored with P2 is dropped at the next save.
  if (crewCapacityText_ == CString("P2")) {
    instructing_ = 0;
    EnableItem(kInstructingId, FALSE);
  }
  // The order counts: OnCrewCapacityChanged takes index 0 for P1 and index 1 for P2.
  crewCapacity_.LoadStringList(Choices("P1,P2"), CString());
  if (logbook_) {
    gliderType_.LoadStringList(logbook_->GetGliderTypes(), CString());
    gliderNumber_.LoadStringList(logbook_->GetGliderNumbers(), CString());
    launchSite_.LoadStringList(logbook_->GetLaunchSites(), CString());
  }
  launchType_.LoadStringList(Choices("A,W,M,B,S"), CString());
}

// The control is for display only; the path itself stays in the entry and is not read back from
// the window.
void FLogbookEntryDialog::ShowFlightFile(const CString& path) { SetStaticTextFitted(kFlightFileId, path, FALSE); }

void FLogbookEntryDialog::DoDataExchange(CDataExchange* dx) {
  DDX_Text(dx, kTaskNameId, taskName_);
  DDX_Text(dx, kGliderNumberId, gliderNumberText_);
  DDX_Text(dx, kGliderTypeId, gliderTypeText_);
  DDX_Text(dx, kLaunchSiteId, launchSiteText_);
  DDX_Check(dx, kInstructingId, instructing_);
  DDX_Text(dx, kFlightCountId, flightCountText_);
}

void FLogbookEntryDialog::MarkChanged() { EnableAndMakeDefault(kSaveId); }

BOOL FLogbookEntryDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const WORD code = HIWORD(wParam);
  // Handled here in full, including the change mark, and not passed on to the base class. The
  // edits below are marked and still passed on.
  if (id == kCrewCapacityId && code == CBN_SELCHANGE) {
    OnCrewCapacityChanged();
    return TRUE;
  }
  const bool edited = ((id == kTaskNameId || id == kFlightCountId) && code == EN_CHANGE) ||
                      ((id == kGliderTypeId || id == kGliderNumberId || id == kLaunchSiteId) &&
                       (code == CBN_SELCHANGE || code == CBN_EDITCHANGE)) ||
                      (id == kLaunchTypeId && code == CBN_SELCHANGE);
  if (edited) MarkChanged();
  return FDialog::OnCommand(wParam, lParam);
}

void FLogbookEntryDialog::OnCrewCapacityChanged() {
  // With no selection the index is neither 0 nor 1, and the instructing box stays as it is.
  if (crewCapacity_.GetCurSel() == 0) {
    EnableItem(kInstructingId, TRUE);
  } else if (crewCapacity_.GetCurSel() == 1) {
    UncheckButton(kInstructingId);
    EnableItem(kInstructingId, FALSE);
  }
  MarkChanged();
}

bool FLogbookEntryDialog::AcceptText(int id, CString& text, const char* fieldName) {
  return ValidateMinLength(text, fieldName, id, 1) != 0;
}

// Each check that fails returns with the dialog still open. Fields before it are already in
// entry_, but the logbook receives nothing until all checks have passed.
void FLogbookEntryDialog::OnSave() {
  if (!entry_) return;
  // Fetches the typed texts into the members first, since the checks below work on those and not
  // on the controls.
  UpdateData(TRUE);
  const FDate date = date_.GetDate();
  if (!date.IsDefined()) return;
  entry_->SetDateDigits(date.GetDigits());
  entry_->SetFlightCount(flightCount_.GetValue());
  // The longest duration that can be stored is 65535 minutes, or 1092:15.
  entry_->SetDuration(std::min(duration_.GetMinutes(), kLongestDuration));
  entry_->SetCrewCapacity(crewCapacity_.GetText());
  // Clears just the instructing bit and sets it again if the box is ticked, so the record's other
  // flags survive.
  const LONG flags = entry_->GetRecordFlags() & ~FLogbookEntry::kInstructing;
  entry_->SetRecordFlags(IsButtonChecked(kInstructingId) ? flags | FLogbookEntry::kInstructing : flags);
  if (!AcceptText(kGliderTypeId, gliderTypeText_, "GLIDER TYPE")) return;
  entry_->SetGliderType(gliderTypeText_);
  if (!AcceptText(kGliderNumberId, gliderNumberText_, "GLIDER NUMBER")) return;
  entry_->SetGliderNumber(gliderNumberText_);
  if (!AcceptText(kLaunchSiteId, launchSiteText_, "LAUNCH PLACE")) return;
  entry_->SetLaunchSite(launchSiteText_);
  entry_->SetLaunchType(launchType_.GetText());
  entry_->SetTaskName(taskName_);
  entry_->SetDistance(distance_.GetValue() / 1000.0);
  if (logbook_) {
    // The logbook takes a copy: when it cannot be written (its message is shown) the dialog
    // stays open with the pilot's entry.
    auto stored = std::make_unique<FLogbookEntry>(*entry_);
    BOOL saved = FALSE;
    // A new entry is inserted. An edited one replaces the record whose number the caller gave;
    // with a number of 0 the logbook has only the entry itself to go by.
    if (mode_ == kNewEntry)
      saved = logbook_->InsertEntry(std::move(stored));
    else if (recordNumber_ > 0)
      saved = logbook_->ReplaceEntryAt(recordNumber_, std::move(stored));
    else
      saved = logbook_->ReplaceEntry(std::move(stored));
    if (!saved) return;
  }
  // Without a logbook the changes end up in entry_ alone, and the dialog still closes as saved.
  EndDialog(kSaveId);
}

void FLogbookEntryDialog::OnNotes() {
  // The notes dialog gets a pointer to the entry's own text, so there is nothing to copy back;
  // only its OK counts as a change.
  if (entry_ && FLogbookNotesDlg(&entry_->NotesText(), this, 1).DoModal() == IDOK) MarkChanged();
}

void FLogbookEntryDialog::OnSelectFlightFile() {
  const CString path = FInputProfilePrompt("LogbookRepair", kFileTypeFlight, kIdsSelectFlightToOpen, CString()).GetPath();
  // An empty path means that no file was chosen, and the present link stays.
  if (path.IsEmpty() || !entry_) return;
  entry_->SetFlightFile(path);
  ShowFlightFile(path);
  MarkChanged();
}

void FLogbookEntryDialog::OnClearFlightFile() {
  if (!entry_) return;
  // The stored link's text is emptied when the entry is written.
  entry_->SetFlightFile(CString());
  ShowFlightFile(CString());
  MarkChanged();
}
