// Drawing entities written to and read from real block files in a temporary folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "shapes/command_cursor.h"
#include "drawing/read_ahead.h"
#include "drawing/test_drawings.h"
#include "foundation/file_type_ids.h"
#include "geo/grid_polyline.h"
#include "map/test_drawing_document.h"
#include "messages/private_messages.h"
#include "messages/test_fuzz.h"
#include "platform/testing/file_bytes.h"
#include "platform/testing/fuzz_driver.h"
#include "platform/testing/main_window_stand_in.h"
#include "platform/testing/recording_window.h"
#include "platform/testing/run_tool.h"

namespace {

using platform::testing::TemporaryFolder;

constexpr LONG kRootLink = 8;  // anchor 0

// EGTT (kind 3, label "TMA"): a line, an arc-to and a label; its children: kind 4 with a circle
// and a label, kind 5 without commands, kind 7 with a line-to.
std::unique_ptr<LabelledEntity> SampleTree() {
  auto root = NewEntity(3, "EGTT", nullptr);
  root->SetLabelText("TMA");
  root->AddCommand(new FLineCommand(FGridPoint(0, 0), FGridPoint(1000, 0), 0));
  root->AddCommand(new FArctoCommand(FGridPoint(0, 1000), FGridPoint(0, 0), FALSE, 0));
  root->AddCommand(new FLabelCommand(FGridPoint(500, 500), "TMA"));
  LabelledEntity* first = AddChildEntity(root.get(), 4, "A");
  first->AddCommand(new FCircleCommand(FGridPoint(200, 200), 150));
  // Written without text; after a reload this label shows the root's "TMA".
  first->AddCommand(new FLabelCommand(FGridPoint(200, 200), ""));
  AddChildEntity(root.get(), 5, "B");
  AddChildEntity(root.get(), 7, "C")->AddCommand(new FLinetoCommand(FGridPoint(5, 6), 0));
  return root;
}

// Without a root the file holds only its anchors. A failed write is noted, but the path is still
// returned.
std::string NewLayer(TemporaryFolder& folder, const char* name, FDrawingEntity* root) {
  const std::string path = folder.File(name);
  AnchoredFile file(path, kFileTypeMapLayer);
  EXPECT_TRUE(file.CreateWithAnchors());
  if (root) {
    EXPECT_NE(root->Write(&file, kRootLink), -1);
  }
  // Closed before the path goes back, because the callers open the file again to read, patch or
  // reload it.
  file.Close();
  return path;
}

std::string RunReader(const std::string& path, LONG link) {
  // An independent reader in Python checks the layout, so an error made alike in writing and
  // reloading cannot hide. Its error output is merged in and fails the comparison of texts. The
  // source folder is a string literal joined in at compile time.
  const std::string command = "python3 " SKORVELAN_SOURCE_DIR "/drawing/entity_records_reader.py '" + path + "' " +
                              std::to_string(link) + " 2>&1";
  return platform::testing::RunTool(command);
}

// Reads the root at anchor 0 into the container; null when the reload failed.
FDrawingEntity* Reload(const std::string& path, TestDrawings& layer, CWnd* progress = nullptr, LONG steps = 0) {
  // The file object ends with this function, while the entity returned belongs to the layer and
  // lives only as long as that. After a failed reload the layer may still hold what was read until
  // then.
  AnchoredFile file(path, kFileTypeMapLayer);
  if (!file.OpenForUpdate()) return nullptr;
  if (!layer.ReloadRoot(file, kRootLink, progress, steps)) return nullptr;
  return static_cast<FDrawingEntity*>(layer.GetEntities().GetHeadOrNull());
}

bool ShownSite(const char* site) {
  // Searches every box shown since the last reset, so tests that run several cases must reset in
  // between.
  for (const std::string& text : BoxTexts())
    if (text.find(site) != std::string::npos) return true;
  return false;
}

std::vector<LONG> TypesOf(const FDrawingEntity* entity) {
  std::vector<LONG> types;
  FCommandCursor cursor(&entity->GetCommands());
  // Bounded by the command count as well as by the cursor, so the walk ends even if the cursor
  // would go on.
  for (int k = entity->GetCommandCount(); k > 0 && cursor.Next(); --k) types.push_back(cursor.GetCurrentType());
  return types;
}

FDrawingEntity* ChildAt(const FDrawingEntity* entity, int index) {
  return static_cast<FDrawingEntity*>(entity->GetChildList().GetAtOrNull(index));
}

TEST(EntityStorage, AReaderWrittenFromTheLayoutWalksTheWrittenTree) {
  DrawingApplication started;
  platform::testing::MainWindowStandIn main;
  TemporaryFolder folder;
  auto root = SampleTree();
  const std::string path = NewLayer(folder, "tree.lyr", root.get());
  // Everything lies end to end. The root record takes 72 to 124, its block 76 bytes: a 12-byte
  // head and records of 24, 24 and 16. Eight bytes of attributes follow at 200, and the first
  // child starts at 208. Child records again take 52 bytes each, and the last block ends at 416 +
  // 28 = 444. Siblings are chained by their next links.
  EXPECT_EQ(RunReader(path, kRootLink),
            "72 kind 3 reserved 0 next 0/0/none child 14/52/208 commands 124/76 attributes 200/8 strings 0/none 0/none\n"
            "  block 124 76 older none/0 type 3 | 102 104 301\n"
            "  208 kind 4 reserved 0 next 14/52/312 child 0/0/none commands 260/52 attributes none/0 strings 0/none 0/none\n"
            "    block 260 52 older none/0 type 3 | 107 301\n"
            "  312 kind 5 reserved 0 next 14/52/364 child 0/0/none commands none/0 attributes none/0 strings 0/none 0/none\n"
            "  364 kind 7 reserved 0 next 0/0/none child 0/0/none commands 416/28 attributes none/0 strings 0/none 0/none\n"
            "    block 416 28 older none/0 type 3 | 101\n"
            "in order from 72: yes\n");
  // One step per entity, sent: children first, each when its subtree is written.
  const auto steps = main.Messages(WM_PROGRESS_STEP, WM_PROGRESS_STEP);
  ASSERT_EQ(steps.size(), 4u);
  for (const auto& step : steps) {
    EXPECT_FALSE(step.posted);
    EXPECT_EQ(step.lParam, 1);
  }
  EXPECT_TRUE(BoxTexts().empty());
}

TEST(EntityStorage, ReloadRebuildsTheTreeWithAStepSentPerEntity) {
  DrawingApplication started;
  TemporaryFolder folder;
  auto written = SampleTree();
  const std::string path = NewLayer(folder, "tree.lyr", written.get());

  TestDrawings layer;
  platform::testing::RecordingWindow window;
  // What the tree holds when each step arrives: sent, so the entity before it is complete.
  std::vector<int> seen;
  window.SetHandler([&](HWND, UINT message, WPARAM, LPARAM) {
    // Packs two counts into one number, entities times 100 plus label commands, taken at the
    // moment the step arrives.
    if (message == WM_PROGRESS_STEP) seen.push_back(layer.CountEntities() * 100 + layer.CountCommandsOfType(kDrawLabel));
    return LRESULT(0);
  });
  FDrawingEntity* root = Reload(path, layer, CWnd::FromHandle(window.hwnd()));
  ASSERT_TRUE(root);
  // 101 is the root with its label already read, 202 adds the first child and its label, 302 and
  // 402 the two children without labels. A posted step, or one sent too early, would give other
  // numbers.
  EXPECT_EQ(seen, (std::vector<int>{101, 202, 302, 402}));
  // The name "EGTT" is not stored in the record, so the root comes back nameless; its kind and
  // label do come back.
  EXPECT_EQ(root->GetName(), "");
  EXPECT_EQ(root->GetEntityKind(), 3u);
  EXPECT_EQ(root->GetLabel(), "TMA");
  EXPECT_EQ(root->CountEntities(), 4);
  EXPECT_EQ(TypesOf(root), (std::vector<LONG>{102, 104, 301}));
  ASSERT_EQ(root->GetChildList().GetCount(), 3);
  const std::vector<DWORD> kinds{4, 5, 7};
  const std::vector<std::vector<LONG>> types{{107, 301}, {}, {101}};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(ChildAt(root, k)->GetEntityKind(), kinds[k]);
    EXPECT_EQ(TypesOf(ChildAt(root, k)), types[k]);
    // Parent and container must be set up again by the reload, or the children could not reach the
    // layer.
    EXPECT_EQ(ChildAt(root, k)->GetParent(), root);
    EXPECT_EQ(ChildAt(root, k)->GetContainer(), &layer);
  }
  // Labels carry the inherited label; geometry and direction flags are recomputed.
  EXPECT_EQ(ChildAt(root, 0)->GetCommands().FindFirst(kDrawLabel)->GetLabel().GetText(), "TMA");
  EXPECT_EQ(root->GetBounds().GetTopRight(), written->GetBounds().GetTopRight());
  EXPECT_EQ(root->GetBounds().GetCentre(), written->GetBounds().GetCentre());
  EXPECT_FALSE(root->GetBounds().IsUndefined());
  EXPECT_NE(root->GetCommands().FindFirst(kDrawAnticlockwiseArcto)->GetFlags() & 0x0F000000u, 0u);
  EXPECT_TRUE(BoxTexts().empty());
}

