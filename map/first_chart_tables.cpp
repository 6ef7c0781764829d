// The first chart's backdrop tables, authored for the sublayers its backdrop holds. Entries by
// scale step follow the document's map scales: 8, 16, 32, 64, 128, 256, 512, 1024 and 2048
// metres per pixel.
#include "foundation/definition_set.h"
#include "foundation/string_list.h"
#include "map/backdrop_keyword_tables.h"
#include "map/first_chart.h"
#include "map/map_document.h"

namespace {

// Keeps the backdrop's sublayers and colours as constant text, which FillTables writes into a
// document's two definition sets in place of what they held. Each sublayer row is joined into one
// comma-separated line in the order of the columns set there, while the colour rows are such lines
// already. The two sets are tied by name: a sublayer names its colours, and the colour set gives
// each name a value in three schemes. A colour renamed in one array must therefore be renamed in
// the other.
struct SublayerRow {
  // FillTables looks up the row's id by this name, so it must be spelled as FBackdropSublayerKeys
  // knows it.
  const char* key;
  // The model decides the shape of each widths entry: (0,(none)) for a POLYGON, (3) for a
  // POLYLINE, (Arial 10A,0,0) for a TEXTPOINT.
  const char* model;
  // One flag for each of the nine scale steps: "drain - C" has 1 for 8 to 256 metres per pixel and
  // 0 from 512 on.
  const char* display;
  const char* keywords;
  // Names from kColours rather than RGB values, so that one row serves all three schemes.
  const char* colours;
  // Nine entries even where the display flag is 0: "drain - D" is off from the fifth step, yet
  // still gives (1) there, so that an entry's position remains its scale step.
  const char* widths;
};

// Areas: widths give group 1 as the outline ("line": in the outline colour; "none": no outline).
// Lines: one stroke, its width in pixels. Texts: a map font and the look values A and B.
constexpr SublayerRow kSublayers[] = {
    {"relief - sea", "POLYGON", "(1,1,1,1,1,1,1,1,1)", "()", "(sea,sea)",
     "((0,(none)),(0,(none)),(0,(none)),(0,(none)),(0,(none)),(0,(none)),(0,(none)),(0,(none)),(0,(none)))"},
    {"relief - land 0000", "POLYGON", "(1,1,1,1,1,1,1,1,1)", "(passes)", "(land,coast)",
     "((0,(none)),(0,(none)),(0,(none)),(0,(none)),(0,(none)),(0,(none)),(0,(none)),(0,(none)),(0,(none)))"},
    {"drain - A", "POLYLINE", "(1,1,1,1,1,1,1,1,1)", "()", "(river)", "((3),(3),(3),(2),(2),(2),(1),(1),(1))"},
    {"drain - B", "POLYLINE", "(1,1,1,1,1,1,1,1,1)", "()", "(river)", "((2),(2),(2),(2),(1),(1),(1),(1),(1))"},
    {"drain - C", "POLYLINE", "(1,1,1,1,1,1,0,0,0)", "()", "(river)", "((2),(2),(1),(1),(1),(1),(1),(1),(1))"},
    {"drain - D", "POLYLINE", "(1,1,1,1,0,0,0,0,0)", "()", "(river)", "((1),(1),(1),(1),(1),(1),(1),(1),(1))"},
    {"water - lake", "POLYGON", "(1,1,1,1,1,1,1,1,1)", "()", "(lake,lake edge)",
     "((0,(line)),(0,(line)),(0,(line)),(0,(line)),(0,(line)),(0,(line)),(0,(line)),(0,(line)),(0,(line)))"},
    {"admin - coast", "POLYLINE", "(1,1,1,1,1,1,1,1,1)", "()", "(coast)", "((2),(2),(2),(2),(1),(1),(1),(1),(1))"},
    {"pop text - S village", "TEXTPOINT", "(1,1,0,0,0,0,0,0,0)", "(symbol=spot,photo=hide)", "(village text,text halo)",
     "((Arial 10A,0,0),(Arial 09A,0,0),(Arial 08A,0,0),(Arial 08A,0,0),(Arial 08A,0,0),(Arial 08A,0,0),(Arial 08A,0,0),"
     "(Arial 08A,0,0),(Arial 08A,0,0))"},
    {"pop text - M village", "TEXTPOINT", "(1,1,1,0,0,0,0,0,0)", "(symbol=spot,photo=hide)", "(village text,text halo)",
     "((Arial 10A,0,0),(Arial 10A,0,0),(Arial 09A,0,0),(Arial 08A,0,0),(Arial 08A,0,0),(Arial 08A,0,0),(Arial 08A,0,0),"
     "(Arial 08A,0,0),(Arial 08A,0,0))"},
    {"pop text - L village", "TEXTPOINT", "(1,1,1,1,0,0,0,0,0)", "(symbol=spot,photo=hide)", "(village text,text halo)",
     "((Arial 11A,0,0),(Arial 10A,0,0),(Arial 10A,0,0),(Arial 09A,0,0),(Arial 08A,0,0),(Arial 08A,0,0),(Arial 08A,0,0),"
     "(Arial 08A,0,0),(Arial 08A,0,0))"},
    {"pop text - S town", "TEXTPOINT", "(1,1,1,1,1,0,0,0,0)", "(symbol=spot,photo=simplify)", "(town text,text halo)",
     "((Arial 12A,0,0),(Arial 11A,0,0),(Arial 11A,0,0),(Arial 10A,0,0),(Arial 09A,0,0),(Arial 08A,0,0),(Arial 08A,0,0),"
     "(Arial 08A,0,0),(Arial 08A,0,0))"},
    {"pop text - M town", "TEXTPOINT", "(1,1,1,1,1,1,0,0,0)", "(symbol=spot,photo=simplify)", "(town text,text halo)",
     "((Arial 12A,0,0),(Arial 12A,0,0),(Arial 11A,0,0),(Arial 11A,0,0),(Arial 10A,0,0),(Arial 09A,0,0),(Arial 08A,0,0),"
     "(Arial 08A,0,0),(Arial 08A,0,0))"},
    {"pop text - L town", "TEXTPOINT", "(1,1,1,1,1,1,1,0,0)", "(symbol=spot,photo=simplify)", "(town text,text halo)",
     "((Arial 14A,0,0),(Arial 12A,0,0),(Arial 12A,0,0),(Arial 11A,0,0),(Arial 11A,0,0),(Arial 10A,0,0),(Arial 09A,0,0),"
     "(Arial 08A,0,0),(Arial 08A,0,0))"},
    {"pop text - S urban", "TEXTPOINT", "(1,1,1,1,1,1,1,1,0)", "(symbol=spot,photo=simplify)", "(urban text,text halo)",
     "((Arial 14B,0,0),(Arial 14B,0,0),(Arial 12B,0,0),(Arial 12B,0,0),(Arial 12A,0,0),(Arial 11A,0,0),(Arial 10A,0,0),"
     "(Arial 09A,0,0),(Arial 08A,0,0))"},
    {"pop text - M urban", "TEXTPOINT", "(1,1,1,1,1,1,1,1,1)", "(symbol=spot,photo=simplify)", "(urban text,text halo)",
     "((Arial 16B,0,0),(Arial 14B,0,0),(Arial 14B,0,0),(Arial 12B,0,0),(Arial 12B,0,0),(Arial 12A,0,0),(Arial 11A,0,0),"
     "(Arial 10A,0,0),(Arial 09A,0,0))"},
    {"pop text - L urban", "TEXTPOINT", "(1,1,1,1,1,1,1,1,1)", "(symbol=spot,photo=simplify)", "(urban text,text halo)",
     "((Arial 18B,0,0),(Arial 16B,0,0),(Arial 16B,0,0),(Arial 14B,0,0),(Arial 14B,0,0),(Arial 12B,0,0),(Arial 12B,0,0),"
     "(Arial 11A,0,0),(Arial 10A,0,0))"},
};

// Name, then the colour in the schemes "track", "briefing" and "photo".
constexpr const char* kColours[] = {
    "sea,(163,196,222),(206,225,240),(40,60,90)",
    "land,(234,229,208),(250,247,236),(70,80,60)",
    "coast,(58,96,150),(90,130,180),(255,220,0)",
    "lake,(163,196,222),(206,225,240),(60,90,130)",
    "lake edge,(58,96,150),(90,130,180),(150,200,255)",
    "river,(70,120,190),(110,150,210),(120,190,255)",
    "urban text,(30,30,30),(20,20,20),(255,255,255)",
    "town text,(45,45,45),(40,40,40),(255,255,255)",
    "village text,(80,80,80),(70,70,70),(230,230,230)",
    "text halo,(255,255,255),(255,255,255),(0,0,0)",
};

}  // namespace

