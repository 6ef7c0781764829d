// The chart backdrop: its entity classes, keys and sorted view, loading layer files written by
// the independent fixture script, writing and reading back, and damaged files.
#include "map/backdrop.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "charts/chart_backdrop.h"
#include "shapes/command.h"
#include "shapes/command_cursor.h"
#include "drawing/layer_file.h"
#include "drawing/test_commands.h"
#include "foundation/definition_set.h"
#include "foundation/string_option.h"
#include "geo/projection.h"
#include "geo/scale.h"
#include "map/backdrop_entity.h"
#include "messages/private_messages.h"
#include "messages/test_fuzz.h"
#include "platform/mfc/wnd.h"
#include "platform/testing/file_bytes.h"
#include "platform/testing/fuzz_driver.h"
#include "platform/testing/recording_window.h"
// Defined ahead of test_backdrops.h so that the header can see it; keep it above that include.
#define LAYER_FIXTURE_SCRIPT SKORVELAN_SOURCE_DIR "/map/layer_file_fixtures.py"
#include "map/test_backdrops.h"

namespace {

using namespace backdrop_kinds;
using platform::testing::TemporaryFolder;

// Builds a zeroed entity record with the kind stored low byte first. Kind 263 is 0x107, so the
// four bytes at the kind's offset become 07 01 00 00.
std::vector<BYTE> RecordOfKind(DWORD kind) {
  std::vector<BYTE> record(FDrawingEntity::kRecordLength, 0);
  for (int i = 0; i < 4; ++i) record[FDrawingEntity::kRecordKindOffset + i] = static_cast<BYTE>(kind >> (8 * i));
  return record;
}

// The cast gives null for an entity of another class, so tests assert on the result where a wrong
// class is a likely failure.
FBackdropEntity* Root(const FBackdrop& backdrop, int index) {
  return dynamic_cast<FBackdropEntity*>(FEntityList::EntityAt(backdrop.GetEntities().GetAtIndex(index)));
}

FBackdropEntity* Child(const FDrawingEntity* entity, int index) {
  return dynamic_cast<FBackdropEntity*>(FEntityList::EntityAt(entity->GetChildList().GetAtIndex(index)));
}

TEST(Backdrop, EachStoredKindMakesItsClass) {
  BackdropApplication started;
  FBackdrop backdrop(nullptr, "");
  EXPECT_EQ(backdrop.GetName(), "backdrop");
  EXPECT_EQ(backdrop.GetProjectionId(), 1);
  FChartPolySublayer parent(kChartPolySublayer, nullptr, &backdrop, "p");
  const struct {
    DWORD kind;
    bool (*is)(FBackdropEntity*);
  } kinds[] = {
      {263, [](FBackdropEntity* e) { return dynamic_cast<FChartPolySublayer*>(e) != nullptr; }},
      {264, [](FBackdropEntity* e) { return dynamic_cast<FChartPolyImage*>(e) && !dynamic_cast<FTilePolyImage*>(e); }},
      {261, [](FBackdropEntity* e) { return dynamic_cast<FTilePolySublayer*>(e) != nullptr; }},
      {262, [](FBackdropEntity* e) { return dynamic_cast<FTilePolyImage*>(e) != nullptr; }},
      {271, [](FBackdropEntity* e) { return dynamic_cast<FChartTextSublayer*>(e) != nullptr; }},
      {272, [](FBackdropEntity* e) { return dynamic_cast<FTileTextSublayer*>(e) != nullptr; }},
      {249, [](FBackdropEntity* e) { return dynamic_cast<FTextpointEntity*>(e) != nullptr; }},
  };
  // Every kind is created with the same parent on offer, so the loop also shows which classes take
  // it. The unique_ptr deletes the entity at the end of its round, while the parent and the
  // backdrop still exist.
  for (const auto& made : kinds) {
    std::unique_ptr<FBackdropEntity> entity(backdrop.CreateEntity(RecordOfKind(made.kind).data(), &parent));
    ASSERT_TRUE(entity) << made.kind;
    EXPECT_TRUE(made.is(entity.get())) << made.kind;
    // The two chart sublayers are roots and drop the parent they are offered: 263 and 271 answer
    // null, while 261, 264 and the others keep it.
    const bool chartSublayer = made.kind == 263 || made.kind == 271;
    EXPECT_EQ(entity->GetParent(), chartSublayer ? nullptr : &parent) << made.kind;
    EXPECT_EQ(entity->GetBackdrop(), &backdrop) << made.kind;
  }
  // An unknown kind and a missing record both give null instead of a bare base entity.
  EXPECT_FALSE(backdrop.CreateEntity(RecordOfKind(250).data(), nullptr));
  EXPECT_FALSE(backdrop.CreateEntity(nullptr, nullptr));
}

TEST(Backdrop, KeysNamesSortedViewAndTextForScale) {
  BackdropApplication started;
  FBackdrop backdrop(nullptr, "");
  auto sublayer = [&](DWORD kind, LONG key, LONG modifier, const char* name) {
    auto* entity = new FBackdropEntity(kind, nullptr, &backdrop, name);
    entity->SetSublayerKey(key);
    entity->SetModifierKey(modifier);
    backdrop.GetEntities().Add(entity);
    return entity;
  };
  // Added out of order on purpose. The view sorts by the key's low word, then its high word, then
  // the modifier: 0x4001E (30) follows 0x50014 (20) although it is the smaller number, and 0x50050
  // comes before 0xC90050 because both end in 80 and 5 is less than 201. Equal keys stay in the
  // order they were added.
  sublayer(263, 0xC90050, 0, "B road");
  sublayer(263, 0x4001E, 0, "urban");
  sublayer(263, 0x50050, 0, "tunnel");
  sublayer(263, 0x50014, 0, "sea");
  sublayer(263, 0x50014, 0, "sea again");
  sublayer(263, 0x50014, 0x10000, "sea modified");
  // Kind 200 is in the backdrop's list but must not show up in the view.
  sublayer(200, 0x1, 0, "not a backdrop kind");
  const FBackdropEntityList view(backdrop.GetEntities(), "backdrop");
  std::vector<CString> names;
  for (int i = 0; i < view.GetCount(); ++i) names.push_back(view.GetEntityAt(i)->GetName());
  EXPECT_EQ(names, (std::vector<CString>{"sea", "sea again", "sea modified", "urban", "tunnel", "B road"}));

  auto* roads = new FChartPolySublayer(263, nullptr, &backdrop, "roads");
  roads->SetSublayerKey(0x50050);
  roads->SetModifierKey(0);
  backdrop.GetEntities().Add(roads);
  auto* image = AddChild<FChartPolyImage>(roads, 264, "image");
  // The image's own key is set to something different so that the check below can tell the two
  // apart: the answer must come from the sublayer above it.
  image->SetSublayerKey(0x14);
  auto* tile = AddChild<FTilePolySublayer>(roads, 261, "A01");
  auto* tileImage = AddChild<FTilePolyImage>(tile, 262, "image");
  EXPECT_EQ(image->GetSublayerKey(), 0x50050);
  // The tile between has no key set, so the lookup has to climb two levels to reach the chart
  // sublayer.
  EXPECT_EQ(tileImage->GetSublayerKey(), 0x50050);
  // The pair in brackets is the key split into its words: 0x50050 is 5 and 0x50, which is 80.
  // GetLabel also shows the whole key in eight hex digits.
  EXPECT_EQ(tileImage->GetSublayerName(), "road - B road tunnel (5 80)");
  EXPECT_EQ(tileImage->GetModifierName(), "0");
  EXPECT_EQ(roads->GetLabel(0), "roads road - B road tunnel (00050050-5 80)");
  // The modifier is changed after the image was made, and the image still reports the new one, so
  // it is looked up at the call and not copied on creation. 0x7777 has no name and is shown as
  // decimal 30583.
  roads->SetModifierKey(0x7777);
  EXPECT_EQ(image->GetModifierName(), "unknown (30583)");

  auto* texts = new FChartTextSublayer(271, nullptr, &backdrop, "names");
  texts->SetSublayerKey(0x503E8);
  backdrop.GetEntities().Add(texts);
  auto* point = AddChild<FTextpointEntity>(AddChild<FTileTextSublayer>(texts, 272, "A01"), 249, "Ely");
  EXPECT_EQ(point->GetSublayerKey(), 0x503E8);
  // Without a parent there is no sublayer to ask, and the key is 0.
  EXPECT_EQ(FTextpointEntity(249, nullptr, &backdrop, "alone").GetSublayerKey(), 0);

  // For scale 100 the choice among 60, 200, 80 and 80 is 80. The two equal entries make the tie
  // visible, which is why the command itself is compared below and not just its scale.
  for (LONG scale : {60, 200, 80, 80}) AddText(point, scale, std::to_string(scale).c_str());
  const FCommand* chosen = point->GetTextCommandForScale(FScale(100, 1));
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->GetScale().GetValue(), 80);
  // The cursor starts before the first command, so three steps land on the third one added, the
  // earlier of the two 80s.
  FCommandCursor third(&point->GetCommands());
  for (int i = 0; i < 3; ++i) third.Next();
  EXPECT_EQ(chosen, third.GetCurrentCommand()) << "the first of equals";
  // A scale of 300, above every one stored, finds no command, so callers must expect null.
  EXPECT_FALSE(point->GetTextCommandForScale(FScale(300, 1)));
}

