// The units table, the choice of a unit in the profile, and decimals shown in units.
#include "foundation/units_definitions.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "foundation/decimal.h"
#include "foundation/dictionary.h"
#include "foundation/item_list.h"
#include "foundation/profile_map.h"
#include "foundation/small_values.h"
#include "foundation/template_statics.h"
#include "foundation/test_block_files.h"
#include "messages/test_log.h"
#include "platform/testing/modal_script.h"

namespace {

using platform::testing::TemporaryFolder;

// Gives each test a started application with its own dictionary and a profile file in a temporary
// folder. Tests change the chosen units by calling UseProfile again, while the definitions stay as
// they are.
class Units : public ::testing::Test {
 protected:
  // The empty profile makes each test start from the default choice, index 0.
  void SetUp() override {
    started.app.SetDictionary(std::make_unique<FDictionary>());
    UseProfile("");
  }
  // profile.ini holding the text, loaded as the application's profile.
  void UseProfile(const std::string& text) {
    // Binary mode keeps the line ends as given, so the file can later be compared byte for byte.
    // The temporary stream closes at the end of this statement, before Load opens the file.
    std::ofstream(ProfilePath(), std::ios::binary | std::ios::trunc) << text;
    auto profile = std::make_shared<FProfileMap>();
    // A failed ASSERT leaves only this helper; the calling test goes on with the profile it had
    // before.
    ASSERT_TRUE(profile->Load(ProfilePath().c_str(), FALSE));
    started.app.SetProfile(profile);
  }
  std::string ProfilePath() const { return folder.File("profile.ini"); }
  FUnitsDefinitions& Definitions() { return *started.app.GetDictionary()->GetUnitsDefinitions(); }
  // A null definition becomes "(none)", so a failed lookup shows as a mismatch of text and not as
  // a crash.
  std::string ChosenName(const char* key) {
    const FUnitsDefinition* unit = Definitions().AddressDefinition(key);
    return unit ? unit->GetUnitsName().str() : "(none)";
  }

