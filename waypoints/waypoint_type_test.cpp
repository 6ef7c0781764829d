/*
 * Runs tables of type texts, letters with an optional style number after a comma, through the
 * checking, normalising and export calls of FWaypointType. The checks return the accepted part of
 * the text and report the rest to an FImportStatus, so the cases compare both the result and the
 * warnings. Google Test builds the fixture anew for each test, so warnings add up within a test
 * and not across tests.
 */
#include "waypoints/waypoint_type.h"

#include <gtest/gtest.h>

#include "foundation/import_status.h"

namespace {

struct StatusFixture : ::testing::Test {
  FImportStatus status{CString(), FImportStatus::kWarnings};
  FItem line{7, "a line"};
};

using WaypointType = StatusFixture;

TEST_F(WaypointType, LettersAreCheckedIntoTheValidOrderAndTheRestIsWarnedOf) {
  struct Case {
    const char* type;
    const char* letters;
    int warnings;
    const char* message;  // the last warning's text, or null
  };
  // "TA" comes back as "AT". A repeated letter is reported with nothing between the quotes, since
  // no letter is unknown, while the 'x' of "Tx" is named. The "5" of "aTL,5" belongs to the style
  // and draws no warning here.
  const Case cases[] = {
      {"TA", "AT", 0, nullptr},
      {"TT", "T", 1, "Warning (line 7) - unknown value(s) '' in TPX type"},
      {"Tx", "T", 1, "Warning (line 7) - unknown value(s) 'x' in TPX type"},
      {"", "", 0, nullptr},
      {"aTL,5", "aLT", 0, nullptr},
  };
  for (const Case& c : cases) {
    // A status of its own for each case, so that the count and the last message come from this
    // text alone.
    FImportStatus fresh(CString(), FImportStatus::kWarnings);
    EXPECT_EQ(FWaypointType(c.type).CheckLetters(line, &fresh), c.letters) << c.type;
    EXPECT_EQ(fresh.GetWarnings(), c.warnings) << c.type;
    if (c.message) {
      EXPECT_EQ(fresh.GetMessages().GetTail(), c.message);
    }
  }
  FImportStatus quiet;
  quiet.SetMode(1, 0);
  EXPECT_EQ(FWaypointType("Tx").CheckLetters(line, &quiet), "T");
  EXPECT_EQ(quiet.GetWarnings(), 0) << "a quiet status hears nothing";
}

TEST_F(WaypointType, StylesAreTheSeventeenNumbersAndTheUnknownStyleExactly) {
  EXPECT_EQ(FWaypointType("T,17").CheckStyle(line, &status), "17");
  EXPECT_EQ(FWaypointType("T").CheckStyle(line, &status), "");
  EXPECT_EQ(FWaypointType(",0").CheckStyle(line, &status), "0") << "most points of real files";
  EXPECT_EQ(status.GetWarnings(), 0);
  // 18 is one past the last style. "02" fails although "2" is a style, so the text must match
  // exactly. Both warnings land in the fixture's status, which makes the count 2.
  EXPECT_EQ(FWaypointType("T,18").CheckStyle(line, &status), "");
  EXPECT_EQ(FWaypointType("T,02").CheckStyle(line, &status), "");
  EXPECT_EQ(status.GetWarnings(), 2);
  EXPECT_EQ(status.GetMessages().GetTail(), "Warning (line 7) - unknown value(s) '02' in CUP style");
}

TEST_F(WaypointType, NormalisingFillsLettersAndStyleFromEachOther) {
  FItemList outlandingIsTurnPoint;
  outlandingIsTurnPoint.AddItem(3, "3 - outlanding", FALSE);
  const FWaypointCUPStyles allStyles;
  struct Case {
    const char* type;
    const FItemList* turnPoints;
    const char* normalised;
  };
  // The list decides which styles also count as turn points: ",3" becomes "A" without it and "TA"
  // with it, while ",2" stays "A" because the list holds only 3. Style 0 gives "?" even with the
  // full set.
  const Case cases[] = {
      {",3", nullptr, "A,3"},           {",3", &outlandingIsTurnPoint, "TA,3"}, {"LD", nullptr, "DL,4"},
      {"S", nullptr, "S,1"},            {"x", nullptr, "T,1"},                  {"", nullptr, "T,1"},
      {",7", nullptr, "5,7"},           {",2", &outlandingIsTurnPoint, "A,2"},  {"p", nullptr, "p,6"},
      {"T,14", nullptr, "T,14"},        {",0", nullptr, "?,0"},                 {",0", &allStyles, "?,0"},
  };
  for (const Case& c : cases) {
    FWaypointType type(c.type);
    // One more empty field at the end, which must be gone afterwards: ",3" still ends as "A,3".
    type.AddTail(CString());
    type.Normalise(line, nullptr, c.turnPoints);
    EXPECT_EQ(type.GetCSVLine(FALSE, FALSE), c.normalised) << c.type;
  }
}

TEST_F(WaypointType, TheCupStyleOfAnExportComesFromTheStyleThenTheLetters) {
  struct Case {
    const char* type;
    const char* style;
  };
  // A valid style wins over the letters ("T,9" gives 9). The unknown 99 is passed over, and the
  // letter A then gives 5.
  for (const Case& c : {Case{"TA", "5"}, Case{"p", "6"}, Case{"", "1"}, Case{"T,9", "9"}, Case{"A,99", "5"}, Case{"?,0", "0"}})
    EXPECT_EQ(FWaypointType(c.type).GetCUPStyle(TRUE), c.style) << c.type;
  EXPECT_EQ(FWaypointType("TA").GetCUPStyle(FALSE), "1");
}

TEST(WaypointCUPStyles, SeventeenCaptionsByNumber) {
  const FWaypointCUPStyles styles;
  ASSERT_EQ(styles.GetCount(), 17);
  EXPECT_EQ(styles.GetNameById(3), "3 - outlanding");
  EXPECT_EQ(styles.GetNameById(17), "17 - intersection");
}

}  // namespace
