/*
 * Fills three font lists from constant tables as the lists are constructed. Each constructor hands
 * its table and a word id to one shared template, which names the list and then appends a new font
 * per row, so table order becomes list order. The tables are local to this file and reach the rest
 * of the program through the lists.
 */
#include "map/map_font_lists.h"

#include "graphics/draw_font.h"
#include "graphics/string_ids.h"
#include "map/string_ids.h"
#include "messages/plural.h"

namespace {

// The text is comma-separated and begins with name, face, size and weight. Nothing here parses it;
// FDrawFont gets it as it stands.
struct FontDefinition {
  LONG id;
  const char* text;
};

// Apart from the draft row, an id is the size times 100 plus 1 for B, 2 for A or 3 for N: 12 * 100
// + 3 = 1203 for "Arial 12N". Field 4 of the A and B rows grows with the size: 1 up to 18, 2 from
// 20 to 26, 3 at 32 and 36, 4 from 40.
constexpr FontDefinition kMapFonts[] = {
    {802, "Arial 08A,Arial,8,700,1,-2,(5,2)"},    {902, "Arial 09A,Arial,9,700,1,-2,(5,2)"},
    {1002, "Arial 10A,Arial,10,700,1,-2,(5,2)"},  {1102, "Arial 11A,Arial,11,700,1,-2,(5,2)"},
    {1203, "Arial 12N,Arial,12,700,0,-2,(5,2)"},  {1202, "Arial 12A,Arial,12,700,1,-2,(5,2)"},
    {1201, "Arial 12B,Arial,12,900,1,-2,(5,2)"},  {1403, "Arial 14N,Arial,14,700,0,-2,(5,2)"},
    {1402, "Arial 14A,Arial,14,700,1,-2,(5,2)"},  {1401, "Arial 14B,Arial,14,900,1,-2,(5,2)"},
    {1602, "Arial 16A,Arial,16,700,1,-2,(5,2)"},  {1601, "Arial 16B,Arial,16,900,1,-2,(5,2)"},
    {1802, "Arial 18A,Arial,18,700,1,-2,(5,2)"},  {1801, "Arial 18B,Arial,18,900,1,-2,(5,2)"},
    {2002, "Arial 20A,Arial,20,700,2,-2,(5,2)"},  {2001, "Arial 20B,Arial,20,900,2,-2,(5,2)"},
    {2202, "Arial 22A,Arial,22,700,2,-2,(5,2)"},  {2201, "Arial 22B,Arial,22,900,2,-2,(5,2)"},
    {2402, "Arial 24A,Arial,24,700,2,-2,(5,2)"},  {2401, "Arial 24B,Arial,24,900,2,-2,(5,2)"},
    {2602, "Arial 26A,Arial,26,700,2,-2,(5,2)"},  {2601, "Arial 26B,Arial,26,900,2,-2,(5,2)"},
    {3202, "Arial 32A,Arial,32,700,3,-2,(5,2)"},  {3201, "Arial 32B,Arial,32,900,3,-2,(5,2)"},
    {3602, "Arial 36A,Arial,36,700,3,-2,(5,2)"},  {3601, "Arial 36B,Arial,36,900,3,-2,(5,2)"},
    {4002, "Arial 40A,Arial,40,700,4,-2,(5,2)"},  {4001, "Arial 40B,Arial,40,900,4,-2,(5,2)"},
    {4802, "Arial 48A,Arial,48,700,4,-2,(5,2)"},  {4801, "Arial 48B,Arial,48,900,4,-2,(5,2)"},
    {5602, "Arial 56A,Arial,56,700,4,-2,(5,2)"},  {5601, "Arial 56B,Arial,56,900,4,-2,(5,2)"},
    {1299, "draft,Arial,12,400,0"},
};

// Ids as given: "Label 36" is 3208 and "Label 32" shares 1608 with "Label 16" (likewise bold).
constexpr FontDefinition kLabelFonts[] = {
    {6008, "Label 60,Arial,60,700,,"}, {5608, "Label 56,Arial,56,700,,"}, {5208, "Label 52,Arial,52,700,,"},
    {4808, "Label 48,Arial,48,700,,"}, {4408, "Label 44,Arial,44,700,,"}, {4008, "Label 40,Arial,40,700,,"},
    {3208, "Label 36,Arial,36,700,,"}, {1608, "Label 32,Arial,32,700,,"}, {3008, "Label 30,Arial,30,700,,"},
    {2808, "Label 28,Arial,28,700,,"}, {2408, "Label 24,Arial,24,700,,"}, {2208, "Label 22,Arial,22,700,,"},
    {2008, "Label 20,Arial,20,700,,"}, {1808, "Label 18,Arial,18,700,,"}, {1608, "Label 16,Arial,16,700,,"},
    {1508, "Label 15,Arial,15,400,,"}, {1408, "Label 14,Arial,14,400,,"}, {1208, "Label 12,Arial,12,400,,"},
    {1008, "Label 10,Arial,10,400,,"}, {808, "Label 08,Arial,8,400,,"},
};

// The rows match kLabelFonts size for size with each id one higher, so 4809 goes with 4808. The
// weight is 700 throughout, while the labels fall to 400 from size 15 down.
constexpr FontDefinition kBoldFonts[] = {
    {6009, "Bold 60,Arial,60,700,,"}, {5609, "Bold 56,Arial,56,700,,"}, {5209, "Bold 52,Arial,52,700,,"},
    {4809, "Bold 48,Arial,48,700,,"}, {4409, "Bold 44,Arial,44,700,,"}, {4009, "Bold 40,Arial,40,700,,"},
    {3209, "Bold 36,Arial,36,700,,"}, {1609, "Bold 32,Arial,32,700,,"}, {3009, "Bold 30,Arial,30,700,,"},
    {2809, "Bold 28,Arial,28,700,,"}, {2409, "Bold 24,Arial,24,700,,"}, {2209, "Bold 22,Arial,22,700,,"},
    {2009, "Bold 20,Arial,20,700,,"}, {1809, "Bold 18,Arial,18,700,,"}, {1609, "Bold 16,Arial,16,700,,"},
    {1509, "Bold 15,Arial,15,700,,"}, {1409, "Bold 14,Arial,14,700,,"}, {1209, "Bold 12,Arial,12,700,,"},
    {1009, "Bold 10,Arial,10,700,,"}, {809, "Bold 08,Arial,8,700,,"},
};

// Taking the array by reference lets the compiler deduce N, so a row added to a table needs no
// count changed elsewhere.
template <size_t N>
void AddFonts(FFontList& list, UINT wordId, const FontDefinition (&fonts)[N]) {
  list.GetItem().SetName(StrPluralFromIds(wordId, kIdsFontWord));
  // This function keeps no pointer to the fonts it allocates; the list is what holds them from
  // here on.
  for (const FontDefinition& font : fonts) list.AddTail(new FDrawFont(font.id, CString(font.text)));
}

}  // namespace

ROroFontList::ROroFontList() { AddFonts(*this, kIdsBackdropWord, kMapFonts); }

FLabelFontList::FLabelFontList() { AddFonts(*this, kIdsLabelWord, kLabelFonts); }

FBoldFontList::FBoldFontList() { AddFonts(*this, kIdsBoldWord, kBoldFonts); }
