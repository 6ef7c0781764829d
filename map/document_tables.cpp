// The new document's backdrop vocabulary, styles, colours and fonts.
#include <new>

#include "foundation/dword_option.h"
#include "foundation/reporting.h"
#include "graphics/draw_font.h"
#include "map/backdrop_keyword_tables.h"
#include "map/map_document.h"
#include "map/map_font_lists.h"
#include "map/text_colours.h"
#include "map/text_styles.h"

namespace {

// The set's fonts take over the list's, under the list's name.
void TakeFonts(FItemSet& set, FFontList&& list) {
  // The callers pass temporary lists that are gone after the call, so both the name and the fonts
  // must be in the set by the time this returns.
  set.SetName(list.GetItem().GetName());
  set.SetItems(list);
}

// The set's list report, without taking its fonts from it.
void ReportFontSet(const FItemSet& set) {
  FPointerList view;
  view.GetItem().SetName(set.GetName());
  const FItemList& fonts = set.GetItems();
  // GetNext moves pos on and makes it null after the last font. An empty set skips the loop and
  // still writes its report.
  for (POSITION pos = fonts.GetHeadPosition(); pos;) view.AddTail(FPointerList::ElementAt(fonts.GetNext(pos)));
  view.WriteReport(0, 0, nullptr);
}

}  // namespace

void ROroDocument::BuildBackdropVocabulary() {
  sublayerKeys_.CopyFrom(FBackdropSublayerKeys());
  importActions_.CopyFrom(FImportActions());
  drawingModels_.CopyFrom(FDrawingModels());
  FBkdropKeywords keywords;
  // Unlike the three tables above, which are copied from temporaries, the keywords are handed over
  // from a local object, and TakeOver needs one it can change.
  backdropKeywords_.TakeOver(keywords);
}

// Builds all the tables before checking any of them. The text styles come last because they are
// given this document, which by then holds its colours and fonts. The nothrow form of new returns
// null when memory runs out, so each failure is reported under its own site and ends in FALSE;
// whatever was built stays in the members.
BOOL ROroDocument::BuildTextStyles() {
  symbolStyles_.reset(new (std::nothrow) FBkdrpSymbolStyles());
  textColours_.reset(new (std::nothrow) FTextColours());
  TakeFonts(mapFonts_, ROroFontList());
  TakeFonts(labelFonts_, FLabelFontList());
  TakeFonts(boldFonts_, FBoldFontList());
  textStyles_.reset(new (std::nothrow) FBkdrpTextStyles(this));
  if (!symbolStyles_) {
    ReportMemory("MapDoc:nNew:E001", CString());
    return FALSE;
  }
  if (!textColours_) {
    ReportMemory("MapDoc:nNew:E002", CString());
    return FALSE;
  }
  if (!textStyles_) {
    ReportMemory("MapDoc:nNew:E003", CString());
    return FALSE;
  }
  return TRUE;
}

void ROroDocument::ReportFonts() {
  if (FFlagOption(CString("REPORTS,Fonts,0,bkdrop")).IsSet()) ReportFontSet(mapFonts_);
  // The label flag governs both the label and the bold fonts, while the backdrop flag above
  // governs the map fonts alone.
  if (!FFlagOption(CString("REPORTS,Fonts,0,label")).IsSet()) return;
  ReportFontSet(labelFonts_);
  ReportFontSet(boldFonts_);
}
