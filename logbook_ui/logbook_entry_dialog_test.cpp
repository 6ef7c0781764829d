// The entry dialog over a real logbook file: a new entry templated on the last one, the fields
// a Save requires, an edited entry stored over the record it came from, the notes dialog, and
// the hours:minutes field's description.
#include "logbook_ui/logbook_entry_dialog.h"

#include "analysis/flight_summary.h"
#include "analysis/thermal_flight_test_support.h"
#include "flight/flight.h"
#include "flight/flight_fix.h"
#include "foundation/date.h"
#include "foundation/test_files.h"
#include "foundation/time_of_day.h"
#include "logbook_ui/logbook_dialog_test_support.h"
#include "logbook_ui/logbook_notes_dialog.h"
#include "logbook/logbook_test_support.h"
#include "geo/waypoint.h"
#include "platform/testing/file_dialog_script.h"
#include "platform/testing/file_size_limit.h"
#include "platform/win/focus.h"
#include "tasks/task.h"
#include "tasks/task_control.h"
#include "tasks/task_entry.h"
#include "ui/ui_test_support.h"

using platform::testing::WhenNextDialogStarts;

namespace {

// Builds an entry with a value in each field the dialog edits except the flight file: 3 flights,
// 95 minutes and 42.5 km from MakeEntry, then the texts. None of these equals what a fresh entry
// shows (1 flight, 0:00, 0.0 km), so a test can tell a value carried over from one that was reset.
std::unique_ptr<FLogbookEntry> FullEntry(const char* date, const char* crew, LONG flags) {
  auto entry = MakeEntry(date, "ASK 21", 3, 95, 42.5);
  entry->SetGliderNumber("KEK");
  entry->SetLaunchSite("Lasham");
  entry->SetLaunchType("W");
  entry->SetCrewCapacity(crew);
  entry->SetRecordFlags(flags);
  entry->SetTaskName("Lasham - Didcot");
  entry->SetNotes("thermals to 5000 ft");
  return entry;
}

// Drives the modal dialog through scripts. A test registers a callback with WhenNextDialogStarts,
// then calls DoModal, which blocks until the callback has worked the controls. The callbacks
// return IDCANCEL as a fallback, so a DoModal result of 10172 proves that Save itself ended the
// dialog.
class LogbookEntryDialogTest : public LogbookDialogTest {
 protected:
  // Gives the C++ object behind the window handle, so a script can reach the fields and the entry.
  // The result is null for a window that is not this dialog class, and the callers use it
  // unchecked.
  static FLogbookEntryDialog* DialogOf(HWND dialog) {
    return dynamic_cast<FLogbookEntryDialog*>(CWnd::FromHandlePermanent(dialog));
  }
  // The record edited in the dialog (a copy with its texts) and stored over its number.
  int EditRecord(LONG recordNumber) {
    // GetRecordAt returns an object the caller owns, so it goes straight into a unique_ptr and on
    // into the dialog. The record number is passed separately because it decides where Save stores
    // the entry.
    return FLogbookEntryDialog(std::unique_ptr<FLogbookEntry>(logbook_->GetRecordAt(recordNumber, TRUE)),
                               FLogbookEntryDialog::kEditEntry, nullptr, recordNumber, logbook_.get())
        .DoModal();
  }
};

// Checks the split between what a new entry inherits from the last one and what starts afresh,
// first in the controls and then in the file after Save.
TEST_F(LogbookEntryDialogTest, ANewEntryIsTemplatedOnTheLastEntryAndSavedAfterIt) {
  ASSERT_TRUE(logbook_->InsertEntry(FullEntry("20260501", "P1", FLogbookEntry::kInstructing)));
  WhenNextDialogStarts([this](HWND dialog) {
    FLogbookEntryDialog* self = DialogOf(dialog);
    char caption[64] = {};
    GetWindowText(dialog, caption, sizeof caption);
    EXPECT_STREQ(caption, "New Logbook Entry");
    EXPECT_TRUE(Enabled(dialog, FLogbookEntryDialog::kSaveId));
    EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0) & 0xFFFF, FLogbookEntryDialog::kSaveId);
    EXPECT_EQ(GetFocus(), self->GetDateField().GetDayElement().m_hWnd);
    EXPECT_EQ(self->GetDateField().GetDate().GetDigits(), FToday().GetDigits());
    // The template had 3 flights, 95 minutes and 42.5 km. These belong to one day's flying, so
    // they restart at 1, 0:00 and 0.0, while the glider, site, launch and crew below are kept.
    EXPECT_EQ(ItemText(dialog, FLogbookEntryDialog::kFlightCountId).str(), "1");
    EXPECT_EQ(TimeText(self->GetDurationField()), "0:00");
    EXPECT_EQ(DecimalText(dialog, FLogbookEntryDialog::kDistanceId), "0.0");
    EXPECT_EQ(ItemText(dialog, FLogbookEntryDialog::kGliderTypeId).str(), "ASK 21");
    EXPECT_EQ(ItemText(dialog, FLogbookEntryDialog::kGliderNumberId).str(), "KEK");
    EXPECT_EQ(ItemText(dialog, FLogbookEntryDialog::kLaunchSiteId).str(), "Lasham");
    EXPECT_EQ(ItemText(dialog, FLogbookEntryDialog::kLaunchTypeId).str(), "W");
    EXPECT_EQ(ItemText(dialog, FLogbookEntryDialog::kCrewCapacityId).str(), "P1");
    // The tick survives because the template's crew capacity is P1; with P2 the box would be
    // cleared and disabled, as the editing test shows.
    EXPECT_TRUE(Ticked(dialog, FLogbookEntryDialog::kInstructingId));
    EXPECT_EQ(ItemText(dialog, FLogbookEntryDialog::kTaskNameId).str(), "");
    EXPECT_EQ(ItemText(dialog, FLogbookEntryDialog::kFlightFileId).str(), "");
    // The launch type list is filled with its five choices even though the field already shows the
    // template's value.
    EXPECT_EQ(SendMessage(GetDlgItem(dialog, FLogbookEntryDialog::kLaunchTypeId), CB_GETCOUNT, 0, 0), 5);
    SavePng(dialog, "logbook_entry_new.png");
    // 2 hours 5 minutes, stored as 2 * 60 + 5 = 125 minutes.
    TypeTime(self->GetDurationField(), "2", "05");
    Click(dialog, FLogbookEntryDialog::kSaveId);
    return IDCANCEL;
  });
  // A null entry in new mode makes the dialog build its own from the logbook passed here. The
  // script has to be registered before this call, since DoModal returns after the dialog has
  // closed.
  EXPECT_EQ(FLogbookEntryDialog(nullptr, FLogbookEntryDialog::kNewEntry, nullptr, 0, logbook_.get()).DoModal(), 10172);
  EXPECT_TRUE(Boxes().empty());
  // The checks read a logbook loaded again from disk, so they cover what Save wrote and not what
  // the open logbook holds in memory.
  const auto reloaded = Reloaded();
  ASSERT_EQ(reloaded->CountRecords(), 2);
  // Save inserts in date order, so the new entry is record 2 as long as today sorts after 1 May
  // 2026.
  std::unique_ptr<FLogbookEntry> saved(reloaded->GetRecordAt(2, TRUE));
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->GetDateDigits(), FToday().GetDigits());
  EXPECT_EQ(saved->GetFlightCount(), 1);
  EXPECT_EQ(saved->GetDuration(), 125);
  EXPECT_EQ(saved->GetDistance(), 0.0);
  EXPECT_EQ(saved->GetGliderType(), "ASK 21");
  EXPECT_EQ(saved->GetLaunchType(), "W");
  EXPECT_TRUE(saved->IsInstructing());
  // Task name and notes describe a single flight, so the template's texts must not reach the new
  // record.
  EXPECT_EQ(saved->GetTaskName(), "");
  EXPECT_EQ(saved->GetNotes(), "");
}

