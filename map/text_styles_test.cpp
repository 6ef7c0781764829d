// The text colours, symbol styles, font lists and compiled text styles a new map document makes.
#include "map/text_styles.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/oro_application.h"
#include "foundation/colour.h"
#include "foundation/rect.h"
#include "foundation/string_list.h"
#include "graphics/draw_font.h"
#include "graphics/graphics_test_support.h"
#include "graphics/oro_context.h"
#include "map/map_document.h"
#include "map/map_font_lists.h"
#include "map/text_colours.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_object_classes.h"

namespace {

using graphics_testing::ShownSites;

// "LAND A" must give 0x02509062, the first entry, and not 0x02F0FBFF from the later "land A".
// "null" is in the table under no spelling, so it gives -1, which the text styles rely on for an
// absent colour.
TEST(TextColours, TheFirstOfANameWinsAndCaseIsIgnored) {
  FApplication app;
  const FTextColours colours;
  EXPECT_EQ(colours.GetItem().GetName(), "map colours");
  EXPECT_EQ(colours.GetCount(), 33);
  const struct {
    const char* name;
    COLORREF colour;
  } cases[] = {{"null", COLORREF(-1)}, {"sea", 0x02E8B868}, {"LAND A", 0x02509062}, {"lite-water-text", 0x02FFA0A0},
               {"admin emphasis", 0x00800080}};
  for (const auto& c : cases) EXPECT_EQ(colours.FindColour(c.name), c.colour) << c.name;
  // The list stores each colour as the item's id, so reading the id by position reaches an entry
  // that a search by name passes over.
  EXPECT_EQ(static_cast<COLORREF>(colours.GetIdAt(20)), 0x02C8A898u) << "the second \"sea\", by position";
}

// Unlike colour names, symbol names are compared with case: "Cairn" gives 0, the value for no
// symbol, although "cairn" is 3.
TEST(SymbolStyles, NamesMatchWithCase) {
  const FBkdrpSymbolStyles styles;
  EXPECT_EQ(styles.GetName(), "backdrop symbol styles");
  EXPECT_EQ(styles.GetCount(), 2);
  EXPECT_EQ(styles.GetScales().GetCount(), 9);
  EXPECT_EQ(styles.FindIdByField("cairn", 0), 3);
  EXPECT_EQ(styles.FindIdByField("disc", 0), 4);
  EXPECT_EQ(styles.FindIdByField("Cairn", 0), 0);
  EXPECT_EQ(styles.GetDefinitionInteger(4, 3, 0), 5) << "the disc at scale step 2";
}

// Gives each test a fresh application and an empty document with GDI+ running. The tests that need
// the document's tables call OnNewDocument themselves, as the constructor does not.
class MapTextTables : public ::testing::Test {
 protected:
  MapTextTables() {
    platform::testing::ResetModalScript();
    app_.StartGdiPlus();
  }
  ~MapTextTables() override { app_.ShutdownGdiPlus(); }
  // Lists the names in stored order. No null check is needed, because a style stores only the
  // fonts it found.
  static std::vector<std::string> FontNames(const FTextStyle* style) {
    std::vector<std::string> names;
    for (FDrawFont* font : style->GetFonts()) names.push_back(font->GetName().GetString());
    return names;
  }
  // Declared before document_, so the application is constructed first and destroyed last.
  ROroApplication app_{"Skorvelan"};
  ROroDocument document_;
};

// Checks the three font lists by position, then compares a map font with a directly created
// Liberation Sans font by the extent of the same text. Inserting a font into a list shifts the
// indexes used here.
TEST_F(MapTextTables, FontListsKeepTheirOrderAndDrawArialInLiberationSans) {
  const ROroFontList map;
  const FLabelFontList label;
  const FBoldFontList bold;
  EXPECT_EQ(map.GetItem().GetName(), "backdrop fonts");
  EXPECT_EQ(label.GetItem().GetName(), "label fonts");
  EXPECT_EQ(bold.GetItem().GetName(), "bold fonts");
  ASSERT_EQ(map.GetCount(), 33);
  ASSERT_EQ(label.GetCount(), 20);
  ASSERT_EQ(bold.GetCount(), 20);
  // The cast is unchecked, so the lists must hold nothing but FDrawFont items.
  auto font = [](const FFontList& list, int i) { return static_cast<FDrawFont*>(list.GetAtOrNull(i)); };
  EXPECT_EQ(font(map, 0)->GetName(), "Arial 08A");
  EXPECT_EQ(font(map, 31)->GetName(), "Arial 56B");
  EXPECT_EQ(font(map, 32)->GetName(), "draft");
  EXPECT_EQ(font(map, 32)->GetId(), 1299);
  EXPECT_EQ(font(label, 0)->GetName(), "Label 60");
  EXPECT_EQ(font(label, 7)->GetId(), 1608) << "\"Label 32\" shares the id of \"Label 16\"";
  EXPECT_EQ(font(label, 19)->GetName(), "Label 08");
  EXPECT_EQ(font(bold, 6)->GetId(), 3209);
  // Zoom ratio (5,2): 5 over 2.
  EXPECT_EQ(font(map, 0)->GetZoomRatio().Zoom64(8), 20);
  EXPECT_EQ(font(map, 32)->GetZoomRatio().GetLow(), 0u) << "the draft font has no ratio";
  // Made at their heights, weights as defined, in Liberation Sans.
  EXPECT_EQ(font(map, 31)->GetNormalMetrics().tmWeight, 900);
  // The measured height may differ from the requested 60 by up to 4 either way.
  EXPECT_NEAR(font(label, 0)->GetNormalMetrics().tmHeight, 60, 4);
  EXPECT_EQ(ShownSites(), std::vector<std::string>{}) << "no font missed its height";
  // The same text as wide as in Liberation Sans of the same height and weight.
  graphics_testing::ColourDC canvas;
  // The reference is 14 high with weight 700, so entry 8 of the map fonts has to be the font of
  // that height and weight for the extents to agree.
  CFont liberation;
  ASSERT_TRUE(liberation.CreateFont(14, 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 0, 0, "Liberation Sans"));
  // The previous font is selected back at the end, before liberation is destroyed: a GDI font must
  // not be deleted while a device context still has it selected.
  CFont* previous = canvas.dc->SelectObject(&liberation);
  const SIZE expected = canvas.dc->GetTextExtent("Wallingford Abingdon");
  canvas.dc->SelectObject(font(map, 8)->GetNormalFont());
  const SIZE drawn = canvas.dc->GetTextExtent("Wallingford Abingdon");
  EXPECT_EQ(drawn.cx, expected.cx);
  EXPECT_EQ(drawn.cy, expected.cy);
  canvas.dc->SelectObject(previous);
}

// Checks the tables a new document fills, then follows single styles through compilation: "Peak"
// for symbols, colours and a full set of nine fonts, and the styles with "Small" names for the
// shift in font indexes.
TEST_F(MapTextTables, ANewDocumentCompilesEighteenStyles) {
  ASSERT_TRUE(document_.OnNewDocument());
  const FBkdrpTextStyles* styles = document_.GetTextStyles();
  ASSERT_NE(styles, nullptr);
  EXPECT_EQ(styles->GetCount(), 18);
  EXPECT_EQ(styles->GetStyleCount(), 18);
  EXPECT_EQ(document_.GetMapFonts().GetItems().GetCount(), 33);
  EXPECT_EQ(document_.GetMapFonts().GetName(), "backdrop fonts");
  EXPECT_EQ(document_.GetLabelFonts().GetItems().GetCount(), 20);
  EXPECT_EQ(document_.GetBoldFonts().GetItems().GetCount(), 20);
  EXPECT_EQ(document_.GetSublayerKeys().GetCount(), 71);
  EXPECT_EQ(document_.GetSublayerKeys().GetItem().GetName(), "sublayer keys");
  EXPECT_EQ(document_.GetBackdropKeywords().GetIdByName("strokes"), 16);
  EXPECT_EQ(document_.GetImportActions().GetCount(), 2);
  EXPECT_EQ(document_.GetDrawingModels().GetCount(), 3);

  const FTextStyle* peak = styles->GetStyle(100);
  ASSERT_NE(peak, nullptr);
  EXPECT_EQ(peak->GetFirstSymbol(), 3);
  // "Peak" names "cairn" in both symbol places, so both ids are 3.
  EXPECT_EQ(peak->GetSecondSymbol(), 3);
  EXPECT_EQ(peak->GetColour(1), 0x02181818u);
  EXPECT_EQ(peak->GetColour(2), COLORREF(-1));
  EXPECT_EQ(peak->GetColour(3), 0x00FFFFFFu);
  EXPECT_EQ(peak->GetColour(4), 0x00008000u);
  EXPECT_EQ(FontNames(peak).front(), "Arial 20A");
  EXPECT_EQ(peak->GetFont(8)->GetName(), "Arial 12N");
  // Nine fonts fill steps 0 to 8, so step 9 is the first one past the end.
  EXPECT_EQ(peak->GetFont(9), nullptr);
  EXPECT_EQ(styles->GetStyle(2100)->GetFirstSymbol(), 4);
  EXPECT_EQ(styles->GetStyle(2100)->GetSecondSymbol(), 0);

  // "Small" names are not map fonts: later fonts move up.
  for (LONG id : {3100, 3200, 3300, 10000, 10100}) EXPECT_EQ(styles->GetStyle(id)->GetFonts().size(), 6u) << id;
  // This style loses only "Small 14N", its eighth name, so eight fonts remain and "Arial 14N"
  // takes index 7. The five styles above each lose their last three names, which leaves six.
  const auto urban = FontNames(styles->GetStyle(4300));
  ASSERT_EQ(urban.size(), 8u);
  EXPECT_EQ(urban[6], "Arial 14B");
  EXPECT_EQ(urban[7], "Arial 14N");
  EXPECT_EQ(styles->GetStyle(10100)->GetColour(2), 0x00800000u) << "blue";
  // The "Small" names that were left out must not have caused a report.
  EXPECT_EQ(ShownSites(), std::vector<std::string>{});
}

// One definition mixes the two rules: "Cairn" fails on case, while "Sea" and "LAND A" are found as
// colours. "Small 10A" is left out, so "Arial 14B" becomes the second font.
TEST_F(MapTextTables, ASymbolNameMustMatchItsCase) {
  ASSERT_TRUE(document_.OnNewDocument());
  const FTextStyle style("Test,(Cairn,disc),(Sea,LAND A,nothing,null),(Arial 12N,Small 10A,Arial 14B)", &document_);
  EXPECT_EQ(style.GetFirstSymbol(), 0);
  EXPECT_EQ(style.GetSecondSymbol(), 4);
  EXPECT_EQ(style.GetColour(1), 0x02E8B868u);
  EXPECT_EQ(style.GetColour(2), 0x02509062u);
  EXPECT_EQ(style.GetColour(3), COLORREF(-1));
  EXPECT_EQ(FontNames(&style), (std::vector<std::string>{"Arial 12N", "Arial 14B"}));
}

TEST_F(MapTextTables, StylesDrawTheirTextOverAShadowOnAColouredBackground) {
  ASSERT_TRUE(document_.OnNewDocument());
  // The same red, green and blue as the first "land A" entry, 0x02509062: 0x62 is 98, 0x90 is 144
  // and 0x50 is 80.
  constexpr COLORREF kLand = RGB(98, 144, 80);
  graphics_testing::ColourDC canvas(420, 300, kLand);
  ROroContext context(canvas.dc);
  LONG top = 6;
  // The choice covers the cases that matter: white text without a shadow (100), tinted text (400),
  // no colour 3 (1100) and a blue shadow (10000). The pixel counts below depend on these styles
  // being drawn.
  for (LONG id : {100, 400, 1100, 3300, 4300, 10000}) {
    const FTextStyle* style = document_.GetTextStyles()->GetStyle(id);
    // Text in colour 3 over a shadow in colour 2; a style without colour 3 draws in colour 1.
    const COLORREF ink = style->GetColour(3) == COLORREF(-1) ? style->GetColour(1) : style->GetColour(3);
    // The mask clears the top byte of the ink, so 0x02181818 becomes 0x00181818. The other three
    // colours are passed unmasked, because a -1 has to arrive as it is to mean none.
    context.PushColours(style->GetColour(1), style->GetColour(2), ink & 0xFFFFFF, style->GetColour(4));
    // Step 2 comes before the first "Small" name in each of these styles, so the index still
    // matches the scale step. The font is pushed before the text is measured, as the extent
    // depends on it.
    context.PushFont(style->GetFont(2));
    FStringList lines;
    lines.Append(document_.GetTextStyles()->GetDefinitionKey(id));
    const SIZE extent = context.GetTextExtent(&lines);
    EXPECT_TRUE(context.DrawText(FRect(10, top, 410, top + extent.cy), &lines, 0));
    // Each row starts 4 pixels below the previous one, so the texts do not overlap.
    top += extent.cy + 4;
    // The font was pushed last and is popped first; both pops keep the context balanced for the
    // next style.
    context.PopFont();
    context.PopColours();
  }
  // The picture is written only when the variable names a folder; the checks below do not depend
  // on it.
  if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG")) {
    canvas.image.SavePng(std::string(folder) + "/text_styles.png", 2);
  }
  EXPECT_GT(canvas.image.Count(RGB(255, 255, 255)), 200) << "white text";
  // The colour "blue" is 0x00800000, which is red 0, green 0 and blue 128.
  EXPECT_GT(canvas.image.Count(RGB(0, 0, 128)), 20) << "the blue shadow of the airspace label";
  int dark = 0;
  for (int y = 0; y < 300; ++y) {
    // The limit of 150 separates the dark inks from the rest: place-gray sums to 3 x 24 = 72 and
    // the blue shadow to 128, while the background gives 98 + 144 + 80 = 322.
    for (int x = 0; x < 420; ++x) dark += FColour(canvas.image.At(x, y), 255).GetChannelSum() < 150 ? 1 : 0;
  }
  EXPECT_GT(dark, 60) << "place-grey road text and the blue shadow";
  // This pixel lies to the right of the text rectangles, which end at 410, so it must still have
  // the background colour.
  EXPECT_EQ(canvas.image.At(415, 295), kLand);
  EXPECT_EQ(ShownSites(), std::vector<std::string>{});
}

// The definitions are added before compiling, so all 18 are present while the style table stays
// empty. The missing document is reported once, not once per definition.
TEST_F(MapTextTables, CompilingWithoutADocumentMakesNoStyles) {
  const FBkdrpTextStyles styles(nullptr);
  EXPECT_EQ(styles.GetCount(), 18);
  EXPECT_EQ(styles.GetStyleCount(), 0);
  EXPECT_EQ(styles.GetStyle(100), nullptr);
  EXPECT_EQ(ShownSites(), std::vector<std::string>{"E0501 BkdrpTxtStyls:Comp:E001"});
}

}  // namespace
