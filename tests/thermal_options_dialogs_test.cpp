// "Thermal Analysis Options" and its two threshold dialogs over a real profile.ini, with open
// flights that count their analyses and views that count the hints they hear.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "flight/flight.h"
#include "flight/flight_list.h"
#include "messages/update_hints.h"
#include "platform/testing/modal_script.h"
#include "platform/win/dialog_template.h"
#include "ui/thermal_options_dialogs.h"
#include "tests/option_document_test_support.h"

namespace {

using platform::testing::WhenNextDialogStarts;


HWND NumberOf(HWND dialog, int id) { return DecimalFieldOf(dialog, id)->GetIntegerElement().m_hWnd; }

// A flight that counts its track-analysis runs; it never completes one, so each thermal
// analysis asks again.
class CountingFlight : public CFlight {
 public:
  int DoTrackAnalysis(LONG, double, double, double, FReportSink&, FWorkProgress&) override {
    ++runs;
    return 0;
  }
  int runs = 0;
};

// Each test scripts a modal dialog before opening it, then compares the profile on disk, the runs
// of its flights and the hints posted with what the chosen button should cause.
class ThermalOptions : public OptionDocumentTest {
 protected:
  // Open flights that count their analyses; the document owns them.
  std::vector<CountingFlight*> OpenFlights(int count) {
    // The returned pointers only borrow the flights, so they must not be used once the document's
    // flight list has been emptied.
    std::vector<CountingFlight*> flights;
    for (int i = 0; i < count; ++i) {
      flights.push_back(new CountingFlight);
      document.GetFlightList()->AddFlight(flights.back());
    }
    // The result is dropped on purpose: taking the hints heard so far means a later HintCount sees
    // only those the dialogs cause.
    Hints();
    return flights;
  }
};

// Save of the threshold dialog, Cancel of the options dialog: the flights show the new
// thresholds only when they belong to the criterion in force.
TEST_F(ThermalOptions, CancelAfterSavedThresholdsAnalysesEveryFlightOnceForTheCriterionInForce) {
  struct Case {
    const char* criteria;
    int button;
    int field;
    const char* key;
    int runs;
  };
  // Button 1090 leads to the dialog holding PeriodP3 and button 1091 to the one holding PeriodP1.
  // Criterion 0 uses the first set and criterion 1 the second, so {"0", 1090} expects one run per
  // flight, while {"1", 1090} stores its 50 but expects none.
  for (const Case& c : {Case{"0", 1090, 1087, "PeriodP3", 1}, Case{"1", 1090, 1087, "PeriodP3", 0},
                        Case{"1", 1091, 1057, "PeriodP1", 1}, Case{"0", 1091, 1057, "PeriodP1", 0}}) {
    SCOPED_TRACE(std::string("criterion ") + c.criteria + ", button " + std::to_string(c.button));
    UseProfile(std::string("[THERMAL ANALYSIS]\r\nCriteria = ") + c.criteria + "\r\n");
    const std::vector<CountingFlight*> flights = OpenFlights(2);
    WhenNextDialogStarts([&](HWND dialog) {
      // The inner script has to be registered before the button is clicked, because that click
      // opens the threshold dialog and the script must already be waiting for it.
      WhenNextDialogStarts([&](HWND thresholds) {
        TypeInto(NumberOf(thresholds, c.field), "50");
        Click(thresholds, 10172);
        return 0;
      });
      Click(dialog, c.button);
      // The thresholds are already saved here, yet the analysis waits for the options dialog to
      // close, so several threshold edits would cost one run.
      for (const CountingFlight* flight : flights) EXPECT_EQ(flight->runs, 0) << "not before the options close";
      Click(dialog, IDCANCEL);
      return 0;
    });
    EXPECT_EQ(FThermalOptionsDialog().DoModal(), IDCANCEL);
    // Cancel of the options dialog does not undo what the threshold dialog saved: the 50 stays in
    // the profile in all four cases.
    EXPECT_EQ(StoredNumber("THERMAL ANALYSIS", c.key), 50);
    for (const CountingFlight* flight : flights) EXPECT_EQ(flight->runs, c.runs);
    // Two flights are open, but the expected count is 1 or 0 and not 2: the hint is posted once
    // for the whole list, and not at all when nothing was analysed.
    EXPECT_EQ(HintCount(kHintAnalysisShown), c.runs);
    // Empties the list so that the next case starts with its own two flights only. It must follow
    // the checks on runs, which still read the flights.
    document.GetFlightList()->RemoveAll();
  }
}

TEST_F(ThermalOptions, CancelledThresholdsOrNoneLeaveTheFlightsAlone) {
  const std::vector<CountingFlight*> flights = OpenFlights(1);
  WhenNextDialogStarts([](HWND dialog) {
    WhenNextDialogStarts([](HWND thresholds) {
      TypeInto(NumberOf(thresholds, 1087), "50");
      return IDCANCEL;
    });
    Click(dialog, 1090);
    PostMessage(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);  // the close box reaches Cancel too
    return IDOK;
  });
  EXPECT_EQ(FThermalOptionsDialog().DoModal(), IDCANCEL);
  // No profile is set up in this test, so an absent key shows that the typed 50 was dropped with
  // the threshold dialog.
  EXPECT_EQ(Stored("THERMAL ANALYSIS", "PeriodP3"), "<absent>");
  EXPECT_EQ(flights[0]->runs, 0);
  EXPECT_EQ(HintCount(kHintAnalysisShown), 0);
}

TEST_F(ThermalOptions, SaveWritesBothOptionsAnalysesAndPostsTheHintOnce) {
  // Both options start at known values opposite to those the clicks below choose, so each stored
  // value must come from Save.
  UseProfile("[THERMAL ANALYSIS]\r\nCriteria = 1\r\nFlags = 0\r\n");
  // No flight open: the options are written and the views hear of it.
  WhenNextDialogStarts([](HWND dialog) {
    EXPECT_FALSE(::Enabled(dialog, 10172));
    // The low word of DM_GETDEFID is the default button's id. While Save (10172) is disabled,
    // Enter belongs to the Default button, 113.
    EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0) & 0xFFFF, 113);
    EXPECT_TRUE(Ticked(dialog, 1062));
    EXPECT_FALSE(Ticked(dialog, 1063));
    EXPECT_FALSE(Ticked(dialog, 1092));
    SavePng(dialog, "thermal_options.png");
    // 1062 and 1063 are the two criteria, stored as 1 and 0; 1092 is the tick stored in Flags.
    // These clicks turn Criteria 1, Flags 0 into Criteria 0, Flags 1.
    Click(dialog, 1063);
    Click(dialog, 1092);
    Click(dialog, 10172);
    return 0;
  });
  EXPECT_EQ(FThermalOptionsDialog().DoModal(), IDOK);
  EXPECT_EQ(Stored("THERMAL ANALYSIS", "Criteria"), "0");
  EXPECT_EQ(StoredNumber("THERMAL ANALYSIS", "Flags"), 1);
  EXPECT_EQ(HintCount(kHintAnalysisShown), 1);

  // With flights: each analysed once.
  const std::vector<CountingFlight*> flights = OpenFlights(3);
  // The profile still holds Criteria 0 from the first half, so clicking 1062 is a real change back
  // to 1. The flights were opened after the first Save, so their counts cover this dialog alone.
  WhenNextDialogStarts([](HWND dialog) {
    Click(dialog, 1062);
    Click(dialog, 10172);
    return 0;
  });
  EXPECT_EQ(FThermalOptionsDialog().DoModal(), IDOK);
  EXPECT_EQ(Stored("THERMAL ANALYSIS", "Criteria"), "1");
  for (const CountingFlight* flight : flights) EXPECT_EQ(flight->runs, 1);
  EXPECT_EQ(HintCount(kHintAnalysisShown), 1);
}