  StartedApplication started;
  TemporaryFolder folder;
};

TEST_F(Units, TheTableIsReadInTemplateOrder) {
  FItemList statics;
  ASSERT_TRUE(ExtractTemplateStatics(kUnitsTableTemplate, &statics));
  ASSERT_EQ(statics.GetCount(), 12);
  EXPECT_EQ(statics.GetItemAt(0)->GetId(), 10080);
  // The fourth static shows the raw form: the key, then one bracketed group for the only unit.
  EXPECT_EQ(statics.GetItemAt(3)->GetNameRef().str(), "Wind,(knots,kts,1.943844)");

  EXPECT_EQ(Definitions().GetListCount(), 12);
  const std::vector<std::string> keys = {"Height", "Vario", "IndicatedSpeed", "Wind", "Heading", "TaskDistance",
                                         "AverageSpeed", "TurnRate", "Interval", "ArcMinutes", "NauticalMiles",
                                         "Metres"};
  const FStringList held = Definitions().GetKeys();
  std::vector<std::string> read;
  for (POSITION at = held.GetHeadPosition(); at;) read.push_back(held.GetNext(at).str());
  EXPECT_EQ(read, keys);
  // The control ids run without gaps from 10080 to 10091 in table order, so position 5,
  // "TaskDistance", has id 10085. Inserting a list in the middle shifts the ids that this loop
  // expects.
  for (int i = 0; i < 12; ++i) EXPECT_EQ(Definitions().AddressList(10080 + i)->GetKey().str(), keys[i]);

  // Every unit as the table gives it; knots are 1852/3600 m/s.
  const struct {
    const char* key;
    int index;
    const char* name;
    const char* label;
    double factor;
  } units[] = {
      {"Height", 0, "feet", "ft", 3.2808},           {"Height", 1, "metres", "m", 1.0},
      {"Vario", 0, "knots", "kts", 1.943844},        {"Vario", 1, "metres/sec", "m/s", 1.0},
      {"IndicatedSpeed", 1, "km/hour", "kph", 3.6},  {"Wind", 0, "knots", "kts", 1.943844},
      {"Heading", 0, "°", "°", 1.0},                 {"TaskDistance", 0, "kilometres", "km", 0.001},
      {"AverageSpeed", 1, "knots", "kts", 1.943844}, {"TurnRate", 0, "°/second", "°/sec", 57.295778},
      {"Interval", 0, "seconds", "secs", 1.0},       {"ArcMinutes", 0, "'", "'", 1.0},
      {"NauticalMiles", 0, "nautical miles", "nmi", 1.0}, {"Metres", 0, "metres", "m", 1.0},
  };
  // The factors are compared exactly: parsing the table's text must give the same double as the
  // literal here. The knots factor is 3600 / 1852, about 1.943844, as a value in base units is
  // multiplied by it for display.
  for (const auto& c : units) {
    const FUnitsDefinition* unit = Definitions().AddressListByKey(c.key)->GetDefinitionAt(c.index);
    ASSERT_NE(unit, nullptr) << c.key;
    EXPECT_EQ(unit->GetUnitsName().str(), c.name) << c.key;
    EXPECT_EQ(unit->GetUnitsLabel().str(), c.label) << c.key;
    EXPECT_EQ(unit->GetFactor(), c.factor) << c.key;
  }
  EXPECT_EQ(Definitions().AddressListByKey("ArcMinutes")->GetDefinitionCount(), 1);
  // Height has the indexes 0 and 1, so 2 is the first one out of range and gives null without a
  // report.
  EXPECT_EQ(Definitions().AddressListByKey("Height")->GetDefinitionAt(2), nullptr);

  // A second reading replaces the lists of the first.
  ASSERT_TRUE(Definitions().Populate());
  // The count stays at 12 and does not become 24, since each key is entered again in its old
  // place.
  EXPECT_EQ(Definitions().GetListCount(), 12);
  EXPECT_EQ(Definitions().AddressList(10082)->GetKey().str(), "IndicatedSpeed");
  EXPECT_TRUE(platform::testing::ShownMessageBoxes().empty());
}

TEST_F(Units, TheProfileChoosesTheUnit) {
  EXPECT_EQ(ChosenName("Height"), "feet");  // no entry
  // Only the profile changes. The definitions are not read again, which shows that the choice is
  // looked up on each call.
  UseProfile("[UNITS]\r\nHeight = 1\r\nWind = 1\r\nVario = 0\r\n");
  EXPECT_EQ(ChosenName("Height"), "metres");
  EXPECT_EQ(ChosenName("Vario"), "knots");
  EXPECT_EQ(ChosenName("Wind"), "knots");  // a single unit whatever the profile holds
  EXPECT_TRUE(platform::testing::ShownMessageBoxes().empty());
}

// A corrupt choice gives the first unit with one warning per list for the run, not one per
// value shown; the profile keeps what it holds.
TEST_F(Units, ACorruptChoiceWarnsOncePerListAndGivesTheDefault) {
  // Height and Vario have two units each, so 2 is just past the end and 7 is well past it.
  const std::string profile = "[UNITS]\r\nHeight = 2\r\nVario = 7\r\n";
  UseProfile(profile);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ChosenName("Height"), "feet");
  EXPECT_EQ(ChosenName("Vario"), "knots");
  EXPECT_EQ(ChosenName("Vario"), "knots");
  const auto boxes = platform::testing::ShownMessageBoxes();
  // Five lookups, two keys, two boxes: the warnings are counted by key.
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text,
            "E0509  Profile corruption error - entry: 'UNITS - Height' has corrupt value: [x00000002] - the default "
            "will be used");
  EXPECT_EQ(boxes[0].helpId, 21509u);
  EXPECT_NE(boxes[1].text.find("'UNITS - Vario' has corrupt value: [x00000007]"), std::string::npos);
  // Falling back to the first unit must not write a corrected index to the file.
  EXPECT_EQ(ReadAll(ProfilePath()), profile);

  // A list of its own (no definitions above it) keeps the count itself.
  FUnitsList alone("Height,(feet,ft,3.2808),(metres,m,1.0)");
  EXPECT_EQ(alone.AddressDefinition()->GetUnitsName().str(), "feet");
  EXPECT_EQ(alone.AddressDefinition()->GetUnitsName().str(), "feet");
  EXPECT_EQ(platform::testing::ShownMessageBoxes().size(), 3u);
}