TEST(Backdrop, LoadingRefusesAnotherProjectionUnknownKindsAndLoops) {
  BackdropApplication started;
  TemporaryFolder folder;
  // The chartless backdrop has projection 1, so a file in projection 2 must be refused. The name
  // is taken from the application because the message quotes it.
  const FProjection* mercator = started.app.FindProjection(2);
  ASSERT_TRUE(mercator);
  const struct {
    const char* fixture;
    std::string shown;
  } refused[] = {
      {"projection2", "different map projection:'" + std::string(mercator->GetName().GetString()) + "'"},
      {"kind250", "Bkdrp:RLoad:E001"},
      {"cyclic-entities", "Bkdrp:RLoad:E002"},
      {"cyclic-formats", "Bkdrp:RLoadFmts:E001"},
      {"bad-format", "Bkdrp:RLoadFmts:E003"},
  };
  for (const auto& load : refused) {
    // Boxes and the last error site are cleared for each fixture, so a report left from the round
    // before cannot satisfy this one.
    platform::testing::ResetHarness();
    started.app.ClearLastErrorSite();
    FBackdrop backdrop(nullptr, "");
    EXPECT_FALSE(backdrop.Reload(LayerFixture(folder, load.fixture).c_str(), 5, nullptr)) << load.fixture;
    EXPECT_TRUE(BoxShows(load.shown)) << load.fixture;
    // A loop among the entities is the one refusal here after which the list's contents are left
    // open; the others must leave it empty.
    if (load.fixture != std::string("cyclic-entities")) {
      EXPECT_EQ(backdrop.GetEntities().GetCount(), 0) << load.fixture;
    }
  }
  // A looping attribute chain drops its entity; the load goes on.
  platform::testing::ResetHarness();
  started.app.ClearLastErrorSite();
  FBackdrop backdrop(nullptr, "");
  EXPECT_TRUE(backdrop.Reload(LayerFixture(folder, "cyclic-attributes").c_str(), 1, nullptr));
  EXPECT_EQ(backdrop.GetEntities().GetCount(), 0);
  EXPECT_TRUE(BoxShows("BkdpEnt:RLoadAtts:E002"));
}