// The geometry and every command's direction bits, as text to compare.
std::string GeometryOf(const FDrawingEntity* entity) {
  const auto point = [](const FDecPoint& p) {
    // An undefined point is given as a word, so that two undefined points compare equal whatever
    // coordinates they hold.
    return p.IsDefined() ? std::to_string(p.GetX()) + "," + std::to_string(p.GetY()) : std::string("none");
  };
  std::string text = point(entity->GetBounds().GetFirst()) + " " + point(entity->GetBounds().GetSecond()) + " " +
                     point(entity->GetStartPoint()) + " " + point(entity->GetCurrentPoint()) + " " +
                     point(entity->GetThirdPoint()) + " |";
  for (POSITION pos = entity->GetCommands().GetHeadPosition(); pos;)
    text += " " + std::to_string(static_cast<const FCommand*>(FPointerList::ElementAt(entity->GetCommands().GetNext(pos)))->GetFlags());
  return text;
}

TEST(EntityStorage, AReloadedOutlineHasTheGeometryAndDirectionBitsItWasWrittenWith) {
  DrawingApplication started;
  TemporaryFolder folder;
  auto root = NewEntity(3, "outlines", nullptr);
  // A line-to from nowhere, a circle, a line, a clockwise arc-to and a label far off.
  LabelledEntity* mixed = AddChildEntity(root.get(), 4, "mixed");
  mixed->AddCommand(new FLinetoCommand(FGridPoint(5, 5), 0));
  mixed->AddCommand(new FCircleCommand(FGridPoint(-40, 0), 10));
  mixed->AddCommand(new FLineCommand(FGridPoint(0, 0), FGridPoint(20, 30), 0));
  mixed->AddCommand(new FArctoCommand(FGridPoint(40, 30), FGridPoint(30, 30), TRUE, 0));
  mixed->AddCommand(new FLabelCommand(FGridPoint(1000, 1000), "A"));
  // A closed ring of lines running south, east and back north.
  AddChildEntity(root.get(), 5, "ring")->AddPolygon(FGridPolyline(FDecPolyline(FDecPoint(0, 0), FDecPoint(0, -50), FDecPoint(70, -20)), CString()));
  // An anticlockwise arc of its own and a polyline after it.
  LabelledEntity* arcs = AddChildEntity(root.get(), 7, "arcs");
  arcs->AddCommand(new FArcCommand(FGridPoint(0, 0), FGridPoint(100, 0), FGridPoint(0, 100), FALSE, 0));
  arcs->AddCommand(new FPolylineCommand(FDecPolyline(FDecPoint(0, 100), FDecPoint(-30, 60), FDecPoint(-30, -60)), 0));
  AddChildEntity(root.get(), 8, "empty");
  const std::string path = NewLayer(folder, "outlines.lyr", root.get());

  TestDrawings layer;
  FDrawingEntity* read = Reload(path, layer);
  ASSERT_TRUE(read);
  ASSERT_EQ(read->GetChildList().GetCount(), 4);
  // The load's one walk gives what the two separate walks give over the written outline.
  for (int k = 0; k < 4; ++k) {
    // The written outline is brought up to date first, so both sides are compared in their
    // recomputed state.
    ChildAt(root.get(), k)->RecomputeGeometry();
    ChildAt(root.get(), k)->RefreshDirectionFlags();
    EXPECT_EQ(GeometryOf(ChildAt(read, k)), GeometryOf(ChildAt(root.get(), k))) << k;
  }
  EXPECT_TRUE(BoxTexts().empty());
}

