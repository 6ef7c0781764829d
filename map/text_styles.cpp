/*
 * Holds the built-in symbol and text styles as definition strings and turns the text styles into
 * objects that can be used without further parsing. Each set adds its strings in its constructor;
 * the text set then walks its own definitions and builds one style from each, resolving names
 * through the document. The document's symbol styles, text colours and map fonts must therefore be
 * in place before the text styles are made. A name that is not found raises no report here: it
 * becomes 0, -1 or a font left out.
 */
#include "map/text_styles.h"

#include "foundation/nested_csv_list.h"
#include "foundation/reporting.h"
#include "graphics/draw_font.h"
#include "map/map_document.h"
#include "map/text_colours.h"

namespace {

// The position in this list is the scale step: 8 is step 0 and 2048 is step 8. The pairs and fonts
// in the definitions below follow the same order, nine to a style.
constexpr const char* kStyleScales = "8,16,32,64,128,256,512,1024,2048";

struct StyleDefinition {
  LONG id;
  const char* text;
};

// Field 0 is the name, so the pair for scale step n is field n + 1: for "disc", step 2 is field 3,
// (5,5).
constexpr StyleDefinition kSymbolStyles[] = {
    {3, "cairn,(10,10),(8,8),(6,6),(4,4),(3,3),(3,3),(3,3),(3,3),(3,3)"},
    {4, "disc,(10,10),(8,8),(5,5),(4,4),(3,3),(3,3),(3,3),(3,3),(3,3)"},
};

// The word "null" is no keyword: it works because no symbol or colour has that name. Where a
// string is broken over two lines, the space that ends the first piece belongs to the font name;
// without it "Arial 12N" would become "Arial12N" and not be found.
constexpr StyleDefinition kTextStyles[] = {
    {100, "Peak,(cairn,cairn),(place-gray,null,white,green),(Arial 20A,Arial 18A,Arial 14A,Arial 12A,Arial 12N,Arial "
          "12N,Arial 12N,Arial 12N,Arial 12N)"},
    {200, "Area,(null,null),(place-gray,null,white,green),(Arial 22A,Arial 20A,Arial 16A,Arial 14A,Arial 12A,Arial "
          "12N,Arial 12N,Arial 12N,Arial 12N)"},
    {300, "Feature,(null,null),(place-gray,null,white,green),(Arial 20A,Arial 18A,Arial 14A,Arial 12A,Arial 12N,Arial "
          "12N,Arial 12N,Arial 12N,Arial 12N)"},
    {400, "River,(null,null),(water-blue,null,lite-water-text,green),(Arial 20A,Arial 18A,Arial 14A,Arial 12A,Arial "
          "12N,Arial 12N,Arial 12N,Arial 12N,Arial 12N)"},
    {1100, "M-way,(null,null),(place-gray,null,null,null),(Arial 16B,Arial 14B,Arial 10A,Arial 09A,Arial 09A,Arial "
           "09A,Arial 09A,Arial 09A,Arial 09A)"},
    {1200, "A Road,(null,null),(place-gray,null,null,null),(Arial 16B,Arial 14B,Arial 10A,Arial 09A,Arial 09A,Arial "
           "09A,Arial 09A,Arial 09A,Arial 09A)"},
    {1300, "B Road,(null,null),(place-gray,null,null,null),(Arial 16B,Arial 14B,Arial 10A,Arial 09A,Arial 09A,Arial "
           "09A,Arial 09A,Arial 09A,Arial 09A)"},
    {2100, "S Village,(disc,null),(place-gray,null,white,green),(Arial 18A,Arial 16A,Arial 14A,Arial 12A,Arial "
           "12N,Arial 12N,Arial 12N,Arial 12N,Arial 12N)"},
    {2200, "M Village,(disc,null),(place-gray,null,white,green),(Arial 20A,Arial 18A,Arial 14A,Arial 12A,Arial "
           "12N,Arial 12N,Arial 12N,Arial 12N,Arial 12N)"},
    {2300, "L Village,(disc,null),(place-gray,null,white,green),(Arial 22A,Arial 20A,Arial 14A,Arial 12A,Arial "
           "12N,Arial 12N,Arial 12N,Arial 12N,Arial 12N)"},
    {3100, "S Town,(disc,null),(place-gray,null,white,green),(Arial 24B,Arial 22B,Arial 18B,Arial 16B,Arial 14B,Arial "
           "12B,Small 10A,Small 10A,Small 10A)"},
    {3200, "M Town,(disc,null),(place-gray,null,white,green),(Arial 32B,Arial 26B,Arial 18B,Arial 16B,Arial 14B,Arial "
           "12B,Small 10A,Small 10A,Small 10A)"},
    {3300, "L Town,(disc,null),(place-gray,null,white,green),(Arial 36B,Arial 32B,Arial 18B,Arial 16B,Arial 14B,Arial "
           "12B,Small 10A,Small 10A,Small 10A)"},
    {4100, "S Urban,(null,null),(place-gray,null,white,green),(Arial 48B,Arial 40B,Arial 26B,Arial 20B,Arial 18A,Arial "
           "16A,Arial 14A,Arial 14N,Arial 14N)"},
    {4200, "M Urban,(null,null),(place-gray,null,white,green),(Arial 56B,Arial 48B,Arial 32B,Arial 20B,Arial 18B,Arial "
           "16B,Arial 14A,Arial 14N,Arial 14N)"},
    {4300, "L Urban,(null,null),(place-gray,null,white,green),(Arial 56B,Arial 56B,Arial 40B,Arial 20B,Arial 18B,Arial "
           "16B,Arial 14B,Small 14N,Arial 14N)"},
    {10000, "Airspace Label,(null,null),(white,blue,white,blue),(Arial 24B,Arial 22B,Arial 18B,Arial 16B,Arial "
            "14B,Arial 12B,Small 10A,Small 10A,Small 10A)"},
    {10100, "Airspace Text,(null,null),(white,blue,white,blue),(Arial 56B,Arial 48B,Arial 40B,Arial 26B,Arial "
            "20B,Arial 18B,Small 16B,Small 14A,Small 14A)"},
};

// The id of the symbol style of that exact name; 0 for none.
LONG FindSymbolStyle(const ROroDocument* document, const CString& name) {
  // Field 0 of a symbol definition is its name. A document that has no symbol styles yet gives the
  // same 0 as an unknown name.
  const FBkdrpSymbolStyles* styles = document->GetSymbolStyles();
  return styles ? styles->FindIdByField(name, 0) : 0;
}

// A document without text colours gives the same -1 as an unknown name.
COLORREF FindTextColour(const ROroDocument* document, const CString& name) {
  const FTextColours* colours = document->GetTextColours();
  return colours ? colours->FindColour(name) : COLORREF(-1);
}

}  // namespace

