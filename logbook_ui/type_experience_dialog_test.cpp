// The glider type record dialog over a real logbook file: a new group stored as its three
// summary records, a stored group edited under its own name, the type it requires and a second
// group refused; and the list cells a summary gives.
#include "logbook_ui/type_experience_dialog.h"

#include "foundation/decimal.h"
#include "foundation/time_of_day.h"
#include "logbook_ui/logbook_dialog_test_support.h"
#include "logbook/logbook_test_support.h"
#include "logbook/type_experience_summary.h"
#include "graphics/application.h"
#include "platform/win/focus.h"
#include "ui/ui_test_support.h"

using platform::testing::WhenNextDialogStarts;

namespace {

// The dialog tests queue a script with WhenNextDialogStarts and then call DoModal. The script's
// IDCANCEL becomes the result only while the dialog is still open, so a result of 10172 shows that
// Save itself ended it.
class TypeExperienceDialogTest : public LogbookDialogTest {
 protected:
  // FromHandlePermanent finds only an object already attached to the window and makes no temporary
  // wrapper; the cast gives null for a dialog of another class.
  static FTypeExperienceDialog* DialogOf(HWND dialog) {
    return dynamic_cast<FTypeExperienceDialog*>(CWnd::FromHandlePermanent(dialog));
  }
  // The role records as stored: type, crew capacity, flags, flights, minutes, km.
  struct Role {
    std::string type, crew;
    LONG flags, flights, minutes;
    double km;
    // Compares every member, km exactly, so the expected distances are values that survive the
    // division by 1000 unrounded.
    bool operator==(const Role&) const = default;
  };
  std::vector<Role> StoredRoles() const {
    std::vector<Role> roles;
    const auto logbook = Reloaded();
    // Record numbers start at 1 and include the count itself; each record fetched is owned and
    // deleted here.
    for (LONG n = 1; n <= logbook->CountRecords(); ++n) {
      std::unique_ptr<FLogbookEntry> record(logbook->GetRecordAt(n, FALSE));
      roles.push_back({record->GetGliderType().str(), record->GetCrewCapacity().str(), record->GetRecordFlags(),
                       record->GetFlightCount(), record->GetDuration(), record->GetDistance()});
    }
    return roles;
  }
  // Types the three rows: flights, hours, minutes, km.
  static void FillRows(HWND dialog, const char* const rows[3][4]) {
    FTypeExperienceDialog* self = DialogOf(dialog);
    for (int role = 0; role < 3; ++role) {
      TypeInto(GetDlgItem(dialog, FTypeExperienceDialog::kFlightsIds[role]), rows[role][0]);
      TypeTime(self->GetTimeField(role), rows[role][1], rows[role][2]);
      // Only the whole-number part of the distance field is typed into, so "12" means 12 km, which
      // the field returns as 12000 metres.
      TypeInto(DecimalFieldOf(dialog, FTypeExperienceDialog::kDistanceIds[role])->GetIntegerElement().m_hWnd,
               rows[role][3]);
    }
  }
};

// Checks the untouched dialog first, then the three records Save writes. The P1I row is stored
// with crew P1 as well and differs from the P1 row by its flags, 3 against 2. Its time of 4:05
// becomes 4 * 60 + 5 = 245 minutes.
TEST_F(TypeExperienceDialogTest, ANewGroupIsStoredAsItsThreeSummaryRecords) {
  WhenNextDialogStarts([](HWND dialog) {
    EXPECT_FALSE(Enabled(dialog, FTypeExperienceDialog::kSaveId));
    // DM_GETDEFID returns the button id in the low word and a marker in the high word, hence the
    // mask.
    EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0) & 0xFFFF, IDCANCEL);
    EXPECT_EQ(TimeText(DialogOf(dialog)->GetTimeField(0)), "0:00");
    SetWindowText(GetDlgItem(dialog, FTypeExperienceDialog::kGliderTypeId), "Discus");
    const char* const rows[3][4] = {{"12", "999999", "59", "12"}, {"3", "4", "05", "0"}, {"40", "20", "30", "310"}};
    FillRows(dialog, rows);
    EXPECT_TRUE(Enabled(dialog, FTypeExperienceDialog::kSaveId));
    SavePng(dialog, "glider_type_record.png");
    Click(dialog, FTypeExperienceDialog::kSaveId);
    return IDCANCEL;
  });
  EXPECT_EQ(FTypeExperienceDialog(nullptr, 0, logbook_.get()).DoModal(), 10172);
  // 999,999 hours are held at the 99,999:59 a summary shows (more would load as damaged).
  const std::vector<Role> expected = {{"Discus", "P1", 2, 12, 99999 * 60 + 59, 12.0},
                                      {"Discus", "P1", 3, 3, 245, 0.0},
                                      {"Discus", "P2", 2, 40, 1230, 310.0}};
  EXPECT_EQ(StoredRoles(), expected);
}