namespace first_chart {

// Works on the document's own sets through references, and clears each one first, so a repeated
// call leaves the same rows rather than adding them twice.
void FillTables(ROroDocument& document) {
  const FBackdropSublayerKeys keys;
  FDefinitionSet& sublayers = document.GetSublayerDefinitions();
  sublayers.Clear();
  // The line built below must give its eight fields in this order, since a field is known by its
  // position.
  sublayers.SetColumns(FStringList::SplitAtChar("sublayer,model,display,keywords,import,colours,options,widths", ',', FALSE));
  for (const SublayerRow& row : kSublayers) {
    // The import column is left empty and options is "()", but both keep their commas, or colours
    // and widths would move to the wrong columns. "drain - A" becomes "drain -
    // A,POLYLINE,(1,1,1,1,1,1,1,1,1),(),,(river),(),((3),(3),...)"; the commas inside parentheses
    // do not part fields.
    const CString text = CString(row.key) + "," + row.model + "," + row.display + "," + row.keywords + ",," +
                         row.colours + ",()," + row.widths;
    // Stored under the id that belongs to the key, not a running number, so that a sublayer can be
    // found by its id.
    sublayers.AddFromList(keys.FindIdByName(row.key, TRUE), text);
  }
  FDefinitionSet& colours = document.GetBackdropColours();
  colours.Clear();
  colours.SetColumns(FStringList::SplitAtChar("name,track,briefing,photo", ',', FALSE));
  LONG number = 0;
  // The number is raised before use, so "sea" gets 1 and "text halo", the tenth row, gets 10.
  for (const char* row : kColours) colours.AddFromList(++number, row);
}

}  // namespace first_chart