// The profile starts opposite to the defaults, so Default must move the criterion from 1062 to
// 1063 and tick 1092.
TEST_F(ThermalOptions, DefaultAndEachClickEnableSave) {
  UseProfile("[THERMAL ANALYSIS]\r\nCriteria = 1\r\nFlags = 0\r\n");
  WhenNextDialogStarts([](HWND dialog) {
    Click(dialog, 113);
    EXPECT_TRUE(Ticked(dialog, 1063));
    EXPECT_FALSE(Ticked(dialog, 1062));
    EXPECT_TRUE(Ticked(dialog, 1092));
    EXPECT_TRUE(::Enabled(dialog, 10172));
    return IDCANCEL;
  });
  FThermalOptionsDialog().DoModal();
  EXPECT_EQ(Stored("THERMAL ANALYSIS", "Criteria"), "1") << "Cancel writes nothing";
  // Each id gets a freshly opened dialog, so an earlier click cannot have enabled Save. Criteria
  // is still 1, so 1062 is already ticked, and clicking it must enable Save all the same.
  for (int id : {1062, 1063, 1092}) {
    WhenNextDialogStarts([id](HWND dialog) {
      Click(dialog, id);
      EXPECT_TRUE(::Enabled(dialog, 10172)) << id;
      return IDCANCEL;
    });
    FThermalOptionsDialog().DoModal();
  }
}