TEST_F(TypeExperienceDialogTest, AStoredGroupIsEditedUnderItsOwnNameAndASecondGroupIsRefused) {
  auto summary = std::make_unique<FTypeExperienceSummary>(0, "ASK 21", logbook_.get());
  // Only P2 is given totals; the dialog must still open with all three rows, and saving fills the
  // other two.
  summary->SetTotals("P2", 7, 420, 50.0);
  ASSERT_TRUE(logbook_->InsertSummary(std::move(summary)));
  // An ordinary entry of the same type follows the group, to show that replacing the three summary
  // records leaves it as it was, still in fourth place.
  ASSERT_TRUE(logbook_->InsertEntry(MakeEntry("20260501", "ASK 21")));

  WhenNextDialogStarts([](HWND dialog) {
    EXPECT_EQ(ItemText(dialog, FTypeExperienceDialog::kGliderTypeId).str(), "ASK 21");
    EXPECT_EQ(ItemText(dialog, FTypeExperienceDialog::kFlightsIds[2]).str(), "7");
    EXPECT_EQ(TimeText(DialogOf(dialog)->GetTimeField(2)), "7:00");
    EXPECT_EQ(DecimalText(dialog, FTypeExperienceDialog::kDistanceIds[2]), "50.0");
    // The new name is typed but not stored: for an existing record number the summary keeps the
    // stored type, so the records below still say "ASK 21".
    SetWindowText(GetDlgItem(dialog, FTypeExperienceDialog::kGliderTypeId), "K 21");
    const char* const rows[3][4] = {{"1", "1", "00", "1"}, {"0", "0", "00", "0"}, {"8", "7", "45", "55"}};
    FillRows(dialog, rows);
    Click(dialog, FTypeExperienceDialog::kSaveId);
    return IDCANCEL;
  });
  // Record 1 is the first of the group's three records and stands for the whole group.
  EXPECT_EQ(FTypeExperienceDialog(nullptr, 1, logbook_.get()).DoModal(), 10172);
  const std::vector<Role> edited = {{"ASK 21", "P1", 2, 1, 60, 1.0},
                                    {"ASK 21", "P1", 3, 0, 0, 0.0},
                                    {"ASK 21", "P2", 2, 8, 465, 55.0},
                                    {"ASK 21", "P1", 0, 1, 60, 0.0}};
  EXPECT_EQ(StoredRoles(), edited);

  // A new group for the same type, in another case: refused by the logbook, the dialog stays
  // open for another name.
  WhenNextDialogStarts([](HWND dialog) {
    SetWindowText(GetDlgItem(dialog, FTypeExperienceDialog::kGliderTypeId), "ask 21");
    Click(dialog, FTypeExperienceDialog::kSaveId);
    return IDCANCEL;
  });
  // IDCANCEL comes from the script, which proves that the refused Save did not end the dialog.
  EXPECT_EQ(FTypeExperienceDialog(nullptr, 0, logbook_.get()).DoModal(), IDCANCEL);
  EXPECT_EQ(StoredRoles(), edited);
}