TEST(Backdrop, TablesBlockFillsTheDocument) {
  BackdropApplication started;
  TemporaryFolder folder;
  const std::string withoutTables = LayerFixture(folder, "chain");
  BackdropChart north("north");
  // Neither 1 nor 5 contains bit 2, the one that asks for the tables, so the file loads without
  // them.
  for (DWORD flags : {1u, 5u}) {
    FBackdrop backdrop(&north.chart, "");
    EXPECT_TRUE(backdrop.Reload(withoutTables.c_str(), flags, nullptr)) << flags;
  }
  // Asked for, a missing tables block is damage, reported naming the file.
  EXPECT_TRUE(BoxTexts().empty());
  FBackdrop backdrop(&north.chart, "");
  EXPECT_FALSE(backdrop.Reload(withoutTables.c_str(), 2, nullptr));
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"E0507  Corrupt data error detected at: 'Bkdrp:RLoadTbls:E002 " +
                                                 withoutTables + "'"});

  ASSERT_TRUE(backdrop.Reload(LayerFixture(folder, "tables").c_str(), 7, nullptr));
  FDefinitionSet& sublayers = started.document.GetSublayerDefinitions();
  ASSERT_EQ(sublayers.GetCount(), 2);
  EXPECT_EQ(sublayers.GetDefinitionField(0xC90050, 1), "POLYLINE");
  // The second row's key could not be resolved. The row is kept with id 0 and its whole text as
  // the name, so the count stays at two and nothing from the file is lost.
  const auto* unknown = static_cast<const FItem*>(sublayers.GetDefinitions().GetItemAt(1));
  EXPECT_EQ(unknown->GetId(), 0);
  EXPECT_EQ(unknown->GetName(), "no such key,POLYGON,(1),()");
  EXPECT_EQ(sublayers.GetDefinitionField(0xC90050, 3), "strokes");
  FDefinitionSet& colours = started.document.GetBackdropColours();
  ASSERT_EQ(colours.GetCount(), 3);
  // Definition keys are counted from 1, unlike GetItemAt above: with three colours, 1 is the first
  // and 3 the last.
  EXPECT_EQ(colours.GetDefinitionKey(1), "sea");
  EXPECT_EQ(colours.GetDefinitionKey(3), "road");
  // Takes no path, so it depends on the successful Reload before it having told the backdrop which
  // file to read.
  EXPECT_TRUE(backdrop.ReloadTablesOnly());

  // Both tables in the report file when asked for, at width 112.
  const std::string reportPath = folder.File("report.txt");
  WriteBytes(reportPath, "");
  FStringOption("PATHS", "Report", "").SetValue(reportPath.c_str());
  // The option switches the report on for the next load of the tables and is emptied again
  // straight after, so later loads do not write to the file.
  FStringOption("REPORTS", "Backdrop", "").SetValue("table");
  EXPECT_TRUE(backdrop.ReloadTablesOnly());
  FStringOption("REPORTS", "Backdrop", "").SetValue("");
  const std::string report = ReadAll(reportPath);
  // The first letter is left out of both searches so that the headings may be written with a
  // capital or without.
  EXPECT_NE(report.find("ublayers"), std::string::npos) << report;
  EXPECT_NE(report.find("olours"), std::string::npos);
  EXPECT_NE(report.find("road - B road"), std::string::npos);
  EXPECT_NE(report.find(std::string(112, '/').substr(0, 100)), std::string::npos) << "framed 112 wide";
  // The tables have now been loaded three times and there are still two rows, so a reload replaces
  // the definitions and does not add to them.
  EXPECT_EQ(started.document.GetSublayerDefinitions().GetCount(), 2);
}