TEST(EntityStorage, ReloadGathersItsStepsAPercentOfTheWholeLoadAtATime) {
  DrawingApplication started;
  TemporaryFolder folder;
  auto written = SampleTree();
  const std::string path = NewLayer(folder, "tree.lyr", written.get());
  // The tree's four entities of a load of 200 steps go out in twos, of 300 in a three and the
  // one left when the load ends; below 200 one at a time.
  const std::vector<std::pair<LONG, std::vector<LPARAM>>> cases{
      {199, {1, 1, 1, 1}}, {200, {2, 2}}, {300, {3, 1}}, {1000, {4}}};
  // A batch is the total divided by 100 and rounded down, but at least 1. For 199 that is 1; for
  // 1000 it is 10, more than the tree has, so all four go out together at the end. The amounts
  // sent add up to the four entities in each case.
  for (const auto& [steps, expected] : cases) {
    TestDrawings layer;
    platform::testing::RecordingWindow window;
    std::vector<LPARAM> sent;
    window.SetHandler([&](HWND, UINT message, WPARAM, LPARAM lParam) {
      if (message == WM_PROGRESS_STEP) sent.push_back(lParam);
      return LRESULT(0);
    });
    ASSERT_TRUE(Reload(path, layer, CWnd::FromHandle(window.hwnd()), steps));
    EXPECT_EQ(sent, expected) << steps;
    EXPECT_EQ(layer.CountEntities(), 4);
  }
}