TEST_F(TypeExperienceDialogTest, SaveRequiresAGliderType) {
  WhenNextDialogStarts([](HWND dialog) {
    // Blanks alone do not count as a name. Setting the text also sends EN_CHANGE, which enables
    // Save before the click.
    SetWindowText(GetDlgItem(dialog, FTypeExperienceDialog::kGliderTypeId), "   ");
    Click(dialog, FTypeExperienceDialog::kSaveId);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"W0221  Warning - 'Glider' must contain at least 1 character(s)."});
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, FTypeExperienceDialog::kGliderTypeId));
    EXPECT_FALSE(platform::testing::RecordedBeeps().empty());
    return IDCANCEL;
  });
  EXPECT_EQ(FTypeExperienceDialog(nullptr, 0, logbook_.get()).DoModal(), IDCANCEL);
  EXPECT_EQ(Reloaded()->CountRecords(), 0);
}

// Totals go in as minutes and km and come out as seconds and metres: 90 minutes read as 5400
// seconds, 3.5 km as 3500. Column 1129 answers two getters, the type name as a string and the P1I
// duration as a time.
TEST_F(TypeExperienceDialogTest, ASummaryGivesTheCellsOfItsRolesAndRefusesOtherColumns) {
  FTypeExperienceSummary summary(0, "Discus", logbook_.get());
  summary.SetTotals("P1", 12, 90, 3.5);
  summary.SetTotals("P1I", 2, 61, 0);
  summary.SetTotals("P2", 5, 1500, 100);
  EXPECT_EQ(summary.GetString(1129), "Discus");
  struct Cell {
    int column;
    double value;
  };
  // The P1I distance of 0 must come back as a decimal holding zero, not as null.
  for (const Cell& cell : {Cell{1126, 12}, Cell{1130, 2}, Cell{1134, 5}, Cell{1128, 3500}, Cell{1131, 0},
                           Cell{1135, 100000}}) {
    std::unique_ptr<FDecimal> value(summary.GetDecimal(cell.column));
    ASSERT_NE(value, nullptr) << cell.column;
    EXPECT_DOUBLE_EQ(value->GetValue(), cell.value) << cell.column;
  }
  EXPECT_EQ(summary.GetTime(1127).GetSeconds(), 90 * 60);
  EXPECT_EQ(summary.GetTime(1129).GetSeconds(), 61 * 60) << "1129 is the P1I duration as a time";
  EXPECT_EQ(summary.GetTime(1133).GetSeconds(), 1500 * 60);
  EXPECT_EQ(summary.GetDescription(), "type summaries");

  // Asking for a column through the wrong getter yields null, an undefined time or an empty
  // string, and adds one error each time, three in all.
  const int before = started_.app.GetErrorCount();
  EXPECT_EQ(summary.GetDecimal(1127), nullptr);
  EXPECT_FALSE(summary.GetTime(1126).IsDefined());
  EXPECT_EQ(summary.GetString(1130), "");
  EXPECT_EQ(started_.app.GetErrorCount(), before + 3);
}