// The descriptors' defaults, in base units.
struct Threshold {
  int id;
  const char* key;
  double value;
};
// The order matters here and in kClimbRate: entry 0 is the field expected to have the focus on
// opening, and entry 4 is the one later changed alone.
const std::vector<Threshold> kTurnRate = {{1087, "PeriodP3", 40},       {1061, "TurnRateT1", 0.10472},
                                          {1064, "TurnRateT2", 0.10472}, {1065, "TurnRateT3", 0.05236},
                                          {1088, "PeriodP4", 20},       {1081, "TurnRateT4", 0.087266},
                                          {1082, "TurnRateT5", 0.05236}, {1083, "TurnRateT6", 0.087266}};
const std::vector<Threshold> kClimbRate = {{1057, "PeriodP1", 60},     {1058, "ClimbRateV1", 0.5},
                                           {1059, "ClimbRateV2", 0.4},  {1060, "ClimbRateV3", 0.0},
                                           {1075, "PeriodP2", 60},     {1076, "ClimbRateV4", -0.2},
                                           {1077, "ClimbRateV5", 0.0},  {1078, "ClimbRateV6", 0.1}};

// The caller must first store values that differ from the defaults, otherwise the file could not
// show that Default was applied. Save ends these dialogs with its own id, 10172, where the options
// dialog returns IDOK.
template <class Dialog>
void ExpectDefaultThenSaveWritesAll(const std::vector<Threshold>& thresholds, const char* png) {
  WhenNextDialogStarts([&](HWND dialog) {
    EXPECT_FALSE(::Enabled(dialog, 10172));
    EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0) & 0xFFFF, 113);
    EXPECT_EQ(GetFocus(), NumberOf(dialog, thresholds[0].id));
    Click(dialog, 113);
    EXPECT_TRUE(::Enabled(dialog, 10172));
    SavePng(dialog, png);
    Click(dialog, 10172);
    return 0;
  });
  EXPECT_EQ(Dialog(nullptr).DoModal(), 10172);
}

