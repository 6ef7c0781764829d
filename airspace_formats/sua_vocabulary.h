#pragma once
// The SUA reader's fixed words: the zone record keywords a line begins with, the drawing
// keywords, the one-letter type map, the level words, and the level reading (FSUALevel) and
// the cutting of a drawing record into keyword groups (FSUADrawingList).
#include "airspace/airspace_level.h"
#include "foundation/string_list.h"

enum : LONG {
  kSuaInclude = 3, kSuaType, kSuaTitle, kSuaBase, kSuaTops, kSuaCircle, kSuaPoint, kSuaClockwise,
  kSuaAnticlockwise, kSuaAirway, kSuaWidth
};

inline constexpr const char* kSuaWhiteSpace = " \t\n\v\f\r";

// The words of the text cut at any of the separators, empty words left out.
FStringList SuaWords(const CString& text, const char* separators);

class FSUAKeywords {
 public:
  FSUAKeywords();
  // The first zone record keyword the line begins with (case ignored); 0 for none.
  LONG FindZoneRecord(const CString& line) const;
  // The type name a one-letter type stands for; other values unchanged.
  CString MapType(const CString& value) const;
  const FStringList& GetLevelWords() const { return levelWords_; }

 private:
  FStringList levelWords_;
};

class FSUALevel : public FAirspaceLevel {
 public:
  FSUALevel(const CString& text, const FStringList* levelWords, LONG defaultValue);
  // The "value,qualifier" text the level is read from; empty without level words.
  static CString Parse(const CString& text, const FStringList* levelWords);
};

class FSUADrawingList : public FStringList {
 public:
  explicit FSUADrawingList(const CString& text);
  // The group opened by the keyword ("CENTRE,N513000,W0013000"); empty when none.
  CString GetGroup(const CString& keyword) const;
  BOOL HasGroup(const CString& keyword) const { return !GetGroup(keyword).IsEmpty(); }
};