FStyleDefinitionList::FStyleDefinitionList(const CString& name)
    : FDefinitionSet(0, name), scales_(kStyleScales) {}

FBkdrpSymbolStyles::FBkdrpSymbolStyles() : FStyleDefinitionList(CString("backdrop symbol styles")) {
  for (const StyleDefinition& style : kSymbolStyles) AddFromList(style.id, CString(style.text));
}

FTextStyle::FTextStyle(const CString& definition, ROroDocument* document) {
  // Without a document no name can be resolved, so the members keep their defaults: symbols 0,
  // colours -1 and no fonts.
  if (!document) return;
  // The outer split keeps each bracketed group as one field, and each group is then split by a
  // list of its own. Group 0, the style's name, is not kept.
  const FNestedCSVList groups(definition, FALSE, TRUE);
  const FNestedCSVList symbols(groups.GetAt(1), FALSE, TRUE);
  const FNestedCSVList colours(groups.GetAt(2), FALSE, TRUE);
  firstSymbol_ = FindSymbolStyle(document, symbols.GetAt(0));
  for (int i = 0; i < 4; ++i) colours_[i] = FindTextColour(document, colours.GetAt(i));
  secondSymbol_ = FindSymbolStyle(document, symbols.GetAt(1));
  const FNestedCSVList fonts(groups.GetAt(3), FALSE, TRUE);
  for (int i = 0; i < static_cast<int>(fonts.GetCount()); ++i) {
    // Only fonts that are found are stored, so an index counts the found fonts, not the names. "L
    // Urban" names nine; "Small 14N" at 7 is left out, and the "Arial 14N" after it moves from 8
    // to 7. The pointers are borrowed and must not outlive the document's fonts.
    if (auto* font = static_cast<FDrawFont*>(document->GetMapFonts().FindByName(fonts.GetAt(i)))) {
      fonts_.push_back(font);
    }
  }
}

FDrawFont* FTextStyle::GetFont(int step) const {
  return step >= 0 && step < static_cast<int>(fonts_.size()) ? fonts_[static_cast<size_t>(step)] : nullptr;
}

FBkdrpTextStyles::FBkdrpTextStyles(ROroDocument* document)
    : FStyleDefinitionList(CString("backdrop text styles")) {
  // The definitions go in first because Compile walks this very set; with a null document they
  // stay, but no styles are made.
  for (const StyleDefinition& style : kTextStyles) AddFromList(style.id, CString(style.text));
  Compile(document);
}

// The styles were created with new in Compile and belong to this object; the fonts they point to
// do not.
FBkdrpTextStyles::~FBkdrpTextStyles() { styles_.DeleteAll(); }

void FBkdrpTextStyles::Compile(ROroDocument* document) {
  if (!document) {
    ReportLogic("BkdrpTxtStyls:Comp:E001", CString());
    return;
  }
  for (FItemDefinitionCursor cursor(this); cursor.Next();) {
    // The cursor's current name has to be the whole definition text, since the style reads its
    // symbols, colours and fonts from groups 1 to 3 of it.
    styles_.Insert(static_cast<DWORD_PTR>(cursor.GetCurrentId()), new FTextStyle(cursor.GetCurrentName(), document));
  }
}

FTextStyle* FBkdrpTextStyles::GetStyle(LONG id) const {
  return static_cast<FTextStyle*>(styles_.Lookup(static_cast<DWORD_PTR>(id)));
}