TEST_F(ThermalOptions, ThresholdsDefaultThenSaveWritesAllEightAndOneChangeWritesOne) {
  struct Kind {
    const std::vector<Threshold>* thresholds;
    bool turn;
  };
  for (const Kind& kind : {Kind{&kTurnRate, true}, Kind{&kClimbRate, false}}) {
    const std::vector<Threshold>& thresholds = *kind.thresholds;
    // Every stored value away from its default, so Default shows in the file.
    std::string stored = "[THERMAL ANALYSIS]\r\n";
    // No default in either table is 7, so a key that Save skipped would still read 7 and fail the
    // check below.
    for (const Threshold& t : thresholds) stored += std::string(t.key) + " = 7\r\n";
    UseProfile(stored);
    if (kind.turn) {
      ExpectDefaultThenSaveWritesAll<FTurnRateThresholdsDlg>(thresholds, "turn_rate_thresholds.png");
    } else {
      ExpectDefaultThenSaveWritesAll<FClimbRateThresholdsDlg>(thresholds, "climb_rate_thresholds.png");
    }
    for (const Threshold& t : thresholds) EXPECT_DOUBLE_EQ(StoredNumber("THERMAL ANALYSIS", t.key), t.value) << t.key;
    if (kind.turn) {
      // Compares the text itself, since a number check would not show how the value is spelled:
      // all six decimals must survive.
      EXPECT_EQ(Stored("THERMAL ANALYSIS", "TurnRateT4"), "0.087266");
    }

    // One field changed: only its option is written.
    UseProfile("[THERMAL ANALYSIS]\r\n");
    // Entry 4 is PeriodP4 (default 20) or PeriodP2 (default 60). The 33 typed below differs from
    // both, and is stored as "33.0".
    const int field = thresholds[4].id;
    WhenNextDialogStarts([field](HWND dialog) {
      TypeInto(NumberOf(dialog, field), "33");
      EXPECT_TRUE(::Enabled(dialog, 10172));
      Click(dialog, 10172);
      return 0;
    });
    const INT_PTR result =
        kind.turn ? FTurnRateThresholdsDlg(nullptr).DoModal() : FClimbRateThresholdsDlg(nullptr).DoModal();
    EXPECT_EQ(result, 10172);
    for (const Threshold& t : thresholds) {
      const std::string expected = t.id == field ? "33.0" : "<absent>";
      EXPECT_EQ(Stored("THERMAL ANALYSIS", t.key), expected) << t.key;
    }

    // Cancel writes nothing.
    const std::string before = ReadAll(ProfilePath());
    // The file holds 33.0 for one key, so Default leaves a pending change for Cancel to discard.
    // Comparing the whole file catches a write to any key.
    WhenNextDialogStarts([&](HWND dialog) {
      Click(dialog, 113);
      Click(dialog, IDCANCEL);
      return 0;
    });
    EXPECT_EQ(kind.turn ? FTurnRateThresholdsDlg(nullptr).DoModal() : FClimbRateThresholdsDlg(nullptr).DoModal(),
              IDCANCEL);
    EXPECT_EQ(ReadAll(ProfilePath()), before);
  }
}

// A template that lacks a field: that field stays unbound, the others work.
class TurnRateWithout1061 : public FTurnRateThresholdsDlg {
 public:
  TurnRateWithout1061() : FTurnRateThresholdsDlg(nullptr) {
    // Works on a copy, so the registered template keeps field 1061 for the other tests.
    template_ = *platform::FindDialogTemplate(kTemplate);
    std::erase_if(template_.items, [](const platform::DialogItemTemplate& item) { return item.id == 1061; });
    InitModalIndirect(&template_);
  }
  // InitModalIndirect is given this member's address, so the template must live, unmoved, until
  // DoModal has finished.
  platform::DialogTemplate template_;
};

TEST_F(ThermalOptions, AFieldThatCannotBeBoundStaysUnboundAndTheDialogOpens) {
  UseProfile("[THERMAL ANALYSIS]\r\n");
  TurnRateWithout1061 dialog;
  bool shown = false;
  WhenNextDialogStarts([&](HWND window) {
    shown = true;
    EXPECT_EQ(DecimalText(window, 1087), "40");
    Click(window, 113);
    Click(window, 10172);
    return 0;
  });
  EXPECT_EQ(dialog.DoModal(), 10172);
  EXPECT_TRUE(shown);
  // IsBound takes the field's position, not its id: 1 is the place of the removed 1061, and 0 is
  // 1087. Save therefore writes TurnRateT2 but has nothing to write for TurnRateT1.
  EXPECT_FALSE(dialog.IsBound(1));
  EXPECT_TRUE(dialog.IsBound(0));
  EXPECT_EQ(Stored("THERMAL ANALYSIS", "TurnRateT1"), "<absent>");
  EXPECT_DOUBLE_EQ(StoredNumber("THERMAL ANALYSIS", "TurnRateT2"), 0.10472);
}

}  // namespace
