#pragma once
// The backdrop's style tables: FStyleDefinitionList (a definition set with the nine map scales
// its users iterate over), the backdrop symbol styles (a symbol's size per scale step), and the
// backdrop text styles, whose definitions are compiled into FTextStyle objects against the map
// document's symbol styles, text colours and map fonts.
#include <vector>

#include "foundation/definition_set.h"
#include "foundation/object_hash.h"
#include "geo/scale_list.h"

class FDrawFont;
class ROroDocument;

class FStyleDefinitionList : public FDefinitionSet {
 public:
  explicit FStyleDefinitionList(const CString& name);
  const FScaleList& GetScales() const { return scales_; }

 private:
  FScaleList scales_;
};

class FBkdrpSymbolStyles : public FStyleDefinitionList {
 public:
  // "cairn" 3 and "disc" 4.
  FBkdrpSymbolStyles();
};

// One compiled text style: two symbol-style ids (0 for none), four colours (-1 for none) and a
// font per scale step. The fonts belong to the document's font set.
class FTextStyle : public FObject {
 public:
  // Parses "name,(symbol,symbol),(colour,colour,colour,colour),(font,...)": symbols by exact
  // name, colours by name with case ignored, fonts by map-font name (unknown ones left out).
  FTextStyle(const CString& definition, ROroDocument* document);

  LONG GetFirstSymbol() const { return firstSymbol_; }
  LONG GetSecondSymbol() const { return secondSymbol_; }
  // Colours 1 to 4.
  COLORREF GetColour(int number) const { return number >= 1 && number <= 4 ? colours_[number - 1] : COLORREF(-1); }
  const std::vector<FDrawFont*>& GetFonts() const { return fonts_; }
  // The font of the step; null past the list.
  FDrawFont* GetFont(int step) const;

 private:
  LONG firstSymbol_ = 0;
  LONG secondSymbol_ = 0;
  COLORREF colours_[4] = {COLORREF(-1), COLORREF(-1), COLORREF(-1), COLORREF(-1)};
  std::vector<FDrawFont*> fonts_;
};

class FBkdrpTextStyles : public FStyleDefinitionList {
 public:
  // The eighteen definitions, compiled for the document.
  explicit FBkdrpTextStyles(ROroDocument* document);
  ~FBkdrpTextStyles() override;

  // A style per definition, keyed by its id; without a document "BkdrpTxtStyls:Comp:E001" and
  // none.
  void Compile(ROroDocument* document);
  FTextStyle* GetStyle(LONG id) const;
  int GetStyleCount() const { return static_cast<int>(styles_.GetCount()); }

 private:
  FObjectHash styles_;
};
