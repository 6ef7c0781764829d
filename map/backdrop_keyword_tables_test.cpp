// The backdrop vocabulary: counts, order and ids of the four fixed tables, and sublayer items
// named through the document's copy.
#include "map/backdrop_keyword_tables.h"

#include <gtest/gtest.h>

#include "map/map_document.h"
#include "graphics/application.h"

namespace {

// Ids are written in hexadecimal here so that both halves can be read off: the order before the
// last four digits, the group in them.
TEST(BackdropKeywordTables, CountsOrderAndIds) {
  FApplication app;
  const FBackdropSublayerKeys keys;
  EXPECT_EQ(keys.GetCount(), 71);
  EXPECT_EQ(keys.GetItem().GetName(), "backdrop sublayer keys");
  EXPECT_EQ(keys.GetIdAt(0), 0xA);
  EXPECT_EQ(keys.GetNameById(0x3850050), "road - Mway redraw");
  // The last key, "water text - lake A": order 7, and group 1050, which is 0x41A.
  EXPECT_EQ(keys.GetIdAt(70), 0x7041A);
  // The list keeps lake before marsh; by id the marsh sorts first.
  const int lake = keys.IndexOfId(0x50032);
  const int marsh = keys.IndexOfId(0x30032);
  EXPECT_EQ(keys.GetNameById(0x50032), "water - lake");
  EXPECT_LT(lake, marsh);
  EXPECT_LT(0x30032, 0x50032);
  // Groups (the low half) run in drawing order through the list, areas and lines before texts.
  for (int i = 1; i < keys.GetCount(); ++i) {
    // Equal neighbours are allowed because a group has several keys; the mask drops the order,
    // which may go up or down within a group.
    EXPECT_LE(keys.GetIdAt(i - 1) & 0xFFFF, keys.GetIdAt(i) & 0xFFFF) << keys.GetItemAt(i)->GetName();
  }
  // 45 keys of groups 10 to 80 precede it, so index 45 holds group 1000 (0x3E8) with order 5.
  EXPECT_EQ(keys.GetIdAt(45), 0x503E8) << "the first text key";

  const FBkdropKeywords keywords;
  EXPECT_EQ(keywords.GetItems().GetCount(), 30);
  EXPECT_EQ(keywords.GetName(), "backdrop keywords");
  EXPECT_EQ(keywords.GetDefaultId(), 0);
  // Samples from both ends and the middle of the array; a word inserted or removed between them
  // would shift the later ids and show up here.
  const struct {
    const char* name;
    LONG id;
  } named[] = {{"<default>", 3}, {"soft", 11}, {"line", 12}, {"strokes", kKeywordStrokes},
               {"work", 30}, {"spot", kKeywordSpot}, {"cairn", kKeywordCairn}};
  for (const auto& keyword : named) {
    EXPECT_EQ(keywords.GetIdByName(keyword.name), keyword.id) << keyword.name;
  }

  const FImportActions actions;
  EXPECT_EQ(actions.GetItem().GetName(), "import actions");
  ASSERT_EQ(actions.GetCount(), 2);
  EXPECT_EQ(actions.GetNameById(3), "OMIT");
  EXPECT_EQ(actions.GetNameById(4), "ALERT");

  const FDrawingModels models;
  EXPECT_EQ(models.GetItem().GetName(), "drawing models");
  ASSERT_EQ(models.GetCount(), 3);
  EXPECT_EQ(models.GetIdAt(0), 250);
  EXPECT_EQ(models.FindIdByName("POLYGON", TRUE), 251);
  EXPECT_EQ(models.GetNameById(252), "POLYLINE");
}

// Walks through the three states a lookup can meet: no document, a document with an empty key
// table, and a filled one.
TEST(BackdropKeywordTables, SublayerItemsAreNamedThroughTheDocument) {
  FApplication app;
  ROroDocument document;
  EXPECT_EQ(FBkdropSublyrItem(0x12D0050).GetName(), "") << "no active document";
  app.SetDefaultDocument(&document);
  EXPECT_EQ(FBkdropSublyrItem(0x12D0050).GetName(), "") << "the vocabulary not yet built";
  document.GetSublayerKeys().CopyFrom(FBackdropSublayerKeys());
  // 0x12D is order 301 and 0x50 is group 80, the pair of "road - A road".
  const FBkdropSublyrItem road(0x12D0050);
  EXPECT_EQ(road.GetId(), 0x12D0050);
  EXPECT_EQ(road.GetName(), "road - A road");
  // Group 81 does not exist, so the item keeps its empty name.
  EXPECT_EQ(FBkdropSublyrItem(0x12D0051).GetName(), "");
  // Locals are destroyed in reverse order, the document before the application, so the pointer to
  // it is withdrawn first.
  app.SetDefaultDocument(nullptr);
}

}  // namespace