// A failed write must leave the dialog open with its entry intact, so that a second Save can
// succeed without anything being typed again.
TEST_F(LogbookEntryDialogTest, AnEntryThatCannotBeWrittenKeepsTheDialogOpen) {
  ASSERT_TRUE(logbook_->InsertEntry(FullEntry("20260501", "P1", FLogbookEntry::kInstructing)));
  int stillOpen = 0;
  WhenNextDialogStarts([&](HWND dialog) {
    {
      // A full disk (no write past the file's first bytes): the new entry's write fails, its
      // message is shown, the dialog stays.
      const platform::testing::FileSizeLimit full(64);
      // The limit object lives just for this block. Its destructor lifts the limit before the
      // second click, which therefore has room to write.
      Click(dialog, FLogbookEntryDialog::kSaveId);
    }
    // Recorded inside the script and checked after DoModal, because by then the window is gone
    // whether or not the first Save closed it.
    stillOpen = IsWindow(dialog) && IsWindowVisible(dialog) ? 1 : 0;
    Click(dialog, FLogbookEntryDialog::kSaveId);  // room again: saved
    return IDCANCEL;
  });
  EXPECT_EQ(FLogbookEntryDialog(nullptr, FLogbookEntryDialog::kNewEntry, nullptr, 0, logbook_.get()).DoModal(), 10172);
  EXPECT_EQ(stillOpen, 1);
  ASSERT_FALSE(Boxes().empty());
  // Comparing the first five characters pins the message number and leaves its wording free.
  EXPECT_EQ(Boxes().front().substr(0, 5), "E0312");
  // One record from the setup and one from the second Save: the failed attempt left no partial or
  // duplicate record behind.
  EXPECT_EQ(Reloaded()->CountRecords(), 2);
}

