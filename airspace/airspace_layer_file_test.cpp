/*
 * Exercises the airspace layer file end to end: a chart airspace is filled, saved through a
 * scripted file prompt, and then read back by a separate FAirspace or examined as raw bytes. The
 * fixture supplies the chart airspace, a program folder, the message boxes and the log, and SaveTo
 * and Titles build on these. The tests cover a full round trip, old definitions without formats,
 * saves that fail or are ended part-way, damaged records and coordinates, and the copying of
 * labels from another file. Boxes and dialog answers are shared state, so a test empties or queues
 * them just before the step it checks.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "airspace/airspace.h"
#include "airspace/airspace_definition_sets.h"
#include "airspace/airspace_path.h"
#include "airspace/airspace_segment.h"
#include "airspace/airspace_test_support.h"
#include "airspace/test_airspace.h"
#include "foundation/file.h"
#include "foundation/import_status.h"
#include "foundation/record_format.h"
#include "messages/update_hints.h"
#include "platform/mfc/view.h"
#include "platform/sys/fault_points.h"
#include "platform/testing/fault_runs.h"
#include "platform/testing/file_bytes.h"
#include "platform/testing/file_dialog_script.h"
#include "platform/win/command_ids.h"

namespace {

// Stands in for a real view and keeps the hints it is sent in order of arrival, so a test can
// compare the whole sequence.
class HintRecorder : public CView {
 public:
  void OnDraw(CDC*) override {}
  void OnUpdate(CView*, LPARAM hint, CObject*) override { hints.push_back(hint); }
  std::vector<LPARAM> hints;
};

// A zone whose attribute block cannot be written, to make a save fail part-way.
class UnwritableZone : public FAirspaceZone {
 public:
  using FAirspaceZone::FAirspaceZone;
  // Zero is the failure result here, so a save meets the error while it is writing this zone's
  // record.
  int WriteAttributes(FBinaryFile*, LONG) override { return 0; }
};

// A file that cannot be opened gives an empty string, not an error. The damaged-coordinate test
// relies on this to tell its first pass from its second.
std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class AirspaceLayerFileTest : public ChartAirspaceTest {
 protected:
  // Makes three top-level entities. The segment is a child of the path, so it does not add to the
  // three that the save message and the title lists count.
  void FillAirspace() {
    AddZone("LONDON CTA", airspace_types::kCta, "2500,ALT", "65,FL", 0);
    // The base carries a surface elevation of 450 and the top is 1500 above the aerodrome, which
    // lets the round trip check a resolved top of 450 + 1500 = 1950.
    AddZone("EGD123 DANGER AREA", airspace_types::kDanger, "450,SFC", "1500,AAL", 20000);
    auto path = std::make_unique<FAirspacePath>(CString(), "UPPER AIRWAY UL9", CString());
    path->MakeIdentifier();
    auto* segment = new FAirspaceSegment(path.get(), "SG0001", "UL9 PIECE", 5, FAirspaceLevel("100,FL", 0),
                                         FAirspaceLevel("245,FL", 0), 5000, 5000);
    path->AddChild(segment);
    FImportStatus status;
    // release() gives up the unique_ptr's hold, so the path must not be used through it after this
    // call.
    Airspace().AddEntity(path.release(), status);
  }
  // Saves the chart airspace to the path through the prompt; the boxes shown.
  int SaveTo(const std::string& path) {
    // Drops boxes left by earlier steps, so that a later TakeBoxes shows just what this save and
    // the steps after it raised.
    TakeBoxes();
    platform::testing::ChooseFiles({path});
    return Airspace().Save();
  }
  // Keeps list order, so comparing the result also checks that entities come back in the order
  // they were added.
  std::vector<CString> Titles(const FAirspace& airspace) const {
    std::vector<CString> titles;
    for (POSITION pos = airspace.GetEntities().GetHeadPosition(); pos;)
      titles.push_back(FEntityList::EntityAt(airspace.GetEntities().GetNext(pos))->GetTitle());
    return titles;
  }

  // The base fixture is constructed before this initialiser runs, so programFolder is ready to use
  // here.
  std::string saved = programFolder.File("saved.lyr");
};

TEST_F(AirspaceLayerFileTest, ASavedAirspaceComesBackWithItsEntitiesAndFormats) {
  FillAirspace();
  // This flag decides whether the formats go into the file. The next test leaves it off and reads
  // back an empty format list.
  Airspace().SetCurrentDefinitions(TRUE);
  // Marks the airspace as changed first, so that the check after the save proves that saving
  // cleared the mark.
  Airspace().SetChanged(FAirspace::kChangedImport);
  ASSERT_EQ(SaveTo(saved), 1);
  EXPECT_FALSE(Airspace().HasUnsavedChanges());
  // A save also records the chosen path in the chart, under the key that other tests set before
  // they call LoadAirspace.
  EXPECT_EQ(manager->ReadChartString("AirspaceLayer", ""), saved.c_str());
  const auto boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "I0120  3 airspace definitions saved as file '" + saved + "'");
  EXPECT_NE(Log().find("Layer 'airspace' saved to file '" + saved + "'"), std::string::npos);
  // The name with ".saving" added belongs to the work file, which must be gone once the save has
  // succeeded.
  EXPECT_FALSE(std::ifstream(saved + ".saving").good());

  // A second airspace does the reading, so what is compared below comes from the file and not from
  // the entities still in memory.
  FAirspace reader(saved.c_str());
  ASSERT_TRUE(reader.Reload(FALSE, nullptr));
  EXPECT_TRUE(TakeBoxes().empty());  // formats stored: no W1991
  EXPECT_TRUE(reader.HasCurrentDefinitions());
  std::vector<CString> formats;
  FFormatCursor cursor(&reader.GetFormats());
  while (cursor.Next()) formats.push_back(cursor.GetCurrentFormat()->GetName());
  EXPECT_EQ(formats, (std::vector<CString>{"entity attributes", "level", "waypoint", "geopoint", "gridpoint"}));
  EXPECT_EQ(Titles(reader), (std::vector<CString>{"LONDON CTA", "EGD123 DANGER AREA", "UPPER AIRWAY UL9"}));
  const auto* danger = dynamic_cast<const FAirspaceEntity*>(FEntityList::EntityAt(reader.GetEntities().GetAtOrNull(1)));
  ASSERT_NE(danger, nullptr);
  // The top was entered as 1500,AAL over a base of 450,SFC. The value 1950 shows that the surface
  // elevation was added again after loading, since a level writes just its number and type.
  EXPECT_EQ(danger->GetTop().GetValue(), 1950);
  EXPECT_EQ(danger->GetLabel(), "EGD123");
  const auto* path = dynamic_cast<const FAirspacePath*>(FEntityList::EntityAt(reader.GetEntities().GetAtOrNull(2)));
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(path->GetName(), "UL9");
  // The segment must come back inside its path. Its absence from the title list above shows the
  // other half of this.
  ASSERT_EQ(path->GetChildList().GetCount(), 1);
  const auto* segment = dynamic_cast<const FAirspaceSegment*>(FEntityList::EntityAt(path->GetChildList().GetHeadOrNull()));
  ASSERT_NE(segment, nullptr);
  EXPECT_EQ(segment->GetEffectiveClass(), 5);
  EXPECT_EQ(segment->GetEffectiveTop().Format(), "245,FL");
  EXPECT_EQ(reader.GetControlledZones().GetCount(), 1);  // rebuilt after the load
}

TEST_F(AirspaceLayerFileTest, AnOldDefinitionSavesNoFormatsAndStillReadsBack) {
  FillAirspace();
  // Pins the starting state: without current definitions the save leaves the formats out, which is
  // the case under test.
  ASSERT_FALSE(Airspace().HasCurrentDefinitions());
  ASSERT_EQ(SaveTo(saved), 1);
  FAirspace reader(saved.c_str());
  // Removes the box from the save, so the exact comparison after the reload sees the warning
  // alone.
  TakeBoxes();
  ASSERT_TRUE(reader.Reload(FALSE, nullptr));
  EXPECT_EQ(TakeBoxes(), (std::vector<std::string>{
                             "W1991  Warning - the airspace is an old definition that does not have the latest "
                             "attributes.\n\nAnalysis and Merge commands are not available."}));
  EXPECT_TRUE(reader.GetFormats().IsEmpty());
  EXPECT_EQ(Titles(reader).size(), 3u);
  const auto* zone = dynamic_cast<const FAirspaceEntity*>(FEntityList::EntityAt(reader.GetEntities().GetHeadOrNull()));
  // The level was decoded although the reader's own format list is empty, so a format was still
  // found for it.
  EXPECT_EQ(zone->GetBase().Format(), "2500,ALT");
}

TEST_F(AirspaceLayerFileTest, AnAirspaceReadsItsEntitiesThroughItselfWithoutAChartAirspace) {
  FillAirspace();
  Airspace().SetCurrentDefinitions(TRUE);
  ASSERT_EQ(SaveTo(saved), 1);
  // The chart keeps no airspace: as while a chart's airspace is being loaded.
  manager->WriteChartString("AirspaceLayer", "");
  // With an empty layer name in the chart, loading leaves no chart airspace, as the next assertion
  // confirms. Level code that falls back on the chart airspace would now find null.
  manager->LoadAirspace();
  ASSERT_EQ(FAirspace::GetChartAirspace(), nullptr);
  FAirspace reader(saved.c_str());
  ASSERT_TRUE(reader.Reload(FALSE, nullptr));
  EXPECT_EQ(Titles(reader).size(), 3u);
  const auto* zone = dynamic_cast<const FAirspaceEntity*>(FEntityList::EntityAt(reader.GetEntities().GetHeadOrNull()));
  // Checks the stored number rather than Format(), which returns an empty string when there is no
  // chart airspace to supply the qualifier names.
  EXPECT_EQ(zone->GetBase().GetStoredValue(), 2500);
}

TEST_F(AirspaceLayerFileTest, AFailedSaveKeepsTheOldFilePathAndChanges) {
  FillAirspace();
  // A good save comes first, so that there is an old file, and a known path, for the failing save
  // to preserve.
  ASSERT_EQ(SaveTo(saved), 1);
  const std::string before = Bytes(saved);
  FLevelList levels;
  auto* broken = new UnwritableZone(nullptr, "BROKEN", "BROKEN", airspace_types::kCta, 0, levels, FAirspaceLevel(),
                                    CString());
  ::AddSquare(*broken, 50000, 0, 1000);
  FImportStatus status;
  // The zone joins after the three good entities, so the save has work behind it when this one
  // fails.
  Airspace().AddEntity(broken, status);
  Airspace().SetChanged(FAirspace::kChangedMerge);
  EXPECT_EQ(SaveTo(saved), 0);
  EXPECT_EQ(TakeBoxes(), (std::vector<std::string>{"E0390  Data save error - unable to save 'airspace' to file '" +
                                                    saved + "'"}));
  EXPECT_EQ(Bytes(saved), before);
  EXPECT_EQ(Airspace().GetFilePath(), saved.c_str());
  EXPECT_TRUE(Airspace().HasUnsavedChanges());
  // The work file must be removed after a failure as well as after a success.
  EXPECT_FALSE(std::ifstream(saved + ".saving").good());
}

// A save ended at any of its file calls (a kill), or failing there (a full disk, an I/O error, a
// refused rename), leaves the old file or the new one whole; a failure names the pilot's file.
TEST_F(AirspaceLayerFileTest, ASaveEndedOrFailedAtAnyCallLeavesTheOldFileOrTheNewOneWhole) {
  // A folder of the layer's own, so that only the save's calls are counted.
  const std::string folder = programFolder.File("layers");
  std::filesystem::create_directory(folder);
  const std::string layer = folder + "/air.lyr";
  FillAirspace();
  ASSERT_EQ(SaveTo(layer), 1);
  const std::string before = Bytes(layer);
  AddZone("ADDED CTR", airspace_types::kCtr, "SFC", "2000,ALT", 40000);
  ASSERT_EQ(SaveTo(layer), 1);
  const std::string after = Bytes(layer);
  // If both saves gave the same bytes, the old-or-new check in the loop could not tell a whole
  // file from an untouched one.
  ASSERT_NE(after, before);
  int k = 1;
  // Ends the save at call 1, then 2, and so on until a run finishes by itself. If a save makes
  // five calls, the loop stops with k at 6, so k - 1 is the number of calls.
  for (;; ++k) {
    // An earlier round may have put the new file in place, so each round starts again from the old
    // one.
    platform::testing::WriteBytes(layer, before);
    const bool ended = platform::testing::EndsAtCall(k, folder.c_str(), [&] { SaveTo(layer); });
    const std::string now = Bytes(layer);
    EXPECT_TRUE(now == before || now == after) << "killed at call " << k;
    if (!ended) break;
  }
  // At least two calls must have been hit. A lower k would mean that the calls were not being
  // counted and that the loop had proved nothing.
  EXPECT_GE(k, 3);
  for (const int error : {ENOSPC, EIO, EXDEV}) {
    // Uses the count found above, so that each call of the save fails once with each error.
    for (int failing = 1; failing < k; ++failing) {
      platform::testing::WriteBytes(layer, before);
      platform::fault_points::Arm(failing, error, folder.c_str());
      EXPECT_EQ(SaveTo(layer), 0) << error << " at call " << failing;
      // Must come before the test touches the folder itself, or the armed fault could strike its
      // own reads and writes.
      platform::fault_points::Disarm();
      // Stricter than for an ended save: one that reports failure must leave the old bytes, not
      // the new ones.
      EXPECT_EQ(Bytes(layer), before) << error << " at call " << failing;
      const std::vector<std::string> boxes = TakeBoxes();
      ASSERT_FALSE(boxes.empty()) << error << " at call " << failing;
      // The closing quote directly after the name rules out a message that names the ".saving"
      // work file instead.
      EXPECT_NE(boxes.back().find("'" + layer + "'"), std::string::npos) << boxes.back();
    }
  }
  // Runs after both loops, so it also covers what ended saves may have left behind.
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    EXPECT_EQ(entry.path().filename(), "air.lyr") << "no work file is left";
}

TEST_F(AirspaceLayerFileTest, AnAirspaceReadInPartIsSavedOverItsFileOnlyWhenConfirmed) {
  FillAirspace();
  ASSERT_EQ(SaveTo(saved), 1);
  // The second record's attribute link is made to point outside the file.
  {
    FFile file(saved.c_str());
    ASSERT_TRUE(file.OpenForUpdate());
    BYTE link[8];
    const LONG header = 8;
    // Walks the chain of records: the second four bytes of each eight-byte link give the position
    // of the next record, first from the header and then from the first record.
    ASSERT_TRUE(file.ReadAt(header, link, sizeof link));
    LONG first = 0;
    std::memcpy(&first, link + 4, sizeof first);
    ASSERT_TRUE(file.ReadAt(first, link, sizeof link));
    LONG second = 0;
    std::memcpy(&second, link + 4, sizeof second);
    // 1 << 30 is 1,073,741,824, a position far beyond the end of this small file.
    const LONG far[2] = {1 << 30, 64};
    ASSERT_TRUE(file.WriteAt(second + 24, far, sizeof far));
    file.Close();
  }
  const std::string damaged = Bytes(saved);
  // Loads the damaged file as the chart airspace itself, because the confirmation concerns saving
  // that airspace over its own file.
  manager->WriteChartString("AirspaceLayer", saved.c_str());
  ASSERT_TRUE(manager->LoadAirspace());
  EXPECT_TRUE(Airspace().IsPartial());
  // Just one of the three entities remains, so the damage costs the third record as well as the
  // second.
  EXPECT_EQ(Airspace().CountEntities(), 1);

  // Answers No to the question. The save must then return 0 and leave the damaged file byte for
  // byte as it was.
  platform::testing::AnswerMessageBoxes({IDNO});
  EXPECT_EQ(SaveTo(saved), 0);
  const auto asked = TakeBoxes();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].substr(0, 5), "Q0441");
  EXPECT_EQ(Bytes(saved), damaged);

  const std::string elsewhere = programFolder.File("elsewhere.lyr");
  ASSERT_EQ(SaveTo(elsewhere), 1);  // another file: no question
  // The new file holds all that this airspace has, so the partial mark goes with the successful
  // save.
  EXPECT_FALSE(Airspace().IsPartial());
}

TEST_F(AirspaceLayerFileTest, AZoneWhoseCoordinateIsDamagedIsReportedOnLoadAndLeftOut) {
  FillAirspace();
  // Corners at x 123457 and 133457: numbers no other word of the file holds.
  AddZone("ODD ZONE", airspace_types::kDanger, "SFC", "3000,ALT", 123457);
  Airspace().SetCurrentDefinitions(TRUE);
  ASSERT_EQ(SaveTo(saved), 1);
  // Every word of 133457 becomes the bit pattern of a float infinity, or of a NaN.
  for (const DWORD damage : {0x7F800000u, 0x7FC00000u}) {
    SCOPED_TRACE(damage);
    // The first pass finds no ".good" copy and makes one from the fresh save. The second pass
    // needs that copy, because by then the saved file carries the first pass's damage.
    std::string bytes = Bytes(saved + ".good");
    if (bytes.empty()) {
      bytes = Bytes(saved);
      std::ofstream(saved + ".good", std::ios::binary) << bytes;
    }
    const LONG word = 133457;
    int patched = 0;
    // Moves one byte at a time, so the number is found wherever it lies, with no assumption about
    // alignment.
    for (size_t at = 0; at + 4 <= bytes.size(); ++at) {
      if (std::memcmp(bytes.data() + at, &word, 4) != 0) continue;
      std::memcpy(bytes.data() + at, &damage, 4);
      ++patched;
    }
    // Without a replaced word the file would be intact and the checks below would test nothing.
    ASSERT_GT(patched, 0);
    std::ofstream(saved, std::ios::binary | std::ios::trunc) << bytes;
    // Both passes raise the same error at the same site, so the remembered site is cleared to
    // start each pass alike.
    if (FApplication* application = GetApplication()) application->ClearLastErrorSite();
    TakeBoxes();
    FAirspace reader(saved.c_str());
    ASSERT_TRUE(reader.Reload(FALSE, nullptr));
    const auto boxes = TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxes);
    EXPECT_EQ(boxes[0], "E0507  Corrupt data error detected at: 'Air:RLoad:E003 " + saved + "'");
    EXPECT_NE(Log().find("ODD"), std::string::npos);
    // Unlike a broken link between records, a bad coordinate costs one zone, and the other
    // entities still load.
    EXPECT_EQ(Titles(reader), (std::vector<CString>{"LONDON CTA", "EGD123 DANGER AREA", "UPPER AIRWAY UL9"}));
    EXPECT_TRUE(reader.IsPartial());
  }
}

TEST_F(AirspaceLayerFileTest, LabelsAreReplacedByThoseOfTheSameZonesInAnotherFile) {
  AddZone("LONDON CTA", airspace_types::kCta, "2500,ALT", "65,FL", 0);
  AddZone("EGD123 DANGER AREA", airspace_types::kDanger, "SFC", "2000,ALT", 20000);
  auto* london = static_cast<FAirspaceZone*>(Airspace().FindEntityByName("LONDON CTA"));
  // Two labels go into the work file against one in the chart later, so the counts in the message
  // cannot be confused.
  london->AddLabel(FGridPoint(1000, 1000));
  london->AddLabel(FGridPoint(9000, 9000));
  const std::string work = programFolder.File("work.lyr");
  Airspace().SetCurrentDefinitions(TRUE);
  ASSERT_EQ(SaveTo(work), 1);

  // The chart is rebuilt with one zone that matches the work file, one that will match by name but
  // not by title, and one with no counterpart.
  Airspace().ClearAll(FALSE);
  AddZone("LONDON CTA", airspace_types::kCta, "2500,ALT", "65,FL", 0);
  AddZone("EGD123 DANGER", airspace_types::kDanger, "SFC", "2000,ALT", 20000);
  AddZone("ONLY HERE", airspace_types::kDanger, "SFC", "2000,ALT", 40000);
  FAirspaceZone* current = static_cast<FAirspaceZone*>(Airspace().FindEntityByName("LONDON CTA"));
  current->AddLabel(FGridPoint(5000, 5000));
  // The work file's "EGD123 DANGER AREA" is named by its title: here a zone of another title.
  static_cast<FAirspaceZone*>(Airspace().FindEntityByName("EGD123 DANGER"))->SetName("EGD123 DANGER AREA");
  // Clears the change bits, so the merge bit checked later must come from the label replacement.
  Airspace().SetChanged(0);
  HintRecorder views;
  document.AddView(&views);
  TakeBoxes();
  platform::testing::ChooseFiles({work});
  ASSERT_EQ(Airspace().ReplaceLabelsFromFile(), 1);
  // The recorder is a local object while the document belongs to the fixture and outlives it, so
  // it has to be detached before the test ends.
  document.RemoveView(&views);

  ASSERT_EQ(current->CountLabels(), 2);
  EXPECT_TRUE(current->HasLabelNear(FGridPoint(9000, 9000), 1));
  // The chart's own label at 5000, 5000 must be gone: labels are replaced, not added to.
  EXPECT_FALSE(current->HasLabelNear(FGridPoint(5000, 5000), 1));
  EXPECT_EQ(views.hints, (std::vector<LPARAM>{kHintLayerReloaded, kHintAirspaceReverted}));
  EXPECT_TRUE(Airspace().GetChangedBits() & FAirspace::kChangedMerge);
  EXPECT_EQ(TakeBoxes(), (std::vector<std::string>{"'1' labels replaced by '2' from '" + work + "'"}));
  const std::string log = Log();
  EXPECT_NE(log.find("LONDON CTA - 2 labels copied"), std::string::npos);
  EXPECT_NE(log.find("EGD123 DANGER AREA - title mismatch 'EGD123 DANGER' 'EGD123 DANGER AREA'"), std::string::npos);
  EXPECT_NE(log.find("ONLY HERE - no previous zone"), std::string::npos);

  const std::string broken = programFolder.File("broken.lyr");
  std::ofstream(broken, std::ios::binary) << "not a layer";
  platform::testing::ChooseFiles({broken});
  EXPECT_EQ(Airspace().ReplaceLabelsFromFile(), 0);
  const auto boxes = TakeBoxes();
  ASSERT_FALSE(boxes.empty());
  // Looks at the last box because the loader may report its own error before this one.
  EXPECT_EQ(boxes.back(), "E0760  Error loading work file: '" + broken + "'");
  // A work file that fails to load must leave the labels already in the chart alone.
  EXPECT_EQ(current->CountLabels(), 2);
}

}  // namespace
