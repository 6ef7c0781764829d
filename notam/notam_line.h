#pragma once
// FNotamLine: one line of a NOTAM bulletin with its words, and what the bulletin reader asks of
// it: the NOTAM type heading it carries, whether it is a Q line (its words are then the Q line's
// fields), a section or aerodrome heading, the Q line's values, the NOTAM number that ends a
// line, and an item text cut into sub-lines at its limit and schedule keywords. The type and
// the Q-line values need the chart airspace and give their none values without it.
#include "foundation/object.h"
#include "foundation/string_list.h"
#include "geo/grid_point.h"

class FItem;
class FImportStatus;
class FTextFile;

class FNotamLine : public FObject {
 public:
  static constexpr LONG kNoLevel = static_cast<LONG>(0x80000000u);

  FNotamLine(const CString& text, LONG kind);
  // The line of a numbered-line item (its name).
  FNotamLine(const FItem& numberedLine, LONG kind);

  // The next line of the file, trimmed; kind and indented flag stay. False at the end.
  BOOL ReadNext(FTextFile& file);
  // "SEE NOTAM A1234/16" ending the line: a NOTAM that only refers to another.
  int IsViewReference(FImportStatus& status) const;

  const CString& GetText() const { return text_; }
  const FStringList& GetWords() const { return words_; }
  LONG GetKind() const { return kind_; }
  BOOL IsQLine() const { return qLine_ != 0; }
  BOOL IsIndented() const { return indented_ != 0; }

  BOOL IsSectionHeading() const;
  // Four letters beginning "EG" once a bracketed part is taken out ("EGLL (HEATHROW)").
  BOOL IsAerodromeHeading() const;

  // Q-line values; none: 0, kNoLevel, -1 or an undefined point.
  LONG GetQCategory() const;
  LONG GetQCriteria() const;
  LONG GetQLowerLevel() const;
  LONG GetQUpperLevel() const;
  // Metres; -1 for none and for a radius the field cannot hold (more than three digits before
  // any decimals, or more than 999 NM).
  double GetQRadius() const;
  // The radius text of a Q line whose radius is refused so; empty otherwise.
  CString GetRefusedQRadius() const;
  // In the grid of the active map document.
  FGridPoint GetQCentre() const;
  // The last word, brackets taken off, when it is an identifier ("A1234/16"); not for Q lines.
  CString GetNotamNumber() const;

  // Sub-lines, each starting at "LOWER:", "UPPER:" or "SCHEDULE:" (case ignored), trimmed;
  // empty ones dropped.
  FStringList GetLines() const;

 private:
  void SetText(const CString& text);
  void SplitWords();
  // The Q-line field, or empty when the line is no Q line or there is no chart airspace.
  CString GetQField(int index) const;
  LONG GetQLevel(int index) const;
  // The text after the longitude letter of the position field, as read; false without one.
  BOOL ReadQRadius(CString& text, double& nauticalMiles) const;

  CString text_;
  FStringList words_;
  LONG kind_ = 0;
  DWORD qLine_ = 0;
  DWORD indented_ = 0;
};
