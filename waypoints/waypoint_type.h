#pragma once
// FWaypointType: a record's type text split at its commas: element 0 the type letters (single
// characters saying what the point is), element 1 the number of a CUP waypoint style. Either may
// be missing. FWaypointCUPStyles lists the 17 CUP styles by number and caption.
#include "foundation/csv_list.h"
#include "foundation/item_list.h"

class FImportStatus;

class FWaypointType : public FCSVList {
 public:
  // In the order a checked type keeps them; case counts.
  static constexpr const char* kValidLetters = "AaBCcDdEeFfGgHhIiJKLlMmNPpRSsTtUuVvWXYyZz?1234567";
  static constexpr int kStyleCount = 17;

  explicit FWaypointType(const CString& text);

  // Every valid letter that element 0 holds, in the valid order; the rest is warned of (unless
  // the status is quiet).
  CString CheckLetters(const FItem& line, FImportStatus* status) const;
  // Element 1 when it is empty, 0 (unknown) or one of the 17 numbers exactly, else empty and warned of.
  CString CheckStyle(const FItem& line, FImportStatus* status) const;
  // The letters of element 1's style, "T" in front for a style among the turn-point styles
  // (item ids); empty for no valid style.
  CString LettersFromStyle(const FItemList* turnPointStyles) const;
  // The style element 0's letters suggest; empty when none does.
  CString StyleFromLetters() const;
  // Both elements checked and filled, so that the list is exactly letters and style.
  void Normalise(const FItem& line, FImportStatus* status, const FItemList* turnPointStyles);
  void NormaliseForLine(const FItem* line, FImportStatus* status, const FItemList* turnPointStyles);
  // The style a CUP export writes: the valid style, else (with conversion) the letters', else 1.
  CString GetCUPStyle(BOOL allowConversion) const;

 private:
  CString Element(int index) const;
};

// The 17 CUP styles: id the number, name "1 - normal" and so on.
class FWaypointCUPStyles : public FItemList {
 public:
  FWaypointCUPStyles();
};