TEST(EntityStorage, EmptyEntitiesRepeatedWritesAndNewerCommandBlocks) {
  DrawingApplication started;
  TemporaryFolder folder;
  auto empty = NewEntity(5, "B", nullptr);
  const std::string emptyPath = NewLayer(folder, "empty.lyr", empty.get());
  // With no commands, children or attributes the record stands alone, and its links say none.
  EXPECT_EQ(RunReader(emptyPath, kRootLink),
            "72 kind 5 reserved 0 next 0/0/none child 0/0/none commands none/0 attributes none/0 strings 0/none 0/none\n"
            "in order from 72: yes\n");
  TestDrawings emptyLayer;
  FDrawingEntity* reread = Reload(emptyPath, emptyLayer);
  ASSERT_TRUE(reread);
  EXPECT_EQ(reread->GetCommandCount(), 0);
  EXPECT_EQ(reread->CountEntities(), 1);

  // Twice: a second copy, reached only through the link given the second time.
  auto leaf = NewEntity(7, "C", nullptr);
  leaf->AddCommand(new FLinetoCommand(FGridPoint(5, 6), 0));
  const std::string path = folder.File("twice.lyr");
  {
    AnchoredFile file(path, kFileTypeMapLayer);
    ASSERT_TRUE(file.CreateWithAnchors());
    EXPECT_EQ(leaf->Write(&file, kRootLink), 72);
    // The next anchor, 8 bytes on, gets a copy of its own. It is appended behind the first record
    // of 52 bytes and its block of 28, at 152.
    EXPECT_EQ(leaf->Write(&file, kRootLink + 8), 72 + 52 + 28);
    // Again for the same link: the newer block in front, the older behind it.
    leaf->AddCommand(new FLineCommand(FGridPoint(1, 2), FGridPoint(3, 4), 0));
    // 72 + 16 = 88 is the command link inside the first record. The new block holds both commands,
    // 12 + 16 + 24 = 52 bytes, and goes to the end of the file at 232. The older block stays at
    // 124, linked behind it.
    EXPECT_EQ(leaf->WriteCommands(&file, 72 + 16), 1);
  }
  EXPECT_EQ(RunReader(path, kRootLink + 8),
            "152 kind 7 reserved 0 next 0/0/none child 0/0/none commands 204/28 attributes none/0 strings 0/none 0/none\n"
            "  block 204 28 older none/0 type 3 | 101\n"
            "in order from 152: no\n");
  // Only the first copy changed: its link now leads to 232 and from there back to 124, which is
  // why the order check says no.
  EXPECT_EQ(RunReader(path, kRootLink),
            "72 kind 7 reserved 0 next 0/0/none child 0/0/none commands 232/52 attributes none/0 strings 0/none 0/none\n"
            "  block 232 52 older 124/28 type 3 | 101 102\n"
            "  block 124 28 older none/0 type 3 | 101\n"
            "in order from 72: no\n");
  TestDrawings layer;
  FDrawingEntity* both = Reload(path, layer);
  ASSERT_TRUE(both);
  // The reload takes the whole chain, newest block first. The line-to stands in both blocks and
  // therefore comes back twice.
  EXPECT_EQ(TypesOf(both), (std::vector<LONG>{101, 102, 101}));
  EXPECT_TRUE(BoxTexts().empty());
}