TEST(Backdrop, AttributeChainsOfCurrentAndOlderFiles) {
  BackdropApplication started;
  TemporaryFolder folder;
  BackdropChart north("north");
  FBackdrop chain(&north.chart, "");
  ASSERT_TRUE(chain.Reload(LayerFixture(folder, "chain").c_str(), 1, nullptr));
  FBackdropEntity* roads = Root(chain, 0);
  ASSERT_TRUE(roads);
  EXPECT_EQ(roads->GetName(), "north.roads");
  EXPECT_EQ(roads->GetOwnSublayerKey(), 0x50050);
  EXPECT_EQ(roads->GetOwnModifierKey(), 0x10);
  EXPECT_EQ(roads->GetScale().GetValue(), 50);

  // An image without attributes keeps keys 0 and answers its sublayer's key.
  auto* image = AddChild<FChartPolyImage>(roads, 264, "image");
  // An empty header means an empty chain: the call succeeds without touching the file, which is
  // why a null file is allowed here.
  EXPECT_EQ(image->ReloadAttributes(nullptr, FBlockHeader32()), 1);
  EXPECT_EQ(image->GetOwnSublayerKey(), 0);
  EXPECT_EQ(image->GetSublayerKey(), 0x50050);

  FBackdrop extra(&north.chart, "");
  ASSERT_TRUE(extra.Reload(LayerFixture(folder, "extra102").c_str(), 1, nullptr));
  ASSERT_TRUE(Root(extra, 0));
  // Only the modifier is checked, since that is where this fixture's value ends up after the whole
  // chain is read.
  EXPECT_EQ(Root(extra, 0)->GetOwnModifierKey(), 0xC90050);

  FBackdrop legacy(&north.chart, "");
  ASSERT_TRUE(legacy.Reload(LayerFixture(folder, "legacy").c_str(), 1, nullptr));
  ASSERT_EQ(legacy.GetEntities().GetCount(), 2);
  const FBackdropEntity* coast = Root(legacy, 0);
  EXPECT_EQ(coast->GetName(), "north-coast");
  EXPECT_EQ(coast->GetOwnSublayerKey(), 0x65003C);
  EXPECT_EQ(coast->GetOwnModifierKey(), 0);
  EXPECT_EQ(coast->GetSecondLegacyValue(), 0);
  const FBackdropEntity* sea = Root(legacy, 1);
  // 20 is 0x14: this file's key has nothing in its high word, and it must be read back as it
  // stands, not widened to 0x50014.
  EXPECT_EQ(sea->GetOwnSublayerKey(), 20);
  EXPECT_EQ(sea->GetOwnModifierKey(), 7) << "read behind a field the old reading did not know";
  EXPECT_EQ(sea->GetSecondLegacyValue(), 9);
  EXPECT_EQ(sea->GetScale().GetValue(), 32) << "the pair, read after the single number";
  EXPECT_EQ(sea->GetTextLines().GetCount(), 1);
  EXPECT_TRUE(BoxTexts().empty());
}

