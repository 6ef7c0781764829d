#pragma once
// FOpenAirZoneName: what an OpenAir name record says about its zone. The name is cleaned of
// drop words, a zone abbreviation (CTR, TMA ...) and a restricted-area designator (R105) are
// found, trailing qualifiers (numbers, roman numerals, compass words, single letters) make
// the label suffix, the abbreviation moves behind the name proper ("CTR LONDON 2" reads
// "London CTR 2"), and the words are title-cased. The zone takes the title as its identifier
// and title, and the abbreviation's type when the type set knows it.
#include "foundation/string_list.h"

class FAirspace;
class FImportStatus;
class FItemList;
class FOpenAirItem;

class FOpenAirZoneName {
 public:
  // item: the name record, classified with the name separators. The airspace gives the zone
  // abbreviations, compass words, restricted-area letters and the type set (names to codes,
  // exact). dropWords: the importer's name-drop words. 0 without drop words or airspace,
  // nothing changed; else 1. Conflicting abbreviations and designators are warnings of the
  // item's line.
  int Analyse(const FOpenAirItem& item, FImportStatus& status, const FAirspace* airspace,
              const FStringList* dropWords);
  // The zone's short map label: the designator; else the abbreviation, or the type set's
  // name of the zone's effective type ("WINDOW" as "WND", "OTHER" as "ZNE"), then the suffix.
  CString MakeLabel(LONG effectiveType, const FAirspace* airspace) const;

  const CString& GetAbbreviation() const { return abbreviation_; }
  const CString& GetDesignator() const { return designator_; }
  const CString& GetLabelSuffix() const { return labelSuffix_; }
  // The identifier and title of the zone.
  const CString& GetTitle() const { return title_; }
  // The abbreviation's type code; 0 when it names no type.
  LONG GetTypeCode() const { return typeCode_; }

 private:
  // Joins a lone restricted-area letter with the number after it and finds the designator.
  void FindDesignator(FStringList& words, const FItemList& letters);
  // Collects the label suffix from the end; the index after the word that stopped the scan
  // (0 when every word qualified).
  int CollectQualifiers(const FStringList& words, const FStringList& compassWords);

  CString abbreviation_;
  CString designator_;
  CString labelSuffix_;
  CString title_;
  LONG typeCode_ = 0;
};