// The sample tree's file: root record 72 (command link at 88), its block 124 (type word 132,
// records 136 line, 160 arc-to, 184 label), attributes 200; children 208 (kind at 252), 312, 364.
struct Damage {
  const char* what;
  // Position in the file of the first byte overwritten.
  long at;
  std::string bytes;
  const char* site;  // empty: read without a report
  // The command types the root still holds afterwards, also when the reload failed.
  std::vector<LONG> rootTypes;
};

TEST(EntityStorage, DamagedBlocksAndRecordsAreReportedOrSkipped) {
  DrawingApplication started;
  TemporaryFolder folder;
  auto root = SampleTree();
  // A block length of 12 is the bare head and gives no report, 8 is less than the head, and 400
  // from position 124 would end at 524, beyond the 444 bytes. 164 is the second word of the arc-to
  // record. Writing 124 at 124 makes the block its own older one. 364 is the last child's next
  // link, empty in the sound file: its first word holds the length in the upper half, so
  // 0x0034000E says 52 and 0x0030000E says 48.
  const std::vector<Damage> cases{
      {"a block type other than 3 is skipped", 132, Le32({4}), "", {}},
      {"a 12-byte block holds no commands", 92, Le32({12}), "", {}},
      {"a record of type 202", 160, Le32({202}), "DrawEnt:RLoadCmds:E004", {102}},
      {"a legacy record 16000", 160, Le32({16000}), "DrawEnt:RLoadCmds:E004", {102}},
      {"a record that consumes nothing", 164, Le32({4}), "DrawEnt:RLoadCmds:E005", {102}},
      {"a kind the factory refuses", 252, Le32({99}), "DrawEnt:RLoad:E001", {102, 104, 301}},
      {"a block beyond the file", 88, Le32({100000}), "DrawEnt:RLoadCmds:E006", {}},
      {"a block shorter than its head", 92, Le32({8}), "DrawEnt:RLoadCmds:E006", {}},
      {"a block reaching past the end", 92, Le32({400}), "DrawEnt:RLoadCmds:E006", {}},
      {"a child record beyond the file", 364, Le32({0x0034000E, 100000}), "DrawEnt:RLoad:E002", {102, 104, 301}},
      {"a child link of the wrong length", 364, Le32({0x0030000E, 208}), "DrawEnt:RLoad:E002", {102, 104, 301}},
      {"a command chain that comes back", 124, Le32({124, 76}), "DrawEnt:RLoadCmds:E007", {102, 104, 301}},
      {"a link back to a record read", 364, Le32({0x0034000E, 208}), "DrawEnt:RLoad:E003", {102, 104, 301}},
  };
  for (const Damage& damage : cases) {
    SCOPED_TRACE(damage.what);
    // Boxes and the last error site are cleared for each case, so a report from the case before
    // cannot satisfy this one.
    platform::testing::ResetHarness();
    started.app.ClearLastErrorSite();
    const std::string path = NewLayer(folder, "damaged.lyr", root.get());
    PatchFile(path, damage.at, damage.bytes);
    TestDrawings layer;
    const FDrawingEntity* read = Reload(path, layer);
    // Taken from the container, not from the result, because a failed reload returns null and yet
    // leaves the root in place.
    const FDrawingEntity* kept = static_cast<FDrawingEntity*>(layer.GetEntities().GetHeadOrNull());
    ASSERT_TRUE(kept);
    // What came before the damage stays. With the arc-to record at 160 spoiled the root keeps only
    // its line, 102; with damage in a child it keeps all three commands.
    EXPECT_EQ(TypesOf(kept), damage.rootTypes);
    if (*damage.site) {
      EXPECT_FALSE(read);
      EXPECT_TRUE(ShownSite(damage.site));
      // rfind from position 0 that yields 0 means the text starts with the code. The last box is
      // the one tested, as the reports from deeper down come before it.
      EXPECT_EQ(BoxTexts().back().rfind("E0507", 0), 0u) << BoxTexts().back();
    } else {
      EXPECT_TRUE(read);
      EXPECT_TRUE(BoxTexts().empty());
    }
  }
}