// A chart polygon sublayer with an image and a tile of one image, and a chart text sublayer
// with a tile of two text points.
void BuildSample(FBackdrop& backdrop) {
  // The name has to begin with the chart's own folder name, here "north", or the sublayer is
  // refused when the file is read back. The backdrop passed in must have a chart, as its tile grid
  // is asked for below.
  auto* roads = new FChartPolySublayer(263, nullptr, &backdrop, "north.roads");
  roads->SetSublayerKey(0x50050);
  roads->SetModifierKey(0x10);
  roads->SetScale(FScale(50, 1));
  backdrop.GetEntities().Add(roads);
  auto* image = AddChild<FChartPolyImage>(roads, 264, "50");
  image->SetScale(FScale(50, 1));
  image->AddCommand(new FLineCommand(FGridPoint(0, 0), FGridPoint(1000, 500), 0));
  image->AddCommand(new FLinetoCommand(FGridPoint(2000, 0), 0));
  // The tile's name is taken from the chart's grid, so that reading can find the tile again by
  // that name.
  const CString tileName = backdrop.GetChart()->GetTileGridName(0, 0, CString());
  auto* tile = AddChild<FTilePolySublayer>(roads, 261, tileName);
  // This image gets its single command directly on the new child; the chart image above has two, a
  // line and its continuation, so their counts differ.
  AddChild<FTilePolyImage>(tile, 262, "25")->AddCommand(new FLineCommand(FGridPoint(5, 5), FGridPoint(9, 9), 0));
  auto* names = new FChartTextSublayer(271, nullptr, &backdrop, "north.names");
  names->SetSublayerKey(0x503E8);
  backdrop.GetEntities().Add(names);
  auto* tileNames = AddChild<FTileTextSublayer>(names, 272, tileName);
  for (const char* place : {"Ely", "March"}) {
    auto* point = AddChild<FTextpointEntity>(tileNames, 249, place);
    FStringList lines;
    lines.Append(place);
    lines.Append("second line");
    point->SetTextLines(lines);
    point->SetFlags(0x30);
    AddText(point, 80, place);
  }
}