TEST_F(Units, UnknownKeysAndIdsAreReported) {
  // Keys match in exact case, so "height" does not find "Height".
  EXPECT_EQ(Definitions().AddressDefinition("height"), nullptr);
  EXPECT_EQ(Definitions().AddressList(10079), nullptr);
  EXPECT_EQ(Definitions().AddressList(0), nullptr);
  // Without a comma the text is only a key, and the list has no unit to give.
  FUnitsList empty("Nothing");
  EXPECT_EQ(empty.GetKey().str(), "Nothing");
  EXPECT_EQ(empty.AddressDefinition(), nullptr);
  // Four calls failed but three boxes appear: the ids 10079 and 0 report from the same site, and
  // the second report shows no box.
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"E0508  Definition error detected at: 'UnitDefs:AdrDef:E001'",
                                                  "E0501  Logic error detected at: 'UnitDefs:AdrLst:E001'",
                                                  "E0501  Logic error detected at: 'UnitsLst:AdrDef:E001'"}));
  // The dictionary answers for its units.
  EXPECT_EQ(started.app.GetDictionary()->AddressList(10085)->GetKey().str(), "TaskDistance");
  EXPECT_EQ(started.app.GetDictionary()->AddressDefinition("Metres")->GetUnitsLabel().str(), "m");

  FItemList statics;
  // A template that cannot be read returns false, leaves the list empty and reports a definition
  // error.
  EXPECT_FALSE(ExtractTemplateStatics(3, &statics));
  EXPECT_EQ(statics.GetCount(), 0);
  EXPECT_EQ(BoxTexts().back(), "E0508  Definition error detected at: 'SttcXtrctDlg:GetXtrct:E001'");
}

TEST_F(Units, ToBaseUnitsDividesByTheFactor) {
  const FUnitsDefinition feet("feet,ft,3.2808");
  EXPECT_DOUBLE_EQ(feet.ToBaseUnits(3.2808), 1.0);
  EXPECT_EQ(feet.ToBaseUnits(0.0), 0.0);
  // The blanks around each part are dropped, and the factor is zero to reach the division limit
  // below.
  const FUnitsDefinition none(" none , n , 0 ");
  EXPECT_EQ(none.GetUnitsName().str(), "none");
  EXPECT_EQ(none.ToBaseUnits(5.0), 1000000.0);
  EXPECT_EQ(none.ToBaseUnits(-5.0), -1000000.0);
  // Zero divided by the zero factor is 0, not the limit.
  EXPECT_EQ(none.ToBaseUnits(0.0), 0.0);
}

TEST_F(Units, DecimalsAreShownInTheChosenUnit) {
  // 1 metre times 3.2808 is 3.2808 feet, and the picture "9990" has no decimals, which leaves "3"
  // and the label.
  FDecimal height(1.0, 0, "", "9990");
  EXPECT_EQ(height.GetStringInUnits("Height", "9990", TRUE).str(), "3 ft");
  EXPECT_DOUBLE_EQ(height.GetValue(), 3.2808);  // the value keeps the converted number
  // The empty picture falls back to the value's own "9990", and FALSE leaves out the label.
  EXPECT_EQ(FDecimal(1.0, 0, "", "9990").GetStringInUnits("Height", "", FALSE).str(), "3");
  EXPECT_EQ(FDecimal(2.5, 0, "", "").GetStringInUnits("", "990.9", TRUE).str(), "2.5");  // no units
  UseProfile("[UNITS]\r\nHeight = 1\r\n");
  EXPECT_EQ(FDecimal(1.0, 0, "", "").GetStringInUnits("Height", "9990", TRUE).str(), "1 m");

  FDecimal climb(1.0, 0, "", "");
  // The conversion returns the new number and also stores it; the conversion back therefore starts
  // from 1.943844 and ends at 1.
  EXPECT_DOUBLE_EQ(climb.ConvertToUnits("Vario"), 1.943844);
  climb.ConvertFromUnits("Vario");
  EXPECT_DOUBLE_EQ(climb.GetValue(), 1.0);
  // The constructor takes metres per second and holds the value in the chosen unit: 10 * 1.943844
  // knots.
  EXPECT_DOUBLE_EQ(FWindSpeed(10.0, 0, "", "").GetValue(), 19.43844);

  FDecimal feet(3.2808, 0, "", "");
  // The index names the unit directly: feet is used although the profile now chooses metres.
  EXPECT_TRUE(feet.ConvertFromListUnits("Height", 0));
  EXPECT_DOUBLE_EQ(feet.GetValue(), 1.0);
  // An index out of range returns false, keeps the value and shows no box.
  EXPECT_FALSE(feet.ConvertFromListUnits("Height", 2));
  EXPECT_DOUBLE_EQ(feet.GetValue(), 1.0);
  EXPECT_TRUE(platform::testing::ShownMessageBoxes().empty());

  FDecimal lost(5.0, 0, "", "");
  // An unknown key gives 0, not the unconverted 5, and is reported.
  EXPECT_EQ(lost.ConvertToUnits("Furlongs"), 0.0);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"E0508  Definition error detected at: 'UnitDefs:AdrDef:E001'"});
}

}  // namespace
