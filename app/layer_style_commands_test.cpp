// The style keys of the active layer and the backdrop modes, sent as the keys and menu items
// send them.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/command_test_fixture.h"
#include "app/layer_styles.h"
#include "app/string_ids.h"
#include "foundation/colour.h"
#include "foundation/colour_pair.h"
#include "foundation/string_option.h"
#include "foundation/colour_pair_lists.h"

namespace {

using Hint = std::pair<LPARAM, LPARAM>;

std::string Style(const char* key) { return FStringOption("MAP LAYER STYLES", key, "").GetValue().str(); }
void SetStyle(const char* key, const char* value) { FStringOption("MAP LAYER STYLES", key, "").SetValue(value); }
std::string BackdropFilter() { return FStringOption("MAP LAYER FILTERS", "Backdrop", "text").GetValue().str(); }

// Drops the high byte of the COLORREF so the text compares by red, green and blue, and brackets it
// as in the stored style values.
std::string Bracketed(COLORREF colour) { return FColour(colour & 0xFFFFFF, 255).Format(TRUE).str(); }

// The palette pair after the one whose first colour is nearest.
FColourPair Successor(const FColourPairList& palette, COLORREF colour) {
  // The remainder makes the last pair lead back to pair 0; with four pairs, nearest 3 gives (3 +
  // 1) % 4 = 0. The palette must not be empty, or the remainder divides by zero.
  const int nearest = palette.FindNearest(colour);
  return palette.GetPairAt((nearest + 1) % static_cast<int>(palette.GetCount()));
}

class LayerStyleCommands : public DocumentCommandTest {};

TEST_F(LayerStyleCommands, AColourKeyMovesTheFlightPairOnAndSetsItsColoursAsAtStartUp) {
  document.SetActiveLayer(kLayerFlight);
  // The 40 must match kPaletteBrightness in the command code, or the expected successors come from
  // a different palette.
  const FLayerColours palette(40);
  struct Case {
    const char* stored;  // null: the default
    COLORREF current;
    const char* rest;  // what follows the pair
  };
  // The default's (128,255,255); a colour no pair has; the last pair's own, which wraps.
  const COLORREF last = palette.GetPairAt(static_cast<int>(palette.GetCount()) - 1).GetFirst();
  // The palette's first colour goes second in the text, matching the stored order. The string is a
  // named variable because a case keeps its c_str() throughout the loop.
  const std::string lastValue = "((0,0,0)," + Bracketed(last) + "),(2,2,2),2";
  for (const Case& c : {Case{nullptr, RGB(128, 255, 255), ",(2,2,2),2"},
                        Case{"((9,9,9),(1,2,3)),(3,3,3),1", RGB(1, 2, 3), ",(3,3,3),1"},
                        Case{lastValue.c_str(), last, ",(2,2,2),2"}}) {
    // The default case has to come first, while nothing is stored; the later cases overwrite what
    // the previous pass left.
    if (c.stored) SetStyle("Flight", c.stored);
    Command(kCmdCycleLayerColour);
    const FColourPair p = Successor(palette, c.current);
    // Second colour first, then the untouched remainder: a change that lost the line style or the
    // width entry would show here.
    EXPECT_EQ(Style("Flight"), "(" + Bracketed(p.GetSecond()) + "," + Bracketed(p.GetFirst()) + ")" + c.rest)
        << (c.stored ? c.stored : "default");
    // The four ids from 3 follow the layout of SetLayerStyleColour: first, second, first again,
    // then the first with varied brightness.
    EXPECT_EQ(document.LookupColour(3).GetRGB(), p.GetFirst() & 0xFFFFFF);
    EXPECT_EQ(document.LookupColour(4).GetRGB(), p.GetSecond() & 0xFFFFFF);
    EXPECT_EQ(document.LookupColour(5).GetRGB(), p.GetFirst() & 0xFFFFFF);
    EXPECT_EQ(document.LookupColour(6).GetRGB(), FColour(p.GetFirst() & 0xFFFFFF, 255).VaryBrightness(224) & 0xFFFFFF);
    // Reading the hints also clears them, so each pass expects exactly the one its own key press
    // caused.
    EXPECT_EQ(Hints(), std::vector<Hint>{Hint(18, kLayerFlight)});
  }
  EXPECT_EQ(Successor(palette, last).GetFirst(), palette.GetPairAt(0).GetFirst()) << "the last pair wraps to the first";
  EXPECT_TRUE(Beeps().empty());
}

TEST_F(LayerStyleCommands, EachLayerCyclesItsOwnPaletteAndColourIds) {
  struct Case {
    LONG layer;
    const char* key;
    COLORREF defaultSecond;
    LONG firstId;  // 0: none
    const char* rest;
  };
  // Task and waypoints share one palette and airspace uses the other, so a mix-up of the two would
  // show in the stored text.
  const FLayerColours layerPalette(40);
  const FAirLineColours airPalette;
  for (const Case& c : {Case{kLayerTask, "Task", RGB(255, 255, 128), 11, ",(6,2)"},
                        Case{kLayerWaypoints, "Waypoints", RGB(255, 128, 255), 7, ""},
                        Case{kLayerAirspace, "Airspace", RGB(255, 255, 255), 0, ",(3,1),0"}}) {
    document.SetActiveLayer(c.layer);
    // Taken before the key press, so that the comparison below shows another layer's key leaving
    // the flight's colour id alone.
    const FColour flightColour = document.LookupColour(3);
    Command(kCmdCycleLayerColour);
    // The two palettes have different types, so one is cast to the common base to give the
    // conditional expression a single type.
    const FColourPair p = Successor(c.firstId ? static_cast<const FColourPairList&>(layerPalette) : airPalette, c.defaultSecond);
    EXPECT_EQ(Style(c.key), "(" + Bracketed(p.GetSecond()) + "," + Bracketed(p.GetFirst()) + ")" + c.rest);
    // Airspace has no colour ids to look up; its check ends with the stored text and the hint.
    if (c.firstId) {
      EXPECT_EQ(document.LookupColour(c.firstId).GetRGB(), p.GetFirst() & 0xFFFFFF) << c.key;
      EXPECT_EQ(document.LookupColour(c.firstId + 1).GetRGB(), p.GetSecond() & 0xFFFFFF) << c.key;
    }
    EXPECT_EQ(document.LookupColour(3).GetRGB(), flightColour.GetRGB()) << "the flight's colours stay";
    EXPECT_EQ(Hints(), std::vector<Hint>{Hint(18, c.layer)}) << c.key;
  }
}

TEST_F(LayerStyleCommands, TheBackdropColourKeyCyclesTheStyleFromItsBracketedDefault) {
  document.SetActiveLayer(kLayerBackdrop);
  // The first "track" comes from the bracketed default, which matches no entry and so starts the
  // list; the next two presses step on and wrap.
  for (const char* expected : {"track", "briefing", "track"}) {
    Command(kCmdCycleLayerColour);
    EXPECT_EQ(Style("Backdrop"), expected);
    EXPECT_EQ(Hints(), std::vector<Hint>{Hint(21, kLayerBackdrop)});
  }
}

TEST_F(LayerStyleCommands, LineStylesMoveThroughTheLayersListAndAnUnknownOneStartsIt) {
  struct Case {
    LONG layer;
    const char* key;
    const char* stored;  // null: the default
    const char* expected;
  };
  // The flight cases cover a step from the default (2,2,2) to (3,3,2), the wrap from (3,3,3) to
  // (1,1,1), and (7,7,7), which is not in the list and starts it. Task and airspace show that the
  // step uses the layer's own list, from (6,2) to (9,3) and from (3,1) to (4,2).
  for (const Case& c : {Case{kLayerFlight, "Flight", nullptr, "((0,0,128),(128,255,255)),(3,3,2),2"},
                        Case{kLayerFlight, "Flight", "((0,0,128),(128,255,255)),(3,3,3),2", "((0,0,128),(128,255,255)),(1,1,1),2"},
                        Case{kLayerFlight, "Flight", "((0,0,128),(128,255,255)),(7,7,7),2", "((0,0,128),(128,255,255)),(1,1,1),2"},
                        Case{kLayerTask, "Task", nullptr, "((0,68,0),(255,255,128)),(9,3)"},
                        Case{kLayerAirspace, "Airspace", nullptr, "((32,32,80),(255,255,255)),(4,2),0"}}) {
    // A null case relies on its key being unwritten so far, which holds because the flight's
    // default comes first and the other two layers appear once.
    if (c.stored) SetStyle(c.key, c.stored);
    document.SetActiveLayer(c.layer);
    Command(kCmdCycleLayerLine);
    EXPECT_EQ(Style(c.key), c.expected) << (c.stored ? c.stored : c.key);
    EXPECT_EQ(Hints(), std::vector<Hint>{Hint(19, c.layer)});
  }
  EXPECT_TRUE(Beeps().empty());
}

TEST_F(LayerStyleCommands, KeysWithoutAHandlingForTheActiveLayerOnlyBeep) {
  struct Case {
    LONG layer;
    UINT command;
  };
  // Waypoints have no line styles and the backdrop no style entry with them. The backdrop's filter
  // key beeps because photographic mode is not on; the mode itself is covered by a separate test.
  for (const Case& c : {Case{kLayerWaypoints, kCmdCycleLayerLine}, Case{kLayerBackdrop, kCmdCycleLayerLine},
                        Case{kLayerTask, kCmdCycleLayerShading}, Case{kLayerWaypoints, kCmdCycleLayerShading},
                        Case{kLayerFlight, kCmdCycleLayerFilter}, Case{kLayerBackdrop, kCmdCycleLayerFilter}}) {
    document.SetActiveLayer(c.layer);
    Command(c.command);
    // The single 0 is the argument of MessageBeep, so this also shows that the key beeped once.
    EXPECT_EQ(Beeps(), std::vector<UINT>{0}) << c.layer << " " << c.command;
    EXPECT_TRUE(Hints().empty());
  }
  EXPECT_EQ(BackdropFilter(), "text") << "topographic: the backdrop filter stays";
  EXPECT_EQ(Style("Waypoints"), "") << "nothing stored";
}

TEST_F(LayerStyleCommands, ShadingFilterAndEmphasisTellTheLayers) {
  const std::vector<std::pair<LONG, UINT>> sent{{kLayerFlight, kCmdCycleLayerShading},
                                                {kLayerAirspace, kCmdCycleLayerShading},
                                                {kLayerTask, kCmdCycleLayerFilter},
                                                {kLayerWaypoints, kCmdCycleLayerFilter},
                                                {kLayerAirspace, kCmdCycleLayerFilter},
                                                {kLayerTask, kCmdCycleLayerEmphasis}};
  // Matched to the commands by index. The emphasis key is sent with the task layer active, yet its
  // hint carries 0, as that command ignores the active layer.
  const std::vector<Hint> expected{{16, kLayerFlight}, {16, kLayerAirspace}, {17, kLayerTask},
                                   {17, kLayerWaypoints}, {17, kLayerAirspace}, {20, 0}};
  for (size_t i = 0; i < sent.size(); ++i) {
    document.SetActiveLayer(sent[i].first);
    Command(sent[i].second);
    EXPECT_EQ(Hints(), std::vector<Hint>{expected[i]}) << i;
  }
  EXPECT_TRUE(Beeps().empty());
}

TEST_F(LayerStyleCommands, TheBackdropFilterCyclesOnlyInPhotographicMode) {
  document.SetActiveLayer(kLayerBackdrop);
  SetPhotoTiles(true);
  // An assertion that stops the test, since without photographic mode the filter key would beep
  // and the loop below would check nothing useful.
  ASSERT_TRUE(document.SelectBackdropMode(kBackdropPhoto));
  // The unset filter reads as "text", so the first press gives "nothing" and the second wraps to
  // "text".
  for (const char* expected : {"nothing", "text"}) {
    Command(kCmdCycleLayerFilter);
    EXPECT_EQ(BackdropFilter(), expected);
    EXPECT_EQ(Hints(), std::vector<Hint>{Hint(21, kLayerBackdrop)});
  }
  ASSERT_TRUE(document.SelectBackdropMode(kBackdropTopo));
  Command(kCmdCycleLayerFilter);
  EXPECT_EQ(Beeps(), std::vector<UINT>{0});
  // Still the value the loop ended on: the key pressed in topographic mode did not write the
  // option.
  EXPECT_EQ(BackdropFilter(), "text");
}

TEST_F(LayerStyleCommands, WithoutPhotoTilesTopoIsCheckedAndTheOtherModesAndStepsAreOut) {
  document.SetMapExtent(FGridRect(0, 100000, 100000, 0), 50);
  // Discards what setting the extent may have posted, so the final check sees the hints of the
  // commands alone.
  Hints();
  for (const UINT mode : {kCmdBackdropAuto, kCmdBackdropPhoto}) {
    const ItemState item = Item(mode);
    EXPECT_FALSE(item.enabled) << mode;
    EXPECT_FALSE(item.checked) << mode;
  }
  const ItemState topo = Item(kCmdBackdropTopo);
  // Disabled because it is the current mode, as the tick below confirms.
  EXPECT_FALSE(topo.enabled);
  EXPECT_TRUE(topo.checked);
  for (const UINT step : {kCmdNextBackdropMode, kCmdPreviousBackdropMode}) {
    // The step items stay enabled without photo tiles, and the refusal comes when the command
    // runs, as a beep with no hint.
    EXPECT_TRUE(Enabled(step)) << "the extent is defined";
    Command(step);
    EXPECT_EQ(Beeps(), std::vector<UINT>{0});
  }
  EXPECT_TRUE(Hints().empty());
}

TEST_F(LayerStyleCommands, WithPhotoTilesTheModesAreChosenAndStepWrapping) {
  document.SetMapExtent(FGridRect(0, 100000, 100000, 0), 50);
  SetPhotoTiles(true);
  Hints();
  // Auto is current at first.
  EXPECT_FALSE(Item(kCmdBackdropAuto).enabled);
  // Ticked and disabled together mark the current mode; photo and topographic can be chosen
  // because the chart now has photo tiles.
  EXPECT_TRUE(Item(kCmdBackdropAuto).checked);
  EXPECT_TRUE(Item(kCmdBackdropPhoto).enabled);
  EXPECT_TRUE(Item(kCmdBackdropTopo).enabled);

  Command(kCmdBackdropPhoto);
  EXPECT_TRUE(document.IsBackdropMode(kBackdropPhoto, FALSE));
  // A chosen mode updates the views directly while a step posts a message, and Hints() reports
  // both in the same form.
  EXPECT_EQ(Hints(), std::vector<Hint>{Hint(21, kLayerBackdrop)});
  EXPECT_TRUE(Item(kCmdBackdropPhoto).checked);
  EXPECT_FALSE(Item(kCmdBackdropPhoto).enabled);
  EXPECT_TRUE(Item(kCmdBackdropAuto).enabled);

  // From photo the steps go to topographic, then wrap to auto, and one step back returns to
  // topographic. The hints are read once at the end, hence three equal ones.
  Command(kCmdNextBackdropMode);
  EXPECT_TRUE(document.IsBackdropMode(kBackdropTopo, FALSE));
  Command(kCmdNextBackdropMode);
  EXPECT_TRUE(document.IsBackdropMode(kBackdropAuto, FALSE)) << "wraps";
  Command(kCmdPreviousBackdropMode);
  EXPECT_TRUE(document.IsBackdropMode(kBackdropTopo, FALSE)) << "wraps back";
  EXPECT_EQ(Hints(), std::vector<Hint>(3, Hint(21, kLayerBackdrop)));
  EXPECT_TRUE(Beeps().empty());
}

TEST(LayerStyles, ListsAndPairsCycleAsTheKeysNeed) {
  EXPECT_EQ(NextInList("(track)", "track,briefing", FALSE), "track");
  EXPECT_EQ(NextInList("briefing", "track,briefing", FALSE), "track");
  EXPECT_EQ(NextInList("Track", "track,briefing", FALSE), "track") << "case counts";
  // In bracketed mode an item matches with or without its brackets: "2,2,2" is found as the last
  // entry and wraps to the first.
  EXPECT_EQ(NextInList("2,2,2", "(1,1,1),(2,2,1),(2,2,2)", TRUE), "(1,1,1)");
  EXPECT_EQ(NextInList("(2,2,1)", "(1,1,1),(2,2,1),(2,2,2)", TRUE), "(2,2,2)");

  // With one pair, the successor of the nearest is that same pair, (0 + 1) % 1 = 0. The stored
  // (200,200,200) is still replaced by the palette's colours, second colour first, and the (5,1)
  // tail is kept.
  FColourPairList single;
  single.AddPair(RGB(10, 20, 30), RGB(40, 50, 60));
  FColourPair chosen(0, 0);
  EXPECT_EQ(CycleColourPair("((1,1,1),(200,200,200)),(5,1)", single, chosen), "((40,50,60),(10,20,30)),(5,1)")
      << "a palette of one pair does not rotate";
  FColourPairList empty;
  // Checks no more than that some text comes back, leaving open which pair an empty palette
  // yields.
  EXPECT_EQ(CycleColourPair("((1,1,1),(2,2,2))", empty, chosen).GetLength() > 0, true) << "no palette: no crash";
}

}  // namespace