TEST(EntityStorage, CommandsAreReloadedOnlyIntoAnEmptyList) {
  DrawingApplication started;
  auto root = SampleTree();
  FReadAhead noFile(nullptr);
  // No file stands behind this read-ahead, so nothing is read.
  EXPECT_EQ(root->ReloadCommands(noFile, FBlockHeader32()), 0);
  TemporaryFolder folder;
  AnchoredFile file(folder.File("x.lyr"), kFileTypeMapLayer);
  ASSERT_TRUE(file.CreateWithAnchors());
  FReadAhead bytes(&file);
  // This one has a file, and the root already holds three commands. The call is refused with a
  // report, and the three stay untouched.
  EXPECT_EQ(root->ReloadCommands(bytes, FBlockHeader32()), 0);
  EXPECT_TRUE(ShownSite("DrawEnt:RLoadCmds:E001"));
  EXPECT_EQ(root->GetCommandCount(), 3);
}

TEST(EntityStorage, AFileCutShortOfItsEndNeverReloads) {
  DrawingApplication started;
  TemporaryFolder folder;
  auto root = SampleTree();
  const std::string sound = ReadAll(NewLayer(folder, "sound.lyr", root.get()));
  // 444 is where the last child's block ends, so the file has no spare bytes that a cut could
  // remove unnoticed.
  ASSERT_EQ(sound.size(), 444u);
  // Tries every length from 0 to 443. Each must fail and also show a report, whether the cut falls
  // in the anchors, a record or a block.
  for (std::size_t length = 0; length < sound.size(); ++length) {
    platform::testing::ResetHarness();
    started.app.ClearLastErrorSite();
    TestDrawings layer;
    EXPECT_FALSE(Reload(WriteBytes(folder, "cut.lyr", sound.substr(0, length)), layer)) << length;
    EXPECT_FALSE(BoxTexts().empty()) << length;
  }
  TestDrawings layer;
  // The same bytes uncut do reload, so the failures above come from the cut alone.
  EXPECT_TRUE(Reload(WriteBytes(folder, "whole.lyr", sound), layer));
}