// Loading stops at the record that does not fit: P1 is kept, while P1I and P2 stay null even
// though a third record is stored.
TEST_F(TypeExperienceDialogTest, ADamagedGroupLoadsItsFirstRoleAndIsReportedOnce) {
  // The second record lacks the "I" flag.
  ASSERT_TRUE(logbook_->InsertEntry(std::make_unique<FLogbookEntry>("Ka8", 3, 90, 0, TRUE, FALSE)));
  ASSERT_TRUE(logbook_->InsertEntry(std::make_unique<FLogbookEntry>("Ka8", 1, 1, 0, TRUE, FALSE)));
  ASSERT_TRUE(logbook_->InsertEntry(std::make_unique<FLogbookEntry>("Ka8", 1, 1, 0, FALSE, FALSE)));
  // Drops boxes shown during the inserts, so that the count below covers the two loads only.
  platform::testing::ForgetShownMessageBoxes();
  for (int load = 0; load < 2; ++load) {
    FTypeExperienceSummary summary(1, "another", logbook_.get());
    EXPECT_EQ(summary.GetName(), "Ka8") << "the stored type";
    ASSERT_NE(summary.GetRole("P1"), nullptr);
    EXPECT_EQ(summary.GetRole("P1")->GetFlightCount(), 3);
    EXPECT_EQ(summary.GetRole("P1I"), nullptr);
    EXPECT_EQ(summary.GetRole("P2"), nullptr);
  }
  ASSERT_EQ(Boxes().size(), 1u) << "not again while it is the reporter's last site";
  EXPECT_NE(Boxes()[0].find("TypExpxSum:Cstr:E002B"), std::string::npos) << Boxes()[0];

  FTypeExperienceSummary summary(0, "Discus", logbook_.get());
  platform::testing::ForgetShownMessageBoxes();
  // The summary is for "Discus", so merging an "LS4" record is reported and leaves the P1 count at
  // 0.
  summary.MergeTypeSummary(std::make_unique<FLogbookEntry>("LS4", 5, 50, 0, TRUE, FALSE));
  EXPECT_EQ(summary.GetRole("P1")->GetFlightCount(), 0) << "another type adds nothing";
  EXPECT_EQ(summary.GetString(1999), "");
  // Two boxes appear here because the reports come from two different sites, the merge first and
  // the unknown column 1999 second.
  ASSERT_EQ(Boxes().size(), 2u);
  EXPECT_NE(Boxes()[0].find("TypSumry:Mrge:E001"), std::string::npos) << Boxes()[0];
  EXPECT_NE(Boxes()[1].find("TypExpxSum:GetStr:E001"), std::string::npos) << Boxes()[1];
}

TEST_F(TypeExperienceDialogTest, EveryFieldsChangeEnablesSaveAndMakesItTheDefault) {
  // Even a group without totals gives record 1 for the dialog to open.
  ASSERT_TRUE(logbook_->InsertSummary(std::make_unique<FTypeExperienceSummary>(0, "ASK 21", logbook_.get())));
  struct Change {
    int id;
    WORD code;
  };
  // The type name and the three flight counts are edits and report EN_CHANGE; the three times and
  // three distances report BN_CLICKED, ten changes in all. The ids are written as numbers, so a
  // renumbered constant fails here.
  for (const Change change : {Change{374, EN_CHANGE}, Change{1122, EN_CHANGE}, Change{1125, EN_CHANGE},
                              Change{1128, EN_CHANGE}, Change{1123, BN_CLICKED}, Change{1124, BN_CLICKED},
                              Change{1126, BN_CLICKED}, Change{1127, BN_CLICKED}, Change{1129, BN_CLICKED},
                              Change{1130, BN_CLICKED}}) {
    // Each change gets a dialog of its own, because Save stays enabled after the first one and
    // would hide a later id that OnCommand misses.
    WhenNextDialogStarts([change](HWND dialog) {
      EXPECT_FALSE(Enabled(dialog, FTypeExperienceDialog::kSaveId));
      EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0) & 0xFFFF, IDCANCEL);
      // The notification is sent directly, without touching a field, so only OnCommand's matching
      // of id and code is tested.
      SendMessage(dialog, WM_COMMAND, MAKEWPARAM(change.id, change.code), 0);
      EXPECT_TRUE(Enabled(dialog, FTypeExperienceDialog::kSaveId)) << change.id;
      EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0) & 0xFFFF, FTypeExperienceDialog::kSaveId) << change.id;
      return IDCANCEL;
    });
    // The script cancels, so the stored group is the same for the next change.
    FTypeExperienceDialog(nullptr, 1, logbook_.get()).DoModal();
  }
}

}  // namespace