// The logbook is empty here, so there is no template and the three texts start out blank. Save
// stops at the first blank one, so four clicks are needed: three warnings, then the save.
TEST_F(LogbookEntryDialogTest, SaveRequiresGliderTypeNumberAndSiteInTurn) {
  WhenNextDialogStarts([](HWND dialog) {
    FLogbookEntryDialog* self = DialogOf(dialog);
    // One round of the loop: the warning Save must show, the control that must then have the
    // focus, and the text put into a control before the next round.
    struct Step {
      const char* box;
      int focused;
      int fill;
      const char* text;
    };
    // The rows follow the order in which Save checks the fields. The blanks around Discus are
    // deliberate: the saved record must hold the trimmed text.
    const Step steps[] = {
        {"W0221  Warning - 'GLIDER TYPE' must contain at least 1 character(s).", FLogbookEntryDialog::kGliderTypeId,
         FLogbookEntryDialog::kGliderTypeId, " Discus "},
        {"W0221  Warning - 'GLIDER NUMBER' must contain at least 1 character(s).",
         FLogbookEntryDialog::kGliderNumberId, FLogbookEntryDialog::kGliderNumberId, "D2"},
        {"W0221  Warning - 'LAUNCH PLACE' must contain at least 1 character(s).", FLogbookEntryDialog::kLaunchSiteId,
         FLogbookEntryDialog::kLaunchSiteId, "Dunstable"},
    };
    for (const Step& step : steps) {
      // Clears the boxes of earlier rounds, so the comparison below sees the warning of this click
      // alone.
      platform::testing::ForgetShownMessageBoxes();
      // Beeps are not cleared between rounds, so the test compares the count before and after the
      // click.
      const std::size_t beeps = platform::testing::RecordedBeeps().size();
      Click(dialog, FLogbookEntryDialog::kSaveId);
      EXPECT_EQ(Boxes(), std::vector<std::string>{step.box});
      EXPECT_GT(platform::testing::RecordedBeeps().size(), beeps);
      // A combo box with an edit field passes the focus to that child window, so either the box or
      // a child of it counts as focused.
      EXPECT_TRUE(IsChild(GetDlgItem(dialog, step.focused), GetFocus()) ||
                  GetFocus() == GetDlgItem(dialog, step.focused));
      EXPECT_NE(self->GetEntry(), nullptr) << "still open with its entry";
      SetComboText(dialog, step.fill, step.text);
    }
    // With the three texts filled in, this fourth Save goes through. Crew capacity and launch type
    // were not set by the script, and Save does not ask for them.
    Click(dialog, FLogbookEntryDialog::kSaveId);
    return IDCANCEL;
  });
  EXPECT_EQ(FLogbookEntryDialog(nullptr, FLogbookEntryDialog::kNewEntry, nullptr, 0, logbook_.get()).DoModal(), 10172);
  const auto reloaded = Reloaded();
  ASSERT_EQ(reloaded->CountRecords(), 1);
  std::unique_ptr<FLogbookEntry> saved(reloaded->GetRecordAt(1, FALSE));
  EXPECT_EQ(saved->GetGliderType(), "Discus");
  EXPECT_EQ(saved->GetGliderNumber(), "D2");
  EXPECT_EQ(saved->GetLaunchSite(), "Dunstable");
}