TEST(Backdrop, WrittenAndReadBackWithProgressAndImagesOnDemand) {
  BackdropApplication started;
  TemporaryFolder folder;
  const std::string path = folder.File("backdrop Z230b.lyr");
  // Gives the document a definition to write, so that the tables block has content when flag 2
  // asks for it on reading.
  started.document.GetSublayerDefinitions().AddFromList(0x50050, "road - B road tunnel,POLYLINE");
  BackdropChart north("north", 2);
  FBackdrop written(&north.chart, "");
  BuildSample(written);
  ASSERT_TRUE(written.Write(path.c_str()));

  FBackdrop read(&north.chart, "");
  platform::testing::RecordingWindow window;
  ASSERT_TRUE(read.Reload(path.c_str(), 7, CWnd::FromHandle(window.hwnd())));
  // The window also receives other messages, so only the three progress kinds are kept before
  // counting.
  std::vector<platform::testing::RecordedMessage> messages;
  for (const auto& message : window.Messages())
    if (message.message == WM_PROGRESS_BEGIN || message.message == WM_PROGRESS_STEP || message.message == WM_PROGRESS_END)
      messages.push_back(message);
  // One begin, eight steps and one end. An assertion, because the indexing below relies on the ten
  // entries being there.
  ASSERT_EQ(messages.size(), 10u);
  EXPECT_EQ(messages.front().message, WM_PROGRESS_BEGIN);
  // The begin message is sent, not posted, so the window has handled it before loading goes on.
  EXPECT_FALSE(messages.front().posted);
  EXPECT_EQ(messages.front().wParam, 10208u);
  // The announced total equals the steps that follow, and also the eight entities BuildSample
  // makes: two chart sublayers, two tile sublayers, two images and two text points.
  EXPECT_EQ(messages.front().lParam, 8);
  for (std::size_t i = 1; i < 9; ++i) EXPECT_EQ(messages[i].message, WM_PROGRESS_STEP);
  EXPECT_EQ(messages.back().message, WM_PROGRESS_END);
  EXPECT_EQ(started.document.GetSublayerDefinitions().GetDefinitionField(0x50050, 1), "POLYLINE");

  ASSERT_EQ(read.GetEntities().GetCount(), 2);
  EXPECT_EQ(read.CountEntities(), written.CountEntities());
  FBackdropEntity* roads = Root(read, 0);
  EXPECT_EQ(roads->GetName(), "north.roads");
  EXPECT_EQ(roads->GetOwnSublayerKey(), 0x50050);
  EXPECT_EQ(roads->GetOwnModifierKey(), 0x10);
  EXPECT_EQ(roads->GetScale(), FScale(50, 1));
  auto* image = dynamic_cast<FChartPolyImage*>(Child(roads, 0));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->GetCommandCount(), 0) << "the commands wait for their first use";
  EXPECT_EQ(image->GetSublayerKey(), 0x50050);
  // The first call fetches the two commands from the file. The second must succeed without reading
  // them again, or the count would be four.
  ASSERT_TRUE(image->ReloadOnDemand());
  EXPECT_EQ(image->GetCommandCount(), 2);
  EXPECT_TRUE(image->ReloadOnDemand());
  EXPECT_EQ(image->GetCommandCount(), 2) << "read once";
  // Child 1 is the tile sublayer, since the image was added to the chart sublayer before it.
  auto* tileImage = dynamic_cast<FTilePolyImage*>(Child(Child(roads, 1), 0));
  ASSERT_TRUE(tileImage);
  EXPECT_EQ(tileImage->GetName(), "25");

  const FBackdropEntity* point = Child(Child(Root(read, 1), 0), 1);
  EXPECT_EQ(point->GetName(), "March");
  EXPECT_EQ(point->GetTextLines().GetCount(), 2);
  EXPECT_EQ(point->GetFlags(), 0x30u);
  EXPECT_EQ(point->GetCommandCount(), 1);
  EXPECT_EQ(point->GetSublayerKey(), 0x503E8);
  EXPECT_TRUE(BoxTexts().empty());

  // With the file gone, the tile image, whose commands have not been fetched yet, must fail and
  // stay empty. This shows that images go back to the file on demand instead of holding its
  // contents.
  std::remove(path.c_str());
  EXPECT_FALSE(tileImage->ReloadOnDemand());
  EXPECT_EQ(tileImage->GetCommandCount(), 0);
  EXPECT_TRUE(BoxShows("TilePolyImg:RLoadOnDmnd:E001"));
  // The same failure is reported under the class's own site, so the chart image's report differs
  // from the tile image's.
  auto* otherImage = AddChild<FChartPolyImage>(roads, 264, "25");
  EXPECT_FALSE(otherImage->ReloadOnDemand());
  EXPECT_TRUE(BoxShows("ChrtPolyImg:RLoadOnDmnd:E001"));
}

