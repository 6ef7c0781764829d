#pragma once
// The OpenAir keyword vocabularies, fixed in code: record keywords (attributes, commands,
// graphics), variables, classes and level qualifiers. Names are matched ignoring case; a
// lookup gives the id of the first match, 0 for none or for an empty text.
//
// FOpenAirKeywords is what the importer builds once per file and every record line consults:
// the record-type list (attributes, then commands, then graphics: ids 4 to 16; then the
// extended format's attributes, 17 to 21, and the terrain records, 22 and 23), the other
// three vocabularies, and the word lists that drop comments ("VOR,radius,border") and name
// words ("LO").
#include <string>
#include <utility>
#include <vector>

#include "foundation/csv_list.h"
#include "foundation/item_list.h"

class FOpenAirAttributes : public FItemList {
 public:
  FOpenAirAttributes();
};

class FOpenAirCommands : public FItemList {
 public:
  FOpenAirCommands();
};

class FOpenAirGraphics : public FItemList {
 public:
  FOpenAirGraphics();
};

// The extended format's zone records (AY, AF, AG, AI, AA) and the terrain records (TO, TC).
class FOpenAirExtensions : public FItemList {
 public:
  FOpenAirExtensions();
};

class FOpenAirVariables : public FItemList {
 public:
  FOpenAirVariables();
};

class FOpenAirClasses : public FItemList {
 public:
  FOpenAirClasses();
};

class FOpenAirQualifiers : public FItemList {
 public:
  FOpenAirQualifiers();
};

// Record types of a line.
enum FOpenAirRecordType : LONG {
  kOpenAirUnknown = 0,
  kOpenAirComment = 3,
  kOpenAirClass = 4,       // AC
  kOpenAirName = 5,        // AN
  kOpenAirTop = 6,         // AH
  kOpenAirBase = 7,        // AL
  kOpenAirLabelAt = 8,     // AT
  kOpenAirVariable = 9,    // V
  kOpenAirPoint = 10,      // DP
  kOpenAirArcByAngles = 11,  // DA
  kOpenAirArcByPoints = 12,  // DB
  kOpenAirCircle = 13,     // DC
  kOpenAirAirway = 14,     // DY
  kOpenAirPen = 15,        // SP
  kOpenAirBrush = 16,      // SB
  kOpenAirType = 17,       // AY
  kOpenAirFrequency = 18,  // AF
  kOpenAirStation = 19,    // AG
  kOpenAirIdentifier = 20, // AI
  kOpenAirActivation = 21, // AA
  kOpenAirTerrainOpen = 22,    // TO
  kOpenAirTerrainClosed = 23,  // TC
};

class FOpenAirKeywords {
 public:
  FOpenAirKeywords();

  // The record type of a keyword; 0 when it is none.
  LONG FindRecordType(const CString& keyword) const;
  LONG FindVariable(const CString& name) const { return variables_.FindIdByName(name, FALSE); }
  LONG FindClass(const CString& name) const { return classes_.FindIdByName(name, FALSE); }
  LONG FindQualifier(const CString& name) const { return qualifiers_.FindIdByName(name, FALSE); }
  const FOpenAirQualifiers& GetQualifiers() const { return qualifiers_; }

  const FItemList& GetRecordTypes() const { return recordTypes_; }
  const FStringList& GetCommentDropWords() const { return commentDropWords_; }
  const FStringList& GetNameDropWords() const { return nameDropWords_; }

 private:
  FItemList recordTypes_;
  // The same keywords upper-cased, in order, with their ids: every line's first word is sought.
  std::vector<std::pair<std::string, LONG>> upperRecordTypes_;
  FOpenAirVariables variables_;
  FOpenAirClasses classes_;
  FOpenAirQualifiers qualifiers_;
  FCSVList commentDropWords_;
  FCSVList nameDropWords_;
};

// The airspace level text of a level's words as OpenAir writes them ("FL95", "3500ft",
// "1000 ft AGL", "1500m MSL", "GND", "UNL", "NOTAM"): "95,FL", "3500,ALT", "1000,AGL",
// "1500,MAMSL", "SFC", "UNLTD", "NOTAM". The first number (decimals rounded to the unit) is the
// value, the first unit word decides; "GND", "SFC" or "ASFC" after a number is above ground as
// "AGL" is, "GND" alone the ground; a first word beginning with "UNL" is unlimited, "NOTAM" the
// level a NOTAM gives. Without a unit word the value is feet and `unitMissing` is set. A text
// whose number is no height (none at all, "BCTA FT", or one among words that are no level's,
// "Ask on 122.8") is given back as its words, which no level reads.
CString OpenAirLevelText(const FStringList& words, const FOpenAirQualifiers& qualifiers, BOOL& unitMissing);

// Whether the text holds an ASCII letter.
BOOL HasLetter(const CString& text);