// The entry is stored by the record number given to the constructor. If Save wrote to the table's
// current record instead, record 1 would be overwritten here.
TEST_F(LogbookEntryDialogTest, AnEditedEntryIsStoredOverItsOwnRecordWhereverTheCursorWent) {
  ASSERT_TRUE(logbook_->InsertEntry(FullEntry("20260501", "P1", 0)));
  auto second = FullEntry("20260502", "P2", FLogbookEntry::kInstructing);
  second->SetDuration(1500);
  ASSERT_TRUE(logbook_->InsertEntry(std::move(second)));
  // Read before the dialog opens, as a caller would do it; the number 2 passed to the constructor
  // below must match this record.
  std::unique_ptr<FLogbookEntry> edited(logbook_->GetRecordAt(2, TRUE));
  WhenNextDialogStarts([this](HWND dialog) {
    FLogbookEntryDialog* self = DialogOf(dialog);
    // An edited entry starts unchanged, so Save is disabled and Cancel is both the default button
    // and the focused one. The first change enables Save.
    EXPECT_FALSE(Enabled(dialog, FLogbookEntryDialog::kSaveId));
    EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0) & 0xFFFF, IDCANCEL);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDCANCEL));
    // The stored record carries the instructing flag together with P2. The dialog drops the flag
    // on loading, and the saved record checked at the end has lost it too.
    EXPECT_FALSE(Ticked(dialog, FLogbookEntryDialog::kInstructingId)) << "P2 never instructs";
    EXPECT_FALSE(Enabled(dialog, FLogbookEntryDialog::kInstructingId));
    EXPECT_EQ(TimeText(self->GetDurationField()), "25:00");
    SavePng(dialog, "logbook_entry_edit.png");
    // Something behind the dialog moves the table's cursor to the first record.
    std::unique_ptr<FLogbookEntry> other(logbook_->GetRecordAt(1, FALSE));
    // 99 * 60 + 59 = 5999 minutes, a change from the 1500 minutes shown as 25:00, and enough to
    // enable Save.
    TypeTime(self->GetDurationField(), "99", "59");
    EXPECT_TRUE(Enabled(dialog, FLogbookEntryDialog::kSaveId));
    EXPECT_EQ(self->GetDurationField().GetMinutes(), 5999);
    Click(dialog, FLogbookEntryDialog::kSaveId);
    return IDCANCEL;
  });
  EXPECT_EQ(FLogbookEntryDialog(std::move(edited), FLogbookEntryDialog::kEditEntry, nullptr, 2, logbook_.get()).DoModal(),
            10172);
  const auto reloaded = Reloaded();
  ASSERT_EQ(reloaded->CountRecords(), 2);
  std::unique_ptr<FLogbookEntry> first(reloaded->GetRecordAt(1, TRUE));
  std::unique_ptr<FLogbookEntry> saved(reloaded->GetRecordAt(2, TRUE));
  EXPECT_EQ(first->GetDuration(), 95) << "the record the cursor went to is untouched";
  EXPECT_EQ(saved->GetDuration(), 5999);
  EXPECT_FALSE(saved->IsInstructing());
  EXPECT_EQ(saved->GetNotes(), "thermals to 5000 ft");
  EXPECT_EQ(saved->GetDistance(), 42.5);
}

// Opening, tabbing through and saving must not clamp large values: 150 flights has three digits,
// and 65535 minutes needs four digits of hours.
TEST_F(LogbookEntryDialogTest, ValuesBeyondTheOldFieldRangesSaveUnchanged) {
  auto big = FullEntry("20260501", "P1", 0);
  big->SetFlightCount(150);
  big->SetDuration(65535);
  ASSERT_TRUE(logbook_->InsertEntry(std::move(big)));
  WhenNextDialogStarts([](HWND dialog) {
    FLogbookEntryDialog* self = DialogOf(dialog);
    // 1092 * 60 = 65520, and 15 minutes remain.
    EXPECT_EQ(TimeText(self->GetDurationField()), "1092:15");
    // Moving the focus on makes the count and then the hours field lose it, the moment at which a
    // field could reformat or limit its content. The values must survive that.
    SetFocus(GetDlgItem(dialog, FLogbookEntryDialog::kFlightCountId));
    SetFocus(self->GetDurationField().GetHoursElement().m_hWnd);
    SetFocus(GetDlgItem(dialog, IDCANCEL));
    // Sets the same text again. The value does not change, but the edit enables Save, which is
    // disabled in an unchanged edited entry.
    SetComboText(dialog, FLogbookEntryDialog::kLaunchSiteId, "Lasham");
    Click(dialog, FLogbookEntryDialog::kSaveId);
    return IDCANCEL;
  });
  EXPECT_EQ(EditRecord(1), 10172);
  // The reloaded logbook is destroyed at the end of this statement; the record belongs to the
  // unique_ptr and is used without it.
  std::unique_ptr<FLogbookEntry> saved(Reloaded()->GetRecordAt(1, FALSE));
  EXPECT_EQ(saved->GetFlightCount(), 150);
  EXPECT_EQ(saved->GetDuration(), 65535);
}