TEST(Backdrop, SublayersBindToTheirChartAndTiles) {
  BackdropApplication started;
  TemporaryFolder folder;
  const std::string path = folder.File("backdrop Z230b.lyr");
  BackdropChart north("north", 2);
  // An empty name would make the tile lookups below meaningless, so the grid is checked first.
  ASSERT_FALSE(north.TileName(0, 0).IsEmpty());
  {
    FBackdrop written(&north.chart, "");
    BuildSample(written);
    ASSERT_TRUE(written.Write(path.c_str()));
  }

  // Read as a chart's load reads it, through the installed factory.
  const FChartBackdropFactory before = SetChartBackdropFactory(nullptr);
  InstallChartBackdropFactory();
  ASSERT_TRUE(north.chart.BuildBackdrop(path.c_str()));
  const auto* read = dynamic_cast<FBackdrop*>(north.chart.GetBackdrop());
  ASSERT_TRUE(read);
  EXPECT_EQ(read->GetChart(), &north.chart);
  EXPECT_EQ(north.chart.GetBackdrop()->GetFilePath(), path.c_str());
  ASSERT_EQ(read->GetEntities().GetCount(), 2);
  ROroTile* tile = north.chart.FindTileByGridName(north.TileName(0, 0));
  ASSERT_TRUE(tile);
  auto* roads = dynamic_cast<FBackdropPolyEntity*>(Root(*read, 0));
  ASSERT_TRUE(roads);
  // A chart sublayer spans the chart and has no tile of its own, while the image two levels down
  // gets the tile that its sublayer was bound to.
  EXPECT_EQ(roads->GetTile(), nullptr);
  auto* tileImage = dynamic_cast<FTilePolyImage*>(Child(Child(roads, 1), 0));
  ASSERT_TRUE(tileImage);
  EXPECT_EQ(tileImage->GetTile(), tile);
  auto* tileNames = dynamic_cast<FTileTextSublayer*>(Child(Root(*read, 1), 0));
  ASSERT_TRUE(tileNames);
  EXPECT_EQ(tileNames->GetTile(), tile);
  EXPECT_TRUE(BoxTexts().empty());
  SetChartBackdropFactory(before);

  // A refused sublayer is corrupt data and is dropped (the report closes the file). The folder is
  // compared with case; tiles are looked up in the chart read into; no chart has no folder.
  const std::string texts = folder.File("texts.lyr");
  {
    FBackdrop written(&north.chart, "");
    auto* names = new FChartTextSublayer(kChartTextSublayer, nullptr, &written, "north'names");
    // The apostrophe ends the first part just as the full stop does in "north.roads": the folder
    // is still recognised as "north" when this file is read into its own chart below.
    written.GetEntities().Add(names);
    AddChild<FTileTextSublayer>(names, kTileTextSublayer, north.TileName(1, 1));
    ASSERT_TRUE(written.Write(texts.c_str()));
  }
  const std::string chain = LayerFixture(folder, "chain");  // projection 1, as a chartless backdrop
  struct Refusal {
    const char* folder;
    const char* origin;
    const std::string* file;
    const char* shown;
  };
  // "North" differs from "north" in case alone and is refused for it. The last two rows have the
  // right folder but a distant origin, so the file's tile names are not in that chart's grid and
  // the tile sublayer is refused instead.
  const Refusal refused[] = {
      {"North", "(0,0)", &path, "ChrtPolySublyr:RLoadAtts:E002"},
      {"North", "(0,0)", &texts, "ChrtTxtSublyr:RLoadAtts:E002"},
      {nullptr, "", &chain, "ChrtPolySublyr:RLoadAtts:E002"},
      {"north", "(300000,300000)", &path, "TilePolySublyr:RLoadAtts:E001"},
      {"north", "(300000,300000)", &texts, "TileTxtSublyr:RLoadAtts:E001"},
  };
  for (const Refusal& refusal : refused) {
    platform::testing::ResetHarness();
    started.app.ClearLastErrorSite();
    // Declared before the backdrop, which points into it, so that it is destroyed after it.
    std::unique_ptr<BackdropChart> chart;
    if (refusal.folder) chart = std::make_unique<BackdropChart>(refusal.folder, 2, refusal.origin);
    FBackdrop backdrop(chart ? &chart->chart : nullptr, "");
    backdrop.Reload(refusal.file->c_str(), 5, nullptr);
    // The list must be empty for the tile rows too: a refused tile sublayer takes its chart
    // sublayer with it.
    EXPECT_EQ(backdrop.GetEntities().GetCount(), 0) << refusal.shown;
    EXPECT_TRUE(BoxShows(refusal.shown)) << refusal.shown;
  }
  FBackdrop bound(&north.chart, "");
  ASSERT_TRUE(bound.Reload(texts.c_str(), 7, nullptr));
  auto* boundNames = dynamic_cast<FTileTextSublayer*>(Child(Root(bound, 0), 0));
  ASSERT_TRUE(boundNames);
  EXPECT_EQ(boundNames->GetTile(), north.chart.FindTileByGridName(north.TileName(1, 1).MakeLower()))
      << "looked up without case";

  // A name without a first part.
  platform::testing::ResetHarness();
  started.app.ClearLastErrorSite();
  {
    FBackdrop written(&north.chart, "");
    // The name starts with a separator, so its first part is empty. That has a report of its own,
    // E001, apart from the E002 for a folder that does not match.
    written.GetEntities().Add(new FChartPolySublayer(kChartPolySublayer, nullptr, &written, "_roads"));
    ASSERT_TRUE(written.Write(path.c_str()));
  }
  FBackdrop unnamed(&north.chart, "");
  unnamed.Reload(path.c_str(), 7, nullptr);
  EXPECT_EQ(unnamed.GetEntities().GetCount(), 0);
  EXPECT_TRUE(BoxShows("ChrtPolySublyr:RLoadAtts:E001"));
}

