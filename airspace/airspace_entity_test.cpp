/*
 * Checks how airspace entities derive labels, group names and codes, inherit from their owner, are
 * found, hidden and corrected for a flight, and how their attributes survive storage. The first
 * fixture works on zones in memory. The second writes a zone to a layer file through one airspace,
 * in some tests overwrites single words of the stored links or version, and loads the file through
 * another airspace. Its helpers address the file by fixed offsets, so a change of the record or
 * block layout must be followed there. Save has to run before the other helpers, as it creates the
 * file and sets the header position they start from.
 */
#include "airspace/airspace_entity.h"

#include <gtest/gtest.h>

#include <memory>

#include "airspace/airspace_definition_sets.h"
#include "airspace/airspace_test_support.h"
#include "airspace/airspace_zone.h"
#include "airspace/test_airspace.h"
#include "flight/flight.h"
#include "flight/flight_fix.h"
#include "foundation/file.h"
#include "ui/status_bar_progress.h"

namespace {

using AirspaceEntityTest = ChartAirspaceTest;

TEST_F(AirspaceEntityTest, TheDefaultLabelComesFromTheTitleByType) {
  struct Case {
    const char* title;
    DWORD type;
    const char* label;
  };
  // The danger and restricted zones take the word that opens their title, the other two a short
  // form of their type. An empty title gives no label, even with a type set.
  const Case cases[] = {
      {"EGD123 DANGER AREA", airspace_types::kDanger, "EGD123"},
      {"EGR101 RESTRICTED", airspace_types::kRestricted, "EGR101"},
      {"LONDON CTA", airspace_types::kCta, "CTA"},
      {"Langar drop zone", airspace_types::kPjz, "DZ"},
      {"", airspace_types::kCta, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    EXPECT_EQ(MakeZone(nullptr, c.title, c.type, "SFC", "65,FL")->GetLabel(), c.label);
  }
  // A label of its own, or one inherited, stays.
  auto owner = MakeZone(nullptr, "LONDON CTA", airspace_types::kCta, "SFC", "65,FL");
  // The child has type 0 and an owner labelled CTA. Its own label stays empty although its title
  // contains CTA too, and the owner's label is found only through GetInheritedLabel.
  auto child = MakeZone(owner.get(), "LONDON CTA 2", 0, "", "");
  EXPECT_EQ(child->GetLabel(), "");
  EXPECT_EQ(child->GetInheritedLabel(), "CTA");
}

TEST_F(AirspaceEntityTest, ChildrenTakeWhatTheyLackFromTheirOwner) {
  auto owner = MakeZone(nullptr, "LONDON CTA", airspace_types::kCta, "450,SFC", "65,FL");
  owner->SetClass(6);
  // AdoptZone places the child in the owner's list and returns a borrowed pointer, valid as long
  // as the owner. The altitude correction further down reaches the child through that list.
  FAirspaceZone* child = AdoptZone(*owner, "LONDON CTA 2", 0, "", "");
  EXPECT_EQ(child->GetEffectiveType(), airspace_types::kCta);
  EXPECT_EQ(child->GetEffectiveClass(), 6);
  EXPECT_EQ(child->GetEffectiveBase().GetValue(), 450);
  EXPECT_EQ(child->GetEffectiveTop().GetValue(), 6500);
  EXPECT_TRUE(child->HasType(airspace_types::kCta));
  EXPECT_TRUE(child->HasTypeIn(FAirTrafficTypes()));
  EXPECT_TRUE(child->IsControlled());
  // With neither a value of its own nor an owner to ask, the effective type stays 0 and the level
  // empty.
  auto alone = MakeZone(nullptr, "NOWHERE", 0, "", "");
  EXPECT_EQ(alone->GetEffectiveType(), 0u);
  EXPECT_TRUE(alone->GetEffectiveBase().IsEmpty());

  // The flight correction reaches the children, and the levels text shows it.
  owner->SetAltitudeOffset(0, 67);
  // The correction is in metres and the levels in feet: 67 m are 220 ft, so flight level 65 moves
  // from 6500 to 6720. The base given from the surface keeps its 450.
  EXPECT_EQ(child->GetEffectiveTop().GetValue(), 6720);
  EXPECT_EQ(child->GetLevelsText(), "SFC (450'alt) - FL65 (6720'alt)  Class D");
  FStringList notes;
  notes.AddTail("Mon-Fri");
  owner->SetNotes(notes);
  // The notes were set on the owner alone, yet the child's text shows them, with a line end after
  // each line.
  EXPECT_EQ(child->GetInfoText(), "SFC (450'alt) - FL65 (6720'alt)  Class D\r\nMon-Fri\r\n");
}

TEST_F(AirspaceEntityTest, ChildrenAreFoundByKindAndType) {
  auto owner = MakeZone(nullptr, "OWNER", airspace_types::kCta, "SFC", "65,FL");
  FAirspaceZone* first = AdoptZone(*owner, "FIRST", 0, "", "");
  FAirspaceZone* danger = AdoptZone(*owner, "SECOND", airspace_types::kDanger, "", "");
  EXPECT_EQ(owner->FindChild(airspace_kinds::kZone, 0), first);
  // FIRST is passed over here because its effective type is the owner's CTA, not danger.
  EXPECT_EQ(owner->FindChild(airspace_kinds::kZone, airspace_types::kDanger), danger);
  EXPECT_EQ(owner->FindChild(airspace_kinds::kZone, airspace_types::kCta), first);  // inherited
  EXPECT_EQ(owner->FindChild(airspace_kinds::kSegment, 0), nullptr);
  // OWNER has two zone children, so 2 is laid over the end of the pattern and its other characters
  // stay.
  EXPECT_EQ(danger->MakeNumberedName("ZN0000"), "ZN0002");
}

TEST_F(AirspaceEntityTest, ContainsAtTestsOutlineAndLevels) {
  auto zone = MakeSquareZone(nullptr, "BOX", airspace_types::kDanger, "1000,ALT", "5000,ALT", 0, 0, 10000);
  const FGridPoint inside(5000, 5000), outside(20000, 5000);
  EXPECT_TRUE(zone->ContainsAt(inside, 3000));
  EXPECT_FALSE(zone->ContainsAt(inside, 500));
  EXPECT_FALSE(zone->ContainsAt(inside, 6000));
  // An unset altitude skips the levels and leaves only the outline to decide.
  EXPECT_TRUE(zone->ContainsAt(inside, FAirspaceLevel::kUnset));
  // 3000 lies between the levels, so the outline alone rejects this point.
  EXPECT_FALSE(zone->ContainsAt(outside, 3000));
}

TEST_F(AirspaceEntityTest, GroupNamesDropNumbersDesignatorsAndCompassWords) {
  struct Case {
    const char* title;
    BOOL afterSlash;
    const char* group;
  };
  // Both LONDON titles must give the same name, since that is what groups them. Trailing digits
  // are not always dropped: LASHAM12 loses them, while EGD123 and AB12 stay whole. The two
  // ESSEX/SUFFOLK rows differ only in the flag, which keeps just the part behind the slash.
  const Case cases[] = {
      {"LONDON CTA 12", FALSE, "LONDON"},
      {"LONDON CTA 13", FALSE, "LONDON"},
      {"BRISTOL North CTA IV", FALSE, "BRISTOL"},
      {"EGD123 DANGER AREA", FALSE, "EGD123"},
      {"SCOTTISH CTA1 2.5", FALSE, "SCOTTISH"},
      {"ESSEX/SUFFOLK A", TRUE, "SUFFOLK"},
      {"ESSEX/SUFFOLK A", FALSE, "ESSEX/SUFFOLK"},
      {"LASHAM12", FALSE, "LASHAM"},
      {"AB12", FALSE, "AB12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    EXPECT_EQ(MakeZone(nullptr, c.title, airspace_types::kCta, "", "")->GetGroupName(c.afterSlash), c.group);
  }
}

TEST_F(AirspaceEntityTest, TheAerodromeCodeIsAnEgWordOpeningTheNotes) {
  auto zone = MakeZone(nullptr, "SHOREHAM ATZ", 33, "SFC", "2000,ALT");
  // Case does not matter and the code comes back as it was typed. A fifth letter rules the word
  // out, and so does another prefix: EG opens the ICAO codes of the United Kingdom, LF those of
  // France.
  for (const auto& [line, code] : {std::pair{"EGKA Shoreham", "EGKA"}, std::pair{"egka", "egka"},
                                   std::pair{"EGKAX Shoreham", ""}, std::pair{"LFAT Le Touquet", ""}}) {
    FStringList notes;
    notes.AddTail(line);
    zone->SetNotes(notes);
    EXPECT_EQ(zone->GetAerodromeCode(), code) << line;
  }
}

TEST_F(AirspaceEntityTest, AnEntityWithoutItsVisibleFlagIsHiddenUnlessShown) {
  auto zone = MakeZone(nullptr, "EGR101", airspace_types::kRestricted, "SFC", "2000,ALT");
  EXPECT_FALSE(zone->IsHidden());
  zone->SetFlags(0);
  EXPECT_TRUE(zone->IsHidden());
  EXPECT_TRUE(zone->IsFlag1Clear());
  // The set is keyed by the entity's address. The zone's flags are still 0 here, so the set alone
  // makes it visible.
  Airspace().GetShownSet().Insert(reinterpret_cast<DWORD_PTR>(zone.get()), zone.get());
  EXPECT_FALSE(zone->IsHidden());
  Airspace().GetShownSet().RemoveAll();
  // The zone was never added to an airspace, so it depends on the chart's current one. Without a
  // chart manager there is none to ask, and IsHidden must still answer.
  document.SetChartManager(nullptr);
  EXPECT_TRUE(zone->IsHidden());
  // Put back so that the fixture is torn down in the state it was set up in.
  document.SetChartManager(manager.get());
}

TEST_F(AirspaceEntityTest, TheAirspaceCorrectsEveryEntityForTheFlight) {
  auto zone = MakeZone(nullptr, "LONDON TMA", airspace_types::kTma, "35,FL", "65,FL");
  FAirspaceZone* child = AdoptZone(*zone, "LONDON TMA 2", 0, "", "");
  zone->SetContainer(&Airspace());
  // From here the airspace's entity list owns the zone, and the pointer is only borrowed.
  FAirspaceZone* added = zone.release();
  Airspace().GetEntities().Add(added);
  CFlight flight;
  flight.AddFix(std::make_unique<FFlightFix>(&flight, FGeoPoint(51, -1), 100, FTime::FromSeconds(36000)));
  flight.AddFix(std::make_unique<FFlightFix>(&flight, FGeoPoint(51.01, -1), 500, FTime::FromSeconds(36060)));
  flight.AnalyseImport(0, StatusBarProgress());
  flight.SetTakeOffAltitude(130);  // 30 m: 98 ft
  Airspace().PrepareForFlight(&flight);
  // The first fix is at 100 m and the take-off is set to 130 m, so 98 ft are added: 3500 becomes
  // 3598 and 6500 becomes 6598. The child has no top of its own and shows its owner's corrected
  // one.
  EXPECT_EQ(added->GetBase().GetValue(), 3598);
  EXPECT_EQ(child->GetEffectiveTop().GetValue(), 6598);
  Airspace().ClearAltitudeOffsets();
  EXPECT_EQ(child->GetEffectiveTop().GetValue(), 6500);
}

// Zones written into a layer file by one airspace and read back by another.
class AirspaceAttributesTest : public ChartAirspaceTest {
 protected:
  // The writer lives only in this call, so whatever is read back later comes from the file. An
  // ASSERT that fails here leaves only this helper, and the test body goes on.
  void Save(std::unique_ptr<FAirspaceZone> zone) {
    FAirspace writer(path.c_str());
    // Without the formats the attribute block cannot be written and Write answers -1, as the last
    // test shows.
    writer.BuildFormats();
    zone->SetContainer(&writer);
    FAirspaceZone* written = zone.release();
    writer.GetEntities().Add(written);
    FLayerFile file(&writer);
    ASSERT_TRUE(file.Create());
    header = file.GetHeaderPosition();
    ASSERT_NE(written->Write(&file, header), -1);
    file.Close();
  }
  // The stored word at the position, and the words written there.
  LONG ReadWord(LONG position) const {
    FFile file(path.c_str());
    // EXPECT is used because a fatal ASSERT needs a function that returns void.
    EXPECT_TRUE(file.OpenForUpdate());
    LONG word = 0;
    EXPECT_TRUE(file.ReadAt(position, reinterpret_cast<BYTE*>(&word), sizeof word));
    file.Close();
    return word;
  }
  void WriteWords(LONG position, std::initializer_list<LONG> words) const {
    FFile file(path.c_str());
    ASSERT_TRUE(file.OpenForUpdate());
    for (LONG word : words) {
      ASSERT_TRUE(file.WriteAt(position, &word, sizeof word));
      // The words are laid one behind the other, so a list of two can replace a whole link,
      // position first and length second.
      position += sizeof word;
    }
    file.Close();
  }
  // The first record, from the header's entity link (its position behind type and length).
  LONG Record() const { return ReadWord(header + 4); }
  // The attribute block's position, from the record's link at offset 24.
  LONG AttributeBlock() const { return ReadWord(Record() + 24); }
  // The zone belongs to the reader, which must outlive the pointer. An entity of another class
  // comes back as null, so callers check before using it.
  const FAirspaceZone* ReadBack(FAirspace& reader) const {
    EXPECT_TRUE(reader.Reload(FALSE, nullptr));
    EXPECT_EQ(reader.CountEntities(), 1);
    return dynamic_cast<const FAirspaceZone*>(FEntityList::EntityAt(reader.GetEntities().GetHeadOrNull()));
  }

  std::string path = programFolder.File("zones.lyr");
  // Holds no position until Save has run.
  LONG header = -1;
};

TEST_F(AirspaceAttributesTest, AZoneReadsBackAsItWasWritten) {
  auto zone = MakeSquareZone(nullptr, "EGD123 DANGER AREA", airspace_types::kDanger, "450,SFC", "1500,AAL", 0, 0,
                             10000);
  // Name and title differ on purpose, so that two fields stored or read in each other's place
  // would show.
  zone->SetName("EGD123");
  zone->SetClass(7);
  zone->SetFlags(zone->GetFlags() | FAirspaceEntity::kFlagMerged);
  FStringList notes;
  notes.AddTail("EGKA first line");
  notes.AddTail("second line");
  zone->SetNotes(notes);
  Save(std::move(zone));

  FAirspace reader(path.c_str());
  const FAirspaceZone* read = ReadBack(reader);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetFlags(), FDrawingEntity::kFlagBuilt | FAirspaceEntity::kFlagMerged);
  EXPECT_EQ(read->GetName(), "EGD123");
  EXPECT_EQ(read->GetTitle(), "EGD123 DANGER AREA");
  EXPECT_EQ(read->GetLabel(), "EGD123");
  EXPECT_EQ(read->GetNotes().GetLines(), "EGKA first line\r\nsecond line");
  EXPECT_EQ(read->GetType(), airspace_types::kDanger);
  EXPECT_EQ(read->GetClass(), 7);
  EXPECT_EQ(read->GetBase().Format(), "450,SFC");
  EXPECT_EQ(read->GetTop().Format(), "1500,AAL");
  EXPECT_EQ(read->GetTop().GetValue(), 1950);  // derived again
  EXPECT_TRUE(read->ContainsPoint(FGridPoint(5000, 5000)));
}

TEST_F(AirspaceAttributesTest, NotesLongerThanTheOldBufferAreStored) {
  auto zone = MakeSquareZone(nullptr, "NOTAM AREA", airspace_types::kNotam, "SFC", "UNLTD", 0, 0, 10000);
  FStringList notes;
  // 500 lines of 100 characters are 50000 characters, far beyond the fixed room of 64 in the
  // block. The letter changes from line to line, so the check of the last one (499 % 26 is 5, the
  // letter f) also proves the order.
  for (int i = 0; i < 500; ++i) notes.AddTail(CString(std::string(100, static_cast<char>('a' + i % 26)).c_str()));
  zone->SetNotes(notes);
  Save(std::move(zone));
  FAirspace reader(path.c_str());
  const FAirspaceZone* read = ReadBack(reader);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetNotes().GetCount(), 500);
  EXPECT_EQ(read->GetNotes().GetTail(), CString(std::string(100, static_cast<char>('a' + 499 % 26)).c_str()));
}

TEST_F(AirspaceAttributesTest, ABlockOfAnotherVersionIsPassedOver) {
  Save(MakeSquareZone(nullptr, "LONDON CTA", airspace_types::kCta, "SFC", "65,FL", 0, 0, 10000));
  const LONG block = AttributeBlock();
  ASSERT_GT(block, 0);
  // The version follows the eight bytes of the older block's link. Changing it from 2 to 3 leaves
  // the chain itself intact.
  WriteWords(block + 8, {3});  // the version
  FAirspace reader(path.c_str());
  const FAirspaceZone* read = ReadBack(reader);
  ASSERT_NE(read, nullptr);
  // The record is still read, so the zone exists. Title and levels come only from the block and
  // stay empty.
  EXPECT_EQ(read->GetTitle(), "");
  EXPECT_TRUE(read->GetBase().IsEmpty());
}

TEST_F(AirspaceAttributesTest, ARecordWithoutAttributesReadsWithEmptyLevels) {
  Save(MakeSquareZone(nullptr, "LONDON CTA", airspace_types::kCta, "SFC", "65,FL", 0, 0, 10000));
  // A position of -1 with length 0 is a link that points nowhere, so ReloadAttributes returns 1
  // before it looks for a format or a block.
  WriteWords(Record() + 24, {-1, 0});
  FAirspace reader(path.c_str());
  const FAirspaceZone* read = ReadBack(reader);
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(read->GetBase().IsEmpty());
  EXPECT_EQ(read->GetType(), 0u);
}

TEST_F(AirspaceAttributesTest, ABlockLinkOutsideTheFileIsCorruptData) {
  Save(MakeSquareZone(nullptr, "LONDON CTA", airspace_types::kCta, "SFC", "65,FL", 0, 0, 10000));
  // The newest block is still readable; the walk fails on its next step, when it follows this link
  // to a position of 1 << 30, far past the end of the file.
  WriteWords(AttributeBlock(), {1 << 30, 64});  // the older block the newest links to
  FAirspace reader(path.c_str());
  // The result is left unchecked, as this test is about the report in the log.
  reader.Reload(FALSE, nullptr);
  EXPECT_NE(Log().find("AirEnt:RLoadAtts:E002"), std::string::npos);
}

TEST_F(AirspaceAttributesTest, ABlockTooShortForItsVersionIsCorruptData) {
  Save(MakeSquareZone(nullptr, "LONDON CTA", airspace_types::kCta, "SFC", "65,FL", 0, 0, 10000));
  // The length stands behind the position in the record's link. With 8 bytes the buffer ends after
  // the older link, and reading the version fails.
  WriteWords(Record() + 28, {8});  // a block length of the link alone: no version
  FAirspace reader(path.c_str());
  EXPECT_TRUE(reader.Reload(FALSE, nullptr));  // read in part: nothing after the entity
  EXPECT_EQ(reader.CountEntities(), 0);
  EXPECT_TRUE(reader.IsPartial());
  EXPECT_NE(Log().find("AirEnt:RLoadAtts:E003"), std::string::npos);
}

TEST_F(AirspaceAttributesTest, WithoutTheFormatNothingIsWritten) {
  // BuildFormats is left out on purpose, so FindFormat has nothing to return for the attributes.
  FAirspace writer(path.c_str());
  auto zone = MakeSquareZone(nullptr, "LONDON CTA", airspace_types::kCta, "SFC", "65,FL", 0, 0, 10000);
  // The zone only refers to the writer and is never added to its entities, so the test keeps
  // ownership. Declared later, it is also destroyed first.
  zone->SetContainer(&writer);
  FLayerFile file(&writer);
  ASSERT_TRUE(file.Create());
  // The 0 from WriteAttributes makes the whole record's Write fail with -1.
  EXPECT_EQ(zone->Write(&file, file.GetHeaderPosition()), -1);
  file.Close();
  EXPECT_NE(Log().find("AirEnt:WriAtts:E001"), std::string::npos);
}

}  // namespace