// No script is registered, so the dialog must end by itself: there is no entry to show, and the
// result is the same as a cancel.
TEST_F(LogbookEntryDialogTest, EditingWithoutAnEntryClosesAtOnce) {
  EXPECT_EQ(FLogbookEntryDialog(nullptr, FLogbookEntryDialog::kEditEntry, nullptr, 1, logbook_.get()).DoModal(),
            IDCANCEL);
}

// Two dialogs are nested here, so two scripts are registered in opening order: the first works the
// entry dialog, the second the notes dialog it opens.
TEST_F(LogbookEntryDialogTest, NotesChangedAndThenCancelledLeaveTheStoredEntry) {
  ASSERT_TRUE(logbook_->InsertEntry(FullEntry("20260501", "P1", 0)));
  WhenNextDialogStarts([](HWND dialog) {
    EXPECT_FALSE(Enabled(dialog, FLogbookEntryDialog::kSaveId));
    // This click returns after the notes dialog has closed, so the second script has run
    // completely before the next line.
    Click(dialog, FLogbookEntryDialog::kNotesId);
    EXPECT_TRUE(Enabled(dialog, FLogbookEntryDialog::kSaveId)) << "the notes came back with OK";
    // The new notes sit in the dialog's own copy of the entry. Cancelling throws that copy away,
    // which is why the file keeps the old text.
    EXPECT_EQ(DialogOf(dialog)->GetEntry()->GetNotes(), "thermals to 5000 ft, then wave");
    return IDCANCEL;
  });
  WhenNextDialogStarts([](HWND notes) {
    EXPECT_FALSE(Enabled(notes, IDOK));
    EXPECT_EQ(GetFocus(), GetDlgItem(notes, IDCANCEL));
    // Cut needs a selection, and the dialog opens with a bare caret.
    EXPECT_FALSE(Enabled(notes, FLogbookNotesDlg::kCutId));
    HWND edit = GetDlgItem(notes, FLogbookNotesDlg::kEditId);
    SetFocus(edit);
    DWORD start = 0;
    DWORD end = 0;
    SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    // "thermals to 5000 ft" has 19 characters, so position 19 lies behind the last one and the
    // typed text is appended.
    EXPECT_EQ(start, 19u) << "the caret at the end";
    TypeInto(edit, ", then wave", false);
    EXPECT_TRUE(Enabled(notes, IDOK));
    SavePng(notes, "logbook_notes.png");
    Click(notes, IDOK);
    return IDCANCEL;
  });
  EXPECT_EQ(EditRecord(1), IDCANCEL);
  std::unique_ptr<FLogbookEntry> stored(Reloaded()->GetRecordAt(1, TRUE));
  EXPECT_EQ(stored->GetNotes(), "thermals to 5000 ft");
}