TEST(EntityStorage, NestingIsBoundedAt256Levels) {
  DrawingApplication started;
  TemporaryFolder folder;
  for (int levels : {256, 257}) {
    platform::testing::ResetHarness();
    started.app.ClearLastErrorSite();
    auto root = NewEntity(3, "deep", nullptr);
    FDrawingEntity* leaf = root.get();
    // The root is the first level, so levels - 1 children are nested below it, each inside the one
    // before.
    for (int k = 1; k < levels; ++k) leaf = AddChildEntity(leaf, 4, "level");
    TestDrawings layer;
    const bool read = Reload(NewLayer(folder, "deep.lyr", root.get()), layer) != nullptr;
    EXPECT_EQ(read, levels == 256);
    EXPECT_EQ(ShownSite("DrawEnt:RLoad:E003"), levels == 257);
    // The count is 256 both times: with 257 levels the deepest entity is refused and the reload
    // fails, but the levels above it remain in the container.
    EXPECT_EQ(layer.CountEntities(), 256);
  }
}

TEST(EntityStorage, GeneratedCorruptLayersAreReadOrRefusedWithACodedReport) {
  DrawingApplication started;
  TemporaryFolder folder;
  auto root = SampleTree();
  const std::string sound = ReadAll(NewLayer(folder, "sound.lyr", root.get()));
  const std::string path = folder.File("fuzzed.lyr");
  const auto result = messages_testing::FuzzReader(
      {sound},
      [&](const std::string& input) {
        platform::testing::WriteBytes(path, input);
        TestDrawings layer;
        AnchoredFile file(path, kFileTypeMapLayer);
        // The reload is tried only on a file that opened. Either step failing counts as a refusal,
        // which is a correct outcome for a corrupt input.
        return messages_testing::Verdict(file.OpenForUpdate() && layer.ReloadRoot(file, kRootLink));
      },
      400);
  EXPECT_TRUE(result.failures.empty()) << result.Describe();
  // Asks for a good number of refusals, since a run whose inputs nearly all read normally would
  // prove little about corrupt files.
  EXPECT_GT(result.refused, 100);
}


// Stands for a command whose record cannot be written.
class UnwritableCommand : public FCommand {
 public:
  UnwritableCommand() : FCommand(kDrawLineto, 0) {}
  FCommand* Clone() const override { return new UnwritableCommand; }
  // Announces 16 bytes while WriteRecord reports none written, so the failure comes only when the
  // record itself is to be produced.
  int RecordLength() const override { return 16; }
  int WriteRecord(FBuffer*) const override { return 0; }
};

TEST(EntityStorage, ACommandThatCannotBeWrittenAppendsNothing) {
  DrawingApplication started;
  TemporaryFolder folder;
  auto root = SampleTree();
  const std::string path = NewLayer(folder, "tree.lyr", root.get());
  // Added after the sound file was written, so there is an older block whose survival can be
  // checked.
  root->AddCommand(new UnwritableCommand);
  AnchoredFile file(path, kFileTypeMapLayer);
  ASSERT_TRUE(file.OpenForUpdate());
  EXPECT_EQ(root->WriteCommands(&file, 72 + 16), 0);
  EXPECT_TRUE(ShownSite("DrawEnt:WriCmds:E002"));
  // The length is still 444 and the command link at 88 still leads to the block at 124, so the
  // earlier commands remain readable after the failure.
  EXPECT_EQ(file.GetLength(), 444);
  EXPECT_EQ(file.ReadInt32At(72 + 16), 124);
}

TEST(EntityStorage, WithoutAWindowGivenReloadStepsGoToAMainWindowShowingADocument) {
  DrawingApplication started;
  TemporaryFolder folder;
  auto root = SampleTree();
  const std::string path = NewLayer(folder, "tree.lyr", root.get());
  platform::testing::MainWindowStandIn main;
  platform::testing::MdiChildStandIn child(&started.document);
  // The main window exists in both rounds; only the active child showing a document differs.
  // Without one no step is sent, with one there are four, one an entity.
  for (bool active : {false, true}) {
    main.SetActiveChild(active ? &child : nullptr);
    // Cleared each round so that the messages counted belong to this reload only.
    main.Clear();
    TestDrawings layer;
    ASSERT_TRUE(Reload(path, layer));
    EXPECT_EQ(main.Messages(WM_PROGRESS_STEP, WM_PROGRESS_STEP).size(), active ? 4u : 0u);
  }
}

}  // namespace
