// The header's labelled fields, the source record and the glider identifier derived from them.
#include "flight/test_flights.h"
#include "foundation/string_map.h"

namespace {

// One header text with the results expected from GetRecorderUser and from GetGliderIdentifier with
// flag 0 and flag 1.
struct IdentityCase {
  const char* header;
  const char* user;
  const char* identifier;
  const char* shortIdentifier;
};

TEST_F(FlightTest, TheGliderIdentifierComesFromTheFirstFieldThatHoldsOne) {
  // The rows follow the order of the fallbacks: registration, competition number, recorder user,
  // source file. In "Ux12 U0 u" each word fails for its own reason, a letter among the digits, the
  // excluded U0 and a missing number, so all results are empty.
  const IdentityCase cases[] = {
      {"Glider Number: ---\r\nCompetition: xy", "", "XY", "XY"},
      {"Glider Number: D-1234\r\nCompetition: xy", "", "D-1234", "234"},
      {"Pilot: A\r\nUSER: 123456789 more", "12345678", "345678", "678"},
      {"user: 12\tX", "12", "12", "12"},
      {"A U0 u1234 U77", "1234", "1234", "234"},
      {"Ux12 U0 u", "", "", ""},
      {"Competition: abcd", "", "ABCD", "CD"},
      {"Competition: ab1d", "", "AB1D", "B1D"},
      {"Competition: abcdefgh", "", "CDEFGH", "GH"},
      {"Source: /data/Flights/2016-05-29-LX-(Kc).IGC", "", "KC", "KC"},
      {"Source: /data/Flights/day_one_zzz12.igc", "", "ZZZ12", "Z12"},
  };
  for (const IdentityCase& c : cases) {
    // A new flight for each row, so no header carries over.
    CFlight flight;
    flight.SetHeaderText(c.header);
    EXPECT_EQ(flight.GetRecorderUser(), c.user) << c.header;
    EXPECT_EQ(flight.GetGliderIdentifier(0), c.identifier) << c.header;
    EXPECT_EQ(flight.GetGliderIdentifier(1), c.shortIdentifier) << c.header;
  }
}

TEST_F(FlightTest, HeaderFieldsKeepTheirLinesAndOtherLines) {
  CFlight flight;
  flight.SetHeaderText("Source: /x/a.igc\r\nGlider Type: LS8\r\nPilot2: Bo");
  FStringMap fields;
  // Only one field is given, so the glider type and second pilot already in the text must be
  // blanked.
  fields.Store("pilot1", "Ann");
  flight.SetHeaderFields(fields);
  // Existing lines keep their place, and "Pilot2" is matched without regard to case but rewritten
  // with the label's own spelling. Labels not yet present are appended in table order.
  EXPECT_EQ(flight.GetHeaderText(),
            "Source: /x/a.igc\r\nGlider Type: \r\npilot2: \r\nPilot: Ann\r\nGlider Number: \r\nCompetition: \r\n"
            "Competition Title: \r\nClass: ");
  EXPECT_EQ(flight.GetModifiedFlags(), kModifiedFlightData);
  FStringMap read = flight.GetHeaderFields();
  // Seven fields less the empty second pilot.
  EXPECT_EQ(read.GetCount(), 6);
  EXPECT_FALSE(read.HasKey("pilot2"));
  EXPECT_EQ(read.GetValue("pilot1"), "Ann");
  EXPECT_TRUE(read.HasKey("comp class"));

  // The map still holds the first pilot, so this second call keeps "Ann".
  fields.Store("pilot2", "Bo");
  fields.Store("glider registration", "D-KXYZ");
  flight.SetHeaderFields(fields);
  read = flight.GetHeaderFields();
  EXPECT_EQ(read.GetCount(), 7);
  EXPECT_EQ(read.GetValue("pilot2"), "Bo");
  // The hyphen in "D-KXYZ" means it is not letters only, so three characters are kept, not two.
  EXPECT_EQ(flight.GetGliderIdentifier(1), "XYZ");
}

TEST_F(FlightTest, TheSourceRecordShowsOnlyForImports) {
  CFlight flight;
  // An update without a file still records its action but no path.
  flight.SetUpdateSource(nullptr);
  EXPECT_EQ(flight.GetAuditAction(), kAuditAnalysisAdded);
  EXPECT_TRUE(flight.GetAuditSource().IsEmpty());
  EXPECT_EQ(flight.GetSourceFields().GetCount(), 0);

  flight.SetImportSource("/data/a.igc");
  EXPECT_EQ(flight.GetAuditAction(), kAuditImported);
  const FStringMap fields = flight.GetSourceFields();
  // Source, time stamp, version and the last two joined by a blank.
  EXPECT_EQ(fields.GetCount(), 4);
  EXPECT_EQ(fields.GetValue("source"), "/data/a.igc");
  EXPECT_FALSE(fields.GetValue("version").IsEmpty());
  EXPECT_EQ(fields.GetValue("imported"), flight.GetAuditTimeStamp() + " " + flight.GetAuditVersion());
}

TEST_F(FlightTest, AFlightDescribesItselfByFileAndGlider) {
  CFlight flight;
  flight.SetImportSource("/data/Day1.igc");
  flight.SetModified(kModifiedFixData);
  // The import path supplies the file name but no identifier, which is looked for only in the
  // header text, so nothing follows the name.
  EXPECT_EQ(flight.Describe(), "Day1.igc");
  flight.SetHeaderText("Competition: K7");
  EXPECT_EQ(flight.Describe(), "Day1.igc K7");
}

}  // namespace