// Three runs on the same record: crew capacity and file link changed and saved, the result read
// back, then the link cleared and saved.
TEST_F(LogbookEntryDialogTest, CrewCapacityGovernsInstructingAndTheFlightFileIsLinkedAndCleared) {
  ASSERT_TRUE(logbook_->InsertEntry(FullEntry("20260501", "P1", FLogbookEntry::kInstructing)));
  const std::string flightPath = dir_.File("2026-05-01.fli");
  WriteBytes(flightPath, "flight");
  WhenNextDialogStarts([&](HWND dialog) {
    EXPECT_TRUE(Ticked(dialog, FLogbookEntryDialog::kInstructingId));
    // Choosing the second capacity removes the tick and locks the box, and it counts as a change,
    // so Save becomes available.
    Choose(dialog, FLogbookEntryDialog::kCrewCapacityId, 1);
    EXPECT_FALSE(Ticked(dialog, FLogbookEntryDialog::kInstructingId));
    EXPECT_FALSE(Enabled(dialog, FLogbookEntryDialog::kInstructingId));
    EXPECT_TRUE(Enabled(dialog, FLogbookEntryDialog::kSaveId));
    // Going back to the first capacity unlocks the box but does not bring the tick back. The
    // record is therefore saved as not instructing, although it started out as instructing.
    Choose(dialog, FLogbookEntryDialog::kCrewCapacityId, 0);
    EXPECT_TRUE(Enabled(dialog, FLogbookEntryDialog::kInstructingId));
    EXPECT_FALSE(Ticked(dialog, FLogbookEntryDialog::kInstructingId));

    // The answer is queued before the click, because the file dialog is modal and asks for it
    // while the click is still running.
    platform::testing::ChooseFiles({flightPath});
    Click(dialog, FLogbookEntryDialog::kSelectFileId);
    const auto asked = platform::testing::ShownFileDialogs();
    EXPECT_EQ(asked.size(), 1u);
    // EXPECT does not stop the script, so an empty list is handled here before indexing. ASSERT
    // cannot be used, as it needs a function returning void and this lambda returns a value.
    EXPECT_EQ(asked.empty() ? std::string() : asked[0].title, "Select Flight to Open");
    EXPECT_EQ(DialogOf(dialog)->GetEntry()->GetFlightFile().str(), flightPath);
    // The entry must hold the full path; for the control it is enough that something is displayed.
    EXPECT_FALSE(ItemText(dialog, FLogbookEntryDialog::kFlightFileId).IsEmpty());
    Click(dialog, FLogbookEntryDialog::kSaveId);
    return IDCANCEL;
  });
  EXPECT_EQ(EditRecord(1), 10172);
  {
    // The block closes this reloaded logbook before the next dialog edits the same file.
    const auto reloaded = Reloaded();
    std::unique_ptr<FLogbookEntry> stored(reloaded->GetRecordAt(1, TRUE));
    EXPECT_FALSE(stored->IsInstructing());
    EXPECT_EQ(stored->GetFlightFile().str(), flightPath);
  }

  WhenNextDialogStarts([](HWND dialog) {
    Click(dialog, FLogbookEntryDialog::kClearFileId);
    EXPECT_EQ(ItemText(dialog, FLogbookEntryDialog::kFlightFileId).str(), "");
    EXPECT_TRUE(Enabled(dialog, FLogbookEntryDialog::kSaveId));
    Click(dialog, FLogbookEntryDialog::kSaveId);
    return IDCANCEL;
  });
  EXPECT_EQ(EditRecord(1), 10172);
  const auto reloaded = Reloaded();
  std::unique_ptr<FLogbookEntry> cleared(reloaded->GetRecordAt(1, TRUE));
  EXPECT_EQ(cleared->GetFlightFile(), "");
}

// A flight flown from 23:50:30 to 01:15:00 with the header text, held in memory only.
std::unique_ptr<CFlight> NightFlight(const char* header) {
  auto flight = std::make_unique<CFlight>();
  // 85830 s and 4500 s after midnight. The second is smaller, so the flight crosses midnight:
  // 86400 - 85830 + 4500 = 5070 s, or 84.5 minutes. Both fixes have the same position, so the
  // distance flown is zero.
  for (LONG seconds : {23 * 3600 + 50 * 60 + 30, 3600 + 15 * 60})
    flight->AddFix(std::make_unique<FFlightFix>(flight.get(), FGeoPoint(51.2, -1.0), 500, FTime::FromSeconds(seconds)));
  // The flying range covers both fixes; the duration of the new entry is measured between them.
  flight->GetSummary()->SetFlyingRange(1, 2);
  // Day, month, year: 4 July 2026, which the entry shows as 20260704.
  flight->SetDate(FDate::FromNumbers(4, 7, 2026));
  flight->SetHeaderText(header);
  // Sets a path without writing a file, so a test can see that a path alone is not enough for a
  // link.
  flight->SetPathName("/flights/2026-07-04.fli");
  return flight;
}

// Places the points due north of each other at half-degree steps, whatever their names are. Three
// names give latitudes 51.0, 51.5 and 52.0, two legs of about 55.6 km each, so equal names do not
// mean equal places.
std::unique_ptr<FTask> TaskOf(std::initializer_list<const char*> names) {
  auto task = std::make_unique<FTask>(0, 1);
  double latitude = 51.0;
  for (const char* name : names) {
    task->AppendEntry(std::make_unique<FTaskEntry>(task.get(), FWaypoint(FGeoPoint(latitude, -1.0), name, CString())));
    latitude += 0.5;
  }
  task->SetName("Out and return");
  return task;
}