TEST(Backdrop, AttributeBlocksAreWrittenNewestFirst) {
  BackdropApplication started;
  TemporaryFolder folder;
  BackdropChart chart("first");
  FBackdrop backdrop(&chart.chart, "");
  const std::string path = folder.File("attributes.lyr");
  // Writing the empty backdrop gives a valid file, to whose end the test then adds a chain by
  // hand.
  ASSERT_TRUE(backdrop.Write(path.c_str()));
  FLayerFile file(&backdrop);
  ASSERT_TRUE(file.OpenForUpdate(path.c_str()));
  FChartPolySublayer entity(263, nullptr, &backdrop, "first");
  entity.SetSublayerKey(0x50050);
  // The old end of the file becomes the chain's head: an empty 8-byte header that the attribute
  // writes then fill in.
  const LONG link = static_cast<LONG>(file.GetLength());
  ASSERT_TRUE(FBlockHeader32().WriteAt(&file, link));
  ASSERT_TRUE(entity.WriteAttributes(&file, link));
  entity.SetName("second");
  // The second write goes in front of the first. The head now points to the "second" block, whose
  // own header points on to the "first" one.
  ASSERT_TRUE(entity.WriteAttributes(&file, link));
  FBlockHeader32 newest;
  ASSERT_TRUE(newest.ReadAt(&file, link));
  const FBlockHeader32 older = newest.ReadTarget(&file);
  // The first block was written directly behind the 8-byte head, so it lies at link + 8.
  EXPECT_EQ(older.GetTarget(), link + 8);
  BYTE type[4] = {};
  // A block begins with the 8-byte header of the next one, so its type follows 8 bytes in.
  ASSERT_TRUE(file.ReadAt(newest.GetTarget() + 8, type, 4));
  EXPECT_EQ(type[0], 5);
  FChartPolySublayer reread(263, nullptr, &backdrop, "");
  ASSERT_TRUE(reread.ReloadAttributes(&file, newest));
  // Reading walks from the head towards older blocks and each one overwrites what came before, so
  // the name written first wins over the later one.
  EXPECT_EQ(reread.GetName(), "first") << "the older block is read last";
  EXPECT_EQ(reread.GetOwnSublayerKey(), 0x50050);
}

TEST(Backdrop, GeneratedCorruptFilesAreReadOrRefused) {
  BackdropApplication started;
  TemporaryFolder folder;
  const std::string sound = folder.File("sound.lyr");
  BackdropChart north("north");
  {
    FBackdrop written(&north.chart, "");
    BuildSample(written);
    ASSERT_TRUE(written.Write(sound.c_str()));
  }
  const std::string path = folder.File("fuzzed.lyr");
  // The three starting files cover different readers: the sample with images and text points, the
  // older attribute layout and the tables block. Each altered input replaces the same file and is
  // read into a fresh backdrop, so no state carries over between inputs.
  const auto result = messages_testing::FuzzReader(
      {ReadAll(sound), ReadAll(LayerFixture(folder, "legacy")), ReadAll(LayerFixture(folder, "tables"))},
      [&](const std::string& input) {
        platform::testing::WriteBytes(path, input);
        FBackdrop backdrop(&north.chart, "");
        // Without flag 2 a missing tables block is no refusal, so every refusal is reported.
        return messages_testing::Verdict(backdrop.Reload(path.c_str(), 5, nullptr));
      },
      300);
  // Describe is printed on failure so that the failing inputs can be told from the log.
  EXPECT_TRUE(result.failures.empty()) << result.Describe();
}

}  // namespace