// The entry is filled and inspected without showing the dialog: FillFromCurrentFlight works before
// any window exists.
TEST_F(LogbookEntryDialogTest, ANewEntryTakesTheCurrentFlightAndTask) {
  ASSERT_TRUE(logbook_->InsertEntry(FullEntry("20260501", "P1", 0)));
  // The blanks around the glider type check that values taken from the header are trimmed.
  const auto flight = NightFlight("Pilot: Jane Doe\r\nGlider Type:  Discus 2b \r\nGlider Number: D2\r\n");
  const auto task = TaskOf({"LASHAM airfield", "DIDCOT", "LASHAM airfield"});
  FLogbookEntryDialog dialog(nullptr, FLogbookEntryDialog::kNewEntry, nullptr, 0, logbook_.get());
  dialog.FillFromCurrentFlight(nullptr, flight.get(), task.get());
  const FLogbookEntry* entry = dialog.GetEntry();
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->GetDateDigits(), "20260704");
  EXPECT_EQ(entry->GetDuration(), 85) << "84.5 minutes over midnight, rounded half away from zero";
  EXPECT_EQ(entry->GetGliderType(), "Discus 2b");
  EXPECT_EQ(entry->GetGliderNumber(), "D2");
  EXPECT_EQ(entry->GetFlightFile(), "") << "fixes never written: an unsaved import links no file";
  EXPECT_EQ(entry->GetLaunchSite(), "Lasham");
  EXPECT_EQ(entry->GetTaskName(), "Out and return");
  // The task measures in metres and the entry in kilometres. Two legs of about 55.6 km also
  // satisfy the 100 km check below.
  EXPECT_NEAR(entry->GetDistance(), task->GetDistance() / 1000.0, 0.01);
  EXPECT_GT(entry->GetDistance(), 100.0);
  EXPECT_EQ(entry->GetNotes(), flight->GetHeaderText());

  // No glider-type line and a one-point task: the template's type, site and empty task name.
  const auto bare = NightFlight("Pilot: Jane Doe\r\n");
  const auto single = TaskOf({"DIDCOT"});
  FLogbookEntryDialog again(nullptr, FLogbookEntryDialog::kNewEntry, nullptr, 0, logbook_.get());
  again.FillFromCurrentFlight(nullptr, bare.get(), single.get());
  EXPECT_EQ(again.GetEntry()->GetGliderType(), "ASK 21");
  EXPECT_EQ(again.GetEntry()->GetLaunchSite(), "Lasham");
  EXPECT_EQ(again.GetEntry()->GetTaskName(), "");
  // A single point makes no task distance, and this flight's two fixes lie at the same place, so
  // the flown distance is 0 as well.
  EXPECT_EQ(again.GetEntry()->GetDistance(), 0.0);
}

// Without a task the entry still takes the distance the flight covered, not 0: the thermal
// flight's launch and glide, 14 steps of 111.195 m due north.
TEST_F(LogbookEntryDialogTest, ANewEntryWithoutATaskTakesTheDistanceFlown) {
  ASSERT_TRUE(logbook_->InsertEntry(FullEntry("20260501", "P1", 0)));
  std::unique_ptr<CFlight> flight(thermal_testing::MakeThermalFlightNorthward());
  const auto single = TaskOf({"DIDCOT"});
  // No task and a one-point task must behave alike. The casts give both elements the same pointer
  // type, without which the braced list would not compile.
  for (const FTask* task : {static_cast<const FTask*>(nullptr), static_cast<const FTask*>(single.get())}) {
    FLogbookEntryDialog dialog(nullptr, FLogbookEntryDialog::kNewEntry, nullptr, 0, logbook_.get());
    dialog.FillFromCurrentFlight(nullptr, flight.get(), task);
    // 14 * 111.195 m = 1556.73 m, that is 1.55673 km. The tolerance is half a metre.
    EXPECT_NEAR(dialog.GetEntry()->GetDistance(), 1.55673, 0.0005);
    EXPECT_EQ(dialog.GetEntry()->GetTaskName(), "");
  }
}

}  // namespace
